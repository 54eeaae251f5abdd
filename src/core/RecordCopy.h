// SPDX-License-Identifier: GPL-3.0-or-later
// Duplicating archive rows inside their own tables, by INSERT … SELECT statements composed from
// the field catalogue: the hand-over of a row to another user (the collection workspace hands a
// project, its volumes, files and electronic files over one by one, each copy chained to the copy
// of its parent), and the copy of a project, volume or file with everything below it. Each copy
// is one unit: it is made whole or not at all.
#pragma once

#include <QString>

namespace pelor {

struct Session;

// Copies row Did of Table for user UserCode in fonds Fonds under parent NewPid (-1 for a top-level
// row): a new DID, ATTREX 1, CREATOR the user and, for archive rows, QZH the fonds and BMID the
// user's department there; marks the source with ATTREX 1 in the same transaction. The copy's DID,
// or -1 after "移交出错" (nothing changed then).
int HandOverRecord(Session& session, const QString& table, const QString& fonds,
                   const QString& userCode, int did, int newPid);

// Copies row Did of Table under parent NewPid with its archival code prefixed "复制"; a file row
// is copied with its electronic-file index rows. The copy's DID, or -1 after "复制出错" or
// "电子文件复制出错" (nothing copied then).
int CopyRecord(Session& session, const QString& table, int newPid, int did);

// Copies a project with its volumes and their files (its files, for a type without volumes), a
// volume with its files, or a file, all or nothing. The DID of the top copy, or -1.
int CopyChildRecords(Session& session, const QString& table, int newPid, int did);

}  // namespace pelor
