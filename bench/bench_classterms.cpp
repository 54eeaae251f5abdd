// SPDX-License-Identifier: GPL-3.0-or-later
// Classification tables and subject terms beside the bare statements they stand on, on SQLite
// and (when the test command's PostgreSQL server is reachable) on PostgreSQL: the class tree of
// 20,000 classes beside one select of the table, an import of those classes from an FLB file
// beside bare prepared inserts of the same rows, an import of 100,000 subject terms beside bare
// prepared inserts of the same rows, and the classification indexing of a title of 200
// characters over 100,000 index words beside one select of the word list.
#include "BenchSession.h"
#include "core/DbRoutines.h"
#include "platform/FileChoice.h"
#include "settings/ClassExchange.h"
#include "settings/ClassificationTables.h"
#include "settings/SubjectTerms.h"
#include "views/TVFMLoader.h"
#include "views/ViewContext.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <benchmark/benchmark.h>

using namespace pelor;

namespace {

// Measures the program's classification and subject-term routines against plain SQL over the same
// tables. Every benchmark works on one of two lazily built sessions, one for each database, whose
// tables `fill` has created and loaded, so a benchmark sees what earlier ones left in them. The
// import benchmarks drive the real routines without a user: file names and answers are queued
// beforehand, and each call uses up what was queued for it. Writing benchmarks therefore clear or
// replace their rows in every round, while reading ones leave the tables alone. `main` must
// release both sessions before the application object goes.
constexpr int kClasses = 20000;
constexpr int kTerms = 100000;
constexpr int kWords = 100000;

using Fixture = bench::SessionFixture;

// Both term benchmarks take their text from here, so they write the same rows. Different numbers
// give different terms, which the primary key on ZTCMC requires.
QString termOf(int i) { return QStringLiteral("主题词%1").arg(i); }

bool fill(Database& db)
{
    // The results of the drops are ignored, because a table that is not there is no failure; the
    // creates below are checked.
    for (const char* t : {"S_LJF", "D_CLASSIFY3", "P_ZTC", "S_ZDSYFLH"})
        db.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
    const QStringList ddl{
        "CREATE TABLE S_LJF (DID int not null PRIMARY KEY, LIBCODE int, LJF varchar(64), BZ varchar(64))",
        "CREATE TABLE D_CLASSIFY3 (DID int not null PRIMARY KEY, PID int, FLCODE varchar(128), FLMC varchar(128), "
        "BZ varchar(64), ZDBYMC varchar(128))",
        "CREATE TABLE P_ZTC (ZTCMC varchar(64) not null PRIMARY KEY, BZ varchar(64))",
        "CREATE TABLE S_ZDSYFLH (DID int not null PRIMARY KEY, PID int, LIBCODE varchar(128), SYGJZ varchar(128))",
    };
    for (const QString& s : ddl)
        if (!db.exec(s))
            return false;
    // Opened after the tables exist, so that one transaction takes all the rows. The commit is the
    // last link of the && chain and is reached only when every insert has succeeded.
    Transaction t(db);
    return db.exec("INSERT INTO S_LJF VALUES(1,3,'-',NULL)")
           // 20 top classes, 50 under each, the rest under those.
           && bench::InsertRows(db, "INSERT INTO D_CLASSIFY3(DID,PID,FLCODE,FLMC) VALUES", 4, kClasses, [](int i) {
                  const int did = i + 1;
                  // Classes 21 to 70 get parent 1 and 971 to 1020 get parent 20. From 1021 on the
                  // parents run through 21 to 1020 in turn: 1021 goes under 21, 2020 under 1020
                  // and 2021 under 21 again. The tree is thus three levels deep, with 18 or 19
                  // classes under each one of the second level.
                  const int pid = did <= 20 ? 0 : did <= 1020 ? (did - 21) / 50 + 1 : (did - 1021) % 1000 + 21;
                  return QVariantList{did, pid, QStringLiteral("C%1").arg(did), QStringLiteral("类目%1").arg(did)};
              })
           && bench::InsertRows(db, "INSERT INTO S_ZDSYFLH VALUES", 4, kWords, [](int i) {
                  // The remainder spreads the words evenly, five to a class: words 0, 20000,
                  // 40000, 60000 and 80000 all point to class 1. The "3" is the library code that
                  // BM_IndexTitle sets on its loader.
                  return QVariantList{i + 1, i % kClasses + 1, QStringLiteral("3"), QStringLiteral("索引词%1").arg(i)};
              })
           && t.commit();
}

// Kept at namespace scope so that the tables are built once and shared by all benchmarks. Left
// alone, these would be destroyed after `main` has returned, too late for Qt's database
// connections, hence the resets there.
std::unique_ptr<Fixture> made[2];

Fixture* fixture(bool postgres) { return bench::SessionOf(made, postgres, fill); }

void BM_ClassBareSelect(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state)
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::ReadAll(f->dm.DBServer, "SELECT DID,PID,FLCODE,FLMC FROM D_CLASSIFY3 ORDER BY DID"));
}

void BM_ClassTree(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state)
    ClassificationTables tables(*f->session);
    // Type 3 goes with the table D_CLASSIFY3 and the S_LJF row that `fill` made.
    tables.ChooseType(3);
    for (auto _ : state) {
        QList<ClassTreeNode> tops;
        // `fill` gives parent 0 to classes 1 to 20 only, so a complete tree has exactly 20 top
        // nodes. The list is new in each round and cannot hold nodes from the one before.
        if (!tables.LoadTree(tops) || tops.size() != 20)
            state.SkipWithError("tree not read");
    }
}

// The classes exported once to an FLB database file, imported anew at each round.
void BM_ClassesBareInserts(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state)
    Database& db = f->dm.DBServer;
    // A table apart, so that the rows of D_CLASSIFY3 stay as the other benchmarks need them. The
    // result is not checked, since a repeated run finds the table already there. It has to stay
    // outside the transaction below: on PostgreSQL a failed statement would make every later one
    // in that transaction fail too.
    db.exec(QStringLiteral("CREATE TABLE D_CLASSIFY4 (DID int not null PRIMARY KEY, PID int, FLCODE varchar(128), "
                           "FLMC varchar(128), BZ varchar(64), ZDBYMC varchar(128))"));
    const QString sql = QStringLiteral("INSERT INTO D_CLASSIFY4(DID,PID,FLCODE,FLMC,BZ) VALUES(?,?,?,?,?)");
    for (auto _ : state) {
        db.begin();
        // Clears the rows of the round before, whose DIDs would otherwise collide with the primary
        // key. The delete is inside the timed part, unlike the one in `emptyTerms`.
        db.exec(QStringLiteral("DELETE FROM D_CLASSIFY4"));
        auto q = db.prepared(sql);
        for (int i = 0; i < kClasses; ++i)
            db.execute(q, sql, {i + 1, i / 50, QStringLiteral("C%1").arg(i + 1), QStringLiteral("类目%1").arg(i + 1), QString()});
        db.commit();
    }
}

void BM_ClassesImport(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state)
    ClassificationTables tables(*f->session);
    tables.ChooseType(3);
    const QString file = f->dir.filePath(QStringLiteral("flb.mdb"));
    ScriptedFileChoice files;
    files.queue(file);
    // Exported once before the loop, so the export is not timed. It uses up the first queued file
    // name; each import needs one of its own.
    if (!ExportClassTable(tables, files)) {
        state.SkipWithError("not exported");
        return;
    }
    for (auto _ : state) {
        files.queue(file);
        // Answers the question the import asks. One answer is queued for each round, in step with
        // the one file name.
        f->prompter.queueAnswers({true});
        if (!ImportClassTable(tables, files))
            state.SkipWithError("not imported");
    }
}

void emptyTerms(benchmark::State& state, Database& db)
{
    // The clock stands still during the delete, so the term benchmarks time only the writing.
    // Without the delete the second round would offer ZTCMC values that the primary key already
    // holds.
    state.PauseTiming();
    db.exec(QStringLiteral("DELETE FROM P_ZTC"));
    state.ResumeTiming();
}

void BM_TermsBareInserts(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state)
    Database& db = f->dm.DBServer;
    const QString sql = QStringLiteral("INSERT INTO P_ZTC(ZTCMC) VALUES(?)");
    for (auto _ : state) {
        // Called before `begin`, so that the delete is not part of the transaction being timed.
        emptyTerms(state, db);
        db.begin();
        auto q = db.prepared(sql);
        for (int i = 0; i < kTerms; ++i)
            db.execute(q, sql, {termOf(i)});
        db.commit();
    }
}

void BM_TermsImport(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state)
    const QString file = f->dir.filePath(QStringLiteral("terms.txt"));
    {
        // The inner block matters: the stream is destroyed first and flushes its buffer into the
        // file, then the file closes. Without it the import could read a file whose end is still
        // in memory.
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        QTextStream s(&out);
        for (int i = 0; i < kTerms; ++i)
            s << termOf(i) << "\r\n";
    }
    Database& db = f->dm.DBServer;
    for (auto _ : state) {
        emptyTerms(state, db);
        // A new list is made and opened after the table is emptied, so it starts from no terms in
        // each round. Its opening is part of the measured time.
        SubjectTermList list(*f->session);
        list.Open();
        f->prompter.queueAnswers({true});
        if (!list.Import(file))
            state.SkipWithError("not imported");
    }
}

void BM_IndexBareSelect(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state)
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::ReadAll(f->dm.DBServer, "SELECT DID,PID,LIBCODE,SYGJZ FROM S_ZDSYFLH"));
}

void BM_IndexTitle(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state)
    views::ViewContext ctx(*f->session);
    views::TVFMLoader loader(ctx);
    loader.LibCode = QStringLiteral("3");
    views::FormControl title;
    QString text;
    // Ten pieces of 5 characters and then pieces of 6 bring the text to 194 characters, the first
    // length not below 190.
    for (int i = 0; text.size() < 190; ++i)
        text += QStringLiteral("关于档案%1").arg(i);
    // The 8 characters added make 202, and the cut to 200 leaves the title ending in 索引词999. That
    // is the index word of i = 999, which `fill` put under class 1000, so the search has a word to
    // find at the very end of the title.
    title.text = (text + QStringLiteral("索引词99999")).left(200);
    loader.TitleEdit = &title;
    views::FormControl edit;
    edit.kind = views::etEdit;
    for (auto _ : state) {
        // Emptied in each round, so that the check below sees what this round wrote and not an
        // earlier result.
        edit.text.clear();
        loader.AutoIndexClass(edit, nullptr);
        if (edit.text.isEmpty())
            state.SkipWithError("no class found");
    }
}

}  // namespace

// No iteration count is given for the reading benchmarks, so the library chooses one from the time
// a round takes. The writing ones below have fixed counts, the same for a routine and its bare
// partner.
BENCHMARK(BM_ClassBareSelect)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassTree)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
// A round on SQLite is short: more of them make a repetition long enough to outlast the load of a
// shared machine.
BENCHMARK(BM_ClassesBareInserts)->Arg(0)->ArgName("postgres")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ClassesBareInserts)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ClassesImport)->Arg(0)->ArgName("postgres")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ClassesImport)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TermsBareInserts)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TermsImport)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_IndexBareSelect)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexTitle)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Comes before any fixture, as Qt's SQL drivers are plugins and need the application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Closes the connections while the application object still exists.
    made[0].reset();
    made[1].reset();
    return 0;
}
