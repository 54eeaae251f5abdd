// SPDX-License-Identifier: GPL-3.0-or-later
// The organisation trees of the two person pickers: fonds, their groups and the users of each
// group. Each tree is built in memory from one read of the groups and one of the users (users of
// a group first, then its sub-groups, both by DID), and every group is entered once, so that a
// cycle in the group parents ends.
#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>
#include <QStringList>

namespace pelor {

struct Session;

enum UserGroupKind { kFondsNode = 0, kGroupNode = 1, kUserNode = 2 };

// The data of every node of the person picker "人员选择"; the picker's answer is a list of them
// by value, valid after the picker is gone.
struct tUserAndGroupRecord {
    int DID = 0;
    int PID = 0;
    int kind = kFondsNode;
    QString DeptCode{};  // users: QZH "_" the group and its ancestors, nearest first
    QString name{};      // users: the group path from the root, joined by "-"
    QString QZH{};
    QString QZMC{};
    QString USERCODE{};
    QString USERNAME{};
    int flag = 0;
};

struct UserGroupNode {
    QString caption{};
    tUserAndGroupRecord rec{};
    int imageIndex = 0;
    int selectedIndex = 1;
    QList<UserGroupNode> children{};
};
using UserGroupNodes = QList<UserGroupNode>;

}  // namespace pelor

// Strings and lists move as their bytes, so the node lists grow without copying.
Q_DECLARE_TYPEINFO(pelor::tUserAndGroupRecord, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(pelor::UserGroupNode, Q_RELOCATABLE_TYPE);

namespace pelor {

// The department code of a user of group GroupDid in fonds Qzh: Qzh "_" the group and its
// ancestors within the fonds, nearest first, joined by "_"; empty when the group is not found.
// The logged-in user's state is not touched.
QString UserDepartmentCode(Session& session, const QString& groupDid, const QString& qzh);
// The same code from a chain collected as "<DID>," per group (empty chain, empty code).
QString DepartmentCodeOfChain(const QString& qzh, const QString& chain);

// How a caller narrows and orders the same tree. The default is the tree of "人员选择".
struct UserTreeLimits {
    // Only the fonds of this number (bound, as typed) below the root.
    bool oneFonds = false;
    QString fonds{};
    // Only users who may approve (ISEMPOWER 1, bound).
    bool approversOnly = false;
    // Groups by GID and users by USERNAME, a group's sub-groups before its users; otherwise
    // both by DID, users first.
    bool byCodeAndName = false;
    // The users' department codes, group paths and fonds; a picker that shows only names and
    // codes goes without them.
    bool departments = true;
};

// The tree of "人员选择": the root fonds row (DID 0), every other fonds under it, under each fonds
// its top groups with their users and sub-groups. False when the fonds cannot be read.
bool FillUserAndGroupTree(Session& session, UserGroupNodes& nodes, const UserTreeLimits& limits = {});

// The chain of a group from the top group of its fonds down to itself, as the user searches
// label and find their users: the fonds (number and name), then each group's DID and name.
struct GroupChain {
    QString qzh{};
    QString fondsName{};
    QList<int> dids{};
    QStringList names{};
};
using GroupChains = QHash<int, GroupChain>;  // by group DID

// The chains of every group below a top group (PID 0) whose fonds number names an S_QZH row, in
// one read of the groups; sub-groups follow their PID whatever fonds they name, each group is
// entered once (a cycle in the parents ends), and groups of no such chain are absent. With a
// fonds only the groups of that fonds number are read (bound). False when the read failed.
bool LoadGroupChains(Session& session, GroupChains& chains, const QString* fonds = nullptr);

// The paths of every group below a top group (PID 0, of any fonds): the names from the top group
// down to it, joined by "-", depth first, in one read of the groups; each group is entered once.
// False when the read failed.
bool LoadTopGroupPaths(Session& session, QHash<int, QString>& paths);

// The marks of the picker's users by tree index. Without multi-selection a new mark moves the
// only one; with it a click toggles.
class UserMarks {
public:
    explicit UserMarks(bool multiSelect = false) : m_multi(multiSelect) {}
    void Click(int treeIndex);
    bool IsMarked(int treeIndex) const { return m_marked.contains(treeIndex); }
    int LastChecked() const { return m_last; }
    // The marked indexes in tree order.
    QList<int> Marked() const;

private:
    bool m_multi;
    int m_last = -1;
    QSet<int> m_marked;
};

// The nodes of "用户列表": the key of a fonds node is "Q" QZH, of a group "G" DID, of the root
// "G0"; a user node carries its name and code instead.
struct UserListNode {
    QString caption{};
    QString key{};
    bool isUser = false;
    QString USERNAME{};
    QString USERCODE{};
    int imageIndex = 0;
    int selectedIndex = 1;
    QList<UserListNode> children{};
};
using UserListNodes = QList<UserListNode>;

// The fonds the logged-in user's roles grant (S_ROLERIGHT.BZ of the first right carrying one): the
// items each followed by ","; text after the last comma is ignored.
QStringList LoadRoleFonds(Session& session);

// The tree of "用户列表", limited to the fonds the logged-in user may see: every fonds for a
// multi-fonds administrator, else those of the roles, else the user's own. Shows
// "全宗信息库打开错!" and answers false when the fonds cannot be read (the nodes so far stay).
bool FillUserListTree(Session& session, UserListNodes& nodes);

}  // namespace pelor

Q_DECLARE_METATYPE(pelor::tUserAndGroupRecord)
Q_DECLARE_METATYPE(pelor::UserListNode)
