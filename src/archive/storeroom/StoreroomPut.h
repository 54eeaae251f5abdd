// SPDX-License-Identifier: GPL-3.0-or-later
// Putting a record into a shelf position, the record's current place, emptying and renaming
// boxes, and the position the location picker remembers while the program runs.
#pragma once

#include "archive/storeroom/SideMap.h"

#include <QString>
#include <functional>
#include <optional>

namespace pelor {

struct Session;

namespace storeroom {

inline const QString kNoRoomLeft = QStringLiteral("此阁内的剩余宽度不够,请重新选择。");
inline const QString kChoosePosition = QStringLiteral("请选择一个位置");

struct PutRequest {
    int layer = 0;
    int cell = 0;
    int position = 0;      // the box's first centimetre, or the first free one of the cell
    int recordDid = 0;
    QString recordTitle;
    // Asked for the width of a new box when the storeroom's boxes have no fixed width ("设置档案盒
    // 宽度"); no value cancels the put.
    std::function<std::optional<int>(int preset)> askWidth;
};

enum class PutStatus { Done, Same, NoRoom, Cancelled, Failed };

struct PutResult {
    PutStatus status = PutStatus::Failed;
    QString location;  // the location text on Done and Same
    QString error;     // the database's message on Failed
};

// Puts the record into the position as one transaction under the side's work lock: the cell's
// boxes are read again inside it, so a place taken meanwhile is refused (NoRoom) and nothing is
// written. The record's old box loses it: removed, with the boxes after it in its cell moved left,
// when the record was its only archive.
PutResult PutRecord(Session& s, const TKuFangNodeData& room, const Side& side, const SideMap& map,
                    const PutRequest& request);

// Where a record is shelved, through the type's link table.
struct RecordPlace {
    QString roomCode;
    QString sideCode;
    int sideDid = 0;
    int layer = 0;
    int cell = 0;
    int position = 0;
    bool found = false;
};
RecordPlace FindRecordPlace(Session& s, int libCode, int recordDid);

// Deletes a box and every link to it in one transaction.
bool EmptyBox(Session& s, int libCode, int boxDid);
// Sets a box's title by hand (AUTOTITLE 0); the text is trimmed.
bool RenameBox(Session& s, int boxDid, const QString& title);

// The picker's memory for the program run: the type of the last call and the last position put
// ("location-position").
struct PickerMemory {
    QString libCode;
    QString lastPosition;
    // A call for another type forgets the last position.
    void startCall(const QString& code);
    void remember(const QString& location, int position);
    // The parts of the last position; false when there is none.
    bool last(QString& roomCode, QString& sideCode, int& layer, int& cell, int& position) const;
};
PickerMemory& ProgramPickerMemory();

}  // namespace storeroom
}  // namespace pelor
