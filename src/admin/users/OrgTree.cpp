// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/users/OrgTree.h"

#include "admin/users/OrgTexts.h"
#include "core/Dialect.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/SqlBinds.h"
#include "core/Text.h"
#include "core/UserState.h"

#include <QHash>
#include <QSet>

namespace pelor {

namespace {

// Turns flat table rows into nested node lists for the organisation, role and function trees, and
// lists the users of a group. OrgScopeOf derives from the logged-in user what he may see, and each
// tree builder chooses its SQL by that scope. The organisation tree indexes all groups in memory
// and descends from the top groups; the function tree is gathered as a flat list with parent
// indexes and assembled from the end. The tree builders clear the caller's list first, and on
// failure they leave in it what was built so far.
const QString kMultiFonds = QStringLiteral("(多全宗管理员)");

TreeNode makeNode(const QString& caption, const QString& tag, int image, int selected)
{
    TreeNode n;
    n.caption = caption;
    n.condition = tag;
    n.imageIndex = image;
    n.selectedIndex = selected;
    return n;
}

QString fondsCaption(const Query& q)
{
    // QZH 001 with QZMC Archive gives "001{Archive}". The "{}" used for a missing root row is the
    // same form with both parts empty.
    return TrimLow(q.text(QStringLiteral("QZH"))) + QLatin1Char('{') + TrimLow(q.text(QStringLiteral("QZMC")))
           + QLatin1Char('}');
}

// The groups in memory: sub-groups by parent, top groups by fonds, each list in GID order.
struct GroupRows {
    struct Row {
        int did;
        QString name;
    };
    QList<Row> rows;
    // Both hashes hold indexes into rows, not copies, so rows may only grow at its end; reordering
    // it would point them at other groups.
    QHash<int, QList<int>> byParent;
    QHash<QString, QList<int>> topsOfFonds;

    bool load(Session& session)
    {
        Query q(session.db());
        // Rows are appended to the index lists as they are read, so this ORDER BY is what sorts
        // the siblings; DID settles equal GIDs.
        if (!q.open(QStringLiteral("SELECT DID,PID,QZH,GNAME FROM S_GROUP ORDER BY GID,DID")))
            return false;
        for (; !q.eof(); q.next()) {
            const int i = int(rows.size());
            const int pid = q.value(1).toInt();
            rows.append({q.value(0).toInt(), TrimLow(q.value(3).toString())});
            // A null PID converts to 0 and therefore counts as a top group too.
            if (pid == 0)
                topsOfFonds[TrimLow(q.value(2).toString())].append(i);
            byParent[pid].append(i);
        }
        return true;
    }

    // The group at index with its sub-groups, unless it was entered before (a cycle). PID 0
    // marks a top group, so a group numbered 0 has no sub-groups: the top groups of every fonds
    // are not its children.
    void add(TreeNodes& siblings, int index, QSet<int>& entered) const
    {
        const Row& g = rows[index];
        if (entered.contains(g.did))
            return;
        // Marked before descending, so that the same DID met again further down returns at once.
        // With top group 7, group 9 under it and a second row numbered 7 under 9, that second row
        // adds nothing and the recursion ends.
        entered.insert(g.did);
        TreeNode node = makeNode(g.name, QStringLiteral("G%1").arg(g.did), kOrgGroupImage, kOrgGroupSelected);
        for (int sub : g.did == 0 ? QList<int>() : byParent.value(g.did))
            add(node.children, sub, entered);
        // Appended only when its children are complete, because the move leaves node empty.
        siblings.append(std::move(node));
    }
};

}  // namespace

OrgScope OrgScopeOf(Session& session)
{
    const TCurrentUser& user = StateOf(session).CurrentUser;
    OrgScope scope;
    // A search within the text, so the role is recognised wherever it stands in RoleText.
    scope.multiFonds = user.RoleText.contains(kMultiFonds);
    scope.qzh = user.QZH;
    scope.userDid = IntOf(user.DID).value_or(0);
    return scope;
}

std::optional<int> TagNumber(const QString& tag, QChar kind)
{
    if (tag.isEmpty() || tag.at(0) != kind)
        return std::nullopt;
    const QString rest = tag.mid(1);
    // Digits only: no sign, no blanks, so that a tag names exactly one row.
    for (QChar c : rest) {
        // isDigit also accepts the digits of other scripts; the limit of 127 leaves just 0 to 9.
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    }
    // Catches what the loop lets through: for kind 'G', "G12" gives 12, while a bare "G" and a
    // number too large for int such as "G99999999999" give none.
    bool ok = false;
    const int n = rest.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

bool FillOrgTree(Session& session, TreeNodes& nodes)
{
    const OrgScope scope = OrgScopeOf(session);
    nodes.clear();
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT QZH,QZMC FROM S_QZH WHERE DID=0 ORDER BY DID"))) {
        MsgWarn(session.prompter, orgtexts::kFondsOpenError);
        return false;
    }
    // Without a row the root still stands, captioned "{}".
    nodes.append(makeNode(q.eof() ? QStringLiteral("{}") : fondsCaption(q), QStringLiteral("G0"), kOrgFondsImage,
                          kOrgFondsSelected));
    // Opening q again gives up the root row, whose caption is already stored in the node by now.
    const bool fondsRead = scope.multiFonds
        ? q.open(QStringLiteral("SELECT QZH,QZMC FROM S_QZH WHERE DID<>0 ORDER BY DID"))
        : q.open(QStringLiteral("SELECT QZH,QZMC FROM S_QZH WHERE DID<>0 AND QZH=? ORDER BY DID"), {scope.qzh});
    if (!fondsRead) {
        MsgWarn(session.prompter, orgtexts::kFondsOpenError);
        return false;
    }
    TreeNodes& fonds = nodes.first().children;
    // Runs parallel to fonds: numbers[i] belongs to fonds[i], so the groups can be attached below
    // without taking the tags apart.
    QStringList numbers;
    for (; !q.eof(); q.next()) {
        const QString qzh = TrimLow(q.text(QStringLiteral("QZH")));
        fonds.append(makeNode(fondsCaption(q), QStringLiteral("Q") + qzh, kOrgFondsImage, kOrgFondsSelected));
        numbers << qzh;
    }
    q.close();
    // A failing read of the groups leaves the fonds without groups, as the failing selects of
    // the groups added nothing.
    GroupRows groups;
    if (!groups.load(session))
        return true;
    // One set for all fonds, so a DID placed under one fonds is not placed again under a later
    // one.
    QSet<int> entered;
    for (int i = 0; i < fonds.size(); ++i) {
        // Both sides of this lookup went through TrimLow, so the keys compare in the same form.
        // Top groups of a fonds outside the scope are never asked for and stay out with their
        // sub-groups.
        for (int top : groups.topsOfFonds.value(numbers[i]))
            groups.add(fonds[i].children, top, entered);
    }
    return true;
}

bool FillRoleTree(Session& session, TreeNodes& nodes)
{
    const OrgScope scope = OrgScopeOf(session);
    const Dialect& d = session.dialect();
    nodes.clear();
    // Both headings are appended before any role is read, since fill receives a reference into
    // nodes and a later append could invalidate it.
    nodes.append(makeNode(orgtexts::kDefaultRoles, QStringLiteral("-1"), 0, 1));
    nodes.append(makeNode(orgtexts::kUserRoles, QStringLiteral("-1"), 0, 1));
    const QString order = QStringLiteral(" ORDER BY ") + d.orderText(QStringLiteral("JSMC"));
    Query q(session.db());
    // Reads whatever result q holds at the moment, so each fill must directly follow the open it
    // belongs to.
    auto fill = [&](TreeNodes& under) {
        for (; !q.eof(); q.next())
            under.append(makeNode(q.text(QStringLiteral("JSMC")), q.text(QStringLiteral("DID")), 2, 3));
    };
    const bool defaults = scope.multiFonds
        ? q.open(QStringLiteral("SELECT DID,JSMC FROM S_ROLE WHERE ISXTMR=1") + order)
        : q.open(QStringLiteral("SELECT DID,JSMC FROM S_ROLE WHERE ISXTMR=1 AND JSMC<>?") + order,
                 {QStringLiteral("多全宗管理员")});
    if (!defaults)
        return false;
    fill(nodes[0].children);
    // BZ is compared as a whole: for fonds 001 the bound text is "asdad,001,", and a BZ that holds
    // anything more does not match.
    const bool own = scope.multiFonds
        ? q.open(QStringLiteral("SELECT DID,JSMC FROM S_ROLE WHERE ISXTMR=0") + order)
        : q.open(QStringLiteral("SELECT DID,JSMC FROM S_ROLE WHERE ISXTMR=0 AND DID IN (SELECT JSID FROM "
                                "S_ROLERIGHT WHERE BZ=?)")
                     + order,
                 {QStringLiteral("asdad,") + scope.qzh + QLatin1Char(',')});
    if (!own)
        return false;
    fill(nodes[1].children);
    return true;
}

bool FillFunctionTree(Session& session, TreeNodes& nodes)
{
    const OrgScope scope = OrgScopeOf(session);
    nodes.clear();
    Query q(session.db());
    const bool read = scope.qzh.isEmpty() || scope.multiFonds
        ? q.open(QStringLiteral("SELECT DID,PID,GNMC,ISXTGN FROM S_XTGN ORDER BY DID"))
        : q.open(QStringLiteral("SELECT DID,PID,GNMC,ISXTGN FROM S_XTGN WHERE DID IN (SELECT GNID FROM "
                                "S_ROLERIGHT WHERE JSID IN (SELECT JSID FROM S_USERROLE WHERE YHID=?)) ORDER BY ")
                     + session.dialect().orderText(QStringLiteral("GNMC")),
                 {scope.userDid});
    // Flat first (parent by index), then put together: the latest node of a DID is the parent
    // a later row finds.
    struct Flat {
        TreeNode node;
        int parent;
    };
    QList<Flat> flat{{makeNode(orgtexts::kAllFunctions, QStringLiteral("0"), 0, 1), -1}};
    // Maps a DID to its index in flat. The entry 0 to 0 is the root, so rows with PID 0 land
    // directly under it.
    QHash<int, int> latest{{0, 0}};
    for (; read && !q.eof(); q.next()) {
        // The parent is looked up before the row itself is entered, so a parent's index is always
        // lower than its child's. The assembly from the end depends on this.
        const auto parent = latest.constFind(q.value(1).toInt());
        if (parent == latest.constEnd())
            continue;
        const bool system = q.value(3).toInt() == 1;
        const int did = q.value(0).toInt();
        flat.append({makeNode(q.value(2).toString(), QString::number(did), system ? 0 : 2, system ? 1 : 3), *parent});
        // Must follow the use of *parent, because inserting into the hash can invalidate that
        // iterator.
        latest.insert(did, int(flat.size()) - 1);
    }
    // Children come after their parents, so building from the end fills each parent whole
    // before it is moved into its own.
    QList<TreeNodes> children(flat.size());
    // Prepending restores the reading order. Say entries 1 and 3 have parent 0 and entry 2 has
    // parent 1: 3 goes to the root, 2 goes to 1, then 1 takes its finished children and is put
    // before 3, so the root shows 1, 3. Entry 0 is left out of the loop because it has no parent.
    for (int i = int(flat.size()) - 1; i > 0; --i) {
        flat[i].node.children = std::move(children[i]);
        children[flat[i].parent].prepend(std::move(flat[i].node));
    }
    flat[0].node.children = std::move(children[0]);
    nodes.append(std::move(flat[0].node));
    // After a failed read the list still holds the root node, without children.
    return read;
}

bool ReadGroupUsers(Session& session, int groupDid, QList<OrgListItem>& items)
{
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT DID,USERNAME FROM S_USER WHERE PID=? ORDER BY ")
                    + session.dialect().orderText(QStringLiteral("USERNAME")),
                {groupDid}))
        return false;
    // Items are appended without clearing the list, so a caller that refills it has to empty it
    // first.
    for (; !q.eof(); q.next())
        items.append({q.value(1).toString(), QStringLiteral("U%1").arg(q.value(0).toInt()), kOrgUserImage});
    return true;
}

int FindRoleNode(const QStringList& captionsInIndexOrder, const QString& text)
{
    for (int i = 0; i < captionsInIndexOrder.size(); ++i) {
        // An empty text is contained in every caption and so finds the first one, if there is one.
        if (captionsInIndexOrder[i].contains(text, Qt::CaseSensitive))
            return i;
    }
    return -1;
}

}  // namespace pelor
