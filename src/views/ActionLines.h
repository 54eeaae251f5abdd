// SPDX-License-Identifier: GPL-3.0-or-later
// The texts the designer's dialogs compose: action lines from the action editor's choices, the
// items of a string rule and the terms of an expression. The argument marks are defined once
// here, for the writers and for the readers of the lines.
#pragma once

#include "views/ViewModel.h"

#include <QString>
#include <QStringList>

namespace pelor::views {

// The argument marks of an action line and of a string rule, each written with one leading
// blank.
namespace marks {
inline const QString At = QStringLiteral(" @");
inline const QString At2 = QStringLiteral(" @@");
inline const QString At3 = QStringLiteral(" @@@");
inline const QString Amp = QStringLiteral(" &");
inline const QString Bang = QStringLiteral(" !");
inline const QString Bang2 = QStringLiteral(" !!");
inline const QString Star = QStringLiteral(" *");
inline const QString Star2 = QStringLiteral(" **");
inline const QString Tilde = QStringLiteral(" ~");
inline const QString ItemEnd = QStringLiteral(";");
inline const QChar TermJoin = QLatin1Char('#');
}  // namespace marks

// The action words the editor offers, in its order.
const QStringList& ActionWords();

// The argument pages of the action editor.
enum class ActionPage { SetValue, Jump, ShowIntLikeStr, Copy, AddIntoDatabase, Expression };

struct ActionPageInfo {
    ActionPage page = ActionPage::Jump;
    QString caption;  // of the Jump page's control list; empty for the other pages
    QString hint;
};

// The page and hint of an action word; JUMP's for a word the editor does not offer.
ActionPageInfo ActionPageOf(const QString& action);

// What the action editor's pages hold when "添加动作" is pressed.
struct ActionChoices {
    QString action;
    QString control;
    QString expression;  // SETVALUE, SUM
    QString viewTable;   // CHECKUP, STRRULE
    QString width;       // CHANGEINTTOSTR
    QString start;       // COPY, ADDINTODATABASE part stored
    QString length;      // COPY, ADDINTODATABASE part stored
    QString libTable;    // ADDINTODATABASE: the library's TBLENNAME
    QString fieldName;   // ADDINTODATABASE, STRRULE: the chosen field's FIELDNAME
    bool partStored = false;
    QString rule;        // STRRULE: begins with its own blank
};

// The line "添加动作" appends; empty for a word the editor does not offer.
QString ComposeActionLine(const ActionChoices& c);

// The memo's lines without those that are empty after trimming.
QStringList DropBlankLines(const QStringList& lines);

// The names of the components, in list order; labels left out unless withLabels.
QStringList ComponentNames(const TComponentList& comps, bool withLabels);

// String-rule items.
QString RuleDataItem(const QString& control, const QString& start, const QString& length);
QString RuleConnectorItem(const QString& connector);
QString RuleSerialItem(const QString& width);

// Expression terms: appended to the expression, joined by "#" when it is not empty.
QString AppendTerm(const QString& expr, const QString& term);
// A literal: the text between double quotation marks.
QString LiteralTerm(const QString& text);
// A field of the form: "$" and the name, a leading 当前卷, 当前文件 or 当前项目 part written as
// %VOL%, %FILE% or %PRJ%.
QString FieldTerm(const QString& name);
// A field of a parameter library: "$" and its Chinese name.
QString LibFieldTerm(const QString& chName);

}  // namespace pelor::views
