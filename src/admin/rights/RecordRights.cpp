// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/rights/RecordRights.h"

#include "core/Database.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/SqlBinds.h"
#include "platform/Progress.h"

namespace pelor {

namespace {

// Gives one character per position only while every flag is a single digit, as the flags read by
// MemberTree are: 0,1,2,1,2 becomes "01212".
QString MaskOf(const MemberFlags& flags)
{
    QString s;
    for (int f : flags)
        s += QString::number(f);
    return s;
}

// Removes the member's rows of one table over the selected records, a list at a time.
bool DeleteRows(Database& db, const QString& table, const QString& tableColumn, const RecordRightsInput& records,
                int gid, int isUser)
{
    for (const auto& dids : records.didLists) {
        // An empty list would leave IN () without a value.
        if (dids.isEmpty())
            continue;
        QVariantList binds{records.table, gid, isUser};
        for (qint64 d : dids)
            binds << d;
        // Table and column names cannot be bound, so they are put into the text; the callers pass
        // fixed names. The values are bound in the order of the marks.
        if (!db.exec(QStringLiteral("DELETE FROM %1 WHERE %2=? AND GID=? AND ISUSER=? AND PID IN (")
                         .arg(table, tableColumn)
                         + BindMarks(dids.size()) + QLatin1Char(')'),
                     binds))
            return false;
    }
    return true;
}

// Flattens the lists in order. The index in this result is what ties a record to its row number
// when saving.
std::vector<qint64> Records(const RecordRightsInput& records)
{
    std::vector<qint64> out;
    for (const auto& dids : records.didLists)
        for (qint64 d : dids)
            out.push_back(d);
    return out;
}

}  // namespace

std::optional<StoredTempGrant> ReadTempGrant(Session& session, qint64 did)
{
    Query q(session.db());
    // A failed statement and a missing row look the same to the caller.
    if (!q.open(QStringLiteral("SELECT FQFS,FQCS,FRMDATE,ENDDATE FROM S_TMPRIGHT WHERE DID=?"), {did}) || q.eof())
        return std::nullopt;
    StoredTempGrant g;
    g.byTime = q.value(QStringLiteral("FQFS")).toInt() == 1;
    g.from = AsDateTime(q.value(QStringLiteral("FRMDATE")));
    g.to = AsDateTime(q.value(QStringLiteral("ENDDATE")));
    g.count = q.text(QStringLiteral("FQCS")).trimmed();
    return g;
}

bool SaveRecordRights(Session& session, const RecordRightsSave& save, Progress& progress, QString* error)
{
    Database& db = session.db();
    const RecordRightsInput& in = *save.records;
    const std::vector<qint64> pids = Records(in);
    const int n = static_cast<int>(pids.size());
    // Progress counts one step per record and node, whether or not the node was changed.
    const int steps = n * static_cast<int>(save.nodes.size());
    progress.start(QString(), steps);
    // Reads the message before rolling back, since the rollback is itself work on the connection
    // and could replace it. Pass null where there is no open transaction left to undo.
    auto failed = [&](Transaction* tx) {
        const QString message = db.lastError();
        if (tx)
            tx->rollback();
        if (error)
            *error = message;
        progress.finish();
        return false;
    };

    // Checked before the transaction opens, so a bad count ends the save with the database
    // untouched. A blank box leaves 0.
    int uses = 0;
    if (save.temporary && !save.temporary->count.trimmed().isEmpty()) {
        const auto v = IntOf(save.temporary->count);
        if (!v || *v < 0) {
            if (error)
                *error = QStringLiteral("次数必须是不小于0的整数");
            progress.finish();
            return false;
        }
        uses = *v;
    }
    // Taken once, so all temporary rows of one save carry the same FQSJ.
    const QDateTime now = session.clock.now();

    Transaction tx(db);
    if (!tx.ok())
        return failed(nullptr);
    int position = 0;
    for (MemberNode* node : save.nodes) {
        // Advanced before the skips below, so unchanged nodes still move the bar towards steps.
        position += n;
        if (!node->changed) {
            progress.update(position);
            continue;
        }
        const auto gid = IntOf(node->id);
        if (!gid)  // a member without an integer number holds no rights (its panel is disabled)
            continue;
        // The values of MemberKind are stored as they are: 0 for a group, 1 for a user, 2 for a
        // fonds.
        const int isUser = node->kind;
        // Each mode replaces rows in its own table only: a permanent save leaves S_TMPRIGHT alone,
        // and a temporary one leaves S_DAOPER alone.
        if (!save.temporary) {
            if (!DeleteRows(db, QStringLiteral("S_DAOPER"), QStringLiteral("SRCTBL"), in, *gid, isUser))
                return failed(&tx);
            const QString mask = MaskOf(node->flags);
            // Asks for a block of n numbers; the callback gets the first and writes number to
            // number+n-1.
            const int first = InsertNumberedRows(db, QStringLiteral("S_DAOPER"), n, [&](int number) {
                for (int i = 0; i < n; ++i)
                    if (!db.exec(QStringLiteral("INSERT INTO S_DAOPER(DID,PID,LIBCODE,SRCTBL,GID,QX,ISUSER) "
                                                "VALUES(?,?,?,?,?,?,?)"),
                                 {number + i, pids[i], save.typeCode, in.table, *gid, mask, isUser}))
                        return false;
                return true;
            });
            // With no records selected there is nothing to insert, so the returned number is not
            // judged.
            if (n > 0 && first < 0)
                return failed(&tx);
        } else {
            const TempGrantPanel& t = *save.temporary;
            if (!DeleteRows(db, QStringLiteral("S_TMPRIGHT"), QStringLiteral("SRCTENNAME"), in, *gid, isUser))
                return failed(&tx);
            // Four rows per record, one for each right. Number+4*i+k keeps them distinct: three
            // records use offsets 0 to 11, the last being 4*2+3.
            const int first = InsertNumberedRows(db, QStringLiteral("S_TMPRIGHT"), 4 * n, [&](int number) {
                for (int i = 0; i < n; ++i)
                    for (int k = 0; k < 4; ++k)
                        if (!db.exec(QStringLiteral(
                                         "INSERT INTO S_TMPRIGHT(DID,PID,LIBCODE,SRCTENNAME,GID,QXLX,ISUSER,FQFS,FQCS,"
                                         "FRMDATE,ENDDATE,FQSJ,SYCS,ISFQSQ,FQZT,CLJG) "
                                         "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,0,1,?)"),
                                     {number + 4 * i + k, pids[i], save.typeCode, in.table, *gid, k + 1, isUser,
                                      t.byTime ? 1 : 0, uses, t.from, t.to, now, uses, t.granted[k] ? 0 : 1}))
                            return false;
                return true;
            });
            if (n > 0 && first < 0)
                return failed(&tx);
        }
        progress.update(position);
    }
    if (!tx.commit())
        return failed(nullptr);
    progress.finish();
    return true;
}

}  // namespace pelor
