// SPDX-License-Identifier: GPL-3.0-or-later
// 数据统计 over the benchmark archive of a million files, each beside its bare floor, on SQLite and
// (when the test command's PostgreSQL server is reachable) on PostgreSQL: 开始统计 of a scheme with
// two group items beside the bare grouped statement, 抽取数据 of every file into the local cube
// beside reading the rows and inserting them bare into SQLite, and the chart of 5,000 categories.
// Run offscreen: QT_QPA_PLATFORM=offscreen build/bench/pelor_bench_datastatistics
#include "ArchiveFixture.h"
#include "BenchSession.h"
#include "core/Database.h"
#include "core/IniFile.h"
#include "core/Query.h"
#include "reports/forms/StatChart.h"
#include "reports/statistics/DataStatistics.h"
#include "reports/statistics/StatCube.h"
#include "reports/statistics/StatSchemes.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace pelor;
using bench::ArchiveFixture;

namespace {

// Gives the shared archive, or null when it or its catalogue can't be set up. On PostgreSQL the
// one table that the statements read is analysed, so the planner knows its size and values; a
// failure of that is ignored.
ArchiveFixture* archive(bool postgres)
{
    return bench::SharedArchive(postgres, bench::BenchArchiveSize(), [](ArchiveFixture& a) {
        // The scheme's table and fields are checked against the catalogue.
        if (!bench::RegisterArchiveCatalogue(a, {}))
            return false;
        if (a.postgres())
            a.db().exec(QStringLiteral("ANALYZE D_FILE1"));
        return true;
    });
}

// Declares a in the calling benchmark and returns from it when there is no archive, which a
// function could not do. The argument is 1 for PostgreSQL and 0 for SQLite.
#define NEED_ARCHIVE(state)                           \
    ArchiveFixture* a = archive(state.range(0) == 1); \
    if (!a) {                                         \
        state.SkipWithError("no database");           \
        return;                                       \
    }

// The scheme whose statement BM_Start_Bare writes by hand: groups ND ascending and BC descending,
// and a count over DID. A change to the groups, their order or the count has to be made in both
// places, or the two times no longer compare.
StatScheme twoGroups()
{
    StatScheme s;
    s.tableCaption = QStringLiteral("文件");
    s.table = QString::fromLatin1(ArchiveFixture::kFiles);
    s.groups = {{QStringLiteral("年度"), QStringLiteral("ND"), QStringLiteral("升序"), 3},
                {QStringLiteral("版次"), QStringLiteral("BC"), QStringLiteral("降序"), 2}};
    s.stats = {{QStringLiteral("计数"), QStringLiteral("DID"), QStringLiteral("计数"), 2}};
    return s;
}

// Follows the whole path in each pass: scheme to statement parts, completed condition, query text,
// result rows and chart data. The scheme is composed again every time, so that work is in the
// figure too.
void BM_Start_Statistics(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    Session session = a->session();
    for (auto _ : state) {
        // 1=1 is a condition that holds for every row, so no search narrows the files before
        // CompleteCondition does its part.
        const auto st = ComposeSchemeStatement(session, twoGroups(), QStringLiteral("1=1"));
        if (!st) {
            state.SkipWithError("no statement");
            break;
        }
        StatisticsStatement full{st->table, st->title, st->select, st->condition, st->group, st->order};
        full.condition = CompleteCondition(session, full.table, full.condition);
        ResultTable result;
        // No rows is treated as a failure, since the grouped archive must give some and an empty
        // result would report a meaningless time.
        if (!result.open(session, StatisticsQueryText(full)) || result.rowCount() == 0) {
            state.SkipWithError("the statistics did not run");
            break;
        }
        const auto chart = BuildChartData(result.captions(), result.rows());
        benchmark::DoNotOptimize(chart);
    }
}

// The floor for BM_Start_Statistics: one fixed statement with the rows copied into a list, without
// the composing, the captions or the chart data.
void BM_Start_Bare(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    for (auto _ : state) {
        Query q(a->db());
        if (!q.open(QStringLiteral("SELECT * FROM (SELECT ND, BC, count(*) AS N FROM D_FILE1 WHERE 1=1 AND STATUS=0 "
                                   "AND ATTR=0 GROUP BY ND,BC) temp ORDER BY ND, BC desc"))) {
            state.SkipWithError("the statement did not run");
            break;
        }
        QList<QVariantList> rows;
        for (; !q.eof(); q.next())
            rows << QVariantList{q.value(0), q.value(1), q.value(2)};
        benchmark::DoNotOptimize(rows);
    }
}

// Seven columns, three of them constants, in the order of the fields a to g that BM_Extract_Bare
// fills. Both extractions read this text, so they move the same rows; there is no WHERE, so every
// file is taken.
const QString kSource = QStringLiteral("SELECT 'WS', QZH, ND, BC, '永久', 1, YS FROM D_FILE1");

void BM_Extract_Cube(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    Session session = a->session();
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("统计.ini"));
    // The extraction is handed only the ini's path, so the statement has to be in the file before
    // the loop starts.
    WriteIniValue(ini, QStringLiteral("all"), QStringLiteral("案卷"), 1, kSource, 0, false);
    Database cube;
    if (!OpenCubeFile(cube, dir.filePath(QStringLiteral("fenxi.db")))) {
        state.SkipWithError("no cube file");
        return;
    }
    for (auto _ : state) {
        QString error;
        // Two ways to fail: the call returns false, or it returns true and leaves a message.
        // Either one ends the run, with the message on stderr because the skip text is fixed.
        if (!ExtractCubeData(session, cube, ini, &error) || !error.isEmpty()) {
            fprintf(stderr, "%s\n", qPrintable(error));
            state.SkipWithError("the extraction failed");
            break;
        }
    }
    // Closed before the temporary folder's destructor deletes the file under it.
    cube.close();
}

// The same rows read and inserted into a SQLite table through one prepared statement of the
// driver, in one transaction.
void BM_Extract_Bare(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    QTemporaryDir dir;
    {
        // The handle and its queries live in this inner block because removeDatabase below expects
        // nothing to use the connection any more; Qt warns and the open queries stop working
        // otherwise.
        QSqlDatabase local = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare-cube"));
        local.setDatabaseName(dir.filePath(QStringLiteral("bare.db")));
        local.open();
        QSqlQuery(local).exec(QStringLiteral("CREATE TABLE fenxia (ID INTEGER, a TEXT, b TEXT, c TEXT, d TEXT, "
                                             "e TEXT, f INTEGER, g INTEGER)"));
        for (auto _ : state) {
            // One transaction spans the delete and the inserts. Without it SQLite would commit
            // after each row, and the time would be that of the disk syncs.
            local.transaction();
            // Empties the table so that a further pass would insert into the same state as the
            // first.
            QSqlQuery(local).exec(QStringLiteral("delete from fenxia"));
            QSqlQuery ins(local);
            ins.prepare(QStringLiteral("INSERT INTO fenxia (a,b,c,d,e,f,g) VALUES (?,?,?,?,?,?,?)"));
            Query q(a->db());
            if (!q.openStreamed(kSource)) {
                state.SkipWithError("the statement did not run");
                break;
            }
            // openStreamed already stands on the first row, so the loop tests eof before it moves.
            // ID is not among the inserted fields and stays null.
            for (; !q.eof(); q.next()) {
                for (int i = 0; i < 7; ++i)
                    ins.bindValue(i, q.value(i));
                ins.exec();
            }
            local.commit();
        }
        local.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bare-cube"));
}

// 5,000 categories: two columns (one set), and three columns with three stacked sets.
void BM_Chart_5000(benchmark::State& state)
{
    // 2 gives 5,000 rows, one for each category; 3 gives 15,000, with three rows for each. For i =
    // 100 and s = 2 the row is 1100, 密级2 and 100 % 97 = 3, so the values run from 0 to 96.
    const int columns = int(state.range(0));
    QList<QVariantList> rows;
    for (int i = 0; i < 5000; ++i)
        for (int s = 0; s < (columns == 3 ? 3 : 1); ++s)
            rows << (columns == 3 ? QVariantList{QString::number(1000 + i), QStringLiteral("密级%1").arg(s), i % 97}
                                  : QVariantList{QString::number(1000 + i), i % 97});
    const QStringList captions = columns == 3 ? QStringList{"年度", "密级", "计数"} : QStringList{"年度", "计数"};
    // The view takes ownership of the chart, so nothing else deletes it. The fixed size below
    // keeps the amount of drawing the same in each run.
    QChartView view(new QChart);
    view.resize(1200, 600);
    for (auto _ : state) {
        const auto data = BuildChartData(captions, rows);
        FillChart(&view, *data, InitialChartStyle(*data));
        // Drawn once, as the window shows it.
        benchmark::DoNotOptimize(view.grab());
    }
}

}  // namespace

// Registers a benchmark for SQLite and PostgreSQL. The macro ends without a semicolon so that each
// use can chain its own iteration count.
#define BOTH(b) BENCHMARK(b)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond)
BOTH(BM_Start_Statistics)->Iterations(3);
BOTH(BM_Start_Bare)->Iterations(3);
// A single pass each: an extraction goes through the whole file table, so the library is not left
// to repeat it until its minimum time is reached.
BOTH(BM_Extract_Cube)->Iterations(1);
BOTH(BM_Extract_Bare)->Iterations(1);
BENCHMARK(BM_Chart_5000)->Arg(2)->Arg(3)->ArgName("columns")->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    // A QApplication rather than a QCoreApplication, because the chart view is a widget.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::DropSharedArchives();
    return 0;
}
