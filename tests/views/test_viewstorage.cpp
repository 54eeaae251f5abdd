// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Query.h"
#include "core/Text.h"
#include "core/DbRoutines.h"
#include "views/DefaultView.h"
#include "views/ViewDocument.h"
#include "views/ViewLookups.h"
#include "views/ViewMessages.h"
#include "views/VfmText.h"
#include "views_fixture.h"

#include <QThread>
#include <atomic>

using namespace pelor;
using namespace pelor::views;
using namespace pelor::test;

namespace {

// Runs the entry view of a library through save, load, clear, query rebuild and refresh, and
// checks what then stands in S_VFM and in the code rows of S_TBLCODE. Loading a library that has
// no S_VFM row writes a default view, so several tests begin with load() and then alter the
// database underneath it. Failures come back as a false result with a text in prompter, or as a
// ViewError. The expected counts, line positions and code rows rest on the fields the fixture
// defines for D_FILE1 and P_MJ, so a change there moves the numbers here.
const QString kNotDefined = QStringLiteral("您还没有定义文件库的录入界面！");

class ViewStorage : public ViewsDb {
protected:
    // Components point back to their view through OwnerView, so view and components live together
    // on the heap and keep their addresses while the result is passed on. Members are destroyed in
    // reverse order, so comps goes before the view it points to.
    struct Loaded {
        TViewRecord view;
        TComponentList comps;
        bool ok = false;
    };
    // Starts from empty records on each call, so nothing carries over from an earlier load. A
    // failed load is only noted in ok; the test decides whether that is an error.
    std::unique_ptr<Loaded> load(int kind = ltLibFile)
    {
        auto l = std::make_unique<Loaded>();
        l->view.ViewLibType = kind;
        l->ok = LoadViewDef(*ctx, QStringLiteral("1"), kind, l->view, l->comps);
        return l;
    }
    // The stored text ends with CRLF, so the last element of the split is an empty string. Indexes
    // count from the version line: 0 version, 1 DIALOG, 2 caption, 3 the line that opens the query
    // block.
    QStringList storedLines() { return FromGbk(storedVfm()).split(QStringLiteral("\r\n")); }
    QList<QStringList> codeRows()
    {
        Query q(db());
        // EXPECT rather than ASSERT, because the fatal macros need a function returning void. The
        // order by DID makes the list comparable with a literal.
        EXPECT_TRUE(q.open("SELECT TBLNAME,SRCFIELDNAME,CODETBL,DESCODE,DESSHOW FROM S_TBLCODE ORDER BY DID"));
        QList<QStringList> rows;
        for (; !q.eof(); q.next())
            rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                         q.value(3).toString(), q.value(4).toString()});
        return rows;
    }
};

}  // namespace

TEST_P(ViewStorage, FirstLoadStoresTheDefaultViewAndItsCodeRow)
{
    // Set to the opposite of what is expected after the load, so the check below can tell that the
    // generation reset it.
    ctx->CurLib.HasVol = true;
    auto first = load();
    ASSERT_TRUE(first->ok);
    EXPECT_TRUE(prompter.shown().isEmpty()) << qPrintable(prompter.texts().join('|'));
    // The generation worked on this library.
    EXPECT_EQ(ctx->CurLib.Code, QStringLiteral("1"));
    EXPECT_EQ(ctx->CurLib.LibType, ltLibFile);
    EXPECT_FALSE(ctx->CurLib.HasVol);
    // Four labels and four inputs, for TITLE, RQ, BZ and MJ. DID and STATUS get no component and
    // no column in the query.
    EXPECT_EQ(first->comps.size(), 8u);
    EXPECT_EQ(first->view.Caption(), QStringLiteral("新界面"));
    EXPECT_EQ(first->view.Bounds.width(), 157);
    EXPECT_EQ(first->view.Bounds.height(), 152);
    EXPECT_EQ(count("S_VFM"), 1);
    // Only the 密级 input draws on a parameter library, so one row is written: library table, field,
    // code table and the two code columns, all but the field name resolved to database names.
    EXPECT_EQ(codeRows(), (QList<QStringList>{{"D_FILE1", "密级", "P_MJ", "MJMC", "MJMC"}}));

    // Stored as GBK bytes with CRLF, the copy as UTF-8 without a byte-order mark.
    const QByteArray vfm = storedVfm();
    // The last number of the DIALOG line is the component count, and 157 and 152 are the width and
    // height.
    EXPECT_TRUE(vfm.startsWith("VERSION VFM 3.0 - (C)VRNQ\r\nDIALOG 0 0 157 152 8\r\n")) << vfm.left(60).constData();
    EXPECT_TRUE(vfm.contains(ToGbk(QStringLiteral("\r\n新界面\r\n"))));
    // A generated view names no focus component, yet the FOCUS line is written with its trailing
    // blank.
    EXPECT_TRUE(vfm.endsWith("FOCUS \r\n"));
    const QByteArray xml = storedXml();
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    EXPECT_TRUE(QString::fromUtf8(xml).contains(
        QStringLiteral("<fielditem type=\"edit\" id=\"edt_题名\" chname=\"题名\" fieldname=\"TITLE\" fieldtype=\"1\" "
                       "length=\"254\" notnull=\"1\" notdup=\"0\" initvalue=\"\" x=\"52\"")));

    // The second load finds the row and reads it back, so neither a second view nor a second code
    // row may appear, and the model must equal the generated one.
    auto second = load();
    ASSERT_TRUE(second->ok);
    EXPECT_EQ(count("S_VFM"), 1);
    EXPECT_EQ(codeRows().size(), 1);
    EXPECT_TRUE(SameView(first->view, first->comps, second->view, second->comps));
}

TEST_P(ViewStorage, OneEditStoredByteForByte)
{
    TViewRecord view;
    TComponentList comps;
    view.Context = ctx.get();
    view.ViewLibType = ltLibFile;
    OneEditView(view, comps);
    ASSERT_TRUE(SaveViewDef(*ctx, "1", ltLibFile, view, comps));
    EXPECT_EQ(storedVfm(), GbkLines(kOneEditLines));
    EXPECT_EQ(storedXml(), kOneEditXml);
    EXPECT_TRUE(prompter.shown().isEmpty()) << qPrintable(prompter.texts().join('|'));
}

// Creation must not overwrite a view that another client stored in the meantime: with a row
// present it answers true and leaves the bytes alone.
TEST_P(ViewStorage, DefaultViewLeavesAViewStoredMeanwhile)
{
    auto corpus = ViewCorpus();
    ASSERT_TRUE(SaveViewDef(*ctx, "1", ltLibFile, *corpus[0].view, corpus[0].comps));
    const QByteArray stored = storedVfm();
    // No load has run in this test, so the current library is set by hand before AutoCreateView is
    // called.
    ctx->CurLib.Code = QStringLiteral("1");
    ctx->CurLib.LibType = ltLibFile;
    EXPECT_TRUE(AutoCreateView(*ctx, nullptr, 768));
    EXPECT_EQ(storedVfm(), stored);
    // A cleared view is replaced.
    ASSERT_TRUE(DeleteView(*ctx, "1", ltLibFile));
    // Clearing empties the view but keeps its row, so the new default goes into that same row and
    // the count stays 1.
    EXPECT_TRUE(AutoCreateView(*ctx, nullptr, 768));
    EXPECT_TRUE(storedVfm().contains(ToGbk(QStringLiteral("新界面"))));
    EXPECT_EQ(count("S_VFM"), 1);
}

// The cases share one database and run in order: the first only renames a column, the second drops
// the whole table. Dropping first would leave nothing to rename.
TEST_P(ViewStorage, FailedSavesStoreNothing)
{
    // Each breaks the store a little further.
    struct Case {
        const char* name;
        const char* breakIt;
        const char* message;
    } cases[] = {
        {"a column missing", "ALTER TABLE S_VFM RENAME COLUMN VFMXML TO VFMXML2",
         "保存录入界面时发生故障，无法完成此项操作！"},
        {"no store", "DROP TABLE S_VFM", "录入界面信息库打开出错!"},
    };
    auto corpus = ViewCorpus();
    for (const Case& c : cases) {
        run(QString::fromUtf8(c.breakIt));
        prompter.clear();
        EXPECT_FALSE(SaveViewDef(*ctx, "1", ltLibFile, *corpus[0].view, corpus[0].comps)) << c.name;
        EXPECT_EQ(prompter.texts(), QStringList{QString::fromUtf8(c.message)}) << c.name;
        // The fixture creates S_ALL and S_VFM but not S_TBLCODE, so the mere presence of that
        // table would show that the code rows were rebuilt after a failed save.
        EXPECT_FALSE(TableExists(db(), QStringLiteral("S_TBLCODE"))) << c.name;  // no rebuild ran
        // After the second case the table is gone and can't be counted.
        if (TableExists(db(), QStringLiteral("S_VFM"))) {
            EXPECT_EQ(count("S_VFM"), 0) << c.name;
        }
    }
}

// A missing row and a cleared one mean different things. Without a row, load() generates a default
// view; with a row whose view text was cleared, it reports that no view is defined and writes
// nothing.
TEST_P(ViewStorage, ClearedViewIsNotGeneratedAgain)
{
    ASSERT_TRUE(load()->ok);
    EXPECT_TRUE(ViewExists(*ctx, "1", ltLibFile));
    const QByteArray xml = storedXml();
    ASSERT_TRUE(DeleteView(*ctx, "1", ltLibFile));
    EXPECT_FALSE(ViewExists(*ctx, "1", ltLibFile));
    EXPECT_TRUE(DeleteView(*ctx, "1", ltLibFile));  // nothing left to clear
    // Drops earlier texts, so the comparison below sees the message of the second load alone.
    prompter.clear();
    auto again = load();
    EXPECT_FALSE(again->ok);
    EXPECT_EQ(prompter.texts(), QStringList{kNotDefined});
    EXPECT_EQ(count("S_VFM"), 1);
    EXPECT_EQ(storedXml(), xml);  // the row keeps its copy
}

// The row's table name is in lower case and must still match D_FILE1. The corpus view has eight
// components, as many as a generated one, so the size can't tell the two apart. The row count can:
// a missed match would store a default view beside this row.
TEST_P(ViewStorage, RowOfAnotherProgramInLowerCase)
{
    auto corpus = ViewCorpus();
    run("INSERT INTO S_VFM(DID,SRCTBL,VFM) VALUES(7,'d_file1',?)", {WriteViewText(*corpus[0].view, corpus[0].comps)});
    auto l = load();
    ASSERT_TRUE(l->ok);
    EXPECT_EQ(l->comps.size(), corpus[0].comps.size());
    EXPECT_EQ(count("S_VFM"), 1);
}

TEST_P(ViewStorage, UnreadableStore)
{
    run("DROP TABLE S_VFM");
    auto l = load();
    EXPECT_FALSE(l->ok);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("无法获取录入界面的定义信息！")});
    // Without the table a view counts as not existing, and clearing it still succeeds because
    // there is nothing to clear.
    EXPECT_FALSE(ViewExists(*ctx, "1", ltLibFile));
    EXPECT_TRUE(DeleteView(*ctx, "1", ltLibFile));
}

TEST_P(ViewStorage, RebuildViewSqlChangesOnlyTheQueryBlock)
{
    ASSERT_TRUE(load()->ok);
    const QStringList before = storedLines();
    const QByteArray xml = storedXml();
    // Adds the field to the catalogue and the column to D_FILE1. The rebuild reads the first, and
    // FieldNames() at the end needs the second because it runs the query.
    addFileField(QStringLiteral("SENDER"), QStringLiteral("发送者"), 1);
    ASSERT_TRUE(RebuildViewSql(*ctx, "1", ltLibFile));
    const QStringList after = storedLines();
    const qsizetype open = before.indexOf(QStringLiteral(" NULL SQL BEGIN"));
    ASSERT_EQ(open, 3);
    EXPECT_EQ(after.mid(0, open + 1), before.mid(0, open + 1));
    EXPECT_EQ(after.mid(open + 1, 7),
              (QStringList{QStringLiteral("SELECT"), QStringLiteral("  TITLE AS \"题名\","),
                           QStringLiteral("  RQ AS \"日期\","), QStringLiteral("  BZ AS \"备注\","),
                           QStringLiteral("  MJ AS \"密级\","), QStringLiteral("  SENDER AS \"发送者\""),
                           QStringLiteral(" FROM D_FILE1")}));
    const qsizetype end = before.indexOf(QStringLiteral(" END"));
    // The old block has six lines (SELECT, four fields, FROM) and puts END at 10; the new one has
    // seven and puts it at 11, which is open + 8. From END on, both texts must agree.
    EXPECT_EQ(after.mid(open + 8), before.mid(end));
    EXPECT_EQ(storedXml(), xml);
    auto l = load();
    ASSERT_TRUE(l->ok);
    EXPECT_EQ(l->view.SqlLines().size(), 7);
    EXPECT_EQ(l->view.Caption(), QStringLiteral("新界面"));
    // The new field joins the query only. Its components would come from RefreshViewFields, which
    // isn't called here.
    EXPECT_EQ(l->comps.size(), 8u);
    EXPECT_TRUE(l->view.FieldNames().contains(QStringLiteral("发送者")));
}

TEST_P(ViewStorage, RebuildViewSqlGivesAViewWithoutQueryItsBlock)
{
    TViewRecord view;
    TComponentList none;
    view.Bounds = {0, 0, 99, 49};
    view.setAlias(QStringLiteral("ALIAS1"));
    ASSERT_TRUE(SaveViewDef(*ctx, "1", ltLibFile, view, none));
    ASSERT_TRUE(RebuildViewSql(*ctx, "1", ltLibFile));
    const QStringList lines = storedLines();
    EXPECT_EQ(lines[3], QStringLiteral("ALIAS1 SQL BEGIN"));
    EXPECT_EQ(lines[4], QStringLiteral("SELECT"));
    EXPECT_EQ(lines[9], QStringLiteral(" FROM D_FILE1"));
    EXPECT_EQ(lines[10], QStringLiteral(" END"));
    EXPECT_EQ(lines[11], QStringLiteral("FOCUS "));
    auto l = load();
    ASSERT_TRUE(l->ok);
    EXPECT_EQ(l->view.Alias(), QStringLiteral("ALIAS1"));
    EXPECT_EQ(l->view.SqlLines().size(), 6);
    EXPECT_TRUE(prompter.shown().isEmpty()) << qPrintable(prompter.texts().join('|'));
}

// The rebuild edits a stored text and doesn't generate one: without a row it fails with the save
// message and leaves the table empty.
TEST_P(ViewStorage, RebuildViewSqlNeedsAStoredView)
{
    EXPECT_FALSE(RebuildViewSql(*ctx, "1", ltLibFile));
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("保存录入界面时发生故障，无法完成此项操作！")});
    EXPECT_EQ(count("S_VFM"), 0);
}

TEST_P(ViewStorage, RenamedFieldMovesBelowTheOthers)
{
    ASSERT_TRUE(load()->ok);
    // Only the catalogue's display name changes; the column is still BZ. The query has to be
    // rebuilt first, since the refresh compares the components with the names the query yields.
    run("UPDATE F_D_FILE1 SET CHNAME=? WHERE FIELDNAME=?", {QStringLiteral("说明"), QStringLiteral("BZ")});
    ASSERT_TRUE(RebuildViewSql(*ctx, "1", ltLibFile));
    ASSERT_TRUE(RefreshViewFields(*ctx, "1", ltLibFile));
    auto l = load();
    ASSERT_TRUE(l->ok);
    QStringList names;
    for (const auto& c : l->comps)
        names << c->Name();
    // The memo bound to the old name is gone, but its label stays, because a label is bound to no
    // field. The new label and memo go to the end of the list.
    EXPECT_EQ(names, (QStringList{"LBL_题名", "LBL_日期", "LBL_备注", "LBL_密级", "EDT_题名", "DT_日期", "密级",
                                  "LBL_说明", "MMO_说明"}));
    EXPECT_EQ(l->comps[7]->Bounds, (TBounds{5, 146, 47, 166}));
    EXPECT_EQ(l->comps[7]->Caption(), QStringLiteral("说明"));
    EXPECT_EQ(l->comps[8]->Bounds, (TBounds{52, 146, 152, 196}));
    EXPECT_EQ(l->comps[8]->FieldName(), QStringLiteral("说明"));
    // The view is fitted to its components with 4 to spare: 152 + 4 = 156 on the right and 196 + 4
    // = 200 at the bottom.
    EXPECT_EQ(l->view.Bounds, (TBounds{0, 0, 156, 200}));
    EXPECT_EQ(codeRows().size(), 1);
}

TEST_P(ViewStorage, RefreshSavesNothingWhenEveryFieldStays)
{
    ASSERT_TRUE(load()->ok);
    // Serves as a marker: a save would write the XML copy again, so a column that is still empty
    // proves that the refresh stored nothing.
    run("UPDATE S_VFM SET VFMXML=NULL");
    ASSERT_TRUE(RefreshViewFields(*ctx, "1", ltLibFile));
    EXPECT_TRUE(storedXml().isEmpty());
    try {
        // A library kind of 9 raises an error instead of returning false, and the place it names
        // is that of the view creation.
        RefreshViewFields(*ctx, "1", 9);
        ADD_FAILURE() << "no error raised";
    } catch (const ViewError& e) {
        EXPECT_EQ(e.place(), QStringLiteral("TDESIGNER.AUTOCREATEVIEW"));
    }
}

TEST_P(ViewStorage, CorpusRoundTripsThroughStorage)
{
    for (auto& cv : ViewCorpus()) {
        // ParamLib() depends on the view's context and library kind, so both sides of the
        // comparison need the same ones as load() sets up.
        cv.view->Context = ctx.get();
        cv.view->ViewLibType = ltLibFile;
        ASSERT_TRUE(SaveViewDef(*ctx, "1", ltLibFile, *cv.view, cv.comps)) << cv.name;
        const QByteArray written = storedVfm();
        auto l = load();
        ASSERT_TRUE(l->ok) << cv.name;
        EXPECT_TRUE(SameView(*cv.view, cv.comps, l->view, l->comps)) << cv.name;
        // Saving the loaded view must give the same bytes, which also catches a loss that SameView
        // can't see in the model.
        ASSERT_TRUE(SaveViewDef(*ctx, "1", ltLibFile, l->view, l->comps)) << cv.name;
        EXPECT_EQ(storedVfm(), written) << cv.name;
        EXPECT_EQ(count("S_VFM"), 1);
    }
    EXPECT_TRUE(prompter.shown().isEmpty()) << qPrintable(prompter.texts().join('|'));
    // The corpus combo box joins several parts: both code columns come from its value field.
    EXPECT_TRUE(codeRows().isEmpty());  // the last view of the corpus has none
}

// With the joined expression $密级代码#-#$密级名称, both columns come from the value field, MJMC. With the
// single $密级代码, DESCODE is still the value field MJMC but DESSHOW is the shown field, MJDM. The
// rows follow the order of the components.
TEST_P(ViewStorage, CodeRowsOfBothOptionForms)
{
    auto corpus = ViewCorpus();
    CorpusView& cv = corpus[0];
    cv.view->Context = ctx.get();
    cv.comps.push_back(NewComponent(*cv.view, etComboBox, {1, 1, 9, 9}));
    TComponentRecord& single = *cv.comps.back();
    single.setName(QStringLiteral("CB2"));
    single.setFieldName(QStringLiteral("题名"));
    single.setParamLib(QStringLiteral("密级"));
    single.setOptionExpr(QStringLiteral("$密级代码"));
    single.ValueField = QStringLiteral("密级名称");
    ASSERT_TRUE(SaveViewDef(*ctx, "1", ltLibFile, *cv.view, cv.comps));
    EXPECT_EQ(codeRows(), (QList<QStringList>{{"D_FILE1", "密级", "P_MJ", "MJMC", "MJMC"},
                                              {"D_FILE1", "题名", "P_MJ", "MJMC", "MJDM"}}));
}

TEST_P(ViewStorage, FailedCodeRebuildKeepsTheOldRows)
{
    ASSERT_TRUE(load()->ok);
    ASSERT_EQ(codeRows().size(), 1);
    // Renaming a column that the new rows need makes the rebuild fail. The row already there must
    // survive, and a failure in these derived rows must not turn the save itself into a failure.
    run("ALTER TABLE S_TBLCODE RENAME COLUMN DESSHOW TO DESSHOW2");
    auto l = load();
    ASSERT_TRUE(l->ok);
    EXPECT_FALSE(RebuildCodeFields(*ctx, QStringLiteral("D_FILE1")));
    // The save still answers as before.
    EXPECT_TRUE(SaveViewDef(*ctx, "1", ltLibFile, l->view, l->comps));
    // Uses count() because codeRows() selects DESSHOW, which no longer exists under that name.
    EXPECT_EQ(count("S_TBLCODE", "TBLNAME='D_FILE1'"), 1);
}

// Field names come from running the view's own query, so text that isn't one complete SELECT has
// to be refused before it reaches the database.
TEST_P(ViewStorage, FieldNamesOfTheViewQuery)
{
    struct Case {
        const char* name;
        QStringList sql;
        QStringList names;
    } cases[] = {
        {"own WHERE and ORDER BY",
         {"SELECT TITLE AS \"题名\", RQ AS \"日期\"", "FROM D_FILE1 WHERE DID>0", "ORDER BY DID"},
         {"题名", "日期"}},
        {"a comment on the last line", {"SELECT TITLE AS \"题名\" FROM D_FILE1 -- 全部"}, {"题名"}},
        {"an ending semicolon", {"SELECT TITLE AS \"题名\" FROM D_FILE1;"}, {"题名"}},
        {"not a select", {"DELETE FROM D_FILE1"}, {}},
        {"two statements", {"SELECT 1 AS A;", "DELETE FROM D_FILE1"}, {}},
        {"an open comment", {"SELECT TITLE FROM D_FILE1 /*"}, {}},
        {"a select that fails", {"SELECT NOSUCH FROM D_FILE1"}, {}},
    };
    // The row is there to be lost: two cases contain a DELETE, and the count after the loop shows
    // that neither ran.
    run("INSERT INTO D_FILE1(DID,TITLE) VALUES(1,'a')");
    for (const Case& c : cases) {
        prompter.clear();
        TViewRecord view;
        view.Context = ctx.get();
        view.SqlLines() = c.sql;
        EXPECT_EQ(view.FieldNames(), c.names) << c.name;
        // An empty answer is kept as well: a second attempt at a refused query would add a second
        // text and break the comparison below.
        EXPECT_EQ(view.FieldNames(), c.names) << c.name;  // kept: asked once
        if (c.names.isEmpty()) {
            // The message lists each query line followed by a carriage return, including the last
            // one before the bracket.
            EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("无法打开数据表 (SQL语句:") + c.sql.join('\r')
                                                    + QStringLiteral("\r)")})
                << c.name;
        } else {
            EXPECT_TRUE(prompter.shown().isEmpty()) << c.name;
        }
    }
    EXPECT_EQ(count("D_FILE1"), 1);
    TViewRecord empty;
    empty.Context = ctx.get();
    EXPECT_TRUE(empty.FieldNames().isEmpty());
}

TEST_P(ViewStorage, FieldRowReadsEmptyForAFieldTheQueryLacks)
{
    TViewRecord view;
    view.Context = ctx.get();
    view.SqlLines() = {QStringLiteral("SELECT TITLE AS \"题名\" FROM D_FILE1")};
    TComponentRecord c(etEdit);
    c.OwnerView = &view;
    c.setFieldName(QStringLiteral("日期"));
    // FieldName() gives the bound name only if the query yields it, while BoundName() returns it
    // as it was set, so a stale binding isn't lost.
    EXPECT_TRUE(c.FieldName().isEmpty());
    EXPECT_EQ(c.BoundName(), QStringLiteral("日期"));
    c.setFieldName(QStringLiteral("题名"));
    EXPECT_EQ(c.FieldName(), QStringLiteral("题名"));
    EXPECT_EQ(c.FieldChoices(), (QStringList{QStringLiteral("题名"), kNoField}));
}

TEST_P(ViewStorage, ParameterLibraries)
{
    // P_MJ is listed because the fixture gives it table type 2 and the display name 密级; D_FILE1 is
    // left out.
    EXPECT_EQ(ParamLibNames(*ctx), QStringList{QStringLiteral("密级")});
    EXPECT_EQ(GetLibName(*ctx, QStringLiteral("密级")), QStringLiteral("P_MJ"));
    EXPECT_THROW(GetLibName(*ctx, QStringLiteral("保管期限")), ViewError);
    EXPECT_EQ(GetChName(db(), QStringLiteral("F_D_FILE1"), QStringLiteral("TITLE")), QStringLiteral("题名"));
    try {
        GetChName(db(), QStringLiteral("F_D_FILE1"), QStringLiteral("NOSUCH"));
        ADD_FAILURE() << "no error raised";
    } catch (const ViewError& e) {
        // The error names the catalogue table, not the field that was looked up in it.
        EXPECT_EQ(e.reason(), QStringLiteral("数据表已被破坏 (F_D_FILE1)"));
        EXPECT_EQ(e.place(), QStringLiteral("GLOBAL.GETCHNAME"));
    }
    // A view of a known library offers only the catalogue's libraries; an unknown one keeps its own.
    TViewRecord view;
    view.Context = ctx.get();
    view.ViewLibType = ltLibFile;
    TComponentRecord c(etComboBox);
    c.OwnerView = &view;
    c.setParamLib(QStringLiteral("已删除的库"));
    // The setter keeps the name and the getter filters it, which is why the same record shows the
    // name again once the library kind is unknown.
    EXPECT_TRUE(c.ParamLib().isEmpty());
    view.ViewLibType = ltUnknown;
    EXPECT_EQ(c.ParamLib(), QStringLiteral("已删除的库"));
}

// Both clients may find no view and generate one. The one that comes second must still end up with
// a full view of eight components, without a message and without a second row.
TEST_P(ViewStorage, TwoClientsStoreOneDefaultView)
{
    constexpr int kClients = 2;
    std::atomic<int> ready{0};
    std::atomic<int> loaded{0};
    // Each thread writes only its own element, and the test reads them after wait(), so no lock is
    // needed.
    QStringList errors[kClients];
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < kClients; ++i) {
        // The index is copied because the loop moves on while the thread runs. The other locals
        // are taken by reference and outlive the threads, which are waited for below.
        threads.emplace_back(QThread::create([&, i] {
            TDM_Conn conn;
            if (!conn.Connect(testDb->connString(), testDb->programDir())) {
                errors[i] << QStringLiteral("connect");
                return;
            }
            ScriptedPrompter p;
            FakeClock clk;
            ProgramEnd end;
            ViewContext c(Session{conn, p, clk, end, testDb->programDir()});
            ++ready;
            while (ready < kClients)
                QThread::yieldCurrentThread();
            TViewRecord view;
            TComponentList comps;
            if (LoadViewDef(c, QStringLiteral("1"), ltLibFile, view, comps) && comps.size() == 8)
                ++loaded;
            errors[i] << p.texts();
        }));
        threads.back()->start();
    }
    for (auto& t : threads)
        t->wait();
    EXPECT_EQ(loaded, kClients);
    for (const QStringList& e : errors)
        EXPECT_TRUE(e.isEmpty()) << qPrintable(e.join('|'));
    EXPECT_EQ(count("S_VFM"), 1);
    EXPECT_EQ(count("S_TBLCODE"), 1);
}

TEST_P(ViewStorage, DocumentSavesAndReloads)
{
    ViewDocument doc(*ctx, QStringLiteral("1"), ltLibVol);
    run("CREATE TABLE D_VOL1 (DID int)");
    // Position and client size are turned into inclusive bounds on saving: 220 + 300 - 1 = 519 and
    // 80 + 200 - 1 = 279.
    doc.Left = 220;
    doc.Top = 80;
    doc.ClientWidth = 300;
    doc.ClientHeight = 200;
    doc.View().setCaption(QStringLiteral("案卷"));
    TComponentRecord& e = doc.AddComponent(NewComponent(doc.View(), etEdit, {5, 5, 105, 25}));
    e.setName(QStringLiteral("EDIT1"));
    EXPECT_EQ(e.OwnerView, &doc.View());
    TComponentRecord& b = doc.AddComponent(NewComponent(doc.View(), etButton, {5, 30, 65, 50}));
    b.setName(QStringLiteral("BUTTON1"));
    // The current component becomes the stored focus, which the second document reads back as
    // FocusName.
    doc.CurrentComp = &e;
    doc.ViewModified = true;
    ASSERT_TRUE(doc.SaveView());
    EXPECT_FALSE(doc.ViewModified);
    EXPECT_EQ(doc.View().Bounds, (TBounds{220, 80, 519, 279}));

    ViewDocument again(*ctx, QStringLiteral("1"), ltLibVol);
    ASSERT_TRUE(again.ReloadView());
    EXPECT_EQ(again.ClientWidth, 300);
    EXPECT_EQ(again.ClientHeight, 200);
    EXPECT_EQ(again.View().FocusName, QStringLiteral("EDIT1"));
    EXPECT_EQ(again.View().ViewLibType, ltLibVol);
    ASSERT_EQ(again.Components().size(), 2u);
    EXPECT_EQ(again.Components()[0]->OwnerView, &again.View());
    EXPECT_TRUE(SameView(doc.View(), doc.Components(), again.View(), again.Components()));
    // Removal changes the document in memory only; the stored row is still counted afterwards.
    again.RemoveComponent(again.Components()[0].get());
    EXPECT_EQ(again.Components().size(), 1u);
    EXPECT_EQ(count("S_VFM", "SRCTBL='D_VOL1'"), 1);
}

// Googletest runs TEST_P bodies only for a suite that is instantiated.
PELOR_BOTH_BACKENDS(ViewStorage);
