// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/operations/BatchEdit.h"

#include "controls/grid/ArchiveGrid.h"
#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/LogicalDelete.h"
#include "core/Lookups.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"

#include <QDateTime>
#include <QList>

namespace pelor {

namespace {

// Builds a text value for each selected row from a list of items and writes it into one field
// through the grid. The constructor works out the child table from the table name and loads the
// field names on offer; the Add methods check their input against these and append items as text
// with a leading kind character. Apply collects the marked keys, moves the grid to each row and
// has ValueFor evaluate the items there. The result is merged with the old text, converted to the
// field's type and posted, so evaluation depends on the grid's current row.
const QString kNumber = QStringLiteral("自动编号");
const QString kCount = QStringLiteral("总记录数");
const QString kFonds = QStringLiteral("全宗号");

// The aggregate functions over a row's children and their SQL.
struct Aggregate {
    const char* name;
    const char* sql;
    // When set, FunctionFields offers only child fields with FIELDTYPE=3.
    bool integersOnly;
};
const Aggregate kAggregates[] = {
    {"最大值", "MAX", false}, {"最小值", "MIN", false}, {"求和", "SUM", true}, {"平均值", "AVG", true}};

// Matches the whole name and gives null for 自动编号 and 总记录数 too, which is why FunctionFields returns
// no fields for them.
const Aggregate* aggregateOf(const QString& name)
{
    for (const Aggregate& a : kAggregates) {
        if (name == QString::fromUtf8(a.name))
            return &a;
    }
    return nullptr;
}

// A value as the row shows it: dates in the stored form, reals without a trailing fraction.
QString textOf(const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary rounding: 0.1+0.2 shows as 0.3, and 12.50 as
        // 12.5.
        return QString::number(v.toDouble(), 'g', 15);
    default:
        return v.toString();
    }
}

// The Chinese names of a catalogue's rows under a condition (fixed text), in catalogue order.
QStringList catalogueNames(Database& db, const QString& table, const QString& where)
{
    QStringList names;
    const QString catalogue = QStringLiteral("F_") + table;
    // A table name cannot be bound as a parameter, so it is checked before it is joined into the
    // statement. A refused name or a failed query gives an empty list, just like an empty
    // catalogue.
    if (!IsPlainIdentifier(catalogue))
        return names;
    Query q(db);
    if (!q.open(QStringLiteral("SELECT CHNAME FROM ") + catalogue + where + QStringLiteral(" ORDER BY DID")))
        return names;
    for (; !q.eof(); q.next()) {
        const QString name = q.value(0).toString().trimmed();
        // Drops every name that contains 全宗号, which is wider than the equality test in the
        // callers' conditions.
        if (!name.isEmpty() && !name.contains(kFonds))
            names << name;
    }
    return names;
}

// The text as a value of the field's type; nothing when it is none (an integer field given
// letters). An empty text clears a field that holds no text.
std::optional<QVariant> valueOfType(const QString& text, int fieldType)
{
    // These types take the text untouched, so blanks and the empty string are stored as they are;
    // for the other types a blank text becomes null.
    if (fieldType == 1 || fieldType == 0)
        return QVariant(text);
    if (text.trimmed().isEmpty())
        return QVariant();
    bool ok = false;
    switch (fieldType) {
    case 3: {
        // The whole text must be an integer: "12" passes, while "12.5" or "12a" gives nothing and
        // makes Apply stop the run.
        const qlonglong n = text.trimmed().toLongLong(&ok);
        return ok ? std::optional<QVariant>(n) : std::nullopt;
    }
    case 6: {
        const double d = text.trimmed().toDouble(&ok);
        return ok ? std::optional<QVariant>(d) : std::nullopt;
    }
    case 11: {
        const QDateTime t = AsDateTime(text.trimmed());
        return t.isValid() ? std::optional<QVariant>(t) : std::nullopt;
    }
    default:
        return QVariant(text);
    }
}

}  // namespace

BatchEdit::BatchEdit(Session& session, ArchiveGrid& grid, const QString& table)
    : m_session(session), m_grid(grid), m_table(table)
{
    QString code;
    ParseTableName(table, code, m_level);
    // Other levels leave m_child empty, and that emptiness is what limits Functions and AddFormula
    // to 自动编号.
    if (m_level == 2)
        m_child = SiblingTable(table, QStringLiteral("FILE"));
    else if (m_level == 3)
        m_child = SiblingTable(table, QStringLiteral("VOL"));
    m_fields = catalogueNames(session.db(), table, QStringLiteral(" WHERE FCATTR<21 and CHNAME<>'全宗号'"));
}

QString BatchEdit::Caption() const
{
    if (m_level == 2)
        return QStringLiteral("批量修改(案卷)");
    if (m_level == 3)
        return QStringLiteral("批量修改(项目)");
    return QStringLiteral("批量修改(文件)");
}

QString BatchEdit::ChildLabel() const
{
    if (m_level == 2)
        return QStringLiteral("公式针对的卷内文件字段");
    if (m_level == 3)
        return QStringLiteral("公式针对的项目内案卷字段");
    return {};
}

QStringList BatchEdit::Functions() const
{
    QStringList out{kNumber};
    if (m_child.isEmpty())
        return out;
    out << kCount;
    for (const Aggregate& a : kAggregates)
        out << QString::fromUtf8(a.name);
    return out;
}

QStringList BatchEdit::FunctionFields(const QString& function) const
{
    const Aggregate* a = aggregateOf(function);
    if (!a || m_child.isEmpty())
        return {};
    return catalogueNames(m_session.db(), m_child,
                          a->integersOnly ? QStringLiteral(" WHERE FCATTR<>21 and CHNAME<>'全宗号' and FIELDTYPE=3")
                                          : QStringLiteral(" WHERE FCATTR<>21 and CHNAME<>'全宗号'"));
}

QString BatchEdit::fieldNameOf(const QString& table, const QString& chName) const
{
    const QString catalogue = QStringLiteral("F_") + table;
    if (!IsPlainIdentifier(catalogue))
        return {};
    // The Chinese name is bound, but the FIELDNAME found is later joined into the aggregate's SQL,
    // hence the check on the result. An unknown name ends as an empty string.
    const QString name = m_session.db()
                             .scalar(QStringLiteral("SELECT FIELDNAME FROM ") + catalogue + QStringLiteral(" WHERE CHNAME=?"),
                                     {chName})
                             .toString()
                             .trimmed();
    return IsPlainIdentifier(name) ? name : QString();
}

bool BatchEdit::AddFormula(const QString& function, const QString& fieldChName, int start, int width)
{
    if (function == kNumber) {
        // Start 5 and width 3 are stored as "!自动编号(5,3)", the form ValueFor takes apart again. A
        // negative width becomes 0, meaning no padding.
        m_items << QStringLiteral("!%1(%2,%3)").arg(kNumber).arg(start).arg(qMax(width, 0));
        return true;
    }
    if (m_child.isEmpty())
        return false;
    if (function == kCount) {
        m_items << QLatin1Char('!') + kCount;
        return true;
    }
    if (!aggregateOf(function) || !FunctionFields(function).contains(fieldChName))
        return false;
    // The item keeps the physical field name, so ValueFor needs no catalogue lookup for each row.
    // ExpressionText therefore shows that name and not the Chinese one.
    const QString field = fieldNameOf(m_child, fieldChName);
    if (field.isEmpty())
        return false;
    m_items << QLatin1Char('!') + function + QLatin1Char('(') + field + QLatin1Char(')');
    return true;
}

bool BatchEdit::AddField(const QString& chName)
{
    if (!m_fields.contains(chName))
        return false;
    // Keeps the Chinese name; ValueFor looks up the grid column when it evaluates a row.
    m_items << QLatin1Char('$') + chName;
    return true;
}

bool BatchEdit::AddString(const QString& text)
{
    // Only a text of length zero is refused; blanks are a valid item, for instance as a separator.
    if (text.isEmpty()) {
        MsgInfo(m_session.prompter, QStringLiteral("请输入字符串"));
        return false;
    }
    m_items << QLatin1Char('%') + text;
    return true;
}

std::optional<QString> BatchEdit::ValueFor(int index) const
{
    // Everything below reads the row the grid stands on, so the caller must position it first.
    GridDataSet& q = m_grid.Adq();
    const QString didColumn = m_grid.ResultName(QStringLiteral("DID"));
    const QVariant did = didColumn.isEmpty() ? QVariant() : q.value(didColumn);
    QString value;
    for (const QString& item : m_items) {
        const QChar kind = item.isEmpty() ? QChar() : item.at(0);
        const QString body = item.mid(1);
        if (kind == QLatin1Char('%')) {
            value += body;
        } else if (kind == QLatin1Char('$')) {
            const QString column = m_grid.ColumnOf(body);
            // A field without a column in the grid adds nothing and is no failure. An item naming
            // the target field sees its value from before this row's change.
            value += column.isEmpty() ? QString() : textOf(q.value(column));
        } else if (body.startsWith(kNumber)) {
            // 自动编号(start,width)
            const QStringList parts = body.mid(kNumber.size() + 1).chopped(1).split(QLatin1Char(','));
            // For "自动编号(5,3)" the parts are "5" and "3". With index 2 the number is 7, which goes
            // to ZeroPad with width 3; a number already that wide, such as 1000, is kept whole.
            const int start = parts.value(0).toInt();
            const int width = parts.value(1).toInt();
            QString n = QString::number(start + index);
            if (width > n.size())
                n = ArchiveGrid::ZeroPad(start + index, width);
            value += n;
        } else {
            QString select;
            if (body == kCount) {
                select = QStringLiteral("Select count(*)");
            } else {
                // "最大值(F1)" splits at position 3 into the function name "最大值" and, without the
                // closing bracket, the field "F1".
                const int open = body.indexOf(QLatin1Char('('));
                const Aggregate* a = aggregateOf(body.left(open));
                const QString field = body.mid(open + 1).chopped(1);
                if (!a || !IsPlainIdentifier(field))
                    return std::nullopt;
                select = QStringLiteral("Select ") + QLatin1String(a->sql) + QLatin1Char('(') + field + QLatin1Char(')');
            }
            if (!IsPlainIdentifier(m_child))
                return std::nullopt;
            bool ok = false;
            // Runs one statement per function item and row, counting only children with STATUS=0.
            // The ok flag separates a failed statement, which stops the run, from a null result,
            // which becomes "0".
            const QVariant v = m_session.db().scalar(select + QStringLiteral(" From ") + m_child
                                                         + QStringLiteral(" WHERE STATUS=0 AND PID=?"),
                                                     {did}, &ok);
            if (!ok)
                return std::nullopt;
            // No row or a NULL aggregate gives "0"; sums and averages as numbers (PostgreSQL
            // answers numeric text with its full scale).
            bool number = false;
            const double d = v.toDouble(&number);
            // Only sums and averages are reformatted as numbers. MAX and MIN may be taken over
            // text, where "007" has to keep its zeros.
            const bool arithmetic = body.startsWith(QStringLiteral("求和")) || body.startsWith(QStringLiteral("平均值"));
            value += v.isNull() ? QStringLiteral("0") : arithmetic && number ? QString::number(d, 'g', 15) : textOf(v);
        }
    }
    return value;
}

BatchEdit::Outcome BatchEdit::Apply(const Request& r, const std::function<void(int, int)>& progress)
{
    Prompter& p = m_session.prompter;
    if (r.target.isEmpty()) {
        MsgInfo(p, QStringLiteral("请选择修改字段"));
        return Outcome::Refused;
    }
    if (!MsgAsk(p, QStringLiteral("您是否对字段") + r.target + QStringLiteral("，进行批量修改？")))
        return Outcome::Refused;
    // Without items ValueFor returns an empty text: Whole then empties the field, Part cuts the
    // range out and Replace deletes the matches.
    if (m_items.isEmpty() && !MsgAsk(p, QStringLiteral("没有添加表达式，是否修改为空串？")))
        return Outcome::Refused;
    // An empty search text would match at every position, and the value would be inserted around
    // each character.
    if (r.mode == BatchEditMode::Replace && r.find.isEmpty()) {
        MsgInfo(p, QStringLiteral("请输入查找值"));
        return Outcome::Refused;
    }
    const QString column = m_grid.ColumnOf(r.target);
    if (column.isEmpty())
        return Outcome::Refused;
    const int fieldType = m_grid.FieldTypeOf(m_grid.GetFieldName(r.target));
    // The selected rows in row order; only the rows changed advance the running number.
    QList<GridDataSet::Bookmark> keys;
    // The keys are copied first because the loop below moves the cursor and posts rows, which
    // should not happen during the grid's own walk over its marks.
    m_grid.ForEachMarkedKey([&](GridDataSet::Bookmark key) {
        keys << key;
        return true;
    });
    GridDataSet& q = m_grid.Adq();
    int index = 0;
    int visited = 0;
    // Shared exit for a failed evaluation, conversion or save, all with the same message. It drops
    // the pending edit of the current row only; rows already posted stay changed and counted.
    auto refuse = [&] {
        m_grid.ReloadFlag = 0;
        if (q.editing())
            q.cancel();
        MsgInfo(p, QStringLiteral("修改值与字段类型不符合，请重新输入表达式"));
        m_items.clear();
        return Outcome::Stopped;
    };
    for (GridDataSet::Bookmark key : std::as_const(keys)) {
        ++visited;
        // A skipped row uses up no number: with start 1 and the second of three rows read-only,
        // the other two get 1 and 2.
        if (!q.gotoBookmark(key) || m_grid.IsRecordReadOnly())
            continue;
        // Called before the row is changed and not for skipped rows, so the position can jump and
        // may end below the total.
        if (progress)
            progress(visited, int(keys.size()));
        const std::optional<QString> value = ValueFor(index);
        if (!value)
            return refuse();
        const QString old = textOf(q.value(column));
        QString next;
        switch (r.mode) {
        case BatchEditMode::Whole:
            next = *value;
            break;
        case BatchEditMode::Part:
            // The start counts from 1: "ABCDEF" with start 3, length 2 and value "xy" keeps "AB"
            // and "EF" and gives "ABxyEF". Length 0 inserts without removing, and a start past the
            // end appends.
            next = old.left(qMax(r.start - 1, 0)) + *value + old.mid(qMax(r.start - 1 + r.length, 0));
            break;
        case BatchEditMode::Replace:
            // A row without a match is still posted with its old text, so it counts as changed and
            // advances the running number.
            next = old;
            next.replace(r.find, *value, Qt::CaseSensitive);
            break;
        }
        // The merged text is converted, not the expression's value alone, so a part edit of a
        // number or date must leave a valid whole.
        const std::optional<QVariant> typedValue = valueOfType(next, fieldType);
        if (!typedValue)
            return refuse();
        if (!q.editing())
            q.edit();
        // The save leaves the parent's 文件件数 as it is.
        m_grid.ReloadFlag = 1;
        if (!q.setValue(column, *typedValue) || !q.post())
            return refuse();
        // m_changed adds up over all runs of this object, while index starts at 0 in each Apply.
        ++m_changed;
        ++index;
    }
    return Outcome::Done;
}

}  // namespace pelor
