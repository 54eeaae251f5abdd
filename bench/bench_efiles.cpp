// SPDX-License-Identifier: GPL-3.0-or-later
// The electronic-file store beside the bare work it stands on:
//  - encrypting 256 MiB with the file cipher beside one bare EVP AES-256-GCM pass over the same
//    file (read, encrypt, write in the same pieces);
//  - 256 MiB stored on and fetched from a file server (pyftpdlib on loopback) by the store
//    routines beside `curl -T` and `curl -o` against the same server;
//  - 1,000 files of 200 KiB stored into a PostgreSQL store database beside bare prepared inserts
//    of the same files in one transaction, and fetched back beside bare selects of the values.
// The PostgreSQL pair needs the test command's server (PELOR_PG_HOST/PORT/USER).
#include "BenchConnection.h"
#include "BenchFiles.h"
#include "core/ConnString.h"
#include "core/DbRoutines.h"
#include "core/IniFile.h"
#include "core/TDM_Conn.h"
#include "core/schema/ArchiveTypeTables.h"
#include "core/schema/Ensure.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"
#include "efiles/store/FetchEFile.h"
#include "efiles/store/FileServerUpload.h"
#include "efiles/store/StoreConfig.h"
#include "efiles/store/StoreConnection.h"
#include "efiles/store/StoreEFile.h"
#include "platform/FileCipher.h"
#include "platform/ScriptedPrompter.h"
#include "support/FtpTestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

using namespace pelor;

namespace {

// 268,435,456 bytes. The throughput figures count this input size, whatever the output grows to.
constexpr qint64 kBig = qint64(256) << 20;
// With kSmall, one round moves 1,000 x 204,800 bytes, about 195 MiB.
constexpr int kFiles = 1000;
constexpr qint64 kSmall = 200 * 1024;

// Builds one piece of 1 MiB and writes it again and again, so memory use does not grow with size.
// False means the file could not be opened or a write failed, and a part of it may then be left on
// the disk.
bool writePatterned(const QString& path, qint64 size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray piece(1 << 20, '\0');
    // i * 31 alone would repeat every 256 bytes, since i = 256 gives 7936, whose low byte is 0 as
    // at i = 0. The second term adds 1 more after each 4,093 bytes and so shifts the pattern.
    for (int i = 0; i < piece.size(); ++i)
        piece[i] = char((i * 31 + i / 4093) & 0xff);
    // The last piece is cut to what is left. For kBig the pieces come out even at 256, but a size
    // of 1.5 MiB would write one whole piece and then half of one.
    for (qint64 at = 0; at < size; at += piece.size())
        if (f.write(piece.constData(), qMin<qint64>(piece.size(), size - at)) < 0)
            return false;
    return true;
}

// Everything the store needs: a program folder with its database, a file server, the files.
struct World {
    // Declared first and so destroyed last: the database file's folder outlives the connection and
    // the session.
    QTemporaryDir dir;
    TDM_Conn dm;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd end;
    // Declared after the members it is built from, so it goes before them. It is a pointer because
    // it can be made only once dm is connected.
    std::unique_ptr<Session> session;
    std::unique_ptr<test::FtpTestServer> ftp;
    std::unique_ptr<TDM_Conn> pgAdmin;
    // Empty means that there is no PostgreSQL store. pgStore() and dropWorld() test this name on
    // behalf of both databases.
    QString pgStore;   // read by the fetches
    QString pgWrites;  // emptied after every round of stores
    // Set by the last step of world() alone, so each early return there leaves it false and the
    // benchmarks skip themselves.
    bool ok = false;

    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
};

// Null until the first benchmark asks for the world. dropWorld() empties it while the application
// object in main still exists, which static destruction would come too late for.
std::unique_ptr<World> g_world;

// Builds the world on the first call and hands out the same one afterwards. A build that failed is
// kept as well and not tried again, so callers must look at ok. They call this ahead of their
// loops, which keeps the set-up out of the timings.
World& world()
{
    if (g_world)
        return *g_world;
    g_world = std::make_unique<World>();
    World& w = *g_world;
    // Qt takes its temporary folder from TMPDIR on Unix, so temporary files made through it from
    // here on land in the world's folder and go with it. This has to follow the making of dir,
    // which itself lies in the former temporary folder.
    qputenv("TMPDIR", w.dir.path().toLocal8Bit());
    if (!w.dm.Connect(QStringLiteral("Provider=SQLite;Data Source=bench.db"), w.dir.path()))
        return w;
    w.session = std::make_unique<Session>(Session{w.dm, w.prompter, w.clock, w.end, w.dir.path()});
    SchemaBuilder builder(*w.session);
    if (!builder.CreateCatalogTable(QStringLiteral("S_ALL")))
        return w;
    for (const char* t : {"S_FWQPZ", "S_DALX", "W_WJKGL"})
        if (!DefineTable(builder, QLatin1String(t)))
            return w;
    SchemaBuilder index(*w.session);
    // The column is widened before the first storage row, with its password, is added below.
    if (!EnsureColumnWidth(*w.session, "S_FWQPZ", "PASSWD", 400) || !CreateEFileIndexTable(index, "E_FILE3"))
        return w;
    WriteIniValue(w.path("设置.ini"), "UPLOAD_EFILE_ENCRYPT", "ENCRYPT", 0, {}, 0, false);
    // The login is repeated literally in the storage row below and in runCurl(), so the three must
    // change together. The server must be up before the row is written, because its port is asked
    // from it.
    w.ftp = std::make_unique<test::FtpTestServer>("bench", "pw", "gbk");
    if (!w.ftp->ok() || !w.ftp->makeFolder("arch"))
        return w;
    StorageConfig ftp;
    // The key by which ReadStorageConfig finds this row, and the PZM value of the index row in
    // placedOnServer().
    ftp.name = "ftp";
    ftp.ccfs = kStorageFileServer;
    ftp.server = "127.0.0.1";
    ftp.port = QString::number(w.ftp->port());
    ftp.user = "bench";
    ftp.password = "pw";
    // For the file server this is the folder just made. curlUrl() and the clean-up paths name the
    // same folder.
    ftp.dbName = "arch";
    if (AddStorageRow(*w.session, ftp) != StorageWrite::Done)
        return w;
    if (!qEnvironmentVariable("PELOR_PG_HOST").isEmpty()) {
        w.pgAdmin = std::make_unique<TDM_Conn>();
        // The process number keeps runs at the same time apart: process 4321 gets
        // pelor_bench_store_4321.
        w.pgStore = QStringLiteral("pelor_bench_store_%1").arg(QCoreApplication::applicationPid());
        w.pgWrites = QStringLiteral("pelor_bench_writes_%1").arg(QCoreApplication::applicationPid());
        // The chain stops at its first failure, so no database is created without a connection,
        // and the storage rows are added only when both databases exist.
        if (w.pgAdmin->Connect(bench::BenchConnString(true), w.dir.path())
            && w.pgAdmin->DBServer.exec(QStringLiteral("CREATE DATABASE ") + w.pgStore)
            && w.pgAdmin->DBServer.exec(QStringLiteral("CREATE DATABASE ") + w.pgWrites)) {
            // Two databases, because the writing benchmarks empty theirs before every round, while
            // the thousand files that filled() stores must stay for both fetching benchmarks.
            for (const auto& [name, database] : {std::pair{QStringLiteral("pg"), w.pgStore},
                                                  std::pair{QStringLiteral("pgw"), w.pgWrites}}) {
                StorageConfig pg;
                pg.name = name;
                pg.dbType = kStoreKingBase;
                pg.server = qEnvironmentVariable("PELOR_PG_HOST");
                pg.port = qEnvironmentVariable("PELOR_PG_PORT");
                pg.user = qEnvironmentVariable("PELOR_PG_USER");
                pg.dbName = database;
                AddStorageRow(*w.session, pg);
            }
        } else {
            // Marks the pair as absent: the PostgreSQL benchmarks skip themselves while the cipher
            // and file-server ones still run.
            w.pgStore.clear();
        }
    }
    // The small files are as scans and PDF files are: they do not compress.
    w.ok = writePatterned(w.path("big.bin"), kBig) && bench::WriteRandomFile(w.path("small.bin"), kSmall);
    return w;
}

void dropWorld()
{
    if (!g_world)
        return;
    World& w = *g_world;
    // PostgreSQL refuses to drop a database that has sessions on it, so the store's connections
    // are closed first. FORCE below ends any that remain.
    CloseStoreConnections();
    if (w.pgAdmin && !w.pgStore.isEmpty())
        for (const QString& d : {w.pgStore, w.pgWrites})
            w.pgAdmin->DBServer.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(d));
    w.ftp.reset();
    // Gone now, not at the end of the process, whatever that end looks like.
    w.dir.remove();
    g_world.reset();
}

// ---- the cipher

void BM_CipherEncrypt256MiB(benchmark::State& state)
{
    World& w = world();
    if (!w.ok)
        return state.SkipWithError("no world");
    // Both passes write a new file each time, as the store encrypts into a new work file.
    for (auto _ : state) {
        // Deleting the last output is not part of the work measured.
        state.PauseTiming();
        QFile::remove(w.path("big.enc"));
        state.ResumeTiming();
        if (EncryptFile(w.path("big.bin"), w.path("big.enc"), "kel7315") != CipherResult::Done) {
            state.SkipWithError("encrypt failed");
            break;
        }
    }
    QFile::remove(w.path("big.enc"));
    // Bytes of plain input over all rounds, from which the library reports bytes per second.
    state.SetBytesProcessed(state.iterations() * kBig);
}

void BM_BareEvpGcm256MiB(benchmark::State& state)
{
    World& w = world();
    if (!w.ok)
        return state.SkipWithError("no world");
    unsigned char key[32], iv[12], tag[16];
    RAND_bytes(key, 32);
    RAND_bytes(iv, 12);
    // The output has room to spare because an EVP update may in general write up to a block more
    // than it was given. In GCM it writes as many bytes as it got.
    QByteArray in(64 * 1024, '\0'), out(64 * 1024 + 32, '\0');
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(w.path("bare.enc"));
        state.ResumeTiming();
        // Both files are local to the round, so closing dst, with the flush of its buffer, falls
        // into the measured time.
        QFile src(w.path("big.bin")), dst(w.path("bare.enc"));
        src.open(QIODevice::ReadOnly);
        dst.open(QIODevice::WriteOnly);
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key, iv);
        int n = 0;
        // 256 MiB in pieces of 64 KiB makes 4,096 turns. The loop ends at 0, the end of the file,
        // and also at -1, a read error.
        for (qint64 got; (got = src.read(in.data(), in.size())) > 0;) {
            EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                              reinterpret_cast<const unsigned char*>(in.constData()), int(got));
            dst.write(out.constData(), n);
        }
        // In GCM this yields no more bytes, so nothing is written from out, but the tag can be
        // fetched only after it.
        EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()), &n);
        EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, 16, tag);
        dst.write(reinterpret_cast<const char*>(tag), 16);
        EVP_CIPHER_CTX_free(ctx);
    }
    QFile::remove(w.path("bare.enc"));
    state.SetBytesProcessed(state.iterations() * kBig);
}

// ---- the file server

QString curlUrl(const World& w, const QString& file)
{
    return QStringLiteral("ftp://127.0.0.1:%1/arch/%2").arg(w.ftp->port()).arg(file);
}

// False if curl cannot be started, has not finished after ten minutes or ends with an error code.
// The time measured around it includes starting the process. -s silences the progress meter and -S
// keeps the error messages.
bool runCurl(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("curl"), QStringList{"-s", "-S", "--user", "bench:pw"} + args);
    return p.waitForFinished(600000) && p.exitCode() == 0;
}

// The file on the server with its index row, whichever fetch comes first.
bool placedOnServer(World& w)
{
    // A static initialiser runs once, so the outcome of the first call, failure included, holds
    // for the whole run. The file is copied straight into the server's root, so the fetches do not
    // depend on a store benchmark having run. DID 1 stays clear of the rows of filled(), which
    // begin at 100.
    static const bool placed = w.ok && w.ftp->makeFolder("arch/d")
                               && QFile::copy(w.path("big.bin"), QDir(w.ftp->root()).filePath("arch/d/big.bin"))
                               && w.dm.DBServer.exec(
                                   "INSERT INTO E_FILE3 (DID, PID, PZM, EFILENAME, PATHNAME, STATUS, ATTR, ATTREX) "
                                   "VALUES (1, 1, 'ftp', 'big.bin', 'd', 0, 0, 0)");
    return placed;
}

void BM_StoreOnFileServer256MiB(benchmark::State& state)
{
    World& w = world();
    TFWQPZ c;
    if (!w.ok || !ReadStorageConfig(*w.session, "ftp", c))
        return state.SkipWithError("no world");
    UploadRun run;
    for (auto _ : state) {
        QString name, location;
        // The store routine fills in name and location, which the clean-up below needs to find the
        // file. No database is passed, as this storage is a file server.
        if (!StoreEFile(*w.session, run, name, location, c, w.path("big.bin"), "3", "1", nullptr)) {
            state.SkipWithError("store failed");
            break;
        }
        state.PauseTiming();
        // Location may come with backslashes: location a\b and name x.bin lead to arch/a/b/x.bin
        // under the root. Without the removal each round could leave another 256 MiB behind.
        QFile::remove(QDir(w.ftp->root()).filePath("arch/" + QString(location).replace('\\', '/') + "/" + name));
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kBig);
}

void BM_BareCurlUpload256MiB(benchmark::State& state)
{
    World& w = world();
    if (!w.ok)
        return state.SkipWithError("no world");
    for (auto _ : state)
        if (!runCurl({"-T", w.path("big.bin"), curlUrl(w, "bare.bin")}))
            state.SkipWithError("curl failed");
    // Each round uploads to the same name, so one removal after the loop is enough.
    QFile::remove(QDir(w.ftp->root()).filePath("arch/bare.bin"));
    state.SetBytesProcessed(state.iterations() * kBig);
}

void BM_FetchFromFileServer256MiB(benchmark::State& state)
{
    World& w = world();
    if (!placedOnServer(w))
        return state.SkipWithError("no world");
    for (auto _ : state) {
        // Starts at a value other than success; the fetch counts only if the call returns true and
        // the code is kFetched.
        int code = -1;
        if (!FetchEFileQuiet(*w.session, "3", "1", w.path("back.bin"), code) || code != kFetched)
            state.SkipWithError("fetch failed");
    }
    QFile::remove(w.path("back.bin"));
    state.SetBytesProcessed(state.iterations() * kBig);
}

void BM_BareCurlDownload256MiB(benchmark::State& state)
{
    World& w = world();
    if (!placedOnServer(w))
        return state.SkipWithError("no world");
    for (auto _ : state)
        if (!runCurl({"-o", w.path("bare-back.bin"), curlUrl(w, "d/big.bin")}))
            state.SkipWithError("curl failed");
    QFile::remove(w.path("bare-back.bin"));
    state.SetBytesProcessed(state.iterations() * kBig);
}

// ---- a PostgreSQL store database

Database* pgStore(World& w, TFWQPZ& c, const char* name = "pg")
{
    if (!w.ok || w.pgStore.isEmpty() || !ReadStorageConfig(*w.session, name, c))
        return nullptr;
    return OpenStoreDatabase(*w.session, c);
}

// Empties the store of the writing benchmarks: its index is rebuilt by the next store.
void emptyStore(Database& store)
{
    // Walks E_DB1, E_DB2 and so on up to the first number without a table, so it relies on the
    // numbering having no gaps.
    for (int n = 1; TableExists(store, QStringLiteral("E_DB%1").arg(n)); ++n)
        store.exec(QStringLiteral("DROP TABLE E_DB%1").arg(n));
    store.exec("DROP TABLE E_DBINDEX");
    store.exec("DROP TABLE IF EXISTS BARE_WRITES");
    store.exec("CREATE TABLE BARE_WRITES (DID int, EFILE bytea)");
}

// A thousand files in the store and in the bare table, whatever ran before.
bool filled(World& w, const TFWQPZ& c, Database* store)
{
    static bool done = false;
    if (done)
        return true;
    store->exec("CREATE TABLE IF NOT EXISTS BARE_BLOBS (DID int, EFILE bytea)");
    QFile f(w.path("small.bin"));
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    UploadRun run;
    // Starts from the count already there, so a call after a broken-off one goes on: with 300 rows
    // present the next has DID 301.
    for (int i = store->scalar("SELECT COUNT(*) FROM BARE_BLOBS").toInt(); i < kFiles; ++i)
        store->exec("INSERT INTO BARE_BLOBS (DID, EFILE) VALUES (?, ?)", {i + 1, bytes});
    const int stored = TableExists(*store, "E_DB1") ? store->scalar("SELECT COUNT(*) FROM E_DB1").toInt() : 0;
    for (int i = stored; i < kFiles; ++i) {
        QString name, location;
        if (!StoreEFile(*w.session, run, name, location, c, w.path("small.bin"), "3", "1", store))
            return false;
    }
    // The index rows go into the program's own database, not the store, in one transaction, so
    // that they appear together or not at all.
    Transaction tx(w.dm.DBServer);
    for (int i = 1; i <= kFiles; ++i)
        w.dm.DBServer.exec("INSERT INTO E_FILE3 (DID, PID, PZM, EFILEDB, EFILEID, EFILENAME, STATUS, ATTR, ATTREX) "
                           "VALUES (?, 1, 'pg', 'E_DB1', ?, 'f.bin', 0, 0, 0)",
                           {99 + i, i});
    // Remembered only once committed, so a failed attempt is made again by the next caller.
    done = tx.commit();
    return done;
}

void BM_StoreThousandFilesInPostgres(benchmark::State& state)
{
    World& w = world();
    TFWQPZ c;
    Database* store = pgStore(w, c, "pgw");
    if (!store)
        return state.SkipWithError("no PostgreSQL store");
    UploadRun run;
    for (auto _ : state) {
        state.PauseTiming();
        // Untimed, and needed in each round so that every round starts from an empty store. What
        // the last round leaves goes with the database in dropWorld().
        emptyStore(*store);
        state.ResumeTiming();
        bool ok = true;
        // A failed store ends this inner loop through ok; the test after it then leaves the outer
        // one.
        for (int i = 0; ok && i < kFiles; ++i) {
            QString name, location;
            ok = StoreEFile(*w.session, run, name, location, c, w.path("small.bin"), "3", "1", store);
        }
        if (!ok) {
            state.SkipWithError("store failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_BareBlobInsertsInPostgres(benchmark::State& state)
{
    World& w = world();
    TFWQPZ c;
    Database* store = pgStore(w, c, "pgw");
    if (!store)
        return state.SkipWithError("no PostgreSQL store");
    for (auto _ : state) {
        state.PauseTiming();
        emptyStore(*store);
        state.ResumeTiming();
        Transaction tx(*store);
        for (int i = 0; i < kFiles; ++i) {
            // Read anew for each row, because the store routine is also given a path and not the
            // bytes.
            QFile f(w.path("small.bin"));
            f.open(QIODevice::ReadOnly);
            store->exec("INSERT INTO BARE_WRITES (DID, EFILE) VALUES (?, ?)", {i + 1, f.readAll()});
        }
        // Inside the timed part, so the cost of the one commit is spread over the thousand rows.
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_FetchThousandFilesFromPostgres(benchmark::State& state)
{
    World& w = world();
    TFWQPZ c;
    Database* store = pgStore(w, c);
    if (!store)
        return state.SkipWithError("no PostgreSQL store");
    if (!filled(w, c, store))
        return state.SkipWithError("store not filled");
    for (auto _ : state) {
        for (int i = 1; i <= kFiles; ++i) {
            int code = -1;
            // The same DIDs, 100 to 1099, that filled() gave the index rows. Each fetch goes to
            // the same target file.
            if (!FetchEFileQuiet(*w.session, "3", QString::number(99 + i), w.path("f.bin"), code) || code != kFetched)
                state.SkipWithError("fetch failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_BareBlobSelectsFromPostgres(benchmark::State& state)
{
    World& w = world();
    TFWQPZ c;
    Database* store = pgStore(w, c);
    if (!store)
        return state.SkipWithError("no PostgreSQL store");
    if (!filled(w, c, store))
        return state.SkipWithError("store not filled");
    for (auto _ : state) {
        for (int i = 1; i <= kFiles; ++i) {
            // BARE_BLOBS has no key or index, so each select searches the table for its DID. The
            // value is then written to a file, since the fetch it is compared with ends in one
            // too.
            const QByteArray bytes = store->scalar("SELECT EFILE FROM BARE_BLOBS WHERE DID=?", {i}).toByteArray();
            QFile f(w.path("bare.bin"));
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
        }
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

}  // namespace

// The benchmarks can be filtered on the command line, so each fetches the world and its data
// itself and relies on none before it.
BENCHMARK(BM_CipherEncrypt256MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareEvpGcm256MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreOnFileServer256MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCurlUpload256MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FetchFromFileServer256MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCurlDownload256MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreThousandFilesInPostgres)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareBlobInsertsInPostgres)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FetchThousandFilesFromPostgres)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareBlobSelectsFromPostgres)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Must come while app still exists. It does nothing if no benchmark asked for the world.
    dropWorld();
    benchmark::Shutdown();
    return 0;
}
