// SPDX-License-Identifier: GPL-3.0-or-later
// Saving per-record rights of the selected records for the members whose rights were set in the
// dialog: permanent rows of S_DAOPER, or the four temporary grants of S_TMPRIGHT per record.
// The whole save is one transaction: a failure writes nothing and keeps the old rows.
#pragma once

#include "admin/rights/MemberTree.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace pelor {

class Progress;
struct Session;

// The panel's temporary grant, the same for every member and record.
struct TempGrantPanel {
    bool byTime = false;       // 按时间, else 按次数
    QString count;             // the count box; empty writes 0 uses
    QDateTime from, to;        // start and end of 按时间
    // 电子文件浏览, 电子文件下载, 原文借阅, 原文打印: "有" selected (CLJG 0), else refused.
    std::array<bool, 4> granted{};
};

struct RecordRightsSave {
    const RecordRightsInput* records = nullptr;
    int typeCode = 0;
    // Every node of the tree in tree order; only the changed ones are written.
    std::vector<MemberNode*> nodes;
    // Set when 属于临时权限 is ticked.
    const TempGrantPanel* temporary = nullptr;
};

// A stored temporary grant as the panel shows it: the method, the span and the count.
struct StoredTempGrant {
    bool byTime = false;
    QDateTime from, to;
    QString count;
};
std::optional<StoredTempGrant> ReadTempGrant(Session& session, qint64 did);

// Writes the rows; false with the database's message in error when anything failed (then
// nothing was written).
bool SaveRecordRights(Session& session, const RecordRightsSave& save, Progress& progress, QString* error);

}  // namespace pelor
