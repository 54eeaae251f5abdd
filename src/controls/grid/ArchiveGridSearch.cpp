// SPDX-License-Identifier: GPL-3.0-or-later
// The quick search box above the grid: Enter shows every row of the table, within Alimit, in
// which any catalogue field contains the text; Enter on an empty box the master row's rows again.
#include "ArchiveGrid.h"

#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/Text.h"

namespace pelor {

QString ArchiveGrid::SearchTerm(const Dialect& dialect, const QString& text)
{
    // % and _ stay the user's wildcards; the first [ and the first ] are taken literally.
    QString pattern = text;
    const bool brackets = pattern.contains(QLatin1Char('[')) || pattern.contains(QLatin1Char(']'));
    if (brackets) {
        for (QChar c : {QLatin1Char('['), QLatin1Char(']')}) {
            const qsizetype at = pattern.indexOf(c);
            if (at >= 0)
                pattern.insert(at, QLatin1Char('\\'));
        }
    }
    QString term = QStringLiteral(" like ") + dialect.textLiteral(QLatin1Char('%') + pattern + QLatin1Char('%'));
    if (brackets)
        term += QStringLiteral(" escape '\\' ");
    return term;
}

bool ArchiveGrid::SearchKeyPress(const QString& text)
{
    if (!m_con || SelectText.isEmpty())
        return false;
    const Dialect& d = m_con->dialect();
    const QString table = TrimLow(m_tbname);
    KeyedSelect s;
    s.list = m_selectList;
    s.table = m_selectTable;
    s.byKey = m_selectHasDid;
    s.where = QStringLiteral(" WHERE 1=1 ");
    if (!Alimit.isEmpty())
        s.where += QStringLiteral(" and (") + Alimit + QLatin1Char(')');
    if (!text.isEmpty()) {
        if (!IsPlainIdentifier(table))
            return false;
        Query fields(*m_con);
        if (!fields.open(QStringLiteral("select FIELDNAME, FIELDTYPE from F_") + table
                         + QStringLiteral(" ORDER BY DID")))
            return false;
        const QString term = SearchTerm(d, text);
        QStringList tests;
        for (; !fields.eof(); fields.next()) {
            const QString name = TrimLow(fields.text(QStringLiteral("FIELDNAME")));
            const int type = fields.value(QStringLiteral("FIELDTYPE")).toInt();
            // Large objects are not searched; other non-text columns through their text.
            if (name.isEmpty() || type == 15 || !IsPlainIdentifier(name))
                continue;
            const QString column = d.sqlName(name);
            tests.append((type == 1 ? column : d.likeOperand(column)) + term);
        }
        if (!tests.isEmpty())
            s.where += QStringLiteral(" and (") + tests.join(QStringLiteral(" or ")) + QStringLiteral(" )");
    } else if (ParentGrid) {
        restrictToMaster(s.where, &s.shownWhere, s.binds);
    }
    s.orderBy = ExecutedOrder(!TempOrderStr.trimmed().isEmpty() ? TempOrderStr : DefaultOrder);
    if (!m_adq.open(s, resultColumns()))
        return false;
    applyColumnRules();
    CountLabel.text = QStringLiteral("共有 %1条数据").arg(m_adq.recordCount());
    emitLabels();
    return true;
}

}  // namespace pelor
