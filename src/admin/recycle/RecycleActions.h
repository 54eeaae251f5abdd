// SPDX-License-Identifier: GPL-3.0-or-later
// Restoring and purging one row of the recycle bin S_HSZ. A bin row is read back and checked
// before any statement: its table must be a catalogued archive or index table of its archive type
// or library, and its numbers integers; a row that fails is a failed restore or purge. Each row
// is handled in one transaction together with the removal of the bin row itself.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace pelor {

struct Session;

namespace recycletexts {
inline const QString kClearedKind = QStringLiteral("清空电子文件");
inline const QString kFileKind = QStringLiteral("删除电子文件");
}  // namespace recycletexts

// A bin row as the restore and purge take it.
struct BinRow {
    qint64 did = 0;
    QString kind;
    QString libCode;  // as the tables are named: "3", or "QT12" for a document library
    int srcId = 0;
    QString table;
    QString deletor;
    QDateTime delTime;
};

// The bin rows of these keys, in their order, read by one statement per 500 keys; a row that is
// missing or fails the checks is empty.
std::vector<std::optional<BinRow>> ReadBinRows(Session& session, const std::vector<qint64>& dids);

// The rows deleted in the bin row's act (same user, same second) live again with the children
// deleted with them, or, for cleared files, the record's ATTACHED 1 and its index rows STATUS 0;
// then the bin row goes. False, with nothing changed, when the row fails its checks or the
// restore changed nothing.
bool RestoreBinRow(Session& session, const std::optional<BinRow>& row);
bool RestoreBinRow(Session& session, qint64 did);

// The deleted rows purged for good with their recycled index rows and stored files (a volume
// with its files and theirs), then the bin row. False, with nothing changed in the database,
// when the row fails its checks or a statement failed.
bool PurgeBinRow(Session& session, const std::optional<BinRow>& row);
bool PurgeBinRow(Session& session, qint64 did);

// The rows of these keys handled in order, each in its own transaction, up to the first that
// fails; the number handled.
int RestoreBinRows(Session& session, const std::vector<qint64>& dids);
int PurgeBinRows(Session& session, const std::vector<qint64>& dids);

}  // namespace pelor
