// SPDX-License-Identifier: GPL-3.0-or-later
// Removable-media reception beside the bare work it stands on, on SQLite and on PostgreSQL (the
// test command's server; a database of its own, dropped at the end):
//  - a 2,000-row volume sheet and a 20,000-row file sheet imported (sheets open already) beside
//    the same prepared inserts run bare in one transaction, numbered from the largest DID;
//  - a volume of 500 file rows with one electronic file each received from its folder onto a
//    file server (pyftpdlib on loopback) beside AttachEFilesBatch of the same 500 files.
#include "BenchConnection.h"
#include "BenchFiles.h"
#include "collection/reception/ExcelCtrl.h"
#include "collection/reception/OuterDataReception.h"
#include "core/DbRoutines.h"
#include "core/IniFile.h"
#include "core/TDM_Conn.h"
#include "core/UserState.h"
#include "core/schema/ArchiveTypeTables.h"
#include "core/schema/Ensure.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"
#include "efiles/attach/AttachEFile.h"
#include "efiles/attach/UploadProgress.h"
#include "efiles/store/StoreConnection.h"
#include "platform/ScriptedPrompter.h"
#include "settings/StorageConfig.h"
#include "support/FtpTestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

using namespace pelor;

namespace {

// Four benchmarks share one World for each backend, which world() builds on first request and
// later calls reuse. Two of them drive OuterDataReception, once for its sheet import alone and
// once for a whole volume with its files. The other two put the same input through plain inserts
// or AttachEFilesBatch, so the gap between a pair is what the reception adds. Tables and the
// server folder are emptied while the timer is paused, so each iteration starts from the same
// state. After the runs main calls dropWorlds(), which takes the worlds down while the application
// object still exists.
constexpr int kVolumes = 2000;
constexpr int kFileRows = 20000;
constexpr int kEFiles = 500;
constexpr qint64 kEFileBytes = 20 * 1024;

// Members are destroyed in reverse order of declaration, so the session goes before the
// connection, prompter, clock and state it was built on, and the temporary folder goes last.
struct World {
    QTemporaryDir dir;
    TDM_Conn dm;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd end;
    AppState state;
    std::unique_ptr<Session> session;
    std::unique_ptr<test::FtpTestServer> ftp;
    // PostgreSQL cannot drop a database from a connection to that same database, so this second
    // connection creates it and later drops it.
    std::unique_ptr<TDM_Conn> pgAdmin;
    // Empty means that no database was created, and dropWorlds() then has nothing to drop.
    QString pgName;
    tExcelCtrl volumeSheet;
    tExcelCtrl fileSheet;
    // Set only after the last step of world(). Every early return leaves it false, and the
    // benchmarks then skip instead of running on half a setup.
    bool ok = false;
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    Database& db() { return dm.DBServer; }
};

// Index 0 is SQLite and 1 is PostgreSQL, matching the benchmark argument.
std::unique_ptr<World> g_worlds[2];

// Writes a header row and the given number of data rows through a Python script. With -c, Python
// puts the path in argv[1], the row count in argv[2] and the title prefix in argv[3]. Row 98 of
// kind 件 gets the title 件第98件, and its page count is 98 % 97 = 1. Returns false when Python does
// not start, runs past five minutes or exits with an error, for instance because xlwt is not
// installed.
bool writeSheet(const QString& path, int rows, const QString& kind)
{
    // The script's save does not create folders, and a path such as medium/第1卷/ does not exist yet
    // on the first call.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import sys, xlwt\n"
                             "b = xlwt.Workbook(encoding='utf-8'); s = b.add_sheet('目录')\n"
                             "for c, h in enumerate(['题名', '年度', '页数', '责任者', '备注']): s.write(0, c, h)\n"
                             "for r in range(1, int(sys.argv[2]) + 1):\n"
                             "    s.write(r, 0, sys.argv[3] + '第%d件' % r); s.write(r, 1, '2024'); s.write(r, 2, r % 97)\n"
                             "    s.write(r, 3, '档案室'); s.write(r, 4, '备注%d' % r)\n"
                             "b.save(sys.argv[1])\n"),
              path, QString::number(rows), kind});
    return py.waitForFinished(300000) && py.exitCode() == 0;
}

// One column list serves both the table the reception fills and its BARE_ twin, so neither side
// writes wider rows than the other.
const char* kVolumeColumns = "DID int, PID int, TITLE varchar(254), ND varchar(4), ZRZ varchar(60), BZ varchar(64), "
                             "BGQX varchar(12), CREATOR varchar(38), CREATETIME timestamp, STATUS int, ATTR int, "
                             "ATTREX int, QZH varchar(16)";
const char* kFileColumns = "DID int, PID int, TITLE varchar(254), ND varchar(4), YS int, ZRZ varchar(60), "
                           "BZ varchar(64), MJ varchar(12), ATTACHED int, CREATOR varchar(38), CREATETIME timestamp, "
                           "STATUS int, ATTR int, ATTREX int, QZH varchar(16)";

// Returns the world of one backend, building it on the first call. It always returns a reference,
// even after a failed step, so callers must test ok before using any member.
World& world(bool pg)
{
    std::unique_ptr<World>& slot = g_worlds[pg ? 1 : 0];
    // A failed world is kept too, so a missing server or a missing Python costs one attempt and
    // not one for each benchmark.
    if (slot)
        return *slot;
    slot = std::make_unique<World>();
    World& w = *slot;
    qputenv("TMPDIR", w.dir.path().toLocal8Bit());
    QString main = QStringLiteral("Provider=SQLite;Data Source=bench.db");
    if (pg) {
        // Without a configured server the PostgreSQL cases are skipped with "no world", and the
        // SQLite cases still run.
        if (qEnvironmentVariable("PELOR_PG_HOST").isEmpty())
            return w;
        w.pgAdmin = std::make_unique<TDM_Conn>();
        // The process id keeps two runs on the same server from using each other's database.
        w.pgName = QStringLiteral("pelor_bench_outer_%1").arg(QCoreApplication::applicationPid());
        if (!w.pgAdmin->Connect(bench::BenchConnString(true), w.dir.path())
            || !w.pgAdmin->DBServer.exec(QStringLiteral("CREATE DATABASE ") + w.pgName)) {
            w.pgName.clear();
            return w;
        }
        main = BuildConnString(2, qEnvironmentVariable("PELOR_PG_HOST"), w.pgName,
                               qEnvironmentVariable("PELOR_PG_USER"), QString(), qEnvironmentVariable("PELOR_PG_PORT"));
    }
    if (!w.dm.Connect(main, w.dir.path()))
        return w;
    w.session = std::make_unique<Session>(Session{w.dm, w.prompter, w.clock, w.end, w.dir.path()});
    w.state.CurrentUser.UserCode = QStringLiteral("bench");
    w.session->state = &w.state;
    SchemaBuilder builder(*w.session);
    if (!builder.CreateCatalogTable(QStringLiteral("S_ALL")))
        return w;
    for (const char* t : {"S_FWQPZ", "S_DALX", "S_LOG"})
        if (!DefineTable(builder, QLatin1String(t)))
            return w;
    SchemaBuilder index(*w.session);
    if (!EnsureColumnWidth(*w.session, "S_FWQPZ", "PASSWD", 400) || !CreateEFileIndexTable(index, "E_FILE3")
        || !EnsureReceptionSettingTables(*w.session))
        return w;
    Database& db = w.db();
    // The 3 in D_VOL3, D_FILE3 and E_FILE3 is the CODE of the S_DALX row added here. The
    // benchmarks pass the same 3 to ChooseNode and as libCode, so these values must change
    // together.
    const bool made =
        db.exec(QStringLiteral("CREATE TABLE D_VOL3 (%1)").arg(QLatin1String(kVolumeColumns)))
        && db.exec(QStringLiteral("CREATE TABLE D_FILE3 (%1)").arg(QLatin1String(kFileColumns)))
        && db.exec(QStringLiteral("CREATE TABLE BARE_VOL (%1)").arg(QLatin1String(kVolumeColumns)))
        && db.exec(QStringLiteral("CREATE TABLE BARE_FILE (%1)").arg(QLatin1String(kFileColumns)))
        && db.exec("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) "
                   "VALUES(0,1,0,0,1,3,'文书档案',0)")
        && db.exec("INSERT INTO S_TBLIMPORTOUTERDATASET(DID,EFILEFTPNAME,QZH,TBLNAMEARCHIVE) "
                   "VALUES(1,'ftp','001','D_VOL3')");
    if (!made)
        return w;
    // Runs on across both tables: the volume sheet's four settings take DID 1 to 4 and the file
    // sheet's five take 5 to 9.
    int did = 1;
    for (const char* table : {"D_VOL3", "D_FILE3"}) {
        const QStringList fields = QString::fromLatin1(table) == QLatin1String("D_VOL3")
                                       ? QStringList{"TITLE", "ND", "ZRZ", "BZ"}
                                       : QStringList{"TITLE", "ND", "YS", "ZRZ", "BZ"};
        // Sheet columns count from 1. The volume table has no YS, so its list leaves out column 3,
        // the page count: TITLE reads column 1, ND 2, ZRZ 4 and BZ 5. Both lists must stay in step
        // with fields, as they are read by the same index.
        const QList<int> columns = fields.size() == 4 ? QList<int>{1, 2, 4, 5} : QList<int>{1, 2, 3, 4, 5};
        // The begin row of 2 passes over the header row that writeSheet puts first, and QZH 001 is
        // the value the benchmarks hand to ChooseNode.
        for (int i = 0; i < fields.size(); ++i)
            if (!db.exec("INSERT INTO S_TBLIMPORTOUTERDATA(DID,EXCELCOL,EXCELBEGINROW,CORRESPONDFIELD,TBLNAMEARCHIVE,QZH) "
                         "VALUES(?,?,2,?,?,'001')",
                         {did++, columns[i], fields[i], QString::fromLatin1(table)}))
                return w;
    }
    // Written before any upload, so both file benchmarks run under the same encryption setting.
    WriteIniValue(w.path("设置.ini"), "UPLOAD_EFILE_ENCRYPT", "ENCRYPT", 0, {}, 0, false);
    w.ftp = std::make_unique<test::FtpTestServer>("bench", "pw", "gbk");
    if (!w.ftp->ok() || !w.ftp->makeFolder("disc"))
        return w;
    // The name ties three places together: this row, EFILEFTPNAME in the reception's settings and
    // configName in BM_AttachSameFiles. The folder in dbName is the one just made on the server.
    StorageConfig ftp;
    ftp.name = "ftp";
    ftp.ccfs = kStorageFileServer;
    ftp.server = "127.0.0.1";
    ftp.port = QString::number(w.ftp->port());
    ftp.user = "bench";
    ftp.password = "pw";
    ftp.dbName = "disc";
    if (AddStorageRow(*w.session, ftp) != StorageWrite::Done)
        return w;
    // The big sheets, and a medium of one volume with 500 items of one file each.
    if (!writeSheet(w.path("big/volumes.xls"), kVolumes, QStringLiteral("卷")) || !w.volumeSheet.Open(w.path("big/volumes.xls"))
        || !writeSheet(w.path("big/files.xls"), kFileRows, QStringLiteral("件")) || !w.fileSheet.Open(w.path("big/files.xls"))
        || !writeSheet(w.path("medium/案卷目录.xls"), 1, QStringLiteral("卷"))
        || !writeSheet(w.path("medium/第1卷/卷内目录.xls"), kEFiles, QStringLiteral("件")))
        return w;
    // The names run from 1.pdf to 500.pdf, one for each row of the inner sheet. At 20,480 bytes
    // each, an iteration uploads 10,240,000 bytes.
    for (int i = 1; i <= kEFiles; ++i)
        if (!bench::WriteRandomFile(w.path(QStringLiteral("medium/第1卷/%1.pdf").arg(i)), kEFileBytes))
            return w;
    w.ok = true;
    return w;
}

// Takes each world down in the reverse order of use. It also handles a world that stopped halfway,
// since resetting a null pointer does nothing.
void dropWorlds()
{
    for (std::unique_ptr<World>& w : g_worlds) {
        if (!w)
            continue;
        // The store connections close first, while the FTP server they talk to is still running.
        CloseStoreConnections();
        w->session.reset();
        w->dm.DBServer.close();
        // Runs after the world's own connection has closed. FORCE ends sessions still open on the
        // database, which would otherwise make the drop fail.
        if (w->pgAdmin && !w->pgName.isEmpty())
            w->pgAdmin->DBServer.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(w->pgName));
        w->ftp.reset();
        w->dir.remove();
        w.reset();
    }
}

// Table names cannot be bound as parameters, so they are joined into the SQL; the callers pass
// only literals from this file.
void clearTables(World& w, const QStringList& tables)
{
    for (const QString& t : tables)
        w.db().exec(QStringLiteral("DELETE FROM ") + t);
}

// Times the import of both sheets through the reception. The sheets were opened in world(), so
// reading the workbooks is not part of the figure.
void BM_ImportSheets(benchmark::State& state)
{
    World& w = world(state.range(0) == 1);
    if (!w.ok)
        return state.SkipWithError("no world");
    SilentUploadProgress window;
    OuterDataReception r(*w.session, window);
    r.ChooseNode({3, QStringLiteral("001")});
    QStringList dids;
    for (auto _ : state) {
        state.PauseTiming();
        clearTables(w, {"D_VOL3", "D_FILE3"});
        state.ResumeTiming();
        // The volumes go in with -1 as parent. The second call takes the first number in dids as
        // the parent of all file rows, so the volume sheet has to be imported first.
        if (!r.ImportSheet(w.volumeSheet, QStringLiteral("D_VOL3"), -1, QStringLiteral("BGQX='永久'"), dids)
            || !r.ImportSheet(w.fileSheet, QStringLiteral("D_FILE3"), dids.value(0).toInt(), QStringLiteral("MJ='秘密'"),
                              dids))
            return state.SkipWithError("import failed");
    }
}

// The same rows by the same prepared statements, numbered from the largest DID, in one
// transaction, without the reception's number allocator and column probe.
void BM_ImportSheetsBare(benchmark::State& state)
{
    World& w = world(state.range(0) == 1);
    if (!w.ok)
        return state.SkipWithError("no world");
    Database& db = w.db();
    auto insert = [&](const tExcelCtrl& sheet, const QString& table, const QStringList& fields,
                      const QList<int>& columns, const QString& assign, int pid) {
        // The largest DID is read once and the rows count up from it in memory. For 2,000 volumes
        // the numbers run from first to first + 1999, the same range the closing update covers.
        const int first = GetMaxId(db, table, QStringLiteral("DID")) + 1;
        // The header row is not data: 2,001 sheet rows give 2,000 records.
        const int count = sheet.RowCount() - 1;
        const QString sql = QStringLiteral("INSERT INTO ") + table + QLatin1Char('(') + fields.join(QStringLiteral(", "))
                            + QStringLiteral(", DID, PID, CREATOR, CREATETIME, STATUS, ATTR, ATTREX, QZH) VALUES(")
                            + QStringList(fields.size(), QStringLiteral("?")).join(QStringLiteral(", "))
                            + QStringLiteral(", ?, ?, ?, ?, 0, 1, 0, ?)");
        const QDateTime now = QDateTime::currentDateTime();
        for (int i = 0; i < count; ++i) {
            QVariantList binds;
            for (int c = 0; c < columns.size(); ++c) {
                // Sheet rows count from 1 and the header is row 1, so i = 0 reads row 2.
                const QString text = sheet.CellValue(2 + i, columns[c]);
                // YS is the one integer column among the mapped fields; text that is no number
                // becomes 0.
                binds << (fields[c] == QLatin1String("YS") ? QVariant(text.toInt()) : QVariant(text));
            }
            // These values must follow the order of the columns after the mapped fields: DID, PID,
            // CREATOR, CREATETIME and QZH. STATUS, ATTR and ATTREX are constants in the SQL.
            binds << first + i << pid << QStringLiteral("bench") << now << QStringLiteral("001");
            if (!db.exec(sql, binds))
                return false;
        }
        return db.exec(QStringLiteral("Update ") + table + QStringLiteral(" Set ") + assign
                           + QStringLiteral(" Where DID>=? And DID<=?"),
                       {first, first + count - 1});
    };
    for (auto _ : state) {
        state.PauseTiming();
        clearTables(w, {"BARE_VOL", "BARE_FILE"});
        state.ResumeTiming();
        // Opened after the tables are cleared, so the timed transaction holds only the inserts and
        // the two updates.
        Transaction tx(db);
        if (!insert(w.volumeSheet, QStringLiteral("BARE_VOL"), {"TITLE", "ND", "ZRZ", "BZ"}, {1, 2, 4, 5},
                    QStringLiteral("BGQX='永久'"), -1)
            || !insert(w.fileSheet, QStringLiteral("BARE_FILE"), {"TITLE", "ND", "YS", "ZRZ", "BZ"}, {1, 2, 3, 4, 5},
                       QStringLiteral("MJ='秘密'"), 1)
            || !tx.commit())
            return state.SkipWithError("bare insert failed");
    }
}

// Deletes the folder on the server's disk and not over FTP, then makes it again because the
// storage row points at it. Without this, later iterations would meet the files of earlier ones.
void emptyServer(World& w)
{
    QDir(QDir(w.ftp->root()).filePath("disc")).removeRecursively();
    w.ftp->makeFolder("disc");
}

// Times one whole reception: the volume sheet, the inner sheet and the 500 uploads. Building the
// reception, choosing the node and CheckReceive stay outside the timing.
void BM_ReceiveVolumeFiles(benchmark::State& state)
{
    World& w = world(state.range(0) == 1);
    if (!w.ok)
        return state.SkipWithError("no world");
    SilentUploadProgress window;
    for (auto _ : state) {
        state.PauseTiming();
        clearTables(w, {"D_VOL3", "D_FILE3", "E_FILE3", "S_LOG"});
        emptyServer(w);
        OuterDataReception r(*w.session, window);
        r.ChooseNode({3, QStringLiteral("001")});
        if (!r.CheckReceive())
            return state.SkipWithError("no configuration");
        MustInputAnswer answer;
        state.ResumeTiming();
        // Only the volume sheet is named; the inner sheet and the files lie in the folder 第1卷
        // beside it.
        if (!r.Receive(w.path("medium/案卷目录.xls"), answer))
            return state.SkipWithError("reception failed");
    }
}

// The same 500 files attached to 500 records by the attach routine alone.
void BM_AttachSameFiles(benchmark::State& state)
{
    World& w = world(state.range(0) == 1);
    if (!w.ok)
        return state.SkipWithError("no world");
    SilentUploadProgress window;
    AttachRequest request;
    request.libCode = QStringLiteral("3");
    request.configName = QStringLiteral("ftp");
    // The list is flat, three entries to a file: record number, path and a blank. 500 files make
    // 1,500 entries, and leaving one out would shift all that follow.
    for (int i = 1; i <= kEFiles; ++i)
        request.list << QString::number(i) << w.path(QStringLiteral("medium/第1卷/%1.pdf").arg(i)) << QString();
    for (auto _ : state) {
        state.PauseTiming();
        clearTables(w, {"E_FILE3", "S_LOG"});
        emptyServer(w);
        state.ResumeTiming();
        AttachOutcome outcome;
        // One failed file also ends the run, since a time for fewer than 500 uploads would not
        // compare with the reception's.
        if (!AttachEFilesBatch(*w.session, request, window, &outcome) || outcome.failed > 0)
            return state.SkipWithError("attach failed");
    }
}

// Real time is reported because much of the work happens in the database server and the FTP
// server, and this process's CPU time would leave that out.
void kinds(benchmark::internal::Benchmark* b)
{
    b->ArgName("postgres")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

// The fixed count stops the library from choosing its own number of repetitions for these long
// runs.
BENCHMARK(BM_ImportSheets)->Apply(kinds)->Iterations(3);
BENCHMARK(BM_ImportSheetsBare)->Apply(kinds)->Iterations(3);
BENCHMARK(BM_ReceiveVolumeFiles)->Apply(kinds)->Iterations(3);
BENCHMARK(BM_AttachSameFiles)->Apply(kinds)->Iterations(3);

}  // namespace

// The application object comes first, as Qt loads its SQL drivers as plugins through it, and
// dropWorlds() runs before it is destroyed.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    dropWorlds();
    return 0;
}
