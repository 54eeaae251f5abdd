// SPDX-License-Identifier: GPL-3.0-or-later
// The record editor's next record over a view of 150 fields (the default view of the benchmark
// archive's file table widened to 150 user fields, drawn offscreen), beside its floor: the run
// time's ReadRecord on the same form after the grid moved, plus the row's file list. On SQLite
// and (with the test command's PostgreSQL server: PELOR_PG_HOST/PORT/USER) on PostgreSQL.
#include "ArchiveFixture.h"
#include "archive/editor/EditorFiles.h"
#include "archive/editor/RecordEditor.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/UserState.h"
#include "core/schema/ArchiveTypeTables.h"
#include "efiles/links/RecordEFiles.h"
#include "views/forms/TVFMForm.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace pelor;
using bench::ArchiveFixture;

namespace {

constexpr int kUserFields = 150;
constexpr int kRows = 200;  // rows of the grid the editor moves through

bench::ArchiveSize editorArchiveSize()
{
    if (!qEnvironmentVariable("PELOR_BENCH_FILES").isEmpty())
        return bench::BenchArchiveSize();
    return bench::ArchiveSize{10, 100, 20000};
}

ArchiveFixture* archive(bool postgres)
{
    return bench::SharedArchive(postgres, editorArchiveSize(), [](ArchiveFixture& a) {
        bool ready = bench::RegisterArchiveCatalogue(
            a, {"S_USER", "S_GROUP", "S_TBLCODE", "S_XTPXZD", "S_DAWJKZDDY", "S_ZDDYFZB", "S_UPDATECRRP",
                "S_UPDATEEXP", "S_DEFAULTVALUEDY", "S_REPEATFIELDVALUE", "P_MJ", "P_BGQX", "S_VFM", "S_DALX",
                "S_ZZZDSZ"});
        Database& db = a.db();
        Session s = a.session();
        ready = ready && CreateArchiveTypeTables(s, QStringLiteral("1"), QStringLiteral("基准"))
                && db.exec(QStringLiteral("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) "
                                          "VALUES(1,1,'基准',1,1,0,0,0)"));
        ready = ready && db.exec(db.dialect().addColumn(QStringLiteral("S_VFM"),
                                                        QStringLiteral("VFMXML") + db.dialect().columnType(15, {})));
        // The file table widened to 150 user fields.
        Query fields(db);
        int users = 0, did = 0;
        if (ready && fields.open(QStringLiteral("SELECT DID, FCATTR FROM F_D_FILE1"))) {
            for (; !fields.eof(); fields.next()) {
                did = qMax(did, fields.integer(QStringLiteral("DID")));
                users += fields.integer(QStringLiteral("FCATTR")) < 21;
            }
        }
        for (int i = users; ready && i < kUserFields; ++i) {
            const QString name = QStringLiteral("X%1").arg(i);
            ready = db.exec(QStringLiteral("ALTER TABLE D_FILE1 ADD ") + name + QStringLiteral(" varchar(50)"))
                    && db.exec(QStringLiteral("INSERT INTO F_D_FILE1(DID,FIELDNAME,CHNAME,FIELDTYPE,LENGTH,\"NOTNULL\","
                                              "NOTDUP,NOTINWEB,FCATTR,FMATTR) VALUES(?,?,?,1,50,0,0,0,0,0)"),
                               {++did, name, QStringLiteral("附加%1").arg(i)});
        }
        // Three files for each of the first rows.
        for (int r = 1; ready && r <= kRows; ++r)
            for (int f = 0; ready && f < 3; ++f)
                ready = db.exec(QStringLiteral("INSERT INTO E_FILE1(DID,PID,TITLE,EXT,PZM,STATUS,ATTR,ATTREX) "
                                               "VALUES(?,?,?,'pdf','库',0,0,0)"),
                                {r * 10 + f, r, QStringLiteral("文件%1").arg(f)});
        return ready;
    });
}

struct Open {
    AppState state;
    std::unique_ptr<Session> session;
    std::unique_ptr<ArchiveGrid> grid;
    std::unique_ptr<RecordEditor> editor;
    std::unique_ptr<views::TVFMForm> form;
    bool ok = false;

    explicit Open(ArchiveFixture& a)
    {
        state.CurrentUser.UserCode = QStringLiteral("ROOT");
        state.CurrentUser.DID = QStringLiteral("1");
        state.CurrentModule = QStringLiteral("档案管理");
        session = std::make_unique<Session>(a.session());
        session->state = &state;
        grid = std::make_unique<ArchiveGrid>(*session);
        grid->SetCon(&a.db());
        grid->Auser = QStringLiteral("ROOT");
        grid->Aqzh = QStringLiteral("Q001");
        grid->DAlxdm = 1;
        grid->SetTbname(QStringLiteral("D_FILE1"));
        grid->Alimit = QStringLiteral("STATUS=0 AND DID<=") + QString::number(kRows);
        if (!grid->LoadData())
            return;
        editor = std::make_unique<RecordEditor>(*session, *grid);
        if (!editor->LoadView())
            return;
        form = std::make_unique<views::TVFMForm>();
        const views::TBounds& b = editor->loader().View().Bounds;
        form->resize(b.width(), b.height());
        form->attach(editor->loader());
        editor->Build();
        ok = int(editor->loader().Controls().size()) > kUserFields;
    }
    ~Open()
    {
        if (editor)
            editor->loader().ClearComponents();
    }
};

#define NEED_EDITOR(state)                                          \
    ArchiveFixture* a = archive(state.range(0) == 1);                \
    if (!a) {                                                        \
        state.SkipWithError("no database");                          \
        return;                                                      \
    }                                                                \
    Open o(*a);                                                      \
    if (!o.ok) {                                                     \
        state.SkipWithError(qPrintable(a->prompter().texts().join('|'))); \
        return;                                                      \
    }

// 下一条 of the editor (and 上一条 back, so that every step is a move to another row): the
// save check, the move, the row read into the form, the file list, the navigation state.
void BM_EditorNextRecord(benchmark::State& state)
{
    NEED_EDITOR(state);
    EditorFiles files(*o.editor);
    o.editor->rowShown = [&] { benchmark::DoNotOptimize(files.List().size()); };
    bool forward = true;
    for (auto _ : state) {
        o.editor->MoveTo(forward ? RecordEditor::Move::Next : RecordEditor::Move::Prior);
        forward = !forward;
    }
}

// The floor: the grid moved, ReadRecord into the same form, the row's file list.
void BM_ReadRecordAndFileList(benchmark::State& state)
{
    NEED_EDITOR(state);
    GridDataSet& q = o.grid->Adq();
    bool forward = true;
    for (auto _ : state) {
        forward ? q.next() : q.prior();
        forward = !forward;
        o.editor->loader().ReadRecord();
        const QString did = q.value(QStringLiteral("DID")).toString();
        benchmark::DoNotOptimize(ListRecordEFiles(*o.session, QStringLiteral("1"), did).size());
    }
}

}  // namespace

BENCHMARK(BM_EditorNextRecord)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadRecordAndFileList)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::DropSharedArchives();
    return 0;
}
