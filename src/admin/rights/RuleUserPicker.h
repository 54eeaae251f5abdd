// SPDX-License-Identifier: GPL-3.0-or-later
// The user picker of the rule dialog "用户查询": every named user but the super user whose group
// lies in a fonds chain, with the department path of names and the path of members-tree ids
// that leads to him (fonds number, group DIDs from the top group down, his DID). One select of
// the groups and one of the users; searched in memory.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

struct Session;

struct PickerUser {
    QString department;  // fonds name ">" top group … ">" own group
    QString name;
    QString code;
    int did = 0;
    QString groupIds;    // fonds number ">" group DIDs from the top group down
};

class RuleUserPicker {
public:
    enum class SearchBy { Name, Department };
    // The grey text of the empty search box; typing it searches nothing.
    static QString Placeholder() { return QStringLiteral("输入查询信息..."); }

    // False when a read failed (the list is empty then).
    bool Load(Session& session);
    const QList<PickerUser>& Users() const { return m_users; }

    // The indexes of the users whose name or department path contains the text, in list order.
    // *searched is false (and nothing found) for an empty text or the placeholder: the full list
    // stays.
    QList<int> Search(const QString& text, SearchBy by, bool* searched = nullptr) const;
    // 确定 on the user at index: the ids of the first user listed under his department path and
    // name (two of one name in one group give the first one's).
    QStringList Ids(int index) const;

private:
    QList<PickerUser> m_users;
};

}  // namespace pelor
