// SPDX-License-Identifier: GPL-3.0-or-later
// A database for the storerooms: type 2 with volumes whose volume table has a "库房位置" field,
// type 3 with files only and no such field, fonds 001 and 002 with a user each besides ROOT, and
// the storeroom and loan tables.
#pragma once

#include "archive/storeroom/StoreroomPut.h"
#include "archive/storeroom/Storerooms.h"
#include "rights_fixture.h"

namespace pelor::test {

class StoreroomDb : public RightsDb {
protected:
    void SetUp() override;

    static constexpr int kRoot = 1, kU1 = 2, kU2 = 3;  // u1 of fonds 001, u2 of fonds 002
    // A storeroom of the type made as the dialog makes it (a cell of cellWidth, boxes of 5 cm).
    storeroom::TKuFangNodeData makeRoom(const QString& code, const QString& title, int libCode,
                                        const QString& qzh = QStringLiteral("001"), int cellWidth = 50,
                                        bool fixedBox = true, int rows = 2);
    // An archive row of D_VOL2 with a title.
    void addVolume(int did, const QString& title);
    // A box with its link rows, written directly.
    void addBox(int did, int sideDid, const QString& code, int position, int width, const QList<int>& records,
                int libCode = 2);
    storeroom::Side firstSide(const storeroom::TKuFangNodeData& room);
    // Puts a record at a place of the first side, reading the side first as the window does.
    storeroom::PutResult put(const storeroom::TKuFangNodeData& room, int layer, int cell, int position, int record,
                             std::optional<int> width = std::nullopt);
    // "DID:POSITION:COUNT" of the boxes of a cell of a side, by position.
    QStringList cellBoxes(int sideDid, const QString& code);
};

}  // namespace pelor::test
