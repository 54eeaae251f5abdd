// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/appraisal/AppraisalLibrary.h"

#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/UserState.h"

#include <QStringList>

namespace pelor {

namespace {

// The batch numbers of S_MLS are taken one writer at a time.
constexpr qint64 kBatchNumberLock = 7304901;
// Long DID lists go to the server in pieces of this size.
constexpr qsizetype kChunk = 500;
// The parents of a selection are settled by one statement for this many rows.
constexpr qsizetype kSettleChunk = 20000;

QString intList(const QList<int>& ids)
{
    QStringList out;
    out.reserve(ids.size());
    for (int id : ids)
        out << QString::number(id);
    return out.join(QLatin1Char(','));
}

// Runs a statement once per piece of the list; %1 in the statement stands for the piece.
bool inPieces(Database& db, const QString& sql, const QList<int>& ids, qsizetype chunk = kChunk)
{
    for (qsizetype at = 0; at < ids.size(); at += chunk)
        if (!db.exec(sql.arg(intList(ids.mid(at, chunk)))))
            return false;
    return true;
}

// Runs the statements in one transaction; the caller shows the failure.
bool inTransaction(Database& db, const std::function<bool()>& steps)
{
    Transaction tx(db);
    if (!tx.ok())
        return false;
    if (steps() && tx.commit())
        return true;
    tx.rollback();
    return false;
}

QString orTrue(const QString& condition)
{
    return condition.trimmed().isEmpty() ? QStringLiteral(" 1=1 ") : condition;
}

// The columns of an archive table in their order, each checked as a plain identifier: the
// copy names them, so a copy table altered apart fails instead of shifting values.
std::optional<QString> columnsOf(Database& db, const QString& table)
{
    if (!IsPlainIdentifier(table))
        return std::nullopt;
    // The columns as the server answers them for a select of none of the rows.
    Query probe(db);
    if (!probe.open(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1=0")))
        return std::nullopt;
    if (probe.columnCount() < 1)
        return std::nullopt;
    QStringList names;
    for (int i = 0; i < probe.columnCount(); ++i) {
        const QString name = probe.columnName(i);
        if (!IsPlainIdentifier(name))
            return std::nullopt;
        names << db.dialect().sqlName(name);
    }
    return names.join(QLatin1Char(','));
}

// INSERT INTO <to>(cols) SELECT cols FROM <from> WHERE <where>, the columns those of the
// archive table of the pair.
bool copyRows(Database& db, const QString& archiveTable, const QString& to, const QString& from, const QString& where)
{
    const std::optional<QString> cols = columnsOf(db, archiveTable);
    if (!cols)
        return false;
    return db.exec(QStringLiteral("insert into ") + to + QLatin1Char('(') + *cols + QStringLiteral(") select ") + *cols
                   + QStringLiteral(" from ") + from + QStringLiteral(" where ") + where);
}

}  // namespace

AppraisalTables AppraisalTables::of(int code)
{
    const QString c = QString::number(code);
    AppraisalTables t;
    t.prj = QStringLiteral("D_PRJ") + c;
    t.vol = QStringLiteral("D_VOL") + c;
    t.file = QStringLiteral("D_FILE") + c;
    t.xPrj = QStringLiteral("X_") + t.prj;
    t.xVol = QStringLiteral("X_") + t.vol;
    t.xFile = QStringLiteral("X_") + t.file;
    return t;
}

QString AppraisalTables::archiveOf(const QString& copyTable)
{
    return copyTable.startsWith(QLatin1String("X_"), Qt::CaseInsensitive) ? copyTable.mid(2) : copyTable;
}

// --- Copying ---------------------------------------------------------------------------------

QString ProposedBatchName(const QString& nodeText, const QString& user, const QString& time)
{
    return nodeText + QLatin1Char('_') + user + time + QStringLiteral("导入");
}

namespace {

// The statements of one selected row, children before their parent.
bool copyOne(Database& db, const AppraisalTables& t, const CopyRequest& r, int d, const QString& mark)
{
    const QString D = QString::number(d);
    auto own = [&](const QString& table) {
        const QString where = QStringLiteral("(DID=") + D + QStringLiteral(") AND DID NOT IN (SELECT DID FROM X_") + table
                              + QLatin1Char(')');
        return db.exec(QStringLiteral("update ") + table + mark + QStringLiteral(" where ") + where)
               && copyRows(db, table, QStringLiteral("X_") + table, table, where);
    };
    auto children = [&](const QString& table, const QString& where) {
        return db.exec(QStringLiteral("update ") + table + mark + QStringLiteral(" where ") + where)
               && copyRows(db, table, QStringLiteral("X_") + table, table, where);
    };
    const QString LF = orTrue(r.fileLimit), LV = orTrue(r.volumeLimit);
    switch (r.level) {
    case CopyLevel::Files:
        return own(t.file);
    case CopyLevel::Volumes:
        return children(t.file, QStringLiteral("PID in (select DID from ") + t.vol + QStringLiteral(" where (DID=") + D
                                    + QStringLiteral(") AND DID NOT IN (SELECT DID FROM X_") + t.vol + QStringLiteral(")) and (")
                                    + LF + QStringLiteral(") and DID not in (select DID from X_") + t.file + QLatin1Char(')'))
               && own(t.vol);
    case CopyLevel::Projects: {
        const QString project = QStringLiteral("select DID from ") + t.prj + QStringLiteral(" where (DID=") + D
                                + QStringLiteral(") AND DID NOT IN (SELECT DID FROM X_") + t.prj + QLatin1Char(')');
        if (r.withVolumes) {
            const QString W = r.volumeWhere.trimmed().isEmpty() ? QStringLiteral(" 1=1 ") : r.volumeWhere.trimmed();
            return children(t.file, QStringLiteral("PID in (select DID from ") + t.vol + QStringLiteral(" where (") + W
                                        + QStringLiteral(") AND (") + LV + QStringLiteral(") AND DID NOT IN (SELECT DID FROM X_")
                                        + t.vol + QStringLiteral(") AND PID in (") + project + QStringLiteral(")) and (") + LF
                                        + QStringLiteral(") and DID not in (select DID from X_") + t.file + QLatin1Char(')'))
                   && children(t.vol, QStringLiteral("PID in (") + project + QStringLiteral(") and (") + LV
                                          + QStringLiteral(") and DID not in (select DID from X_") + t.vol + QLatin1Char(')'))
                   && own(t.prj);
        }
        return children(t.file, QStringLiteral("PID in (") + project + QStringLiteral(") and (") + LF
                                    + QStringLiteral(") and DID not in (select DID from X_") + t.file + QLatin1Char(')'))
               && own(t.prj);
    }
    }
    return false;
}

// The batch row, its number taken under the work lock in the inserting transaction.
int registerBatch(Database& db, const CopyRequest& r, const QString& name, const QString& aw)
{
    int did = 0;
    const bool ok = inTransaction(db, [&] {
        if (!TakeLock(db, db.dialect().workLock(kBatchNumberLock, QStringLiteral("S_MLS"))))
            return false;
        bool read = false;
        const QVariant least = db.scalar(QStringLiteral("select min(DID) from S_MLS"), {}, &read);
        if (!read)
            return false;
        did = least.isNull() ? -1 : least.toInt() - 1;
        if (did >= 0)
            did = -1;
        return db.exec(QStringLiteral("insert into S_MLS(DID,PID,QZH,JDDM,JDMC,JDSX,LIBCODE,AW,TYPE,BZ) "
                                      "VALUES(?,-1,?,'-1',?,-1,?,?,-1,'')"),
                       {did, r.fonds, name, r.typeCode, aw});
    });
    return ok ? did : 0;
}

}  // namespace

CopyOutcome CopyToAppraisal(Session& session, const CopyRequest& request, const BatchNameAsk& askName)
{
    CopyOutcome out;
    Database& db = session.db();
    Prompter& p = session.prompter;
    const AppraisalTables t = AppraisalTables::of(request.typeCode);
    const QString user = StateOf(session).CurrentUser.UserName;
    const QString time = session.clock.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const Dialect& dialect = session.dialect();
    const QString mark = QStringLiteral(" set DELTOR=") + dialect.textLiteral(user) + QStringLiteral(",DELTIME=")
                         + dialect.textLiteral(time) + QStringLiteral(" ,ATTREX=3");
    const QString table = request.level == CopyLevel::Projects ? t.prj
                          : request.level == CopyLevel::Volumes ? t.vol
                                                                : t.file;
    for (qsizetype i = 0; i < request.dids.size(); ++i) {
        const int d = request.dids[i];
        const int n = int(i + 1);
        const int already = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" where (DID=")
                                      + QString::number(d) + QStringLiteral(") AND DID IN (SELECT DID FROM X_") + table
                                      + QLatin1Char(')'))
                                .toInt();
        if (already > 0) {
            const QString question = request.level == CopyLevel::Files
                                         ? QStringLiteral("所选数据中有%1个文件已在鉴定库中，是否复制剩余文件？").arg(n)
                                         : QStringLiteral("所选数据中第%1条案卷已在鉴定库中，是否复制剩余案卷？").arg(n);
            if (!MsgAsk(p, question))
                break;
        }
        if (!inTransaction(db, [&] { return copyOne(db, t, request, d, mark); })) {
            MsgWarn(p, QStringLiteral("复制出错"));
            out.failed = true;
            break;
        }
        ++out.copiedRows;
    }
    const QString proposed = ProposedBatchName(request.nodeText, user, time);
    QString name = askName ? askName(proposed) : proposed;
    if (name.isEmpty())
        name = proposed;
    // The batch condition names the user and time as literals the dialect writes.
    const QString aw = QStringLiteral("DELTOR=") + dialect.textLiteral(user) + QStringLiteral(" and DELTIME=")
                       + dialect.textLiteral(time);
    out.batchDid = registerBatch(db, request, name, aw);
    return out;
}

// --- Conditions --------------------------------------------------------------------------------

QString ExpiryTerm(Session& session)
{
    Database& db = session.db();
    const QString retention = QStringLiteral("(select bcns from p_bgqx where p_bgqx.bgqxmc=bgqx)");
    const QString year = QString::number(session.clock.now().date().year());
    switch (db.kind()) {
    case DbKind::SqlServer:
        return QStringLiteral(" (year(ND)- year(getdate())+") + retention + QStringLiteral("<0) ");
    case DbKind::Oracle:
    case DbKind::Db2:
        return QStringLiteral(" (substr(case when (nd>'0000' and nd<'9999') then nd else '1900' end,1,4)- "
                              "to_char(SYSDATE,'YYYY')+")
               + retention + QStringLiteral("<0) ");
    case DbKind::Sqlite:
        return QStringLiteral(" (CAST(substr(case when (nd>'0000' and nd<'9999') then nd else '1900' end,1,4) AS INTEGER)-")
               + year + QLatin1Char('+') + retention + QStringLiteral("<0) ");
    case DbKind::Odbc:
        if (db.target().driver == QLatin1String("QPSQL"))
            return QStringLiteral(" (CAST(substr(case when (nd>'0000' and nd<'9999') then nd else '1900' end,1,4) AS "
                                  "INTEGER)-")
                   + year + QLatin1Char('+') + retention + QStringLiteral("<0) ");
        // Another ODBC driver: no year function is known to work there.
        return QStringLiteral(" (1=1) ");
    }
    return QStringLiteral(" (1=1) ");
}

QString AppraisalBaseCondition(Session& session, const QString& fonds, AppraisalRange range)
{
    QString c = QStringLiteral("STATUS<>1 AND QZH=") + session.dialect().textLiteral(fonds);
    switch (range) {
    case AppraisalRange::All: return c + QStringLiteral(" and ATTR>=0 ");
    case AppraisalRange::Normal: return c + QStringLiteral(" and ATTR<>10 ");
    case AppraisalRange::Marked: return c + QStringLiteral(" and (ATTR=10 or ATTR=11) ");
    case AppraisalRange::Expired: return c + QStringLiteral(" and ") + ExpiryTerm(session);
    }
    return c;
}

QString DestroyedBaseCondition(Session& session, const QString& fonds)
{
    return QStringLiteral("STATUS<>0 AND QZH=") + session.dialect().textLiteral(fonds);
}

QString CopyYearCondition(Session& session, const QString& year)
{
    const Dialect& d = session.dialect();
    return d.likeOperand(QStringLiteral("DELTIME")) + QStringLiteral(" LIKE ")
           + d.textLiteral(QLatin1Char('%') + year + QLatin1Char('%'));
}

QString AppraisalDisplayMode(Session& session, int typeCode)
{
    bool ok = false;
    const QVariantList row = session.db().row(QStringLiteral("SELECT HASPRJ,HASVOL FROM S_DALX WHERE CODE=?"), {typeCode}, &ok);
    if (!ok || row.size() < 2)
        return {};
    return QString::number(row[0].toInt() ? 1 : 0) + QString::number(row[1].toInt() ? 1 : 0);
}

// --- The batch tree ---------------------------------------------------------------------------

std::optional<QList<BatchNode>> LoadBatchTree(Session& session, const QString& userFonds)
{
    Database& db = session.db();
    const QString f = userFonds.isEmpty() ? QStringLiteral("1=1") : QStringLiteral("QZH=") + session.dialect().textLiteral(userFonds);
    const QString bf = userFonds.isEmpty() ? QStringLiteral("1=1") : QStringLiteral("b.") + f;
    QList<BatchNode> types;
    Query q(db);
    if (!q.open(QStringLiteral("select distinct a.chname,a.code,b.QZH from s_dalx a join  S_MLS b on a.code=b.libcode "
                               "where b.did<0 and ")
                + bf + QStringLiteral("  and b.JDDM='-1' and b.JDSX=-1 and b.TYPE=-1 order by a.code asc")))
        return std::nullopt;
    for (; !q.eof(); q.next()) {
        BatchNode n;
        n.caption = q.value(0).toString();
        n.typeCode = q.value(1).toInt();
        n.fonds = q.value(2).toString();
        n.condition = QStringLiteral(" 1=1");
        types << n;
    }
    q.close();
    for (BatchNode& type : types) {
        Query b(db);
        if (!b.open(QStringLiteral("select DID,JDMC,QZH,AW from S_MLS where DID<0 and ") + f
                        // Batch numbers count down: the newest batch has the smallest.
                        + QStringLiteral(" and libcode=? and JDDM='-1' and JDSX=-1 and TYPE=-1 order by DID ASC"),
                    {type.typeCode}))
            return std::nullopt;
        for (; !b.eof(); b.next()) {
            BatchNode n;
            n.did = b.value(0).toInt();
            n.typeCode = type.typeCode;
            n.caption = b.value(1).toString();
            n.fonds = b.value(2).toString();
            n.condition = b.value(3).toString();
            type.batches << n;
        }
    }
    return types;
}

bool RenameBatch(Session& session, int batchDid, const QString& name)
{
    return session.db().exec(QStringLiteral("update S_MLS set JDMC=? where DID=?"), {name, batchDid});
}

// --- Marking --------------------------------------------------------------------------------

bool MarkRows(Session& session, const MarkRequest& r, bool mark)
{
    Database& db = session.db();
    const AppraisalTables t = AppraisalTables::of(r.typeCode);
    if (!IsPlainIdentifier(r.table) || r.dids.isEmpty())
        return false;
    const QString attr = mark ? QStringLiteral("10") : QStringLiteral("0");
    const bool volumeRows = r.volumePage && r.table.compare(t.xVol, Qt::CaseInsensitive) == 0;
    const bool fileRows = r.volumePage && r.table.compare(t.xFile, Qt::CaseInsensitive) == 0;
    return inTransaction(db, [&] {
        if (!inPieces(db, QStringLiteral("update ") + r.table + QStringLiteral(" set ATTR=") + attr
                              + QStringLiteral(" where DID in (%1)"),
                      r.dids))
            return false;
        if (volumeRows)
            // Marking takes every file of the volume; unmarking its live files.
            return inPieces(db, QStringLiteral("update ") + t.xFile + QStringLiteral(" set ATTR=") + attr
                                    + QStringLiteral(" where PID in (%1)") + (mark ? QString() : QStringLiteral(" and STATUS<>1")),
                            r.dids);
        if (fileRows) {
            // The volume is whole (10 or 0) when no live file of the other state is left, else 11;
            // its volumes settled once for the whole selection.
            const QString other = mark ? QStringLiteral("ATTR=0") : QStringLiteral("ATTR=10");
            return inPieces(db, QStringLiteral("update ") + t.xVol + QStringLiteral(" set ATTR=case when exists(select 1 from ")
                                    + t.xFile + QStringLiteral(" f where f.PID=") + t.xVol
                                    + QStringLiteral(".DID and f.STATUS<>1 and f.") + other + QStringLiteral(") then 11 else ")
                                    + attr + QStringLiteral(" end where DID in (select PID from ") + t.xFile
                                    + QStringLiteral(" where DID in (%1))"),
                            r.dids, kSettleChunk);
        }
        return true;
    });
}

bool PasteFiles(Session& session, int typeCode, const QList<int>& fileDids, const QList<int>& sourceVolumes,
                int targetVolume)
{
    Database& db = session.db();
    const AppraisalTables t = AppraisalTables::of(typeCode);
    const QString T = QString::number(targetVolume);
    auto has = [&](const QString& term) {
        return QStringLiteral("exists(select 1 from ") + t.xFile + QStringLiteral(" f where f.PID=") + t.xVol
               + QStringLiteral(".DID and f.STATUS<>1 and f.") + term + QLatin1Char(')');
    };
    const QString marked = has(QStringLiteral("ATTR=10")), unmarked = has(QStringLiteral("ATTR<>10"));
    return inTransaction(db, [&] {
        return inPieces(db, QStringLiteral("update ") + t.xFile + QStringLiteral(" set PID=") + T
                                + QStringLiteral(" where DID in (%1)"),
                        fileDids)
               // A partly marked target keeps its state.
               && db.exec(QStringLiteral("update ") + t.xVol + QStringLiteral(" set ATTR=case when ") + unmarked
                          + QStringLiteral(" and ") + marked + QStringLiteral(" then 11 when ATTR=10 and ") + unmarked
                          + QStringLiteral(" then 0 else ATTR end where DID=") + T + QStringLiteral(" and ATTR<>11"))
               // In this order, so that a source volume left empty ends marked.
               && inPieces(db, QStringLiteral("update ") + t.xVol + QStringLiteral(" set ATTR=0 where DID in (%1) and not ")
                                   + marked,
                           sourceVolumes)
               && inPieces(db, QStringLiteral("update ") + t.xVol + QStringLiteral(" set ATTR=10 where DID in (%1) and not ")
                                   + unmarked,
                           sourceVolumes);
    });
}

// --- Destroying ------------------------------------------------------------------------------

QString DestroyQuestion(AppraisalPage page, const QString& topLimit)
{
    const QString limit = topLimit.trimmed().isEmpty() ? QStringLiteral("1=1") : topLimit;
    const bool searched = !limit.contains(QLatin1String("1=1")) || limit.contains(QLatin1String("AND"), Qt::CaseInsensitive);
    if (searched)
        return QStringLiteral("该操作将所有满足检索条件的已标记数据销毁，是否继续?");
    return page == AppraisalPage::Files ? QStringLiteral("未进行检索，是否将鉴定库中所有已标记数据销毁?")
                                        : QStringLiteral("未进行检索，是否将所有已标记数据销毁?");
}

namespace {

class Destroyer {
public:
    Destroyer(Session& s, const DestroyRequest& r) : m_db(s.db()), m_r(r), m_q(s.dialect().textLiteral(r.fonds)) {}

    // The marked live copies of a table matching the condition become destroyed.
    bool copies(const QString& table, const QString& where)
    {
        return m_db.exec(QStringLiteral("update ") + table + QStringLiteral(" set STATUS=1 where ATTR=10 and STATUS<>1 and QZH=")
                         + m_q + QStringLiteral(" and (") + where + QLatin1Char(')'));
    }
    // The archive rows whose copies matching the condition are destroyed.
    bool archive(const QString& table, const QString& where)
    {
        const QString source = AppraisalTables::archiveOf(table);
        return m_db.exec(QStringLiteral("update ") + source + QStringLiteral(" set STATUS=1,ATTR=10 where QZH=") + m_q
                         + QStringLiteral(" and DID in (select DID from ") + table + QStringLiteral(" where STATUS=1 and ATTR=10 and QZH=")
                         + m_q + QStringLiteral(" and (") + where + QStringLiteral("))"));
    }
    QString live(const QString& table, const QString& limit) const
    {
        return QStringLiteral("select DID from ") + table + QStringLiteral(" where STATUS<>1 and QZH=") + m_q
               + QStringLiteral(" and (") + orTrue(limit) + QLatin1Char(')');
    }
    const QString& fonds() const { return m_q; }

private:
    Database& m_db;
    const DestroyRequest& m_r;
    QString m_q;
};

}  // namespace

bool DestroyMarked(Session& session, const DestroyRequest& r)
{
    Database& db = session.db();
    const AppraisalTables t = AppraisalTables::of(r.typeCode);
    Destroyer d(session, r);
    const QString node = orTrue(r.nodeCondition);
    const QString PL = orTrue(r.projectLimit), CL = orTrue(r.childLimit), FL = orTrue(r.fileLimit);
    const bool ok = inTransaction(db, [&] {
        switch (r.page) {
        case AppraisalPage::Projects: {
            const QString child = r.mode == QLatin1String("10") ? t.xFile : t.xVol;
            const QString projects = d.live(t.xPrj, PL);
            if (r.mode == QLatin1String("11")
                && !d.copies(t.xFile, QStringLiteral("PID in (") + d.live(t.xVol, CL) + QStringLiteral(" and PID in (")
                                          + projects + QStringLiteral("))")))
                return false;
            if (!d.copies(child, QStringLiteral("PID in (") + projects + QLatin1Char(')'))
                || !d.copies(t.xPrj, QLatin1Char('(') + PL + QStringLiteral(") and ") + node))
                return false;
            if (!d.archive(t.xPrj, PL) || !d.archive(child, CL))
                return false;
            return r.mode != QLatin1String("11") || d.archive(t.xFile, FL);
        }
        case AppraisalPage::Volumes:
            return (r.currentVolume == 0 || d.copies(t.xFile, QStringLiteral("PID=") + QString::number(r.currentVolume)))
                   && d.copies(t.xVol, QLatin1Char('(') + CL + QStringLiteral(") and ") + node)
                   && d.archive(t.xFile, QLatin1Char('(') + FL + QStringLiteral(") and ") + node)
                   && d.archive(t.xVol, QLatin1Char('(') + CL + QStringLiteral(") and ") + node);
        case AppraisalPage::Files: {
            // Both statements in one transaction: a failure leaves no copy destroyed while its
            // archive row stays live.
            const QString where = QLatin1Char('(') + FL + QStringLiteral(") and ") + node;
            return d.copies(t.xFile, where) && d.archive(t.xFile, where);
        }
        }
        return false;
    });
    if (!ok)
        MsgWarn(session.prompter, QStringLiteral("销毁出错"));
    return ok;
}

bool DestroyRow(Session& session, const QString& copyTable, int did, const QString& fonds)
{
    if (!IsPlainIdentifier(copyTable))
        return false;
    DestroyRequest r;
    r.fonds = fonds;
    Destroyer d(session, r);
    const QString one = QStringLiteral("DID=") + QString::number(did);
    const bool ok = inTransaction(session.db(), [&] { return d.copies(copyTable, one) && d.archive(copyTable, one); });
    if (!ok)
        MsgWarn(session.prompter, QStringLiteral("销毁出错"));
    return ok;
}

// --- Clearing and restoring -------------------------------------------------------------------

namespace {

// The copies a node chooses at each level of a page, lowest level first.
struct Chosen {
    QString table, where;   // the copy table and the condition choosing its rows
};

QList<Chosen> chosenLevels(const AppraisalTables& t, const QString& mode, AppraisalPage page, const QString& q,
                           const QString& node)
{
    const QString own = QLatin1Char('(') + node + QStringLiteral(") and QZH=") + q;
    auto under = [&](const QString& parentTable, const QString& parentWhere) {
        return QStringLiteral("PID in (select DID from ") + parentTable + QStringLiteral(" where ") + parentWhere
               + QLatin1Char(')');
    };
    switch (page) {
    case AppraisalPage::Projects: {
        if (mode == QLatin1String("10"))
            return {{t.xFile, under(t.xPrj, own)}, {t.xPrj, own}};
        const QString vols = own + QStringLiteral(" and ") + under(t.xPrj, own);
        return {{t.xFile, under(t.xVol, vols)}, {t.xVol, under(t.xPrj, own)}, {t.xPrj, own}};
    }
    case AppraisalPage::Volumes:
        return {{t.xFile, under(t.xVol, own)}, {t.xVol, own}};
    case AppraisalPage::Files:
        return {{t.xFile, own}};
    }
    return {};
}

}  // namespace

bool ClearBatch(Session& session, int typeCode, const QString& mode, AppraisalPage page, const QString& fonds,
                const QString& nodeCondition, int batchDid)
{
    Database& db = session.db();
    const AppraisalTables t = AppraisalTables::of(typeCode);
    const QString q = session.dialect().textLiteral(fonds), node = orTrue(nodeCondition);
    // The node's own copies at each level, as the copy stamped them (no recycle rows).
    QList<Chosen> levels;
    if (page == AppraisalPage::Volumes)
        levels = {{t.xFile, QStringLiteral("PID in (select DID from ") + t.xVol + QStringLiteral(" where (") + node
                                + QStringLiteral(") and QZH=") + q + QLatin1Char(')')},
                  {t.xVol, QLatin1Char('(') + node + QStringLiteral(") and QZH=") + q}};
    else if (page == AppraisalPage::Projects) {
        const QString own = QLatin1Char('(') + node + QStringLiteral(") and QZH=") + q;
        levels = {{t.xFile, own}, {t.xVol, own}, {t.xPrj, own}};
        if (mode == QLatin1String("10"))
            levels.removeAt(1);
    } else
        levels = {{t.xFile, QLatin1Char('(') + node + QStringLiteral(") and QZH=") + q}};
    const bool ok = inTransaction(db, [&] {
        for (const Chosen& c : levels)
            if (!db.exec(QStringLiteral("delete from ") + c.table + QStringLiteral(" where ") + c.where))
                return false;
        return db.exec(QStringLiteral("delete from S_MLS where DID=?"), {batchDid});
    });
    if (!ok)
        MsgWarn(session.prompter, QStringLiteral("清除数据出错"));
    return ok;
}

bool RestoreBatch(Session& session, int typeCode, const QString& mode, AppraisalPage page, const QString& fonds,
                  const QString& nodeCondition)
{
    Database& db = session.db();
    const AppraisalTables t = AppraisalTables::of(typeCode);
    const QList<Chosen> levels =
        chosenLevels(t, mode, page, session.dialect().textLiteral(fonds), orTrue(nodeCondition));
    const bool ok = inTransaction(db, [&] {
        for (qsizetype i = 0; i < levels.size(); ++i) {
            const Chosen& c = levels[i];
            const QString source = AppraisalTables::archiveOf(c.table);
            const QString chosen = QStringLiteral("DID in (select DID from ") + c.table + QStringLiteral(" where ") + c.where
                                   + QLatin1Char(')');
            const bool top = i == levels.size() - 1;
            if (!db.exec(QStringLiteral("delete from ") + source + QStringLiteral(" where ") + chosen)
                || !copyRows(db, source, source, c.table, c.where)
                || !db.exec(QStringLiteral("update ") + source + QStringLiteral(" set ATTR=0,ATTREX=0")
                            + (top ? QStringLiteral(",DELTOR=NULL,DELTIME=NULL") : QString()) + QStringLiteral(" where ")
                            + chosen))
                return false;
        }
        // The copies leave the library, children before their parents.
        for (const Chosen& c : levels)
            if (!db.exec(QStringLiteral("delete from ") + c.table + QStringLiteral(" where ") + c.where))
                return false;
        return true;
    });
    MsgInfo(session.prompter, ok ? QStringLiteral("数据还原完成!") : QStringLiteral("数据还原出错"));
    return ok;
}

bool RestoreRows(Session& session, int typeCode, const QString& copyTable, const QList<int>& dids)
{
    Database& db = session.db();
    const AppraisalTables t = AppraisalTables::of(typeCode);
    const bool volumes = copyTable.compare(t.xVol, Qt::CaseInsensitive) == 0;
    if ((!volumes && copyTable.compare(t.xFile, Qt::CaseInsensitive) != 0) || dids.isEmpty())
        return false;
    // One level replaced by its copies: the archive rows that have a copy are deleted (an
    // archive file without a copy is kept), the copies inserted, unmarked and removed.
    auto replace = [&](const QString& copies, const QString& where, const QString& unmark) {
        const QString source = AppraisalTables::archiveOf(copies);
        const QString chosen = QStringLiteral("DID in (select DID from ") + copies + QStringLiteral(" where ") + where
                               + QLatin1Char(')');
        return db.exec(QStringLiteral("delete from ") + source + QStringLiteral(" where ") + chosen)
               && copyRows(db, source, source, copies, where)
               && db.exec(QStringLiteral("update ") + source + QStringLiteral(" set ") + unmark + QStringLiteral(" where ")
                          + chosen);
    };
    const bool ok = inTransaction(db, [&] {
        for (qsizetype at = 0; at < dids.size(); at += kChunk) {
            const QString list = intList(dids.mid(at, kChunk));
            const QString own = QStringLiteral("DID in (") + list + QLatin1Char(')');
            if (volumes) {
                const QString files = QStringLiteral("PID in (") + list + QLatin1Char(')');
                if (!replace(t.xFile, files, QStringLiteral("ATTR=0,ATTREX=0"))
                    || !replace(t.xVol, own, QStringLiteral("ATTR=0,DELTOR=NULL,DELTIME=NULL,ATTREX=0"))
                    || !db.exec(QStringLiteral("delete from ") + t.xFile + QStringLiteral(" where ") + files)
                    || !db.exec(QStringLiteral("delete from ") + t.xVol + QStringLiteral(" where ") + own))
                    return false;
            } else if (!replace(t.xFile, own, QStringLiteral("ATTR=0,ATTREX=0"))
                       || !db.exec(QStringLiteral("delete from ") + t.xFile + QStringLiteral(" where ") + own)) {
                return false;
            }
        }
        return true;
    });
    MsgInfo(session.prompter, ok ? QStringLiteral("数据还原完成!") : QStringLiteral("数据还原出错"));
    return ok;
}

// --- Sending back ----------------------------------------------------------------------------

bool SendBackRows(Session& session, const MarkRequest& r)
{
    Database& db = session.db();
    const AppraisalTables t = AppraisalTables::of(r.typeCode);
    if (!IsPlainIdentifier(r.table) || r.dids.isEmpty())
        return false;
    const bool volumeRows = r.volumePage && r.table.compare(t.xVol, Qt::CaseInsensitive) == 0;
    const bool fileRows = r.volumePage && r.table.compare(t.xFile, Qt::CaseInsensitive) == 0;
    auto has = [&](const QString& term) {
        return QStringLiteral("exists(select 1 from ") + t.xFile + QStringLiteral(" f where f.PID=") + t.xVol
               + QStringLiteral(".DID and ") + term + QLatin1Char(')');
    };
    const bool ok = inTransaction(db, [&] {
        if (volumeRows
            && (!inPieces(db, QStringLiteral("update ") + t.xVol + QStringLiteral(" set ATTR=11 where DID in (%1) and STATUS=-1 and ATTR=0"),
                          r.dids)
                || !inPieces(db, QStringLiteral("update ") + t.xFile + QStringLiteral(" set STATUS=0 where PID in (%1) and STATUS<>0"),
                             r.dids)))
            return false;
        if (!inPieces(db, QStringLiteral("update ") + r.table + QStringLiteral(" set STATUS=0 where DID in (%1)"), r.dids))
            return false;
        if (!fileRows)
            return true;
        const QString volumes = QStringLiteral(" where DID in (select PID from ") + t.xFile + QStringLiteral(" where DID in (%1))");
        return inPieces(db, QStringLiteral("update ") + t.xVol + QStringLiteral(" set STATUS=case when ")
                                + has(QStringLiteral("f.STATUS=1")) + QStringLiteral(" then -1 else 0 end") + volumes,
                        r.dids)
               && inPieces(db, QStringLiteral("update ") + t.xVol + QStringLiteral(" set ATTR=case when ")
                                   + has(QStringLiteral("f.STATUS=0 and f.ATTR=0")) + QStringLiteral(" then 11 else 10 end")
                                   + volumes,
                           r.dids);
    });
    if (!ok)
        MsgWarn(session.prompter, QStringLiteral("打回出错"));
    return ok;
}

}  // namespace pelor
