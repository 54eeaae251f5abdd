// SPDX-License-Identifier: GPL-3.0-or-later
#include "Storerooms.h"

#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "core/schema/ArchiveTypeTables.h"
#include "core/schema/Ensure.h"

namespace pelor::storeroom {

// Type 12 gives D_VOL12 with volumes and D_FILE12 without. The location field, the shelved titles
// and the clearing on delete depend on this same choice.
QString ArchiveTableOf(int libCode, bool hasVol)
{
    return (hasVol ? QStringLiteral("D_VOL") : QStringLiteral("D_FILE")) + QString::number(libCode);
}

// An odd table name, a failed query, a missing catalogue row and an unusable field name have the
// same empty result, so callers cannot tell an error from a type without the field.
QString LocationFieldOf(Session& s, const QString& table)
{
    const QString catalogue = QStringLiteral("F_") + table;
    if (!IsPlainIdentifier(catalogue))
        return {};
    Query q(s.db());
    if (!q.open(QStringLiteral("SELECT FIELDNAME FROM %1 WHERE CHNAME=?").arg(catalogue),
                {QStringLiteral("库房位置")})
        || q.eof())
        return {};
    const QString field = q.text(QStringLiteral("FIELDNAME")).trimmed();
    // The name goes into statements: only a plain one counts.
    return IsPlainIdentifier(field) ? field : QString();
}

// A failed query returns an empty list, just as having no storerooms does.
QList<TKuFangNodeData> LoadStorerooms(Session& s, const QString& libCode)
{
    EnsureStoreroomFondsField(s);
    const AppState& state = StateOf(s);
    // The outer join keeps a storeroom in the list even when its type has no row in S_DALX. Rows
    // marked with STATUS 1 by DeleteStoreroom are left out.
    QString sql = QStringLiteral(
        "SELECT K.DID,K.CODE,K.TITLE,K.LIBCODE,K.ROWCOUNT,K.COLCOUNT,K.CELLCOUNT,K.BOXTYPE,K.BOXWIDTH,"
        "L.HASVOL FROM S_KUFANG K LEFT OUTER JOIN S_DALX L ON K.LIBCODE=L.CODE WHERE K.STATUS=0");
    // Values are appended together with their conditions, so their order matches the question
    // marks whichever filters apply.
    QVariantList binds;
    if (!state.IsRootUser()) {
        sql += QStringLiteral(" AND K.QZH=?");
        binds << state.CurrentUser.QZH;
    }
    if (!libCode.isEmpty()) {
        sql += QStringLiteral(" AND K.LIBCODE=?");
        binds << libCode.toInt();
    }
    sql += QStringLiteral(" ORDER BY K.DID");
    QList<TKuFangNodeData> out;
    Query q(s.db());
    if (!q.open(sql, binds))
        return out;
    for (; !q.eof(); q.next()) {
        TKuFangNodeData d;
        d.did = q.integer(QStringLiteral("DID"));
        d.code = q.text(QStringLiteral("CODE"));
        d.title = q.text(QStringLiteral("TITLE"));
        d.libCode = q.integer(QStringLiteral("LIBCODE"));
        d.hasVol = q.integer(QStringLiteral("HASVOL")) == 1;
        d.rowCount = q.integer(QStringLiteral("ROWCOUNT"));
        d.colCount = q.integer(QStringLiteral("COLCOUNT"));
        d.cellCount = q.integer(QStringLiteral("CELLCOUNT"));
        d.boxType = q.integer(QStringLiteral("BOXTYPE"));
        d.boxWidth = q.integer(QStringLiteral("BOXWIDTH"));
        d.table = ArchiveTableOf(d.libCode, d.hasVol);
        out << d;
    }
    q.close();
    // One catalogue read per archive table, not per storeroom.
    QHash<QString, QString> fields;
    for (TKuFangNodeData& d : out) {
        // Tests for the key and not for a non-empty value, so a table without a location field is
        // also looked up just once.
        if (!fields.contains(d.table))
            fields.insert(d.table, LocationFieldOf(s, d.table));
        d.locationField = fields.value(d.table);
    }
    return out;
}

// Two rows give 1, 2, 3, 4 with bhfs 0, and 1A, 1B, 2A, 2B otherwise with letters A and B. The
// left code must come first in each pair, since CreateStoreroom numbers the sides in list order. A
// count of 0 gives no codes.
QStringList SideCodes(int bhfs, int count, const QString& left, const QString& right)
{
    QStringList out;
    for (int n = 1; n <= count; ++n) {
        if (bhfs == 0)
            out << QString::number(2 * n - 1) << QString::number(2 * n);
        else
            out << QString::number(n) + left << QString::number(n) + right;
    }
    return out;
}

// Trims the caller's own struct, so passing the same one on to CreateStoreroom stores the trimmed
// texts.
QString CheckNewStoreroom(NewStoreroom& n)
{
    n.title = n.title.trimmed();
    n.code = n.code.trimmed();
    n.left = n.left.trimmed();
    n.right = n.right.trimmed();
    if (n.title.isEmpty())
        return QStringLiteral("请输入库房名称");
    if (n.code.isEmpty())
        return QStringLiteral("请输入库房编号");
    // Only negative values count as no choice; type 0 is accepted.
    if (n.libCode < 0)
        return QStringLiteral("请选择库房中存放的档案类型");
    // The letters matter only when they become part of the side codes. Equal ones would give both
    // sides of a row the same code, such as "1A" twice.
    if (n.bhfs == 1) {
        if (n.left.isEmpty())
            return QStringLiteral("请输入左侧编号。");
        if (n.right.isEmpty())
            return QStringLiteral("请输入右侧编号。");
        if (n.left == n.right)
            return QStringLiteral("左侧编号与右侧编号不能相同。");
    }
    return {};
}

// Ten fixed boxes of 5 cm make a cell of 50, and the typed cell width is then ignored. The result
// becomes the cell width of the SideMap and the limit PutRecord checks against.
int CellWidthOf(const NewStoreroom& n)
{
    return n.fixedBox ? n.boxesPerCell * n.boxWidth : n.cellWidth;
}

QString MissingLocationMessage(const QString& typeName, bool hasVol)
{
    return QStringLiteral("库房已建立，为了能将") + typeName + QStringLiteral("放入库房,请在") + typeName
           + QStringLiteral("的") + (hasVol ? QStringLiteral("案卷级或盒级") : QStringLiteral("文件级"))
           + QStringLiteral("添加\"库房位置\"字段。");
}

// Looks up the type, then writes the storeroom row and two side rows per shelving row, and only
// after the commit makes the link table and finds the location field. Failures return a fresh
// entry instead of d, whose did may already hold a number from an uncommitted insert.
TKuFangNodeData CreateStoreroom(Session& s, const NewStoreroom& n, const QString& qzh)
{
    Database& db = s.db();
    bool ok = false;
    Query t(db);
    // An unknown type ends here, before anything is written. Its name becomes the title of the
    // sides, and HASVOL picks the archive table.
    if (!t.open(QStringLiteral("SELECT CHNAME,HASVOL FROM S_DALX WHERE CODE=?"), {n.libCode}) || t.eof())
        return {};
    const QString typeName = t.text(QStringLiteral("CHNAME"));
    const bool hasVol = t.integer(QStringLiteral("HASVOL")) == 1;
    t.close();
    const QStringList codes = SideCodes(n.bhfs, n.rows, n.left, n.right);
    TKuFangNodeData d;
    d.code = n.code;
    d.title = n.title;
    d.libCode = n.libCode;
    d.hasVol = hasVol;
    d.table = ArchiveTableOf(n.libCode, hasVol);
    d.rowCount = n.layers;
    d.colCount = n.cells;
    d.cellCount = CellWidthOf(n);
    // BOXTYPE is the reverse of fixedBox: 1 makes PutRecord ask for a width, 0 makes it use
    // boxWidth.
    d.boxType = n.fixedBox ? 0 : 1;
    d.boxWidth = n.boxWidth;
    {
        Transaction tx(db);
        if (!tx.ok())
            return {};
        // The storeroom's number must exist before the sides are written, because they carry it as
        // PID.
        d.did = InsertNumberedRow(db, QStringLiteral("S_KUFANG"), [&](int did) {
            return db.exec(QStringLiteral("INSERT INTO S_KUFANG(DID,CODE,TITLE,STATUS,LIBCODE,MIJIJIACOUNT,ROWCOUNT,"
                                          "COLCOUNT,CELLCOUNT,QZH,BOXTYPE,BOXWIDTH,BHFS,LEFTCODE,RIGHTCODE) "
                                          "VALUES(?,?,?,0,?,?,?,?,?,?,?,?,?,?,?)"),
                           {did, n.code, n.title, n.libCode, n.rows, n.layers, n.cells, d.cellCount, qzh,
                            d.boxType, n.boxWidth, n.bhfs, n.left, n.right});
        });
        if (d.did < 0)
            return {};
        const QString insertSide =
            QStringLiteral("INSERT INTO S_MIJIJIA(DID,PID,LIBCODE,CODE,TITLE) VALUES(?,?,?,?,?)");
        // The sides are numbered in one block so that left and right of a row stay neighbours.
        const int first = TakeRowNumbers(db, QStringLiteral("S_MIJIJIA"), int(codes.size()));
        for (int i = 0; i < codes.size(); ++i) {
            const QVariantList rest{d.did, n.libCode, codes[i], typeName};
            // With a block, side i gets first + i: 30 rows starting at 101 fill 101 to 160. A
            // negative first means no block was obtained, and each side is then numbered on its
            // own.
            const bool written =
                first >= 0 ? db.exec(insertSide, QVariantList{first + i} + rest)
                           : InsertNumberedRow(db, QStringLiteral("S_MIJIJIA"), [&](int did) {
                                 return db.exec(insertSide, QVariantList{did} + rest);
                             }) >= 0;
            if (!written)
                return {};
        }
        if (!tx.commit())
            return {};
        ok = true;
    }
    if (!ok)
        return {};
    // Runs once the storeroom and its sides are committed. PutRecord writes its links to this
    // table, and storerooms of the same type share it.
    CreateStoreroomLinkTable(s, QString::number(n.libCode));
    d.locationField = LocationFieldOf(s, d.table);
    return d;
}

// Works from the archives inwards to the storeroom: location fields, links, boxes, sides, then the
// storeroom row. Each step finds its rows through rows that a later step removes, so the order
// must not change.
bool DeleteStoreroom(Session& s, const TKuFangNodeData& room)
{
    Database& db = s.db();
    const QString links = QStringLiteral("S_KFDADUIYING") + QString::number(room.libCode);
    // Holds a single placeholder, the storeroom's number, so statements that embed it bind exactly
    // one value.
    const QString boxes = QStringLiteral("SELECT DID FROM S_MIJIJIADATA WHERE PID IN "
                                         "(SELECT DID FROM S_MIJIJIA WHERE PID=?)");
    const QVariant time = GetServerTime(db, s.clock);
    Transaction tx(db);
    if (!tx.ok())
        return false;
    // The link table serves the whole type, so rows are picked through this storeroom's boxes and
    // other storerooms keep theirs. Without the table there are no links to follow, and clearing
    // the location fields is skipped too.
    if (TableExists(db, links)) {
        if (!room.locationField.isEmpty() && IsPlainIdentifier(room.table)
            && !db.exec(QStringLiteral("UPDATE %1 SET %2='' WHERE DID IN (SELECT DID FROM %3 WHERE PID IN (%4))")
                            .arg(room.table, room.locationField, links, boxes),
                        {room.did}))
            return false;
        if (!db.exec(QStringLiteral("DELETE FROM %1 WHERE PID IN (%2)").arg(links, boxes), {room.did}))
            return false;
    }
    // The storeroom row itself stays, with STATUS 1 and who deleted it and when; LoadStorerooms
    // and FindRecordPlace filter on that status.
    if (!db.exec(QStringLiteral("DELETE FROM S_MIJIJIADATA WHERE PID IN (SELECT DID FROM S_MIJIJIA WHERE PID=?)"),
                 {room.did})
        || !db.exec(QStringLiteral("DELETE FROM S_MIJIJIA WHERE PID=?"), {room.did})
        || !db.exec(QStringLiteral("UPDATE S_KUFANG SET STATUS=1,DELTOR=?,DELTIME=? WHERE DID=?"),
                    {StateOf(s).CurrentUser.UserCode, time, room.did}))
        return false;
    return tx.commit();
}

// The DID order reproduces the left and right order in which CreateStoreroom numbered the sides,
// so sorting by code instead would break the pairing.
QList<Side> ReadSides(Session& s, int storeroomDid, bool* ok)
{
    QList<Side> out;
    Query q(s.db());
    const bool opened = q.open(QStringLiteral("SELECT DID,CODE,TITLE FROM S_MIJIJIA WHERE PID=? ORDER BY DID"),
                               {storeroomDid});
    // Lets a caller tell a failed read from a storeroom without sides, as the list is empty in
    // both cases; pass null when that does not matter.
    if (ok)
        *ok = opened;
    for (; opened && !q.eof(); q.next())
        out << Side{q.integer(QStringLiteral("DID")), q.text(QStringLiteral("CODE")), q.text(QStringLiteral("TITLE"))};
    return out;
}

// Boxes store only their layer and cell, so a new side code needs no change to them: OpenSide and
// FindRecordPlace pick it up at their next read.
bool UpdateSide(Session& s, const Side& side)
{
    return s.db().exec(QStringLiteral("UPDATE S_MIJIJIA SET CODE=?,TITLE=? WHERE DID=?"),
                       {side.code, side.title, side.did});
}

}  // namespace pelor::storeroom
