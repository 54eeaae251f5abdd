// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the view text of a 150-field view (300 components) beside a bare GBK
// decode or encode and line split of its bytes, and loading it from S_VFM beside the bare select
// of its row plus the read, on SQLite and (when the test command's PostgreSQL server is
// reachable: PELOR_PG_HOST/PORT/USER/DATABASE) on PostgreSQL.
#include "BenchConnection.h"
#include "core/Query.h"
#include "core/TDM_Conn.h"
#include "core/Text.h"
#include "platform/ProgramEnd.h"
#include "platform/ScriptedPrompter.h"
#include "views/VfmText.h"
#include "views/ViewStorage.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace pelor;
using namespace pelor::views;

namespace {

// Each field yields one label and one edit, hence 300 components.
constexpr int kFields = 150;

// The text of a view of 150 fields: a label and an edit each, with an action line per edit.
QByteArray viewText()
{
    TViewRecord view;
    TComponentList comps;
    view.setCaption(QStringLiteral("新界面"));
    view.SqlLines() << QStringLiteral("SELECT");
    // The aliases made here are the names the edits are bound to through setFieldName below.
    for (int i = 0; i < kFields; ++i)
        view.SqlLines() << QStringLiteral("F%1 AS \"字段%1\",").arg(i);
    view.SqlLines() << QStringLiteral("FROM D_FILE1");
    view.Bounds = {0, 0, 799, 3999};
    for (int i = 0; i < kFields; ++i) {
        const QString ch = QStringLiteral("字段%1").arg(i);
        // Rows are 26 apart and 20 high: row 0 spans 5 to 25, row 1 spans 31 to 51, and the last
        // ends at 25 + 26 * 149 = 3899, inside the view's 3999.
        comps.push_back(NewComponent(view, etLabel, {5, 5 + 26 * i, 63, 25 + 26 * i}));
        comps.back()->setName(QStringLiteral("LBL_") + ch);
        comps.back()->setCaption(ch);
        comps.back()->setAlign(1);
    }
    // The edits follow after all labels, so the edit of field i stands at index 150 + i in comps.
    for (int i = 0; i < kFields; ++i) {
        const QString ch = QStringLiteral("字段%1").arg(i);
        comps.push_back(NewComponent(view, etEdit, {68, 5 + 26 * i, 168, 25 + 26 * i}));
        comps.back()->setName(QStringLiteral("EDT_") + ch);
        comps.back()->setFieldName(ch);
        comps.back()->setInitValue(QString());
        // Each edit's action names the next field's edit: edit 0 gets JUMP EDT_字段1.
        comps.back()->OnReturnParams() << QStringLiteral("JUMP EDT_字段%1").arg(i + 1);
    }
    return WriteViewText(view, comps);
}

void BM_BareDecodeSplit(benchmark::State& state)
{
    // The text is built before the loop, so only decoding and splitting are timed.
    const QByteArray bytes = viewText();
    for (auto _ : state)
        benchmark::DoNotOptimize(FromGbk(bytes).split(QStringLiteral("\r\n")));
}

void BM_ReadViewText(benchmark::State& state)
{
    const QByteArray bytes = viewText();
    for (auto _ : state) {
        // A fresh view and list for each round, so no round reads into objects that are already
        // filled. Making and destroying them is part of the time.
        TViewRecord view;
        TComponentList comps;
        benchmark::DoNotOptimize(ReadViewText(bytes, view, comps, nullptr));
    }
}

void BM_BareEncodeSplit(benchmark::State& state)
{
    const QString text = FromGbk(viewText());
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.split(QStringLiteral("\r\n")));
        benchmark::DoNotOptimize(ToGbk(text));
    }
}

void BM_WriteViewText(benchmark::State& state)
{
    TViewRecord view;
    TComponentList comps;
    // Reading once up front fills the view and its components, so the loop times writing alone.
    ReadViewText(viewText(), view, comps, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteViewText(view, comps));
}

// Members are destroyed in reverse order: the context goes before the objects its Session was made
// from, and the directory goes last, after the connection that was given its path.
struct Store {
    QTemporaryDir dir;
    TDM_Conn dm;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd end;
    std::unique_ptr<ViewContext> ctx;
    bool ok = false;
};

// The result is never null, so callers test ok. If connecting fails, ctx stays null; if a table
// statement fails, ctx is set but ok is false. The Store lives on the heap, so its members keep
// their addresses when it is returned.
std::unique_ptr<Store> store(bool postgres)
{
    auto s = std::make_unique<Store>();
    if (!s->dm.Connect(bench::BenchConnString(postgres), s->dir.path()))
        return s;
    Database& db = s->dm.DBServer;
    // The result is ignored: a table left by an earlier run has to go, while in a new database
    // there is nothing to drop.
    db.exec(QStringLiteral("DROP TABLE S_VFM"));
    // The insert runs only if the table was created, and ok needs both. The view text is bound as
    // a parameter because it is raw GBK bytes.
    s->ok = db.exec(QStringLiteral("CREATE TABLE S_VFM (DID int not null PRIMARY KEY, SRCTBL varchar(64), VFM")
                    + db.dialect().columnType(15, {}) + QStringLiteral(", VFMXML")
                    + db.dialect().columnType(15, {}) + QStringLiteral(")"))
            && db.exec(QStringLiteral("INSERT INTO S_VFM(DID,SRCTBL,VFM) VALUES(1,'D_FILE1',?)"), {viewText()});
    s->ctx = std::make_unique<ViewContext>(Session{s->dm, s->prompter, s->clock, s->end, s->dir.path()});
    return s;
}

void BM_BareSelectAndRead(benchmark::State& state)
{
    // The argument comes from the registrations at the end: 0 is SQLite, 1 is PostgreSQL.
    auto s = store(state.range(0) == 1);
    if (!s->ok) {
        state.SkipWithError("no database");
        return;
    }
    for (auto _ : state) {
        Query q(s->dm.DBServer);
        // The table holds a single row, so selecting by SRCTBL finds the same view that
        // BM_LoadViewDef loads by its id 1.
        q.open(QStringLiteral("SELECT VFM FROM S_VFM WHERE SRCTBL=?"), {QStringLiteral("D_FILE1")});
        TViewRecord view;
        TComponentList comps;
        benchmark::DoNotOptimize(ReadViewText(q.value(0).toByteArray(), view, comps, nullptr));
    }
}

void BM_LoadViewDef(benchmark::State& state)
{
    auto s = store(state.range(0) == 1);
    if (!s->ok) {
        state.SkipWithError("no database");
        return;
    }
    for (auto _ : state) {
        TViewRecord view;
        TComponentList comps;
        view.ViewLibType = ltLibFile;
        benchmark::DoNotOptimize(LoadViewDef(*s->ctx, QStringLiteral("1"), ltLibFile, view, comps));
    }
    // Any message the loading put up was collected by the prompter. Checking after the loop turns
    // it into a failed run without adding to the measured time.
    if (!s->prompter.shown().isEmpty())
        state.SkipWithError(qPrintable(s->prompter.texts().join('|')));
}

}  // namespace

BENCHMARK(BM_BareDecodeSplit);
BENCHMARK(BM_ReadViewText);
BENCHMARK(BM_BareEncodeSplit);
BENCHMARK(BM_WriteViewText);
// Each argument gives its own run, with postgres:0 or postgres:1 in the reported name.
BENCHMARK(BM_BareSelectAndRead)->Arg(0)->Arg(1)->ArgName("postgres");
BENCHMARK(BM_LoadViewDef)->Arg(0)->Arg(1)->ArgName("postgres");

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
