// SPDX-License-Identifier: GPL-3.0-or-later
// The working state of the volume-forming wizard: page one (the archive type and its page
// count), page two (the field tree, the ticked grouping entries and the sort entries), and the
// finish that writes them as one unit.
#pragma once

#include "core/TreeFillers.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

struct Session;

struct VolumeGroupEntry {
    QString chName{};
    bool ticked = false;
};

struct VolumeSortEntry {
    QString chName{};
    bool descending = false;
};

class VolumeFormingSetup {
public:
    explicit VolumeFormingSetup(Session& session);

    // "档案库选择": the live archive types in DID order.
    void Load();
    const QStringList& TypeNames() const { return m_typeNames; }
    // Choosing a type answers its stored page count (empty when there is none).
    QString ChooseType(int i);
    int TypeCode() const { return m_code; }

    // "下一步>" with the typed page count: true when page two is shown (field tree and lists
    // loaded).
    bool Next(const QString& pages);
    const TreeNodes& FieldTree() const { return m_fieldTree; }

    const QList<VolumeGroupEntry>& Groups() const { return m_groups; }
    const QList<VolumeSortEntry>& Sorts() const { return m_sorts; }
    // Drags from the tree: appended unless the list has the field.
    void DropGroup(const QString& chName);
    void DropSort(const QString& chName, bool descending);
    void RemoveGroup(int i);
    void RemoveSort(int i);
    bool MoveGroup(int i, int delta);
    bool MoveSort(int i, int delta);
    void SetGroupTicked(int i, bool on);

    // "完成": true when the wizard closes (saved).
    bool Finish();

private:
    void loadLists();

    Session& m_session;
    QList<int> m_codes;
    QStringList m_typeNames;
    int m_code = -1;
    QString m_typeName;
    QString m_pages;
    TreeNodes m_fieldTree;
    QList<VolumeGroupEntry> m_groups;
    QList<VolumeSortEntry> m_sorts;
};

}  // namespace pelor
