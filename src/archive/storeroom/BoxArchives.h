// SPDX-License-Identifier: GPL-3.0-or-later
// 查看档案详情: what the grids of a box's archives show, and which of their rows are on loan. The
// top grid (volumes for a type with volumes, else files) is limited to the rows linked to the
// box; the loans are read for the whole box in one select per grid, not row by row.
#pragma once

#include "archive/storeroom/Storerooms.h"

#include <QSet>
#include <QString>

namespace pelor {
struct Session;
namespace storeroom {

struct BoxArchives {
    bool hasVolumes = false;
    QString volumeTable;  // D_VOL<c>; empty without volumes
    QString fileTable;    // D_FILE<c>
    QString limit;        // Alimit of both grids: the live rows
    QString linked;       // Awhere of the top grid: its rows linked to the box
    QSet<qint64> volumesOut;  // volumes with a current loan of kind 案卷
    QSet<qint64> filesOut;    // files with a current loan of kind 文件, and every file of a volume out
    bool ok = false;
    QString error;
};

// The grids and loans of the archives of a box of the storeroom's type.
BoxArchives ReadBoxArchives(Session& s, const TKuFangNodeData& room, int boxDid);

}  // namespace storeroom
}  // namespace pelor
