// SPDX-License-Identifier: GPL-3.0-or-later
// The report maintenance over the million-row archive (PELOR_BENCH_FILES scales it), on SQLite
// and (PELOR_PG_HOST/PORT/USER) PostgreSQL: 报表预览 of a stored 10,000-row report beside the
// engine preparing the same statement from the same layout; the tree of 200 archive types with the
// lists of 2,000 reports beside the same statements run bare.
#include "ArchiveFixture.h"
#include "controls/print/QueryRows.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/schema/SystemTables.h"
#include "platform/report/Report.h"
#include "reports/maintenance/ReportDesignFlow.h"
#include "reports/maintenance/ReportMaintenance.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace pelor;
using bench::ArchiveFixture;

namespace {

constexpr int kTypes = 200;
constexpr int kReports = 2000;
// The one report that ready() stores with a layout and a statement; BM_ReportPreview opens it by
// this DID.
constexpr qint64 kPreviewDid = 1;
// The aliases are the field names that catalogue() refers to, so the two must change together. The
// DID limit gives 10,000 rows if the archive holds that many; a smaller archive gives fewer.
const QString kStatement = QStringLiteral(
    "select D_FILE1.DID as \"文件_ID\",D_FILE1.TITLE as \"文件_题名\",D_FILE1.ND as \"文件_年度\",D_FILE1.YS as "
    "\"文件_页数\",D_FILE1.KEYWORD as \"文件_档号\" from D_FILE1 where 1=1  and D_FILE1.DID<=10000");

report::ReportTemplate catalogue()
{
    using namespace report;
    // Makes a cell at the top of its band, 6 high; only position, width and text vary.
    auto cell = [](double x, double w, const QString& text) {
        ReportCell c;
        c.rect = QRectF(x, 0, w, 6);
        c.text = text;
        c.borders = {true, false, true, true, 0.2};
        return c;
    };
    ReportTemplate t;
    t.name = QStringLiteral("文件目录");
    // The five data columns start at 0, 15, 50, 160 and 175 and their widths 15, 35, 110, 15 and
    // 15 add up to 190, the width of the title and footer cells. Widening one column means
    // shifting those to its right.
    t.bands = {{BandKind::Title, 20, {cell(0, 190, QStringLiteral("文件目录"))}},
               {BandKind::MasterData, 6,
                {cell(0, 15, FieldReference(QStringLiteral("文件_ID"))), cell(15, 35, FieldReference(QStringLiteral("文件_档号"))),
                 cell(50, 110, FieldReference(QStringLiteral("文件_题名"))),
                 cell(160, 15, FieldReference(QStringLiteral("文件_年度"))),
                 cell(175, 15, FieldReference(QStringLiteral("文件_页数")))}},
               {BandKind::PageFooter, 8, {cell(0, 190, QStringLiteral("第[PAGE#]页 共[TOTALPAGES]页"))}}};
    return t;
}

// The report tables: 200 archive types, and 2,000 reports spread over their file tables; the
// first is the preview's.
bool ready(ArchiveFixture& a)
{
    if (!bench::RegisterArchiveCatalogue(a, {"S_DALX", "S_REPORT", "S_ZTKML", "W_WJKGL", "Z_ZHKGL"}))
        return false;
    Database& db = a.db();
    // Types and reports go in under one transaction, and the commit is reached only when each
    // insert has succeeded, so its result is the result of the whole setup.
    Transaction t(db);
    for (int i = 1; i <= kTypes; ++i)
        if (!db.exec(QStringLiteral("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) "
                                    "VALUES(1,1,0,0,?,?,?,0)"),
                     {i, i, QStringLiteral("类型%1").arg(i)}))
            return false;
    const QByteArray layout = report::WriteTemplate(catalogue());
    // (i - 1) % 200 deals the reports round the file tables: report 1 goes to D_FILE1, report 200
    // to D_FILE200, report 201 to D_FILE1 again, ten to each table. The rest of the reports need
    // only a name for the lists, so they get a null layout, typed as a byte array to suit the
    // column, and no statement.
    for (int i = 1; i <= kReports; ++i)
        if (!db.exec(QStringLiteral("INSERT INTO S_REPORT(DID,SRCTBL,RPTTYPE,RPTNAME,RPTITEM,SQLSTR,STATUS) "
                                    "VALUES(?,?,0,?,?,?,0)"),
                     {i, QStringLiteral("D_FILE%1").arg(1 + (i - 1) % kTypes), QStringLiteral("报表%1").arg(i),
                      i == kPreviewDid ? QVariant(layout) : QVariant(QMetaType(QMetaType::QByteArray)),
                      i == kPreviewDid ? kStatement : QString()}))
            return false;
    return t.commit();
}

// Each benchmark takes its archive from here, with the same size and the same ready(), so the
// previews and the tree read the same rows.
ArchiveFixture* archive(bool postgres) { return bench::SharedArchive(postgres, bench::BenchArchiveSize(), ready); }

// Declares the variable a in the calling function and may return from it, so it belongs at the top
// of a function returning void. It is not wrapped in a block, since a would then be out of scope
// for the lines that follow.
#define NEED_ARCHIVE(state)                           \
    ArchiveFixture* a = archive(state.range(0) == 1); \
    if (!a) {                                         \
        state.SkipWithError("no database");           \
        return;                                       \
    }

void BM_ReportPreview(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    Session s = a->session();
    int rows = 0;
    for (auto _ : state) {
        // The flow object is made anew each time, so nothing it keeps in itself carries over
        // between iterations.
        auto r = ReportDesignFlow(s).Preview(kPreviewDid);
        if (!r) {
            state.SkipWithError("the preview failed");
            return;
        }
        rows = r->prepared().rowCount;
    }
    // The row count of the last preview. BM_ReportPreview_Engine reports the same counter, so the
    // two can be checked for having done equal work.
    state.counters["rows"] = rows;
}

// The engine itself: the stored layout loaded and the statement prepared over its rows.
void BM_ReportPreview_Engine(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    Database& db = a->db();
    // Serialized once outside the loop from the same catalogue() that ready() stored, so only
    // loading it is timed here.
    const QByteArray layout = report::WriteTemplate(catalogue());
    int rows = 0;
    for (auto _ : state) {
        report::Report r;
        auto q = std::make_unique<Query>(db);
        if (!r.loadTemplate(layout) || !q->open(kStatement)) {
            state.SkipWithError("the statement failed");
            return;
        }
        // Ownership of the opened query moves into the rows, and q is null from here on. The rows
        // must be set before prepare(), which runs over them.
        r.setRows(StatementRows(db, std::move(q), kStatement, {}));
        if (!r.prepare()) {
            state.SkipWithError("the preparation failed");
            return;
        }
        rows = r.prepared().rowCount;
    }
    state.counters["rows"] = rows;
}

// The tree and the list of every archive-type node, as a user opening each would read them.
void BM_ReportTree(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    Session s = a->session();
    long listed = 0;
    for (auto _ : state) {
        ReportMaintenance m(s);
        const ReportTreeNode root = m.BuildTree();
        // Reset in each pass, so the counter shows the reports of one walk and not a sum that
        // grows with the iteration count.
        listed = 0;
        // Only the first child of the root is walked: its children are the archive types, and
        // theirs the levels whose reports are listed.
        for (const ReportTreeNode& type : root.children[0].children)
            for (const ReportTreeNode& level : type.children)
                listed += m.Reports(level.data).size();
    }
    state.counters["reports"] = double(listed);
}

// Turns each column of each row into text and hands it to DoNotOptimize, so the compiler cannot
// drop the reads. Rows are counted only when a counter is passed.
void readAll(Query& q, long* rows = nullptr)
{
    for (; !q.eof(); q.next()) {
        for (int c = 0; c < q.columnCount(); ++c)
            benchmark::DoNotOptimize(q.value(c).toString());
        if (rows)
            ++*rows;
    }
}

void BM_ReportTree_Bare(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    Database& db = a->db();
    long listed = 0;
    for (auto _ : state) {
        QStringList tables;
        {
            Query q(db);
            q.open(QStringLiteral("SELECT CODE, CHNAME, HASPRJ, HASVOL FROM S_DALX WHERE STATUS=0 ORDER BY DID"));
            for (; !q.eof(); q.next()) {
                // The code becomes part of a table name compared with SRCTBL, so padding around it
                // would make the list statement find nothing.
                const QString code = q.value(0).toString().trimmed();
                benchmark::DoNotOptimize(q.value(1).toString());
                // Three tables per type: 200 types give 600 list statements below, though the
                // inserted reports all belong to D_FILE tables and the other lists come back
                // empty.
                tables << QStringLiteral("D_PRJ") + code << QStringLiteral("D_VOL") + code << QStringLiteral("D_FILE") + code;
            }
        }
        for (const char* sql : {"SELECT DID, WJKMC FROM W_WJKGL WHERE TBLTYPE=0 ORDER BY DID",
                                "SELECT did, ztkmc FROM S_ztkml ORDER BY DID",
                                "SELECT TBLCHNAME, TBLENNAME FROM S_ALL WHERE TBLTYPE =2 ORDER BY DID",
                                "SELECT XXKMC, TBLNAME FROM Z_ZHKGL ORDER BY DID"}) {
            Query q(db);
            q.open(QString::fromLatin1(sql));
            readAll(q);
        }
        listed = 0;
        for (const QString& table : tables) {
            Query q(db);
            q.open(QStringLiteral("SELECT did,rptname,bz,createtime FROM S_REPORT WHERE (STATUS=0) AND (RPTTYPE=?) "
                                  "AND (SRCTBL=?) ORDER BY RPTNAME "),
                   {0, table});
            readAll(q, &listed);
        }
    }
    state.counters["reports"] = double(listed);
}

}  // namespace

// Registers a benchmark for argument 0 (SQLite) and 1 (PostgreSQL). The caller supplies the
// closing semicolon.
#define BOTH(b) BENCHMARK(b)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond)
BOTH(BM_ReportPreview);
BOTH(BM_ReportPreview_Engine);
BOTH(BM_ReportTree);
BOTH(BM_ReportTree_Bare);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Dropped explicitly while the application object is still alive.
    bench::DropSharedArchives();
    return 0;
}
