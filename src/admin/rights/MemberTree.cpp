// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/rights/MemberTree.h"

#include "core/Database.h"
#include "core/FunctionRights.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/SqlBinds.h"
#include "core/UserState.h"

#include <QHash>

#include <functional>

namespace pelor {

namespace {

// The digit of a stored mask position; anything else says nothing.
int FlagOf(QChar c)
{
    // The digits are consecutive code units, so '2' gives 2, while '7' or a letter gives 0.
    return c >= QLatin1Char('0') && c <= QLatin1Char('3') ? c.unicode() - '0' : 0;
}

}  // namespace

// For n = 3 the result is "?,?,?"; for n = 0 it is empty, which would leave IN () without a value.
// The callers here therefore skip empty lists before building a statement.
QString BindMarks(int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += i ? QStringLiteral(",?") : QStringLiteral("?");
    return s;
}

// Groups and users carry their DID as id, but a fonds carries the text of QZH, which need not be a
// number.
bool MemberNode::CanHoldRights() const
{
    return IntOf(id).has_value();
}

MemberTree::MemberTree(Session& session, const RecordRightsInput* records)
    : m_session(session), m_records(records)
{
}

// The tree takes ownership and the caller gets a plain pointer. It stays valid while the list
// grows, because the vector moves the unique_ptr and not the node; LoadMembers relies on this when
// it collects users and groups for the rights queries.
MemberNode* MemberTree::add(MemberNode* parent, std::unique_ptr<MemberNode> node)
{
    node->parent = parent;
    auto& list = parent ? parent->children : m_roots;
    list.push_back(std::move(node));
    return list.back().get();
}

bool MemberTree::LoadMembers(MemberNode* parent, const QString& id, const QString& kind)
{
    Query q(m_session.db());
    // Copies the connection's message at the moment of failure, for LastError.
    auto fail = [&] {
        m_error = m_session.db().lastError();
        return false;
    };
    if (id == QStringLiteral("0")) {
        const bool super = m_session.state && IsSuperUser(*m_session.state);
        // The rule dialog never offers the fonds named PELOR to the super user.
        const QString all = m_records ? QStringLiteral("SELECT * FROM S_QZH WHERE QZH IS NOT NULL ORDER BY DID")
                                      : QStringLiteral("SELECT * FROM S_QZH WHERE (QZMC<>'PELOR') AND (QZH IS NOT NULL) "
                                                       "ORDER BY DID");
        // The super user gets the whole list; anyone else gets only the fonds whose QZH equals
        // their own. Without a session state an empty string is bound.
        const bool ran = super ? q.open(all)
                               : q.open(QStringLiteral("SELECT * FROM S_QZH WHERE QZH=? ORDER BY DID"),
                                        {m_session.state ? m_session.state->CurrentUser.QZH : QString()});
        if (!ran)
            return fail();
        for (; !q.eof(); q.next()) {
            auto n = std::make_unique<MemberNode>();
            n->id = q.text(QStringLiteral("QZH")).trimmed();
            n->kind = kFondsMember;
            n->text = q.text(QStringLiteral("QZMC")).trimmed();
            // Only the super user's fonds are marked as having something below them.
            n->hasChildren = super;
            add(parent, std::move(n));
        }
        return true;
    }
    // Groups and users need a node to hang from, so without a parent nothing is added and the call
    // still succeeds.
    if (!parent)
        return true;

    // Users are kept apart from groups because S_DAOPER tells them apart by ISUSER: a user and a
    // group may share the same DID, and one common lookup would mix up their rights. Users are
    // also added first, so they precede the subgroups in the tree and in its pages.
    std::vector<MemberNode*> users;
    if (kind == QStringLiteral("1")) {
        if (!q.open(QStringLiteral("SELECT DID,USERNAME FROM S_USER WHERE PID=? ORDER BY DID"), {IntBind(id)}))
            return fail();
        for (; !q.eof(); q.next()) {
            auto n = std::make_unique<MemberNode>();
            n->id = q.text(QStringLiteral("DID")).trimmed();
            n->kind = kUserMember;
            n->text = q.text(QStringLiteral("USERNAME")).trimmed();
            n->image = 2;
            users.push_back(add(parent, std::move(n)));
        }
    }
    // The two cases use different keys: a fonds finds its top groups by the text in QZH with
    // PID=0, a group finds its subgroups by its own DID in PID.
    const bool ran = kind == QStringLiteral("2")
        ? q.open(QStringLiteral("SELECT DID,GNAME FROM S_GROUP WHERE PID=0 AND QZH=? ORDER BY DID"), {id})
        : q.open(QStringLiteral("SELECT DID,GNAME FROM S_GROUP WHERE PID=? ORDER BY DID"), {IntBind(id)});
    if (!ran)
        return fail();
    std::vector<MemberNode*> groups;
    for (; !q.eof(); q.next()) {
        auto n = std::make_unique<MemberNode>();
        n->id = q.text(QStringLiteral("DID")).trimmed();
        n->kind = kGroupMember;
        n->text = q.text(QStringLiteral("GNAME")).trimmed();
        // Assumed without a query; Expand clears it once a load finds no children.
        n->hasChildren = true;
        groups.push_back(add(parent, std::move(n)));
    }
    q.close();
    if (!m_records)
        return true;
    // The order matters for users: readRights overwrites all their flags from the permanent mask,
    // then readTempGrants sets single positions on top. The other way round, the permanent mask
    // would wipe out the temporary grants. Groups get permanent rights only.
    return readRights(users, 1) && readTempGrants(users) && readRights(groups, 0);
}

bool MemberTree::Expand(MemberNode& node)
{
    // Once a load has succeeded, choosing the node again must not add its children a second time.
    // Users never have children.
    if (node.loaded || node.kind == kUserMember)
        return true;
    // Translates the node's kind into the code LoadMembers expects: "2" for a fonds, "1" for a
    // group.
    if (!LoadMembers(&node, node.id, node.kind == kFondsMember ? QStringLiteral("2") : QStringLiteral("1")))
        return false;
    node.loaded = true;
    if (node.children.empty())
        node.hasChildren = false;
    return true;
}

// The first matching row per member, over the selected records in their lists: the rights of
// a member with rows on only some records are those of the first such row.
bool MemberTree::readRights(const std::vector<MemberNode*>& members, int isUser)
{
    QHash<int, MemberNode*> byId;
    // Members without an integer id cannot match GID, so they are left out and keep their zero
    // flags.
    for (MemberNode* m : members)
        if (auto v = IntOf(m->id))
            byId.insert(*v, m);
    if (byId.isEmpty())
        return true;
    // Taken from the hash and not from members, so the ids bound are exactly the ones that can be
    // looked up again.
    QVariantList ids;
    for (auto it = byId.cbegin(); it != byId.cend(); ++it)
        ids << it.key();
    // Shared by all lists, so a row found in an earlier list beats any in a later one. With lists
    // {10,11} and {20}, a member with rows on 11 and 20 gets the mask of 11.
    QHash<int, bool> seen;
    Query q(m_session.db());
    for (const auto& dids : m_records->didLists) {
        if (dids.isEmpty())
            continue;
        // The binds must follow the order of the marks: ISUSER, SRCTBL, the member ids, then the
        // records. Two members and three records make seven values.
        QVariantList binds{isUser, m_records->table};
        binds << ids;
        for (qint64 d : dids)
            binds << d;
        if (!q.open(QStringLiteral("SELECT GID,QX FROM S_DAOPER WHERE ISUSER=? AND SRCTBL=? AND GID IN (")
                        + BindMarks(ids.size()) + QStringLiteral(") AND PID IN (") + BindMarks(dids.size())
                        + QStringLiteral(") ORDER BY DID"),
                    binds)) {
            m_error = m_session.db().lastError();
            return false;
        }
        for (; !q.eof(); q.next()) {
            const int gid = q.value(QStringLiteral("GID")).toInt();
            if (seen.value(gid))
                continue;
            // Marked before the mask is examined, so a first row with an empty mask also settles
            // the member: the flags stay 0 and later rows are ignored.
            seen.insert(gid, true);
            QString qx = q.text(QStringLiteral("QX")).trimmed();
            if (qx.isEmpty())
                continue;
            // A four-digit mask says nothing about the fifth right: "2111" is read as "21110".
            if (qx.size() == 4)
                qx += QLatin1Char('0');
            MemberNode* m = byId.value(gid);
            // A user's first position is not taken from the mask but set to 0 below. The mask
            // "12123" gives a user 0,2,1,2,3 and a group 1,2,1,2,3.
            for (int i = isUser ? 1 : 0; i < 5; ++i)
                m->flags[i] = i < qx.size() ? FlagOf(qx.at(i)) : 0;
            if (isUser)
                m->flags[0] = 0;
        }
    }
    return true;
}

// A user's temporary grants: the first row is the one the panel shows; each row sets the flag
// of its kind (有 unless refused).
bool MemberTree::readTempGrants(const std::vector<MemberNode*>& users)
{
    QHash<int, MemberNode*> byId;
    for (MemberNode* m : users)
        if (auto v = IntOf(m->id))
            byId.insert(*v, m);
    if (byId.isEmpty())
        return true;
    QVariantList ids;
    for (auto it = byId.cbegin(); it != byId.cend(); ++it)
        ids << it.key();
    Query q(m_session.db());
    for (const auto& dids : m_records->didLists) {
        if (dids.isEmpty())
            continue;
        QVariantList binds{m_records->table};
        binds << ids;
        for (qint64 d : dids)
            binds << d;
        if (!q.open(QStringLiteral("SELECT DID,GID,QXLX,CLJG FROM S_TMPRIGHT WHERE ISUSER=1 AND SRCTENNAME=? AND GID IN (")
                        + BindMarks(ids.size()) + QStringLiteral(") AND PID IN (") + BindMarks(dids.size())
                        + QStringLiteral(") ORDER BY DID"),
                    binds)) {
            m_error = m_session.db().lastError();
            return false;
        }
        for (; !q.eof(); q.next()) {
            MemberNode* m = byId.value(q.value(QStringLiteral("GID")).toInt());
            if (!m)
                continue;
            // Set once, so the lowest DID within the first list that has a row is kept.
            if (!m->tempRow)
                m->tempRow = q.value(QStringLiteral("DID")).toLongLong();
            // QXLX 1 to 4 indexes flags directly, which is mask positions 2 to 5; position 1 has
            // no temporary grant. CLJG 1 clears the flag to 0 and does not set 2. Unlike in
            // readRights, later rows overwrite earlier ones, so the last row of a kind decides.
            const int qxlx = q.value(QStringLiteral("QXLX")).toInt();
            if (qxlx >= 1 && qxlx <= 4)
                m->flags[qxlx] = q.value(QStringLiteral("CLJG")).toInt() == 1 ? 0 : 1;
        }
    }
    return true;
}

// The result is a snapshot of pointers the tree still owns. Nodes loaded afterwards are not in it,
// so call again after Expand.
std::vector<MemberNode*> MemberTree::Nodes() const
{
    std::vector<MemberNode*> out;
    // Depth first, each node before its children, siblings in order.
    std::function<void(const std::vector<std::unique_ptr<MemberNode>>&)> walk =
        [&](const std::vector<std::unique_ptr<MemberNode>>& list) {
            for (const auto& n : list) {
                out.push_back(n.get());
                // The lambda recurses through walk, which is why it is a std::function captured by
                // reference and not auto.
                walk(n->children);
            }
        };
    walk(m_roots);
    return out;
}

int MemberTree::PageCount(const MemberNode& node)
{
    const int n = static_cast<int>(node.children.size());
    // Integer division rounded up: 41 children give (41+19)/20 = 3 pages, 20 give 1, none give 0.
    return (n + kMembersPerPage - 1) / kMembersPerPage;
}

std::vector<MemberNode*> MemberTree::Page(const MemberNode& node, int page)
{
    std::vector<MemberNode*> out;
    // Page 3 starts at index 40. A page of 0 or less reads as the first, and one past the end
    // returns an empty list.
    const size_t from = static_cast<size_t>(std::max(page - 1, 0)) * kMembersPerPage;
    for (size_t i = from; i < node.children.size() && i < from + kMembersPerPage; ++i)
        out.push_back(node.children[i].get());
    return out;
}

QString MemberTree::SelectionText(const std::vector<const MemberNode*>& selected)
{
    const int n = static_cast<int>(selected.size());
    if (n == 0)
        return QStringLiteral("没有选择用户或组");
    if (n == 1)
        return selected.front()->text;
    // With 2 per user and 0 per group or fonds, the sum alone tells the cases apart: two users and
    // a group add up to 4, which is neither 6 nor 0, so the mixed text is used.
    int images = 0;
    for (const MemberNode* m : selected)
        images += m->image;
    if (images == 2 * n)
        return QStringLiteral("选择了%1用户").arg(n);
    if (images == 0)
        return QStringLiteral("选择了%1个组").arg(n);
    return QStringLiteral("选择了%1个组或者用户").arg(n);
}

int MemberTree::SelectionState(const std::vector<const MemberNode*>& selected, int position)
{
    const int n = static_cast<int>(selected.size());
    if (n == 0 || position < 1 || position > 5)
        return 0;
    int sum = 0;
    int grants = 0;
    for (const MemberNode* m : selected) {
        sum += m->flags[position - 1];
        grants += m->flags[position - 1] == 1;
    }
    // All granting shows 有; a sum of n made of nothing and refusals is no grant.
    if (grants == n)
        return 1;
    if (sum == 2 * n)
        return 2;
    // One grant and one refusal among two members sum to 3, between 2 and 4, and show as mixed.
    // One grant beside a member without a setting sums to 1 and shows as neither.
    if (sum > n && sum < 2 * n)
        return -1;
    return 0;
}

QString MemberTree::FlagText(int flag)
{
    switch (flag) {
    case 1: return QStringLiteral("有权限");
    case 2: return QStringLiteral("无权限");
    case 3: return QStringLiteral("-");
    default: return {};
    }
}

}  // namespace pelor
