// SPDX-License-Identifier: GPL-3.0-or-later
// 数据汇总 of the national annual report over 300 units beside reading the 300 units' workbooks
// alone: the run adds its registry read, the template copy, the checks, the sums and the
// summary's write to the reads it cannot do without. Argument 0 SQLite, 1 PostgreSQL.
#include "BenchSession.h"

#include "platform/exchange/Workbook.h"
#include "reports/annual/AnnualWorkbookFile.h"
#include "reports/annual/NationalAnnualReport.h"
#include "reports/annual/NationalSummary.h"

#include <QCoreApplication>
#include <QDir>

using namespace pelor;
using namespace pelor::bench;

namespace {

constexpr int kUnits = 300;

// Three sheets of the national form: captions in the first columns, a value in every summed cell.
Workbook unitWorkbook(int unit)
{
    Workbook book;
    for (int s = 1; s <= 3; ++s) {
        Sheet& sheet = book.addSheet(QStringLiteral("表%1").arg(s));
        sheet.setText(1, 1, QStringView(QStringLiteral("全国档案馆年报 表%1").arg(s)));
        sheet.merge({1, 1, 1, 6});
        for (int r = 3; r <= 32; ++r) {
            sheet.setText(r, 1, QStringView(QStringLiteral("第%1行 指标名称").arg(r)));
            sheet.setText(r, 2, QStringView(QStringLiteral("单位")));
        }
    }
    if (unit < 0)
        return book;
    // The cells the checks compare stay empty, so that every check holds, as in a unit's
    // finished report.
    static const std::vector<SummaryCell> free = [] {
        std::vector<SummaryCell> out;
        for (const SummaryCell& c : SummedCells()) {
            Workbook probe = unitWorkbook(-1);
            probe.sheet(c.sheet)->setNumber(c.row, c.column, 1);
            if (FailedChecks(probe).value_or(QStringList{QStringLiteral("?")}).isEmpty())
                out.push_back(c);
        }
        return out;
    }();
    int i = 0;
    for (const SummaryCell& c : free)
        book.sheet(c.sheet)->setNumber(c.row, c.column, (unit * 7 + i++) % 97 + 0.5);
    return book;
}

struct Fixture : SessionFixture {
    std::unique_ptr<NationalAnnualReport> reports;
    QStringList paths;
};

// The fixtures with their workbooks, made once per kind.
std::unique_ptr<Fixture> made[2];

Fixture* workbooks(bool postgres)
{
    std::unique_ptr<Fixture>& f = made[postgres ? 1 : 0];
    if (f)
        return f.get();
    f = std::make_unique<Fixture>();
    const QString conn = BenchConnString(postgres);
    f->ok = (!postgres || !qEnvironmentVariable("PELOR_PG_HOST").isEmpty()) && f->dm.Connect(conn, f->dir.path());
    f->session = std::make_unique<Session>(Session{f->dm, f->prompter, f->clock, f->end, f->dir.path()});
    if (!f->ok)
        return f.get();
    Database& db = f->dm.DBServer;
    db.exec(QStringLiteral("drop table S_QGNB"));
    f->ok = db.exec(QStringLiteral("create table S_QGNB (nd int, dwmc varchar(100), dwjb_c varchar(10), "
                                   "dwjb_e varchar(5), sjdwmc varchar(100), sjdwjb_c varchar(10), "
                                   "sjdwjb_e varchar(5), zt varchar(10), zj varchar(100) primary key)"))
            && InsertRows(db, QStringLiteral("insert into S_QGNB (nd, dwmc, zt, zj) values "), 4, kUnits + 1,
                          [](int i) -> QVariantList {
                              const QString name =
                                  i == 0 ? QStringLiteral("省馆") : QStringLiteral("单位%1").arg(i, 3, 10, QChar('0'));
                              return {2008, name, i == 0 ? QStringLiteral("b") : QStringLiteral("w"),
                                      QStringLiteral("2008") + name};
                          });
    f->reports = std::make_unique<NationalAnnualReport>(*f->session);
    QDir().mkpath(f->reports->folder() + QStringLiteral("data"));
    f->ok = f->ok && WriteWorkbookFile(unitWorkbook(-1), f->reports->templatePath(), kWorkbookOwn);
    for (int i = 1; f->ok && i <= kUnits; ++i) {
        const QString path = f->reports->pathOf(
            NationalAnnualReport::unitFile(2008, QStringLiteral("单位%1").arg(i, 3, 10, QChar('0'))));
        f->ok = WriteWorkbookFile(unitWorkbook(i), path, kWorkbookOwn);
        f->paths << path;
    }
    return f.get();
}

void BM_ReadUnitWorkbooks(benchmark::State& state)
{
    Fixture* f = workbooks(state.range(0) == 1);
    if (!f->ok) {
        state.SkipWithError("no database");
        return;
    }
    for (auto _ : state) {
        for (const QString& path : f->paths) {
            std::optional<Workbook> book = ReadWorkbookFile(path);
            benchmark::DoNotOptimize(book);
        }
    }
}

void BM_NationalSummary(benchmark::State& state)
{
    Fixture* f = workbooks(state.range(0) == 1);
    if (!f->ok) {
        state.SkipWithError("no database");
        return;
    }
    NationalSummary summary(*f->session, *f->reports);
    for (auto _ : state) {
        f->prompter.clear();
        std::optional<Workbook> book = summary.run(2008, QStringLiteral("2008省馆"));
        if (!book) {
            state.SkipWithError("the summary stopped");
            return;
        }
        benchmark::DoNotOptimize(book);
    }
}

BENCHMARK(BM_ReadUnitWorkbooks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NationalSummary)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The registry table goes with the run; the workbooks with the fixtures' folders.
    for (std::unique_ptr<Fixture>& f : made)
        if (f && f->ok)
            f->dm.DBServer.exec(QStringLiteral("drop table S_QGNB"));
    return 0;
}
