// SPDX-License-Identifier: GPL-3.0-or-later
// One S_GROUP row as the group dialog "组信息" creates or edits it: its name, institutional
// history and integer group code.
#pragma once

#include <QString>

namespace pelor {

struct Session;

class GroupRecord {
public:
    explicit GroupRecord(Session& session);

    // Set by the caller: GroupDid of an existing group, or FondsCode and ParentDid of a new one.
    QString GroupDid;
    QString FondsCode;
    QString ParentDid;
    // The name saved last.
    QString GroupName;

    // Reads GNAME, BZ and GID of an existing group (a new one opens empty); false when the row
    // cannot be read.
    bool Load();
    QString Name() const { return m_name; }
    QString History() const { return m_history; }
    QString Code() const { return m_code; }

    // 确定 is enabled exactly while the trimmed name is not empty.
    static bool OkEnabled(const QString& name);

    // 确定: a code that is no integer is refused with its box and nothing is written; otherwise
    // the row is inserted (numbered) or updated in one transaction. False, with the database's
    // message after the rollback, when that failed.
    bool Save(const QString& name, const QString& history, const QString& code);

private:
    Session& m_s;
    QString m_name;
    QString m_history;
    QString m_code;
};

}  // namespace pelor
