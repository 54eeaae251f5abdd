// SPDX-License-Identifier: GPL-3.0-or-later
// The users of the user search "用户查询": every user with a name (never the super user) whose
// group lies below a top group of a fonds, labelled by department, read in one select of the
// groups and one of the users and searched in memory.
#pragma once

#include "controls/trees/UserPickers.h"

#include <QList>
#include <QString>

namespace pelor {

struct Session;

struct DirectoryUser {
    QString department;  // fonds name "-" top group ["-" own group]
    QString name;
    QString code;
    int did = 0;
};

class UserDirectory {
public:
    enum class SearchBy { Name, Department };

    // Reads the users the logged-in user may look for: those of his fonds (by their group's
    // fonds number), or everybody for the super user and a multi-fonds administrator. False when
    // a read failed (the list is empty then).
    bool Load(Session& session);

    const QList<DirectoryUser>& Users() const { return m_users; }
    // The indexes of the users whose name or department contains the text (case-sensitive), in
    // list order.
    QList<int> Search(const QString& text, SearchBy by) const;

    // The department label of a group: the fonds name and the top group's name, and the group's
    // own name when it lies below the top group; empty when the group is in no chain.
    static QString DepartmentLabel(const GroupChain& chain);

private:
    QList<DirectoryUser> m_users;
};

}  // namespace pelor
