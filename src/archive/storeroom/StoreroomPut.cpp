// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreroomPut.h"

#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"

namespace pelor::storeroom {

namespace {

// Puts into one side are serialised by a work lock of that side.
constexpr qint64 kSidePutLock = 5116100000LL;

// Each archive type has its own link table, where DID is the record and PID the box that holds it.
QString linkTable(int libCode)
{
    return QStringLiteral("S_KFDADUIYING") + QString::number(libCode);
}

struct CellBox {
    int did, position, width;
};

}  // namespace

// Decides from the side as it was read whether the put joins a box or makes one, then checks that
// against the cell read again under the lock. After that it fills or inserts the target box, moves
// the record's link and settles the old box last. Returning before the commit leaves the changes
// uncommitted.
PutResult PutRecord(Session& s, const TKuFangNodeData& room, const Side& side, const SideMap& map,
                    const PutRequest& r)
{
    PutResult out;
    Database& db = s.db();
    const QString links = linkTable(room.libCode);
    const QString code = BoxCodeOf(r.layer, r.cell);
    out.location = LocationText(room.code, side.code, r.layer, r.cell);
    if (!IsPlainIdentifier(links))
        return out;
    // The width is asked before the lock is taken, for a place free as the side was read.
    int width = room.boxWidth;
    // A covered centimetre means joining the box there, which keeps its width, so no width is
    // asked. The position must be that box's first centimetre: the later match is on POSITION
    // exactly.
    const bool intoBox = map.lineAt(r.layer, r.cell, r.position) >= 0;
    if (!intoBox && room.boxType == 1) {
        if (!r.askWidth)
            return out;
        const std::optional<int> w = r.askWidth(room.boxWidth);
        if (!w) {
            out.status = PutStatus::Cancelled;
            return out;
        }
        width = *w;
    }
    Transaction tx(db);
    // The side's number is added to the base, so puts into different sides ask for different locks
    // and need not wait for each other.
    if (!tx.ok() || !TakeLock(db, db.dialect().workLock(kSidePutLock + side.did, QStringLiteral("S_MIJIJIADATA")))) {
        out.error = db.lastError();
        return out;
    }
    auto fail = [&] {
        out.status = PutStatus::Failed;
        out.error = db.lastError();
        return out;
    };
    // The record's current box.
    Query q(db);
    // The inner join finds nothing when the record has no link or its link points at a box that is
    // gone; both count as having no old box.
    if (!q.open(QStringLiteral("SELECT B.DID,B.PID,B.CODE,B.POSITION,B.WIDTH FROM %1 L INNER JOIN S_MIJIJIADATA B "
                               "ON B.DID=L.PID WHERE L.DID=?")
                    .arg(links),
                {r.recordDid}))
        return fail();
    const bool hadBox = !q.eof();
    const int oldBox = hadBox ? q.integer(QStringLiteral("DID")) : 0;
    const int oldSide = hadBox ? q.integer(QStringLiteral("PID")) : 0;
    const QString oldCode = hadBox ? q.text(QStringLiteral("CODE")) : QString();
    const int oldPosition = hadBox ? q.integer(QStringLiteral("POSITION")) : 0;
    const int oldWidth = hadBox ? q.integer(QStringLiteral("WIDTH")) : 0;
    q.close();
    // Already in the chosen box. Going on would raise that box's COUNT for a record it already
    // holds.
    if (hadBox && oldSide == side.did && oldCode == code && oldPosition == r.position) {
        out.status = PutStatus::Same;
        return out;
    }
    int oldCount = 0;
    if (hadBox) {
        bool ok = false;
        // Counted from the link rows while the record's link still points at the old box, so the
        // number includes the record itself.
        oldCount = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PID=?").arg(links), {oldBox}, &ok).toInt();
        if (!ok)
            return fail();
    }
    // The cell as it is now, under the lock.
    QList<CellBox> boxes;
    if (!q.open(QStringLiteral("SELECT DID,POSITION,WIDTH FROM S_MIJIJIADATA WHERE PID=? AND CODE=? ORDER BY POSITION"),
                {side.did, code}))
        return fail();
    for (; !q.eof(); q.next())
        boxes << CellBox{q.integer(QStringLiteral("DID")), q.integer(QStringLiteral("POSITION")),
                         q.integer(QStringLiteral("WIDTH"))};
    q.close();
    // Stays 0 unless a box starts exactly at the requested position; 0 then stands for "no box" in
    // the tests below.
    int target = 0;
    for (const CellBox& b : boxes)
        if (b.position == r.position)
            target = b.did;
    // A place that changed since the side was read (a box put there, or the chosen box moved
    // away) is refused as taken.
    if (bool(target) != intoBox) {
        out.status = PutStatus::NoRoom;
        return out;
    }
    if (target) {
        // COUNT rises by one, and the box takes the newest record's title only while AUTOTITLE is
        // 1. RenameBox sets it to 0, so a title given by hand stays.
        if (!db.exec(QStringLiteral("UPDATE S_MIJIJIADATA SET COUNT=COUNT+1 WHERE DID=?"), {target})
            || !db.exec(QStringLiteral("UPDATE S_MIJIJIADATA SET TITLE=? WHERE DID=? AND AUTOTITLE=1"),
                        {r.recordTitle, target}))
            return fail();
    } else {
        // Both ends are inclusive. In a 50 cm cell a 5 cm box fits at 46 (end 50) but not at 47
        // (end 51). Beside a box on 6..10, a new one on 1..5 passes, while 2..6 meets it at 6 and
        // is refused.
        const int end = r.position + width - 1;
        bool overlaps = r.position < 1 || end > room.cellCount;
        for (const CellBox& b : boxes)
            overlaps = overlaps || (b.position <= end && r.position <= b.position + b.width - 1);
        if (overlaps) {
            out.status = PutStatus::NoRoom;
            return out;
        }
        target = InsertNumberedRow(db, QStringLiteral("S_MIJIJIADATA"), [&](int did) {
            return db.exec(QStringLiteral("INSERT INTO S_MIJIJIADATA(DID,PID,CODE,TITLE,AUTOTITLE,COUNT,POSITION,WIDTH) "
                                          "VALUES(?,?,?,?,1,1,?,?)"),
                           {did, side.did, code, r.recordTitle, r.position, width});
        });
        if (target < 0)
            return fail();
    }
    // Tries to move an existing link first and inserts one only when no row was changed; a
    // negative count is a failure. The update also catches a leftover link whose box no longer
    // exists, which the query for the old box did not show.
    const int relinked = db.execCount(QStringLiteral("UPDATE %1 SET PID=?,STATUS=0 WHERE DID=?").arg(links),
                                      {target, r.recordDid});
    if (relinked < 0
        || (relinked == 0
            && !db.exec(QStringLiteral("INSERT INTO %1(DID,PID,STATUS) VALUES(?,?,0)").arg(links), {r.recordDid, target})))
        return fail();
    // Runs after the relink, using the count taken before it: 3 links leave COUNT 2, while 1 link
    // removes the box. The removal shifts later boxes left by the old width, including a new box
    // in the same cell: old box 1..5 gone, a box just put at 21 ends up at 16.
    if (hadBox) {
        const bool written =
            oldCount <= 1
                ? db.exec(QStringLiteral("DELETE FROM S_MIJIJIADATA WHERE DID=?"), {oldBox})
                      && db.exec(QStringLiteral("UPDATE S_MIJIJIADATA SET POSITION=POSITION-? WHERE PID=? AND CODE=? "
                                                "AND POSITION>?"),
                                 {oldWidth, oldSide, oldCode, oldPosition})
                : db.exec(QStringLiteral("UPDATE S_MIJIJIADATA SET COUNT=? WHERE DID=?"), {oldCount - 1, oldBox});
        if (!written)
            return fail();
    }
    if (!tx.commit())
        return fail();
    out.status = PutStatus::Done;
    return out;
}

// Follows record, link, box, side and storeroom by inner joins, so a break anywhere in the chain
// means not found, as does a storeroom that DeleteStoreroom has marked with STATUS 1. The other
// fields may be filled while found is false, when the box code does not parse.
RecordPlace FindRecordPlace(Session& s, int libCode, int recordDid)
{
    RecordPlace p;
    const QString links = linkTable(libCode);
    if (!TableExists(s.db(), links))
        return p;
    Query q(s.db());
    if (!q.open(QStringLiteral("SELECT K.CODE AS ROOMCODE,M.CODE AS SIDECODE,M.DID AS SIDEDID,B.CODE,B.POSITION "
                               "FROM %1 L INNER JOIN S_MIJIJIADATA B ON B.DID=L.PID INNER JOIN S_MIJIJIA M ON "
                               "M.DID=B.PID INNER JOIN S_KUFANG K ON K.DID=M.PID WHERE L.DID=? AND K.STATUS=0")
                    .arg(links),
                {recordDid})
        || q.eof())
        return p;
    p.roomCode = q.text(QStringLiteral("ROOMCODE"));
    p.sideCode = q.text(QStringLiteral("SIDECODE"));
    p.sideDid = q.integer(QStringLiteral("SIDEDID"));
    p.position = q.integer(QStringLiteral("POSITION"));
    p.found = ParseBoxCode(q.text(QStringLiteral("CODE")), p.layer, p.cell);
    return p;
}

// The boxes to the right keep their positions, unlike in PutRecord, where removing a box closes
// the gap. The link delete is skipped when the type has no link table.
bool EmptyBox(Session& s, int libCode, int boxDid)
{
    Database& db = s.db();
    const QString links = linkTable(libCode);
    Transaction tx(db);
    if (!tx.ok() || !db.exec(QStringLiteral("DELETE FROM S_MIJIJIADATA WHERE DID=?"), {boxDid}))
        return false;
    if (TableExists(db, links) && !db.exec(QStringLiteral("DELETE FROM %1 WHERE PID=?").arg(links), {boxDid}))
        return false;
    return tx.commit();
}

bool RenameBox(Session& s, int boxDid, const QString& title)
{
    return s.db().exec(QStringLiteral("UPDATE S_MIJIJIADATA SET TITLE=?,AUTOTITLE=0 WHERE DID=?"),
                       {title.trimmed(), boxDid});
}

// Called with the same type again, it keeps the last position, so the picker can return to it.
void PickerMemory::startCall(const QString& code)
{
    if (code != libCode)
        lastPosition.clear();
    libCode = code;
}

// Location "K1-3-2-5" and position 11 are stored as "K1-3-2-5-11", the form that last() splits.
void PickerMemory::remember(const QString& location, int position)
{
    lastPosition = location + QLatin1Char('-') + QString::number(position);
}

bool PickerMemory::last(QString& roomCode, QString& sideCode, int& layer, int& cell, int& position) const
{
    // Storeroom and side codes may hold "-" themselves: the last three parts are numbers.
    QStringList parts = lastPosition.split(QLatin1Char('-'));
    // An empty memory splits into a single part and ends here with the outputs untouched. Five
    // parts are the minimum: room, side, layer, cell and position.
    if (parts.size() < 5)
        return false;
    // Parts are taken from the end, and what remains is joined as the storeroom code:
    // "K-1-3A-2-5-11" gives position 11, cell 5, layer 2, side "3A" and room "K-1". A part that is
    // no number becomes 0 and makes the result false.
    position = parts.takeLast().toInt();
    cell = parts.takeLast().toInt();
    layer = parts.takeLast().toInt();
    sideCode = parts.takeLast();
    roomCode = parts.join(QLatin1Char('-'));
    return layer > 0 && cell > 0 && position > 0;
}

// One object shared by its callers, created at the first call. Hold the result by reference, since
// changes to a copy are not remembered.
PickerMemory& ProgramPickerMemory()
{
    static PickerMemory memory;
    return memory;
}

}  // namespace pelor::storeroom
