// SPDX-License-Identifier: GPL-3.0-or-later
// The archive-library manager on a type's levels: the tables, the views and the view files.
#include "controls/fielddef/TColParams.h"
#include "controls/forms/TFD.h"
#include "core/Text.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "library_fixture.h"
#include "settings/LibraryViews.h"
#include "platform/FileChoice.h"
#include "settings/ArchiveTypes.h"
#include "settings/forms/ArchiveLibraryManager.h"
#include "settings/forms/SettingsModules.h"
#include "views/DefaultView.h"
#include "views/ViewStorage.h"
#include "views/forms/TDesigner.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

// Runs the archive-library manager window against a database, from creating a level's table to
// moving its view through files. The set-up adds one type, and its code ends the table names the
// tests look for, such as D_FILE plus the code. A test first chooses a level in the tree, because
// the window's actions work on the chosen level. Answers go into the prompter and paths into the
// file chooser before the action that asks for them. Results are then read from S_VFM, from the
// grid or from the files written.
class ArchiveLibraryDb : public LibraryDb {
protected:
    void SetUp() override
    {
        LibraryDb::SetUp();
        // A skip or a fatal failure in the base set-up only leaves that function, so it has to be
        // looked for before the session is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ArchiveType t;
        // Mode 0, no project level, a volume level: this is why the type has two levels in the
        // tree, 案卷 and 文件.
        ASSERT_TRUE(AddArchiveType(s(), {"文书", 0, false, true, false, {}}, t));
        code = QString::number(t.Code);
        // Built after the type is added, so the tree already holds it. The scripted chooser stands
        // in for the file dialog.
        form = std::make_unique<TFrmArchiveLibrary>(s(), nullptr, files);
        // Drops what adding the type has shown, so a test sees only its own messages.
        prompter.clear();
    }
    void TearDown() override
    {
        // The form was built on the session, so it goes before the base fixture is torn down and
        // not with the members afterwards.
        form.reset();
        LibraryDb::TearDown();
    }
    // Finds the node by the captions of type and level. The assertion leaves only this helper; the
    // calling test goes on with the failure recorded.
    void choose(const QString& level)
    {
        QTreeWidgetItem* node = form->findNode("文书", level);
        ASSERT_NE(node, nullptr) << qPrintable(level);
        form->ChooseNode(node);
    }
    // The view is stored as GBK bytes under its table's name. Decoding them lets the tests search
    // for Chinese captions.
    QString viewText(const QString& table)
    {
        return FromGbk(db().scalar("SELECT VFM FROM S_VFM WHERE SRCTBL=?", {table}).toByteArray());
    }
    // Row 0 is passed over and a missing field gives -1, so the tests can ask for "greater than 0"
    // and "less than 0".
    int fieldRow(const QString& name)
    {
        FieldDefGrid& g = form->grid()->logic();
        for (int r = 1; r < g.RowCount(); ++r)
            if (g.model().cell(kColFieldName, r).trimmed() == name)
                return r;
        return -1;
    }
    // Adds ZDY1 and removes ZBRQ in the grid.
    void changeFields()
    {
        FieldDefGrid& g = form->grid()->logic();
        g.AppendEmptyRow();
        // The appended row is the last one, hence the count less one.
        const int r = g.RowCount() - 1;
        g.model().setCell(kColFieldName, r, "ZDY1");
        g.model().setCell(kColChName, r, "自定义一");
        g.model().setCell(kColType, r, "字符");
        g.model().setCell(kColLength, r, "20");
        // The grid deletes the row the cursor is on, so the cursor goes to ZBRQ first. Its row is
        // looked up by name, not assumed.
        g.GoToCell(kColFieldName, fieldRow("ZBRQ"));
        ASSERT_TRUE(g.DeleteCurrentRow());
    }
    // The answers have to wait in the prompter before the call, as the questions come up inside
    // it. Messages are not cleared here, so a caller that must not count older ones clears them
    // first.
    void create(std::initializer_list<bool> answers = {true, true, true})
    {
        prompter.queueAnswers(answers);
        form->CreateLibrary();
        ASSERT_TRUE(prompter.hasShown("创建库成功!")) << qPrintable(prompter.texts().join("|"));
    }

    QString code;
    // Each import or export takes a path from here, so one is queued before every such call.
    ScriptedFileChoice files;
    std::unique_ptr<TFrmArchiveLibrary> form;
};

TEST_P(ArchiveLibraryDb, TreeShowsLiveTypesWithTheirLevels)
{
    ASSERT_EQ(form->tree()->topLevelItemCount(), 1);
    QTreeWidgetItem* type = form->tree()->topLevelItem(0);
    ASSERT_EQ(type->childCount(), 2);
    EXPECT_EQ(type->child(0)->text(0), "案卷");
    EXPECT_EQ(type->child(1)->text(0), "文件");
    // The type node itself stands for no table, so there is nothing to create.
    form->ChooseNode(type);
    EXPECT_FALSE(form->action("actCreate")->isEnabled());
    choose("文件");
    EXPECT_TRUE(form->action("actCreate")->isEnabled());
    EXPECT_EQ(form->grid()->logic().TableName, "D_FILE" + code);
    EXPECT_GT(fieldRow("TITLE"), 0);  // the file template of a table without a definition
    // A type deleted elsewhere: the level answers that it may be gone.
    run("UPDATE S_DALX SET CHNAME='其他'");
    // The tree still carries the old caption, so the node is found. Choosing it again is what
    // makes the form look the type up in the table.
    choose("文件");
    EXPECT_TRUE(prompter.hasShown("对不起，该档案类型可能已删除!"));
    EXPECT_FALSE(form->action("actCreate")->isEnabled());
}

TEST_P(ArchiveLibraryDb, CreateLibraryMakesTheTableAndItsViews)
{
    choose("文件");
    // Without a table the designer must not open: a message appears and the designer stays null.
    form->DesignView();
    EXPECT_TRUE(prompter.hasShown("请先创建数据库！"));
    EXPECT_EQ(form->designer(), nullptr);
    create();
    const QString table = "D_FILE" + code;
    EXPECT_TRUE(TableExists(db(), table));
    // The starting number for the comparison after the refresh. It has to be above 0, or "fewer
    // than before" could never hold.
    const int removedBefore = int(viewText(table).count("整编日期"));
    EXPECT_GT(removedBefore, 0) << qPrintable(prompter.texts().join("|"));

    // No (the default) keeps the stored view and brings it in line.
    changeFields();
    prompter.clear();
    // The question about regenerating the view takes a box answer of its own, queued apart from
    // the yes and no answers of create().
    prompter.queueChoices({BoxAnswer::No});
    create({true, true, true});
    ASSERT_TRUE(prompter.hasShown("要重新生成录入界面吗？"));
    // The lists of texts and of boxes run in parallel, so the index of the text finds the box with
    // its preset and caption.
    const ShownBox& box = prompter.shown()[prompter.texts().indexOf("要重新生成录入界面吗？")];
    EXPECT_EQ(box.preset, BoxAnswer::No);
    EXPECT_EQ(box.caption, "提示");
    const QString refreshed = viewText(table);
    EXPECT_GE(refreshed.count("自定义一"), 2);  // its label and its control
    // Only fewer, not none: a refresh may leave other mentions of the date in the stored view. A
    // view built anew has none, as checked further down.
    EXPECT_LT(refreshed.count("整编日期"), removedBefore);  // the control bound to it is gone
    // The new field is placed behind what the view already held.
    EXPECT_LT(refreshed.indexOf("备注"), refreshed.indexOf("自定义一"));

    // Yes builds the default view anew.
    prompter.clear();
    prompter.queueChoices({BoxAnswer::Yes});
    create({true, true, true});
    const QString regenerated = viewText(table);
    EXPECT_TRUE(regenerated.contains("自定义一"));
    EXPECT_FALSE(regenerated.contains("整编日期"));
    views::ViewContext& ctx = form->viewContext();
    // Level 1 is the file level. With the stored view gone the default one is built from nothing,
    // and equal text shows that Yes gave exactly that view.
    ASSERT_TRUE(views::DeleteView(ctx, code, 1));
    ASSERT_TRUE(views::AutoCreateView(ctx, nullptr, ctx.ScreenHeight));
    EXPECT_EQ(viewText(table), regenerated);

    form->DesignView();
    ASSERT_NE(form->designer(), nullptr);
    EXPECT_EQ(form->designer()->Windows().size(), 1);
}

TEST_P(ArchiveLibraryDb, ViewFilesGoOutAndComeBack)
{
    QTemporaryDir dir;
    choose("文件");
    create();
    const QString out = dir.filePath("file.vfm");
    files.queue(out);
    form->ExportView();
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray exported = f.readAll();
    f.close();
    // Compared as raw bytes: the export writes what is stored without converting it.
    EXPECT_EQ(exported, db().scalar("SELECT VFM FROM S_VFM WHERE SRCTBL=?", {"D_FILE" + code}).toByteArray());

    // Into the volume level, which has no view yet, and out again: the same but the query block.
    choose("案卷");
    create();
    // The path written before now answers the import's question for a file.
    files.queue(out);
    prompter.clear();
    form->ImportView();
    ASSERT_TRUE(prompter.hasShown("导入成功!")) << qPrintable(prompter.texts().join("|"));
    const QString again = dir.filePath("vol.vfm");
    files.queue(again);
    form->ExportView();
    QFile g(again);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QString back = FromGbk(g.readAll());
    EXPECT_TRUE(back.contains("D_VOL" + code));
    EXPECT_FALSE(back.contains("D_FILE" + code));
    // Cuts from " SQL BEGIN" up to, but not including, the next " END" line end. "a SQL BEGIN x
    // END\r\nb" becomes "a END\r\nb"; text without such a block comes back unchanged. The
    // parameter is a copy, so the caller's text stays whole.
    const auto withoutQuery = [](QString t) {
        const qsizetype from = t.indexOf(" SQL BEGIN"), to = t.indexOf(" END\r\n", from);
        return from < 0 || to < 0 ? t : t.remove(from, to - from);
    };
    // The two must differ as a whole, or the comparison without the query block would prove
    // nothing about the import rewriting it.
    EXPECT_NE(back, FromGbk(exported));
    EXPECT_EQ(withoutQuery(back), withoutQuery(FromGbk(exported)));

    // A file that is no view is refused and the stored view stays.
    const QString junk = dir.filePath("junk.vfm");
    QFile j(junk);
    ASSERT_TRUE(j.open(QIODevice::WriteOnly));
    j.write("not a view\r\n");
    j.close();
    // Taken after the good import, so the refused one is measured against a view that is really
    // there.
    const QByteArray before = db().scalar("SELECT VFM FROM S_VFM WHERE SRCTBL=?", {"D_VOL" + code}).toByteArray();
    files.queue(junk);
    prompter.clear();
    form->ImportView();
    EXPECT_TRUE(prompter.hasShown("导入失败!\n文件不是录入界面文件")) << qPrintable(prompter.texts().join("|"));
    EXPECT_EQ(db().scalar("SELECT VFM FROM S_VFM WHERE SRCTBL=?", {"D_VOL" + code}).toByteArray(), before);

    // A cleared view exports an empty file.
    ASSERT_TRUE(views::DeleteView(form->viewContext(), code, 2));
    const QString empty = dir.filePath("empty.vfm");
    files.queue(empty);
    form->ExportView();
    EXPECT_EQ(QFileInfo(empty).size(), 0);
    // A file that does not exist also reports size 0, so its existence is checked apart.
    EXPECT_TRUE(QFileInfo::exists(empty));
}

TEST_P(ArchiveLibraryDb, CopiedStructureIsPastedForTheCurrentLevel)
{
    choose("文件");
    changeFields();
    create();
    form->CopyStructure();
    EXPECT_TRUE(form->action("actPasteStruct")->isEnabled());
    choose("案卷");
    // Choosing the other level loads that level's own fields, so ZDY1 can only come from the
    // paste.
    EXPECT_LT(fieldRow("ZDY1"), 0) << qPrintable(prompter.texts().join("|"));
    form->PasteStructure();
    EXPECT_GT(fieldRow("ZDY1"), 0);
    // The paste brings the field rows but leaves the grid on the volume table.
    EXPECT_EQ(form->grid()->logic().TableName, "D_VOL" + code);
}

TEST_P(ArchiveLibraryDb, DocksFromTheNavigationWithItsToolBar)
{
    ModuleRegistry registry;
    RegisterSettingsModules(registry);
    RecordingHost host;
    ASSERT_TRUE(registry.Call("ShowArchiveLibraryManager", s(), host));
    auto* docked = dynamic_cast<TFrmArchiveLibrary*>(host.current.data());
    ASSERT_NE(docked, nullptr);
    EXPECT_EQ(host.toolBar, docked->toolBar());
    EXPECT_TRUE(host.copiedImages);
    // Separators would count here too, as a tool bar lists them among its actions.
    EXPECT_EQ(docked->toolBar()->actions().size(), 10);
    // The pop-up entries for a type node.
    docked->ChooseNode(docked->findNode("文书"));
    docked->action("actExit")->trigger();
    // The host has no current window after the exit action, so the docked pointer is not used
    // again.
    EXPECT_TRUE(host.current.isNull());
}

// Files that are no view are refused with the reason, the stored view kept: the head and the
// size are looked at before a file is read (a file of 300 MB is never read into memory).
TEST_P(ArchiveLibraryDb, AViewFileIsCheckedBeforeItIsRead)
{
    QTemporaryDir dir;
    choose("文件");
    create();
    const QString good = dir.filePath("good.vfm");
    files.queue(good);
    form->ExportView();
    QFile g(good);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QByteArray view = g.readAll();
    g.close();
    ASSERT_TRUE(view.startsWith("VERSION") || view.startsWith("DIALOG")) << view.left(40).constData();
    QByteArray junk(8192, '\0');
    // A fixed pattern, the same in each run: it begins 13, 252, and since 7919 is odd it passes
    // through all 256 byte values in every 256 bytes.
    for (int i = 0; i < junk.size(); ++i)
        junk[i] = char((i * 7919 + 13) % 256);
    struct Case {
        const char* label;
        QByteArray head;
        qint64 size;  // grown to this size (a sparse file), 0 to leave it
        const char* reason;
    };
    // The halved view has a good head and a small size, so only the format check can refuse it.
    // The 300 MB file also has a good head and must fail on its size. "DIALOGUE" shows that the
    // head word is compared whole.
    const Case cases[] = {
        {"a view cut in half", view.left(view.size() / 2), 0, "VFM文件格式有误!"},
        {"a view head on 300 MB", view.left(200), 300LL * 1024 * 1024, "文件大于4 MB，不是录入界面文件"},
        {"binary junk", junk, 0, "文件不是录入界面文件"},
        {"an empty file", QByteArray(), 0, "文件不是录入界面文件"},
        {"a word that only begins like one", "DIALOGUE 1 2 3\r\n", 0, "文件不是录入界面文件"},
    };
    const QByteArray before = db().scalar("SELECT VFM FROM S_VFM WHERE SRCTBL=?", {"D_FILE" + code}).toByteArray();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString name = dir.filePath("in.vfm");
        QFile f(name);
        // The same name serves each case, so the file is cut to nothing first; otherwise the case
        // after the 300 MB one would inherit its length.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.head);
        if (c.size > 0)
            ASSERT_TRUE(f.resize(c.size));
        f.close();
        files.queue(name);
        prompter.clear();
        form->ImportView();
        // The whole list is compared, so exactly one box may appear, holding the heading and the
        // reason.
        EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("导入失败!\n") + QString::fromUtf8(c.reason)});
        EXPECT_EQ(db().scalar("SELECT VFM FROM S_VFM WHERE SRCTBL=?", {"D_FILE" + code}).toByteArray(), before);
    }
    // Blank lines before the head are as good as none.
    const QString blank = dir.filePath("blank.vfm");
    QFile b(blank);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.write("\r\n  " + view);
    b.close();
    QByteArray read;
    QString reason;
    // Called directly, so the result rests on reading the file and not on the import behind it.
    EXPECT_TRUE(ReadViewFile(blank, read, &reason)) << qPrintable(reason);
}

PELOR_BOTH_BACKENDS(ArchiveLibraryDb);

}  // namespace
