// SPDX-License-Identifier: GPL-3.0-or-later
// Export and import of grid rows over the benchmark archive (a file table of a million rows of
// 40 columns), on SQLite and (when the test command's PostgreSQL server is reachable) on
// PostgreSQL. The import of 100,000 rows through the grid in one transaction stands beside the
// bare prepared insert of the same rows, read from the same file; with two duplicate fields it is
// a figure of its own. The export of every row to a dBASE table and to a workbook counts the
// memory it grows.
#include "ArchiveFixture.h"
#include "BenchMemory.h"
#include "controls/exchange/GridExchange.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/IniFile.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace pelor;
using bench::ArchiveFixture;

namespace {

const QString kTable = QString::fromLatin1(ArchiveFixture::kFiles);
constexpr int kImportRows = 100000;

QTemporaryDir files;

class NoQuestions : public ImportQuestions {
public:
    QString fieldMapping(const QStringList&, const QStringList&) override { return {}; }
    int overrideAnswer() override { return OverrideNone; }
};

ArchiveFixture* archive(bool postgres)
{
    return bench::SharedArchive(postgres, bench::BenchArchiveSize(), [postgres](ArchiveFixture& a) {
        const bool ready = bench::RegisterArchiveCatalogue(
            a, {"S_USER", "S_TBLCODE", "S_XTPXZD", "S_DAWJKZDDY", "S_UPDATECRRP", "S_UPDATEEXP", "S_ZDDYFZB"});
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

std::unique_ptr<ArchiveGrid> fileGrid(ArchiveFixture& a)
{
    auto g = std::make_unique<ArchiveGrid>(a.session());
    g->SetCon(&a.db());
    g->Auser = QStringLiteral("ROOT");
    g->SetTbname(kTable);
    g->BuildSelect();
    g->LoadData();
    return g;
}

void setDuplicates(ArchiveFixture& a, const QString& names)
{
    WriteIniValue(QDir(a.session().programDir).filePath(QStringLiteral("设置.ini")), QStringLiteral("导入重复判断"),
                  QStringLiteral("字段名称"), 1, names, 0, false);
}

// The first 100,000 rows of the file table, every column, as a database file (made once).
QString importSource(ArchiveFixture& a, bool postgres)
{
    const QString path = files.filePath(postgres ? QStringLiteral("pg.mdb") : QStringLiteral("lite.mdb"));
    if (QFile::exists(path))
        return path;
    auto g = fileGrid(a);
    g->Marks().markRange(0, std::min(kImportRows, g->Adq().recordCount()) - 1);
    ScriptedFileChoice choice;
    choice.queue(path);
    SilentProgress progress;
    NoQuestions questions;
    a.prompter().queueAnswers({false});  // every column
    GridExchange(*g, choice, progress, questions).ExportData();
    return path;
}

int maxDid(ArchiveFixture& a) { return a.db().scalar(QStringLiteral("SELECT MAX(DID) FROM D_FILE1")).toInt(); }

void dropImported(ArchiveFixture& a, int above)
{
    a.db().exec(QStringLiteral("DELETE FROM D_FILE1 WHERE DID>?"), {above});
}

void importThroughGrid(benchmark::State& state, const QString& duplicates)
{
    NEED_ARCHIVE(state);
    const QString source = importSource(*a, state.range(0) == 1);
    setDuplicates(*a, duplicates);
    int imported = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int before = maxDid(*a);
        auto g = fileGrid(*a);
        g->Adq().recordCount();
        ScriptedFileChoice choice;
        choice.queue(source);
        SilentProgress progress;
        NoQuestions questions;
        const quint64 statements = a->db().statementCount();
        state.ResumeTiming();
        if (!GridExchange(*g, choice, progress, questions).ImportData(true)) {
            fprintf(stderr, "import: %s\n", qPrintable(a->prompter().texts().join(QLatin1Char('|'))));
            state.SkipWithError("import failed");
            dropImported(*a, before);
            break;
        }
        state.PauseTiming();
        state.counters["statements"] = double(a->db().statementCount() - statements);
        imported = a->db().scalar(QStringLiteral("SELECT COUNT(*) FROM D_FILE1 WHERE DID>?"), {before}).toInt();
        dropImported(*a, before);
        // The grid is made and let go untimed, as the bare insert's is.
        g.reset();
        state.ResumeTiming();
    }
    setDuplicates(*a, QString());
    state.counters["rows"] = imported;
    state.counters["rows_per_s"] = benchmark::Counter(double(imported), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Import100k_Grid(benchmark::State& state) { importThroughGrid(state, QString()); }

// Two duplicate fields: every row looked up (a few hundred per statement), none found.
void BM_Import100k_TwoDuplicateFields_Grid(benchmark::State& state)
{
    importThroughGrid(state, QStringLiteral("题名+年度"));
}

// The same with an index on the first duplicate field.
void BM_Import100k_TwoDuplicateFieldsIndexed_Grid(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    a->db().exec(QStringLiteral("CREATE INDEX IX_D_FILE1_TITLE ON D_FILE1(TITLE)"));
    importThroughGrid(state, QStringLiteral("题名+年度"));
    a->db().exec(a->db().dialect().dropIndex(QStringLiteral("IX_D_FILE1_TITLE"), kTable));
}

// The same rows read from the same file and written by one prepared insert in one transaction;
// with savepoints, each row in a savepoint of its own as the import writes them.
void bareInsert(benchmark::State& state, bool savepoints)
{
    NEED_ARCHIVE(state);
    const QString source = importSource(*a, state.range(0) == 1);
    auto g = fileGrid(*a);
    QString error;
    auto reader = OpenExchangeReader(ExchangeFormat::Database, source, kTable, &error);
    if (!reader) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    // The file columns that are table columns, the row number apart.
    QStringList names;
    QList<int> at;
    const QStringList sourceNames = reader->columnNames();
    for (int s = 0; s < sourceNames.size(); ++s) {
        const int c = g->Adq().columnIndex(sourceNames[s]);
        const QString f = c < 0 ? QString() : g->Adq().column(c).fieldName;
        if (!f.isEmpty() && f.compare(QLatin1String("DID"), Qt::CaseInsensitive) != 0) {
            names << f;
            at << s;
        }
    }
    const QString sql = QStringLiteral("INSERT INTO D_FILE1(DID,") + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES(?")
                        + QStringLiteral(",?").repeated(names.size()) + QLatin1Char(')');
    int imported = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int before = maxDid(*a);
        reader->rewind();
        state.ResumeTiming();
        a->db().begin();
        QSqlQuery q(a->db().handle());
        q.prepare(sql);
        QVariantList row;
        int did = before;
        imported = 0;
        QString failed;
        const Dialect& d = a->db().dialect();
        while (reader->next(row)) {
            if (savepoints)
                a->db().exec(d.savepoint(QStringLiteral("bench_row")));
            q.bindValue(0, ++did);
            for (int k = 0; k < at.size(); ++k)
                q.bindValue(k + 1, a->db().bindable(row[at[k]]));
            if (!q.exec()) {
                failed = q.lastError().text();
                break;
            }
            if (savepoints && !d.releaseSavepoint(QStringLiteral("bench_row")).isEmpty())
                a->db().exec(d.releaseSavepoint(QStringLiteral("bench_row")));
            ++imported;
        }
        a->db().commit();
        if (!failed.isEmpty()) {
            fprintf(stderr, "bare: %s\n", qPrintable(failed));
            state.SkipWithError("insert failed");
            dropImported(*a, before);
            break;
        }
        state.PauseTiming();
        dropImported(*a, before);
        state.ResumeTiming();
    }
    state.counters["rows"] = imported;
    state.counters["rows_per_s"] = benchmark::Counter(double(imported), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Import100k_Bare(benchmark::State& state) { bareInsert(state, false); }
void BM_Import100k_BareSavepoints(benchmark::State& state) { bareInsert(state, true); }

// Every row of the table marked and exported; the memory the process grows meanwhile.
void exportAll(benchmark::State& state, const QString& name)
{
    NEED_ARCHIVE(state);
    auto g = fileGrid(*a);
    const int n = g->Adq().recordCount();
    g->Marks().markAll(n);
    long grown = 0;
    for (auto _ : state) {
        const QString path = files.filePath(name);
        ScriptedFileChoice choice;
        choice.queue(path);
        SilentProgress progress;
        NoQuestions questions;
        a->prompter().queueAnswers({true});  // the visible columns
        const long before = bench::RssKb();
        if (!GridExchange(*g, choice, progress, questions).ExportData()) {
            fprintf(stderr, "export: %s\n", qPrintable(a->prompter().texts().join(QLatin1Char('|'))));
            state.SkipWithError("export failed");
            break;
        }
        grown = std::max(grown, bench::RssKb() - before);
        state.PauseTiming();
        state.counters["file_MB"] = double(QFileInfo(path).size()) / 1048576.0;
        QFile::remove(path);
        state.ResumeTiming();
    }
    state.counters["rows"] = n;
    state.counters["growth_MB"] = double(grown) / 1024.0;
}

void BM_ExportAll_Dbf(benchmark::State& state) { exportAll(state, QStringLiteral("all.dbf")); }
void BM_ExportAll_Xlsx(benchmark::State& state) { exportAll(state, QStringLiteral("all.xlsx")); }

}  // namespace

#define BOTH(b) BENCHMARK(b)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond)->Iterations(1)
BOTH(BM_Import100k_Grid);
BOTH(BM_Import100k_Bare);
BOTH(BM_Import100k_BareSavepoints);
BOTH(BM_Import100k_TwoDuplicateFields_Grid);
BOTH(BM_Import100k_TwoDuplicateFieldsIndexed_Grid);
BOTH(BM_ExportAll_Dbf);
BOTH(BM_ExportAll_Xlsx);

int main(int argc, char** argv)
{
    bench::ZoneAsTheProgramSetsIt();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::DropSharedArchives();
    return 0;
}
