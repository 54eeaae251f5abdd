// SPDX-License-Identifier: GPL-3.0-or-later
// The automatic list of the file association over 20 archive types of 10,000 titles each
// (200,000 titles), beside its bare statements; and relating 10,000 person-name index rows,
// beside the bare prepared lookups and updates; on SQLite and (when the test command's
// PostgreSQL server is reachable) on PostgreSQL.
#include "BenchSession.h"
#include "archive/related/FileAssociation.h"
#include "archive/related/PersonIndex.h"
#include "core/DbRoutines.h"
#include "core/Query.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace pelor;

namespace {

// These three sizes drive both the table filling and the loops below. The 20 types of 10,000
// titles are read by the automatic list, and the 10,000 index rows by the relating.
constexpr int kTypes = 20;
constexpr int kTitlesPerType = 10000;
constexpr int kIndexRows = 10000;

using Fixture = bench::SessionFixture;

const QStringList kChars{"省", "档", "案", "工", "作", "局", "馆", "年", "报", "表", "计", "划", "会", "议", "纪", "要"};

// Builds a repeatable title from its number alone, so every run searches the same text. Six
// characters are picked from kChars, then the number modulo 97 is appended. For i=21 the picks are
// 0, 12, 8, 4, 0 and 12, which gives 省会报作省会21. Different numbers may give the same title, and i
// must not be negative, or the index would be too.
QString TitleOf(int i)
{
    QString t;
    for (int k = 0; k < 6; ++k)
        t += kChars[(i * (k + 3) + k * 7 + i / 13) % kChars.size()];
    return t + QString::number(i % 97);
}

// Results are ignored on purpose, because on a new database none of these tables exists and each
// DROP simply fails. A table added to fill() has to be added here as well, or its CREATE fails on
// the next run against a kept database.
void drop(Database& db)
{
    QStringList tables{"S_DALX", "W_WJKGL", "D_FILE900", "F_D_FILE900", "D_FILE901", "F_D_FILE901"};
    for (int c = 1; c <= kTypes; ++c)
        tables << QStringLiteral("D_FILE%1").arg(c);
    for (const QString& t : tables)
        db.exec(QStringLiteral("DROP TABLE ") + t);
}

bool fill(Database& db)
{
    // This runs before the transaction opens. PostgreSQL aborts a whole transaction at its first
    // failing statement, so a DROP of a table that is not there would spoil all the inserts.
    drop(db);
    QStringList ddl{"CREATE TABLE S_DALX (DID int, CODE int, CHNAME varchar(40), HASVOL int, STATUS int)",
                    "CREATE TABLE W_WJKGL (DID int, WJKMC varchar(40), TBLTYPE int)",
                    "CREATE TABLE D_FILE900 (DID int not null PRIMARY KEY, PID int, STATUS int, WH varchar(20))",
                    "CREATE TABLE F_D_FILE900 (DID int, FIELDNAME varchar(30), CHNAME varchar(30), FCATTR int)",
                    "CREATE TABLE D_FILE901 (DID int not null PRIMARY KEY, PID int, STATUS int, WH varchar(20))",
                    "CREATE TABLE F_D_FILE901 (DID int, FIELDNAME varchar(30), CHNAME varchar(30), FCATTR int)",
                    "CREATE INDEX IX_D_FILE901_WH ON D_FILE901 (WH)"};
    for (int c = 1; c <= kTypes; ++c)
        ddl << QStringLiteral("CREATE TABLE D_FILE%1 (DID int not null PRIMARY KEY, TITLE varchar(100), STATUS int)").arg(c);
    for (const QString& s : ddl)
        if (!db.exec(s))
            return false;
    // One transaction covers all the inserts, which spares a commit per batch. Any failure turns
    // ok false, the remaining inserts are skipped and the commit is never reached.
    Transaction t(db);
    bool ok = bench::InsertRows(db, "INSERT INTO S_DALX VALUES", 5, kTypes, [](int i) {
        return QVariantList{i + 1, i + 1, QStringLiteral("类型%1").arg(i + 1), 0, 0};
    });
    for (int c = 1; ok && c <= kTypes; ++c)
        ok = bench::InsertRows(db, QStringLiteral("INSERT INTO D_FILE%1 VALUES").arg(c), 3, kTitlesPerType, [c](int i) {
            // Numbers run on across the types: type 1 takes 1, 21, 41 and so on, type 20 takes 20,
            // 40, 60, up to 200,000. No two rows share a number, so the tables do not hold copies
            // of one another.
            return QVariantList{i + 1, TitleOf(i * kTypes + c), 0};
        });
    // Row n holds the value W(n-1) in both D_FILE900 and D_FILE901, so each index row has exactly
    // one partner, the one with its own DID. The F_ tables give the WH column its caption 文号, the
    // name used when relating.
    ok = ok && db.exec("INSERT INTO F_D_FILE900 VALUES (1,'WH','文号',0)") &&
         db.exec("INSERT INTO F_D_FILE901 VALUES (1,'WH','文号',0)") &&
         bench::InsertRows(db, "INSERT INTO D_FILE900 VALUES", 4, kIndexRows,
                           [](int i) { return QVariantList{i + 1, 0, 0, QStringLiteral("W%1").arg(i)}; }) &&
         bench::InsertRows(db, "INSERT INTO D_FILE901 VALUES", 4, kIndexRows,
                           [](int i) { return QVariantList{i + 1, 0, 0, QStringLiteral("W%1").arg(i)}; });
    return ok && t.commit();
}

// The fixtures outlive a single benchmark, so the filling is not repeated for each one. main()
// empties the array itself.
std::unique_ptr<Fixture> made[2];

Fixture* fixture(bool postgres) { return bench::SessionOf(made, postgres, fill); }

const QStringList kKeywords{"省", "档", "案", "工", "作"};

void BM_AutomaticList(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state)
    Database& db = f->session->db();
    // The list of libraries is read once, outside the timed loop, so only the search itself is
    // measured.
    const QList<RelatedLibrary> libs = RelatedLibraries(db);
    int rows = 0;
    for (auto _ : state) {
        QList<AutomaticRow> found;
        // The 3 is the least number of keywords a title must hold, the same bound as
        // HAVING(COUNT(*))>=3 in the bare version. Change both together, or the two row counters
        // no longer compare.
        RunAutomaticList(db, libs, kKeywords, 3, found);
        rows = int(found.size());
    }
    state.counters["rows"] = rows;
}

// The same statements with the keywords written into them, read row by row.
void BM_AutomaticListBare(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state)
    Database& db = f->session->db();
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (int c = 1; c <= kTypes; ++c) {
            QStringList parts;
            for (const QString& k : kKeywords)
                parts << QStringLiteral(" SELECT DISTINCT TITLE FROM D_FILE%1 WHERE STATUS=0 AND TITLE LIKE '%%2%'").arg(c).arg(k);
            Query q(db);
            // DISTINCT lets a title appear once per keyword, and UNION ALL keeps the repeats
            // between keywords, so COUNT(*) is the number of different keywords matched. 省会报作省会21
            // holds 省 and 作, counts 2 and is left out. A plain UNION would reduce every count to
            // 1.
            q.open(QStringLiteral("SELECT TITLE, COUNT(*) FROM(") + parts.join("  UNION ALL") +
                   QStringLiteral(")  A GROUP BY TITLE HAVING(COUNT(*))>=3"));
            for (; !q.eof(); q.next()) {
                benchmark::DoNotOptimize(q.value(0).toString());
                benchmark::DoNotOptimize(q.value(1).toInt());
                ++rows;
            }
        }
    }
    state.counters["rows"] = rows;
}

// The DIDs 1 to kIndexRows, the same ones that fill() gives to D_FILE900.
QList<int> IndexDids()
{
    QList<int> dids;
    for (int i = 1; i <= kIndexRows; ++i)
        dids << i;
    return dids;
}

void BM_RelateIndexRows(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state)
    Database& db = f->session->db();
    const QList<int> dids = IndexDids();
    int related = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The previous iteration left its partners in PID. Setting them back to 0 gives each
        // iteration the same unrelated rows, and the pause keeps this update out of the measured
        // time.
        db.exec("UPDATE D_FILE900 SET PID=0");
        state.ResumeTiming();
        related = RelateIndexRows(db, "D_FILE900", "D_FILE901", {{"文号", "文号", "WH", "WH"}}, dids).related;
    }
    state.counters["related"] = related;
}

// One prepared read, lookup and update per row in one transaction.
void BM_RelateIndexRowsBare(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state)
    Database& db = f->session->db();
    const QList<int> dids = IndexDids();
    int related = 0;
    for (auto _ : state) {
        state.PauseTiming();
        db.exec("UPDATE D_FILE900 SET PID=0");
        state.ResumeTiming();
        related = 0;
        // Begin and commit both lie inside the timed part, so the cost of the one commit is
        // measured along with the 10,000 updates.
        db.begin();
        Query in(db), out(db);
        for (int did : dids) {
            in.open("Select WH,DID From D_FILE900 Where DID=?", {did});
            const QVariant wh = in.value(0);
            in.close();
            // Two rows are enough to tell a single match from an ambiguous one, so the lookup need
            // not read further.
            out.open("Select DID From D_FILE901 Where STATUS=0 And WH=? LIMIT 2", {wh});
            QList<int> found;
            for (; !out.eof(); out.next())
                found << out.value(0).toInt();
            out.close();
            // Only a single match is related; none or two leave PID at 0. For did 5 the value is
            // W4, found is {5}, and PID becomes 5.
            if (found.size() == 1 && db.exec("Update D_FILE900 Set PID=? Where DID=?", {found[0], did}))
                ++related;
        }
        db.commit();
    }
    state.counters["related"] = related;
}

}  // namespace

BENCHMARK(BM_AutomaticList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutomaticListBare)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelateIndexRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelateIndexRowsBare)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The PostgreSQL database is the server's own: what the run made goes again.
    for (auto& f : made) {
        // The drop needs the fixture's open session, so it comes before the reset. Resetting here
        // also destroys the fixtures while app still exists; left to static destruction, they
        // would go after it.
        if (f && f->ok)
            drop(f->session->db());
        f.reset();
    }
    return 0;
}
