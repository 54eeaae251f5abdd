// SPDX-License-Identifier: GPL-3.0-or-later
// The table copy into an exchange database over the benchmark archive (a file table of a million
// rows of 40 columns), on SQLite and (when the test command's PostgreSQL server is reachable) on
// PostgreSQL. Copying 100,000 rows into a new exchange database stands beside the bare select and
// the bare prepared inserts in one transaction; merging the same rows again (all present) beside
// the bare select and one read of the destination's DIDs. Merging them into the empty table the
// wizard made (the browser's way) is a figure of its own beside the bare copy.
#include "ArchiveFixture.h"
#include "dataexchange/copy/TADOBatchMove.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace pelor;
using bench::ArchiveFixture;

namespace {

constexpr int kRows = 100000;
const QString kSelect = QStringLiteral("SELECT * FROM D_FILE1 WHERE DID<=%1").arg(kRows);

QTemporaryDir files;

ArchiveFixture* archive(bool postgres)
{
    return bench::SharedArchive(postgres, bench::BenchArchiveSize(), [postgres](ArchiveFixture& a) {
        if (postgres)
            a.db().exec(QStringLiteral("ANALYZE D_FILE1"));
        return true;
    });
}

#define NEED_ARCHIVE(state)                           \
    ArchiveFixture* a = archive(state.range(0) == 1); \
    if (!a) {                                         \
        state.SkipWithError("no database");           \
        return;                                       \
    }

QString destFile(const char* name) { return files.filePath(QLatin1String(name)); }

void removeFile(const QString& path)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

bool copyInto(ArchiveFixture& a, const QString& path, benchmark::State& state)
{
    BatchTable dest{nullptr, QStringLiteral("Provider=SQLite;Data Source=") + path, {}};
    BatchQuery query{&a.db(), kSelect, {}};
    TADOBatchMove mover;
    mover.DestTable = &dest;
    mover.SourceQuery = &query;
    if (!mover.Execute()) {
        state.SkipWithError(qPrintable(mover.ErrorText()));
        return false;
    }
    return true;
}

// A plain SQLite connection to the exchange file, as a bare program would open it.
class BareFile {
public:
    explicit BareFile(const QString& path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        db.setDatabaseName(path);
        db.open();
    }
    ~BareFile()
    {
        QSqlDatabase::database(QStringLiteral("bare"), false).close();
        QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    }
    QSqlDatabase db() const { return QSqlDatabase::database(QStringLiteral("bare"), false); }
};

// The source rows, forward only, straight through the driver.
QSqlQuery bareSelect(ArchiveFixture& a)
{
    QSqlQuery q(a.db().handle());
    q.setForwardOnly(true);
    q.exec(kSelect);
    return q;
}

void BM_CopyNew100k_BatchMove(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    const QString path = destFile("copy.mdb");
    for (auto _ : state) {
        state.PauseTiming();
        removeFile(path);
        state.ResumeTiming();
        if (!copyInto(*a, path, state))
            return;
    }
    state.counters["rows"] = kRows;
}

void BM_CopyNew100k_Bare(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    const QString path = destFile("bare.mdb");
    for (auto _ : state) {
        state.PauseTiming();
        removeFile(path);
        state.ResumeTiming();
        BareFile file(path);
        QSqlQuery source = bareSelect(*a);
        const QSqlRecord r = source.record();
        QStringList defs, marks;
        for (int i = 0; i < r.count(); ++i) {
            defs << QLatin1Char('"') + r.fieldName(i) + QLatin1Char('"');
            marks << QStringLiteral("?");
        }
        QSqlQuery make(file.db());
        make.exec(QStringLiteral("create table D_FILE1 (") + defs.join(QLatin1Char(',')) + QLatin1Char(')'));
        file.db().transaction();
        QSqlQuery insert(file.db());
        insert.prepare(QStringLiteral("INSERT INTO D_FILE1 VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'));
        int n = 0;
        while (source.next()) {
            for (int i = 0; i < r.count(); ++i)
                insert.bindValue(i, source.value(i));
            if (!insert.exec()) {
                state.SkipWithError(qPrintable(insert.lastError().text()));
                return;
            }
            ++n;
        }
        file.db().commit();
        if (n != kRows) {
            state.SkipWithError("rows missing");
            return;
        }
    }
    state.counters["rows"] = kRows;
}

// The exchange database holding the rows already, made once.
QString mergeTarget(ArchiveFixture& a, bool postgres, benchmark::State& state)
{
    const QString path = destFile(postgres ? "merge-pg.mdb" : "merge-lite.mdb");
    if (!QFile::exists(path) && !copyInto(a, path, state))
        return {};
    return path;
}

void BM_MergePresent100k_BatchMove(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    const QString path = mergeTarget(*a, state.range(0) == 1, state);
    if (path.isEmpty())
        return;
    for (auto _ : state) {
        if (!copyInto(*a, path, state))
            return;
    }
    state.counters["rows"] = kRows;
}

// The browser's way: the wizard made the table empty, the chosen rows are all new.
void BM_MergeNew100k_BatchMove(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    const QString path = destFile("merge-new.mdb");
    for (auto _ : state) {
        state.PauseTiming();
        removeFile(path);
        {
            BatchTable dest{nullptr, QStringLiteral("Provider=SQLite;Data Source=") + path, {}};
            BatchQuery query{&a->db(), QStringLiteral("SELECT * FROM D_FILE1 WHERE 1=0"), {}};
            TADOBatchMove mover;
            mover.DestTable = &dest;
            mover.SourceQuery = &query;
            mover.Execute();
        }
        state.ResumeTiming();
        if (!copyInto(*a, path, state))
            return;
    }
    state.counters["rows"] = kRows;
}

void BM_MergePresent100k_Bare(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    const QString path = mergeTarget(*a, state.range(0) == 1, state);
    if (path.isEmpty())
        return;
    for (auto _ : state) {
        BareFile file(path);
        QSqlQuery dids(file.db());
        dids.setForwardOnly(true);
        dids.exec(QStringLiteral("SELECT DID FROM D_FILE1"));
        QSet<QString> present;
        while (dids.next())
            present.insert(dids.value(0).toString());
        QSqlQuery source = bareSelect(*a);
        const int columns = source.record().count();
        int found = 0;
        while (source.next()) {
            QVariant v;
            for (int i = 0; i < columns; ++i)
                v = source.value(i);
            found += present.contains(source.value(0).toString()) ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["rows"] = kRows;
}

}  // namespace

#define BOTH(b) BENCHMARK(b)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond)->Iterations(1)
BOTH(BM_CopyNew100k_BatchMove);
BOTH(BM_CopyNew100k_Bare);
BOTH(BM_MergePresent100k_BatchMove);
BOTH(BM_MergeNew100k_BatchMove);
BOTH(BM_MergePresent100k_Bare);

int main(int argc, char** argv)
{
    bench::ZoneAsTheProgramSetsIt();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::DropSharedArchives();
    return 0;
}
