// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/borrow/CopyAvailability.h"

#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "use/borrow/BorrowSettings.h"
#include "use/borrow/LoanTerms.h"

namespace pelor {

namespace {

// Counts, for one volume or file, the copies filed, retained and out, reading the archive tables,
// the path settings and S_BORROW as of the fixed moment m_now. Volumes and files share S_BORROW,
// so a PID there is matched together with LIBCODE and one of these two VOLORFILE texts. The
// statement for the copies out is built together with its values first, and copiesOut then runs
// it. The numeric answers use -1 for a failed read, which a caller must test before calculating
// with them.
const QString kVolumeText = QStringLiteral("案卷");
const QString kFileText = QStringLiteral("文件");

}  // namespace

CopyAvailability::CopyAvailability(Session& session, const QDateTime& now) : m_session(session), m_now(now) {}

int CopyAvailability::filedCopies(const CopyRecord& r, QString* error) const
{
    const QString table = (r.volume ? QStringLiteral("D_VOL") : QStringLiteral("D_FILE")) + QString::number(r.typeCode);
    Query q(m_session.db());
    if (!q.open(QStringLiteral("SELECT GDFS FROM ") + table + QStringLiteral(" WHERE STATUS=0 AND DID=?"), {r.did})) {
        if (error)
            *error = q.lastError();
        return -1;
    }
    return q.eof() ? 0 : q.value(0).toInt();
}

// Reading may write: a missing setting is inserted as '1', and 1 is returned without reading it
// back. A stored " 2 " gives 2; text that is no number gives 0.
int CopyAvailability::retainedCopies(int typeCode) const
{
    const QString key = QStringLiteral("MRBLFS");
    const QString table = QStringLiteral("D_PATHCONFIG") + QString::number(typeCode);
    Query q(m_session.db());
    if (!q.open(QStringLiteral("SELECT PATHVALUE FROM ") + table + QStringLiteral(" WHERE PATHNAME=?"), {key}))
        return -1;
    if (!q.eof())
        return q.value(0).toString().trimmed().toInt();
    const int did = InsertNumberedRow(m_session.db(), table, [&](int n) {
        return m_session.db().exec(QStringLiteral("INSERT INTO ") + table
                                       + QStringLiteral("(DID,PATHNAME,PATHVALUE) VALUES(?,?,'1')"),
                                   {n, key});
    });
    return did < 0 ? -1 : 1;
}

// One select: conditional sums over the rows of the record and its volume, and for a volume
// the largest count of any of its files by one GROUP BY.
CopyAvailability::Count CopyAvailability::copiesOutStatement(const CopyRecord& r, int hasVolumes) const
{
    const LoanTerms terms(m_session, m_now);
    // This text enters the statements without values of its own, so it must hold no placeholder;
    // one would shift every value bound after it.
    const QString out = terms.loanOut();
    const QString exclude = r.excluded >= 0 ? QStringLiteral(" AND DID<>?") : QString();
    // Both ends of the reservation window count as inside. The exclusion stays within these
    // brackets, so the excluded row still counts if it matches the loan condition. With notLent, a
    // row that has a JYRQ can count only as a loan.
    const auto active = [&](bool notLent) {
        return QStringLiteral("(ISYY=1") + (notLent ? QStringLiteral(" AND JYRQ IS NULL") : QString())
               + QStringLiteral(" AND YYSJ<=? AND YYYXSJ>=?") + exclude + QLatin1Char(')');
    };
    // One set for each use of active, in the order of its placeholders.
    const auto activeBinds = [&] {
        QVariantList b{m_now, m_now};
        if (r.excluded >= 0)
            b << r.excluded;
        return b;
    };
    Count c;
    const QString c_ = QString::number(r.typeCode);
    if (r.volume) {
        if (hasVolumes != 1)
            return c;
        // The files add their largest single count, not their sum: 2 out for the volume itself and
        // 3 and 1 for two of its files give 2 + 3 = 5. MAX over no groups is NULL, and without
        // COALESCE the whole sum would be NULL too.
        c.sql = QStringLiteral("SELECT (SELECT COUNT(*) FROM S_BORROW WHERE PID=? AND LIBCODE=? AND VOLORFILE=? AND (")
                + out + QStringLiteral(" OR ") + active(true)
                + QStringLiteral(")) + COALESCE((SELECT MAX(FS) FROM (SELECT COUNT(*) AS FS FROM S_BORROW WHERE PID IN "
                                 "(SELECT DID FROM D_FILE")
                + c_ + QStringLiteral(" WHERE PID=?) AND LIBCODE=? AND VOLORFILE=? AND (") + out
                + QStringLiteral(" OR (ISYY=1 AND JYRQ IS NULL AND YYSJ<=? AND YYYXSJ>=?)) GROUP BY PID) TEMPAA),0)");
        c.binds << r.did << r.typeCode << kVolumeText << activeBinds() << r.volumeDid << r.typeCode << kFileText
                << m_now << m_now;
        return c;
    }
    if (hasVolumes == 1) {
        // PID alone does not tell a volume's row from a file's, so each CASE branch pairs it with
        // its VOLORFILE. SUM over no rows is NULL, hence COALESCE.
        c.sql = QStringLiteral("SELECT COALESCE(SUM(CASE WHEN VOLORFILE=? AND PID=? AND (") + out + QStringLiteral(" OR ")
                + active(false) + QStringLiteral(") THEN 1 WHEN VOLORFILE=? AND PID=? AND (") + out
                + QStringLiteral(" OR ") + active(true)
                + QStringLiteral(") THEN 1 ELSE 0 END),0) FROM S_BORROW WHERE LIBCODE=? AND PID IN (?,?)");
        c.binds << kVolumeText << r.volumeDid << activeBinds() << kFileText << r.did << activeBinds() << r.typeCode
                << r.volumeDid << r.did;
    } else if (hasVolumes == 0) {
        c.sql = QStringLiteral("SELECT COUNT(*) FROM S_BORROW WHERE PID=? AND LIBCODE=? AND VOLORFILE=? AND (") + out
                + QStringLiteral(" OR ") + active(false) + QLatin1Char(')');
        c.binds << r.did << r.typeCode << kFileText << activeBinds();
    }
    return c;
}

int CopyAvailability::copiesOut(const CopyRecord& r, int hasVolumes) const
{
    const Count c = copiesOutStatement(r, hasVolumes);
    // No statement was built for this hasVolumes, so nothing is counted.
    if (c.sql.isEmpty())
        return 0;
    Query q(m_session.db());
    if (!q.open(c.sql, c.binds) || q.eof())
        return -1;
    return q.value(0).toInt();
}

bool CopyAvailability::masterOut(const CopyRecord& r) const
{
    const LoanTerms terms(m_session, m_now);
    QString sql = QStringLiteral("SELECT COUNT(*) FROM S_BORROW WHERE PID=? AND LIBCODE=? AND VOLORFILE=? AND WBX=? AND (")
                  + terms.loanOut() + QStringLiteral(" OR (ISYY=1 AND YYSJ<=? AND YYYXSJ>=?");
    QVariantList binds{r.did, r.typeCode, r.volume ? kVolumeText : kFileText, QStringLiteral("正本"), m_now, m_now};
    if (r.excluded >= 0) {
        // Added before the reservation bracket closes, so it leaves out the row as a reservation
        // but not as a loan still out.
        sql += QStringLiteral(" AND DID<>?");
        binds << r.excluded;
    }
    sql += QStringLiteral("))");
    Query q(m_session.db());
    if (!q.open(sql, binds) || q.eof())
        return true;
    return q.value(0).toInt() > 0;
}

}  // namespace pelor
