// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/move/TargetTypeChoice.h"

#include "core/Query.h"
#include "core/Session.h"

#include <QSet>

namespace pelor {

namespace {

// The sub-groups of parent, depth first; seen guards against a cycle in S_GROUP.
QList<GroupNode> SubGroups(Session& s, const QString& fonds, const QString& fondsName, int parent, QSet<int>& seen)
{
    QList<GroupNode> out;
    Query q(s.db());
    if (!q.open(QStringLiteral("SELECT * FROM S_GROUP\nWHERE PID=?\nORDER BY GID"), {parent}))
        return out;
    for (; !q.eof(); q.next()) {
        GroupNode n;
        n.record.did = q.integer(QStringLiteral("DID"));
        n.record.pid = q.integer(QStringLiteral("PID"));
        n.record.name = q.text(QStringLiteral("GNAME")).trimmed();
        n.record.departmentPath = fonds + QLatin1Char('_') + QString::number(n.record.did) + QLatin1Char('_')
                                  + QString::number(n.record.pid);
        n.record.fondsCode = fonds;
        n.record.fondsName = fondsName;
        out.append(n);
    }
    q.close();
    for (GroupNode& n : out) {
        if (seen.contains(n.record.did))
            continue;
        seen.insert(n.record.did);
        n.children = SubGroups(s, fonds, fondsName, n.record.did, seen);
        n.hasChildren = !n.children.isEmpty();
    }
    return out;
}

}  // namespace

QList<TargetType> LoadTargetTypes(Session& session)
{
    QList<TargetType> out;
    Query q(session.db());
    if (q.open(QStringLiteral("SELECT CODE,CHNAME FROM S_DALX WHERE STATUS=0")))
        for (; !q.eof(); q.next())
            out.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    return out;
}

QList<GroupNode> LoadGroupTree(Session& session)
{
    QList<GroupNode> out;
    Query q(session.db());
    if (!q.open(QStringLiteral("Select QZH, QZMC From S_QZH Where ISDEF=0")))
        return out;
    for (; !q.eof(); q.next()) {
        GroupNode f;
        f.isFonds = true;
        f.record.fondsCode = q.value(0).toString().trimmed();
        f.record.fondsName = q.value(1).toString().trimmed();
        f.record.name = f.record.fondsName;
        out.append(f);
    }
    q.close();
    QSet<int> seen;
    for (GroupNode& f : out) {
        Query g(session.db());
        if (!g.open(QStringLiteral("Select DID, PID, GNAME From S_GROUP Where PID=0 And QZH=?"), {f.record.fondsCode}))
            continue;
        for (; !g.eof(); g.next()) {
            GroupNode n;
            n.record.did = g.value(0).toInt();
            n.record.pid = 0;
            n.record.name = g.value(2).toString();
            n.record.departmentPath = f.record.fondsCode + QLatin1Char('_') + QString::number(n.record.did);
            n.record.fondsCode = f.record.fondsCode;
            n.record.fondsName = f.record.fondsName;
            f.children.append(n);
        }
        g.close();
        for (GroupNode& n : f.children) {
            seen.insert(n.record.did);
            n.children = SubGroups(session, f.record.fondsCode, f.record.fondsName, n.record.did, seen);
            n.hasChildren = !n.children.isEmpty();
        }
        f.hasChildren = !f.children.isEmpty();
    }
    return out;
}

QString MoveSourceText(const QString& nodeText) { return QStringLiteral("从   ") + nodeText; }

QString MoveCountText(int rows)
{
    return QStringLiteral("转出  ") + QString::number(rows) + QStringLiteral("  条数据到：");
}

}  // namespace pelor
