// SPDX-License-Identifier: GPL-3.0-or-later
// Logical deletion and the state cascade of archive rows. Rows are never removed by the data
// windows: deletion sets STATUS 1 with the deleting user and time, after a recycle-bin row was
// written, and a change made on a project or volume row is carried down to its volumes and files.
// Every routine that changes several rows does so as one unit (a transaction, or a savepoint
// inside the caller's): when any statement fails, none of its changes stay.
#pragma once

#include <QString>
#include <QVariantList>

namespace pelor {

class GridAccess;
struct Session;

// 1 for a project table (the name contains D_P_PRJ, D_PRJ or D_D_PRJ), 2 for a volume table
// (D_P_VOL, D_VOL, D_D_VOL), 3 for a file table (D_P_FILE, D_FILE, D_D_FILE), 4 for any other.
int TableLevelOf(const QString& table);
// The text after the first of the prefixes D_PRJ, D_VOL, D_FILE, E_FILE, W_FW, E_FILEFW, W_SF,
// E_FILESW, W_QT, E_FILEQT found in the name (tried in that order); empty when none is.
QString TableCodeAfterPrefix(const QString& table);
// The table of the same family one level down or up: D_PRJ3 → D_VOL3 / D_FILE3, X_D_VOL3 →
// X_D_FILE3 (the level word replaced in place); empty when the name has no such word.
QString SiblingTable(const QString& table, const QString& levelWord);

// Applies SetText (a SET clause, "Set STATUS=1,…", whose placeholders take setBinds) to row Did of
// Table where Condition holds, and to its children by the level the name shows: a name containing
// PRJ cascades to the project's volumes and their files (or to its files when the type has no
// volumes), one containing VOL to the volume's files; every statement carries Condition (empty
// counts as "1=1"). The placeholders of Condition take condBinds at every place the condition
// stands (after the SET values, before the DID). A failing project cascade shows the failing
// statement. True when all ran; rowChanged, when given, receives how many rows the statement on
// the row itself changed (0 when the condition did not hold for it).
bool UpdateRecordCascade(Session& session, int did, const QString& table, const QString& setText,
                         const QString& condition, const QVariantList& setBinds = {},
                         const QVariantList& condBinds = {}, int* rowChanged = nullptr);

// The cascade of UpdateRecordCascade for every selected row of the grid, all or nothing, as set
// statements over lists of up to 500 DIDs. In the collection module a row the user created takes
// the condition widened by " or ATTREX=1". A SET text that changes STATUS makes the grid
// recompute its volume sums (per row for a top grid, once for the parent grid's current row
// otherwise). "请先选择数据!" and false without a grid or a selection. When a project's
// cascade fails, its failing statement is shown after the rollback; with failedStatement it is
// handed back instead (empty otherwise), for a caller whose own transaction is still open.
bool UpdateSelectedRecords(Session& session, GridAccess* grid, const QString& table,
                           const QString& setText, const QString& condition,
                           const QVariantList& setBinds = {}, QString* failedStatement = nullptr);

// Deletes the selected rows with their children logically, with their recycle-bin and
// operation-log rows, as one transaction (a savepoint inside the caller's). Condition empty
// means live rows ("STATUS=0"). With ShowMessages it asks first and reports "删除成功" or
// "删除失败". True when committed.
bool DeleteSelectedRecords(Session& session, GridAccess* grid, const QString& table,
                           const QString& libCode, const QString& condition, bool showMessages);

// The state of one file, volume or project row and its children, for the appraisal and
// destroyed-data windows. With Log an operation-log and a recycle-bin row are written first. The
// file variant ignores Condition (empty counts as "1=1"). All or nothing; false when the log or
// any update failed.
bool SoftDeleteFileRows(Session& session, int did, const QString& table, const QString& condition,
                        int attr, int attrex, int status, bool log);
bool SoftDeleteVolumeRows(Session& session, int did, const QString& table,
                          const QString& condition, int attr, int attrex, int status, bool log);
bool SoftDeleteProjectRows(Session& session, int did, const QString& table,
                           const QString& condition, int attr, int attrex, int status, bool log);

}  // namespace pelor
