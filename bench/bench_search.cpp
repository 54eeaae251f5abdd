// SPDX-License-Identifier: GPL-3.0-or-later
// The direct search with the any-field row over the benchmark archive (a file table of a
// million rows and 40 columns), on SQLite and (when the test command's PostgreSQL server is
// reachable: PELOR_PG_HOST/PORT/USER) on PostgreSQL, beside the bare LIKE scan it runs: the
// search builds its condition from the field catalogue, stores the search, writes the log row,
// runs the count test and trims the history; the bare statement is the same count written by
// hand and prepared once.
#include "ArchiveFixture.h"
#include "controls/search/GeneralSearch.h"
#include "core/Query.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

using namespace pelor;
using bench::ArchiveFixture;

namespace {

const QString kTable = QString::fromLatin1(ArchiveFixture::kFiles);
// A word no row holds, so that every row and column is read.
const QString kWord = QStringLiteral("无此检索词");

ArchiveFixture* archive(bool postgres)
{
    return bench::SharedArchive(postgres, bench::BenchArchiveSize(), [postgres](ArchiveFixture& a) {
        SchemaBuilder builder(a.session());
        bool ready = builder.CreateCatalogTable(QStringLiteral("S_ALL"));
        for (const char* t : {"S_LOG", "SEARCHHISTORY"})
            ready = ready && DefineTable(builder, QString::fromUtf8(t));
        if (postgres)
            a.db().exec(QStringLiteral("ANALYZE D_FILE1"));
        return ready;
    });
}

#define NEED_ARCHIVE(state)                           \
    ArchiveFixture* a = archive(state.range(0) == 1); \
    if (!a) {                                         \
        state.SkipWithError("no database");           \
        return;                                       \
    }

// The search of the file table with the word in its any-field row.
bool openSearch(GeneralSearch& search)
{
    search.TableName = kTable;
    if (!search.Open())
        return false;
    search.rows().first().value = kWord;
    return true;
}

void BM_AnyField_Search(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    Session session = a->session();
    GeneralSearch search(session);
    if (!openSearch(search)) {
        state.SkipWithError("no catalogue");
        return;
    }
    // Once untimed, so that both measures find the table's pages read.
    search.Query(SearchPage::Direct);
    for (auto _ : state) {
        if (!search.Query(SearchPage::Direct)) {
            state.SkipWithError("the search failed");
            return;
        }
        benchmark::DoNotOptimize(search.Condition);
    }
}

// The count the search runs, written by hand: every user column but the large objects, read as
// text as the kind needs it.
QString bareStatement(Database& db)
{
    const Dialect& d = db.dialect();
    QStringList terms;
    Query cat(db);
    cat.open(QStringLiteral("SELECT FIELDNAME,FIELDTYPE FROM F_D_FILE1 WHERE FCATTR<21 AND FIELDTYPE<>15"));
    for (; !cat.eof(); cat.next()) {
        const QString column = kTable + QLatin1Char('.') + cat.text(QStringLiteral("FIELDNAME")).trimmed();
        const bool text = cat.integer(QStringLiteral("FIELDTYPE")) == 1;
        terms.append((text ? column : d.likeOperand(column)) + QStringLiteral(" LIKE '%") + kWord + QStringLiteral("%'"));
    }
    return QStringLiteral("SELECT COUNT(*) FROM ") + kTable + QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" OR "));
}

void runBare(QSqlQuery& q)
{
    q.exec();
    q.next();
    benchmark::DoNotOptimize(q.value(0));
}

void BM_AnyField_Bare(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    QSqlQuery q(a->db().handle());
    q.setForwardOnly(true);
    q.prepare(bareStatement(a->db()));
    runBare(q);
    for (auto _ : state)
        runBare(q);
}

// Both in turns, so that a machine busy with other work slows both alike: the counters give each
// one's mean and the ratio of the search to the bare scan.
void BM_AnyField_Ratio(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    Session session = a->session();
    GeneralSearch search(session);
    if (!openSearch(search)) {
        state.SkipWithError("no catalogue");
        return;
    }
    QSqlQuery q(a->db().handle());
    q.setForwardOnly(true);
    q.prepare(bareStatement(a->db()));
    runBare(q);
    double searchMs = 0, bareMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        search.Query(SearchPage::Direct);
        searchMs += double(t.nsecsElapsed()) / 1e6;
        t.restart();
        runBare(q);
        bareMs += double(t.nsecsElapsed()) / 1e6;
    }
    const double n = double(state.iterations());
    state.counters["search_ms"] = searchMs / n;
    state.counters["bare_ms"] = bareMs / n;
    state.counters["ratio"] = bareMs > 0 ? searchMs / bareMs : 0;
}

}  // namespace

#define BOTH(b) BENCHMARK(b)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond)
BOTH(BM_AnyField_Search)->Iterations(5);
BOTH(BM_AnyField_Bare)->Iterations(5);
BOTH(BM_AnyField_Ratio)->Iterations(5);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::DropSharedArchives();
    return 0;
}
