// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConditionBuilder.h"

#include "ConditionGrammar.h"
#include "ConditionLiterals.h"
#include "QueryLog.h"

#include "controls/grid/UserSettingsStore.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Text.h"
#include "core/UserState.h"

namespace pelor {

namespace {

// Builds a search condition step by step in two parallel lists, the rows the user sees and the SQL
// pieces behind them. The rows end in a placeholder that has no piece, so they are normally one
// longer. Clicking a row switches to changing a condition or replacing a connector; the next add
// then overwrites that row, otherwise it fills the placeholder and appends a new one. Query checks
// the joined pieces, and GetCondition combines them with the initial condition. BuilderRules
// settles the points where builders differ.
const QString kNotSearchable = QStringLiteral("此字段类型不能检索！");
const QString kNumberNeeded = QStringLiteral("整型/实数型条件值不能为空！");
const QString kNotFound = QStringLiteral("没有找到--");
const QString kNothingToQuery = QStringLiteral("请选择检索条件，如要检索所有信息请选择\"列所有\"按钮!");
// Also serves as a marker: AddCondition compares the value with this exact text to choose IS or IS
// NOT in place of the operator's own SQL.
const QString kNullValue = QStringLiteral(" NULL");

QString valueNeeded(const QString& op) { return QLatin1Char('"') + op + QStringLiteral("\" 的条件值不能为空！"); }

bool isLikeOperator(const QString& op) { return op == QStringLiteral("包含") || op == QStringLiteral("不包含"); }

QDate slashDate(const QString& v)
{
    const QStringList parts = v.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return {};
    bool y = false, m = false, d = false;
    // Two characters of the last part are enough for the day, so a time after it is ignored:
    // "2024/03/15 10:30" gives 15 March 2024. A part that is not a number gives a null date.
    const QDate date(parts[0].toInt(&y), parts[1].toInt(&m), TrimLow(parts[2]).left(2).toInt(&d));
    return y && m && d ? date : QDate();
}

}  // namespace

// Reverses the row text AddCondition writes, "[name] operator value", so a clicked row can be
// edited again. "[Title] 包含 '%it''s%'" gives the name Title, the operator 包含 and the value it's. A
// row without a bracket pair returns an empty result.
ParsedRow ParseConditionRow(const QString& row)
{
    ParsedRow p;
    const qsizetype open = row.indexOf(QLatin1Char('['));
    const qsizetype close = open < 0 ? -1 : row.indexOf(QLatin1Char(']'), open + 1);
    if (close < 0)
        return p;
    p.name = row.mid(open + 1, close - open - 1);
    QString rest = row.mid(close + 1);
    if (rest.startsWith(QLatin1Char(' ')))
        rest.remove(0, 1);
    const qsizetype blank = rest.indexOf(QLatin1Char(' '));
    p.op = blank < 0 ? rest : rest.left(blank);
    QString v = blank < 0 ? QString() : TrimLow(rest.mid(blank + 1));
    if (v.contains(QLatin1Char('\''))) {
        // The literal as the row shows it, decoded, so that changing the row keeps its value.
        if (v == QLatin1String("''")) {
            // Kept as two quotes, because conditionValue reads exactly that input as the empty
            // text; stripped to nothing it would turn into NULL on the next save.
            p.value = v;
            return p;
        }
        v = v.mid(1, v.size() - 2);
        // The percent signs are taken off for the two LIKE operators alone; with another operator
        // they belong to the value the user typed.
        const bool pattern = isLikeOperator(p.op) && v.startsWith(QLatin1Char('%')) && v.endsWith(QLatin1Char('%'));
        if (pattern)
            v = v.mid(1, v.size() - 2);
        v.replace(QLatin1String("''"), QLatin1String("'"));
        if (pattern)
            v.replace(QLatin1String("\\\\"), QLatin1String("\\"));
        // Ten characters cover the day even when a time follows; text that is no such date leaves
        // the date invalid.
        p.date = QDate::fromString(v.left(10), QStringLiteral("yyyy-MM-dd"));
    } else if (v == QStringLiteral("空")) {
        // 空 is how conditionValue shows NULL, and an empty input is what produces NULL again.
        v.clear();
    } else if (v.contains(QLatin1Char('/'))) {
        p.date = slashDate(v);
    }
    p.value = v;
    return p;
}

ConditionBuilder::ConditionBuilder(Session& session, const BuilderRules& rules)
    : m_session(session), m_rules(rules)
{
}

// Has to run before Show, which loads the fields of this table.
void ConditionBuilder::SetContext(const QString& table, const QString& initial, bool logEnabled)
{
    m_table = table;
    m_initial = initial;
    m_log = logEnabled;
}

void ConditionBuilder::Show()
{
    if (m_rules.readsInputMethod)
        readInputMethod();
    if (m_rules.newListOnShow) {
        m_rows.clear();
        m_pieces.clear();
    }
    if (m_rows.isEmpty())
        m_rows.append(kPlaceholderRow);
    // Selecting the placeholder and leaving both modes makes the next add an append, even if a row
    // was being changed when the builder was last closed.
    m_selected = last();
    m_modifying = m_replacing = false;
    // The fields are loaded anew below, so an index into the old list would no longer be valid.
    m_field = -1;
    m_cls = ValueClass::None;
    if (!LoadConditionFields(m_session, m_table, m_fields))
        MsgInfo(m_session.prompter, m_rules.noCatalogueText);
}

void ConditionBuilder::readInputMethod()
{
    UserSettingsStore store;
    if (store.Load(m_session.db(), StateOf(m_session).CurrentUser.UserCode, true))
        m_userIme = store.ini().readString(QStringLiteral("IME"), QStringLiteral("USERIME"));
}

QStringList ConditionBuilder::fieldNames() const
{
    QStringList names;
    for (const ConditionField& f : m_fields)
        names.append(f.chName);
    return names;
}

// Sets the field and value class that AddCondition works with, and returns what the form should
// show for them. An index out of range clears the choice, after which AddCondition does nothing.
FieldChoice ConditionBuilder::ChooseField(int index)
{
    FieldChoice c;
    m_field = index >= 0 && index < m_fields.size() ? index : -1;
    m_cls = ValueClass::None;
    if (m_field < 0)
        return c;
    const ConditionField& f = m_fields.at(m_field);
    m_cls = c.cls = ValueClassOf(f.fieldType);
    for (const ConditionOperator& op : OperatorsOf(m_cls))
        c.operators.append(op.text);
    c.classifyVisible = m_rules.classifies && f.fieldName.compare(QLatin1String("FLH"), Qt::CaseInsensitive) == 0;
    switch (m_cls) {
    case ValueClass::Text: {
        bool found = false, read = false;
        c.codes = CodeValuesOf(m_session, m_table, f.chName, &found, &read);
        // Codes are put in front when the field has a code table; rules with
        // codesNeedReadableTable also demand that it could be read.
        c.codesInFront = found && (read || !m_rules.codesNeedReadableTable);
        break;
    }
    case ValueClass::Number:
    case ValueClass::Boolean: break;
    case ValueClass::Date:
        c.dateInFront = true;
        // A date condition takes its value from in.date, not from the typed text.
        c.editEnabled = false;
        break;
    case ValueClass::None:
        c.editEnabled = false;
        MsgInfo(m_session.prompter, kNotSearchable);
        break;
    }
    return c;
}

// Produces the SQL literal, the text for the row and, for LIKE, the escape clause. A case that
// breaks out of the switch ends as NULL, which happens for an empty value under one of the first
// two operators; false means the input was refused.
bool ConditionBuilder::conditionValue(const ConditionOperator& op, const ConditionInput& in, QString& sql,
                                      QString& shown, QString& escape)
{
    // Operators 0 and 1 of a class count as equal and not equal. AddCondition turns them into IS
    // and IS NOT for NULL, so these two must stay first in the operator lists.
    const bool equality = in.op <= 1;
    QString v = TrimLow(in.value);
    switch (m_cls) {
    case ValueClass::Date:
        sql = shown = DayBoundLiteral(DayFormOf(m_session.db().kind(), m_rules.oracleDates), in.date, in.op == 0);
        return true;
    case ValueClass::Number:
    case ValueClass::Boolean:
        // An empty number is refused unless it came from a chosen code; an empty code under
        // equality goes on to become NULL.
        if (m_cls == ValueClass::Number && v.isEmpty() && !in.codeChosen) {
            MsgInfo(m_session.prompter, kNumberNeeded);
            return false;
        }
        if (m_cls == ValueClass::Boolean) {
            if (v.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
                v = QStringLiteral("1");
            else if (v.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
                v = QStringLiteral("0");
        }
        if (v.isEmpty() && equality)
            break;
        sql = shown = NumberLiteral(v);
        if (sql.isEmpty()) {
            MsgInfo(m_session.prompter, m_rules.notANumberText);
            return false;
        }
        return true;
    case ValueClass::Text:
        if (v.isEmpty() && equality)
            break;
        if (v.isEmpty()) {
            // Nothing to compare with or to look for (a LIKE without its operand is no condition).
            MsgInfo(m_session.prompter, valueNeeded(op.text));
            return false;
        }
        if (isLikeOperator(op.text)) {
            const LikeOperand like = ContainsPattern(m_session.dialect(), v);
            sql = shown = like.literal;
            escape = like.escape;
            return true;
        }
        // Inside the outer pair each typed quote is doubled, so two typed quotes come back as six:
        // 1 + 4 + 1. The comparison below relies on that form.
        sql = shown = ConditionText(m_session.dialect(), v);
        // Two quotes typed: the empty text.
        if (equality && sql == QLatin1String("''''''"))
            sql = shown = QStringLiteral("''");
        return true;
    case ValueClass::None: return false;
    }
    sql = kNullValue;
    shown = QStringLiteral("空");
    return true;
}

QString ConditionBuilder::emptyPiece(const ConditionOperator& op, const QString& column, bool changing) const
{
    // Only a text column can hold an empty text; elsewhere the comparison with '' fails.
    if (m_cls == ValueClass::Text && (!changing || m_rules.emptyFormWhenChanging)) {
        // The brackets keep the OR together once other pieces are joined to this one with AND.
        if (op.sql == QLatin1String("IS NULL"))
            return QLatin1Char('(') + column + QStringLiteral(" IS NULL OR ") + column + QStringLiteral("='')");
        return QLatin1Char('(') + column + QStringLiteral(" IS NOT NULL AND ") + column + QStringLiteral("<>'')");
    }
    return column + QLatin1Char(' ') + op.sql;
}

ConditionBuilder::Outcome ConditionBuilder::AddCondition(const ConditionInput& in)
{
    if (m_rows.isEmpty())
        m_rows.append(kPlaceholderRow);
    // Remembered before the selection moves to the placeholder, since it is the row to overwrite
    // when changing.
    const int clicked = m_selected;
    m_selected = last();
    const QList<ConditionOperator>& ops = OperatorsOf(m_cls);
    if (m_field < 0 || in.op < 0 || in.op >= ops.size())
        return Outcome::Nothing;
    const ConditionOperator& op = ops.at(in.op);
    const ConditionField& f = m_fields.at(m_field);
    const QString column = TrimLow(m_table) + QLatin1Char('.') + f.fieldName;
    QString piece, shown;
    if (op.takesValue) {
        QString value, escape;
        if (!conditionValue(op, in, value, shown, escape))
            return Outcome::Refused;
        QString sqlOp = op.sql;
        // In SQL a comparison with NULL by = or <> is never true, so the operator is exchanged:
        // operator 0 gives "T.F IS NULL" apart from extra blanks, operator 1 "IS NOT NULL".
        if (value == kNullValue)
            sqlOp = in.op == 0 ? QStringLiteral("IS ") : QStringLiteral("IS NOT ");
        piece = column + QLatin1Char(' ') + sqlOp + QLatin1Char(' ') + value + escape;
    } else {
        piece = emptyPiece(op, column, m_modifying);
    }
    // ParseConditionRow takes this text apart again, so the brackets and the single blanks must
    // stay as they are.
    const QString row = QLatin1Char('[') + f.chName + QStringLiteral("] ") + op.text
                        + (op.takesValue ? QLatin1Char(' ') + shown : QString());
    const QString before = last() > 0 ? m_rows.at(last() - 1) : QString();
    const bool changing = m_modifying;
    if (changing) {
        // before is the row above the placeholder, not the one above the clicked row: while the
        // list ends in a connector, no condition can be changed.
        if (IsConnectorRow(before) || clicked < 0 || clicked >= m_rows.size())
            return Outcome::Nothing;
        m_rows[clicked] = row;
        if (clicked < m_pieces.size())
            m_pieces[clicked] = piece;
    } else {
        // A new condition may stand first, after a connector or after an opening bracket; two
        // conditions in a row are not accepted.
        if (last() > 0 && !IsConnectorRow(before) && before != kOpenRow)
            return Outcome::Nothing;
        m_rows[last()] = row;
        m_rows.append(kPlaceholderRow);
        m_pieces.append(piece);
    }
    m_modifying = m_replacing = false;
    m_selected = last();
    return changing ? Outcome::Changed : Outcome::Added;
}

// Places a connector or bracket according to the ConnectorPlace the rules hold for it. False means
// the place was refused and the rows and pieces are as before, apart from a placeholder added to
// an empty list.
bool ConditionBuilder::AddConnector(Connector c)
{
    const ConnectorPlace& p = m_rules.place(c);
    if (m_rows.isEmpty())
        m_rows.append(kPlaceholderRow);
    if (p.refusedOnPlaceholderOnly && m_rows.size() == 1)
        return false;
    const bool replacing = m_replacing && m_selected >= 0 && m_selected < m_rows.size();
    // A replaced connector skips the place checks unless the rules ask for them; then the row
    // above the selected one is examined instead of the row above the placeholder.
    if (!replacing || m_rules.checksReplacedPlace) {
        const int at = replacing ? m_selected : last();
        const bool hasPrevious = at > 0;
        const QString previous = hasPrevious ? m_rows.at(at - 1) : QString();
        if (p.refusedOnFirstSelected && m_selected == 0)
            return false;
        if (hasPrevious && p.refusedAfter.contains(previous))
            return false;
        if (p.refusedAfterOpenBeforePlaceholder && last() > 0 && m_rows.at(last() - 1) == kOpenRow)
            return false;
        // An empty onlyAfter sets no limit. Otherwise one of three things must hold: the previous
        // row is listed, there is none and firstAllowed is set, or the list has two rows and
        // allowedInTwoRows is set.
        if (!p.onlyAfter.isEmpty()) {
            const bool allowed = (hasPrevious && p.onlyAfter.contains(previous)) || (!hasPrevious && p.firstAllowed)
                                 || (p.allowedInTwoRows && m_rows.size() == 2);
            if (!allowed)
                return false;
        }
    }
    if (replacing) {
        m_rows[m_selected] = p.row;
        // Replacing uses a piece text of its own, which may differ from the one for an appended
        // connector.
        if (m_selected < m_pieces.size())
            m_pieces[m_selected] = p.replacedPiece;
        m_replacing = false;
    } else {
        m_rows[last()] = p.row;
        m_rows.append(kPlaceholderRow);
        m_pieces.append(p.piece);
    }
    m_modifying = false;
    m_selected = last();
    return true;
}

void ConditionBuilder::DeleteRow()
{
    if (m_selected < 0 || m_selected >= m_rows.size())
        return;
    // The placeholder has no piece, so the index is checked against the shorter list. The piece
    // goes together with its row, or all later pairs would shift apart.
    if (m_selected < m_pieces.size())
        m_pieces.removeAt(m_selected);
    // The last row is reset rather than removed, so the list never loses its placeholder.
    if (m_selected == last())
        m_rows[m_selected] = kPlaceholderRow;
    else
        m_rows.removeAt(m_selected);
    m_selected = last();
    m_modifying = m_replacing = false;
}

void ConditionBuilder::NewRow()
{
    m_rows.append(kPlaceholderRow);
    // The former placeholder becomes an ordinary blank row and needs a piece, which keeps the rows
    // one longer than the pieces.
    m_pieces.append(QString());
}

ConditionBuilder::RowClick ConditionBuilder::ClickRow(int row)
{
    RowClick r;
    if (row < 0 || row >= m_rows.size())
        return r;
    m_selected = row;
    const QString text = m_rows.at(row);
    // A bracketed name marks a condition and starts changing; another row that is not blank starts
    // replacing, and a blank one starts neither.
    if (text != kPlaceholderRow && text.contains(QLatin1Char('['))) {
        m_modifying = true;
        m_replacing = false;
        r.condition = true;
        const ParsedRow parsed = ParseConditionRow(text);
        r.field = int(fieldNames().indexOf(parsed.name));
        if (r.field < 0) {
            MsgInfo(m_session.prompter, kNotFound + parsed.name);
            return r;
        }
        // Choosing the field again restores its value class, so the next AddCondition checks the
        // value against the type of this row.
        r.choice = ChooseField(r.field);
        r.op = int(r.choice.operators.indexOf(parsed.op));
        if (r.op < 0)
            MsgInfo(m_session.prompter, kNotFound + parsed.op);
        r.value = parsed.value;
        r.date = parsed.date;
        return r;
    }
    m_modifying = false;
    m_replacing = !TrimLow(text).isEmpty();
    return r;
}

QString ConditionBuilder::joinedPieces() const
{
    QString s;
    for (const QString& p : m_pieces)
        s += TrimLow(p) + QLatin1Char(' ');
    return s;
}

bool ConditionBuilder::Query()
{
    // One blank piece, as NewRow leaves in an empty list, also counts as nothing to query.
    if (m_pieces.isEmpty() || (m_pieces.size() == 1 && TrimLow(m_pieces.first()).isEmpty())) {
        if (m_rules.saysNothingToQuery)
            MsgInfo(m_session.prompter, kNothingToQuery);
        return false;
    }
    const qsizetype n = m_rows.size();
    // With the placeholder at n - 1, n - 2 is the last filled row and n - 3 the one above it.
    if (n > 2 && (m_rows.at(n - 3) == kCloseRow || m_rows.at(n - 2) == kOpenRow))
        return false;
    // A dangling connector, an open bracket or two conditions side by side make no condition:
    // refused as silently as the checks above.
    if (!CheckCondition(joinedPieces()).ok)
        return false;
    // From here on GetCondition returns the pieces; before this they are ignored.
    m_queryPressed = true;
    if (m_log)
        LogQuery(m_session, m_table, kCombinedQuery, QStringLiteral("综合检索"));
    return true;
}

// Without a successful Query the result stands for listing all: the initial condition, or 1=1 when
// that is blank. With initial B and the queried piece A the result is A AND B; not queried it is
// B, or 1=1 AND B under listAllKeepsOneEqualsOne.
QString ConditionBuilder::GetCondition() const
{
    const QString pieces = joinedPieces();
    if (TrimLow(m_initial).isEmpty())
        return m_queryPressed ? pieces : QStringLiteral("1=1");
    if (m_queryPressed)
        return pieces + QStringLiteral("  AND ") + m_initial;
    return m_rules.listAllKeepsOneEqualsOne ? QStringLiteral("1=1 AND ") + m_initial : m_initial;
}

// Restores a stored list. The caller must pass one piece per filled row, in the same order,
// because later edits use one index for both. The restored pieces take effect in GetCondition
// after Query has accepted them.
void ConditionBuilder::SetList(const QStringList& rows, const QStringList& pieces)
{
    m_rows = rows;
    m_pieces = pieces;
    if (m_rows.isEmpty() || m_rows.last() != kPlaceholderRow)
        m_rows.append(kPlaceholderRow);
    m_selected = last();
    m_modifying = m_replacing = m_queryPressed = false;
}

QString ConditionBuilder::DisplayText() const
{
    QString s;
    for (const QString& r : m_rows)
        s += QLatin1Char(' ') + r;
    return s;
}

}  // namespace pelor
