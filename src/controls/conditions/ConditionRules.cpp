// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConditionRules.h"

namespace pelor {

namespace {

// Holds the fixed tables behind the condition builders: which class a field type belongs to, which
// operators that class offers, and where each connector or bracket may stand. The two rule sets
// are filled by a lambda on first use and kept in function statics, so callers share one
// unchanging object and may hold the reference. Code that applies the rules fetches a set and asks
// place() for the entry of one connector. The openers listed here are the rows after which an
// operand is still due, which is why the combined rules refuse AND, OR and ")" behind them.
const QStringList kOpeners = {kOpenRow, kAndRow, kOrRow, kNotRow};

// Fills only the four descriptive members; the refusal flags and row lists keep their permissive
// defaults until the caller tightens them.
ConnectorPlace placeOf(Connector c, const QString& row, const char* piece, const char* replaced)
{
    ConnectorPlace p;
    p.element = c;
    p.row = row;
    p.piece = QString::fromLatin1(piece);
    p.replacedPiece = QString::fromLatin1(replaced);
    return p;
}

}  // namespace

ValueClass ValueClassOf(int fieldType)
{
    if (fieldType == 1)
        return ValueClass::Text;
    // Has to be tested before the range 2 to 6, which contains 5 and would otherwise class a
    // Boolean as a Number.
    if (fieldType == 5)
        return ValueClass::Boolean;
    if (fieldType >= 2 && fieldType <= 6)
        return ValueClass::Number;
    if (fieldType >= 9 && fieldType <= 11)
        return ValueClass::Date;
    return ValueClass::None;
}

// The lists are statics, so the returned reference stays valid; None gets an empty list, not a
// failure. Boolean shares the number operators. The entries with takesValue false are the two NULL
// tests, which stand without an operand.
const QList<ConditionOperator>& OperatorsOf(ValueClass cls)
{
    static const QList<ConditionOperator> text = {
        {"等于", "=", true},         {"不等于", "<>", true},       {"大于", ">", true},
        {"小于", "<", true},         {"大于等于", ">=", true},     {"小于等于", "<=", true},
        {"包含", "LIKE", true},      {"不包含", "NOT LIKE", true}, {"为空", "IS NULL", false},
        {"不为空", "IS NOT NULL", false}};
    static const QList<ConditionOperator> number = {
        {"等于", "=", true},     {"不等于", "<>", true},     {"大于", ">", true},
        {"小于", "<", true},     {"大于等于", ">=", true},   {"小于等于", "<=", true},
        {"为空", "IS NULL", false}, {"不为空", "IS NOT NULL", false}};
    static const QList<ConditionOperator> date = {
        {"迟于", ">", true}, {"早于", "<", true}, {"为空", "IS NULL", false},
        {"不为空", "IS NOT NULL", false}};
    static const QList<ConditionOperator> none;
    switch (cls) {
    case ValueClass::Text: return text;
    case ValueClass::Number:
    case ValueClass::Boolean: return number;
    case ValueClass::Date: return date;
    case ValueClass::None: break;
    }
    return none;
}

bool IsConnectorRow(const QString& row)
{
    return row == kAndRow || row == kOrRow || row == kNotRow;
}

// Linear search by element. An element without an entry gets the first one, so places must not be
// empty when this is called.
const ConnectorPlace& BuilderRules::place(Connector c) const
{
    for (const ConnectorPlace& p : places)
        if (p.element == c)
            return p;
    return places.first();
}

const BuilderRules& CombinedBuilderRules()
{
    static const BuilderRules rules = [] {
        BuilderRules r;
        ConnectorPlace andPlace = placeOf(Connector::And, kAndRow, "AND", "AND");
        andPlace.refusedOnPlaceholderOnly = true;
        andPlace.refusedOnFirstSelected = true;
        andPlace.refusedAfter = kOpeners;
        // OR starts as a copy of the finished AND entry and inherits its three refusals; a
        // restriction added to andPlace above this line applies to OR as well, one added below
        // does not.
        ConnectorPlace orPlace = andPlace;
        orPlace.element = Connector::Or;
        orPlace.row = kOrRow;
        orPlace.piece = orPlace.replacedPiece = QStringLiteral("OR");
        orPlace.refusedAfterOpenBeforePlaceholder = true;
        ConnectorPlace notPlace = placeOf(Connector::Not, kNotRow, " NOT ", " NOT ");
        // 非 is missing from this list, so NOT cannot follow NOT, while the bracket below accepts
        // all four openers and "NOT (" can be built.
        notPlace.onlyAfter = {kOpenRow, kOrRow, kAndRow};
        notPlace.firstAllowed = true;
        ConnectorPlace openPlace = placeOf(Connector::Open, kOpenRow, "(", "(");
        openPlace.onlyAfter = kOpeners;
        openPlace.firstAllowed = true;
        ConnectorPlace closePlace = placeOf(Connector::Close, kCloseRow, ")", ")");
        closePlace.refusedOnPlaceholderOnly = true;
        closePlace.refusedAfter = kOpeners;
        r.places = {andPlace, orPlace, notPlace, openPlace, closePlace};
        r.checksReplacedPlace = true;
        r.emptyFormWhenChanging = true;
        r.oracleDates = true;
        r.classifies = true;
        r.readsInputMethod = true;
        return r;
    }();
    return rules;
}

const BuilderRules& NodeBuilderRules()
{
    static const BuilderRules rules = [] {
        BuilderRules r;
        const QStringList brackets = {kCloseRow, kOpenRow};
        ConnectorPlace openPlace = placeOf(Connector::Open, kOpenRow, "(", "(");
        openPlace.refusedAfter = brackets;
        ConnectorPlace andPlace = placeOf(Connector::And, kAndRow, "AND", "AND");
        ConnectorPlace orPlace = placeOf(Connector::Or, kOrRow, "OR", "OR");
        // The piece brings its own AND, unlike the combined builder's plain NOT, because here NOT
        // follows a closing bracket and has to join on to what stands before it.
        ConnectorPlace notPlace = placeOf(Connector::Not, kNotRow, " AND  NOT", " AND NOT");
        notPlace.refusedAfter = {kOpenRow};
        notPlace.onlyAfter = {kCloseRow};
        notPlace.allowedInTwoRows = true;
        ConnectorPlace closePlace = placeOf(Connector::Close, kCloseRow, ")", ")");
        closePlace.refusedAfter = brackets;
        r.places = {andPlace, orPlace, notPlace, openPlace, closePlace};
        // Works by reference on the list's own entries. The list holds copies, so setting the flag
        // on openPlace or andPlace after the list is filled would change nothing.
        for (ConnectorPlace& p : r.places)
            p.refusedOnPlaceholderOnly = true;
        r.saysNothingToQuery = true;
        r.listAllKeepsOneEqualsOne = true;
        r.newListOnShow = true;
        return r;
    }();
    return rules;
}

}  // namespace pelor
