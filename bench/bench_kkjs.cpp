// SPDX-License-Identifier: GPL-3.0-or-later
// The cross-library search over the benchmark archive (archive type 1: a file table of a million
// rows with its text columns, ten thousand volumes) and ten document libraries of 20,000 rows,
// on SQLite and (when the test command's PostgreSQL server is reachable) on PostgreSQL, beside
// the bare COUNT statements of the same conditions prepared once: a two-word search (the field
// catalogues read, the scope asked, one count per table, the tree built) and a refinement of
// its result (one count per table node).
#include "ArchiveFixture.h"
#include "core/Query.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"
#include "use/search/KeywordSearch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace pelor;
using bench::ArchiveFixture;

namespace {

// The libraries get the numbers 101 to 110; archive() creates them and BM_Search_Ratio lists them
// by the same formula, 100 + i.
constexpr int kLibraries = 10;
constexpr int kLibraryRows = 20000;
const QString kFonds = QStringLiteral("Q001");
// In the generated library rows 档案 occurs in every FWDW (市档案局), while 通知 occurs in no text column.
// The text in makeLibrary() and these words therefore decide together which tables have hits.
const QString kWords = QStringLiteral("档案 通知");
const QString kFirst = QStringLiteral("档案");
// Applied to the result of kFirst. Neither of its words occurs in the generated library rows.
const QString kRefinement = QStringLiteral("收集 通知");

// A document library W_QT<did> with its field catalogue and rows, written in one statement.
bool makeLibrary(ArchiveFixture& a, int did)
{
    Database& db = a.db();
    const QString t = QStringLiteral("W_QT%1").arg(did);
    const QString f = QStringLiteral("F_") + t;
    bool ok = db.exec(QStringLiteral("CREATE TABLE %1 (DID int primary key, TITLE varchar(254), WH varchar(64), "
                                     "FWDW varchar(60), ZY varchar(254), STATUS int)").arg(t))
              && db.exec(QStringLiteral("CREATE TABLE %1 (DID int, FIELDNAME varchar(30), CHNAME varchar(60), "
                                        "FIELDTYPE int, FCATTR int)").arg(f));
    // Column name, caption and field type of each catalogue row, in the order of the columns
    // above. The position matters, as the loop below gives the first and the last field a
    // different FCATTR.
    const char* fields[][3] = {{"DID", "ID", "3"}, {"TITLE", "题名", "1"}, {"WH", "文号", "1"},
                               {"FWDW", "发文单位", "1"}, {"ZY", "摘要", "1"}, {"STATUS", "状态", "3"}};
    int n = 0;
    // A braced list is evaluated from left to right, so ++n has already run when n is tested: DID
    // (n = 1) and STATUS (n = 6) get 21, the four text fields 0.
    for (const auto& field : fields)
        ok = ok && db.exec(QStringLiteral("INSERT INTO %1 VALUES(?,?,?,?,?)").arg(f),
                           {++n, QString::fromUtf8(field[0]), QString::fromUtf8(field[1]), QString::fromUtf8(field[2]).toInt(),
                            n == 1 || n == 6 ? 21 : 0});
    // One SELECT list for both databases, with x as the row number. Row 7 gets the title
    // 关于第7号收文的处理意见 and the WH 收文7. The text must not contain a % followed by a digit, because it
    // passes through arg() below.
    const QString values = QStringLiteral(
        "x, '关于第' || x || '号收文的处理意见', '收文' || x, '市档案局', '本件为收文登记与分办记录。', 0");
    // PostgreSQL takes the numbers from generate_series; SQLite counts with a recursive query that
    // stops once x reaches 20,000. The two-argument arg() fills %1 and %2 in one pass, and the
    // second call then fills %3, the lowest marker left.
    const QString fill = a.postgres()
                             ? QStringLiteral("INSERT INTO %1 SELECT %2 FROM generate_series(1,%3) AS g(x)")
                                   .arg(t, values).arg(kLibraryRows)
                             : QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x<%3) "
                                              "INSERT INTO %1 SELECT %2 FROM c")
                                   .arg(t, values).arg(kLibraryRows);
    // The row in W_WJKGL registers the library under its number. It is written last, so a library
    // whose table could not be filled is not registered.
    return ok && db.exec(fill) && db.exec(QStringLiteral("INSERT INTO W_WJKGL(DID,TBLTYPE,WJKMC) VALUES(?,0,?)"),
                                          {did, QStringLiteral("收文库%1").arg(did)});
}

ArchiveFixture* archive(bool postgres)
{
    return bench::SharedArchive(postgres, bench::BenchArchiveSize(), [postgres](ArchiveFixture& a) {
        SchemaBuilder builder(a.session());
        bool ready = builder.CreateCatalogTable(QStringLiteral("S_ALL"));
        for (const char* t : {"S_DALX", "W_WJKGL", "S_USER", "S_USERROLE", "S_ROLERIGHT"})
            ready = ready && DefineTable(builder, QString::fromUtf8(t));
        ready = ready && a.db().exec(QStringLiteral("INSERT INTO S_DALX(DID,CODE,CHNAME,STATUS,HASPRJ,HASVOL,HASCATTABLE,GLMS) "
                                                    "VALUES(1,1,'文书档案',0,1,1,0,0)"));
        // Stops at the first library that fails; the false result then goes back to SharedArchive.
        for (int i = 1; ready && i <= kLibraries; ++i)
            ready = makeLibrary(a, 100 + i);
        if (postgres)
            a.db().exec(QStringLiteral("ANALYZE"));
        return ready;
    });
}

#define NEED_ARCHIVE(state)                           \
    ArchiveFixture* a = archive(state.range(0) == 1); \
    if (!a) {                                         \
        state.SkipWithError("no database");           \
        return;                                       \
    }

// The bare counts: one statement per table node of the search's tree, prepared once.
struct BareCounts {
    // Filled from the nodes of a finished search, so k must have searched before the constructor
    // runs. The conditions are copied into the SQL text, and the statements stay usable when k
    // searches again and its nodes change.
    std::vector<std::unique_ptr<QSqlQuery>> queries;
    BareCounts(Database& db, const KeywordSearch& k, const QString& refinement)
    {
        for (const ResultNode* n : k.nodes()) {
            // Nodes that stand for no table have nothing to count.
            if (!n->isTable())
                continue;
            // A copy, so that the refinement is added to this statement alone and the node keeps
            // its own condition. With an empty refinement the statement counts the plain search
            // result.
            QString where = n->record.WhereText;
            if (!refinement.isEmpty())
                where += QStringLiteral(" AND ") + RefinementOf(n->record.RefineTemplate, refinement);
            auto q = std::make_unique<QSqlQuery>(db.handle());
            q->setForwardOnly(true);
            q->prepare(QStringLiteral("SELECT COUNT(*) FROM ") + n->record.TableName + QStringLiteral(" WHERE ") + where);
            queries.push_back(std::move(q));
        }
    }
    // A COUNT without grouping yields exactly one row, so one next() is enough. The sum is
    // returned to give the caller a value that depends on every query.
    qint64 run()
    {
        qint64 sum = 0;
        for (auto& q : queries) {
            q->exec();
            q->next();
            sum += q->value(0).toLongLong();
        }
        return sum;
    }
};

// Every table is counted, the ones without hits too.
void BM_Search_Ratio(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    Session session = a->session();
    KeywordSearch k(session, kFonds);
    // An untimed first search. It shows that there is something to find, and comes before
    // ArchiveScope() is asked for the bare statements.
    k.NewSearch(kWords);
    if (k.nodes().size() < 3) {
        state.SkipWithError("the search found nothing");
        return;
    }
    // The bare statements of every table the search counts, hits or not.
    QStringList tables{QStringLiteral("d_vol1"), QStringLiteral("d_file1")};
    // Two archive tables and ten libraries make 12 statements, the number reported as "tables".
    for (int i = 1; i <= kLibraries; ++i)
        tables << QStringLiteral("W_QT%1").arg(100 + i);
    std::vector<std::unique_ptr<QSqlQuery>> bare;
    for (const QString& table : tables) {
        // The comparison is case-sensitive: d_vol1 and d_file1 get the archive scope, W_QT101 and
        // the others the library scope. Writing the archive names in capitals would give them the
        // wrong one.
        const bool archiveTable = table.startsWith(QLatin1String("d_"));
        // The conditions are built once, outside the loop, so the bare side pays for the counting
        // alone while NewSearch() builds its conditions anew each time.
        const TableConditions c = BuildTableConditions(a->db(), table, archiveTable ? k.ArchiveScope() : KeywordSearch::LibraryScope(),
                                                       KeywordWords(kWords), archiveTable);
        auto q = std::make_unique<QSqlQuery>(a->db().handle());
        q->setForwardOnly(true);
        q->prepare(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + c.keywordCondition);
        bare.push_back(std::move(q));
    }
    // Two clocks of its own, because the time the framework reports covers both halves of the loop
    // together.
    double searchMs = 0, bareMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        k.NewSearch(kWords);
        searchMs += double(t.nsecsElapsed()) / 1e6;
        t.restart();
        qint64 sum = 0;
        for (auto& q : bare) {
            q->exec();
            q->next();
            sum += q->value(0).toLongLong();
        }
        benchmark::DoNotOptimize(sum);
        bareMs += double(t.nsecsElapsed()) / 1e6;
    }
    const double n = double(state.iterations());
    state.counters["tables"] = double(bare.size());
    state.counters["search_ms"] = searchMs / n;
    state.counters["bare_ms"] = bareMs / n;
    // 1 would mean no cost beyond the counting; 120 ms against 100 ms gives 1.2. The number of
    // iterations cancels out.
    state.counters["ratio"] = bareMs > 0 ? searchMs / bareMs : 0;
}

void BM_Refine_Ratio(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    Session session = a->session();
    KeywordSearch k(session, kFonds);
    k.NewSearch(kFirst);
    // Built from the unrefined tree, with the refinement added to each table's condition, so it
    // counts what Refine() has to count.
    BareCounts bare(a->db(), k, kRefinement);
    double refineMs = 0, bareMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Refine() works on the current result. Searching again, untimed, gives every iteration
        // the same unrefined tree instead of one already narrowed.
        k.NewSearch(kFirst);
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        if (!k.Refine(kRefinement)) {
            state.SkipWithError("the refinement failed");
            return;
        }
        refineMs += double(t.nsecsElapsed()) / 1e6;
        t.restart();
        benchmark::DoNotOptimize(bare.run());
        bareMs += double(t.nsecsElapsed()) / 1e6;
    }
    const double n = double(state.iterations());
    // Only tables that are nodes of the first search's tree, so it can differ from the 12 of
    // BM_Search_Ratio.
    state.counters["tables"] = double(bare.queries.size());
    state.counters["refine_ms"] = refineMs / n;
    state.counters["bare_ms"] = bareMs / n;
    state.counters["ratio"] = bareMs > 0 ? refineMs / bareMs : 0;
}

}  // namespace

// Left open at the end so that each use can chain further settings, as the two lines below do with
// Iterations.
#define BOTH(b) BENCHMARK(b)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond)
BOTH(BM_Search_Ratio)->Iterations(3);
BOTH(BM_Refine_Ratio)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The archives are dropped while the application object still exists.
    bench::DropSharedArchives();
    return 0;
}
