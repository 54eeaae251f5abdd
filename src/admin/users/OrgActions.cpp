// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/users/OrgActions.h"

#include "admin/users/OrgTexts.h"
#include "core/Database.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"

#include <QList>
#include <QVariant>

namespace pelor {

namespace {

using Statements = QList<std::pair<QString, QVariantList>>;

// Asks for confirmation and then changes users, groups and roles together with the rows that
// depend on them. The deletes and the move build a list of SQL statements with their bound values
// and hand it to runAll, which stops at the first failure and commits all or nothing. CopyRole
// holds its own transaction, since its later inserts need the rows it has read and the role number
// it has just been given. A declined question answers false without a further box; a database
// failure goes through showError.
const QString kRoleRight = QStringLiteral("S_ROLERIGHT");

// The statements that remove the rows naming the users selected by userSet (a subquery of
// DIDs with one bound value) beside the user rows themselves: roles, login time window and
// the users' own rights rows. A temporary-right request (ISFQSQ 1) stays for its history.
void addUserRows(Statements& out, const QString& userSet, const QVariant& key)
{
    // userSet becomes part of the SQL text while key is bound. For one user it is "?", giving
    // "YHID IN (?)"; for a group it is a subquery on PID, so the same statements serve both. Pass
    // fixed text only as userSet and put the value in key, which each statement binds exactly
    // once.
    out.append({QStringLiteral("DELETE FROM S_USERROLE WHERE YHID IN (%1)").arg(userSet), {key}});
    out.append({QStringLiteral("DELETE FROM S_TBLSETTIME WHERE USERDID IN (%1)").arg(userSet), {key}});
    out.append({QStringLiteral("DELETE FROM S_DAOPER WHERE ISUSER=1 AND GID IN (%1)").arg(userSet), {key}});
    out.append({QStringLiteral("DELETE FROM S_GZOPER WHERE ISUSER=1 AND GID IN (%1)").arg(userSet), {key}});
    out.append({QStringLiteral("DELETE FROM S_TMPRIGHT WHERE ISUSER=1 AND ISFQSQ=0 AND GID IN (%1)").arg(userSet),
                {key}});
}

}  // namespace

void OrgActions::showError(const QString& error) { MsgWarn(m_s.prompter, error); }

void OrgActions::WarnDefaultRoleEdit()
{
    m_s.prompter.message(orgtexts::kCaption, orgtexts::kNoDefaultRoleEdit, BoxIcon::Warning);
}

bool OrgActions::runAll(const Statements& statements)
{
    Database& db = m_s.db();
    QString error;
    bool done = false;
    {
        // The inner block makes the transaction end before showError opens its box, so it does not
        // stay open while the user reads the message.
        Transaction tx(db);
        bool ok = tx.ok();
        // If the transaction could not begin, ok is already false here and no statement runs.
        for (const auto& [sql, binds] : statements) {
            if (!ok)
                break;
            ok = db.exec(sql, binds);
        }
        done = ok && tx.commit();
        if (!done) {
            error = db.lastError();
            tx.rollback();
        }
    }
    if (!done)
        showError(error);
    return done;
}

bool OrgActions::DeleteUser(int userDid)
{
    if (!MsgAsk(m_s.prompter, orgtexts::kAskDeleteUser))
        return false;
    Statements s;
    addUserRows(s, QStringLiteral("?"), userDid);
    s.append({QStringLiteral("DELETE FROM S_USER WHERE DID=?"), {userDid}});
    return runAll(s);
}

bool OrgActions::DeleteGroup(int groupDid)
{
    if (!MsgAsk(m_s.prompter, orgtexts::kAskDeleteGroup))
        return false;
    Statements s;
    // The subquery finds the members through S_USER, so these statements must come before the one
    // that deletes the users by PID. After it they would select nobody and leave the members'
    // roles, time windows and rights rows behind.
    addUserRows(s, QStringLiteral("SELECT DID FROM S_USER WHERE PID=?"), groupDid);
    // GID holds a user's or a group's DID depending on ISUSER. The two tables are numbered
    // separately, so without ISUSER=0 deleting group 5 would also take the rights of user 5.
    s.append({QStringLiteral("DELETE FROM S_DAOPER WHERE ISUSER=0 AND GID=?"), {groupDid}});
    s.append({QStringLiteral("DELETE FROM S_GZOPER WHERE ISUSER=0 AND GID=?"), {groupDid}});
    s.append({QStringLiteral("DELETE FROM S_TMPRIGHT WHERE ISUSER=0 AND ISFQSQ=0 AND GID=?"), {groupDid}});
    s.append({QStringLiteral("DELETE FROM S_GROUP WHERE DID=?"), {groupDid}});
    s.append({QStringLiteral("DELETE FROM S_USER WHERE PID=?"), {groupDid}});
    return runAll(s);
}

bool OrgActions::DeleteRole(int roleDid, bool isDefaultRole)
{
    if (isDefaultRole) {
        MsgInfo(m_s.prompter, orgtexts::kNoDefaultRoleDelete);
        return false;
    }
    if (!MsgAsk(m_s.prompter, orgtexts::kAskDeleteRole))
        return false;
    return runAll({{QStringLiteral("DELETE FROM S_ROLE WHERE DID=?"), {roleDid}},
                   {QStringLiteral("DELETE FROM S_ROLERIGHT WHERE JSID=?"), {roleDid}},
                   {QStringLiteral("DELETE FROM S_USERROLE WHERE JSID=?"), {roleDid}}});
}

int OrgActions::AddBlankRole()
{
    Database& db = m_s.db();
    const int did = InsertNumberedRow(db, QStringLiteral("S_ROLE"), [&](int n) {
        // ISXTMR 0 places the role among those FillRoleTree lists under the user-defined heading.
        return db.exec(QStringLiteral("INSERT INTO S_ROLE(DID,JSMC,ISXTMR) VALUES(?,' ',0)"), {n});
    });
    if (did < 0)
        showError(db.lastError());
    return did;
}

int OrgActions::CopyRole(int roleDid, bool isDefaultRole)
{
    if (isDefaultRole) {
        m_s.prompter.message(orgtexts::kCaption, orgtexts::kNoDefaultRoleCopy, BoxIcon::Warning);
        return -1;
    }
    Database& db = m_s.db();
    QString error;
    int did = -1;
    bool done = false;
    {
        Transaction tx(db);
        bool ok = tx.ok();
        // The source rows, read once: each value as stored.
        QList<QVariantList> rows;
        if (ok) {
            Query q(db);
            // The rows are copied into memory and the query goes out of scope before the first
            // insert. Their count is also needed in advance, because InsertNumberedRows is asked
            // for all the numbers in one call.
            ok = q.open(QStringLiteral("SELECT GNLX,LIBCODE,GNID,BZ FROM S_ROLERIGHT WHERE JSID=? ORDER BY DID"),
                        {roleDid});
            for (; ok && !q.eof(); q.next())
                rows.append({q.value(0), q.value(1), q.value(2), q.value(3)});
        }
        if (ok) {
            did = InsertNumberedRow(db, QStringLiteral("S_ROLE"), [&](int n) {
                return db.exec(QStringLiteral("INSERT INTO S_ROLE(DID,JSMC,ISXTMR) VALUES(?,' ',0)"), {n});
            });
            ok = did >= 0;
        }
        // A role without rights is copied as its S_ROLE row alone; that still counts as success.
        if (ok && !rows.isEmpty()) {
            ok = InsertNumberedRows(db, kRoleRight, int(rows.size()), [&](int first) {
                     for (int i = 0; i < rows.size(); ++i) {
                         const QVariantList& r = rows[i];
                         // Numbers run on from first: with first 120 and three source rows the
                         // copies get DID 120, 121 and 122, all with the new role's did as JSID.
                         // One failing insert ends the loop and the whole copy is rolled back, the
                         // new role included.
                         if (!db.exec(QStringLiteral("INSERT INTO S_ROLERIGHT(DID,JSID,GNLX,LIBCODE,GNID,BZ) "
                                                     "VALUES(?,?,?,?,?,?)"),
                                      {first + i, did, r[0], r[1], r[2], r[3]}))
                             return false;
                     }
                     return true;
                 })
                 >= 0;
        }
        done = ok && tx.commit();
        if (!done) {
            error = db.lastError();
            tx.rollback();
        }
    }
    if (!done) {
        showError(error);
        return -1;
    }
    return did;
}

bool OrgActions::MoveUser(int userDid, int groupDid)
{
    if (!MsgAsk(m_s.prompter, orgtexts::kAskMoveUser))
        return false;
    // Both statements share a transaction, so the user can neither arrive in the new group with
    // his old roles nor lose them without having moved.
    return runAll({{QStringLiteral("UPDATE S_USER SET PID=? WHERE DID=?"), {groupDid, userDid}},
                   {QStringLiteral("DELETE FROM S_USERROLE WHERE YHID=?"), {userDid}}});
}

}  // namespace pelor
