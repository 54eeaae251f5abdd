// SPDX-License-Identifier: GPL-3.0-or-later
// One side of a shelving row at centimetre resolution: the list lines of the archives shelved on
// it and the slot map pointing every centimetre of every cell at the line of the box covering it.
// A side opens with one joined select (boxes, links, titles) and one loan select; the map is
// built in memory.
#pragma once

#include "archive/storeroom/Storerooms.h"

#include <QList>
#include <QString>
#include <vector>

namespace pelor {

struct Session;

namespace storeroom {

// One list line: an archive shelved on the side (or a box holding none).
struct BoxLine {
    QString title;     // the archive's title
    QString location;  // storeroom code "-" side code "-" box code
    int count = 0;     // the box's COUNT
    int boxDid = 0;
    QString boxCode;   // layer "-" cell
    int layer = 0;
    int cell = 0;
    int position = 0;  // first centimetre in the cell, from 1
    int width = 0;
    int archiveDid = 0;  // 0 for a box without archives
    bool onLoan = false;
};

// The layer and cell of a box code "L-C"; false for any other text.
bool ParseBoxCode(const QString& code, int& layer, int& cell);
QString BoxCodeOf(int layer, int cell);

// A selection in a box row: the centimetres first..last of a cell, and the line of the box
// selected (-1 on free space).
struct SlotRun {
    int layer = 0;
    int cell = 0;
    int first = 0;
    int last = 0;
    int line = -1;
    bool valid() const { return layer > 0; }
};

class SideMap {
public:
    SideMap() = default;
    SideMap(int layers, int cells, int cellWidth);

    int layers() const { return m_layers; }
    int cells() const { return m_cells; }
    int cellWidth() const { return m_width; }
    // The slot of a centimetre, or -1 outside the side.
    int slotOf(int layer, int cell, int position) const;
    // The line covering a centimetre, -1 when free or outside.
    int lineAt(int layer, int cell, int position) const;
    // Points the centimetres of a box at a line; parts outside the cell are left out.
    void place(int line, int layer, int cell, int position, int width);
    // The first free centimetre after the boxes of a cell (cellWidth + 1 when it is full).
    int freeStart(int layer, int cell) const;
    // What a click selects: the whole box under it, or on free space the free run to the end of
    // the cell; invalid outside the side or when the cell is full.
    SlotRun select(int layer, int cell, int position) const;

private:
    int m_layers = 0, m_cells = 0, m_width = 0;
    std::vector<int> m_slots;
};

struct OpenedSide {
    QList<BoxLine> lines;
    SideMap map;
    bool ok = false;
    QString error;
};

// Reads a side of the storeroom: the lines in order of box code and position, the loan flags of
// the archives' current loans, and the slot map over them.
OpenedSide OpenSide(Session& s, const TKuFangNodeData& room, const Side& side);

// What a box shows and hints: its line's title, after "借出|" while an archive of it is out.
QString BoxDisplayText(const BoxLine& line);

// The location text of a cell.
QString LocationText(const QString& roomCode, const QString& sideCode, int layer, int cell);

}  // namespace storeroom
}  // namespace pelor
