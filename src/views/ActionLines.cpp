// SPDX-License-Identifier: GPL-3.0-or-later
#include "ActionLines.h"

namespace pelor::views {

// Writes the texts in which actions, string rules and expressions are kept. A word from this list
// selects its editor page through ActionPageOf, and ComposeActionLine turns what the page holds
// into a line. The rule items are strung together into the rule of a STRRULE line, and terms
// joined by AppendTerm form the expression of SETVALUE or SUM. Words are compared exactly here, so
// a new one has to be spelled alike in all three functions.
const QStringList& ActionWords()
{
    static const QStringList words{
        QStringLiteral("JUMP"),     QStringLiteral("SETVALUE"),       QStringLiteral("CHECKUP"),
        QStringLiteral("UPPERCASE"), QStringLiteral("LOWERCASE"),     QStringLiteral("CHANGEINTTOSTR"),
        QStringLiteral("COPY"),     QStringLiteral("ADDINTODATABASE"), QStringLiteral("STRRULE"),
        QStringLiteral("SUM")};
    return words;
}

ActionPageInfo ActionPageOf(const QString& action)
{
    struct Row {
        const char* word;
        ActionPage page;
        const char* caption;
        const char* hint;
    };
    static const Row rows[] = {
        {"JUMP", ActionPage::Jump, "将输入焦点转移到：", "转移鼠标焦点到指定位置"},
        {"SETVALUE", ActionPage::SetValue, "", "设置生成当前编辑框的值的表达式"},
        {"SUM", ActionPage::SetValue, "", "设置生成当前编辑框的值的表达式"},
        {"CHECKUP", ActionPage::Jump, "进行检查的值为：", "检查输入当前编辑框的值是否合法"},
        {"UPPERCASE", ActionPage::Jump, "进行大小写转换的值为：", "将当前编辑框的值全部转大写或小写"},
        {"LOWERCASE", ActionPage::Jump, "进行大小写转换的值为：", "将当前编辑框的值全部转大写或小写"},
        {"CHANGEINTTOSTR", ActionPage::ShowIntLikeStr, "", "将当前编辑框的整数型值转化为字符型值"},
        {"COPY", ActionPage::Copy, "", "将其他字段的值的一部分设为当前编辑框的值"},
        {"ADDINTODATABASE", ActionPage::AddIntoDatabase, "", "将当前编辑框的值写入数据库其它表中"},
        {"STRRULE", ActionPage::Expression, "", "将其他多个字段的值的一部分设为当前编辑框的值"},
    };
    for (const Row& r : rows)
        if (action == QLatin1String(r.word))
            return {r.page, QString::fromUtf8(r.caption), QString::fromUtf8(r.hint)};
    // The fallback reads the first row, so JUMP has to stay at the top of the table.
    return {ActionPage::Jump, QString::fromUtf8(rows[0].caption), QString::fromUtf8(rows[0].hint)};
}

QString ComposeActionLine(const ActionChoices& c)
{
    // Marks bring their own leading blank; only JUMP, SETVALUE and SUM, which use none, add one
    // here. COPY with control A, start 1 and length 3 gives "COPY @A @@1 @@@3", and the first
    // blank is where GetActCode parts word from argument.
    const QString& a = c.action;
    using namespace marks;
    if (a == QLatin1String("JUMP"))
        return a + QLatin1Char(' ') + c.control;
    if (a == QLatin1String("SETVALUE") || a == QLatin1String("SUM"))
        return a + QLatin1Char(' ') + c.expression;
    if (a == QLatin1String("CHECKUP"))
        return a + At + c.viewTable + At2 + c.control;
    if (a == QLatin1String("UPPERCASE") || a == QLatin1String("LOWERCASE"))
        return a + At + c.control;
    if (a == QLatin1String("CHANGEINTTOSTR"))
        return a + At + c.width + At2 + c.control;
    if (a == QLatin1String("COPY"))
        return a + At + c.control + At2 + c.start + At3 + c.length;
    if (a == QLatin1String("ADDINTODATABASE")) {
        QString line = a + At + c.control + At2 + c.libTable + Amp + c.fieldName;
        if (c.partStored)
            line += Bang + c.start + Bang2 + c.length;
        return line;
    }
    if (a == QLatin1String("STRRULE"))
        return a + Star + c.viewTable + Star2 + c.fieldName + c.rule;
    return {};
}

QStringList DropBlankLines(const QStringList& lines)
{
    QStringList kept;
    // Trimming only decides whether a line stays; a kept line retains its blanks.
    for (const QString& l : lines)
        if (!l.trimmed().isEmpty())
            kept << l;
    return kept;
}

QStringList ComponentNames(const TComponentList& comps, bool withLabels)
{
    QStringList names;
    for (const auto& c : comps)
        if (withLabels || c->ToolKind != etLabel)
            names << c->Name();
    return names;
}

// Control A, start 1 and length 3 give " @A @@1 @@@3;". Each item starts with a blank and ends
// with a semicolon, so items can be joined without a separator.
QString RuleDataItem(const QString& control, const QString& start, const QString& length)
{
    return marks::At + control + marks::At2 + start + marks::At3 + length + marks::ItemEnd;
}

QString RuleConnectorItem(const QString& connector)
{
    return marks::Bang + connector + marks::ItemEnd;
}

QString RuleSerialItem(const QString& width)
{
    return marks::Tilde + width + marks::ItemEnd;
}

// "$A" added to an empty expression stays "$A"; adding "$B" then gives "$A#$B".
QString AppendTerm(const QString& expr, const QString& term)
{
    return expr.isEmpty() ? term : expr + marks::TermJoin + term;
}

QString LiteralTerm(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString FieldTerm(const QString& name)
{
    static const struct {
        const char* part;
        const char* latin;
    } parents[] = {{"当前卷", "%VOL%"}, {"当前文件", "%FILE%"}, {"当前项目", "%PRJ%"}};
    // Only the part before the first dot is translated, and the dot stays: 当前卷.题名 becomes
    // $%VOL%.题名. A name without a dot, or with another leading part, just gets the dollar sign.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        const QString part = name.left(dot);
        for (const auto& p : parents)
            if (part == QString::fromUtf8(p.part))
                return QLatin1Char('$') + QLatin1String(p.latin) + name.mid(dot);
    }
    return QLatin1Char('$') + name;
}

QString LibFieldTerm(const QString& chName)
{
    return QLatin1Char('$') + chName;
}

}  // namespace pelor::views
