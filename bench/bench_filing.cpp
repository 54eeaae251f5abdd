// SPDX-License-Identifier: GPL-3.0-or-later
// The copy of a filing of incoming and outgoing documents, on SQLite and (when the test
// command's PostgreSQL server is reachable) on PostgreSQL: 5,000 rows of W_SW to file, three
// electronic files each, six correspondences into D_FILE3, copied by RunFiling (its forming step
// and the undo that follows are not timed) beside the same prepared statements run bare in one
// transaction. Each iteration starts from the same unfiled rows.
#include "BenchSession.h"
#include "collection/filing/FilingRun.h"
#include "core/DbRoutines.h"
#include "core/UserState.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <map>

using namespace pelor;

namespace {

constexpr int kRows = 5000;
constexpr int kFilesPerRow = 3;
// The tables that fill creates. The same list clears leftovers before the CREATE statements and
// removes the tables at the end of main, so a table added to fill belongs here too; otherwise its
// CREATE fails when the table is still there from an earlier run.
const QStringList kTables = {"W_SW",    "F_W_SW", "E_FILESW", "D_FILE3", "F_D_FILE3",
                             "E_FILE3", "S_DALX", "S_DAWJKZDDY"};

std::unique_ptr<bench::SessionFixture> g_made[2];
// One user state per kind of database, index 1 for PostgreSQL. The sessions keep pointers into
// this array, so it has to outlive them; main resets the sessions before it returns.
AppState g_state[2];

// Builds the whole data set from nothing and gives false at the first statement that fails. The
// table definitions and the small catalogue rows run before the transaction; only the two large
// inserts and their commit are inside it.
bool fill(Database& db)
{
    for (const QString& t : kTables)
        DropTable(db, t);
    // PostgreSQL has no DATETIME type, so the date columns take their type name from the kind of
    // database.
    const QString ts = db.kind() == DbKind::Sqlite ? "DATETIME" : "TIMESTAMP";
    const QStringList ddl = {
        "CREATE TABLE W_SW(DID INTEGER PRIMARY KEY, STATUS INTEGER, SFYLJ INTEGER, SFXYGD INTEGER, WJKID INTEGER, "
        "BMID VARCHAR(254), ATTREX INTEGER, TITLE VARCHAR(254), BGQX VARCHAR(20), YS INTEGER, CWRQ VARCHAR(10), "
        "ND VARCHAR(4))",
        "CREATE TABLE F_W_SW(DID INTEGER PRIMARY KEY, FIELDNAME VARCHAR(32), FIELDTYPE INTEGER)",
        "CREATE TABLE E_FILESW(DID INTEGER PRIMARY KEY, PID INTEGER, EFILENAME VARCHAR(254), TITLE VARCHAR(254), "
        "EXT VARCHAR(8), PZM VARCHAR(64), PATHNAME VARCHAR(254), EFILEDB VARCHAR(64), EFILEID INTEGER)",
        "CREATE INDEX IX_E_FILESW_PID ON E_FILESW(PID)",
        "CREATE TABLE D_FILE3(DID INTEGER PRIMARY KEY, PID INTEGER, QZH VARCHAR(20), BGQX VARCHAR(20), YS INTEGER, "
        "TITLE VARCHAR(254), ATTR INTEGER, STATUS INTEGER, BMID VARCHAR(254), WJRQ VARCHAR(20), ND VARCHAR(4), GDRQ "
            + ts + ")",
        "CREATE TABLE F_D_FILE3(DID INTEGER PRIMARY KEY, FIELDNAME VARCHAR(32), FIELDTYPE INTEGER)",
        "CREATE TABLE E_FILE3(DID INTEGER PRIMARY KEY, PID INTEGER, EFILENAME VARCHAR(254), TITLE VARCHAR(254), "
        "EXT VARCHAR(8), PZM VARCHAR(64), PATHNAME VARCHAR(254), EFILEDB VARCHAR(64), EFILEID INTEGER, STATUS INTEGER, "
        "ATTR INTEGER, ATTREX INTEGER, CREATOR VARCHAR(38), CREATETIME " + ts + ")",
        "CREATE INDEX IX_E_FILE3_PID ON E_FILE3(PID)",
        "CREATE TABLE S_DALX(DID INTEGER PRIMARY KEY, CODE INTEGER, CHNAME VARCHAR(64), HASVOL INTEGER, GLMS INTEGER, "
        "STATUS INTEGER)",
        "INSERT INTO S_DALX VALUES(1,3,'文书档案',1,0,0)",
        "CREATE TABLE S_DAWJKZDDY(DID INTEGER PRIMARY KEY, SRCTBL VARCHAR(64), SFIELD VARCHAR(64), DSTTBL VARCHAR(64), "
        "DFIELD VARCHAR(64), DYGZ VARCHAR(64))",
    };
    for (const QString& s : ddl)
        if (!db.exec(s))
            return false;
    // One counter runs through the three catalogue tables: F_W_SW gets DIDs 1 to 12, F_D_FILE3 13
    // to 24 and S_DAWJKZDDY 25 to 30. Each table needs unique DIDs only within itself.
    int did = 0;
    for (const char* f : {"DID", "STATUS", "SFYLJ", "SFXYGD", "WJKID", "BMID", "ATTREX", "TITLE", "BGQX", "YS", "CWRQ", "ND"})
        if (!db.exec("INSERT INTO F_W_SW VALUES(?,?,1)", {++did, QLatin1String(f)}))
            return false;
    const QList<QPair<QString, int>> targets = {{"DID", 3},  {"PID", 3},  {"QZH", 1},  {"BGQX", 1}, {"YS", 3},  {"TITLE", 1},
                                                {"ATTR", 3}, {"STATUS", 3}, {"BMID", 1}, {"WJRQ", 1}, {"ND", 1}, {"GDRQ", 11}};
    for (const auto& [name, type] : targets)
        if (!db.exec("INSERT INTO F_D_FILE3 VALUES(?,?,?)", {++did, name, type}))
            return false;
    // CWRQ appears twice as a source: its text goes to WJRQ, a text column, and also to GDRQ, a
    // date and time column. The bare copy has to do the same conversion.
    const QList<QStringList> pairs = {{"TITLE", "TITLE"}, {"BGQX", "BGQX"}, {"YS", "YS"},
                                      {"CWRQ", "WJRQ"},   {"CWRQ", "GDRQ"}, {"ND", "ND"}};
    for (const QStringList& p : pairs)
        if (!db.exec("INSERT INTO S_DAWJKZDDY VALUES(?,'W_SW',?,'D_FILE3',?,'')", {++did, p[0], p[1]}))
            return false;
    Transaction tx(db);
    return bench::InsertRows(db, "INSERT INTO W_SW VALUES", 12, kRows,
                             [](int i) {
                                 // The values follow the column order of W_SW. STATUS 0, SFYLJ 0
                                 // and SFXYGD 1 are what the bare SELECT asks for, so all 5,000
                                 // rows qualify.
                                 return QVariantList{i + 1, 0, 0, 1, 1, "001_7", 0, QStringLiteral("收文%1").arg(i),
                                                     "永久", 10, "2021-03-04", "2021"};
                             })
           && bench::InsertRows(db, "INSERT INTO E_FILESW VALUES", 9, kRows * kFilesPerRow,
                                [](int i) {
                                    // Integer division gives each row three files in sequence: i =
                                    // 0, 1, 2 belong to PID 1, i = 3 starts PID 2, and the last, i
                                    // = 14999, belongs to PID 5000.
                                    return QVariantList{i + 1, i / kFilesPerRow + 1, QStringLiteral("f%1.pdf").arg(i),
                                                        QStringLiteral("f%1").arg(i), "pdf", "本地", "", "E_DB1", i};
                                })
           && tx.commit();
}

// Fetches the fixture for one kind of database, with fill as its builder, and sets the user on
// every call. The unit code 001 and user code ZJ are the same values that the bare inserts write
// as QZH and CREATOR.
bench::SessionFixture* fixture(bool postgres)
{
    bench::SessionFixture* f = bench::SessionOf(g_made, postgres, fill);
    AppState& state = g_state[postgres ? 1 : 0];
    state.CurrentUser.UserCode = "ZJ";
    state.CurrentUser.QZH = "001";
    f->session->state = &state;
    return f;
}
using Fixture = bench::SessionFixture;

void BM_Filing_Copy(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state);
    int copied = 0;
    for (auto _ : state) {
        // The callback marks the end of the timed part: it stops the clock and returns false,
        // which makes RunFiling end with FormingFailed. The clock starts again only after
        // RunFiling has returned.
        const FilingOutcome out = RunFiling(*f->session, {{"收文", "W_SW", "E_FILESW", -1, -1}}, "文书档案",
                                            [&](const QString&, const QString&, const QString&) {
                                                state.PauseTiming();
                                                return false;
                                            });
        copied = out.copied;
        state.ResumeTiming();
        // FormingFailed is the expected result here, as the callback refuses the forming step.
        // Another result means the run did not go as planned, and the prompter's texts become the
        // error message.
        if (out.result != FilingResult::FormingFailed) {
            state.SkipWithError(qPrintable(f->prompter.texts().join('|')));
            return;
        }
    }
    state.counters["rows"] = double(copied);
}

// Runs statements on the database's handle and keeps one prepared query per SQL text for as long
// as the object lives. The returned reference stays valid when further texts are added, but
// running the same text again replaces the result it was reading.
struct Bare {
    Database& db;
    std::map<QString, std::unique_ptr<QSqlQuery>> prepared;
    explicit Bare(Database& d) : db(d) {}
    QSqlQuery& run(const QString& sql, const QVariantList& binds = {})
    {
        auto& q = prepared[sql];
        if (!q) {
            q = std::make_unique<QSqlQuery>(db.handle());
            q->setForwardOnly(true);
            q->prepare(sql);
        }
        // Values are bound by position, so the list must follow the order of the question marks.
        for (int i = 0; i < binds.size(); ++i)
            q->bindValue(i, db.bindable(binds[i]));
        db.sendHeld();
        // A failure is only printed; the query is still returned, and a caller that loops on
        // next() then sees no rows.
        if (!q->exec())
            fprintf(stderr, "bare: %s: %s\n", qPrintable(sql), qPrintable(q->lastError().text()));
        return *q;
    }
};

// The copy's reads and writes by hand: the rows, their files, one insert per copy and per index
// row and the mark of each row, in one transaction without savepoints.
void BM_Filing_Bare(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state);
    Database& db = f->dm.DBServer;
    const QDateTime today = QDate(2027, 1, 1).startOfDay();
    for (auto _ : state) {
        // Made anew in each iteration, so preparing each distinct statement once is part of the
        // measured time.
        Bare bare(db);
        {
            // The block ends the transaction before the cleanup statements below run.
            Transaction tx(db);
            struct Row {
                qint64 did;
                QVariantList v;
            };
            std::vector<Row> rows;
            // CWRQ is selected twice, once to stay text for WJRQ and once to be parsed as an ISO
            // date for GDRQ. After the DID, v holds BMID, TITLE, BGQX, YS, the text, the date and
            // ND at indexes 0 to 6.
            QSqlQuery& q = bare.run("SELECT DID,BMID,TITLE,BGQX,YS,CWRQ,CWRQ,ND FROM W_SW WHERE STATUS=0 AND SFYLJ=0 AND "
                                    "SFXYGD=1 ORDER BY DID");
            while (q.next())
                rows.push_back({q.value(0).toLongLong(),
                                {q.value(1), q.value(2), q.value(3), q.value(4), q.value(5),
                                 QDate::fromString(q.value(6).toString(), Qt::ISODate), q.value(7)}});
            // Groups the files by the DID of their row, so a single query serves all rows; ORDER
            // BY PID,DID keeps the files of each row in DID order.
            std::map<qint64, std::vector<QVariantList>> files;
            QSqlQuery& e = bare.run("SELECT PID,EFILENAME,TITLE,EXT,PZM,PATHNAME,EFILEDB,EFILEID FROM E_FILESW WHERE PID IN "
                                    "(SELECT DID FROM W_SW WHERE STATUS=0 AND SFYLJ=0 AND SFXYGD=1) ORDER BY PID,DID");
            while (e.next())
                files[e.value(0).toLongLong()].push_back(
                    {e.value(1), e.value(2), e.value(3), e.value(4), e.value(5), e.value(6), e.value(7)});
            // Both maxima are read once and then counted up in memory, which spares a query per
            // insert. This holds only while nobody else adds rows to the two tables.
            qint64 did = GetMaxId(db, "D_FILE3", "DID") + 1;
            qint64 index = GetMaxId(db, "E_FILE3", "DID") + 1;
            for (const Row& r : rows) {
                const qint64 copy = did++;
                bare.run("INSERT INTO D_FILE3 (DID,PID,STATUS,ATTR,BMID,TITLE,BGQX,YS,WJRQ,GDRQ,ND,QZH) VALUES "
                         "(?,0,0,55,?,?,?,?,?,?,?,?)",
                         {copy, r.v[0], r.v[1], r.v[2], r.v[3], r.v[4], r.v[5], r.v[6], "001"});
                // A row without files yields an empty list and no insert. Each file binds 11
                // values: its new DID, the copy's DID, the seven values read above, the creator
                // and the time.
                for (const QVariantList& v : files[r.did])
                    bare.run("INSERT INTO E_FILE3 (DID,PID,EFILENAME,TITLE,EXT,PZM,PATHNAME,EFILEDB,EFILEID,STATUS,ATTR,"
                             "ATTREX,CREATOR,CREATETIME) VALUES (?,?,?,?,?,?,?,?,?,0,1,0,?,?)",
                             QVariantList{index++, copy} + v + QVariantList{"ZJ", today});
                // The mark takes the row out of the SFYLJ=0 selection and stores the DID of its
                // copy in ATTREX.
                bare.run("UPDATE W_SW SET SFYLJ=9,ATTREX=? WHERE DID=?", {copy, r.did});
            }
            tx.commit();
        }
        // Outside the measured time, the copies are deleted and the marks set back to the values
        // from fill. Without this the next iteration would select no rows.
        state.PauseTiming();
        db.exec("DELETE FROM E_FILE3");
        db.exec("DELETE FROM D_FILE3");
        db.exec("UPDATE W_SW SET SFYLJ=0,ATTREX=0");
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_Filing_Copy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filing_Bare)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The tables are dropped while their connections are still open. An entry is null when its
    // benchmark did not run, and one that is not ok is passed over.
    for (auto& made : g_made)
        if (made && made->ok)
            for (const QString& t : kTables)
                DropTable(made->dm.DBServer, t);
    // Global objects would otherwise be destroyed after main, when the application object is
    // already gone.
    for (auto& made : g_made)
        made.reset();
    benchmark::Shutdown();
    return 0;
}
