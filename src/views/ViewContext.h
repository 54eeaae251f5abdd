// SPDX-License-Identifier: GPL-3.0-or-later
// What the view family is given by the session that uses it: the session's database and
// prompter, the current library (one per session, kept until the next caller sets it), the
// screen height that the default view is split for, and the editors of the dialog rows that the
// designer's forms hand in.
#pragma once

#include "core/Session.h"
#include "views/ViewTypes.h"

#include <QStringList>
#include <functional>

namespace pelor::views {

struct TViewEditors {
    // The initial-value expression; true when it changed.
    std::function<bool(QString& expr)> editExpression;
    // The option expression and value field of a combo box on its parameter library.
    std::function<bool(const QString& paramLib, QString& optionExpr, QString& valueField)>
        editOptions;
    // The action lines of an event.
    std::function<bool(QStringList& lines)> editActions;
    // The lines of the view's query.
    std::function<bool(QStringList& lines)> editSql;
};

struct ViewContext {
    explicit ViewContext(const Session& s) : session(s) {}

    Session session;
    TCurLib CurLib;
    TViewEditors editors;
    // The screen height in pixels, for the column split of the default view.
    int ScreenHeight = 768;

    Database& db() const { return session.db(); }
    Prompter& prompter() const { return session.prompter; }
};

}  // namespace pelor::views
