// SPDX-License-Identifier: GPL-3.0-or-later
// A report of 10,000 archive files prepared by the report engine, beside its bare query read
// through the same query class, on SQLite and (when the test command's PostgreSQL server is
// reachable: PELOR_PG_HOST/PORT/USER) on PostgreSQL. The preparation reads each row once, forward;
// the counters tell the rows read, the pages made and the memory the prepared pages take.
#include "ArchiveFixture.h"
#include "BenchMemory.h"
#include "controls/print/QueryRows.h"
#include "core/Query.h"
#include "platform/report/Report.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <memory>

using namespace pelor;
using bench::ArchiveFixture;

namespace {

constexpr int kRows = 10000;
// The quoted aliases are the names the template's data cells refer to, so a renamed alias must be
// renamed in catalogue() too. The quotes also keep "DID" in capitals on PostgreSQL, which folds
// unquoted names to lower case.
const QString kStatement = QStringLiteral(
    "SELECT DID AS \"DID\", TITLE AS \"文件_题名\", ND AS \"年度\", YS AS \"页数\", KEYWORD AS \"档号\" "
    "FROM D_FILE1 WHERE STATUS=0 ORDER BY DID");

// A null result means there is no database to run on, which NEED_ARCHIVE turns into a skipped
// benchmark.
ArchiveFixture* archive(bool postgres)
{
    return bench::SharedArchive(postgres, bench::ArchiveSize{1, 100, kRows});
}

report::ReportTemplate catalogue()
{
    using namespace report;
    // Every cell starts at the top of its band and is 6 high, whatever the height of the band;
    // only the left edge, the width and the text vary.
    auto cell = [](double x, double w, const QString& text) {
        ReportCell c;
        c.rect = QRectF(x, 0, w, 6);
        c.text = text;
        c.borders = {true, false, true, true, 0.2};
        return c;
    };
    ReportTemplate t;
    t.name = QStringLiteral("文件目录");
    // The header and data cells share the same left edges and widths, so the captions stand over
    // their values. The widths 15, 35, 110, 15 and 15 add up to 190, the width of the title and
    // footer cells.
    t.bands = {{BandKind::Title, 20, {cell(0, 190, QStringLiteral("文件目录"))}},
               {BandKind::PageHeader, 6,
                {cell(0, 15, QStringLiteral("序号")), cell(15, 35, QStringLiteral("档号")),
                 cell(50, 110, QStringLiteral("题名")), cell(160, 15, QStringLiteral("年度")),
                 cell(175, 15, QStringLiteral("页数"))}},
               {BandKind::MasterData, 6,
                {cell(0, 15, QStringLiteral("[\"DID\"]")), cell(15, 35, QStringLiteral("[\"档号\"]")),
                 cell(50, 110, QStringLiteral("[\"文件_题名\"]")), cell(160, 15, QStringLiteral("[\"年度\"]")),
                 cell(175, 15, QStringLiteral("[\"页数\"]"))}},
               {BandKind::PageFooter, 8, {cell(0, 190, QStringLiteral("第[PAGE#]页 共[TOTALPAGES]页"))}}};
    return t;
}

// Counts the rows a preparation reads.
class CountedRows : public report::RowSource {
public:
    CountedRows(std::unique_ptr<report::RowSource> rows, long& reads) : m_rows(std::move(rows)), m_reads(reads) {}
    QStringList columns() const override { return m_rows->columns(); }
    bool next() override
    {
        // The call that finds the end is counted too, so one pass over 10,000 rows leaves 10,001
        // here. A second pass over the rows would show as about double.
        ++m_reads;
        return m_rows->next();
    }
    QVariant value(int c) const override { return m_rows->value(c); }

private:
    std::unique_ptr<report::RowSource> m_rows;
    // The counter belongs to the caller and must outlive this object.
    long& m_reads;
};

// Declares a in the calling function and returns from that function when there is no archive, so
// it belongs at the top of a benchmark body, used once.
#define NEED_ARCHIVE(state)                           \
    ArchiveFixture* a = archive(state.range(0) == 1); \
    if (!a) {                                         \
        state.SkipWithError("no database");           \
        return;                                       \
    }

// Gives a prepared report, or null when prepare() fails. The row factory holds references to the
// database and to reads, so both must outlive the report; the callers declare reads before the
// report for this reason. The counter is only added to, and setting it to zero is left to the
// caller.
std::unique_ptr<report::Report> prepared(ArchiveFixture& a, long& reads)
{
    auto r = std::make_unique<report::Report>();
    r->setTemplate(catalogue());
    Database& db = a.db();
    r->setRows([&db, &reads]() -> std::unique_ptr<report::RowSource> {
        // The query is opened within the factory, and prepared() is called in the timed loop, so
        // the statement's own run is part of the measured time, as it is in the bare query.
        auto q = std::make_unique<Query>(db);
        if (!q->open(kStatement))
            return nullptr;
        return std::make_unique<CountedRows>(std::make_unique<QueryRows>(std::move(q)), reads);
    });
    if (!r->prepare())
        return nullptr;
    return r;
}

void BM_Report_Prepare(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    long reads = 0;
    int pages = 0;
    for (auto _ : state) {
        // Reset for each iteration, so that the counter tells the rows of one preparation and not
        // the sum of them all.
        reads = 0;
        auto r = prepared(*a, reads);
        if (!r) {
            state.SkipWithError("the report's rows did not open");
            return;
        }
        pages = r->pageCount();
        benchmark::DoNotOptimize(r->prepared().pages.data());
    }
    // Takes off the last call of next(), the one that found no row: 10,001 calls give 10,000 rows.
    state.counters["rows_read"] = double(reads - 1);
    state.counters["pages"] = pages;
}

// The bare query: every value of every row read once, as the report reads them.
void BM_Report_BareQuery(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    long rows = 0;
    for (auto _ : state) {
        Query q(a->db());
        if (!q.open(kStatement)) {
            state.SkipWithError("the statement failed");
            return;
        }
        rows = 0;
        for (; !q.eof(); q.next()) {
            // The 5 is the number of columns in kStatement and has to follow it. DoNotOptimize
            // keeps the compiler from dropping the otherwise unused conversions.
            for (int c = 0; c < 5; ++c)
                benchmark::DoNotOptimize(q.value(c).toString());
            ++rows;
        }
    }
    state.counters["rows_read"] = double(rows);
}

void BM_Report_Memory(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    long grown = 0;
    for (auto _ : state) {
        const long before = bench::RssKb();
        long reads = 0;
        auto r = prepared(*a, reads);
        // Measured while r still holds the prepared pages. Starting from 0 and taking the maximum
        // means a shrinking process never gives a negative figure. Growth of 5,120 KB is reported
        // as 5 MB.
        grown = std::max(grown, bench::RssKb() - before);
        benchmark::DoNotOptimize(r.get());
    }
    state.counters["prepared_MB"] = double(grown) / 1024.0;
}

}  // namespace

// Argument 0 runs on SQLite and 1 on PostgreSQL. The macro ends without a semicolon so that
// further settings can be chained to it.
#define BOTH(b) BENCHMARK(b)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond)
BOTH(BM_Report_Prepare);
BOTH(BM_Report_BareQuery);
// A single iteration, because a later one could reuse memory freed by the one before and show
// little or no growth.
BOTH(BM_Report_Memory)->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The archives are shared by all the benchmarks, so they are dropped only after the last has
    // run.
    bench::DropSharedArchives();
    return 0;
}
