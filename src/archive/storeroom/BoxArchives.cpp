// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoxArchives.h"

#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/Session.h"

namespace pelor::storeroom {

namespace {

// A current loan of an archive: lent and not returned.
QString currentLoan(const Dialect& d, const QString& pidColumn, const QString& kind)
{
    // The text holds one ? for LIBCODE, so every use needs one more libCode among the binds, at
    // the matching place. The column and the kind go in as text and must be fixed strings.
    return QStringLiteral("EXISTS (SELECT 1 FROM S_BORROW W WHERE W.PID=") + pidColumn
           + QStringLiteral(" AND W.LIBCODE=? AND W.VOLORFILE='") + kind + QStringLiteral("' AND W.JYRQ IS NOT NULL AND ")
           + d.loanOutTerm() + QLatin1Char(')');
}

// Adds to out without clearing it; being a set, it keeps a DID once even if the join returns it
// several times.
bool readDids(Database& db, const QString& sql, const QVariantList& binds, QSet<qint64>& out, QString& error)
{
    Query q(db);
    if (!q.open(sql, binds)) {
        error = q.lastError();
        return false;
    }
    for (; !q.eof(); q.next())
        out.insert(q.value(0).toLongLong());
    return true;
}

}  // namespace

BoxArchives ReadBoxArchives(Session& s, const TKuFangNodeData& room, int boxDid)
{
    BoxArchives out;
    // With libCode 3 the tables are S_KFDADUIYING3, D_VOL3 and D_FILE3.
    const QString code = QString::number(room.libCode);
    const QString links = QStringLiteral("S_KFDADUIYING") + code;
    out.hasVolumes = room.hasVol;
    out.volumeTable = room.hasVol ? QStringLiteral("D_VOL") + code : QString();
    out.fileTable = QStringLiteral("D_FILE") + code;
    out.limit = QStringLiteral("STATUS=0");
    // The box's number comes from the side's own rows: an integer, written as one.
    out.linked = QStringLiteral("DID IN (SELECT DID FROM ") + links + QStringLiteral(" WHERE PID=")
                 + QString::number(boxDid) + QLatin1Char(')');
    Database& db = s.db();
    const Dialect& d = s.dialect();
    // The missing table's name serves as the error; the table names and conditions above are
    // filled in already.
    if (!TableExists(db, links)) {
        out.error = links;
        return out;
    }
    // A box is linked to the top level of its type: volumes where there are any, else files. The
    // kind in own must match that level, or the loans found would belong to other rows.
    const QString top = room.hasVol ? out.volumeTable : out.fileTable;
    const QString own = room.hasVol ? QStringLiteral("案卷") : QStringLiteral("文件");
    if (!readDids(db,
                  QStringLiteral("SELECT A.DID FROM ") + top + QStringLiteral(" A INNER JOIN ") + links
                      + QStringLiteral(" L ON L.DID=A.DID WHERE L.PID=? AND ") + currentLoan(d, QStringLiteral("A.DID"), own),
                  {boxDid, room.libCode}, room.hasVol ? out.volumesOut : out.filesOut, out.error))
        return out;
    // Files in volumes are reached through F.PID, the DID of their linked volume. A file is out
    // when it is lent itself or its volume is: with volume 5 lent, its files 51 and 52 both enter
    // filesOut. libCode is bound twice, once for each loan condition.
    if (room.hasVol && TableExists(db, out.fileTable)
        && !readDids(db,
                     QStringLiteral("SELECT F.DID FROM ") + out.fileTable + QStringLiteral(" F INNER JOIN ") + links
                         + QStringLiteral(" L ON L.DID=F.PID WHERE L.PID=? AND (")
                         + currentLoan(d, QStringLiteral("F.DID"), QStringLiteral("文件")) + QStringLiteral(" OR ")
                         + currentLoan(d, QStringLiteral("F.PID"), QStringLiteral("案卷")) + QLatin1Char(')'),
                     {boxDid, room.libCode, room.libCode}, out.filesOut, out.error))
        return out;
    // Set last, so a caller sees ok only when every statement that ran succeeded.
    out.ok = true;
    return out;
}

}  // namespace pelor::storeroom
