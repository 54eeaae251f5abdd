// SPDX-License-Identifier: GPL-3.0-or-later
// The field mapping of the import wizards: the source fields, the target's user fields each with
// the source field mapped onto it (and a default value the import does not read), the parent
// table's fields each with the child field that links to it; the gestures that edit them, and
// the memory of source names onto target Chinese names in S_SHJZHHDY.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace pelor {

struct Session;

struct TargetFieldRow {
    QString caption;  // the mapped source field; empty = not imported
    QString fieldName;
    QString chName;
    QString defaultValue;
};

struct ParentFieldRow {
    QString caption;  // the child field that links to this parent field; empty = not used
    QString chName;
    QString fieldName;
};

using MappingPairs = QList<QPair<QString, QString>>;  // (source field, target CHNAME)

class FieldMapping {
public:
    // The source fields; every target caption is cleared.
    void setSourceFields(const QStringList& fields);
    // The target's user fields (captions and default values empty), and the parent table's when
    // there is one (an empty parent hides the parent list).
    void setTarget(Session& session, const QString& table, const QString& parentTable);
    void clearTarget();
    // The target rows as given (a wizard that lists a whole field catalogue), no parent list.
    void setTargetRows(const QList<TargetFieldRow>& rows);

    const QStringList& sourceFields() const { return m_source; }
    const QList<TargetFieldRow>& targetRows() const { return m_target; }
    const QList<ParentFieldRow>& parentRows() const { return m_parent; }
    bool hasParent() const { return m_hasParent; }

    // ">" and the double-click on a source field: the target row takes the source field.
    void mapSource(int sourceIndex, int targetRow);
    // "<": the target row is no longer imported.
    void unmapTarget(int targetRow);
    // A double-click on either lower list clears the parent row's link.
    void clearParent(int parentRow);
    // A name carried with the mouse and released over a row.
    void dropOnTarget(int targetRow, const QString& name);
    void dropOnParent(int parentRow, const QString& name);
    void setDefaultValue(int targetRow, const QString& text);

    // The pairs handed to the import: one per mapped target row, in list order, both trimmed.
    MappingPairs pairs() const;
    // The links handed to the parent linking: (child field, parent FIELDNAME) per used row.
    MappingPairs parentLinks() const;

    // Offers the remembered mapping again: a source name remembered once maps onto the first
    // target row of that Chinese name, or, when the target has none, onto the rows whose
    // Chinese name is the source name itself; a name remembered twice stays unmapped.
    void restore(Session& session);

private:
    QStringList m_source;
    QList<TargetFieldRow> m_target;
    QList<ParentFieldRow> m_parent;
    bool m_hasParent = false;
};

// Remembers each pair in its own short transaction under the table's lock, so that two clients
// remembering one name leave one row for it; a pair that fails is skipped. False when any failed.
bool RememberMapping(Session& session, const MappingPairs& pairs);

}  // namespace pelor
