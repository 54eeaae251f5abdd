// SPDX-License-Identifier: GPL-3.0-or-later
// 转到其他库 of one project with 100 volumes, 10,000 files and 30,000 index rows from type 3 into
// type 7, on SQLite and (when the test command's PostgreSQL server is reachable) on PostgreSQL,
// beside the same prepared inserts run bare in one transaction. Each iteration starts from an
// empty target.
#include "BenchSession.h"
#include "collection/move/RecordMove.h"
#include "core/UserState.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <map>

using namespace pelor;

namespace {

// Times a project's move from the type 3 tables to the type 7 tables, once through RecordMove and
// once by hand-written statements. fill() makes both sets of tables and the source rows, then
// fixture() adds the catalogue and the user that the module's saving needs. Both benchmarks empty
// the target tables with the clock stopped, so numbering starts from 1 again, and both report the
// number of files that arrived as a check that the whole project was copied.
constexpr int kVolumes = 100, kFilesPerVolume = 100, kIndexPerFile = 3;
// Dropped before filling and again at the end of main. Tables left on a PostgreSQL server by a
// broken run would otherwise make the CREATE statements fail.
const QStringList kTables = {"D_PRJ3", "D_VOL3", "D_FILE3", "E_FILE3", "D_PRJ7", "D_VOL7", "D_FILE7", "E_FILE7",
                             "F_D_PRJ3", "F_D_VOL3", "F_D_FILE3", "F_D_PRJ7", "F_D_VOL7", "F_D_FILE7", "S_DAWJKZDDY",
                             "S_ALL", "S_TBLCODE", "S_XTPXZD", "S_UPDATECRRP", "S_UPDATEEXP", "S_USER", "S_GROUP",
                             "S_ZZZDSZ", "S_DEFAULTVALUEDY", "S_REPEATFIELDVALUE"};
// The columns of the index tables other than DID and PID. The bare copy uses this text both as
// target list and as select list, which keeps the two in the same order.
const QString kIndexColumns = "EFILENAME,TITLE,EXT,PZM,PATHNAME,EFILEDB,EFILEID,XLH,BBH,SWT,STATUS,ATTR,ATTREX,"
                              "CREATOR,CREATETIME,EDITOR,EDITTIME,DELTOR,DELTIME,BZ";

std::unique_ptr<bench::SessionFixture> g_made[2];

// Builds types 3 and 7 with the same columns but puts records only into type 3. The first failing
// CREATE or INSERT ends it with false.
bool fill(Database& db)
{
    for (const QString& t : kTables)
        DropTable(db, t);
    const QString rec = "(DID INTEGER PRIMARY KEY, PID INTEGER, TITLE VARCHAR(60), QZH VARCHAR(20), BMID VARCHAR(20), "
                        "CREATOR VARCHAR(20), STATUS INTEGER, ATTR INTEGER, ATTREX VARCHAR(20), ATTACHED INTEGER)";
    const QString idx = "(DID INTEGER PRIMARY KEY, PID INTEGER, EFILENAME VARCHAR(60), TITLE VARCHAR(60), EXT VARCHAR(10), "
                        "PZM VARCHAR(20), PATHNAME VARCHAR(60), EFILEDB VARCHAR(20), EFILEID INTEGER, XLH INTEGER, "
                        "BBH INTEGER, SWT VARCHAR(10), STATUS INTEGER, ATTR INTEGER, ATTREX INTEGER, CREATOR VARCHAR(20), "
                        "CREATETIME VARCHAR(20), EDITOR VARCHAR(20), EDITTIME VARCHAR(20), DELTOR VARCHAR(20), "
                        "DELTIME VARCHAR(20), BZ VARCHAR(60))";
    const QStringList fields = {"DID", "PID", "TITLE", "QZH", "BMID", "CREATOR", "STATUS", "ATTR", "ATTREX", "ATTACHED"};
    // One counter runs through the field catalogues and the mapping table: 6 tables of 10 fields
    // take 1 to 60, the mapping rows 61 to 66.
    int did = 0;
    for (const char* c : {"3", "7"}) {
        for (const char* level : {"D_PRJ", "D_VOL", "D_FILE"}) {
            const QString t = QLatin1String(level) + c;
            // PID is indexed because children are looked up by their parent at each level. NOTNULL
            // is a keyword in both databases, so the dialect supplies the spelling of that column
            // name.
            if (!db.exec("CREATE TABLE " + t + rec) || !db.exec("CREATE INDEX IX_" + t + "_PID ON " + t + "(PID)")
                || !db.exec("CREATE TABLE F_" + t + "(DID INTEGER PRIMARY KEY, FIELDNAME VARCHAR(32), CHNAME VARCHAR(64), "
                            "FCATTR INTEGER DEFAULT 0, FIELDTYPE INTEGER DEFAULT 1, LENGTH INTEGER DEFAULT 0, "
                            + db.dialect().sqlName("NOTNULL") + " INTEGER DEFAULT 0, NOTDUP INTEGER DEFAULT 0)"))
                return false;
            for (const QString& f : fields)
                if (!db.exec("INSERT INTO F_" + t + "(DID,FIELDNAME,CHNAME) VALUES(?,?,?)",
                             {++did, f, f == "QZH" ? "全宗号" : f}))
                    return false;
        }
        const QString e = QStringLiteral("E_FILE") + c;
        if (!db.exec("CREATE TABLE " + e + idx) || !db.exec("CREATE INDEX IX_" + e + "_PID ON " + e + "(PID)"))
            return false;
    }
    if (!db.exec("CREATE TABLE S_DAWJKZDDY(DID INTEGER PRIMARY KEY, SRCTBL VARCHAR(64), SFIELD VARCHAR(64), "
                 "DSTTBL VARCHAR(64), DFIELD VARCHAR(64), DYGZ VARCHAR(64), BZ VARCHAR(64))"))
        return false;
    // Maps TITLE and QZH of each type 3 table to the field of the same name in type 7. The other
    // fields get no mapping row.
    for (const char* level : {"D_PRJ", "D_VOL", "D_FILE"})
        for (const char* f : {"TITLE", "QZH"})
            if (!db.exec("INSERT INTO S_DAWJKZDDY(DID,SRCTBL,SFIELD,DSTTBL,DFIELD) VALUES(?,?,?,?,?)",
                         {++did, QLatin1String(level) + "3", QLatin1String(f), QLatin1String(level) + "7", QLatin1String(f)}))
                return false;
    // Opened after the tables and catalogues are made, so it covers only the records. A failed
    // insert short-circuits the chain below and commit() is not reached.
    Transaction tx(db);
    const QString head = "(DID,PID,TITLE,QZH,BMID,CREATOR,STATUS,ATTR,ATTREX,ATTACHED) VALUES";
    // STATUS 0 and ATTR 1 are what the bare selects filter on; other values here would leave
    // volumes and files out of the copy.
    const auto row = [](int d, int pid) { return QVariantList{d, pid, QStringLiteral("题名%1").arg(d), "009", "001_1", "u1", 0, 1, "1", 1}; };
    // Files are dealt to volumes in blocks of 100: i=250 gives DID 251 under volume 250 / 100 + 1
    // = 3.
    const int files = kVolumes * kFilesPerVolume;
    return db.exec("INSERT INTO D_PRJ3" + head + "(?,?,?,?,?,?,?,?,?,?)", row(1, -1))
           && bench::InsertRows(db, "INSERT INTO D_VOL3" + head, 10, kVolumes, [&](int i) { return row(i + 1, 1); })
           && bench::InsertRows(db, "INSERT INTO D_FILE3" + head, 10, files,
                                [&](int i) { return row(i + 1, i / kFilesPerVolume + 1); })
           && bench::InsertRows(db, "INSERT INTO E_FILE3(DID,PID,EFILENAME,PATHNAME,STATUS,ATTR,ATTREX,CREATOR,CREATETIME) VALUES",
                                9, files * kIndexPerFile,
                                [](int i) {
                                    // Each file's index rows have consecutive DIDs: i=6, 7 and 8
                                    // give DIDs 7, 8 and 9, all under file 3. The lowest and
                                    // highest DID of a file therefore span exactly its own rows.
                                    return QVariantList{i + 1, i / kIndexPerFile + 1, QStringLiteral("e%1.pdf").arg(i),
                                                        "p/", 0, 0, 0, "u1", "2026-01-01 10:00:00"};
                                })
           && tx.commit();
}

// The top-level copies are saved through a grid on the target table, which must be catalogued.
bool g_catalogued[2] = {false, false};
// The user the grid saves for, as a workspace has one.
AppState g_state[2];

// Adds to the filled fixture what needs a session: the current user, S_ALL with D_PRJ7 registered
// in it, and the system tables. The flag is set only when all of them were made, so later calls
// skip the work.
bench::SessionFixture* fixture(bool postgres)
{
    bench::SessionFixture* f = bench::SessionOf(g_made, postgres, fill);
    if (f && f->ok && !g_catalogued[postgres]) {
        g_state[postgres].CurrentUser.UserCode = QStringLiteral("u1");
        // The session keeps a plain pointer, which is why the states live at file scope and not in
        // this function.
        if (!f->session->state)
            f->session->state = &g_state[postgres];
        SchemaBuilder builder(*f->session);
        bool ready = builder.CreateCatalogTable(QStringLiteral("S_ALL"))
                     && builder.RegisterCatalogTable("D_PRJ7", "D_PRJ7", 0, 0, "F_D_PRJ7");
        // The first failure stops further tables from being defined, as ready guards each call.
        for (const char* t : {"S_TBLCODE", "S_XTPXZD", "S_UPDATECRRP", "S_UPDATEEXP", "S_USER", "S_GROUP", "S_ZZZDSZ",
                              "S_DEFAULTVALUEDY", "S_REPEATFIELDVALUE"})
            ready = ready && DefineTable(builder, QString::fromLatin1(t));
        g_catalogued[postgres] = ready;
    }
    return f;
}
using Fixture = bench::SessionFixture;

// Deletes rows instead of dropping tables, so the indexes and the catalogue entry of D_PRJ7 stay
// valid.
void reset(Database& db)
{
    for (const char* t : {"D_PRJ7", "D_VOL7", "D_FILE7", "E_FILE7"})
        db.exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
}

void BM_Move_Project(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state);
    Database& db = f->dm.DBServer;
    for (auto _ : state) {
        state.PauseTiming();
        reset(db);
        state.ResumeTiming();
        // Constructed inside the timed part, so whatever RecordMove prepares for itself counts
        // towards the move.
        RecordMove move(*f->session, "3");
        if (!move.Move("D_PRJ3", {1}, MoveTarget{"7", "001_1", "001", false})) {
            // The prompter's texts serve as the error message, so the report shows what the module
            // told its user.
            state.SkipWithError(qPrintable(f->prompter.texts().join('|')));
            return;
        }
    }
    state.counters["files"] = double(db.scalar("SELECT COUNT(*) FROM D_FILE7").toInt());
}

// Runs statements on the raw query class and keeps each one prepared, keyed by its SQL text. A
// text that differs only in table name is a separate entry.
struct Bare {
    Database& db;
    std::map<QString, std::unique_ptr<QSqlQuery>> prepared;
    explicit Bare(Database& d) : db(d) {}
    // Returns the cached query itself, so running the same text again discards its earlier result.
    // Read the rows out before the next call with that text. A failure is printed, and next() on
    // the returned query then yields no rows.
    QSqlQuery& run(const QString& sql, const QVariantList& binds = {})
    {
        auto& q = prepared[sql];
        if (!q) {
            q = std::make_unique<QSqlQuery>(db.handle());
            // Has to be set before exec() to take effect; the rows are read once from front to
            // back, so no result needs caching.
            q->setForwardOnly(true);
            q->prepare(sql);
        }
        // Binds by position, overwriting the values of the previous run, so each call has to pass
        // the full list.
        for (int i = 0; i < binds.size(); ++i)
            q->bindValue(i, db.bindable(binds[i]));
        // The query runs on the handle and not through Database::exec, so this has to be called by
        // hand first.
        db.sendHeld();
        if (!q->exec())
            fprintf(stderr, "bare: %s: %s\n", qPrintable(sql), qPrintable(q->lastError().text()));
        return *q;
    }
};

// The move's statements by hand: the rows read per parent, one prepared insert per level reused
// for every row, the index spans of a volume's files by one statement and one INSERT … SELECT of
// the index rows per file, numbers from MAX+1 read once.
void BM_Move_Bare(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state);
    Database& db = f->dm.DBServer;
    for (auto _ : state) {
        state.PauseTiming();
        reset(db);
        state.ResumeTiming();
        Bare bare(db);
        Transaction tx(db);
        // MAX over an empty table returns one row holding NULL, which converts to 0, so numbering
        // starts at 1 after reset().
        auto next = [&](const char* t) {
            QSqlQuery& q = bare.run(QStringLiteral("SELECT MAX(DID) FROM ") + QLatin1String(t));
            return (q.next() ? q.value(0).toLongLong() : 0) + 1;
        };
        // Read once and then counted up in memory. That holds only while nothing else inserts into
        // the four target tables.
        qint64 prj = next("D_PRJ7"), vol = next("D_VOL7"), file = next("D_FILE7"), efile = next("E_FILE7");
        // The order of these columns must match the list bound in copy().
        const QString ins = "(DID,PID,TITLE,QZH,BMID,CREATOR,STATUS,ATTR,ATTREX,ATTACHED) VALUES (?,?,?,?,?,?,?,?,?,?)";
        // Rows are read whole before the inserts (a forward-only result is lost on PostgreSQL
        // when another statement runs).
        const auto readAll = [&](const QString& sql, qint64 pid) {
            // record() copies the values out, so the rows outlive the next run of the cached
            // query.
            std::vector<QSqlRecord> rows;
            QSqlQuery& q = bare.run(sql, {pid});
            while (q.next())
                rows.push_back(q.record());
            return rows;
        };
        // QZH and BMID take the target's values, so a source row with QZH 009 arrives as 001; the
        // remaining fields come from the source row.
        const auto copy = [&](const char* t, qint64 did, qint64 pid, const QSqlRecord& r) {
            bare.run(QStringLiteral("INSERT INTO ") + QLatin1String(t) + ins,
                     {did, pid, r.value("TITLE"), "001", "001_1", r.value("CREATOR"), r.value("STATUS"), r.value("ATTR"),
                      r.value("ATTREX"), r.value("ATTACHED")});
        };
        for (const QSqlRecord& p : readAll("SELECT * FROM D_PRJ3 WHERE DID=?", 1))
            copy("D_PRJ7", prj, -1, p);
        // Pairs of old and new DID: the old one finds the children in type 3, the new one becomes
        // their PID in type 7.
        std::vector<std::pair<qint64, qint64>> vols;
        for (const QSqlRecord& v : readAll("SELECT * FROM D_VOL3 WHERE STATUS=0 AND ATTR=1 AND PID=? ORDER BY DID", 1)) {
            copy("D_VOL7", vol, prj, v);
            // The number is advanced only here, after copy() has used it, so the pair records the
            // DID just inserted.
            vols.push_back({v.value("DID").toLongLong(), vol++});
        }
        for (const auto& [oldVol, newVol] : vols) {
            std::vector<std::pair<qint64, qint64>> files;
            for (const QSqlRecord& r : readAll("SELECT * FROM D_FILE3 WHERE STATUS=0 AND ATTR=1 AND PID=? ORDER BY DID", oldVol)) {
                copy("D_FILE7", file, newVol, r);
                files.push_back({r.value("DID").toLongLong(), file++});
            }
            // The spans of the volume's files by one statement, as the move reads them.
            std::map<qint64, std::pair<qint64, qint64>> spans;
            QSqlQuery& span = bare.run("SELECT PID, MIN(DID), MAX(DID) FROM E_FILE3 WHERE PID IN (SELECT DID FROM D_FILE3 "
                                       "WHERE STATUS=0 AND ATTR=1 AND PID=?) GROUP BY PID",
                                       {oldVol});
            while (span.next())
                spans[span.value(0).toLongLong()] = {span.value(1).toLongLong(), span.value(2).toLongLong()};
            // Releases the result before the inserts run but keeps the statement prepared for the
            // next volume.
            span.finish();
            for (const auto& [oldFile, newFile] : files) {
                // A file without index rows would get {0, 0} from the map: the insert would then
                // copy nothing and one number would be skipped.
                const auto [lo, hi] = spans[oldFile];
                // Shifts a file's DIDs as a block. With lo=7, hi=9 and efile=107, rows 7, 8 and 9
                // become 107, 108 and 109, and the next file starts at 107 + 9 - 7 + 1 = 110.
                bare.run("INSERT INTO E_FILE7 (DID,PID," + kIndexColumns + ") SELECT DID-?+?,?," + kIndexColumns +
                             " FROM E_FILE3 WHERE PID=?",
                         {lo, efile, newFile, oldFile});
                efile += hi - lo + 1;
            }
        }
        // Destroys the cached queries first, so none of them is still open on the connection at
        // the commit.
        bare.prepared.clear();
        tx.commit();
    }
    state.counters["files"] = double(db.scalar("SELECT COUNT(*) FROM D_FILE7").toInt());
}

}  // namespace

// Fixed at one pass, so the library does not repeat the move to fill its minimum time. Argument 0
// is SQLite, 1 PostgreSQL.
BENCHMARK(BM_Move_Project)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Move_Bare)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Tables are dropped in a pass of their own, while the fixtures still hold open connections.
    for (auto& made : g_made)
        if (made && made->ok)
            for (const QString& t : kTables)
                DropTable(made->dm.DBServer, t);
    for (auto& made : g_made)
        made.reset();
    benchmark::Shutdown();
    return 0;
}
