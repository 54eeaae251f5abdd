// SPDX-License-Identifier: GPL-3.0-or-later
#include "SideMap.h"

#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/Session.h"

#include <QSet>

namespace pelor::storeroom {

// Expects exactly two parts, both whole numbers above zero: "3-12" gives layer 3 and cell 12,
// while "3", "1-2-3" and "0-4" give false. The outputs can be overwritten even on false ("x-4"
// leaves layer 0 and cell 4), so use them only after a true result.
bool ParseBoxCode(const QString& code, int& layer, int& cell)
{
    const QStringList parts = code.split(QLatin1Char('-'));
    if (parts.size() != 2)
        return false;
    bool a = false, b = false;
    layer = parts[0].toInt(&a);
    cell = parts[1].toInt(&b);
    return a && b && layer > 0 && cell > 0;
}

// The inverse of ParseBoxCode. PutRecord compares this text with the stored CODE, so the form must
// stay exactly layer, dash, cell, without padding.
QString BoxCodeOf(int layer, int cell)
{
    return QString::number(layer) + QLatin1Char('-') + QString::number(cell);
}

// Room "K1", side "3", layer 2 and cell 5 give "K1-3-2-5". PickerMemory::last takes such a text
// apart from the right, so the order of the parts matters there.
QString LocationText(const QString& roomCode, const QString& sideCode, int layer, int cell)
{
    return roomCode + QLatin1Char('-') + sideCode + QLatin1Char('-') + BoxCodeOf(layer, cell);
}

QString BoxDisplayText(const BoxLine& line)
{
    return line.onLoan ? QStringLiteral("借出|") + line.title : line.title;
}

// Negative sizes count as 0, which leaves a map without slots. Slots start at -1, meaning free,
// because 0 is already a valid line index.
SideMap::SideMap(int layers, int cells, int cellWidth)
    : m_layers(qMax(0, layers)), m_cells(qMax(0, cells)), m_width(qMax(0, cellWidth)),
      m_slots(size_t(m_layers) * size_t(m_cells) * size_t(m_width), -1)
{
}

// Numbers run by layer, then cell, then centimetre, with 1-based inputs. With 8 cells of 50 cm,
// layer 2, cell 3, position 4 is 400 + 100 + 3 = 503.
int SideMap::slotOf(int layer, int cell, int position) const
{
    if (layer < 1 || layer > m_layers || cell < 1 || cell > m_cells || position < 1 || position > m_width)
        return -1;
    return (layer - 1) * m_cells * m_width + (cell - 1) * m_width + position - 1;
}

int SideMap::lineAt(int layer, int cell, int position) const
{
    const int slot = slotOf(layer, cell, position);
    return slot < 0 ? -1 : m_slots[size_t(slot)];
}

// The range check is made per centimetre, so a box reaching past the cell's end cannot spill into
// the next cell's slots. A width of 0 marks nothing.
void SideMap::place(int line, int layer, int cell, int position, int width)
{
    for (int p = position; p < position + width; ++p) {
        const int slot = slotOf(layer, cell, p);
        if (slot >= 0)
            m_slots[size_t(slot)] = line;
    }
}

// Searches from the right end, so gaps between boxes are not reported: with one box on 10..14 the
// answer is 15, although 1..9 are free. A cell outside the side also yields 1, which is why select
// checks the slot first.
int SideMap::freeStart(int layer, int cell) const
{
    for (int p = m_width; p >= 1; --p)
        if (lineAt(layer, cell, p) >= 0)
            return p + 1;
    return 1;
}

SlotRun SideMap::select(int layer, int cell, int position) const
{
    SlotRun run;
    if (slotOf(layer, cell, position) < 0)
        return run;
    const int line = lineAt(layer, cell, position);
    if (line >= 0) {
        // Widens from the clicked centimetre in both directions while the line stays the same. The
        // loops end at the cell's edges because lineAt gives -1 there and line is not negative
        // here.
        int first = position, last = position;
        while (lineAt(layer, cell, first - 1) == line)
            --first;
        while (lineAt(layer, cell, last + 1) == line)
            ++last;
        return SlotRun{layer, cell, first, last, line};
    }
    // The run begins after the last box, wherever the free click fell. In a 50 cm cell with a box
    // on 10..14, a click on 3 selects 15..50.
    const int start = freeStart(layer, cell);
    if (start > m_width)
        return run;
    return SlotRun{layer, cell, start, m_width, -1};
}

OpenedSide OpenSide(Session& s, const TKuFangNodeData& room, const Side& side)
{
    OpenedSide out;
    out.map = SideMap(room.rowCount, room.colCount, room.cellCount);
    Database& db = s.db();
    const QString links = QStringLiteral("S_KFDADUIYING") + QString::number(room.libCode);
    // Without the link table no archive can be joined, so the second select lists one line per box
    // with the box's own title. The archive table's name goes into the statement text and is
    // therefore checked first.
    const bool linked = TableExists(db, links) && IsPlainIdentifier(room.table);
    const QString sql =
        linked ? QStringLiteral("SELECT B.DID AS BOXDID,B.CODE,B.POSITION,B.WIDTH,B.COUNT,L.DID AS ADID,A.TITLE "
                                "FROM S_MIJIJIADATA B LEFT OUTER JOIN %1 L ON L.PID=B.DID "
                                "LEFT OUTER JOIN %2 A ON A.DID=L.DID WHERE B.PID=? ORDER BY B.CODE,B.POSITION,L.DID")
                     .arg(links, room.table)
               : QStringLiteral("SELECT B.DID AS BOXDID,B.CODE,B.POSITION,B.WIDTH,B.COUNT,0 AS ADID,B.TITLE "
                                "FROM S_MIJIJIADATA B WHERE B.PID=? ORDER BY B.CODE,B.POSITION");
    Query q(db);
    if (!q.open(sql, {side.did})) {
        out.error = q.lastError();
        return out;
    }
    std::vector<QVariant> cells;
    const int columns = 7;
    if (!q.readRest(cells)) {
        out.error = q.lastError();
        return out;
    }
    q.close();
    QSet<int> loaned;
    if (linked) {
        // Selects box numbers (L.PID), not archive numbers, so one archive on loan flags each line
        // of its box.
        const QString loans =
            QStringLiteral("SELECT DISTINCT L.PID FROM S_BORROW W INNER JOIN %1 L ON W.PID=L.DID "
                           "INNER JOIN S_MIJIJIADATA B ON B.DID=L.PID WHERE B.PID=? AND W.LIBCODE=? "
                           "AND W.VOLORFILE=? AND W.JYRQ IS NOT NULL AND ")
                .arg(links)
            + db.dialect().loanOutTerm();
        Query l(db);
        if (!l.open(loans, {side.did, room.libCode, room.hasVol ? QStringLiteral("案卷") : QStringLiteral("文件")})) {
            out.error = l.lastError();
            return out;
        }
        for (; !l.eof(); l.next())
            loaned.insert(l.value(0).toInt());
    }
    out.lines.reserve(qsizetype(cells.size() / columns));
    // The values lie in one flat row of seven per record, read by place: the order must match the
    // column list of both selects.
    for (size_t r = 0; r + columns <= cells.size(); r += columns) {
        BoxLine b;
        b.boxDid = cells[r].toInt();
        b.boxCode = cells[r + 1].toString();
        b.position = cells[r + 2].toInt();
        b.width = cells[r + 3].toInt();
        b.count = cells[r + 4].toInt();
        b.archiveDid = cells[r + 5].toInt();
        b.title = cells[r + 6].toString();
        b.location = room.code + QLatin1Char('-') + side.code + QLatin1Char('-') + b.boxCode;
        b.onLoan = loaned.contains(b.boxDid);
        const int line = int(out.lines.size());
        // A box of several archives points at its first line.
        const bool first = out.lines.isEmpty() || out.lines.last().boxDid != b.boxDid;
        // The code is parsed before first is tested so that later lines of a box get their layer
        // and cell too. A line with an unreadable code stays in the list but covers no slots.
        if (ParseBoxCode(b.boxCode, b.layer, b.cell) && first)
            out.map.place(line, b.layer, b.cell, b.position, b.width);
        out.lines << b;
    }
    out.ok = true;
    return out;
}

}  // namespace pelor::storeroom
