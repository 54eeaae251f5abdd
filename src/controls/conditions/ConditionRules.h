// SPDX-License-Identifier: GPL-3.0-or-later
// What the two condition builders share (the operator tables of the value classes, the row
// texts) and, as two rule tables, where they differ: the places a connector may take, the piece
// of 非, the 为空 form, the checks of 检索 and the answer of 列所有.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

// The class of a column's values by its field type: 1 text, 2 to 6 numbers (5 the Boolean
// type), 9 to 11 dates; None cannot be searched.
enum class ValueClass { None = 0, Text = 1, Number = 3, Boolean = 5, Date = 11 };
ValueClass ValueClassOf(int fieldType);

struct ConditionOperator {
    QString text;  // as the list shows it
    QString sql;
    bool takesValue = true;
};
// The operators of a class in list order (none for None).
const QList<ConditionOperator>& OperatorsOf(ValueClass cls);

// The row texts that are not conditions.
inline const QString kPlaceholderRow = QStringLiteral(" ");
inline const QString kAndRow = QStringLiteral("并且");
inline const QString kOrRow = QStringLiteral("或者");
inline const QString kNotRow = QStringLiteral("非");
inline const QString kOpenRow = QStringLiteral("(");
inline const QString kCloseRow = QStringLiteral(")");
// True for 并且, 或者 and 非.
bool IsConnectorRow(const QString& row);

enum class Connector { And, Or, Not, Open, Close };

// Where one connector or bracket may go. "Previous" is the row before the place it takes.
struct ConnectorPlace {
    Connector element;
    QString row;
    QString piece;          // the SQL piece appended
    QString replacedPiece;  // the piece when it replaces a selected connector row
    bool refusedOnPlaceholderOnly = false;  // nothing while the list holds only the placeholder
    bool refusedOnFirstSelected = false;    // nothing while the first row is selected
    QStringList refusedAfter;               // nothing after these rows
    QStringList onlyAfter;                  // when not empty: only after these rows …
    bool firstAllowed = false;              // … or where there is no previous row …
    bool allowedInTwoRows = false;          // … or while the list has exactly two rows
    bool refusedAfterOpenBeforePlaceholder = false;  // nothing while "(" stands before the placeholder
};

struct BuilderRules {
    QList<ConnectorPlace> places;
    // Replacing a selected connector row checks its place against the row before it; otherwise
    // it replaces without a check.
    bool checksReplacedPlace = false;
    // The bracketed 为空 form of a text column also when a condition row is changed (otherwise
    // changing writes the bare IS NULL).
    bool emptyFormWhenChanging = false;
    // Oracle's to_date for the date operators on Oracle.
    bool oracleDates = false;
    // 检索 with nothing to search tells so (otherwise it is silent).
    bool saysNothingToQuery = false;
    // 列所有 with an initial condition answers "1=1 AND " and it (otherwise it alone).
    bool listAllKeepsOneEqualsOne = false;
    // Showing starts a new list (otherwise the list stays between showings).
    bool newListOnShow = false;
    // The classification picker "..." for the column FLH.
    bool classifies = false;
    // The input method named in the user's settings is read when shown.
    bool readsInputMethod = false;
    // The code list stands in front only when its code table could be read (otherwise a column
    // with a code table named in S_TBLCODE gets the code list, empty when it cannot be read).
    bool codesNeedReadableTable = false;
    // What showing says when the columns cannot be read, and what adding says of a value that
    // reads as no number.
    QString noCatalogueText = QStringLiteral("无法打开字段定义信息库!");
    QString notANumberText = QStringLiteral("条件值不是数字，请输入数字！");

    const ConnectorPlace& place(Connector c) const;
};

// The combined condition builder of the search windows.
const BuilderRules& CombinedBuilderRules();
// The builder of a catalogue node's condition.
const BuilderRules& NodeBuilderRules();

}  // namespace pelor
