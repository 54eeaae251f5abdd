// SPDX-License-Identifier: GPL-3.0-or-later
#include "RoleRightsStore.h"

#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/SqlBinds.h"
#include "core/UserState.h"
#include "platform/Progress.h"

namespace pelor {

namespace {

bool fail(Database& db, QString* error)
{
    // Must run before another statement on the connection can replace the message; error may be
    // null.
    if (error)
        *error = db.lastError();
    return false;
}

// The catalogue rows the user may hand out, by DID.
bool readCatalogue(Session& session, QList<FunctionCatalogueRow>& rows)
{
    const TCurrentUser& u = StateOf(session).CurrentUser;
    // An administrator within one fonds who administers no fonds passes on only what he holds.
    const bool ownOnly = !u.QZH.isEmpty() && !u.RoleText.contains(QStringLiteral("(多全宗管理员)"))
                         && !u.RoleText.contains(QStringLiteral("(单全宗管理员)"));
    // These two rights are kept out of the function tree: the archive type page and the
    // fonds-scope row carry them.
    QString sql = QStringLiteral("SELECT DID,PID,GNMC,ISXTGN FROM S_XTGN WHERE DID<>? AND DID<>?");
    QVariantList binds{kSeeAllDepartmentsFunction, kFondsScopeRight};
    if (ownOnly) {
        sql += QStringLiteral(" AND DID IN (SELECT GNID FROM S_ROLERIGHT WHERE JSID IN "
                              "(SELECT JSID FROM S_USERROLE WHERE YHID=?))");
        // Bound third, matching the placeholder just appended after the two DID conditions.
        binds << IntBind(u.DID);
    }
    Query q(session.db());
    // BuildFunctionRightsTree needs parents before their children and relies on this order. With
    // the narrowed list, a function whose parent the user does not hold is left out of the tree
    // too.
    if (!q.open(sql + QStringLiteral(" ORDER BY DID"), binds))
        return false;
    // By position: the columns are those the select names.
    for (; !q.eof(); q.next())
        rows.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toInt()});
    return true;
}

bool readItems(Session& session, const QString& sql, const QVariantList& binds,
               const QString& tagColumn, const QString& nameColumn, QList<ScopeItem>& items)
{
    Query q(session.db());
    if (!q.open(sql, binds))
        return false;
    // The tag is trimmed here because it is later turned into a number or matched between commas;
    // the name is trimmed when the nodes are made.
    for (; !q.eof(); q.next())
        items.append({q.text(tagColumn).trimmed(), q.text(nameColumn)});
    return true;
}

bool readFonds(Session& session, QList<ScopeItem>& fonds)
{
    const TCurrentUser& u = StateOf(session).CurrentUser;
    const QString all = QStringLiteral("SELECT QZH,QZMC FROM S_QZH WHERE DID<>0");
    if (u.RoleText.contains(QStringLiteral("(多全宗管理员)")))
        return readItems(session, all + QStringLiteral(" ORDER BY DID"), {}, QStringLiteral("QZH"),
                         QStringLiteral("QZMC"), fonds);
    // Without the several-fonds role the list is narrowed to the fonds of the user's own QZH.
    return readItems(session, all + QStringLiteral(" AND QZH=? ORDER BY DID"), {u.QZH},
                     QStringLiteral("QZH"), QStringLiteral("QZMC"), fonds);
}

// What the role holds: its GNID/LIBCODE pairs and the BZ of its first fonds-scope row.
bool readGranted(Session& session, int roleDid, GrantedRights& granted, QString& fondsScope)
{
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT GNID,LIBCODE,BZ FROM S_ROLERIGHT WHERE JSID=? ORDER BY DID"),
                {roleDid}))
        return false;
    bool scopeRead = false;
    for (; !q.eof(); q.next()) {
        const int gnid = q.value(0).toInt();
        granted.insert({gnid, q.value(1).toInt()});
        // A flag rather than a test for empty text, so that a first row with an empty BZ still
        // counts and a later one does not take its place.
        if (gnid == kFondsScopeRight && !scopeRead) {
            fondsScope = q.value(2).toString();
            scopeRead = true;
        }
    }
    return true;
}

}  // namespace

QString ReadRoleName(Session& session, int roleDid, bool* ok)
{
    return session.db().scalar(QStringLiteral("SELECT JSMC FROM S_ROLE WHERE DID=?"), {roleDid}, ok).toString();
}

// Does all the reading first and fills rights only when every query succeeded, so a failure leaves
// rights untouched. The marks come last, since they are set on nodes that the two build steps
// create.
bool ReadRoleRights(Session& session, int roleDid, RoleRights& rights, Progress& progress,
                    QString* error)
{
    Database& db = session.db();
    // A provisional bar of one step for the reads; the real length is known only once the
    // catalogue is in.
    progress.start(QString(), 1);
    QList<FunctionCatalogueRow> rows;
    QList<ScopeItem> types, fonds;
    GrantedRights granted;
    QString fondsScope;
    // The chain stops at the first failure, so that lastError still speaks of the query that
    // failed.
    bool ok = readCatalogue(session, rows)
              && readItems(session, QStringLiteral("SELECT CODE,CHNAME FROM S_DALX WHERE STATUS=0 ORDER BY DID"),
                           {}, QStringLiteral("CODE"), QStringLiteral("CHNAME"), types)
              && readFonds(session, fonds);
    // Asks the whole catalogue, not the rows read above, which may be narrowed to the user's own
    // functions.
    const QVariant files = ok ? db.scalar(QStringLiteral("SELECT COUNT(*) FROM S_XTGN WHERE GNMC=?"),
                                          {QStringLiteral("文件管理")}, &ok)
                              : QVariant();
    ok = ok && readGranted(session, roleDid, granted, fondsScope);
    if (!ok) {
        progress.finish();
        return fail(db, error);
    }
    // Half the bar for the tree, half for the marks.
    const int total = 2 * int(rows.size());
    // With 40 catalogue rows the bar runs to 80: building steps it from 1 to 40, and the marks
    // take it to 80 in one go.
    progress.start(QString(), total);
    rights.BuildFunctionRightsTree(rows, types, [&](int done) { progress.update(done); });
    rights.FillScopeTrees(types, fonds, files.toInt() > 0);
    rights.MarkGrantedFunctions(granted);
    rights.MarkScopes(granted, fondsScope);
    progress.update(total);
    progress.finish();
    return true;
}

bool SaveRoleRights(Session& session, int roleDid, const QString& name, const RoleRights& rights,
                    Progress& progress, QString* error)
{
    Database& db = session.db();
    // Worked out before the transaction opens, which then spans nothing but the statements. The
    // list has at least the fonds-scope row.
    const QList<RightRow> rows = rights.RowsToWrite();
    progress.start(QString(), int(rows.size()));
    Transaction tx(db);
    // All rows of the role go, so afterwards it holds exactly what RowsToWrite returned. The
    // delete must come before the inserts, or it would remove the new rows too.
    bool ok = tx.ok() && db.exec(QStringLiteral("UPDATE S_ROLE SET JSMC=? WHERE DID=?"), {name, roleDid})
              && db.exec(QStringLiteral("DELETE FROM S_ROLERIGHT WHERE JSID=?"), {roleDid});
    // The callback gets the first row number and counts up from it: with first 501, three rows
    // become 501, 502 and 503. Returning false stops at the failed insert, and a negative result
    // fails the save.
    ok = ok && InsertNumberedRows(db, QStringLiteral("S_ROLERIGHT"), int(rows.size()), [&](int first) {
        for (int i = 0; i < rows.size(); ++i) {
            const RightRow& r = rows[i];
            if (!db.exec(QStringLiteral("INSERT INTO S_ROLERIGHT(DID,JSID,GNLX,LIBCODE,GNID,BZ) "
                                        "VALUES(?,?,?,?,?,?)"),
                         {first + i, roleDid, r.gnlx, r.libCode, r.gnid, r.bz}))
                return false;
            progress.update(i + 1);
        }
        return true;
    }) >= 0;
    // Reached only if each step before it succeeded; a failed commit takes the same path as a
    // failed statement.
    ok = ok && tx.commit();
    if (!ok) {
        // Kept before the rollback, whose own words would replace the failure's.
        if (error)
            *error = db.lastError();
        tx.rollback();
    }
    // Runs on success and on failure, so the progress form is ended either way.
    progress.finish();
    return ok;
}

bool DeleteNewRole(Session& session, int roleDid, QString* error)
{
    Database& db = session.db();
    // Touches S_ROLE alone. The dialog calls it for a role of mode "1", whose rights rows are
    // written only by a successful save.
    if (db.exec(QStringLiteral("DELETE FROM S_ROLE WHERE DID=?"), {roleDid}))
        return true;
    return fail(db, error);
}

}  // namespace pelor
