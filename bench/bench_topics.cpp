// SPDX-License-Identifier: GPL-3.0-or-later
// Topic libraries over the million-row benchmark archive, on SQLite and (when the test command's
// PostgreSQL server is reachable) on PostgreSQL:
// - adding 10,000 marked files to a library (AddToTopicLibrary from a loaded grid) beside the bare
//   INSERT … SELECT of the same rows in the same lists of 500, in one transaction;
// - 档案编研 choosing a library of 100,000 entries beside the archive grid's own load of the
//   same table and limit.
#include "ArchiveFixture.h"
#include "controls/fielddef/FieldDefGrid.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/Query.h"
#include "core/UserState.h"
#include "use/topics/AddToTopic.h"
#include "use/topics/Compilation.h"
#include "use/topics/TopicCatalogue.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace pelor;

namespace {

// Target number of marked files, which step() turns into a spacing between DIDs. The real count
// depends on the archive's size and on how many of the picked rows have STATUS=0.
constexpr int kMarked = 10000;
constexpr int kEntries = 100000;
// At file scope because sessions keep its address in their state member, so it has to outlive
// them.
AppState g_state;

// Spacing between marked DIDs: 1,000,000 files give 100, so DIDs 100, 200, 300 and so on are
// picked. Below 10,000 files the integer division yields 0, which qMax lifts to 1 because the
// result becomes the divisor in DID%step.
int step(int files) { return qMax(1, files / kMarked); }

// Setup callback handed to SharedArchive. The topic tables must be created before the closing
// INSERT, which fills T_ZTK2.
bool ready(bench::ArchiveFixture& a)
{
    if (!bench::RegisterArchiveCatalogue(a, {"S_ZTKML", "S_DAWJKZDDY"}))
        return false;
    Session s = a.session();
    // Library 1 starts empty as the target of the two adding benchmarks; library 2 is filled below
    // for the two loading ones.
    for (int library : {1, 2}) {
        FieldDefGrid g(s);
        LoadTopicDefinition(s, g, library);
        if (!CreateTopicTable(s, g, QStringLiteral("专题%1").arg(library)))
            return false;
    }
    Database& db = a.db();
    int did = 1;
    // Writes three rows, DID 1 to 3, each pairing a column of D_FILE1 with the column of the same
    // name in T_ZTK1. The bare INSERT copies these three columns too, so the two lists have to
    // change together.
    for (const char* f : {"TITLE", "KEYWORD", "ND"})
        if (!db.exec("INSERT INTO S_DAWJKZDDY(DID,SRCTBL,DSTTBL,SFIELD,DFIELD,DYGZ) VALUES(?,'D_FILE1','T_ZTK1',?,?,'')",
                     {did++, QString::fromLatin1(f), QString::fromLatin1(f)}))
            return false;
    // Library 2 holds 100,000 entries.
    return db.exec(QStringLiteral("INSERT INTO T_ZTK2(DID,ZTKID,STATUS,SRCTBL,PID,CREATOR,TITLE,KEYWORD,ND) "
                                  "SELECT DID,-1,0,'D_FILE1',DID,'u',TITLE,KEYWORD,ND FROM D_FILE1 WHERE DID<=?"),
                   {kEntries});
}

// Benchmark argument 1 selects PostgreSQL, 0 SQLite. On null the run is already marked as skipped,
// so the caller only has to return.
bench::ArchiveFixture* archive(benchmark::State& state)
{
    bench::ArchiveFixture* a = bench::SharedArchive(state.range(0) == 1, bench::BenchArchiveSize(), ready);
    if (!a)
        state.SkipWithError("no database");
    return a;
}

// Used by both adding benchmarks so that they copy the same rows; a million files give "STATUS=0
// AND DID%100=0".
QString markedLimit()
{
    return QStringLiteral("STATUS=0 AND DID%") + QString::number(step(bench::BenchArchiveSize().files)) + QStringLiteral("=0");
}

Session userSession(bench::ArchiveFixture& a)
{
    Session s = a.session();
    g_state.CurrentUser.UserCode = QStringLiteral("u1");
    s.state = &g_state;
    return s;
}

// Runs with the clock stopped, so the DELETE is not measured. Each iteration then starts from an
// empty table; the bare INSERT takes the source DIDs as they are, so leftover rows would repeat
// them.
void emptyLibrary(benchmark::State& state, bench::ArchiveFixture& a)
{
    state.PauseTiming();
    a.db().exec(QStringLiteral("DELETE FROM T_ZTK1"));
    a.prompter().clear();
    state.ResumeTiming();
}

void BM_BareInsertSelect(benchmark::State& state)
{
    bench::ArchiveFixture* a = archive(state);
    if (!a)
        return;
    Database& db = a->db();
    // The keys are collected before the timed loop, as the grid's load and marking are in
    // BM_AddToTopicLibrary.
    std::vector<qint64> keys;
    Query q(db);
    q.open(QStringLiteral("SELECT DID FROM D_FILE1 WHERE ") + markedLimit() + QStringLiteral(" ORDER BY DID"));
    for (; !q.eof(); q.next())
        keys.push_back(q.value(0).toLongLong());
    q.close();
    const Dialect& d = db.dialect();
    // The placeholder for CREATETIME comes before those of the IN list, which is why binds starts
    // with now and the keys follow.
    const QString head = QStringLiteral("INSERT INTO T_ZTK1(DID,ZTKID,STATUS,SRCTBL,PID,CREATOR,CREATETIME,ATTACHED,TITLE,KEYWORD,ND) "
                                        "SELECT DID,-1,0,'D_FILE1',DID,'u1',?,ATTACHED,")
                         + d.castToText("TITLE") + QLatin1Char(',') + d.castToText("KEYWORD") + QLatin1Char(',')
                         + d.castToText("ND") + QStringLiteral(" FROM D_FILE1 WHERE DID IN (");
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state) {
        // One transaction spans the chunks of an iteration, and it is committed before
        // emptyLibrary deletes the rows.
        Transaction tx(db);
        // The last chunk may be shorter, so the placeholders are rebuilt each time. With chunks of
        // 500, 10,000 keys take 20 statements of up to 501 binds.
        for (size_t at = 0; at < keys.size(); at += kTopicCopyChunk) {
            QStringList marks;
            QVariantList binds{now};
            for (size_t i = at; i < std::min(keys.size(), at + size_t(kTopicCopyChunk)); ++i) {
                marks << QStringLiteral("?");
                binds << keys[i];
            }
            db.exec(head + marks.join(QLatin1Char(',')) + QLatin1Char(')'), binds);
        }
        tx.commit();
        emptyLibrary(state, *a);
    }
}

void BM_AddToTopicLibrary(benchmark::State& state)
{
    bench::ArchiveFixture* a = archive(state);
    if (!a)
        return;
    Session s = userSession(*a);
    ArchiveGrid grid(s);
    grid.SetCon(&a->db());
    grid.Auser = QStringLiteral("u1");
    // The table, user and limit are set before LoadData, which builds the list that SelectAll then
    // marks.
    grid.Alimit = markedLimit();
    grid.SetTbname(QStringLiteral("D_FILE1"));
    if (!grid.LoadData()) {
        state.SkipWithError("the grid did not load");
        return;
    }
    grid.SelectAll();
    const int marked = grid.MarkedCount();
    for (auto _ : state) {
        // The lambda answers in place of a user choosing library 1, and true accepts the choice.
        // The returned count must equal the marked count, or the timing would cover a partial
        // copy.
        if (AddToTopicLibrary(s, grid, [](TopicChoice& c) {
                c = {1, -1, QStringLiteral("专题1")};
                return true;
            }) != marked)
            state.SkipWithError("not every marked file was added");
        emptyLibrary(state, *a);
    }
    state.counters["marked"] = marked;
}

void BM_GridLoad(benchmark::State& state)
{
    bench::ArchiveFixture* a = archive(state);
    if (!a)
        return;
    Session s = userSession(*a);
    ArchiveGrid grid(s);
    grid.SetCon(&a->db());
    grid.Auser = QStringLiteral("u1");
    grid.Isda = false;
    for (auto _ : state) {
        // The criteria are set again before each load, so no iteration depends on what an earlier
        // one left in the grid.
        grid.Awhere.clear();
        grid.Alimit = QStringLiteral("STATUS=0");
        grid.SetTbname(QStringLiteral("T_ZTK2"));
        if (!grid.LoadData())
            state.SkipWithError("the grid did not load");
    }
}

void BM_CompilationChooseLibrary(benchmark::State& state)
{
    bench::ArchiveFixture* a = archive(state);
    if (!a)
        return;
    Session s = userSession(*a);
    ArchiveGrid grid(s);
    CompilationWorkspace ws(s, grid);
    // Names library 2, the one filled by ready(), so this load covers the same table as
    // BM_GridLoad.
    TopicNode library;
    library.did = 2;
    library.name = QStringLiteral("专题2");
    for (auto _ : state) {
        ws.ChooseNode(library);
        // Success is judged by the grid's data set, which the workspace opens through the grid it
        // was given.
        if (!grid.Adq().isOpen())
            state.SkipWithError("the entries did not load");
    }
}

}  // namespace

BENCHMARK(BM_BareInsertSelect)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddToTopicLibrary)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridLoad)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompilationChooseLibrary)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    bench::ZoneAsTheProgramSetsIt();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Done while app still exists, since Qt's SQL drivers expect an application object.
    bench::DropSharedArchives();
    return 0;
}
