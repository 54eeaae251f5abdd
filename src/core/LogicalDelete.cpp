// SPDX-License-Identifier: GPL-3.0-or-later
#include "LogicalDelete.h"

#include "core/DbRoutines.h"
#include "core/GridAccess.h"
#include "core/Messages.h"
#include "core/OperLog.h"
#include "core/Query.h"
#include "core/RecycleBin.h"
#include "core/Session.h"
#include "core/SqlBinds.h"
#include "core/Text.h"
#include "core/UserState.h"

#include <QStringList>

namespace pelor {

namespace {

// Marks archive rows as deleted, or changes their state in other ways, by UPDATE statements that
// run down from a project to its volumes and files. A child row holds its parent's DID in PID, and
// the child tables' names come from the parent's by exchanging the level word. The public routines
// put together the SET text, the condition and their binds; Runner executes each statement and
// keeps the text of a failing one, and updateChildren does the lower levels. Work on more than one
// statement runs in a transaction, with recycle-bin and log rows inside it where they are written.
const char* const kLevelWords[] = {"PRJ", "VOL", "FILE"};

// The condition is always placed in parentheses and joined with AND, so an empty one has to become
// something that is true for every row.
QString orAll(const QString& condition)
{
    return TrimLow(condition).isEmpty() ? QStringLiteral("1=1") : condition;
}

// Whether the archive type of a table has volumes; false with *ok false when it cannot be read.
// A type without an S_DALX row counts as one without volumes.
bool typeHasVolumes(Database& db, const QString& table, bool* ok)
{
    const QVariant v = db.scalar(QStringLiteral("SELECT HASVOL FROM S_DALX WHERE CODE=?"),
                                 {IntBind(TableCodeAfterPrefix(table))}, ok);
    return v.toInt() == 1;
}

// Runs the statement with the SET values in front of the statement's own; the statement text is
// kept for the caller's report when it fails.
struct Runner {
    // These are references: the database, the SET text and both bind lists must outlive the
    // runner.
    Database& db;
    const QString& set;
    const QVariantList& setBinds;
    const QVariantList& condBinds;
    QString failed;

    bool operator()(const QString& sql, const QVariantList& binds)
    {
        // Binds are matched to the question marks by position, and SET stands before WHERE, so the
        // SET values come first.
        if (db.exec(sql, setBinds + binds))
            return true;
        failed = sql;
        return false;
    }
};

// The children of project (level 1) or volume (level 2) rows: those whose PID meets pidTerm
// ("PID=?" with the row's DID in pidBinds, or "PID IN (…)" of DIDs).
bool updateChildren(Runner& run, const QString& table, int level, const QString& pidTerm,
                    const QVariantList& pidBinds, const QString& cond)
{
    // A table D_VOL12 gives D_FILE12. The name goes into the SQL as text, so it must be a plain
    // identifier. When it is not, failed stays empty and the callers report the database's last
    // error instead.
    const QString files = SiblingTable(table, QStringLiteral("FILE"));
    if (!IsPlainIdentifier(files))
        return false;
    // The first parenthesis closes the one opened before cond. An "or" in the condition thus stays
    // inside: (STATUS=0 or ATTREX=1) AND (PID=?) cannot reach the children of other parents.
    const QString byParent = QStringLiteral(") AND (") + pidTerm + QLatin1Char(')');
    if (level == 2)
        return run(QStringLiteral("Update ") + files + QLatin1Char(' ') + run.set
                       + QStringLiteral(" Where(") + cond + byParent,
                   run.condBinds + pidBinds);
    bool ok = false;
    // Only the archive type tells whether a project's files hang on volumes or directly on the
    // project. If it cannot be read, nothing is updated here, since a guess could miss the files.
    const bool hasVolumes = typeHasVolumes(run.db, table, &ok);
    if (!ok) {
        run.failed = QStringLiteral("SELECT HASVOL FROM S_DALX WHERE CODE=")
                     + TableCodeAfterPrefix(table);
        return false;
    }
    // Without volumes the files carry the project's DID in their own PID, so one statement is
    // enough.
    if (!hasVolumes)
        return run(QStringLiteral("Update ") + files + QLatin1Char(' ') + run.set
                       + QStringLiteral(" Where(") + cond + byParent,
                   run.condBinds + pidBinds);
    // In the statement for the files the condition occurs twice, for the files and for the volumes
    // in the subquery, hence condBinds twice before pidBinds. If the volumes went first with "SET
    // STATUS=1" under "STATUS=0", the subquery would no longer find them and their files would
    // stay unchanged.
    const QString volumes = SiblingTable(table, QStringLiteral("VOL"));
    if (!IsPlainIdentifier(volumes))
        return false;
    // The files first: the volumes they belong to are found by the condition before it changes.
    return run(QStringLiteral("Update ") + files + QLatin1Char(' ') + run.set + QStringLiteral(" Where(")
                   + cond + QStringLiteral(") AND(PID IN (Select DID From ") + volumes
                   + QStringLiteral(" Where(") + cond + byParent + QStringLiteral("))"),
               run.condBinds + run.condBinds + pidBinds)
           && run(QStringLiteral("Update ") + volumes + QLatin1Char(' ') + run.set
                      + QStringLiteral(" Where(") + cond + byParent,
                  run.condBinds + pidBinds);
}

bool containsWord(const QString& table, const char* word)
{
    return table.contains(QLatin1String(word), Qt::CaseInsensitive);
}

// The log step and the state update of one row and its children, as one unit.
bool softDelete(Session& session, int did, const QString& table, const QString& condition,
                int attr, int attrex, int status, bool log, int level)
{
    if (!IsPlainIdentifier(table))
        return false;
    Database& db = session.db();
    // The time is taken once, so that the row, its children and the recycle-bin entry all carry
    // the same one.
    const QDateTime when = GetServerTime(db, session.clock);
    const QString code = TableCodeAfterPrefix(table);
    const QString cond = orAll(condition);
    const QString userCode = StateOf(session).CurrentUser.UserCode;
    Transaction tx(db);
    if (!tx.ok())
        return false;
    if (log) {
        // Projects keep their code and name in columns of their own; volumes and files share
        // KEYWORD and TITLE.
        const bool project = level == 1;
        Query q(db);
        if (!q.open(QStringLiteral("SELECT ")
                        + (project ? QStringLiteral("PRJCODE,PRJNAME") : QStringLiteral("KEYWORD,TITLE"))
                        + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE DID=?"),
                    {did}))
            return false;
        // A DID that finds no row does not stop the work; the log entries then have an empty
        // keyword and title.
        const QString keyword = q.eof() ? QString() : q.value(0).toString();
        const QString title = q.eof() ? QString() : q.value(1).toString();
        q.close();
        // Indexed by level - 1, so level must be 1 to 3, which is what the three public callers
        // pass.
        static const char* const kinds[] = {"删除项目", "删除案卷", "删除文件"};
        if (!WriteOperLog(session, {code, table, QString(),
                                    level == 3 ? QStringLiteral("删除文件") : QStringLiteral("删除"),
                                    keyword, title, QStringLiteral("删除"), QString(), QString(), {}}))
            return false;
        if (!WriteRecycleBin(session, {QString::fromUtf8(kinds[level - 1]), code, QString(), keyword,
                                       title, QString::number(did), QString(), table, userCode,
                                       QString(), when}))
            return false;
    }
    const QString set = QStringLiteral("SET STATUS=?,ATTR=?,ATTREX=?,DELTOR=?,DELTIME=?");
    // The order follows the question marks in set (status, attr, attrex), not the order of this
    // function's parameters.
    const QVariantList setBinds{status, attr, attrex, userCode, when};
    // There are no binds for the condition, so its text must not contain question marks.
    const QVariantList noCondBinds;
    Runner run{db, set, setBinds, noCondBinds, {}};
    // The row itself is found by its DID alone; the condition filters the children.
    if (!run(QStringLiteral("UPDATE ") + table + QLatin1Char(' ') + set + QStringLiteral(" WHERE (DID=?)"),
             {did}))
        return false;
    if (level < 3 && !updateChildren(run, table, level, QStringLiteral("PID=?"), {did}, cond))
        return false;
    return tx.commit();
}

}  // namespace

int TableLevelOf(const QString& table)
{
    static const struct {
        const char* part;
        int level;
    } kParts[] = {{"D_P_PRJ", 1}, {"D_PRJ", 1},  {"D_D_PRJ", 1},  {"D_P_VOL", 2},  {"D_VOL", 2},
                  {"D_D_VOL", 2}, {"D_P_FILE", 3}, {"D_FILE", 3}, {"D_D_FILE", 3}};
    // The parts are looked for anywhere in the name, without regard to case: "d_p_vol3" gives 2.
    // "E_FILE5" holds none of them and gives 4, although the update routines below treat such a
    // table as one of files.
    for (const auto& p : kParts) {
        if (containsWord(table, p.part))
            return p.level;
    }
    return 4;
}

QString TableCodeAfterPrefix(const QString& table)
{
    static const char* const kPrefixes[] = {"D_PRJ", "D_VOL",    "D_FILE", "E_FILE", "W_FW",
                                            "E_FILEFW", "W_SF", "E_FILESW", "W_QT", "E_FILEQT"};
    // The result is whatever follows the prefix: "D_VOL12" gives "12". Text before the prefix is
    // ignored, and a name that holds none of them gives an empty code.
    for (const char* prefix : kPrefixes) {
        const QLatin1String p(prefix);
        const int at = table.indexOf(p, 0, Qt::CaseInsensitive);
        if (at >= 0)
            return table.mid(at + p.size());
    }
    return {};
}

QString SiblingTable(const QString& table, const QString& levelWord)
{
    // The first of PRJ, VOL and FILE that occurs is exchanged and the rest of the name stays:
    // "D_P_VOL3" with "FILE" gives "D_P_FILE3". A name without a level word gives an empty text.
    for (const char* word : kLevelWords) {
        const QLatin1String w(word);
        const int at = table.indexOf(w, 0, Qt::CaseInsensitive);
        if (at >= 0)
            return table.left(at) + levelWord + table.mid(at + w.size());
    }
    return {};
}

bool UpdateRecordCascade(Session& session, int did, const QString& table, const QString& setText,
                         const QString& condition, const QVariantList& setBinds,
                         const QVariantList& condBinds, int* rowChanged)
{
    if (!IsPlainIdentifier(table))
        return false;
    Database& db = session.db();
    const QString cond = orAll(condition);
    // A table with neither PRJ nor VOL in its name counts as one of files, which has no children
    // to update.
    const int level = containsWord(table, "PRJ") ? 1 : containsWord(table, "VOL") ? 2 : 3;
    Runner run{db, setText, setBinds, condBinds, {}};
    auto updateRow = [&] {
        const QString sql = QStringLiteral("Update ") + table + QLatin1Char(' ') + setText + QStringLiteral(" Where (")
                            + cond + QStringLiteral(") And (DID=?)");
        // Runner adds setBinds itself; the direct execCount call below has to put them in front by
        // hand.
        if (!rowChanged)
            return run(sql, condBinds + QVariantList{did});
        const int changed = db.execCount(sql, setBinds + condBinds + QVariantList{did});
        // A negative count is an error. Zero is not: the condition may exclude the row, and its
        // children are updated all the same.
        if (changed < 0) {
            run.failed = sql;
            return false;
        }
        *rowChanged = changed;
        return true;
    };
    // A file row is one statement, whole by itself: no transaction (or savepoint) around it.
    if (level == 3)
        return updateRow();
    Transaction tx(db);
    if (!tx.ok())
        return false;
    // The chain stops at the first step that fails, so the commit is reached only when the row and
    // its children have been updated.
    const bool done = updateRow() && updateChildren(run, table, level, QStringLiteral("PID=?"), {did}, cond) && tx.commit();
    // Only a project's failure is reported here; for volumes and files the caller learns of it
    // from the result. A failed commit leaves no statement, so the last database error is shown.
    if (!done && level == 1)
        MsgInfo(session.prompter, run.failed.isEmpty() ? db.lastError() : run.failed);
    return done;
}

bool UpdateSelectedRecords(Session& session, GridAccess* grid, const QString& table,
                           const QString& setText, const QString& condition,
                           const QVariantList& setBinds, QString* failedStatement)
{
    // Cleared first, so that a text left from an earlier call is not taken for this one's failure.
    if (failedStatement)
        failedStatement->clear();
    if (!grid || grid->SelectedCount() < 1) {
        MsgInfo(session.prompter, QStringLiteral("请先选择数据!"));
        return false;
    }
    if (!IsPlainIdentifier(table))
        return false;
    const AppState& state = StateOf(session);
    const bool inCollection = state.CurrentModule == QStringLiteral("收集整编");
    // The SET text itself tells whether STATUS changes; only then are the volume sums worked out
    // again.
    const bool changesStatus = setText.toUpper().contains(QLatin1String("STATUS"));
    const QString cond = orAll(condition);
    const int level = containsWord(table, "PRJ") ? 1 : containsWord(table, "VOL") ? 2 : 3;
    // The selected rows' DIDs; in the collection module the user's own rows take the widened
    // condition, so they form a list of their own.
    QList<int> dids[2];
    // The whole selection is read before the first update, so a row without a valid DID ends the
    // call with nothing changed.
    const bool read = ForEachSelected(*grid, [&](int) {
        const int did = grid->CurrentDid();
        if (did < 0)
            return false;
        const QString creator = TrimLow(grid->CurrentValue(QStringLiteral("CREATOR")).toString());
        // A blank CREATOR never counts as the user's own, even if the user code were blank too.
        const bool own = inCollection && !creator.isEmpty()
                         && creator.compare(state.CurrentUser.UserCode, Qt::CaseInsensitive) == 0;
        dids[own ? 1 : 0] << did;
        return true;
    });
    if (!read)
        return false;
    Database& db = session.db();
    const QVariantList noCondBinds;
    Runner run{db, setText, setBinds, noCondBinds, {}};
    // The result outlives the block below, which ends the transaction before any message is shown.
    bool done = false;
    {
        Transaction tx(db);
        done = tx.ok();
        // Each list 500 rows at a time: the rows, then their children, as set statements.
        for (int own = 0; done && own < 2; ++own) {
            // The widening is joined without parentheses of its own; every statement that uses
            // rowCond puts them round the whole of it.
            const QString rowCond = own ? cond + QStringLiteral(" or ATTREX=1") : cond;
            // A selection of 1200 rows goes in lists of 500, 500 and 200. An empty list skips the
            // loop, so "IN ()" is never written.
            for (qsizetype at = 0; done && at < dids[own].size(); at += 500) {
                QStringList numbers;
                for (int did : dids[own].mid(at, 500))
                    numbers << QString::number(did);
                // The DIDs are integers turned into digits here, so they can stand in the
                // statement as text and need no binds.
                const QString list = QLatin1Char('(') + numbers.join(QLatin1Char(',')) + QLatin1Char(')');
                done = run(QStringLiteral("Update ") + table + QLatin1Char(' ') + setText + QStringLiteral(" Where (")
                               + rowCond + QStringLiteral(") And (DID IN ") + list + QLatin1Char(')'),
                           {})
                       && (level == 3 || updateChildren(run, table, level, QStringLiteral("PID IN ") + list, {}, rowCond));
            }
        }
        // In a grid without a parent the selected rows themselves get new sums, before the commit,
        // so that both take effect together. With a parent grid, the parent's current row is
        // recalculated after the commit instead.
        if (done && changesStatus && !grid->ParentGrid()) {
            for (int own = 0; own < 2; ++own)
                for (int did : std::as_const(dids[own]))
                    grid->RecalcVolumeSums(did);
        }
        done = done && tx.commit();
        // A transaction that never began is not rolled back.
        if (!done && tx.ok())
            tx.rollback();
    }
    if (!done) {
        // A project's failing statement is shown once the work is undone; a caller inside its
        // own transaction takes the text and shows it after its rollback.
        if (level == 1) {
            // When no statement failed but, say, the commit did, the database's last error takes
            // its place.
            const QString text = run.failed.isEmpty() ? db.lastError() : run.failed;
            if (failedStatement)
                *failedStatement = text;
            else
                MsgInfo(session.prompter, text);
        }
        return false;
    }
    if (changesStatus) {
        if (GridAccess* parent = grid->ParentGrid())
            parent->RecalcVolumeSums(parent->CurrentDid());
    }
    return true;
}

bool DeleteSelectedRecords(Session& session, GridAccess* grid, const QString& table,
                           const QString& libCode, const QString& condition, bool showMessages)
{
    Prompter& p = session.prompter;
    if (!grid || grid->SelectedCount() < 1) {
        if (showMessages)
            MsgInfo(p, QStringLiteral("请先选择数据!"));
        return false;
    }
    if (showMessages && !MsgAsk(p, QStringLiteral("确定要删除选中的数据吗!")))
        return false;
    // An empty condition means STATUS=0 here, not every row as in orAll, so it does not match rows
    // whose STATUS has already changed.
    const QString cond = TrimLow(condition).isEmpty() ? QStringLiteral("STATUS=0") : condition;
    Database& db = session.db();
    const QDateTime when = GetServerTime(db, session.clock);
    const QString userCode = StateOf(session).CurrentUser.UserCode;
    QString failedStatement;
    auto failed = [&] {
        // The failed statement is shown even without showMessages; that flag governs only the
        // general warning. UpdateSelectedRecords fills the text for project tables alone.
        if (!failedStatement.isEmpty())
            MsgInfo(p, failedStatement);
        if (showMessages)
            MsgWarn(p, QStringLiteral("删除失败"));
        return false;
    };
    // The recycle-bin rows, the state updates and the log rows are one unit. When the recycle
    // bin cannot be written the unit is undone first: no question waits while it holds locks.
    enum class Outcome { Done, RecycleBinFailed, Failed };
    auto deletion = [&](bool withRecycleBin) {
        // UpdateSelectedRecords opens a transaction of its own within this one, so its changes
        // last only if the commit at the end of this lambda succeeds too.
        Transaction tx(db);
        if (!tx.ok())
            return Outcome::Failed;
        if (withRecycleBin
            && !TryStep(db, [&] {
                   // The bin row carries the rows' own time: a restore finds them by it.
                   return WriteGridRecycleBin(session, grid, QStringLiteral("删除"), libCode,
                                              QString(), QString(), table, userCode, QString(),
                                              when);
               }))
            return Outcome::RecycleBinFailed;
        // The order counts: the log is written only after the updates have succeeded, and the
        // commit comes last.
        const bool done =
            UpdateSelectedRecords(session, grid, table,
                                  QStringLiteral("Set STATUS=1,DELTOR=?,DELTIME=?"), cond,
                                  {userCode, when}, &failedStatement)
            // The log rows belong to the deletion: they are kept or undone with it.
            && WriteGridOperLog(session, grid, libCode, table, QString(), QStringLiteral("删除"),
                                QStringLiteral("删除"), QString(), QString())
            && tx.commit();
        return done ? Outcome::Done : Outcome::Failed;
    };
    Outcome outcome = deletion(true);
    // This question is asked even when showMessages is off, because going on means a deletion
    // without a recycle-bin entry. Declining counts as a failed deletion. Agreeing runs the whole
    // unit again in a new transaction, without the recycle-bin step.
    if (outcome == Outcome::RecycleBinFailed) {
        if (!MsgAsk(p, QStringLiteral("写入回收站出错，删除后数据将丢失，要继续删除吗？")))
            return failed();
        outcome = deletion(false);
    }
    if (outcome != Outcome::Done)
        return failed();
    if (showMessages)
        MsgInfo(p, QStringLiteral("删除成功"));
    return true;
}

bool SoftDeleteFileRows(Session& session, int did, const QString& table, const QString& condition,
                        int attr, int attrex, int status, bool log)
{
    // Level 3 ends with the row itself, since files have no children.
    return softDelete(session, did, table, condition, attr, attrex, status, log, 3);
}

bool SoftDeleteVolumeRows(Session& session, int did, const QString& table,
                          const QString& condition, int attr, int attrex, int status, bool log)
{
    // Level 2 also updates the files whose PID is this volume's DID.
    return softDelete(session, did, table, condition, attr, attrex, status, log, 2);
}

bool SoftDeleteProjectRows(Session& session, int did, const QString& table,
                           const QString& condition, int attr, int attrex, int status, bool log)
{
    // Level 1 also reaches the files, through the volumes or directly, as the archive type says.
    return softDelete(session, did, table, condition, attr, attrex, status, log, 1);
}

}  // namespace pelor
