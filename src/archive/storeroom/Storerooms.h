// SPDX-License-Identifier: GPL-3.0-or-later
// Storerooms of compact shelving: a storeroom holds shelving rows of two sides each, a side has
// layers of cells, and archive boxes stand side by side in a cell. This file keeps the storeroom
// rows, their sides and the tree entries both storeroom windows show; the shelving of one side
// and the puts are in SideMap.h and StoreroomPut.h. No routine shows a message except where it
// says so; table and field names come only from type codes and the field catalogue.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

struct Session;

namespace storeroom {

// The data of a storeroom's tree entry.
struct TKuFangNodeData {
    int did = 0;
    bool hasVol = false;
    int libCode = 0;
    QString table;          // D_VOL<c> or D_FILE<c>
    QString locationField;  // the table's "库房位置" field, empty when it has none
    int rowCount = 0;       // layers per side
    int colCount = 0;       // cells per layer
    int cellCount = 0;      // centimetres per cell
    int boxType = 0;        // 0 fixed box width, 1 width asked at each put
    int boxWidth = 0;
    QString code;           // the storeroom number, first part of location texts
    QString title;          // the storeroom name, grouping entries of the tree
};

// The archive table of a type and its location field ("库房位置" in F_<table>), empty when none.
QString ArchiveTableOf(int libCode, bool hasVol);
QString LocationFieldOf(Session& s, const QString& table);

// The live storerooms the user may see (the super user every fonds, others their own), of one
// archive type when libCode is not empty, in DID order.
QList<TKuFangNodeData> LoadStorerooms(Session& s, const QString& libCode = {});

// The side codes of count shelving rows, left then right per row: bhfs 0 numbers 1, 2, 3 …;
// bhfs 1 the row number followed by the left or the right letters.
QStringList SideCodes(int bhfs, int count, const QString& left, const QString& right);

// What the dialog "新建库房" collects.
struct NewStoreroom {
    QString title;
    QString code;
    int libCode = -1;   // -1 when no type is chosen
    int rows = 30;      // shelving rows (two sides count as one)
    int bhfs = 0;
    QString left = QStringLiteral("A");
    QString right = QStringLiteral("B");
    int layers = 6;
    int cells = 8;
    bool fixedBox = false;
    int boxesPerCell = 10;
    int cellWidth = 50;
    int boxWidth = 5;
};

// The dialog's checks on "确定", in order, after trimming: the first failing message, or empty.
QString CheckNewStoreroom(NewStoreroom& n);
// The width of a cell stored as CELLCOUNT: boxes × box width for fixed boxes, else the width typed.
int CellWidthOf(const NewStoreroom& n);
// The message shown when the type's table has no location field (the storeroom is made anyway).
QString MissingLocationMessage(const QString& typeName, bool hasVol);

// Writes the storeroom and its sides in one transaction (numbered by the allocator) and makes the
// type's link table. The storeroom's entry data, or did 0 when nothing was written.
TKuFangNodeData CreateStoreroom(Session& s, const NewStoreroom& n, const QString& qzh);

// Empties the location field of every archive shelved in the storeroom, deletes its link rows,
// boxes and sides and marks it deleted by the user at the server time, in one transaction.
bool DeleteStoreroom(Session& s, const TKuFangNodeData& room);

struct Side {
    int did = 0;
    QString code;
    QString title;
};
// The sides of a storeroom in DID order (even positions left, odd ones right).
QList<Side> ReadSides(Session& s, int storeroomDid, bool* ok = nullptr);
bool UpdateSide(Session& s, const Side& side);

}  // namespace storeroom
}  // namespace pelor
