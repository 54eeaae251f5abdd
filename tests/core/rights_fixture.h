// SPDX-License-Identifier: GPL-3.0-or-later
// A database with the system tables of users, groups, roles and rights (made by the schema
// builder), archive tables of type 3 (projects, volumes, files), and a logged-in user state.
#pragma once

#include "core/UserState.h"
#include "core/schema/SchemaBuilder.h"
#include "support/TestDatabase.h"

#include <QStringList>
#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace pelor::test {

class RightsDb : public DbTest {
protected:
    void SetUp() override;

    // The session of the tests, carrying the state.
    Session& s() { return *m_session; }

    // Makes system tables by name through the schema builder (those of SetUp are made already).
    void defineTables(const QStringList& names);
    // Makes an archive table of type code c with the usual system columns through the builder.
    void defineArchiveTable(const QString& name);
    // Makes a table of the columns given, catalogued under F_<name> and keyed by DID, through
    // the builder.
    void defineCatalogedTable(const QString& name, const QList<FieldDef>& fields);

    void addFonds(int did, const QString& qzh, const QString& name);
    void addGroup(int did, int pid, const QString& qzh, int gid, const QString& name);
    // Fonds 1: group 12 (档案科) under 3 (办公室) under 1 (总部), with group codes 5, 6 and 7.
    void addDepartmentChain();
    void addUser(int did, int group, const QString& code);
    void addRole(int did, const QString& name, int isDefault = 0);
    void giveRole(int user, int role);
    void addRoleRight(int role, int functionDid, int gnlx, int libCode, const QString& bz = {});
    void addFunction(int did, int pid, const QString& name, int isSystem);
    // Fills the state as the login does for a user row: the user's part, the group's fonds and
    // the department.
    void logIn(int userDid, const QString& roleText = {});

    QString text(const QString& sql, const QVariantList& binds = {});
    // The DIDs a select answers, in its order.
    QList<int> dids(const QString& sql, const QVariantList& binds = {});

    AppState state;
    std::unique_ptr<Session> m_session;
};

}  // namespace pelor::test
