// SPDX-License-Identifier: GPL-3.0-or-later
// The conversion wizard's sources beside their bare floors: a 100,000-row .dbf read into the
// snapshot against the exchange reader feeding prepared inserts, and a 100,000-row table opened
// through a SQLite data source, connected once (count, fields, catalogue probe, first page)
// against the bare count and first page on one connection.
#include "core/ConnString.h"
#include "core/Database.h"
#include "core/Query.h"
#include "dataexchange/conversion/ConversionSource.h"
#include "dataexchange/conversion/FileSource.h"
#include "platform/ProgramEnd.h"
#include "platform/ScriptedPrompter.h"
#include "core/Session.h"
#include "core/TDM_Conn.h"
#include "core/UserState.h"
#include "platform/exchange/ExchangeFile.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace pelor;

namespace {

// Times two ways of bringing foreign data into the conversion wizard, a dBase file copied into a
// snapshot and a table opened through an ODBC data source, each beside the least work that gives
// the same rows. All input comes from one shared set of temporary files, written before the first
// benchmark starts. The same set provides the ODBC configuration, so the environment has to be in
// place before any ODBC connection is made. The benchmarks only read these files; what they write
// themselves they delete in each round.
constexpr int kRows = 100000;
constexpr int kPage = 400;

// Holds the test data and its folder. The constructor does all the work, and QTemporaryDir removes
// the folder with everything in it when the object goes.
struct Files {
    QTemporaryDir dir;
    QString dbf;
    QString lite;
    Files()
    {
        dbf = dir.filePath(QStringLiteral("rows.dbf"));
        lite = dir.filePath(QStringLiteral("lite.db"));
        auto w = CreateExchangeWriter(ExchangeFormat::Dbase, dbf);
        w->createTable(QStringLiteral("rows"), {{QStringLiteral("TM"), ExchangeType::Text, 40},
                                                {QStringLiteral("ND"), ExchangeType::Integer, 0}});
        // The years repeat every 30 rows: row 0 has 1990, row 29 has 2019 and row 30 has 1990
        // again. The SQLite table below gets the same titles and years.
        for (int i = 0; i < kRows; ++i)
            w->appendRow({QStringLiteral("题名 %1").arg(i), 1990 + i % 30});
        // Closed here, so that the file is complete before a benchmark reads it.
        w->close();
        Database db;
        db.open(sqliteTarget(lite));
        db.exec(QStringLiteral("CREATE TABLE big (DID int, TM text, ND int)"));
        // One transaction for all rows; otherwise SQLite would commit each of the 100,000 inserts
        // by itself.
        db.begin();
        for (int i = 0; i < kRows; ++i)
            db.exec(QStringLiteral("INSERT INTO big VALUES (?, ?, ?)"), {i, QStringLiteral("题名 %1").arg(i), 1990 + i % 30});
        db.commit();
        auto write = [&](const char* name, const QString& text) {
            QFile f(dir.filePath(QLatin1String(name)));
            f.open(QIODevice::WriteOnly);
            f.write(text.toUtf8());
        };
        write("odbcinst.ini", QStringLiteral("[SQLite3]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\n"));
        write("odbc.ini", QStringLiteral("[srclite]\nDriver=SQLite3\nDatabase=%1\n").arg(lite));
        // unixODBC looks in this folder for both odbcinst.ini and the system's odbc.ini, so it
        // finds the driver and the source written above.
        qputenv("ODBCSYSINI", dir.path().toUtf8());
        // Names a file that does not exist, so that the data sources of whoever runs the benchmark
        // stay out. That leaves srclite as the only one, which the index 0 used further down
        // relies on.
        qputenv("ODBCINI", dir.filePath(QStringLiteral("none.ini")).toUtf8());
    }
    static ConnectTarget sqliteTarget(const QString& file)
    {
        ConnectTarget t;
        t.kind = DbKind::Sqlite;
        t.driver = QStringLiteral("QSQLITE");
        t.databaseName = file;
        return t;
    }
};

Files& Shared()
{
    // Built at the first call and not at program start, so the application object can exist before
    // the SQL drivers are needed.
    static Files files;
    return files;
}

void BM_DbfIntoSnapshot(benchmark::State& state)
{
    Files& f = Shared();
    for (auto _ : state) {
        QString error;
        const QString snapshot = LoadFileSnapshot(f.dbf, QStringLiteral("rows"), &error);
        if (snapshot.isEmpty())
            state.SkipWithError(qPrintable(error));
        // Each round leaves a new file behind, so it is removed at once. The removal is timed here
        // and in the bare version alike.
        QFile::remove(snapshot);
    }
}

void BM_DbfIntoSnapshot_Bare(benchmark::State& state)
{
    Files& f = Shared();
    for (auto _ : state) {
        // The inner block closes the reader and the database before the file is deleted. The name
        // is the same in every round, so a file left over would make CREATE TABLE fail.
        const QString file = f.dir.filePath(QStringLiteral("bare.db"));
        {
            QString error;
            auto reader = OpenExchangeReader(ExchangeFormat::Dbase, f.dbf, QStringLiteral("rows"), &error);
            Database db;
            db.open(Files::sqliteTarget(file));
            // No column types, so SQLite keeps the values as they are bound. The two columns match
            // the two fields of the .dbf file, as each row is bound whole.
            db.exec(QStringLiteral("CREATE TABLE rows (TM, ND)"));
            db.begin();
            QVariantList values;
            while (reader->next(values))
                db.exec(QStringLiteral("INSERT INTO rows VALUES (?,?)"), values);
            db.commit();
        }
        QFile::remove(file);
    }
}

void BM_OpenThroughSqliteDataSource(benchmark::State& state)
{
    Files& f = Shared();
    TDM_Conn dm;
    ScriptedPrompter prompter;
    SystemClock clock;
    ProgramEnd end;
    AppState app;
    // Refers to the objects above, which must outlive it. `source` comes last and is therefore
    // destroyed first.
    Session s{dm, prompter, clock, end, f.dir.path(), &app};
    ConversionSource source(s);
    // The list has to be read first, because the next call chooses by position in it. All three
    // steps stand outside the loop, so the timing begins with a source already chosen.
    source.listDataSources();
    source.chooseDataSource(0);
    source.chooseFile(f.lite);
    for (auto _ : state) {
        // The row count is compared as well, so that a table opened only in part does not pass.
        if (!source.openTable(QStringLiteral("big")).ok() || source.rowCount() != kRows)
            state.SkipWithError("open failed");
        Query q(*source.source());
        // Reads the first 400 rows only, the same page as in the bare version.
        q.open(source.selectStatement() + QStringLiteral(" LIMIT %1").arg(kPage));
        int n = 0;
        for (; !q.eof(); q.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

void BM_OpenThroughSqliteDataSource_Bare(benchmark::State& state)
{
    Files& f = Shared();
    Database db;
    db.open(MakeConnectTarget(DbKind::Odbc, QStringLiteral("Provider=MSDASQL.1;DSN=srclite;DATABASE=") + f.lite, {}));
    for (auto _ : state) {
        Query q(db);
        q.open(QStringLiteral("select count(*) from big"));
        // The query stands on its first row after `open`, so the count is read without a `next`.
        // It is closed before the same object takes the second statement.
        if (q.value(0).toInt() != kRows)
            state.SkipWithError("count failed");
        q.close();
        q.open(QStringLiteral("select * from big LIMIT %1").arg(kPage));
        int n = 0;
        for (; !q.eof(); q.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

}  // namespace

BENCHMARK(BM_DbfIntoSnapshot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DbfIntoSnapshot_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenThroughSqliteDataSource)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenThroughSqliteDataSource_Bare)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Called after the application object exists and before any benchmark, so that writing the
    // files is not timed and the ODBC variables are set in time.
    Shared();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
