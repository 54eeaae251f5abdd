// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordCopy.h"

#include "core/DbRoutines.h"
#include "core/Department.h"
#include "core/LogicalDelete.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/SqlBinds.h"

#include <QStringList>
#include <optional>

namespace pelor {

namespace {

// The columns of Table in catalogue order, without those named in skip (compared in capitals),
// each written as the dialect writes names; nothing when the catalogue cannot be read or holds a
// name that is no plain identifier.
std::optional<QStringList> catalogueColumns(Session& session, const QString& table,
                                            const QStringList& skip)
{
    // The catalogue is named after the table, so D_FILE12 is described by F_D_FILE12. Both names
    // go into the SQL as text, since a table name cannot be bound, and are therefore checked
    // first.
    const QString catalogue = QStringLiteral("F_") + table;
    if (!IsPlainIdentifier(table) || !IsPlainIdentifier(catalogue))
        return std::nullopt;
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT FIELDNAME FROM ") + catalogue + QStringLiteral(" ORDER BY DID")))
        return std::nullopt;
    QStringList columns;
    for (; !q.eof(); q.next()) {
        const QString name = q.value(0).toString().trimmed();
        if (skip.contains(name.toUpper()))
            continue;
        // The names end up in the column lists of INSERT and SELECT. One bad name refuses the
        // whole table, because leaving just that column out would give a copy that silently lacks
        // a value.
        if (!IsPlainIdentifier(name))
            return std::nullopt;
        columns << session.dialect().sqlName(name);
    }
    return columns;
}

// Every name gets a comma in front, so the result can follow a fixed head directly: "PID,DID" and
// the columns A, B give "PID,DID,A,B". An empty list gives an empty text and the statement stays
// well formed.
QString joined(const QStringList& columns)
{
    QString s;
    for (const QString& c : columns)
        s += QLatin1Char(',') + c;
    return s;
}

// The DIDs of the rows of Table under parent Pid, in DID order.
std::optional<QList<int>> childDids(Database& db, const QString& table, int pid)
{
    if (!IsPlainIdentifier(table))
        return std::nullopt;
    Query q(db);
    if (!q.open(QStringLiteral("SELECT DID FROM ") + table + QStringLiteral(" WHERE PID=? ORDER BY DID"),
                {pid}))
        return std::nullopt;
    // The keys are gathered in full before the caller inserts anything, so the copying never runs
    // inside this read. A parent without children gives an empty list, which is distinct from the
    // nullopt of a failed read.
    QList<int> dids;
    for (; !q.eof(); q.next())
        dids << q.value(0).toInt();
    return dids;
}

// Copies one row of Table under NewPid with the copy's DID taken by the allocator; the select
// list equals the column list except where select differs. The copy's DID, or -1.
int copyRow(Database& db, const QString& table, const QString& head, const QStringList& columns,
            const QStringList& select, const QString& headValues, const QVariantList& headBinds,
            int newPid, int did)
{
    // With parent 7, new key 42 and columns A, B the statement reads INSERT INTO T(PID,DID,A,B)
    // SELECT 7,42,A,B FROM T WHERE DID=?. The values stay inside the database and are not fetched
    // here.
    const QString sqlHead = QStringLiteral(" INSERT INTO ") + table + QLatin1Char('(') + head
                            + joined(columns) + QStringLiteral(") SELECT ");
    return InsertNumberedRow(db, table, [&](int newDid) {
        // %1 is always the parent and %2 the new DID. Question marks in headValues stay as they
        // are and stand before the one in WHERE, which is why headBinds precede did.
        const QString values = headValues.arg(newPid).arg(newDid);
        // Exactly one row: a source that vanished must not pass for a copy.
        return db.execCount(sqlHead + values + joined(select) + QStringLiteral(" FROM ") + table
                                + QStringLiteral(" WHERE DID=?"),
                            headBinds + QVariantList{did})
               == 1;
    });
}

// True only for a stored 0. A null HASVOL counts as having volumes, and so does a failed read, so
// the caller must look at *ok before using the answer.
bool typeHasNoVolumes(Database& db, const QString& table, bool* ok)
{
    const QVariant v = db.scalar(QStringLiteral("SELECT HASVOL FROM S_DALX WHERE CODE=?"),
                                 {IntBind(TableCodeAfterPrefix(table))}, ok);
    return !v.isNull() && v.toInt() == 0;
}

}  // namespace

// Copies the row under newPid for another user and sets ATTREX to 1 on both the source and the
// copy, in one transaction. Returns the copy's DID, or -1 after a message.
int HandOverRecord(Session& session, const QString& table, const QString& fonds,
                   const QString& userCode, int did, int newPid)
{
    Database& db = session.db();
    const bool indexTable = table.contains(QLatin1String("E_FILE"), Qt::CaseInsensitive);
    // The skipped columns are those the insert heads below fill themselves; a column left in both
    // places would be named twice in the INSERT. For an index table QZH and BMID are skipped too
    // but not supplied.
    const auto columns = catalogueColumns(session, table,
                                          {QStringLiteral("CREATOR"), QStringLiteral("QZH"),
                                           QStringLiteral("BMID"), QStringLiteral("PID"),
                                           QStringLiteral("DID"), QStringLiteral("ATTREX")});
    auto failed = [&] {
        MsgInfo(session.prompter, QStringLiteral("移交出错"));
        return -1;
    };
    if (!columns)
        return failed();
    Transaction tx(db);
    if (!tx.ok())
        return failed();
    int newDid = -1;
    if (indexTable) {
        newDid = copyRow(db, table, QStringLiteral("PID,DID,ATTREX,CREATOR"), *columns, *columns,
                         QStringLiteral("%1,%2,1,?"), {userCode}, newPid, did);
    } else {
        const QString bmid = GetUserDeptCode(session, fonds, userCode);
        newDid = copyRow(db, table, QStringLiteral("QZH,PID,DID,ATTREX,CREATOR,BMID"), *columns,
                         *columns, QStringLiteral("?,%1,%2,1,?,?"), {fonds, userCode, bmid}, newPid,
                         did);
    }
    // The tests run in this order: commit is reached only when the copy exists and exactly one
    // source row was marked.
    if (newDid < 0
        || db.execCount(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ATTREX=1 WHERE DID=?"),
                        {did}) != 1
        || !tx.commit())
        return failed();
    return newDid;
}

// Copies one row under newPid and, for a D_FILE table, its index rows under the copy.
// CopyChildRecords calls this with its own transaction already open on the same database, so the
// Transaction here has to work nested.
int CopyRecord(Session& session, const QString& table, int newPid, int did)
{
    Database& db = session.db();
    const Dialect& d = session.dialect();
    const QStringList skip{QStringLiteral("PID"), QStringLiteral("DID")};
    // The archival code of the copy; a row without one still gets the prefix.
    auto selectList = [&](const QStringList& columns) {
        // Only the select side changes; the insert list keeps the plain column name. A KEYWORD of
        // A-1 is copied as 复制A-1 and a null one as 复制, where a bare concatenation with null could
        // lose the prefix.
        QStringList select = columns;
        for (QString& c : select) {
            if (c.compare(QLatin1String("KEYWORD"), Qt::CaseInsensitive) == 0)
                c = d.concat({d.textLiteral(QStringLiteral("复制")),
                              d.ifNull(c, d.textLiteral(QString()))});
        }
        return select;
    };
    auto failed = [&](const char* text) {
        MsgInfo(session.prompter, QString::fromUtf8(text));
        return -1;
    };
    const auto columns = catalogueColumns(session, table, skip);
    if (!columns)
        return failed("复制出错");
    Transaction tx(db);
    if (!tx.ok())
        return failed("复制出错");
    const int newDid = copyRow(db, table, QStringLiteral("PID,DID"), *columns, selectList(*columns),
                               QStringLiteral("%1,%2"), {}, newPid, did);
    if (newDid < 0)
        return failed("复制出错");
    const int at = table.indexOf(QLatin1String("D_FILE"), 0, Qt::CaseInsensitive);
    if (at >= 0) {
        // The 6 is the length of D_FILE: D_FILE12 leaves "12" and gives E_FILE12.
        const QString index = QStringLiteral("E_FILE") + table.mid(at + 6);
        const auto indexColumns = catalogueColumns(session, index, skip);
        // An unreadable catalogue skips the key read, so the one test of rows covers both
        // failures. A file without index rows passes and the loop does nothing.
        const auto rows = indexColumns ? childDids(db, index, did) : std::nullopt;
        if (!rows)
            return failed("电子文件复制出错");
        const QStringList select = selectList(*indexColumns);
        for (int row : *rows) {
            if (copyRow(db, index, QStringLiteral("PID,DID"), *indexColumns, select,
                        QStringLiteral("%1,%2"), {}, newDid, row)
                < 0)
                return failed("电子文件复制出错");
        }
    }
    if (!tx.commit())
        return failed("复制出错");
    return newDid;
}

// Copies a record with everything below it, from the top down, since each level needs the new DID
// of the one above. Any failure returns -1 before the outer commit.
int CopyChildRecords(Session& session, const QString& table, int newPid, int did)
{
    Database& db = session.db();
    const bool project = table.contains(QLatin1String("PRJ"), Qt::CaseInsensitive);
    // The order of the tests decides: a name containing PRJ is a project table even if it also
    // contains VOL or FILE. For a file table, CopyRecord alone does the work.
    const bool volume = !project && table.contains(QLatin1String("VOL"), Qt::CaseInsensitive);
    const bool file = !project && !volume && table.contains(QLatin1String("FILE"), Qt::CaseInsensitive);
    if (!project && !volume && !file)
        return -1;
    Transaction tx(db);
    if (!tx.ok())
        return -1;
    const int top = CopyRecord(session, table, newPid, did);
    if (top < 0)
        return -1;
    const QString files = SiblingTable(table, QStringLiteral("FILE"));
    // The files of source row Parent copied under the copy Copy.
    auto copyFiles = [&](int parent, int copy) {
        const auto rows = childDids(db, files, parent);
        if (!rows)
            return false;
        for (int row : *rows) {
            if (CopyRecord(session, files, copy, row) < 0)
                return false;
        }
        return true;
    };
    if (volume && !copyFiles(did, top))
        return -1;
    if (project) {
        bool ok = false;
        const bool noVolumes = typeHasNoVolumes(db, table, &ok);
        // Tested before noVolumes, as a failed read would otherwise take the volume branch and
        // could miss files kept directly under the project.
        if (!ok)
            return -1;
        if (noVolumes) {
            // A type without volumes keeps its files directly under the project.
            if (!copyFiles(did, top))
                return -1;
        } else {
            const QString volumes = SiblingTable(table, QStringLiteral("VOL"));
            const auto rows = childDids(db, volumes, did);
            if (!rows)
                return -1;
            for (int row : *rows) {
                const int copy = CopyRecord(session, volumes, top, row);
                // The files hang on the old volume's DID in the source and go under the DID the
                // volume's copy has just received.
                if (copy < 0 || !copyFiles(row, copy))
                    return -1;
            }
        }
    }
    return tx.commit() ? top : -1;
}

}  // namespace pelor
