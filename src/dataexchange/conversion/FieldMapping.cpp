// SPDX-License-Identifier: GPL-3.0-or-later
#include "dataexchange/conversion/FieldMapping.h"

#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/Lookups.h"
#include "core/Query.h"
#include "core/Session.h"

namespace pelor {

// Keeps three lists, the source names, the target rows and the parent rows, and edits the latter
// two by row index, ignoring an index out of range. A caption ties a row to a field, and an empty
// one means unmapped. New source fields clear the target captions, and a new target rebuilds its
// rows, so restore() must come after both. The parent captions survive a change of source because
// they name child fields, not source fields. RememberMapping writes the table that restore()
// reads.
void FieldMapping::setSourceFields(const QStringList& fields)
{
    m_source = fields;
    for (auto& row : m_target)
        row.caption.clear();
}

void FieldMapping::setTarget(Session& session, const QString& table, const QString& parentTable)
{
    clearTarget();
    for (const TColInfo& c : GetUserColumns(session, table))
        m_target.append({QString(), c.FieldName, c.ChName, QString()});
    // Follows the parent's name, not its columns: a parent without user columns still counts as
    // present, with an empty list.
    m_hasParent = !parentTable.isEmpty();
    if (m_hasParent) {
        for (const TColInfo& c : GetUserColumns(session, parentTable))
            m_parent.append({QString(), c.ChName, c.FieldName});
    }
}

void FieldMapping::clearTarget()
{
    m_target.clear();
    m_parent.clear();
    m_hasParent = false;
}

void FieldMapping::setTargetRows(const QList<TargetFieldRow>& rows)
{
    clearTarget();
    m_target = rows;
}

void FieldMapping::mapSource(int sourceIndex, int targetRow)
{
    if (sourceIndex >= 0 && sourceIndex < m_source.size())
        dropOnTarget(targetRow, m_source.at(sourceIndex));
}

void FieldMapping::unmapTarget(int targetRow) { dropOnTarget(targetRow, QString()); }

void FieldMapping::clearParent(int parentRow) { dropOnParent(parentRow, QString()); }

// Takes the name as given, without looking it up in the source fields, and one name may sit on
// several rows.
void FieldMapping::dropOnTarget(int targetRow, const QString& name)
{
    if (targetRow >= 0 && targetRow < m_target.size())
        m_target[targetRow].caption = name;
}

void FieldMapping::dropOnParent(int parentRow, const QString& name)
{
    if (parentRow >= 0 && parentRow < m_parent.size())
        m_parent[parentRow].caption = name;
}

void FieldMapping::setDefaultValue(int targetRow, const QString& text)
{
    if (targetRow >= 0 && targetRow < m_target.size())
        m_target[targetRow].defaultValue = text.trimmed();
}

// Names the target by its Chinese name, whereas parentLinks() names the parent's column by
// fieldName.
MappingPairs FieldMapping::pairs() const
{
    MappingPairs out;
    for (const auto& row : m_target) {
        if (!row.caption.trimmed().isEmpty())
            out.append({row.caption.trimmed(), row.chName.trimmed()});
    }
    return out;
}

MappingPairs FieldMapping::parentLinks() const
{
    MappingPairs out;
    for (const auto& row : m_parent) {
        if (!row.caption.trimmed().isEmpty())
            out.append({row.caption.trimmed(), row.fieldName.trimmed()});
    }
    return out;
}

void FieldMapping::restore(Session& session)
{
    Query q(session.db());
    for (const QString& field : m_source) {
        if (!q.open(QStringLiteral("SELECT DESTNAME FROM S_SHJZHHDY WHERE SRCNAME=?"), {field}))
            continue;
        QStringList names;
        // Two rows are enough to show that the name is ambiguous, so reading stops there.
        for (; !q.eof() && names.size() < 2; q.next())
            names.append(q.text(QStringLiteral("DESTNAME")).trimmed());
        q.close();
        // A name with no remembered row is skipped here as well, so it does not reach the match by
        // its own name below.
        if (names.size() != 1)
            continue;
        bool placed = false;
        // If "TITLE" was remembered as "题名", the first row with that Chinese name takes TITLE.
        // Only when there is none do the rows named "TITLE" take it. A later source field matching
        // the same row replaces the earlier one.
        for (auto& row : m_target) {
            if (row.chName == names.first()) {
                row.caption = field;
                placed = true;
                break;
            }
        }
        if (placed)
            continue;
        for (auto& row : m_target) {
            if (row.chName == field)
                row.caption = field;
        }
    }
}

bool RememberMapping(Session& session, const MappingPairs& pairs)
{
    Database& db = session.db();
    const QString lock = session.dialect().lockTable(QStringLiteral("S_SHJZHHDY"));
    bool all = true;
    for (const auto& [source, target] : pairs) {
        // The chain stops at the first failure. Deleting before inserting replaces the name's old
        // target, so that restore() finds a single row.
        const bool done = db.begin() && TakeLock(db, lock)
            && db.exec(QStringLiteral("DELETE FROM S_SHJZHHDY WHERE SRCNAME=?"), {source})
            && db.exec(QStringLiteral("INSERT INTO S_SHJZHHDY (SRCNAME, DESTNAME) VALUES (?, ?)"), {source, target});
        // When done, a failed commit marks the failure. Otherwise the rollback runs only if a
        // transaction is open, as begin() itself may have failed, and the comma's true marks the
        // failure whatever the rollback returns.
        if (done ? !db.commit() : (db.inTransaction() && db.rollback(), true))
            all = false;
    }
    return all;
}

}  // namespace pelor
