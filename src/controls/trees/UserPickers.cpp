// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserPickers.h"

#include "core/Department.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/SqlBinds.h"
#include "core/Text.h"
#include "core/UserState.h"

#include <QHash>
#include <algorithm>

namespace pelor {

namespace {

// Builds the two person trees in memory and answers smaller questions about group paths,
// department codes and role fonds. Both tree fillers first read the root and the fonds, then all
// groups into Groups and all users into a hash by group DID, and only then let a builder descend
// from each fonds' top groups. A builder takes its data by reference, so groups and users must
// outlive it. LoadGroupChains and LoadTopGroupPaths do their own single read and walk, because
// they need no users.
struct GroupRow {
    int did;
    int pid;
    QString qzh;
    QString name;
};

// Every group in one read, with the indexes the trees and the department codes look them up by.
struct Groups {
    QList<GroupRow> rows;                     // by DID
    // The lists here and in topsOfFonds, like the inner values of inFonds, are positions in rows,
    // not DIDs, so rows must not be reordered or shortened once they are filled.
    QHash<int, QList<int>> byParent;          // sub-groups of a group (any fonds)
    QHash<QString, QList<int>> topsOfFonds;   // PID 0, by fonds
    QHash<QString, QHash<int, int>> inFonds;  // fonds -> DID -> the first row

    // The read order is also the display order: rows are appended to byParent and topsOfFonds as
    // they arrive, and nothing sorts them later. Expects an empty Groups, since it adds to what is
    // there. On a failed open it returns before adding anything.
    bool load(Session& session, bool byCode = false)
    {
        Query q(session.db());
        if (!q.open(byCode ? QStringLiteral("SELECT DID,PID,QZH,GNAME FROM S_GROUP ORDER BY GID,DID")
                           : QStringLiteral("SELECT DID,PID,QZH,GNAME FROM S_GROUP ORDER BY DID")))
            return false;
        for (; !q.eof(); q.next()) {
            const int i = int(rows.size());
            rows.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString()});
            const GroupRow& g = rows.last();
            byParent[g.pid].append(i);
            if (g.pid == 0)
                topsOfFonds[g.qzh].append(i);
            inFonds[g.qzh].insert(g.did, i);  // a later duplicate does not replace the first
        }
        return true;
    }

    // The walk of CollectParentGroupsOfFonds over the rows in memory.
    QString chain(int groupDid, const QString& fonds) const
    {
        // With group 7 under 3 and 3 under PID 0, the chain of 7 is "7,3,": nearest first, a comma
        // after each. The walk ends at the first parent that is not a group of this fonds, which
        // is normally PID 0, and seen ends it when the parents form a cycle.
        QString list;
        const auto f = inFonds.constFind(fonds);
        if (f == inFonds.constEnd())
            return list;
        QSet<int> seen;
        int did = groupDid;
        while (!seen.contains(did)) {
            seen.insert(did);
            const auto it = f->constFind(did);
            if (it == f->constEnd())
                break;
            list += QString::number(rows[*it].did) + QLatin1Char(',');
            did = rows[*it].pid;
        }
        return list;
    }
};

// Builds the "人员选择" groups below a node, users first.
struct PickerBuilder {
    const Groups& groups;
    QHash<int, UserGroupNodes>& users;  // by group, taken as their group is entered
    // Covers the whole tree when one builder serves all fonds, so a group reachable from two
    // places appears only where it is reached first.
    QSet<int> entered;
    bool groupsFirst = false;
    bool departments = true;

    void addGroup(UserGroupNodes& siblings, int index, const QString& parentPath)
    {
        const GroupRow& g = groups.rows[index];
        if (entered.contains(g.did))
            return;
        entered.insert(g.did);
        UserGroupNode node;
        node.caption = g.name;
        node.rec.DID = g.did;
        node.rec.kind = kGroupNode;
        node.rec.name = g.name;
        const QString path = parentPath + QLatin1Char('-') + g.name;
        // Taking the list out of the hash avoids a copy. It can be done because the check on
        // entered lets each group DID get here once; a second visit would find no users.
        UserGroupNodes groupUsers = users.take(g.did);
        if (departments)
            setDepartments(groupUsers, path);
        if (!groupsFirst)
            node.children = std::move(groupUsers);
        // The recursion fills node.children while node is still a local, and node joins its
        // siblings only when its subtree is complete. A reference into siblings would not survive
        // their growth.
        for (int sub : groups.byParent.value(g.did))
            addGroup(node.children, sub, path);
        if (groupsFirst)
            node.children.append(std::move(groupUsers));
        siblings.append(std::move(node));
    }

    // The group path and department code of the users of one group.
    void setDepartments(UserGroupNodes& groupUsers, const QString& path) const
    {
        // Computed for the first user and reused for the rest, so the chain is not walked once per
        // user.
        QString deptCode;
        for (UserGroupNode& user : groupUsers) {
            tUserAndGroupRecord& r = user.rec;
            r.name = path;
            // The join makes the fonds of every user of a group the group's own.
            if (deptCode.isNull())
                deptCode = DepartmentCodeOfChain(r.QZH, groups.chain(r.PID, r.QZH));
            r.DeptCode = deptCode;
        }
    }
};

// Adds the sub-groups and users of "用户列表" below a group, users first.
struct ListBuilder {
    const Groups& groups;
    const QHash<int, QList<UserListNode>>& users;
    QSet<int> entered;

    void addGroup(UserListNodes& siblings, int index)
    {
        const GroupRow& g = groups.rows[index];
        // Must come before the descent into sub-groups, or a cycle in the parents would recurse
        // without end.
        if (entered.contains(g.did))
            return;
        entered.insert(g.did);
        UserListNode node;
        node.caption = TrimLow(g.name);
        node.key = QStringLiteral("G%1").arg(g.did);
        node.imageIndex = node.selectedIndex = 2;
        // A group without users gets an empty list. The sub-groups are appended to this same list
        // afterwards, which is what puts users first.
        node.children = users.value(g.did);
        for (int sub : groups.byParent.value(g.did))
            addGroup(node.children, sub);
        siblings.append(std::move(node));
    }
};

// Number and name are trimmed for display only, for example "J01{Name}". Group look-ups use the
// untrimmed QZH, so a caption must not be taken apart to get the number back.
QString fondsCaption(const Query& q)
{
    return TrimLow(q.text(QStringLiteral("QZH"))) + QLatin1Char('{') + TrimLow(q.text(QStringLiteral("QZMC")))
           + QLatin1Char('}');
}

}  // namespace

// For fonds J01 the chain "7,3," loses its last comma and becomes "J01_7_3". Without the chop the
// code would end in a stray underscore.
QString DepartmentCodeOfChain(const QString& qzh, const QString& chain)
{
    if (chain.isEmpty())
        return {};
    QString list = chain;
    list.chop(1);
    CommaToUnderscore(list);
    return qzh + QLatin1Char('_') + list;
}

// Collects the chain from the database for a single group. The tree builder gets the same form
// from Groups::chain, and both pass through DepartmentCodeOfChain so that the codes agree.
QString UserDepartmentCode(Session& session, const QString& groupDid, const QString& qzh)
{
    QString list;
    CollectParentGroupsOfFonds(session, list, groupDid, qzh);
    return DepartmentCodeOfChain(qzh, list);
}

// Reads the rows first and then goes down breadth first from the top groups. The map is cleared
// before the read, so a failure leaves it empty rather than holding old chains.
bool LoadGroupChains(Session& session, GroupChains& chains, const QString* fonds)
{
    chains.clear();
    // The fonds name comes with each group; a fonds number listed twice gives its group twice,
    // of which the first row counts.
    QString sql = QStringLiteral("SELECT S_GROUP.DID, S_GROUP.PID, S_GROUP.GNAME, S_GROUP.QZH, S_QZH.QZMC, S_QZH.DID "
                                 "FROM S_GROUP LEFT JOIN S_QZH ON S_GROUP.QZH=S_QZH.QZH");
    QVariantList binds;
    if (fonds) {
        sql += QStringLiteral(" WHERE S_GROUP.QZH=?");
        binds << *fonds;
    }
    Query q(session.db());
    if (!q.open(sql + QStringLiteral(" ORDER BY S_GROUP.DID, S_QZH.DID"), binds))
        return false;
    struct Row {
        int did;
        QString name;
        QString qzh;
        QString fondsName;
        bool inFonds;
    };
    QList<Row> rows;
    QHash<int, QList<int>> byParent;
    QList<int> tops;
    QSet<int> read;
    for (; !q.eof(); q.next()) {
        const int did = q.value(0).toInt();
        if (read.contains(did))
            continue;
        read.insert(did);
        const int pid = q.value(1).toInt();
        // The left join keeps groups whose fonds number has no S_QZH row, and the joined DID is
        // null for them. Such a group cannot start a chain, but it still gets one when its parent
        // has one.
        const bool inFonds = !q.value(5).isNull();
        rows.append({did, q.value(2).toString(), q.value(3).toString(), q.value(4).toString(), inFonds});
        byParent[pid].append(int(rows.size()) - 1);
        if (pid == 0 && inFonds)
            tops.append(int(rows.size()) - 1);
    }
    q.close();
    // Top groups first, then down each parent's sub-groups (by DID), never entering one twice.
    QList<int> todo = tops;
    for (int i : tops) {
        const Row& r = rows[i];
        chains.insert(r.did, GroupChain{r.qzh, r.fondsName, {r.did}, {r.name}});
    }
    // The list grows while it is walked, so the loop goes by index and asks for the size each
    // time; iterators would be invalidated by the append.
    for (qsizetype n = 0; n < todo.size(); ++n) {
        const Row& parent = rows[todo[n]];
        // A copy, not a reference into chains, because the inserts below may rehash the map and
        // move its entries.
        const GroupChain above = chains.value(parent.did);
        for (int sub : byParent.value(parent.did)) {
            const Row& r = rows[sub];
            if (chains.contains(r.did))
                continue;
            GroupChain c = above;
            c.dids.append(r.did);
            c.names.append(r.name);
            chains.insert(r.did, std::move(c));
            todo.append(sub);
        }
    }
    return true;
}

// With "A" at the top, "B" under it and "C" under "B", the path of C is "A-B-C". Groups that no
// PID 0 group leads to are left out, among them those in a cycle cut off from the top.
bool LoadTopGroupPaths(Session& session, QHash<int, QString>& paths)
{
    paths.clear();
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT DID, PID, GNAME FROM S_GROUP ORDER BY DID")))
        return false;
    QHash<int, QList<QPair<int, QString>>> byParent;
    for (; !q.eof(); q.next())
        byParent[q.value(1).toInt()].append({q.value(0).toInt(), q.value(2).toString()});
    q.close();
    // Depth first from the top groups; a group met again (a cycle, a repeated row) is skipped.
    QList<QPair<int, QString>> todo;
    // The list is used as a stack, so groups are pushed in reverse to be popped in DID order. The
    // sub-groups below are pushed the same way.
    const auto tops = byParent.value(0);
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        todo.append({it->first, it->second});
    while (!todo.isEmpty()) {
        const auto [did, path] = todo.takeLast();
        if (paths.contains(did))
            continue;
        paths.insert(did, path);
        const auto subs = byParent.value(did);
        for (auto it = subs.rbegin(); it != subs.rend(); ++it)
            todo.append({it->first, path + QLatin1Char('-') + it->second});
    }
    return true;
}

// The order of reads matters: a failed fonds read returns false, and a root already appended then
// stays in nodes. Failed groups or users still return true, with bare fonds.
bool FillUserAndGroupTree(Session& session, UserGroupNodes& nodes, const UserTreeLimits& limits)
{
    Query q(session.db());
    // Points at the list that receives the fonds: nodes itself, or the root's children when a root
    // row exists. Nothing may be appended to nodes while it points into the root, as that could
    // move the root.
    UserGroupNodes* fondsParent = &nodes;
    QString rootPath;
    if (!q.open(QStringLiteral("SELECT * FROM S_QZH WHERE DID=0 ORDER BY DID")))
        return false;
    if (!q.eof()) {
        UserGroupNode root;
        root.caption = q.text(QStringLiteral("QZH")) + QLatin1Char('{') + q.text(QStringLiteral("QZMC"))
                       + QLatin1Char('}');
        root.rec.QZH = q.text(QStringLiteral("QZH"));
        root.rec.name = q.text(QStringLiteral("QZMC"));
        rootPath = root.caption;
        nodes.append(root);
        fondsParent = &nodes.last().children;
    }
    const bool fondsOpened = limits.oneFonds
        ? q.open(QStringLiteral("SELECT * FROM S_QZH WHERE DID<>0 AND QZH=? ORDER BY DID"), {limits.fonds})
        : q.open(QStringLiteral("SELECT * FROM S_QZH WHERE DID<>0 ORDER BY DID"));
    if (!fondsOpened)
        return false;
    UserGroupNodes fonds;
    for (; !q.eof(); q.next()) {
        UserGroupNode f;
        f.caption = fondsCaption(q);
        f.rec.DID = q.integer(QStringLiteral("DID"));
        f.rec.QZH = q.text(QStringLiteral("QZH"));
        f.rec.QZMC = q.text(QStringLiteral("QZMC"));
        f.rec.name = f.rec.QZMC;
        fonds.append(f);
    }
    // A failing read of the groups or the users adds nothing under the fonds.
    Groups groups;
    QHash<int, UserGroupNodes> users;
    QString usersSql = QStringLiteral(
        "Select S_USER.DID, S_USER.PID, S_USER.USERCODE, S_USER.USERNAME, S_GROUP.DID AS GROUPID,S_QZH.QZH, "
        "S_QZH.QZMC From S_USER INNER JOIN S_GROUP ON S_USER.PID=S_GROUP.DID   INNER JOIN S_QZH ON "
        "S_QZH.QZH=S_GROUP.QZH");
    QVariantList userBinds;
    if (limits.approversOnly) {
        usersSql += QStringLiteral(" WHERE S_USER.ISEMPOWER=?");
        userBinds << 1;
    }
    usersSql += limits.byCodeAndName
        ? QStringLiteral(" ORDER BY %1, S_USER.DID").arg(session.dialect().orderText(QStringLiteral("S_USER.USERNAME")))
        : QStringLiteral(" ORDER BY S_USER.DID");
    // Both reads must succeed. If only the users fail, the groups already loaded are dropped too,
    // so the tree does not show groups that merely look empty.
    if (groups.load(session, limits.byCodeAndName) && q.open(usersSql, userBinds)) {
        for (; !q.eof(); q.next()) {
            const int pid = q.value(1).toInt();
            // The reference is used only within this round, since the next emplace_back may move
            // the nodes. Values are read by position, so the indexes must follow the select list
            // above.
            UserGroupNode& user = users[pid].emplace_back();
            user.imageIndex = user.selectedIndex = 2;
            tUserAndGroupRecord& r = user.rec;
            r.DID = q.value(0).toInt();
            r.PID = pid;
            r.kind = kUserNode;
            r.USERCODE = q.value(2).toString();
            r.USERNAME = q.value(3).toString();
            if (limits.departments) {
                r.QZH = q.value(5).toString();
                r.QZMC = q.value(6).toString();
            }
            user.caption = r.USERNAME;
        }
    } else {
        groups = Groups{};
    }
    q.close();
    PickerBuilder builder{groups, users, {}, limits.byCodeAndName, limits.departments};
    for (UserGroupNode& f : fonds) {
        // Start of the users' group paths: root caption, "-", fonds caption, and then "-" and a
        // name for each group going down. Without a root row it starts at the fonds caption.
        const QString path = rootPath.isEmpty() ? f.caption : rootPath + QLatin1Char('-') + f.caption;
        for (int top : groups.topsOfFonds.value(f.rec.QZH))
            builder.addGroup(f.children, top, path);
        fondsParent->append(std::move(f));
    }
    return true;
}

// In single mode the last mark is removed before the test, so clicking 4 and then 7 leaves only 7,
// and clicking 7 again marks it anew instead of clearing it. In multi mode the second click on 7
// clears it, while m_last stays 7.
void UserMarks::Click(int treeIndex)
{
    if (!m_multi && m_last >= 0)
        m_marked.remove(m_last);
    if (m_marked.contains(treeIndex)) {
        m_marked.remove(treeIndex);
        return;
    }
    m_marked.insert(treeIndex);
    m_last = treeIndex;
}

QList<int> UserMarks::Marked() const
{
    // A QSet has no defined order, hence the sort.
    QList<int> out(m_marked.begin(), m_marked.end());
    std::sort(out.begin(), out.end());
    return out;
}

QStringList LoadRoleFonds(Session& session)
{
    Query q(session.db());
    // Only the first row is used. A failed read and a user without such a right both give an empty
    // list, which FillUserListTree takes as no fonds granted by a role.
    if (!q.open(QStringLiteral(" select b.bz from s_userrole a ,s_roleright  b where  a.yhid=? and a.jsid=b.jsid "
                               "and b.bz is not null "),
                {IntBind(StateOf(session).CurrentUser.DID)})
        || q.eof())
        return {};
    // Splitting "A,B," gives "A", "B" and an empty last item, and removing that leaves A and B.
    // The split yields at least one item for whatever text it gets, so there is one to remove.
    QStringList items = q.value(0).toString().split(QLatin1Char(','));
    items.removeLast();  // the text after the last comma
    return items;
}

bool FillUserListTree(Session& session, UserListNodes& nodes)
{
    const TCurrentUser& user = StateOf(session).CurrentUser;
    const bool multiAdmin = user.RoleText.contains(QStringLiteral("(多全宗管理员)"));
    // Matters only for the root row below. The choice of fonds further down tests multiAdmin and
    // roleFonds directly.
    const bool restricted = !user.QZH.isEmpty() && !multiAdmin;
    const QStringList roleFonds = LoadRoleFonds(session);

    Query q(session.db());
    auto failed = [&] {
        MsgWarn(session.prompter, QStringLiteral("全宗信息库打开错!"));
        return false;
    };
    // A user held to their own fonds gets the root only if the root row bears that number.
    // Otherwise no root node is made and the fonds are put straight into nodes.
    const bool rootOpened = restricted && roleFonds.isEmpty()
        ? q.open(QStringLiteral("SELECT * FROM S_QZH WHERE DID=0 and qzh=?  ORDER BY DID "), {user.QZH})
        : q.open(QStringLiteral("SELECT * FROM S_QZH WHERE DID=0  ORDER BY DID "));
    if (!rootOpened)
        return failed();
    UserListNodes* fondsParent = &nodes;
    if (!q.eof()) {
        UserListNode root;
        root.caption = q.text(QStringLiteral("QZH")) + QLatin1Char('{') + q.text(QStringLiteral("QZMC"))
                       + QLatin1Char('}');
        root.key = QStringLiteral("G0");
        nodes.append(root);
        fondsParent = &nodes.last().children;
    }
    bool fondsOpened;
    if (multiAdmin) {
        fondsOpened = q.open(QStringLiteral("SELECT * FROM S_QZH WHERE DID<>0 \nORDER BY DID"));
    } else if (!roleFonds.isEmpty()) {
        QVariantList binds;
        QStringList marks;
        // One placeholder per fonds, so three fonds give "in (?,?,?)". This branch is entered only
        // with a non-empty list, so the brackets are not left empty.
        for (const QString& f : roleFonds) {
            binds << f;
            marks << QStringLiteral("?");
        }
        fondsOpened = q.open(QStringLiteral("SELECT * FROM S_QZH WHERE DID<>0 AND QZH in (%1)\nORDER BY DID")
                                 .arg(marks.join(QLatin1Char(','))),
                             binds);
    } else {
        fondsOpened = q.open(QStringLiteral("SELECT * FROM S_QZH WHERE DID<>0 AND QZH=?\nORDER BY DID"), {user.QZH});
    }
    if (!fondsOpened)
        return failed();
    // The number travels beside the node because the node holds it only inside its key, behind the
    // "Q", while the top groups are looked up by the bare QZH.
    QList<QPair<UserListNode, QString>> fonds;  // the node and its fonds number
    for (; !q.eof(); q.next()) {
        UserListNode f;
        f.caption = fondsCaption(q);
        f.key = QStringLiteral("Q") + q.text(QStringLiteral("QZH"));
        fonds.append({f, q.text(QStringLiteral("QZH"))});
    }
    Groups groups;
    QHash<int, UserListNodes> users;
    // As in the other tree, losing either read leaves the fonds without groups and still answers
    // true; the warning is kept for the fonds reads.
    if (groups.load(session) && q.open(QStringLiteral("SELECT DID,PID,USERCODE,USERNAME FROM S_USER ORDER BY DID"))) {
        for (; !q.eof(); q.next()) {
            UserListNode u;
            u.isUser = true;
            u.USERCODE = q.value(2).toString();
            u.USERNAME = q.value(3).toString();
            u.caption = TrimLow(u.USERNAME);
            u.imageIndex = 3;
            u.selectedIndex = 4;
            users[q.value(1).toInt()].append(u);
        }
    } else {
        groups = Groups{};
    }
    q.close();
    ListBuilder builder{groups, users, {}};
    for (auto& [node, qzh] : fonds) {
        for (int top : groups.topsOfFonds.value(qzh))
            builder.addGroup(node.children, top);
        fondsParent->append(std::move(node));
    }
    return true;
}

}  // namespace pelor
