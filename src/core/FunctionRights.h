// SPDX-License-Identifier: GPL-3.0-or-later
// Function rights by name and archive-type (library) rights. The function catalogue S_XTGN is
// filled as the program asks: a name asked for and not yet known is registered on the spot, so
// that the rights administration lists every function. A name "A-B" is the function B of the
// module A: A is a top-level row and "A-B" its child.
//
// Registration is safe between clients: under one lock (an advisory lock where the kind has
// one, the write lock of an immediate transaction on SQLite) the name is looked for again
// before it is inserted, so two clients registering one new name leave one row.
#pragma once

#include <QString>

namespace pelor {

struct AppState;
struct Session;

// Reserved function numbers and library codes.
inline constexpr int kSeeAllDepartmentsFunction = 99999;  // "查看所有部门数据"
inline constexpr int kFondsScopeRight = 99998;            // the fonds a role administers (BZ)
inline constexpr int kLibraryEditRight = 99996;           // "档案类型修改权限" per LIBCODE
inline constexpr int kAnyLibrary = -99;                   // any archive type: a system function

// The super users of the function and library rights: the code ROOT (any case) and every user
// whose role text names a fonds administrator ("全宗管理员").
bool IsSuperUser(const AppState& state);

// Whether the user holds the function right Name for the archive type LibCode (or kAnyLibrary).
// Registers Name when it is missing. A database error answers false with *ok false.
bool HasFunctionRight(Session& session, const QString& userDid, const QString& name, int libCode,
                      bool* ok = nullptr);
// Adds Name (and its module part) to S_XTGN when missing; false when that failed.
bool RegisterFunction(Session& session, const QString& name, int libCode);
// Renames a function when no row has the new name; false only on a database error.
bool RenameFunction(Session& session, const QString& oldName, const QString& newName);

// Whether one of the logged-in user's roles holds any right on the archive type (UserDID is
// not used; Name is registered for super users, who hold every right).
bool HasLibraryRight(Session& session, const QString& userDid, const QString& name, int libCode,
                     bool* ok = nullptr);
// The same for the archive-type edit right (GNID 99996).
bool HasLibraryEditRight(Session& session, const QString& userDid, const QString& name,
                         int libCode, bool* ok = nullptr);
// Whether one of the logged-in user's roles holds "文件收集全部门数据权限"; false also on error.
bool HasAllDepartmentsRight(Session& session);

}  // namespace pelor
