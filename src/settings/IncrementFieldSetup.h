// SPDX-License-Identifier: GPL-3.0-or-later
// The working state of the window "目标字段选择": page one (fonds, the chosen table's fields
// with their ticks, the target field) and page two (candidate fields, the numbered grouping
// entries, no grouping, length and whole-table counting).
#pragma once

#include "core/Lookups.h"
#include "settings/IncrementFieldRules.h"

namespace pelor {

struct Session;

struct GroupEntry {
    int number = 0;
    QString chName{};
    QString fieldName{};
};

class IncrementFieldSetup {
public:
    explicit IncrementFieldSetup(Session& session);

    // Page one: the fonds list, the first one chosen.
    void Load();
    QStringList FondsTexts() const;
    void SelectFonds(int i);
    QString Fonds() const { return m_fonds; }

    // A node of the archive-type tree: its code, level (1 file, 2 volume, 3 project; any other
    // for a type node) and table.
    void ChooseNode(int code, int level, const QString& table);
    const TArrColInfo& Fields() const { return m_fields; }
    const QList<bool>& Ticks() const { return m_ticks; }
    // A tick set or cleared by the user; clearing one with a rule asks and may delete the rule
    // with its index. Answers whether the field is ticked afterwards.
    bool SetTicked(int i, bool ticked);
    // "下一步" with the selected field; true when page two is shown.
    bool Next(int selected);

    // Page two.
    const TArrColInfo& Candidates() const { return m_fields; }
    const QList<GroupEntry>& Groups() const { return m_groups; }
    // A candidate dropped onto the grouping list.
    void DropGroup(int candidate);
    // A double-clicked grouping entry.
    void RemoveGroup(int i);
    bool NoGrouping() const { return m_noGrouping; }
    void SetNoGrouping(bool on) { m_noGrouping = on; }
    int Length() const { return m_length; }  // 0 none chosen
    void SetLength(int length) { m_length = length; }
    bool AllData() const { return m_allData; }
    void SetAllData(bool on) { m_allData = on; }
    QString DestField() const { return m_destField; }

    // "保存": true when the window closes (saved or failed).
    bool Save();

private:
    void loadPageTwo();

    Session& m_session;
    QList<tQZHRec> m_fondsList;
    QString m_fonds;
    int m_code = 0;
    int m_levelDigit = 0;
    QString m_level;
    QString m_table;
    TArrColInfo m_fields;
    QList<bool> m_ticks;
    QString m_destField;
    QString m_destChName;
    QList<GroupEntry> m_groups;
    bool m_noGrouping = false;
    int m_length = 0;
    bool m_allData = false;
};

}  // namespace pelor
