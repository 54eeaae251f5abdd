// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/operations/HandOver.h"

#include "archive/workspace/ArchiveWorkspace.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/Department.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "platform/Progress.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace pelor {

namespace {

// Copies rows of the top grid, with everything beneath them, into another user's fonds.
// RunHandOver gathers the source DIDs in ascending order and cuts them into chunks. For each chunk
// LevelCopier::top returns a map from source DID to copy DID, and children turns that into the
// next level's map, down to the electronic-file index. These maps carry the parent links over to
// the copies. A level that returns no map ends the loop, and the transaction is rolled back.
constexpr int kChunk = 500;

// The copied columns of a table: its catalogue without the columns a copy sets itself, each
// checked as a plain identifier and written as the dialect writes names.
std::optional<QString> copiedColumns(Session& session, const QString& table)
{
    // Names that copy() puts in its own column head must not come from the catalogue too, or the
    // INSERT would name a column twice.
    static const QStringList skip{QStringLiteral("CREATOR"), QStringLiteral("QZH"), QStringLiteral("BMID"),
                                  QStringLiteral("PID"), QStringLiteral("DID"), QStringLiteral("ATTREX")};
    const QString catalogue = QStringLiteral("F_") + table;
    if (!IsPlainIdentifier(table) || !IsPlainIdentifier(catalogue))
        return std::nullopt;
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT FIELDNAME FROM ") + catalogue + QStringLiteral(" ORDER BY DID")))
        return std::nullopt;
    QString columns;
    for (; !q.eof(); q.next()) {
        const QString name = q.value(0).toString().trimmed();
        if (skip.contains(name.toUpper()))
            continue;
        // One unusable name fails the whole list; skipping it would make copies that silently lack
        // a column.
        if (!IsPlainIdentifier(name))
            return std::nullopt;
        // The comma goes in front because copy() appends the list straight after its own columns.
        // A catalogue with nothing left to copy gives an empty string, which still fits there.
        columns += QLatin1Char(',') + session.dialect().sqlName(name);
    }
    return columns;
}

QString intList(QList<int>::const_iterator from, QList<int>::const_iterator to)
{
    // An empty range would give "IN ()" in the callers; their loops run only while elements
    // remain, so each call passes at least one.
    QString s;
    for (auto it = from; it != to; ++it) {
        if (!s.isEmpty())
            s += QLatin1Char(',');
        s += QString::number(*it);
    }
    return s;
}

// Copies the rows of one level and marks their sources. The rows are those of the chunks of
// sources (top level: DID IN …) or of parents (PID IN …, mapped to their copies).
class LevelCopier {
public:
    LevelCopier(Session& session, const QString& fonds, const QString& userCode, const QString& bmid)
        : m_session(session), m_fonds(fonds), m_user(userCode), m_bmid(bmid)
    {
    }

    // The top rows (sorted DIDs) copied as loose rows; their copies' DIDs by source.
    std::optional<QHash<int, int>> top(const QString& table, const QList<int>& dids)
    {
        QHash<int, int> copies;
        for (qsizetype at = 0; at < dids.size(); at += kChunk) {
            const auto from = dids.cbegin() + at;
            const auto to = dids.cbegin() + std::min<qsizetype>(at + kChunk, dids.size());
            const QString list = intList(from, to);
            // The expected count is the chunk's length, so a DID that is gone or listed twice
            // fails the hand-over instead of copying fewer rows.
            const int first = copy(table, false, QStringLiteral("-1"), QStringLiteral("DID IN (") + list + QLatin1Char(')'),
                                   int(to - from));
            if (first < 0)
                return std::nullopt;
            // Pairing by position works because copy() numbers rows in DID order and dids is
            // ascending: sources 4, 9 and 12 with a block starting at 100 become 100, 101 and 102.
            int n = first;
            for (auto it = from; it != to; ++it)
                copies.insert(*it, n++);
        }
        return copies;
    }

    // The children in table of the parents copied; their copies' DIDs by source.
    std::optional<QHash<int, int>> children(const QString& table, bool index, const QHash<int, int>& parents)
    {
        // QHash gives its keys in no fixed order, so sorting keeps the chunks repeatable. They are
        // cut again here because one chunk of parents can have more than 500 children, which are
        // the parents of the next level.
        QList<int> sources = parents.keys();
        std::sort(sources.begin(), sources.end());
        QHash<int, int> copies;
        Database& db = m_session.db();
        for (qsizetype at = 0; at < sources.size(); at += kChunk) {
            const auto from = sources.cbegin() + at;
            const auto to = sources.cbegin() + std::min<qsizetype>(at + kChunk, sources.size());
            const QString where = QStringLiteral("PID IN (") + intList(from, to) + QLatin1Char(')');
            // Children in every state; their order is the order of their copies' numbers.
            Query q(db);
            if (!q.open(QStringLiteral("SELECT DID FROM ") + table + QStringLiteral(" WHERE ") + where
                        + QStringLiteral(" ORDER BY DID")))
                return std::nullopt;
            QList<int> rows;
            for (; !q.eof(); q.next())
                rows << q.value(0).toInt();
            q.close();
            // Childless parents need no INSERT. If the whole level is empty, the map returned is
            // empty but present, so the lower levels do nothing and the hand-over goes on.
            if (rows.isEmpty())
                continue;
            // Points each child at its parent's copy: parents 7 to 101 and 9 to 102 give CASE PID
            // WHEN 7 THEN 101 WHEN 9 THEN 102 END. The WHERE admits only this chunk's PIDs, so no
            // row falls through to NULL.
            QString pid = QStringLiteral("CASE PID");
            for (auto it = from; it != to; ++it)
                pid += QStringLiteral(" WHEN %1 THEN %2").arg(*it).arg(parents.value(*it));
            pid += QStringLiteral(" END");
            const int first = copy(table, index, pid, where, int(rows.size()));
            if (first < 0)
                return std::nullopt;
            for (int i = 0; i < rows.size(); ++i)
                copies.insert(rows[i], first + i);
        }
        return copies;
    }

private:
    // One INSERT … SELECT of count rows numbered from a block, then the sources marked. The
    // block's first number, or -1.
    int copy(const QString& table, bool index, const QString& pid, const QString& where, int count)
    {
        // The catalogue is read once per table and its list kept for later chunks; a failed read
        // is not stored.
        auto columns = m_columns.constFind(table);
        if (columns == m_columns.constEnd()) {
            const std::optional<QString> c = copiedColumns(m_session, table);
            if (!c)
                return -1;
            columns = m_columns.insert(table, *c);
        }
        Database& db = m_session.db();
        const int first = InsertNumberedRows(db, table, count, [&](int block) {
            // ROW_NUMBER starts at 1, hence block - 1: with block 100 the rows get 99+1, 99+2 and
            // so on, in the DID order that top() and children() count on.
            const QString did = QStringLiteral("%1+ROW_NUMBER() OVER (ORDER BY DID)").arg(block - 1);
            const QString head = index ? QStringLiteral("PID,DID,ATTREX,CREATOR") : QStringLiteral("QZH,PID,DID,ATTREX,CREATOR,BMID");
            const QString values = index ? pid + QLatin1Char(',') + did + QStringLiteral(",1,?")
                                         : QStringLiteral("?,") + pid + QLatin1Char(',') + did + QStringLiteral(",1,?,?");
            // The binds follow the question marks in values; the parent expression is spliced in
            // as SQL and takes none.
            const QVariantList binds = index ? QVariantList{m_user} : QVariantList{m_fonds, m_user, m_bmid};
            return db.execCount(QStringLiteral("INSERT INTO ") + table + QLatin1Char('(') + head + *columns
                                    + QStringLiteral(") SELECT ") + values + *columns + QStringLiteral(" FROM ") + table
                                    + QStringLiteral(" WHERE ") + where,
                                binds)
                   == count;
        });
        if (first < 0)
            return -1;
        // The sources are marked once their copies exist (the copies' parents are new rows).
        if (db.execCount(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ATTREX=1 WHERE ") + where
                             + QStringLiteral(" AND DID<?"),
                         {first})
            != count)
            return -1;
        return first;
    }

    Session& m_session;
    QString m_fonds, m_user, m_bmid;
    QHash<QString, QString> m_columns;
};

// The tables below the top one, top first, by display mode.
QStringList levelTables(const QString& mode, const QString& code)
{
    // With code 12, mode "11" gives D_PRJ12, D_VOL12, D_FILE12. The order matters: RunHandOver
    // treats the tables after the top one as its descendants, and the file table comes last
    // because the index rows hang on its copies.
    const QString prj = QStringLiteral("D_PRJ") + code, vol = QStringLiteral("D_VOL") + code,
                  file = QStringLiteral("D_FILE") + code;
    if (mode == QLatin1String("11"))
        return {prj, vol, file};
    if (mode == QLatin1String("10"))
        return {prj, file};
    if (mode == QLatin1String("01"))
        return {vol, file};
    return {file};
}

}  // namespace

QString ReceivingFonds(Session& session, const QString& userCode)
{
    // The user's PID is matched to a group's DID. A blank QZH trims to an empty string, which
    // RunHandOver refuses.
    return session.db()
        .scalar(QStringLiteral(" SELECT QZH FROM S_GROUP WHERE DID IN (SELECT PID FROM S_USER WHERE USERCODE=?)"),
                {userCode})
        .toString()
        .trimmed();
}

bool RunHandOver(Session& session, ArchiveWorkspace& workspace, const HandOverUserPick& pickUser,
                 Progress* progress)
{
    Prompter& p = session.prompter;
    ArchiveGrid* top = workspace.TopGrid();
    if (!top || !top->Adq().isOpen())
        return false;
    const QString mode = workspace.DisplayMode;
    // Every question before the transaction begins.
    if (!MsgAsk(p, QStringLiteral("此操作将移交数据到所选的用户,是否继续?")))
        return false;
    QString userCode, userName;
    // An unset picker counts as a cancelled one; calling an empty std::function would throw.
    if (!pickUser || !pickUser(userCode, userName) || userCode.trimmed().isEmpty()) {
        MsgInfo(p, QStringLiteral("请选择接收的用户"));
        return false;
    }
    const QString fonds = ReceivingFonds(session, userCode);
    if (fonds.isEmpty()) {
        MsgInfo(p, QStringLiteral("所选用户全宗号为空!"));
        return false;
    }
    Database& db = session.db();
    const QString table = top->Tbname();
    if (!IsPlainIdentifier(table))
        return false;
    QList<int> rows;
    // A search condition takes precedence: when it is set, the marked rows are not consulted.
    if (!top->Awhere.trimmed().isEmpty()) {
        if (!MsgAsk(p, mode == QLatin1String("11")
                           ? QStringLiteral("该操作将所选数据所有满足检索条件的数据移交到所选单位，是否继续?")
                           : QStringLiteral("该操作将所有满足检索条件的数据移交到所选单位，是否继续?")))
            return false;
        // The search's rows of the grid's fonds that are live and archived.
        Query q(db);
        // The parentheses keep an OR inside the search condition from bypassing the fonds and
        // state tests after it.
        if (!q.open(QStringLiteral("SELECT DID FROM ") + table + QStringLiteral(" WHERE (") + top->Awhere
                        + QStringLiteral(") AND 1=1 AND QZH=? AND STATUS=0 AND ATTR=0 ORDER BY DID"),
                    {top->Aqzh})) {
            MsgInfo(p, QStringLiteral("移交出错"));
            return false;
        }
        for (; !q.eof(); q.next())
            rows << q.value(0).toInt();
    } else {
        if (top->MarkedCount() < 1) {
            p.message(QStringLiteral("系统提示"), QStringLiteral("请先选择要进行转换的数据，再进行转换操作。"),
                      BoxIcon::Information);
            return false;
        }
        if (!p.question(QStringLiteral("系统提示"), QStringLiteral("该操作将移交所有所选数据至所选单位，是否继续？")))
            return false;
        top->ForEachMarkedKey([&](GridDataSet::Bookmark key) {
            rows << int(key);
            return true;
        });
        // Marks need not arrive in DID order, but top() pairs sources with copies by position, so
        // unsorted rows would tie children to the wrong copies.
        std::sort(rows.begin(), rows.end());
    }
    const QString code = QString::number(workspace.TypeCode);
    const QStringList tables = levelTables(mode, code);
    const qsizetype topLevel = tables.indexOf(table);
    if (topLevel < 0)
        return false;
    // The electronic-file index of the file table's type.
    const QString fileTable = workspace.files().Tbname();
    // The prefix is six characters long, so D_FILE12 leads to E_FILE12; without the prefix the
    // type code is used.
    const int at = fileTable.indexOf(QLatin1String("D_FILE"), 0, Qt::CaseInsensitive);
    const QString indexTable = QStringLiteral("E_FILE") + (at >= 0 ? fileTable.mid(at + 6) : code);
    const bool stepped = mode != QLatin1String("11") && progress;
    LevelCopier copier(session, fonds, userCode, GetUserDeptCode(session, fonds, userCode));

    bool done = false;
    {
        Transaction tx(db);
        done = tx.ok();
        if (stepped)
            progress->start(QString(), int(rows.size()));
        // The top rows a chunk at a time, each chunk with everything below it.
        for (qsizetype from = 0; done && from < rows.size(); from += kChunk) {
            const QList<int> chunk = rows.mid(from, kChunk);
            // Each level replaces copies with its own map, so after the loop it holds the file
            // copies that the index rows need as parents.
            std::optional<QHash<int, int>> copies = copier.top(table, chunk);
            for (qsizetype level = topLevel + 1; copies && level < tables.size(); ++level)
                copies = copier.children(tables[level], false, *copies);
            if (copies)
                copies = copier.children(indexTable, true, *copies);
            done = copies.has_value();
            // Counts top rows only: 1200 rows report 500, 1000 and 1200.
            if (stepped)
                progress->update(int(from + chunk.size()));
        }
        done = done && tx.commit();
        // Commit is tried only when each chunk succeeded. A transaction that did not begin is
        // neither committed nor rolled back.
        if (!done && tx.ok())
            tx.rollback();
    }
    if (stepped)
        progress->finish();
    if (!done) {
        MsgInfo(p, QStringLiteral("移交出错"));
        return false;
    }
    if (workspace.CurrentGrid)
        workspace.CurrentGrid->RefreshData();
    MsgInfo(p, QStringLiteral("移交完成"));
    return true;
}

}  // namespace pelor
