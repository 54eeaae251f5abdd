// SPDX-License-Identifier: GPL-3.0-or-later
// The record's files beside the bare work they stand on, with the main database on SQLite
// (argument 0) and PostgreSQL (argument 1, the test command's server):
//  - linking 10,000 records × 3 copied files beside a bare walk of the same folders plus the
//    bare prepared inserts of the same index rows in one transaction;
//  - downloading a project of 2,000 files (20 volumes × 100 file records, 20 KiB each) from a
//    file server (pyftpdlib on loopback) beside one bare curl run fetching the same files over
//    one connection. Both read by PID, which the bench's tables are indexed on.
#include "BenchConnection.h"
#include "core/DbRoutines.h"
#include "core/IniFile.h"
#include "core/TDM_Conn.h"
#include "core/UserState.h"
#include "core/schema/ArchiveTypeTables.h"
#include "core/schema/Ensure.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"
#include "efiles/links/EFileLinks.h"
#include "efiles/links/RecordEFiles.h"
#include "efiles/store/StoreConfig.h"
#include "efiles/store/StoreConnection.h"
#include "platform/Progress.h"
#include "platform/ScriptedPrompter.h"
#include "support/FtpTestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace pelor;

namespace {

// One linking round makes 10,000 × 3 = 30,000 index rows; one download round fetches 20 × 100 =
// 2,000 files of 20,480 bytes, or 40,960,000 bytes.
constexpr int kRecords = 10000;
constexpr int kFilesPerRecord = 3;
constexpr int kVolumes = 20;
constexpr int kFilesPerVolume = 100;
constexpr int kFileBytes = 20 * 1024;

// Keyword(1) is K0000001-2009-0001. The first eight characters, K0000001, already differ for every
// record and serve as its folder name.
QString Keyword(int i) { return QStringLiteral("K%1-2009-0001").arg(i, 7, 10, QLatin1Char('0')); }

// Everything one database's benchmarks share. The session is built from the connection, prompter,
// clock and end object beside it, which are declared earlier and so outlive it; the folder,
// declared first, goes last. Worlds are held by pointer, so these members keep their addresses.
struct World {
    QTemporaryDir dir;
    TDM_Conn dm;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd end;
    AppState state;
    std::unique_ptr<Session> session;
    // A second connection, used to create and drop the bench's database. It stays null on SQLite,
    // which is also how PlacedForLinking tells the two worlds apart.
    std::unique_ptr<TDM_Conn> pgAdmin;
    QString pgDatabase;
    std::unique_ptr<test::FtpTestServer> ftp;
    bool ok = false;
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    Database& db() { return dm.DBServer; }
};

// Indexed by the benchmark argument: 0 for SQLite, 1 for PostgreSQL. Each is built on first use
// and kept until DropWorlds.
std::unique_ptr<World> g_worlds[2];

// Creates the system tables first, then the two libraries' record tables, their file index tables
// and the PID indexes. The first failure ends it with false.
bool MakeTables(World& w)
{
    SchemaBuilder builder(*w.session);
    if (!builder.CreateCatalogTable(QStringLiteral("S_ALL")))
        return false;
    for (const char* t : {"S_FWQPZ", "S_DALX", "W_WJKGL"})
        if (!DefineTable(builder, QLatin1String(t)))
            return false;
    // Library 3 is linked, library 4 downloaded: a round of one never touches the other's rows.
    for (const char* t : {"D_PRJ3", "D_VOL3", "D_FILE3", "D_PRJ4", "D_VOL4", "D_FILE4"}) {
        SchemaBuilder b(*w.session);
        b.ClearFieldDefs();
        // All six tables get the same six fields, so a column such as JNSXH exists on projects and
        // volumes too, although only file rows fill it.
        for (const FieldDef& f : QList<FieldDef>{{"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
                                                 {"PID", "父ID", 3, 0, 0, 0, 1, 21, 0},
                                                 {"KEYWORD", "档号", 1, 64, 0, 0, 0, 0, 0},
                                                 {"JNSXH", "卷内顺序号", 1, 4, 0, 0, 0, 0, 0},
                                                 {"ATTACHED", "原文标志", 3, 0, 0, 0, 1, 21, 0},
                                                 {"STATUS", "状态", 3, 0, 0, 0, 1, 21, 0}})
            b.AddFieldDef(f);
        if (!b.CreateCatalogedTable(t, t, 1, 1, QStringLiteral("F_") + t, "DID"))
            return false;
    }
    SchemaBuilder index(*w.session);
    SchemaBuilder index4(*w.session);
    if (!EnsureColumnWidth(*w.session, "S_FWQPZ", "PASSWD", 400) || !CreateEFileIndexTable(index, "E_FILE3") ||
        !CreateEFileIndexTable(index4, "E_FILE4"))
        return false;
    // The record keys an archive of this size is read by (the schema makes the index tables' own).
    Database& db = w.db();
    // Only library 4 gets these, as it is the one read from parent to child. The project table
    // needs none: it is entered by the project's own key.
    return db.exec(db.dialect().createIndex("IX_D_FILE4_PID", "D_FILE4", {"PID"})) &&
           db.exec(db.dialect().createIndex("IX_D_VOL4_PID", "D_VOL4", {"PID"}));
}

// Says on stderr which step of the set-up failed.
World* noWorld(int line)
{
    // Always returns null, so a set-up step can report and fail in one statement. Functions
    // returning bool compare the result with nullptr, which gives false.
    fprintf(stderr, "bench world: set-up failed at line %d\n", line);
    return nullptr;
}

// Hands out the world for one database, building it on the first call. Null means that the
// benchmark has to be skipped.
World* world(int postgres)
{
    // A world whose set-up failed is kept with ok false, so later benchmarks skip at once and do
    // not try the set-up again.
    if (g_worlds[postgres])
        return g_worlds[postgres]->ok ? g_worlds[postgres].get() : nullptr;
    g_worlds[postgres] = std::make_unique<World>();
    World& w = *g_worlds[postgres];
    // Set before connecting, so temporary files made from here on, also by child processes, land
    // under the bench's own folder.
    qputenv("TMPDIR", w.dir.path().toLocal8Bit());
    QString conn = bench::BenchConnString(false);
    if (postgres) {
        if (qEnvironmentVariable("PELOR_PG_HOST").isEmpty())
            return noWorld(__LINE__);
        w.pgAdmin = std::make_unique<TDM_Conn>();
        // The process number keeps runs side by side apart: process 4242 uses
        // pelor_bench_links_4242.
        w.pgDatabase = QStringLiteral("pelor_bench_links_%1").arg(QCoreApplication::applicationPid());
        if (!w.pgAdmin->Connect(bench::BenchConnString(true), w.dir.path()) ||
            !w.pgAdmin->DBServer.exec(QStringLiteral("CREATE DATABASE ") + w.pgDatabase))
            return noWorld(__LINE__);
        // The connection string for the new database is made by changing the variable for one
        // call. It is put back straight after, so later readers see the test command's value.
        const QByteArray old = qgetenv("PELOR_PG_DATABASE");
        qputenv("PELOR_PG_DATABASE", w.pgDatabase.toUtf8());
        conn = bench::BenchConnString(true);
        qputenv("PELOR_PG_DATABASE", old);
    }
    if (!w.dm.Connect(conn, w.dir.path()))
        return noWorld(__LINE__);
    // Comes after Connect, so the tables made next go through an open connection.
    w.session = std::make_unique<Session>(Session{w.dm, w.prompter, w.clock, w.end, w.dir.path()});
    // The super user: the downloads' rights answer at once, as curl asks none.
    w.state.CurrentUser.UserCode = QStringLiteral("ROOT");
    w.session->state = &w.state;
    if (!MakeTables(w))
        return noWorld(__LINE__);
    WriteIniValue(w.path("设置.ini"), "UPLOAD_EFILE_ENCRYPT", "ENCRYPT", 0, {}, 0, false);
    // Set last: every earlier return leaves it false.
    w.ok = true;
    return &w;
}

// Takes the worlds down from the users to the things used: store connections before the file
// server, the main connection before its database, and the folder after both.
void DropWorlds()
{
    CloseStoreConnections();
    for (auto& w : g_worlds) {
        if (!w)
            continue;
        w->ftp.reset();
        w->dm.DBServer.close();
        // PostgreSQL refuses to drop the database a session is connected to, so the admin
        // connection does it. FORCE ends sessions still left in it.
        if (w->pgAdmin && !w->pgDatabase.isEmpty())
            w->pgAdmin->DBServer.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(w->pgDatabase));
        w->dir.remove();
        w.reset();
    }
}

// ---- linking

bool PlacedForLinking(World& w)
{
    // Records and folders are placed once per database and shared by both linking benchmarks;
    // between rounds only the links are cleared.
    static bool placed[2] = {false, false};
    const int k = w.pgAdmin ? 1 : 0;
    if (placed[k])
        return true;
    // One transaction for all 10,000 rows spares a commit for each of them.
    if (!w.db().begin())
        return false;
    for (int i = 1; i <= kRecords; ++i)
        if (!w.db().exec(QStringLiteral("INSERT INTO D_FILE3(DID,PID,KEYWORD,JNSXH,ATTACHED,STATUS) VALUES(?,0,?,'1',0,0)"),
                         {i, Keyword(i)}))
            return false;
    if (!w.db().commit())
        return false;
    for (int i = 1; i <= kRecords; ++i) {
        // Record 1 gets scans/K0000001 with p0.tif, p1.tif and p2.tif. One byte each is enough,
        // since the walk and the rows are measured, not file contents.
        const QString folder = w.path("scans/" + Keyword(i).left(8));
        if (!QDir().mkpath(folder))
            return false;
        for (int f = 0; f < kFilesPerRecord; ++f) {
            QFile file(QDir(folder).filePath(QStringLiteral("p%1.tif").arg(f)));
            if (!file.open(QIODevice::WriteOnly) || file.write("x") != 1)
                return false;
        }
    }
    placed[k] = true;
    return true;
}

// Brings the tables back to the unlinked state. Both linking benchmarks call it with the clock
// stopped, so every round inserts into an empty index table.
void ClearLinks(World& w)
{
    w.db().exec(QStringLiteral("DELETE FROM E_FILE3"));
    w.db().exec(QStringLiteral("UPDATE D_FILE3 SET ATTACHED=0"));
}

void BM_LinkRecordFolders(benchmark::State& state)
{
    World* w = world(int(state.range(0)));
    if (!w || !PlacedForLinking(*w))
        return state.SkipWithError("no world");
    for (auto _ : state) {
        state.PauseTiming();
        ClearLinks(*w);
        state.ResumeTiming();
        SilentProgress progress;
        const LinkResult r = LinkRecordFolders(*w->session, "D_FILE3", "ftp", w->path("scans"), progress);
        // A round counts only if all 30,000 rows were made; otherwise a fast but partial run would
        // look like a good time.
        if (!r.ok || r.rowsMade != kRecords * kFilesPerRecord)
            state.SkipWithError("link failed");
    }
    // Items are index rows, as in the bare benchmark, so the two rates compare directly.
    state.SetItemsProcessed(state.iterations() * kRecords * kFilesPerRecord);
}

// The same folders walked and the same rows inserted, prepared, in one transaction.
void BM_BareWalkAndIndexInserts(benchmark::State& state)
{
    World* w = world(int(state.range(0)));
    if (!w || !PlacedForLinking(*w))
        return state.SkipWithError("no world");
    // Seven values are bound; STATUS, ATTR and ATTREX are fixed zeros in the text. The text never
    // changes, so one prepared form can serve every row.
    const QString insert = QStringLiteral(
        "insert into E_FILE3 (DID,PID,PZM,EFILENAME,TITLE,EXT,PATHNAME,STATUS,ATTR,ATTREX) values (?,?,?,?,?,?,?,0,0,0)");
    for (auto _ : state) {
        state.PauseTiming();
        ClearLinks(*w);
        state.ResumeTiming();
        int did = 0;
        bool ok = w->db().begin();
        // The first failed insert clears ok, which ends the walk and skips the commit.
        for (int i = 1; ok && i <= kRecords; ++i) {
            const QString key = Keyword(i).left(8);
            // Sorted by name, so the keys are dealt in the same order each round: record 1 gets 1
            // to 3, record 2 gets 4 to 6.
            const QFileInfoList files = QDir(w->path("scans/" + key)).entryInfoList(QDir::Files, QDir::Name);
            for (const QFileInfo& f : files)
                ok = ok && w->db().exec(insert, {++did, i, QStringLiteral("ftp"), f.fileName(), f.fileName(),
                                                 f.suffix(), key + QLatin1Char('\\')});
        }
        // The commit lies inside the timed part, as it does much of the writing.
        ok = ok && w->db().commit();
        if (!ok || did != kRecords * kFilesPerRecord)
            state.SkipWithError("bare inserts failed");
    }
    state.SetItemsProcessed(state.iterations() * kRecords * kFilesPerRecord);
}

// ---- downloading a project

QString FileName(int n) { return QStringLiteral("%1.bin").arg(n, 5, 10, QLatin1Char('0')); }

// Starts the file server, registers it as a store, and writes the project's rows together with
// their files. Both download benchmarks use the same server and data.
bool PlacedForDownload(World& w)
{
    if (w.ftp)
        return true;
    w.ftp = std::make_unique<test::FtpTestServer>("bench", "pw", "gbk");
    // The folder is the store's dbName, arch, followed by the PATHNAME of the index rows. It says
    // E_File3 although the rows stand in E_FILE4: the rows' PATHNAME gives the place, not the
    // table's name.
    if (!w.ftp->ok() || !w.ftp->makeFolder("arch/E_File3/d"))
        return noWorld(__LINE__) != nullptr;
    StorageConfig ftp;
    // The index rows carry this name in PZM, which ties them to the store; the two must stay
    // equal.
    ftp.name = "ftp";
    ftp.ccfs = kStorageFileServer;
    ftp.server = "127.0.0.1";
    ftp.port = QString::number(w.ftp->port());
    ftp.user = "bench";
    ftp.password = "pw";
    ftp.dbName = "arch";
    // Leaves the store added next as the only one configured.
    w.db().exec(QStringLiteral("DELETE FROM S_FWQPZ"));
    if (AddStorageRow(*w.session, ftp) != StorageWrite::Done)
        return noWorld(__LINE__) != nullptr;
    QByteArray bytes(kFileBytes, '\0');
    // The quotient shifts a pattern that would otherwise repeat every 256 bytes: byte 0 is 0, byte
    // 512 is 1.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 37 + i / 511) & 0xff);
    if (!w.db().begin())
        return noWorld(__LINE__) != nullptr;
    bool ok = w.db().exec(QStringLiteral("INSERT INTO D_PRJ4(DID,PID,KEYWORD,STATUS) VALUES(900001,0,'P-1',0)"));
    int n = 0;
    for (int v = 1; ok && v <= kVolumes; ++v) {
        // Keys are spaced by 1000: volume 1 is 901000 with records 901001 to 901100, volume 20 is
        // 920000. They stay clear of the project's 900001, and each volume has room for 999
        // records.
        const int vol = 900000 + v * 1000;
        ok = w.db().exec(QStringLiteral("INSERT INTO D_VOL4(DID,PID,KEYWORD,STATUS) VALUES(?,900001,?,0)"),
                         {vol, QStringLiteral("V-%1").arg(v)});
        for (int f = 1; ok && f <= kFilesPerVolume; ++f) {
            const int rec = vol + f;
            // Runs on across volumes: the first file of volume 2 is number 101, stored as
            // 00101.bin. The curl benchmark counts the same way and must be changed along with
            // this.
            ++n;
            ok = w.db().exec(QStringLiteral("INSERT INTO D_FILE4(DID,PID,KEYWORD,ATTACHED,STATUS) VALUES(?,?,?,1,0)"),
                             {rec, vol, QStringLiteral("F-%1").arg(rec)}) &&
                 w.db().exec(QStringLiteral("INSERT INTO E_FILE4 (DID,PID,PZM,EFILENAME,PATHNAME,EXT,TITLE,STATUS,ATTR,"
                                            "ATTREX) VALUES (?,?,'ftp',?,'E_File3\\d','bin',?,0,0,0)"),
                             {800000 + n, rec, FileName(n), QStringLiteral("t%1").arg(n)});
            // Written straight into the server's root folder, so placing the data needs no upload.
            QFile file(QDir(w.ftp->root()).filePath("arch/E_File3/d/" + FileName(n)));
            ok = ok && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        }
    }
    // The commit is called first and whatever ok says; success needs both.
    return (w.db().commit() && ok) || noWorld(__LINE__);
}

void BM_DownloadProject2000Files(benchmark::State& state)
{
    World* w = world(int(state.range(0)));
    if (!w || !PlacedForDownload(*w))
        return state.SkipWithError("no world");
    for (auto _ : state) {
        state.PauseTiming();
        // Each round downloads into a folder that does not exist yet, so no file of an earlier
        // round is there to be met.
        QDir(w->path("down")).removeRecursively();
        state.ResumeTiming();
        DownloadProjectEFiles(*w->session, "900001", "4", w->path("down"));
        state.PauseTiming();
        // Each file record has its own folder below its volume, so V-1 must hold 100. The first
        // volume stands for the rest, and the check runs with the clock stopped.
        if (QDir(w->path("down/V-1")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() != kFilesPerVolume)
            state.SkipWithError("download incomplete");
        state.ResumeTiming();
    }
    QDir(w->path("down")).removeRecursively();
    state.SetBytesProcessed(state.iterations() * qint64(kVolumes) * kFilesPerVolume * kFileBytes);
}

// One curl run: every file of the project by its URL into the same folder tree.
void BM_BareCurlDownload2000Files(benchmark::State& state)
{
    World* w = world(int(state.range(0)));
    if (!w || !PlacedForDownload(*w))
        return state.SkipWithError("no world");
    // The list of transfers is written once before the loop; only curl's own run is timed.
    QFile config(w->path("curl.cfg"));
    if (!config.open(QIODevice::WriteOnly))
        return state.SkipWithError("no config");
    int n = 0;
    for (int v = 1; v <= kVolumes; ++v)
        for (int f = 1; f <= kFilesPerVolume; ++f) {
            ++n;
            // The record key as PlacedForDownload computes it, so both benchmarks build the same
            // tree: bare/V-1/F-901001/t1.bin here.
            const int rec = 900000 + v * 1000 + f;
            // curl pairs each output with the url in the same position, so the two lines must stay
            // together.
            config.write(QStringLiteral("url = \"ftp://127.0.0.1:%1/arch/E_File3/d/%2\"\noutput = \"%3\"\n")
                             .arg(w->ftp->port())
                             .arg(FileName(n))
                             .arg(w->path(QStringLiteral("bare/V-%1/F-%2/t%3.bin").arg(v).arg(rec).arg(n)))
                             .toUtf8());
        }
    // Closing flushes the list to disk before curl opens it.
    config.close();
    for (auto _ : state) {
        state.PauseTiming();
        QDir(w->path("bare")).removeRecursively();
        state.ResumeTiming();
        QProcess p;
        // One process takes the whole list, which lets curl keep its connection between files.
        // --create-dirs makes the volume and record folders.
        p.start(QStringLiteral("curl"), {"-s", "-S", "--create-dirs", "--user", "bench:pw", "-K", config.fileName()});
        // Waits up to ten minutes; start() alone returns long before the transfers are over.
        if (!p.waitForFinished(600000) || p.exitCode() != 0)
            state.SkipWithError("curl failed");
    }
    QDir(w->path("bare")).removeRecursively();
    state.SetBytesProcessed(state.iterations() * qint64(kVolumes) * kFilesPerVolume * kFileBytes);
}

}  // namespace

// Much of the work happens in other processes: the database server, the file server, curl. Wall
// time counts the waiting for them, which this process's CPU time would miss.
BENCHMARK(BM_LinkRecordFolders)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareWalkAndIndexInserts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DownloadProject2000Files)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareCurlDownload2000Files)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Called here so that the worlds end while the application object lives, not later with the
    // program's static objects.
    DropWorlds();
    return 0;
}
