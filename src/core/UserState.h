// SPDX-License-Identifier: GPL-3.0-or-later
// The logged-in user and the program-wide values every module reads. The login fills the
// user's part; a re-login replaces that part and leaves the rest (the open module, the
// navigation request, the program folder) as it was. Tests build one and hang it on the Session.
#pragma once

#include <QString>

namespace pelor {

struct Session;

// Who is working. Every member is a text, trimmed when it is set.
struct TCurrentUser {
    QString DID;        // S_USER.DID; the argument of every function-right question
    QString GroupDID;   // S_USER.PID
    QString UserCode;   // "ROOT" (any case) is the super user
    QString UserName;
    QString Password;   // the stored value (the digest when digests are compared); never shown
    QString QZH;        // the fonds of the group
    QString RoleText;   // "(" name ")" per default role
    QString BMID;       // fonds "_" group chain, e.g. 1_12_3_1
    QString GroupPath;  // the group chain as a comma list, or "-1"
    QString DeptName;   // the name of the user's own group
    QString DeptNames;  // the names of the whole chain, the top group's first
    QString FondsName;
};

struct AppState {
    TCurrentUser CurrentUser;
    QString ProgramDir;       // the program folder, with a trailing separator
    int LoginLogId = -1;      // this login's S_LOGIN row, -1 when none was written
    bool LoginTimeLimited = false;
    QString DeptFilter;       // the OR-joined department terms of the row filters
    QString CurrentModule;    // "档案管理", "收集整编", "收发文管理"
    int GridFontSize = 9;
    QString GridFontName = QStringLiteral("宋体");
    // The navigation request, kept from the login until the main window has shown.
    int NavPanel = -1;
    int NavGroup = -1;
    int NavItem = -1;
    QString NavCaption;
    // The last values typed into the database login prompt.
    QString DbLoginUser;
    QString DbLoginPassword;

    // The super user by code: ROOT without regard to case.
    bool IsRootUser() const;
    // Forgets the logged-in user (CurrentUser, DeptFilter, LoginLogId, LoginTimeLimited) before
    // a login fills it again; everything else stays.
    void ClearLogin();
    // Takes the user's part from a state a login has just filled; everything else stays.
    void AdoptLogin(const AppState& login);
    // Back to the values at start (the end of the program).
    void Clear();
};

// The state the session carries; when it carries none, a state in which nobody is logged in
// (no user, no rights).
const AppState& StateOf(const Session& session);

}  // namespace pelor
