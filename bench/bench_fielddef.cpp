// SPDX-License-Identifier: GPL-3.0-or-later
// Changing a column's type in the file table of the benchmark archive (1,000,000 rows unless
// PELOR_BENCH_FILES says otherwise) through the field-definition grid, beside the bare
// INSERT … SELECT copy of the same rows into a table of the same definition. On SQLite the change
// rebuilds the table; on PostgreSQL the server rewrites it. The counter "ratio" is change / copy.
#include "ArchiveFixture.h"

#include "controls/fielddef/FieldDefGrid.h"
#include "controls/fielddef/FieldDefStatements.h"
#include "core/DbRoutines.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

using namespace pelor;
using namespace pelor::bench;

namespace {

// The file table's definition as stored, the column BC given the other numeric type.
bool changeColumnType(ArchiveFixture& a, QString& error)
{
    FieldDefGrid g(a.session());
    g.Connection = &a.db();
    g.TableName = QLatin1String(ArchiveFixture::kFiles);
    g.ClearRows();
    g.LoadDefinition();
    const int fn = g.columns().IndexOfCol(QStringLiteral("字段名"));
    for (int r = 1; r <= g.model().DefinitionRows(); ++r)
        if (g.model().cell(fn, r) == QLatin1String("BC"))
            g.model().setCell(kColType, r,
                              g.model().cell(kColType, r) == QStringLiteral("整数")
                                  ? QStringLiteral("实数")
                                  : QStringLiteral("整数"));
    a.prompter().clear();
    a.prompter().queueAnswers({true});
    const bool ok = g.SaveDefinition();
    if (!ok)
        error = a.prompter().texts().join(QStringLiteral(" | "));
    return ok;
}

void BM_FileTableTypeChangeVsCopy(benchmark::State& state)
{
    ArchiveFixture* shared = SharedArchive(state.range(0) == 1, BenchArchiveSize());
    if (!shared) {
        state.SkipWithError("no archive");
        return;
    }
    ArchiveFixture& a = *shared;
    Database& db = a.db();
    const QString copy = QStringLiteral("COPY_D_FILE1");
    // The copy's table has the file table's definition, taken from its catalogue.
    FieldDefGrid def(a.session());
    def.Connection = &db;
    def.TableName = QLatin1String(ArchiveFixture::kFiles);
    def.ClearRows();
    def.LoadDefinition();
    QList<FdColumn> columns;
    for (int r = 1; r <= def.model().DefinitionRows(); ++r)
        columns.append({def.model().cell(kColFieldName, r), def.model().cell(kColType, r),
                        def.model().cell(kColLength, r), !def.model().cell(kColNotNull, r).isEmpty(),
                        false});
    // Columns named, as a rebuild names them: SQLite copies "SELECT *" between tables of one
    // definition page by page, which no change of a column's type can use.
    QStringList listed;
    for (const FdColumn& c : columns)
        listed.append(db.dialect().sqlName(c.name));
    const QString names = listed.join(QLatin1Char(','));
    double changeMs = 0, copyMs = 0;
    for (auto _ : state) {
        DropTable(db, copy);
        if (!db.exec(CreateTableSql(db.dialect(), copy, columns))) {
            state.SkipWithError(qPrintable(db.lastError()));
            return;
        }
        QElapsedTimer t;
        t.start();
        if (!db.exec(QStringLiteral("INSERT INTO %1(%3) SELECT %3 FROM %2")
                         .arg(copy, def.TableName, names))) {
            state.SkipWithError(qPrintable(db.lastError()));
            return;
        }
        const double c = t.nsecsElapsed() / 1e6;
        DropTable(db, copy);
        QString error;
        t.restart();
        if (!changeColumnType(a, error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        const double m = t.nsecsElapsed() / 1e6;
        copyMs += c;
        changeMs += m;
        state.SetIterationTime(m / 1000.0);
    }
    state.counters["copy_ms"] = copyMs / state.iterations();
    state.counters["change_ms"] = changeMs / state.iterations();
    state.counters["ratio"] = changeMs / copyMs;
    state.counters["rows"] =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + def.TableName).toDouble();
}

}  // namespace

BENCHMARK(BM_FileTableTypeChangeVsCopy)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("postgres")
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DropSharedArchives();
    return 0;
}
