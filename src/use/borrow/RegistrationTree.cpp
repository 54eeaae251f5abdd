// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/borrow/RegistrationTree.h"

#include "core/DbRoutines.h"
#include "core/FunctionRights.h"
#include "core/IniFile.h"
#include "core/Lookups.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/SqlBinds.h"
#include "core/UserState.h"
#include "use/borrow/FondsScope.h"

#include <QDir>

namespace pelor {

namespace {

// The rights that open an archive type to a role in the registration.
constexpr int kTypeRightOld = 16;

bool isRoot(const Session& session) { return StateOf(session).IsRootUser(); }

}  // namespace

// Two account-wide counts decide first whether there is anything to show. When they rule it out,
// the list is empty with ok still true and S_QZH is not read.
QList<BorrowFonds> ReadBorrowFonds(Session& session, bool* ok)
{
    if (ok)
        *ok = true;
    QList<BorrowFonds> out;
    // Hands back whatever out holds so far; only ok tells a failed read from a user who sees no
    // fonds.
    const auto fail = [&] {
        if (ok)
            *ok = false;
        return out;
    };
    const QVariant user = IntBind(StateOf(session).CurrentUser.DID);
    Query q(session.db());
    QString scope;
    if (!ReadFondsScope(session, scope))
        return fail();
    bool read = true;
    const int liveTypes =
        session.db().scalar(QStringLiteral("SELECT COUNT(*) FROM S_DALX WHERE STATUS=0"), {}, &read).toInt();
    if (!read)
        return fail();
    // Only zero or more than zero matters here: one row for either function, held through any of
    // the user's roles, is enough.
    const int typeRights = session.db()
                               .scalar(QStringLiteral("SELECT COUNT(*) FROM S_ROLERIGHT WHERE JSID IN (SELECT JSID FROM "
                                                      "S_USERROLE WHERE YHID=?) AND GNID IN (?,?)"),
                                       {user, kSeeAllDepartmentsFunction, kTypeRightOld}, &read)
                               .toInt();
    if (!read)
        return fail();
    const bool root = isRoot(session);
    // With 5 live types and no type right, root sees every fonds and another user sees none. For
    // other users the number of live types plays no part.
    const bool expandable = (root && liveTypes > 0) || typeRights > 0;
    if (!expandable)
        return out;
    if (!q.open(QStringLiteral("SELECT DID,QZH,QZMC FROM S_QZH WHERE ISDEF=0 ORDER BY DID")))
        return fail();
    for (; !q.eof(); q.next()) {
        const QString qzh = q.text(QStringLiteral("QZH")).trimmed();
        if (!root && !FondsInScope(scope, qzh))
            continue;
        // The early return above leaves only the expandable case, so the flag is always true for a
        // listed fonds.
        out.append({qzh, q.text(QStringLiteral("QZMC")).trimmed(), true});
    }
    return out;
}

// Goes from the fonds name to its QZH, through S_MLS to the type codes under that fonds, and keeps
// the live types for which S_ROLERIGHT has a matching right.
QList<BorrowType> ReadFondsTypes(Session& session, const QString& fondsName, bool* ok)
{
    QString sql = QStringLiteral(
        "SELECT DID,CODE,HASVOL,HASPRJ,CHNAME FROM S_DALX WHERE STATUS=0 AND CODE IN (SELECT DISTINCT A.LIBCODE "
        "FROM S_ROLERIGHT A,S_MLS B,S_QZH C WHERE C.QZMC=? AND C.QZH=B.QZH AND A.LIBCODE=B.LIBCODE "
        "AND A.GNID IN (?,?)");
    QVariantList binds{fondsName, kTypeRightOld, kSeeAllDepartmentsFunction};
    // The subquery is still open at this point, so the role condition lands inside it, and its
    // bind comes last to match the placeholder order. Without the condition, as for root, a right
    // held by any role opens the type.
    if (!isRoot(session)) {
        sql += QStringLiteral(" AND A.JSID IN (SELECT JSID FROM S_USERROLE WHERE YHID=?)");
        binds << IntBind(StateOf(session).CurrentUser.DID);
    }
    sql += QStringLiteral(") ORDER BY DID");
    QList<BorrowType> out;
    Query q(session.db());
    const bool read = q.open(sql, binds);
    if (ok)
        *ok = read;
    // When the open fails the loop is skipped, giving an empty list with ok false.
    for (; read && !q.eof(); q.next())
        out.append({q.integer(QStringLiteral("DID")), q.integer(QStringLiteral("CODE")),
                    q.integer(QStringLiteral("HASVOL")), q.integer(QStringLiteral("HASPRJ")),
                    q.text(QStringLiteral("CHNAME")).trimmed()});
    return out;
}

// hasVolumes must be exactly 1 to give the volume node (kind 1) ahead of the file node (kind 2);
// any other value gives the file node alone.
QList<TJYRec> LevelNodes(const BorrowType& t)
{
    QList<TJYRec> out;
    if (t.hasVolumes == 1)
        out.append({t.did, t.code, 1, t.hasVolumes, t.hasProjects, {}});
    out.append({t.did, t.code, 2, t.hasVolumes, t.hasProjects, {}});
    return out;
}

// For type code 7, kind 1 gives D_VOL7 and kind 2 gives D_FILE7, while kind 3 follows VolumeFlag.
// Other kinds give an empty name, so callers must rule them out before building SQL, as
// LimitsOfNode does.
QString NodeTable(const TJYRec& node)
{
    const QString code = QString::number(node.TypeCode);
    switch (node.NodeKind) {
    case 1: return QStringLiteral("D_VOL") + code;
    case 2: return QStringLiteral("D_FILE") + code;
    case 3: return (node.VolumeFlag == 1 ? QStringLiteral("D_VOL") : QStringLiteral("D_FILE")) + code;
    default: return {};
    }
}

bool BorrowBeforeArchived(const Session& session)
{
    const IniFile ini(QDir(session.programDir).filePath(QStringLiteral("设置.ini")));
    // Only the exact text 1 allows it; a value such as true counts as no, and a missing entry
    // falls back to 1.
    return ini.readString(QStringLiteral("ALLOW_BEFORE_ARCHIVED_BORROW"), QStringLiteral("ALLOW"), QStringLiteral("1"))
           == QLatin1String("1");
}

std::optional<NodeLimits> LimitsOfNode(Session& session, const TJYRec& node, const QString& fonds)
{
    const AppState& state = StateOf(session);
    if (node.NodeKind < 1 || node.NodeKind > 3)
        return std::nullopt;
    if (!HasLibraryRight(session, state.CurrentUser.DID, QStringLiteral("档案类型权限"), node.TypeCode))
        return std::nullopt;
    NodeLimits out;
    out.table = NodeTable(node);
    if (!TableExists(session.db(), out.table))
        return std::nullopt;
    // The parentheses hold the OR together; without them the conditions appended below would bind
    // to ATTR=1 alone.
    out.alimit = BorrowBeforeArchived(session) ? QStringLiteral(" STATUS=0 AND ( ATTR=0 OR ATTR=1)")
                                               : QStringLiteral(" STATUS=0 AND ATTR=0 ");
    out.aqzh = fonds.isEmpty() ? state.CurrentUser.QZH : fonds;
    out.alimit += QStringLiteral(" AND  QZH= ") + session.dialect().textLiteral(out.aqzh);
    // The grouping node's condition is appended directly after the fonds literal, so it has to
    // bring its own leading AND.
    if (node.NodeKind == 3)
        out.alimit += node.Condition;
    return out;
}

// With scope All, or without awhere, only the fonds and the node's condition remain. Otherwise
// awhere is put in parentheses, so that A=1 OR B=2 cannot reach past the fonds test. condition
// follows a bare AND and therefore must not be empty.
QString SearchCondition(const Session& session, const QString& awhere, const QString& fonds, const QString& condition,
                        const QString& scope)
{
    const QString qzh = session.dialect().textLiteral(fonds);
    if (scope == QLatin1String("All") || awhere.isEmpty())
        return QStringLiteral("(QZH=") + qzh + QStringLiteral(") AND ") + condition;
    return QLatin1Char('(') + awhere + QStringLiteral(") AND (QZH=") + qzh + QStringLiteral(") AND ") + condition;
}

QString ReservationCondition(const Session& session, const QString& fonds)
{
    if (isRoot(session))
        return QStringLiteral("ISYY=1 ");
    return QStringLiteral("ISYY=1 AND QZH=") + session.dialect().textLiteral(fonds);
}

// hit starts as Failed, so an early return that sets no kind reports a failure. That includes a
// table or column the catalogue does not know: names cannot be bound, so they are checked before
// being joined into the SQL.
BarCodeHit FindBarCode(Session& session, const QString& table, const QString& code)
{
    BarCodeHit hit;
    if (!IsCataloguedTable(session, table))
        return hit;
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT FIELDNAME FROM F_") + table + QStringLiteral(" WHERE CHNAME=? ORDER BY DID"),
                {QStringLiteral("条码号")}))
        return hit;
    if (q.eof()) {
        hit.kind = BarCodeHit::NoColumn;
        return hit;
    }
    // If several fields are named 条码号, the one with the lowest DID is used. The name is copied out
    // because q is opened again below.
    const QString column = q.text(QStringLiteral("FIELDNAME")).trimmed();
    if (!IsCataloguedField(session, table, column))
        return hit;
    if (!q.open(QStringLiteral("SELECT DID FROM ") + table + QStringLiteral(" WHERE STATUS=0 AND ATTR=0 AND ") + column
                    + QStringLiteral("=? ORDER BY DID"),
                {code}))
        return hit;
    if (q.eof()) {
        hit.kind = BarCodeHit::NotFound;
        return hit;
    }
    hit.kind = BarCodeHit::Found;
    // When several archived live records share the code, the lowest DID wins through the ORDER BY.
    hit.did = q.value(0).toLongLong();
    return hit;
}

QString BarCodeLimit(qint64 did)
{
    return QStringLiteral(" (STATUS=0 AND ATTR=0) AND ( DID=") + QString::number(did) + QStringLiteral(") ");
}

// Both ends are inclusive, hence the minus one: firstDid 501 and count 3 select 501 to 503. A
// count of 0 puts the end below the start and matches no row.
QString LoanSlipStatement(int firstDid, int count)
{
    return QStringLiteral("SELECT * FROM S_BORROW WHERE DID>=") + QString::number(firstDid)
           + QStringLiteral(" AND DID<=") + QString::number(firstDid + count - 1);
}

}  // namespace pelor
