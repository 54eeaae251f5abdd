// SPDX-License-Identifier: GPL-3.0-or-later
#include "RequestQuery.h"

#include "controls/conditions/ConditionLiterals.h"
#include "core/Database.h"
#include "core/Dialect.h"
#include "core/Query.h"
#include "core/Session.h"

#include <QHash>

namespace pelor {

namespace {

// Each line has the form COLUMN=code,text. CodeTexts shows the part after the comma and
// TmpRightCondition takes the code between "=" and ",", so a new line must keep this form. The
// keys are upper case, as ReadQueryColumns looks them up.
QHash<QString, QStringList> codeLists(Session& session)
{
    QHash<QString, QStringList> lists{
        {QStringLiteral("FQFS"), {QStringLiteral("FQFS=0,按次数"), QStringLiteral("FQFS=1,按时间")}},
        {QStringLiteral("QXLX"),
         {QStringLiteral("QXLX=1,电子文件浏览"), QStringLiteral("QXLX=2,电子文件下载"),
          QStringLiteral("QXLX=3,原文借阅"), QStringLiteral("QXLX=4,文件打印")}},
        {QStringLiteral("CLJG"),
         {QStringLiteral("CLJG=0,未审批"), QStringLiteral("CLJG=1,批准"), QStringLiteral("CLJG=2,否决")}},
        {QStringLiteral("FQZT"), {QStringLiteral("FQZT=0,无效"), QStringLiteral("FQZT=1,有效")}},
        {QStringLiteral("ISUSER"), {QStringLiteral("ISUSER=0,否"), QStringLiteral("ISUSER=1,是")}},
    };
    QStringList types;
    Query q(session.db());
    if (q.open(QStringLiteral("Select CODE, CHNAME From S_DALX Where STATUS=0")))
        for (; !q.eof(); q.next())
            types << QStringLiteral("LIBCODE=") + q.text(QStringLiteral("CODE")) + QLatin1Char(',')
                         + q.text(QStringLiteral("CHNAME"));
    // Inserted even when the read failed or found no types: LIBCODE then still counts as a column
    // with a list, only an empty one, and does not fall back to an edit box.
    lists.insert(QStringLiteral("LIBCODE"), types);
    return lists;
}

// The two ends of the granted period. They are queried together, whichever of them the user
// picked.
bool isRange(const QueryColumn& c)
{
    const QString n = c.fieldName.toUpper();
    return n == QLatin1String("FRMDATE") || n == QLatin1String("ENDDATE");
}

}  // namespace

QList<QueryColumn> ReadQueryColumns(Session& session)
{
    const QHash<QString, QStringList> lists = codeLists(session);
    QList<QueryColumn> out;
    Query q(session.db());
    if (!q.open(QStringLiteral("Select FIELDTYPE, FIELDNAME, CHNAME From F_S_TMPRIGHT Where FCATTR<>21")))
        return out;
    for (; !q.eof(); q.next()) {
        QueryColumn c;
        c.fieldType = q.integer(QStringLiteral("FIELDTYPE"));
        c.fieldName = q.text(QStringLiteral("FIELDNAME")).trimmed();
        c.chName = q.text(QStringLiteral("CHNAME"));
        // Not offered because RequestLimit already fixes ISFQSQ=1 in every list and query.
        if (c.fieldName.toUpper() == QLatin1String("ISFQSQ"))
            continue;
        const auto it = lists.constFind(c.fieldName.toUpper());
        c.hasList = it != lists.constEnd();
        if (c.hasList)
            c.codeLines = *it;
        out << c;
    }
    return out;
}

// A code list wins over the field type, so a numeric column such as QXLX gets its list and not an
// edit box. A type not named here gets no controls, and TmpRightCondition then returns no
// condition for it.
ValueControls ValueControlsOf(const QueryColumn& c)
{
    if (c.hasList)
        return ValueControls::CodeList;
    switch (c.fieldType) {
    case 1:
    case 3:
        return ValueControls::Edit;
    case 11:
        return isRange(c) ? ValueControls::DateRange : ValueControls::Date;
    default:
        return ValueControls::None;
    }
}

// "QXLX=1,电子文件浏览" gives 电子文件浏览. Only the first comma divides, so a type name containing commas
// stays whole.
QStringList CodeTexts(const QueryColumn& c)
{
    QStringList texts;
    for (const QString& line : c.codeLines)
        texts << line.mid(line.indexOf(QLatin1Char(',')) + 1);
    return texts;
}

// Tells the user that picking one end of the period also queries the other; the columns must be
// the same two that isRange names.
QString MemoText(const QueryColumn& c)
{
    const QString n = c.fieldName.toUpper();
    if (n == QLatin1String("FRMDATE"))
        return QStringLiteral("该查询选择默认包含\"中止日期\",请在查询条件中选择起始与中止日期");
    if (n == QLatin1String("ENDDATE"))
        return QStringLiteral("该查询选择默认包含\"起始日期\",请在查询条件中选择起始与中止日期");
    return {};
}

QString HintText(const QueryColumn& c)
{
    if (c.hasList)
        return {};
    if (c.fieldType == 1)
        return QStringLiteral("需文字查询条件");
    if (c.fieldType == 3)
        return QStringLiteral("需数字查询条件");
    return {};
}

// The controls chosen by ValueControlsOf decide how the input is read, so form and condition
// follow the same rule. An empty result always means that the input gives no condition, never that
// all rows match.
QString TmpRightCondition(Session& session, const QueryColumn& c, const QueryInput& in)
{
    const QString name = c.fieldName;
    const DayForm form = DayFormOf(session.dialect().kind(), false);
    switch (ValueControlsOf(c)) {
    case ValueControls::Edit:
        if (c.fieldType == 1)
            return QStringLiteral(" ") + name + QLatin1Char('=') + ConditionText(session.dialect(), in.text);
        {
            // The number must pass both tests, being accepted by NumberLiteral and being whole:
            // "12" gives the column name followed by =12, while "1.5" and "abc" give no condition.
            const QString number = NumberLiteral(in.text);
            bool whole = false;
            in.text.trimmed().toLongLong(&whole);
            return number.isEmpty() || !whole ? QString() : QStringLiteral(" ") + name + QLatin1Char('=') + number;
        }
    case ValueControls::Date:
        // A date covers its whole day, not only its midnight.
        if (!in.from.isValid())
            return {};
        return QStringLiteral(" (") + name + QStringLiteral(">=") + DayBoundLiteral(form, in.from, false)
               + QStringLiteral(" And ") + name + QStringLiteral("<=") + DayBoundLiteral(form, in.from, true)
               + QLatin1Char(')');
    case ValueControls::DateRange:
        if (!in.from.isValid() || !in.to.isValid())
            return {};
        // Finds requests whose period lies within the two days: it starts on or after the first
        // and ends by the close of the last. The column names are fixed here, so FRMDATE and
        // ENDDATE lead to the same condition.
        return QStringLiteral(" FRMDATE >=") + DayBoundLiteral(form, in.from, false)
               + QStringLiteral(" And ENDDATE <=") + DayBoundLiteral(form, in.to, true);
    case ValueControls::CodeList:
        // An empty text is contained in every line, so without this test it would select the first
        // code of the list.
        if (in.text.isEmpty())
            return {};
        for (const QString& line : c.codeLines) {
            if (!line.contains(in.text))
                continue;
            // In "QXLX=2,电子文件下载" the "=" is at 4 and the comma at 6, so one character from
            // position 5 is taken: the code 2.
            const int eq = line.indexOf(QLatin1Char('='));
            const QString code = line.mid(eq + 1, line.indexOf(QLatin1Char(',')) - eq - 1);
            const QString number = NumberLiteral(code);
            return number.isEmpty() ? QString() : QStringLiteral(" ") + name + QLatin1Char('=') + number;
        }
        return {};
    case ValueControls::None:
        break;
    }
    return {};
}

}  // namespace pelor
