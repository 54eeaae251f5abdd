// SPDX-License-Identifier: GPL-3.0-or-later
// Attaching electronic files beside the bare work it stands on:
//  - 1,000 files of 200 KiB attached to 100 records on a file server (pyftpdlib on loopback,
//    encryption off) beside one curl run sending the same files over one connection plus the
//    bare E_FILE inserts in one transaction; the same attach with encryption on, for its figure;
//  - the same files attached into a PostgreSQL store database beside bare blob inserts into the
//    store and bare index inserts;
//  - batch attach's matching of 5,000 rows against a folder of 20,000 files beside one bare
//    listing of the folder and a bare sorted match.
// The main database is SQLite, or PostgreSQL with PELOR_BENCH_MAIN=postgres; the PostgreSQL
// parts need the test command's server (PELOR_PG_HOST/PORT/USER).
#include "BenchConnection.h"
#include "BenchFiles.h"
#include "core/DbRoutines.h"
#include "core/IniFile.h"
#include "core/TDM_Conn.h"
#include "core/UserState.h"
#include "core/schema/ArchiveTypeTables.h"
#include "core/schema/Ensure.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"
#include "efiles/attach/AttachEFile.h"
#include "efiles/attach/BatchAttach.h"
#include "efiles/attach/UploadProgress.h"
#include "efiles/store/StoreConfig.h"
#include "efiles/store/FileServerUpload.h"
#include "efiles/store/StoreConnection.h"
#include "efiles/store/StoreEFile.h"
#include "platform/ScriptedPrompter.h"
#include "support/FtpTestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <openssl/rand.h>

#include <algorithm>
#include <memory>

using namespace pelor;

namespace {

// Compares attaching files through the library with curl, plain inserts and a plain directory
// match doing similar work. All benchmarks share one World, built on first use: a temporary
// folder, the main database, a local FTP server, the source files and, where possible, a
// PostgreSQL store. Each benchmark checks that the World is usable and skips itself if not. What
// an earlier iteration left on the server or in the tables is removed with the timer paused,
// except for the bare index rows, whose DELETE is timed. main has to call dropWorld at the end,
// since the databases made on the PostgreSQL server outlive the process.
constexpr int kFiles = 1000;
constexpr int kRecords = 100;
constexpr qint64 kSmall = 200 * 1024;
// The rows ask for every fourth number, so kRows times 4 must not exceed kFolderFiles: the last
// row asks for 4999 * 4 = 19996, inside the 20,000 files.
constexpr int kRows = 5000;
constexpr int kFolderFiles = 20000;

// The session is declared after the objects it is built from, so it is destroyed before them. The
// same order has to be kept when members are added.
struct World {
    QTemporaryDir dir;
    TDM_Conn dm;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd end;
    AppState state;
    std::unique_ptr<Session> session;
    std::unique_ptr<test::FtpTestServer> ftp;
    std::unique_ptr<TDM_Conn> pgAdmin;
    QStringList databases;  // made on the server, dropped at the end
    // Name of the store database; empty means there is none, and the PostgreSQL benchmarks test
    // for that.
    QString pgWrites;
    // Stays false until set-up has run to its end, so an early return leaves a World that every
    // benchmark refuses.
    bool ok = false;
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
};

std::unique_ptr<World> g_world;

// A failed set-up is kept and not tried again: later calls get the same World with ok false, and
// the benchmarks skip at once.
World& world()
{
    if (g_world)
        return *g_world;
    g_world = std::make_unique<World>();
    World& w = *g_world;
    // Sends temporary files into the World's own folder, including those of child processes, so
    // they disappear along with it.
    qputenv("TMPDIR", w.dir.path().toLocal8Bit());
    const bool pg = !qEnvironmentVariable("PELOR_PG_HOST").isEmpty();
    if (pg) {
        w.pgAdmin = std::make_unique<TDM_Conn>();
        // An unreachable server only resets the admin connection; makeDatabase then returns false,
        // and the parts that run on SQLite and the file server go on.
        if (!w.pgAdmin->Connect(bench::BenchConnString(true), w.dir.path()))
            w.pgAdmin.reset();
    }
    // A name is recorded only after CREATE DATABASE has succeeded, so dropWorld never drops a
    // database that this run did not make.
    auto makeDatabase = [&](const QString& name) {
        if (!w.pgAdmin || !w.pgAdmin->DBServer.exec(QStringLiteral("CREATE DATABASE ") + name))
            return false;
        w.databases << name;
        return true;
    };
    // The process id in the database names keeps simultaneous runs apart.
    const qint64 pid = QCoreApplication::applicationPid();
    QString main = QStringLiteral("Provider=SQLite;Data Source=bench.db");
    // When PostgreSQL is asked for as main database and cannot be had, set-up stops here instead
    // of falling back to SQLite, which would give figures for the wrong database.
    if (qEnvironmentVariable("PELOR_BENCH_MAIN") == QLatin1String("postgres")) {
        const QString name = QStringLiteral("pelor_bench_attach_main_%1").arg(pid);
        if (!makeDatabase(name))
            return w;
        main = BuildConnString(2, qEnvironmentVariable("PELOR_PG_HOST"), name, qEnvironmentVariable("PELOR_PG_USER"),
                               QString(), qEnvironmentVariable("PELOR_PG_PORT"));
    }
    if (!w.dm.Connect(main, w.dir.path()))
        return w;
    w.session = std::make_unique<Session>(Session{w.dm, w.prompter, w.clock, w.end, w.dir.path()});
    w.state.CurrentUser.UserCode = QStringLiteral("bench");
    w.session->state = &w.state;
    SchemaBuilder builder(*w.session);
    if (!builder.CreateCatalogTable(QStringLiteral("S_ALL")))
        return w;
    for (const char* t : {"S_FWQPZ", "S_DALX", "W_WJKGL", "S_LOG"})
        if (!DefineTable(builder, QLatin1String(t)))
            return w;
    SchemaBuilder index(*w.session);
    // The PASSWD column is widened before AddStorageRow writes the storage rows further down.
    if (!EnsureColumnWidth(*w.session, "S_FWQPZ", "PASSWD", 400) || !CreateEFileIndexTable(index, "E_FILE3"))
        return w;
    // Target of the bare index inserts. It has no primary key, so those inserts maintain no index.
    w.dm.DBServer.exec("CREATE TABLE BARE_INDEX (DID int, PID int, EFILENAME varchar(254), TITLE varchar(254), "
                       "EXT varchar(8), PZM varchar(64), PATHNAME varchar(254), EFILEDB varchar(64), EFILEID int, "
                       "STATUS int, ATTR int, ATTREX int, CREATOR varchar(38), CREATETIME timestamp)");
    WriteIniValue(w.path("设置.ini"), "UPLOAD_EFILE_ENCRYPT", "ENCRYPT", 0, {}, 0, false);
    w.ftp = std::make_unique<test::FtpTestServer>("bench", "pw", "gbk");
    // Two folders, one for the library and one for curl, so that each benchmark can empty its own.
    if (!w.ftp->ok() || !w.ftp->makeFolder("arch") || !w.ftp->makeFolder("bare"))
        return w;
    StorageConfig ftp;
    ftp.name = "ftp";
    ftp.ccfs = kStorageFileServer;
    ftp.server = "127.0.0.1";
    // The port is known only once the server is running, so the storage row cannot be written
    // before the server is up.
    ftp.port = QString::number(w.ftp->port());
    ftp.user = "bench";
    ftp.password = "pw";
    ftp.dbName = "arch";
    if (AddStorageRow(*w.session, ftp) != StorageWrite::Done)
        return w;
    w.pgWrites = QStringLiteral("pelor_bench_attach_store_%1").arg(pid);
    // This store is optional: without it the name is cleared and set-up carries on, so the file
    // server benchmarks still run.
    if (makeDatabase(w.pgWrites)) {
        StorageConfig store;
        store.name = "pg";
        store.dbType = kStoreKingBase;
        store.server = qEnvironmentVariable("PELOR_PG_HOST");
        store.port = qEnvironmentVariable("PELOR_PG_PORT");
        store.user = qEnvironmentVariable("PELOR_PG_USER");
        store.dbName = w.pgWrites;
        AddStorageRow(*w.session, store);
    } else {
        w.pgWrites.clear();
    }
    // Scans and PDF files do not compress: random bytes, one file per attached file.
    if (!QDir().mkpath(w.path("files")))
        return w;
    for (int i = 0; i < kFiles; ++i)
        if (!bench::WriteRandomFile(w.path(QStringLiteral("files/%1.pdf").arg(i)), kSmall))
            return w;
    w.ok = true;
    return w;
}

// Everything that holds a connection is closed before the databases are dropped, because
// PostgreSQL refuses to drop one in use; FORCE ends any session that is left. pgAdmin is not null
// inside the loop, as names enter the list only through it. With no World made, for instance when
// a filter chose no benchmark, there is nothing to do.
void dropWorld()
{
    if (!g_world)
        return;
    World& w = *g_world;
    CloseStoreConnections();
    w.session.reset();
    w.dm.DBServer.close();
    for (const QString& d : w.databases)
        w.pgAdmin->DBServer.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(d));
    w.ftp.reset();
    w.dir.remove();
    g_world.reset();
}

// Three strings per file: record number, path and an empty third one, 3,000 in all. Ten files in a
// row share a record, so file 25 goes to record 1 + 25 / 10 = 3. The division needs kFiles to be a
// multiple of kRecords.
QStringList attachList(const World& w)
{
    QStringList list;
    for (int i = 0; i < kFiles; ++i)
        list << QString::number(1 + i / (kFiles / kRecords)) << w.path(QStringLiteral("files/%1.pdf").arg(i))
             << QString();
    return list;
}

// Works on the server's root directly on disk and not over FTP, then makes the folder again so
// that uploads find it.
void emptyServerFolder(World& w, const QString& folder)
{
    QDir(QDir(w.ftp->root()).filePath(folder)).removeRecursively();
    w.ftp->makeFolder(folder);
}

// The configuration name chooses the target: ftp for the file server, pg for the store database.
// Only the second one needs pgWrites.
void runAttach(benchmark::State& state, const QString& config, bool encrypted)
{
    World& w = world();
    if (!w.ok || (config == QLatin1String("pg") && w.pgWrites.isEmpty()))
        return state.SkipWithError("no world");
    // The setting lives in an ini file that all benchmarks share, so it is set for this run and
    // put back to 0 after the loop, also when the loop ends early.
    WriteIniValue(w.path("设置.ini"), "UPLOAD_EFILE_ENCRYPT", "ENCRYPT", 0, {}, encrypted ? 1 : 0, false);
    AttachRequest r;
    r.libCode = QStringLiteral("3");
    r.configName = config;
    r.list = attachList(w);
    for (auto _ : state) {
        state.PauseTiming();
        w.dm.DBServer.exec("DELETE FROM E_FILE3");
        emptyServerFolder(w, "arch");
        if (config == QLatin1String("pg")) {
            TFWQPZ c;
            if (ReadStorageConfig(*w.session, config, c))
                if (Database* store = OpenStoreDatabase(*w.session, c)) {
                    // The tables are numbered from 1 without gaps as far as this loop is
                    // concerned: it drops E_DB1, E_DB2 and so on, and stops at the first number
                    // that does not exist.
                    for (int n = 1; TableExists(*store, QStringLiteral("E_DB%1").arg(n)); ++n)
                        store->exec(QStringLiteral("DROP TABLE E_DB%1").arg(n));
                    store->exec("DROP TABLE IF EXISTS E_DBINDEX");
                }
        }
        state.ResumeTiming();
        SilentUploadProgress window;
        AttachOutcome out;
        AttachEFilesBatch(*w.session, r, window, &out);
        // A run that attached fewer than 1,000 files would look fast, so it is reported as an
        // error instead.
        if (out.attached != kFiles) {
            state.SkipWithError("attach failed");
            break;
        }
    }
    WriteIniValue(w.path("设置.ini"), "UPLOAD_EFILE_ENCRYPT", "ENCRYPT", 0, {}, 0, false);
    // Gives files per second, which lets runs with different iteration counts be compared.
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_AttachThousandFilesOnFileServer(benchmark::State& state) { runAttach(state, "ftp", false); }
void BM_AttachThousandFilesOnFileServerEncrypted(benchmark::State& state) { runAttach(state, "ftp", true); }
void BM_AttachThousandFilesInPostgresStore(benchmark::State& state) { runAttach(state, "pg", false); }

// The store routine alone over the same files, to tell the attach run's own share.
void BM_StoreThousandFilesOnFileServer(benchmark::State& state)
{
    World& w = world();
    TFWQPZ c;
    if (!w.ok || !ReadStorageConfig(*w.session, "ftp", c))
        return state.SkipWithError("no world");
    for (auto _ : state) {
        state.PauseTiming();
        emptyServerFolder(w, "arch");
        state.ResumeTiming();
        // One UploadRun spans all 1,000 files, and its creation and end() both lie inside the
        // timed part.
        UploadRun run;
        for (int i = 0; i < kFiles; ++i) {
            QString name, location;
            if (!StoreEFile(*w.session, run, name, location, c, w.path(QStringLiteral("files/%1.pdf").arg(i)), "3",
                            "1", nullptr)) {
                state.SkipWithError("store failed");
                break;
            }
        }
        run.end();
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

// The index rows as a bare client would write them: one prepared insert per file, one transaction.
bool bareIndexInserts(World& w, bool store)
{
    Database& db = w.dm.DBServer;
    // Called from timed code, so this DELETE counts too; it runs before the transaction opens.
    db.exec("DELETE FROM BARE_INDEX");
    Transaction tx(db);
    const QString sql = QStringLiteral(
        "INSERT INTO BARE_INDEX (DID,PID,EFILENAME,TITLE,EXT,PZM,PATHNAME,EFILEDB,EFILEID,STATUS,ATTR,ATTREX,CREATOR,"
        "CREATETIME) VALUES (?,?,?,?,?,?,?,?,?,0,0,0,?,?)");
    // One time value, converted once, serves all rows.
    const QVariant now = db.bindable(QDateTime::currentDateTime());
    for (int i = 0; i < kFiles; ++i) {
        const QString name = QStringLiteral("%1.pdf").arg(i);
        // The flag decides which location columns are filled. For the store, EFILEDB and EFILEID
        // point at the blob row and PATHNAME is NULL; for the file server, PATHNAME is set and the
        // other two are NULL.
        if (!db.exec(sql, {i + 1, 1 + i / (kFiles / kRecords), store ? name : QStringLiteral("{GUID-%1}.pdf").arg(i),
                           QString::number(i), QStringLiteral("pdf"), store ? QStringLiteral("pg") : QStringLiteral("ftp"),
                           store ? QVariant() : QVariant(QStringLiteral("E_File3\\day")),
                           store ? QVariant(QStringLiteral("E_DB1")) : QVariant(), store ? QVariant(i + 1) : QVariant(),
                           QStringLiteral("bench"), now}))
            return false;
    }
    return tx.commit();
}

void BM_BareCurlUploadsAndIndexInserts(benchmark::State& state)
{
    World& w = world();
    if (!w.ok)
        return state.SkipWithError("no world");
    QStringList args{"-s", "-S", "--user", "bench:pw"};
    // curl pairs each -T with the URL that follows it. Passing all files to one process lets it
    // reuse its connection, where a process per file would log in 1,000 times.
    for (int i = 0; i < kFiles; ++i)
        args << "-T" << w.path(QStringLiteral("files/%1.pdf").arg(i))
             << QStringLiteral("ftp://127.0.0.1:%1/bare/%2.pdf").arg(w.ftp->port()).arg(i);
    for (auto _ : state) {
        state.PauseTiming();
        emptyServerFolder(w, "bare");
        state.ResumeTiming();
        QProcess p;
        p.start(QStringLiteral("curl"), args);
        // Waits up to ten minutes. The index rows are written only after curl has exited with code
        // 0, as the conditions are tested from left to right.
        if (!p.waitForFinished(600000) || p.exitCode() != 0 || !bareIndexInserts(w, false)) {
            state.SkipWithError("bare upload failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_BareBlobAndIndexInsertsInPostgres(benchmark::State& state)
{
    World& w = world();
    TFWQPZ c;
    if (!w.ok || w.pgWrites.isEmpty() || !ReadStorageConfig(*w.session, "pg", c))
        return state.SkipWithError("no PostgreSQL store");
    // Opened before the loop, so connecting is not part of the time.
    Database* store = OpenStoreDatabase(*w.session, c);
    if (!store)
        return state.SkipWithError("no PostgreSQL store");
    for (auto _ : state) {
        state.PauseTiming();
        // A new table for every iteration, made with the timer paused, so that rows do not pile up
        // and slow later rounds.
        store->exec("DROP TABLE IF EXISTS BARE_WRITES");
        store->exec("CREATE TABLE BARE_WRITES (DID int, EFILESIZE int, EFILE bytea)");
        state.ResumeTiming();
        {
            // The braces end this transaction before the index inserts begin on the main database.
            Transaction tx(*store);
            for (int i = 0; i < kFiles; ++i) {
                QFile f(w.path(QStringLiteral("files/%1.pdf").arg(i)));
                f.open(QIODevice::ReadOnly);
                // Reading the source file is timed as well; only one file of 200 KiB is held at a
                // time.
                const QByteArray bytes = f.readAll();
                store->exec("INSERT INTO BARE_WRITES (DID, EFILESIZE, EFILE) VALUES (?, ?, ?)",
                            {i + 1, int(bytes.size()), bytes});
            }
            tx.commit();
        }
        if (!bareIndexInserts(w, true)) {
            state.SkipWithError("bare inserts failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

// ---- batch attach's matching

const QString& matchFolder()
{
    // A static filled by a lambda, so the 20,000 files are created on the first call only. They
    // are empty, since matching looks at names alone.
    static const QString folder = [] {
        World& w = world();
        const QString f = w.path("folder");
        QDir().mkpath(f);
        for (int i = 0; i < kFolderFiles; ++i) {
            // Every third name has an x after its number, A-00003x.pdf beside A-00004.pdf, so
            // those are found by prefix but not by the full name. Five padded digits keep one
            // number from being the beginning of another.
            QFile file(QDir(f).filePath(QStringLiteral("A-%1%2.pdf").arg(i, 5, 10, QChar(u'0')).arg(i % 3 ? "" : "x")));
            file.open(QIODevice::WriteOnly);
        }
        return f;
    }();
    return folder;
}

void BM_BatchMatch5000RowsIn20000Files(benchmark::State& state)
{
    if (!world().ok)
        return state.SkipWithError("no world");
    // Called ahead of the loop, so creating the files is not timed.
    const QString folder = matchFolder();
    const QStringList terms{TextTerm("A-"), AutoNumberTerm(0, 5)};
    for (auto _ : state) {
        // Built anew in each iteration, so listing the folder is timed here just as it is in the
        // bare version.
        const FolderIndex index(folder, false);
        qsizetype hits = 0;
        for (int row = 0; row < kRows; ++row) {
            // The terms are a fixed text and a running number, so the field lookup has nothing to
            // supply. Row 3 asks for number 12 and gives A-00012.
            const std::optional<QString> v =
                EvaluateTerms(terms, row * 4, [](const QString&) { return std::optional<QString>(); });
            // Row 3 finds A-00012x.pdf. Each number has one file, so the hits must come to exactly
            // kRows, which is checked below.
            hits += index.match(*v, MatchKind::Prefix).size();
        }
        benchmark::DoNotOptimize(hits);
        if (hits != kRows)
            state.SkipWithError("wrong matches");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_BareListingAndSortedMatch(benchmark::State& state)
{
    if (!world().ok)
        return state.SkipWithError("no world");
    const QString folder = matchFolder();
    for (auto _ : state) {
        QStringList names;
        QDirIterator it(folder, QDir::Files);
        // next() returns the full path; only the part after the last slash is kept, in lower case
        // to agree with the lower-case prefix used below.
        while (it.hasNext())
            names << it.next().section(u'/', -1).toLower();
        // Sorting puts all names with a common prefix next to each other, which the search below
        // relies on.
        names.sort();
        qsizetype hits = 0;
        for (int row = 0; row < kRows; ++row) {
            const QString v = QStringLiteral("a-%1").arg(row * 4, 5, 10, QChar(u'0'));
            // lower_bound gives the first name not less than the prefix; from there the loop
            // counts until a name no longer starts with it. For a-00012 that is the single entry
            // a-00012x.pdf.
            for (auto i = std::lower_bound(names.begin(), names.end(), v); i != names.end() && i->startsWith(v); ++i)
                ++hits;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

// These take no database argument: the main database comes from the environment and is the same
// for the whole run.
BENCHMARK(BM_AttachThousandFilesOnFileServer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCurlUploadsAndIndexInserts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreThousandFilesOnFileServer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AttachThousandFilesOnFileServerEncrypted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AttachThousandFilesInPostgresStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareBlobAndIndexInsertsInPostgres)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchMatch5000RowsIn20000Files)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareListingAndSortedMatch)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Has to run before the application object goes; it closes the connections and removes the
    // server databases, which no destructor would drop.
    dropWorld();
    benchmark::Shutdown();
    return 0;
}
