// SPDX-License-Identifier: GPL-3.0-or-later
#include "FunctionRights.h"

#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/SqlBinds.h"
#include "core/Text.h"
#include "core/UserState.h"

#include <optional>

namespace pelor {

namespace {

// The number of the lock under which S_XTGN rows are registered.
constexpr qint64 kFunctionCatalogueLock = 7302401;

const QString& seeAllDepartments()
{
    static const QString name = QStringLiteral("查看所有部门数据");
    return name;
}

void setOk(bool* ok, bool value)
{
    if (ok)
        *ok = value;
}

// The DID of the first S_XTGN row of the name: nothing when there is none; false on error.
bool findFunction(Database& db, const QString& name, std::optional<int>& did)
{
    did.reset();
    Query q(db);
    if (!q.open(QStringLiteral("SELECT DID FROM S_XTGN WHERE GNMC=? ORDER BY DID"), {name}))
        return false;
    if (!q.eof())
        did = q.value(0).toInt();
    return true;
}

bool insertFunction(Database& db, int did, int pid, const QString& name, int isSystem)
{
    return db.exec(QStringLiteral("INSERT INTO S_XTGN(DID,PID,GNMC,ISXTGN) VALUES(?,?,?,?)"),
                   {did, pid, name, isSystem});
}

// A new row numbered largest plus one, never the reserved 99999 nor 99998: the rights table
// keeps a role's fonds scope under GNID 99998, so a function numbered so would be granted to
// every role that has a fonds scope. Its number, or -1.
int insertNumberedFunction(Database& db, int pid, const QString& name, int isSystem)
{
    int taken = -1;
    const int first = InsertNumberedRow(db, QStringLiteral("S_XTGN"), [&](int n) {
        // When n is 99998, the row takes 100000 instead. The number used is kept in taken because
        // InsertNumberedRow hands back a result of its own, which serves here only to tell
        // failure.
        taken = (n == kFondsScopeRight || n == kSeeAllDepartmentsFunction) ? kSeeAllDepartmentsFunction + 1 : n;
        return insertFunction(db, taken, pid, name, isSystem);
    });
    return first < 0 ? -1 : taken;
}

bool registerLibraryFunction(Session& session, const QString& name, int libCode, bool* ok)
{
    // A blank name has nothing to register and is granted at once. For any other name a super
    // user's answer is that of the registration: when it fails, the answer is false with *ok
    // false.
    if (TrimLow(name).isEmpty() || RegisterFunction(session, name, libCode))
        return true;
    setOk(ok, false);
    return false;
}

bool libraryRight(Session& session, const QString& name, int libCode, bool editRight, bool* ok)
{
    setOk(ok, true);
    const AppState& st = StateOf(session);
    if (IsSuperUser(st))
        return registerLibraryFunction(session, name, libCode, ok);
    Query q(session.db());
    // Both texts hold one marker, so the binds below serve either: the user's number first, then
    // the archive type. Without the GNID condition, a right of any kind on the archive type is
    // enough.
    const QString inner = editRight
                              ? QStringLiteral("( SELECT JSID FROM S_ROLERIGHT WHERE GNID=99996 AND LIBCODE=?)")
                              : QStringLiteral("( SELECT JSID FROM S_ROLERIGHT WHERE LIBCODE=?)");
    if (!q.open(QStringLiteral("SELECT DID,JSID FROM S_USERROLE WHERE YHID=? AND JSID IN ") + inner,
                {IntBind(st.CurrentUser.DID), libCode})) {
        setOk(ok, false);
        return false;
    }
    return !q.eof();
}

}  // namespace

bool IsSuperUser(const AppState& state)
{
    return state.IsRootUser() || state.CurrentUser.RoleText.contains(QStringLiteral("全宗管理员"));
}

bool RegisterFunction(Session& session, const QString& name, int libCode)
{
    Database& db = session.db();
    // Stored as ISXTGN. HasFunctionRight reads it back to decide whether the archive type matters
    // for the right.
    const int isSystem = libCode == kAnyLibrary ? 1 : 0;
    const bool hasChild = name.contains(QLatin1Char('-'));
    // Only the part before the first "-" is the module: "A-B-C" gives the module "A", and its
    // child keeps the whole name "A-B-C".
    const QString module = hasChild ? name.section(QLatin1Char('-'), 0, 0) : name;

    // Most names asked for are known: look without the lock first.
    std::optional<int> moduleDid, childDid;
    if (!findFunction(db, module, moduleDid))
        return false;
    // An error while looking for the child is not final here: control goes on to the locked part,
    // where the child is looked for again.
    if (moduleDid && (!hasChild || (findFunction(db, name, childDid) && childDid)))
        return true;

    Transaction tx(db);
    if (!tx.ok())
        return false;
    if (!TakeLock(db, session.dialect().workLock(kFunctionCatalogueLock, QStringLiteral("S_XTGN"))))
        return false;
    // Looked for again under the lock: another client may have registered it meanwhile.
    if (!findFunction(db, module, moduleDid))
        return false;
    if (!moduleDid) {
        int did = -1;
        // This one module gets the fixed number 99999. insertNumberedFunction never gives that
        // number out, so the two ways of numbering cannot meet on it.
        if (TrimLow(module) == seeAllDepartments())
            did = insertFunction(db, kSeeAllDepartmentsFunction, 0, module, isSystem)
                      ? kSeeAllDepartmentsFunction
                      : -1;
        else
            did = insertNumberedFunction(db, 0, module, isSystem);
        if (did < 0)
            return false;
        moduleDid = did;
    }
    // The child's row stores its module's number as PID, so the module has to be found or inserted
    // before this point.
    if (hasChild) {
        if (!findFunction(db, name, childDid))
            return false;
        if (!childDid && insertNumberedFunction(db, *moduleDid, name, isSystem) < 0)
            return false;
    }
    return tx.commit();
}

bool RenameFunction(Session& session, const QString& oldName, const QString& newName)
{
    Database& db = session.db();
    Transaction tx(db);
    if (!tx.ok())
        return false;
    // The same lock as in RegisterFunction, so no client can register the new name between the
    // lookup and the update.
    if (!TakeLock(db, session.dialect().workLock(kFunctionCatalogueLock, QStringLiteral("S_XTGN"))))
        return false;
    std::optional<int> taken, old;
    if (!findFunction(db, newName, taken) || !findFunction(db, oldName, old))
        return false;
    // When the new name is taken or the old one has no row, nothing is changed and the result is
    // still that of the commit. Where several rows carry the old name, only the one with the
    // lowest DID is renamed.
    if (!taken && old
        && !db.exec(QStringLiteral("UPDATE S_XTGN SET GNMC=? WHERE DID=?"), {newName, *old}))
        return false;
    return tx.commit();
}

bool HasFunctionRight(Session& session, const QString& userDid, const QString& name, int libCode,
                      bool* ok)
{
    setOk(ok, true);
    const AppState& st = StateOf(session);
    if (IsSuperUser(st))
        return registerLibraryFunction(session, name, libCode, ok);
    // For an ordinary user a blank name is refused without a statement and without touching *ok
    // again; a super user has already been answered above.
    if (TrimLow(name).isEmpty())
        return false;

    Database& db = session.db();
    int did = 0;
    int isSystem = 0;
    {
        Query q(db);
        if (!q.open(QStringLiteral("SELECT DID,ISXTGN FROM S_XTGN WHERE GNMC=?"), {name})) {
            setOk(ok, false);
            return false;
        }
        int rows = 0;
        // Two rows are enough to tell whether the name is unique, so reading stops there.
        for (; !q.eof() && rows < 2; q.next()) {
            ++rows;
            did = q.value(QStringLiteral("DID")).toInt();
            isSystem = q.value(QStringLiteral("ISXTGN")).toInt();
        }
        // With no row there is no number to look up, and with two it would be unclear which one
        // counts. Either way the right is refused with *ok still true, and the call below adds the
        // name if it is missing.
        if (rows != 1) {
            q.close();
            // Errors of the registration are ignored for ordinary users.
            RegisterFunction(session, name, libCode);
            return false;
        }
    }
    QString sql = QStringLiteral("SELECT DID FROM S_ROLERIGHT WHERE ");
    QVariantList binds;
    // A system function is held whatever the archive type; any other must be granted for this one.
    // The condition and its bind are added together and come first, so markers and binds stay in
    // step: for archive type 12, user 7 and function 40 the binds are 12, 7, 0, 40.
    if (isSystem == 0) {
        sql += QStringLiteral("LIBCODE=? AND ");
        binds << libCode;
    }
    sql += QStringLiteral("JSID IN (SELECT JSID FROM S_USERROLE WHERE YHID=?) AND GNLX=? AND GNID=?");
    binds << IntBind(userDid) << isSystem << did;
    Query q(db);
    if (!q.open(sql, binds)) {
        setOk(ok, false);
        return false;
    }
    if (!q.eof())
        return true;
    // The query is closed first because the registration runs statements of its own. The name has
    // its row by now, but that of its module may be missing, and the call adds it; its result does
    // not change the refusal.
    q.close();
    RegisterFunction(session, name, libCode);
    return false;
}

bool HasLibraryRight(Session& session, const QString&, const QString& name, int libCode, bool* ok)
{
    return libraryRight(session, name, libCode, false, ok);
}

bool HasLibraryEditRight(Session& session, const QString&, const QString& name, int libCode,
                         bool* ok)
{
    return libraryRight(session, name, libCode, true, ok);
}

bool HasAllDepartmentsRight(Session& session)
{
    bool ok = false;
    // Joins user, roles, rights and catalogue by the user's code, not by the number the other
    // checks use. Neither the archive type nor GNLX is a condition, so a grant for any archive
    // type counts. There is no exception for super users: they too need a role that holds the
    // right.
    const QVariant n = session.db().scalar(
        QStringLiteral("select count(*) from s_user, S_USERROLE, S_ROLERIGHT, S_XTGN  where "
                       "s_user.did=S_USERROLE.yhid and S_USERROLE.jsid=S_ROLERIGHT.jsid  and "
                       "S_XTGN.did=S_ROLERIGHT.gnid and S_XTGN.gnmc='文件收集全部门数据权限'  and ")
            + session.dialect().equalsIgnoringCase(QStringLiteral("s_user.usercode")),
        {StateOf(session).CurrentUser.UserCode}, &ok);
    return ok && n.toInt() > 0;
}

}  // namespace pelor
