// SPDX-License-Identifier: GPL-3.0-or-later
// The checks a definition passes before its table is created or altered; the first failure
// names its cell.
#include "FieldDefGrid.h"

#include "controls/fielddef/FdMessages.h"
#include "controls/fielddef/FieldTypes.h"
#include "core/DbRoutines.h"
#include "core/Text.h"

namespace pelor {

namespace {

QString num(int n) { return QString::number(n); }

bool plainFieldName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool letter = (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                            || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (i == 0 ? !letter : !(letter || digit || c == QLatin1Char('_')))
            return false;
    }
    return true;
}

// A text that reads as the integer 0; an empty text does not.
bool readsAsZero(const QString& text)
{
    bool ok = false;
    const int v = TrimLow(text).toInt(&ok);
    return ok && v == 0;
}

}  // namespace

bool FieldDefGrid::ValidateDefinition(int& col, int& row)
{
    const int fn = m_cols.IndexOfCol(QStringLiteral("字段名"));
    const int cn = m_cols.IndexOfCol(QStringLiteral("中文名称"));
    const int ty = m_cols.IndexOfCol(QStringLiteral("类型"));
    const int ln = m_cols.IndexOfCol(QStringLiteral("长度"));
    const int n = m_model.DefinitionRows();
    Prompter& p = m_session.prompter;
    auto fail = [&](int c, int r, const QString& text) {
        FdError(p, text);
        col = c;
        row = r;
        return false;
    };

    // 1. Names left open get F1, F2, … that neither another row nor the stored catalogue uses.
    QStringList stored;
    if (Connection && IsPlainIdentifier(TableName)) {
        // A table without a catalogue fails the read, which must not spoil a caller's transaction.
        TryStep(db(), [&] {
            Query q(db());
            if (!q.open(QStringLiteral("SELECT * FROM F_") + TableName))
                return false;
            for (; !q.eof(); q.next())
                stored.append(TrimLow(q.text(QStringLiteral("FIELDNAME"))));
            return true;
        });
    }
    int counter = 1;
    for (int r = 1; r <= n; ++r) {
        const QString name = TrimLow(m_model.cell(fn, r));
        if (!name.isEmpty() && name.toUpper() != QLatin1String("_NIL_"))
            continue;
        for (;; ++counter) {
            const QString candidate = QStringLiteral("F") + num(counter);
            bool taken = stored.contains(candidate, Qt::CaseInsensitive);
            for (int o = 1; o <= n && !taken; ++o)
                taken = o != r && TrimLow(m_model.cell(fn, o)).compare(candidate, Qt::CaseInsensitive) == 0;
            if (!taken) {
                m_model.setCell(fn, r, candidate);
                ++counter;
                break;
            }
        }
    }

    // The first pair of rows i < j whose cells in a column are equal, exactly.
    auto duplicate = [&](int c, int& i, int& j) {
        for (i = 1; i <= n; ++i)
            for (j = i + 1; j <= n; ++j)
                if (m_model.cell(c, i) == m_model.cell(c, j))
                    return true;
        return false;
    };
    int i = 0, j = 0;

    // 2. Field names are unique.
    if (duplicate(fn, i, j))
        return fail(fn, i,
                    QStringLiteral("第") + num(i) + QStringLiteral("行与第") + num(j)
                        + QStringLiteral("的字段名重复！\r在数据库中，同一表格的字段名是不能重复的！"));

    // 3. Text has a length; the other types have none.
    static const QStringList kNoLength = {QStringLiteral("整数"), QStringLiteral("逻辑"),
                                          QStringLiteral("实数"), QStringLiteral("备注"),
                                          QStringLiteral("日期")};
    for (int r = 1; r <= n; ++r) {
        const QString type = m_model.cell(ty, r);
        const QString length = m_model.cell(ln, r);
        if (type == FieldTypeNames().first()) {
            if (StrToIntOrZero(length) <= 0)
                return fail(ln, r,
                            QStringLiteral("您在第") + num(r)
                                + QStringLiteral("行中定义了一个字符类型的字段，它的长度必须大于0！"));
        } else if (kNoLength.contains(type) && !readsAsZero(length)) {
            const bool fix = FdWarnYesNo(
                p, QStringLiteral("您在第") + num(r) + QStringLiteral("行中定义了一个") + type
                       + QStringLiteral("类型的字段，该类型的字段是不能指定长度的，应该设置长度为0。\r"
                                        "是否让系统自动将此项的长度设置改为0？"));
            if (!fix)
                return fail(ty, r,
                            QStringLiteral("那您应修改") + num(r) + QStringLiteral("行中对字段类型的设置！"));
            const bool current = m_col == ln && m_row == r;
            if (current)
                closeEditor();
            m_model.setCell(ln, r, QStringLiteral("0"));
            if (current)
                openEditor();
        }
    }

    // 4. The type is one of the four.
    for (int r = 1; r <= n; ++r)
        if (TypeNameToCode(m_model.cell(ty, r)) == 0)
            return fail(ty, r,
                        QStringLiteral("您在第") + num(r) + QStringLiteral("行中指定的字段类型不正确！"));

    // 5. Field names are plain ASCII identifiers.
    for (int r = 1; r <= n; ++r)
        if (!plainFieldName(m_model.cell(fn, r)))
            return fail(fn, r,
                        QStringLiteral("您在第") + num(r)
                            + QStringLiteral("行中输入的字段名不正确!\r"
                                             "正确的字段名应只含英文字母、数字及下划线，且必须以字母开头!"));

    // 6. Chinese names are given and hold no blank, "." or "=".
    for (int r = 1; r <= n; ++r) {
        const QString name = m_model.cell(cn, r);
        if (name.isEmpty())
            return fail(cn, r,
                        QStringLiteral("你没有输入第") + num(r)
                            + QStringLiteral("行的中文名称!\r中文名称是不能为空的!"));
        if (name.contains(QLatin1Char(' ')) || name.contains(QLatin1Char('.'))
            || name.contains(QLatin1Char('=')))
            return fail(cn, r,
                        QStringLiteral("您在第") + num(r)
                            + QStringLiteral("行中输入的中文名称不正确!\r"
                                             "正确的中文名称中不应含有空格、\"=\"和\".\"!"));
    }

    // 7. Chinese names are unique.
    if (duplicate(cn, i, j))
        return fail(cn, i,
                    QStringLiteral("第") + num(i) + QStringLiteral("行与第") + num(j)
                        + QStringLiteral("行的中文名称重复！\r在数据库中，同一表格的中文名称是不能重复的！"));

    col = m_col;
    row = m_row;
    return true;
}

}  // namespace pelor
