// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzzy search over the benchmark archive's file table of a million rows, on SQLite and (when
// the test command's PostgreSQL server is reachable: PELOR_PG_HOST/PORT/USER) on PostgreSQL: the
// condition built from the field catalogue and counted through the connection, beside the bare
// LIKE scan a person would write by hand over the same columns, run through a plain prepared query.
// The keyword is in no row, so that every column of every row is read.
#include "ArchiveFixture.h"
#include "controls/conditions/FuzzyTerms.h"
#include "core/Query.h"
#include "core/Text.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

using namespace pelor;
using bench::ArchiveFixture;

namespace {

const QString kTable = QString::fromLatin1(ArchiveFixture::kFiles);
const QString kKeyword = QStringLiteral("不在任何一行");

ArchiveFixture* archive(bool postgres)
{
    return bench::SharedArchive(postgres, bench::BenchArchiveSize(), [postgres](ArchiveFixture& a) {
        if (postgres)
            a.db().exec(QStringLiteral("ANALYZE ") + kTable);
        return true;
    });
}

// The statement by hand: every user column, the ones that hold no text read as text where the
// kind needs it.
QString bareStatement(ArchiveFixture& a, bool postgres)
{
    QStringList terms;
    Query q(a.db());
    q.open(QStringLiteral("SELECT FIELDNAME,FIELDTYPE FROM F_") + kTable + QStringLiteral(" WHERE FCATTR<21 ORDER BY DID"));
    for (; !q.eof(); q.next()) {
        const QString f = TrimLow(q.text(QStringLiteral("FIELDNAME")));
        const bool text = q.integer(QStringLiteral("FIELDTYPE")) == 1;
        terms << (text || !postgres ? f : f + QStringLiteral("::text")) + QStringLiteral(" LIKE '%") + kKeyword
                     + QStringLiteral("%'");
    }
    return QStringLiteral("SELECT COUNT(*) FROM ") + kTable + QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" OR "));
}

#define NEED_ARCHIVE(state)                               \
    ArchiveFixture* a = archive(state.range(0) == 1);     \
    if (!a) {                                             \
        state.SkipWithError("no database");               \
        return;                                           \
    }

void BM_Fuzzy_Search(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    Session session = a->session();
    int rows = -1;
    int terms = 0;
    for (auto _ : state) {
        const QString condition = CatalogueFuzzyCondition(session, kTable, kKeyword, {}, false);
        terms = int(condition.count(QStringLiteral(" LIKE ")));
        bool ok = false;
        rows = a->db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + kTable + QStringLiteral(" WHERE ") + condition,
                              {}, &ok).toInt();
        if (!ok)
            state.SkipWithError(qPrintable(a->db().lastError()));
    }
    state.counters["rows"] = rows;
    state.counters["columns"] = terms;
}

void BM_Fuzzy_Bare(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    const QString sql = bareStatement(*a, state.range(0) == 1);
    QSqlQuery q(a->db().handle());
    if (!q.prepare(sql)) {
        state.SkipWithError("cannot prepare");
        return;
    }
    int rows = -1;
    for (auto _ : state) {
        if (!q.exec() || !q.next()) {
            state.SkipWithError("failed");
            return;
        }
        rows = q.value(0).toInt();
        q.finish();
    }
    state.counters["rows"] = rows;
}

}  // namespace

#define BOTH(b) BENCHMARK(b)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond)->Iterations(5)
BOTH(BM_Fuzzy_Search);
BOTH(BM_Fuzzy_Bare);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The connections go before the application.
    bench::DropSharedArchives();
    return 0;
}
