// SPDX-License-Identifier: GPL-3.0-or-later
// The events of the controls and the input actions they run.
#include "TVFMLoader.h"

#include "core/DbRoutines.h"
#include "core/LocalFiles.h"
#include "core/Lookups.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Text.h"
#include "views/ActionCodes.h"
#include "views/ViewMessages.h"

namespace pelor::views {

namespace {

// The places handed to ViewError: this one for badly written expressions, the next for failures
// while an action runs.
const QString kPlace = QStringLiteral("TVFMLOADER.EVALUATEEXPRESSION");
const QString kActionPlace = QStringLiteral("TVFMLOADER.EXECUTEACTION");
// Serialises the adding of values to one table between clients.
constexpr qint64 kAddValueLock = 7302627;

// Empty text and anything but a whole number raise an error. Zero and negative numbers pass, so
// the callers check the range themselves.
int wholeNumber(const QString& text)
{
    bool ok = false;
    const int n = TrimLow(text).toInt(&ok);
    if (!ok)
        throw ViewError(QStringLiteral("“") + text + QStringLiteral("”不是有效的整数"), kActionPlace);
    return n;
}

// Changes the 26 ASCII letters only, whose two cases lie 32 apart; Chinese and accented letters
// stay as they are and the length does not change.
QString asciiCase(const QString& text, bool upper)
{
    QString out = text;
    for (QChar& ch : out) {
        if (upper && ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
            ch = QChar(ch.unicode() - 32);
        else if (!upper && ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))
            ch = QChar(ch.unicode() + 32);
    }
    return out;
}

}  // namespace

// Controls without bound events, as in a form created read-only, ignore the click.
void TVFMLoader::Click(FormControl* c)
{
    if (c && c->events)
        DoClick(c);
}

void TVFMLoader::DblClick(FormControl* c)
{
    // Buttons react to single clicks only.
    if (!c || !c->events || c->kind == etButton)
        return;
    // The field's own help goes before the stored actions and replaces them when it handles the
    // click. Labels have no such help.
    if (c->kind != etLabel && FieldDblClick(*c))
        return;
    DoDblClick(c);
}

void TVFMLoader::Enter(FormControl* c)
{
    if (!c)
        return;
    // The focus is recorded even when no events are bound, since Focused() must stay right in a
    // read-only form too.
    m_focus = c;
    if (c->events && c->kind != etLabel)
        DoEnter(c);
}

bool TVFMLoader::KeyPress(FormControl* c, int key)
{
    if (!c || !c->events || c->kind == etLabel || c->kind == etButton)
        return false;
    return DoKeyPress(c, key);
}

bool TVFMLoader::Exit(FormControl* c)
{
    // True lets the focus leave; only an edit with bound events has its value checked.
    if (!c || !c->events || c->kind != etEdit)
        return true;
    return CheckTypedValue(*c);
}

void TVFMLoader::TextTyped(FormControl* c, const QString& text)
{
    if (!c)
        return;
    // The limit counts GBK bytes, not characters, and applies to edits whose dataset field has a
    // known size.
    c->text = c->kind == etEdit && c->maxBytes > 0 ? CutToGbkBytes(text, c->maxBytes) : text;
    // Text that differs from the chosen entry cancels the choice; otherwise the entry's carried
    // value would still belong to the new text.
    if (c->kind == etComboBox && (c->itemIndex < 0 || c->itemIndex >= c->items.size()
                                  || c->items[c->itemIndex].text != c->text))
        c->itemIndex = -1;
    // The widget already shows what was typed, so it is told only when the text was cut.
    if (c->text != text)
        changed(*c);
}

void TVFMLoader::ItemChosen(FormControl* c, int index)
{
    // An index of -1 is valid and empties the choice; others outside the list are ignored.
    if (!c || index < -1 || index >= c->items.size())
        return;
    c->itemIndex = index;
    c->text = index < 0 ? QString() : c->items[index].text;
}

void TVFMLoader::DateChosen(FormControl* c, const QDateTime& value)
{
    // Without a time part the value is set to midnight, as at creation.
    if (c)
        c->dateTime = c->timeKind ? value : QDateTime(value.date(), QTime(0, 0));
}

// GetActCode moves pos on and fills in code and argument until no action is left. Without actions
// the result is false; an exception skips the remaining lines.
bool TVFMLoader::RunActions(const QStringList& lines, TComponentRecord* comp)
{
    int pos = 0;
    int code = acNone;
    QString argument;
    bool last = false;
    while (GetActCode(m_ctx.prompter(), lines, pos, code, argument))
        last = ExecuteAction(code, argument, comp);
    return last;
}

void TVFMLoader::DoClick(FormControl* sender)
{
    if (TComponentRecord* comp = ComponentOf(sender))
        RunActions(comp->OnClickParams(), comp);
}

void TVFMLoader::DoDblClick(FormControl* sender)
{
    if (TComponentRecord* comp = ComponentOf(sender))
        RunActions(comp->OnDblClickParams(), comp);
}

void TVFMLoader::DoEnter(FormControl* sender)
{
    if (TComponentRecord* comp = ComponentOf(sender))
        RunActions(comp->OnActiveParams(), comp);
}

// Only Return is handled. The component's own Return actions go first, and when they report
// success the key is swallowed and the built-in help for combo boxes and the field 分类号 is skipped.
bool TVFMLoader::DoKeyPress(FormControl* sender, int key)
{
    if (key != kReturn)
        return false;
    TComponentRecord* comp = ComponentOf(sender);
    if (!comp)
        return false;
    if (DoReturn(sender, comp))
        return true;
    if (sender->kind == etComboBox)
        CompleteCombo(*sender);
    else if (sender->kind == etEdit && fieldOf(*comp) == QStringLiteral("分类号"))
        ClassIndexReturn(*sender, comp);
    // The help above does not swallow the key, so the widget still receives it.
    return false;
}

bool TVFMLoader::DoReturn(FormControl* control, TComponentRecord* comp)
{
    (void)control;
    // Swallowing depends on the last action alone, as RunActions returns only its result.
    return comp && RunActions(comp->OnReturnParams(), comp);
}

// The first switch settles which codes are known, so an unknown one answers false even with an
// empty argument. The second does the work.
bool TVFMLoader::ExecuteAction(int code, const QString& argument, TComponentRecord* comp)
{
    switch (code) {
    case acJump:
    case acCheckUp:
    case acUpperCase:
    case acLowerCase:
    case acIntToStr:
    case acCopy:
    case acAddIntoDatabase:
    case acStrRule:
    case acSetValue:
    case acSum: break;
    default: return false;
    }
    // A known action without an argument has nothing to do but still counts as handled.
    if (TrimLow(argument).isEmpty())
        return true;
    switch (code) {
    case acJump: JumpTo(TrimLow(argument)); break;
    case acCheckUp:
    // Both act through a message or an added row and give no text, so the result is not written to
    // the control.
    case acAddIntoDatabase: EvaluateActionTerms(ActionWord(code), argument); break;
    case acSetValue:
        if (!m_readOnly)
            SetValueExpr(argument, comp);
        break;
    case acSum: RunSum(argument, comp); break;
    // The text actions remain: the result of their terms goes into the component that ran the
    // action.
    default: SetControlValue(EvaluateActionTerms(ActionWord(code), argument), comp); break;
    }
    return true;
}

// Never returns null: an unknown name and a component without a control both raise, so callers
// dereference the result directly.
FormControl* TVFMLoader::namedControl(const QString& name) const
{
    const int i = ComponentIndex(name);
    FormControl* c = i < 0 ? nullptr : ControlOf(m_components[size_t(i)].get());
    if (!c)
        throw ViewError(QStringLiteral("表达式定义有误-无效的组件名"), kPlace);
    return c;
}

// Runs the terms between the # signs in order and joins their results.
QString TVFMLoader::EvaluateActionTerms(const QString& word, const QString& argument)
{
    const int code = ActionCode(word);
    QStringList terms = argument.split(QLatin1Char('#'));
    // One closing # is allowed: "A#B#" splits into A, B and an empty end, which is dropped. An
    // empty term elsewhere, as in "A##B", raises an error.
    if (terms.size() > 1 && terms.last().isEmpty())
        terms.removeLast();
    QString result;
    for (const QString& term : terms) {
        if (TrimLow(term).isEmpty())
            throw ViewError(QStringLiteral("表达式定义有误"), kPlace);
        result += actionTerm(code, TrimLow(term));
    }
    return result;
}

// Tables and columns named by a stored view enter statements only when the catalogue lists them.
void TVFMLoader::checkTable(const QString& table, const QString& column) const
{
    Session s = m_ctx.session;
    if (!IsCataloguedTable(s, table))
        throw ViewError(QStringLiteral("表达式定义有误-无效的数据库名"), kActionPlace);
    if (!IsCataloguedField(s, table, column))
        throw ViewError(QStringLiteral("表达式定义有误-无效的数据库域名"), kActionPlace);
}

// Evaluates one term. The marks name its parts, and their meaning changes with the action; actions
// that only have an effect return empty text.
QString TVFMLoader::actionTerm(int code, const QString& term)
{
    static const QStringList checkMarks{QStringLiteral("@"), QStringLiteral("@@")};
    static const QStringList copyMarks{QStringLiteral("@"), QStringLiteral("@@"), QStringLiteral("@@@")};
    static const QStringList addMarks{QStringLiteral("@"), QStringLiteral("@@"), QStringLiteral("&"),
                                      QStringLiteral("!"), QStringLiteral("!!")};
    const QString at = QStringLiteral("@"), at2 = QStringLiteral("@@"), at3 = QStringLiteral("@@@");
    switch (code) {
    case acCheckUp: {
        // Here @ gives the table and @@ the component whose value is looked up.
        const auto p = TermPieces(term, checkMarks);
        const QString table = TrimLow(p.value(at));
        FormControl* other = namedControl(p.value(at2));
        const QString text = controlText(*other);
        const TComponentRecord* comp = ComponentOf(other);
        const QString column = AliasToExpr(comp ? fieldOf(*comp) : QString());
        // Table and column go into the statement as text and must pass this first; the value
        // itself is bound.
        checkTable(table, column);
        class Query q(m_ctx.db());
        // One row is enough to know that the value exists. The user is only informed: the entry
        // stays, and a failed query shows nothing.
        if (q.open(m_ctx.db().dialect().limitRows(
                       QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table
                           + QStringLiteral(" WHERE ") + column + QStringLiteral("=?"),
                       1),
                   {text})
            && !q.eof())
            m_ctx.prompter().message(ReadWindowTitle(m_ctx.session.programDir),
                                     QStringLiteral("已输入的：") + text + QStringLiteral(" 在库中已存在！"),
                                     BoxIcon::Information);
        return {};
    }
    case acUpperCase:
    case acLowerCase: {
        const auto p = TermPieces(term, checkMarks);
        return asciiCase(controlText(*namedControl(p.value(at))), code == acUpperCase);
    }
    case acIntToStr: {
        const auto p = TermPieces(term, checkMarks);
        const int width = wholeNumber(p.value(at));
        QString text = controlText(*namedControl(p.value(at2)));
        // Pads with zeros on the left: width 5 turns "42" into "00042". Longer text is not cut,
        // and a width of 0 or less changes nothing.
        if (width > 0 && width > text.size())
            text = QString(width - text.size(), QLatin1Char('0')) + text;
        return text;
    }
    case acCopy: {
        const auto p = TermPieces(term, copyMarks);
        const QString text = controlText(*namedControl(p.value(at)));
        const int start = wholeNumber(p.value(at2));
        const int length = wholeNumber(p.value(at3));
        // Start counts from 1: start 3 and length 2 take "CD" from "ABCDE". A piece reaching past
        // the end gives empty text, not a shorter piece.
        if (start > 0 && length > 0 && start + length - 1 <= text.size())
            return text.mid(start - 1, length);
        return {};
    }
    case acAddIntoDatabase: {
        // Trying out a view or entering a query must not write to other tables.
        if (modeWithoutData())
            return {};
        const auto p = TermPieces(term, addMarks);
        QString value = controlText(*namedControl(p.value(at)));
        // The value is cut only when both marks are present. Unlike acCopy, a range that does not
        // fit keeps the whole value.
        if (p.contains(QStringLiteral("!")) && p.contains(QStringLiteral("!!"))) {
            const int start = wholeNumber(p.value(QStringLiteral("!")));
            const int length = wholeNumber(p.value(QStringLiteral("!!")));
            if (start > 0 && length > 0 && start + length - 1 <= value.size())
                value = value.mid(start - 1, length);
        }
        addIntoDatabase(TrimLow(p.value(at2)), TrimLow(p.value(QStringLiteral("&"))), value);
        return {};
    }
    case acStrRule: {
        // The form is *table**field rule. In "*T**F R" the stars are found at 0 and 2, which gives
        // table T, field F and rule R; without a blank the rule is empty.
        const int star = int(term.indexOf(QLatin1Char('*')));
        const int star2 = int(term.indexOf(QLatin1String("**")));
        if (star < 0 || star2 < 0)
            throw ViewError(QStringLiteral("表达式定义有误"), kPlace);
        // The lower bound of 0 matters when the term starts with both stars: a length of -1 would
        // make mid take the whole rest.
        const QString table = TrimLow(term.mid(star + 1, std::max(0, star2 - star - 1)));
        const QString after = term.mid(star2 + 2);
        const int blank = int(after.indexOf(QLatin1Char(' ')));
        const QString field = blank < 0 ? after : after.left(blank);
        const QString rule = blank < 0 ? QString() : after.mid(blank + 1);
        checkTable(table, field);
        return EvaluateStrRule(table, field, rule);
    }
    default: return {};
    }
}

// Adds the value unless the table has it. A first look without a lock settles the common case;
// only a missing value leads to the transaction, where the look is repeated under the lock.
void TVFMLoader::addIntoDatabase(const QString& table, const QString& field, const QString& value)
{
    checkTable(table, field);
    Database& db = m_ctx.db();
    Session s = m_ctx.session;
    const QString exists = db.dialect().limitRows(
        QStringLiteral("SELECT ") + field + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") + field
            + QStringLiteral("=?"),
        1);
    {
        // The braces end this query before the transaction begins.
        class Query q(db);
        // A table that cannot be read gets nothing.
        if (!q.open(exists, {value}) || !q.eof())
            return;
    }
    // A table with a catalogued DID column needs a number for the new row; others get the value
    // alone.
    const bool numbered = IsCataloguedField(s, table, QStringLiteral("DID"));
    QString error;
    {
        Transaction tx(db);
        // The lock is taken inside the transaction and before the second look, so no other client
        // using it can insert between that look and the insert.
        if (!tx.ok() || !TakeLock(db, db.dialect().workLock(kAddValueLock, table))) {
            error = db.lastError();
        } else {
            // Another client may have added it meanwhile.
            class Query again(db);
            bool found = false;
            // A value found now ends the work without an error and without a commit.
            if (!again.open(exists, {value})) {
                error = again.lastError();
            } else if (!(found = !again.eof())) {
                bool inserted = false;
                if (numbered) {
                    // The number is supplied to the callback; a negative result means that no row
                    // was inserted. The callback keeps the statement's error, as its query is gone
                    // afterwards.
                    inserted = InsertNumberedRow(db, table, [&](int did) {
                                   class Query ins(db);
                                   const bool ok = ins.exec(QStringLiteral("INSERT INTO ") + table
                                                                + QStringLiteral("(DID,") + field
                                                                + QStringLiteral(") VALUES(?,?)"),
                                                            {did, value});
                                   if (!ok)
                                       error = ins.lastError();
                                   return ok;
                               }) >= 0;
                } else {
                    class Query ins(db);
                    inserted = ins.exec(QStringLiteral("INSERT INTO ") + table + QLatin1Char('(') + field
                                            + QStringLiteral(") VALUES(?)"),
                                        {value});
                    if (!inserted)
                        error = ins.lastError();
                }
                // Only a successful insert is committed. A failure that left no message of its own
                // takes the connection's last error.
                if (inserted && !tx.commit())
                    error = db.lastError();
                else if (!inserted && error.isEmpty())
                    error = db.lastError();
            }
        }
    }
    // Raised after the block above has closed, so the transaction has ended before the error
    // reaches the caller.
    if (!error.isEmpty())
        throw ViewError(error, kActionPlace);
}

}  // namespace pelor::views
