// SPDX-License-Identifier: GPL-3.0-or-later
// The recycle bin S_HSZ: one row for every logically deleted record, from which the recycle-bin
// manager restores or purges. Written one row at a time or one per selected grid row; the
// writers never show a message.
#pragma once

#include <QDateTime>
#include <QString>

namespace pelor {

class GridAccess;
struct Session;

struct RecycleBinRow {
    QString Kind{};        // "删除", "删除文件", "删除案卷", "删除项目", "清空电子文件" …
    QString LibCode{};     // as in the operation log: "QT12" is stored as -12
    QString LibName{};
    QString Keyword{};     // archival code (project code) of the deleted row
    QString Title{};       // title (project name)
    QString SrcId{};       // DID of the deleted row
    QString SrcTChName{};  // Chinese name of the row's table
    QString SrcTEnName{};  // the row's table
    QString Deletor{};     // the deleting user's code
    QString Bz{};
    QDateTime DelTime{};   // invalid: the server time
};

// Appends one S_HSZ row; false when it was not written.
bool WriteRecycleBin(Session& session, const RecycleBinRow& row);

// One S_HSZ row per selected row of the grid, in selection order, with that row's DID, title and
// archival code. False when there is no grid or no selection, or at the first row that fails
// (rows already written stay); a read-only grid writes no row and answers true. An invalid
// time: the server's time, read once for all rows.
bool WriteGridRecycleBin(Session& session, GridAccess* grid, const QString& kind,
                         const QString& libCode, const QString& libName, const QString& tableCh,
                         const QString& tableEn, const QString& deletor, const QString& bz,
                         const QDateTime& delTime = {});

}  // namespace pelor
