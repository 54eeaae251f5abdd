// SPDX-License-Identifier: GPL-3.0-or-later
#include "OptionLibrary.h"

#include "core/DbRoutines.h"
#include "core/Query.h"
#include "views/ActionLines.h"
#include "views/DesignerLookups.h"
#include "views/ViewCatalogue.h"
#include "views/ViewMessages.h"

namespace pelor::views {

// Keeps one parameter library loaded and turns option expressions into text for its rows. A
// Chinese library name is resolved to a table, and SetParamLib then reads that table's field
// aliases. Evaluation splits an expression into terms, and a field term goes through the aliases
// to a column of the row. Load a library before evaluating, since without aliases names are taken
// as column names.
void OptionLibrary::SetParamLibCHName(const QString& chName)
{
    const std::optional<QString> table = FindLibTable(m_ctx, chName);
    if (!table) {
        m_paramLib.clear();
        m_paramLibCh.clear();
        return;
    }
    // The query worked but found no row. The throw comes before anything is changed, so a library
    // loaded earlier stays.
    if (table->isEmpty())
        throw ViewError(QStringLiteral("不存在指定类型的库定义"), QStringLiteral("INPUTOPTIONEXPR.SETOPTIONEXPR"));
    SetParamLib(*table);
}

void OptionLibrary::SetParamLib(const QString& table, bool withChName)
{
    // Dropped before the read, so a failure cannot leave the aliases of the previous library
    // behind. No value means no catalogue was read; an empty list means one without user fields.
    m_aliases.reset();
    const auto fields = ReadUserFields(m_ctx, table);
    if (!fields) {
        m_paramLib.clear();
        m_paramLibCh.clear();
        return;
    }
    m_paramLib = table;
    m_aliases.emplace();
    for (const UserField& f : *fields)
        m_aliases->append({f.ChName, f.FieldName});
    m_paramLibCh = withChName ? LibChNameOf(m_ctx, table) : QString();
}

QStringList OptionLibrary::FieldChNames() const
{
    QStringList names;
    if (m_aliases)
        for (const TParamLibAlias& a : *m_aliases)
            names << a.ChName;
    return names;
}

QString OptionLibrary::FindFieldByChName(const QString& chName) const
{
    // With duplicate Chinese names the first in catalogue order wins.
    if (m_aliases)
        for (const TParamLibAlias& a : *m_aliases)
            if (a.ChName == chName)
                return a.FieldName;
    // Passing the name through lets an expression use a column name directly, so $FLH reads column
    // FLH when no alias is called that.
    return chName;
}

QString OptionLibrary::termValue(const QString& raw, const RowText& row) const
{
    Prompter& p = m_ctx.prompter();
    const QString term = raw.trimmed();
    // Reached for an empty term between two join marks or one of blanks only; trailing marks are
    // handled by the caller.
    if (term.isEmpty()) {
        MsgError(p, QStringLiteral("表达式定义有误"));
        return {};
    }
    if (term.startsWith(QLatin1Char('"'))) {
        // The size test catches a lone quote, which would otherwise count as both the opening and
        // the closing one.
        if (term.size() < 2 || !term.endsWith(QLatin1Char('"'))) {
            MsgError(p, QStringLiteral("表达式定义有误-引号不匹配"));
            return {};
        }
        // Only the text outside the quotes was trimmed; blanks inside them are kept.
        return term.mid(1, term.size() - 2);
    }
    if (term.startsWith(QLatin1Char('$'))) {
        const QString name = term.mid(1);
        if (name.isEmpty()) {
            MsgError(p, QStringLiteral("表达式定义有误-无效的数据库域名"));
            return {};
        }
        const std::optional<QString> value = row(FindFieldByChName(name));
        // No value means the row lacks the column; an empty column value is valid and adds
        // nothing.
        if (!value) {
            MsgError(p, QStringLiteral("表达式定义有误-无效的数据库域名(") + name + QLatin1Char(')'));
            return {};
        }
        return *value;
    }
    return {};
}

QString OptionLibrary::EvalOptionExpr(const QString& expr, const Query& row) const
{
    // Adapts the query to the RowText form so both overloads share one evaluation. The row is
    // captured by reference, which holds because the function is used only during this call.
    return EvalOptionExpr(expr, [&row](const QString& column) -> std::optional<QString> {
        if (!row.hasColumn(column))
            return std::nullopt;
        return row.text(column);
    });
}

QString OptionLibrary::EvalOptionExpr(const QString& expr, const RowText& row) const
{
    // An expression without any term gives the empty text, not an error per row.
    if (expr.trimmed().isEmpty())
        return {};
    QStringList terms = expr.split(marks::TermJoin);
    // A "#" at the very end adds nothing.
    if (terms.size() > 1 && terms.last().isEmpty())
        terms.removeLast();
    // For 名称 = 甲, $名称#"-"# splits into three terms, the empty last one is dropped and the result
    // is 甲-. A faulty term adds nothing, and the others still count.
    QString out;
    for (const QString& t : terms)
        out += termValue(t, row);
    return out;
}

QList<OptionItem> OptionLibrary::TestItems(const QString& expr, const QString& valueField) const
{
    QList<OptionItem> items;
    Query q(m_ctx.db());
    if (!IsPlainIdentifier(m_paramLib) || !q.open(QStringLiteral("SELECT * FROM ") + m_paramLib))
        return items;
    // Resolved once, as the aliases stay the same for all rows.
    const QString column = valueField.isEmpty() ? QString() : FindFieldByChName(valueField);
    for (; !q.eof(); q.next()) {
        const QString text = EvalOptionExpr(expr, q);
        if (valueField.isEmpty()) {
            items.append({text, text});
            continue;
        }
        // Tested inside the loop, so a wrong value field is reported only when the library has a
        // row, and just once because the loop ends there.
        if (!q.hasColumn(column)) {
            MsgError(m_ctx.prompter(), QStringLiteral("您指定的字段名称(") + valueField + QStringLiteral(")不正确!"));
            break;
        }
        items.append({text, q.text(column)});
    }
    return items;
}

}  // namespace pelor::views
