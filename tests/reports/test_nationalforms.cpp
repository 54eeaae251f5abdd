// SPDX-License-Identifier: GPL-3.0-or-later
// 全国标准年报 as a user meets it: opened through its navigation entry, reports made in 新建年报,
// workbooks shown, edited, saved, printed and previewed in the workbook control, handed over,
// received, summarised and deleted through the window's actions. With PELOR_SCREENSHOT_DIR set,
// the windows are grabbed into that folder.
#include "national_fixture.h"

#include "core/forms/ActionManager.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "platform/FileChoice.h"
#include "platform/report/forms/PrintPath.h"
#include "platform/report/forms/TFormPreview.h"
#include "reports/annual/StandardAnnualReport.h"
#include "reports/forms/ReportsModules.h"
#include "reports/forms/TF1Booknew.h"
#include "reports/forms/TFrm_nb_new.h"
#include "reports/forms/Tfrm_nb_local.h"
#include "support/ModalHelpers.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

// Stands in for the main window and records what a module passes when it docks, so that a test can
// compare it afterwards.
class DockingHost : public ModuleHost {
public:
    QObject* CurrentModule() const override { return current; }
    void FreeCurrentModule() override { delete current.data(); }
    bool DockModule(QObject* form, QObject* bar, const ModuleDockOptions& options) override
    {
        current = form;
        toolBar = bar;
        copiedImages = options.copyActionImages;
        target = options.target;
        // The window becomes the form's parent and thereby its owner: a form still docked at the
        // end of a test is deleted with the window.
        if (auto* w = qobject_cast<QWidget*>(form))
            w->setParent(&window);
        return true;
    }
    void CloseModule(QObject* form) override
    {
        closed = true;
        // Forgotten before it is deleted, so code running during the deletion finds no current
        // module.
        if (form == current.data())
            current = nullptr;
        delete form;
    }
    QObject* WindowObject() override { return &window; }

    QWidget window;
    QPointer<QObject> current;
    QObject* toolBar = nullptr;
    bool copiedImages = false;
    // Starts with a value other than the one the test expects, so a target that is not passed on
    // shows up.
    DockTarget target = DockTarget::ModuleArea;
    bool closed = false;
};

template <class W>
void whenModalIs(std::function<void(W*)> act)
{
    // Has to be called before the action that opens the window, since that action blocks until the
    // window closes. A modal window of another type is left alone and the wait begins again.
    whenModal([act](QWidget* w) {
        if (auto* wanted = qobject_cast<W*>(w))
            act(wanted);
        else
            whenModalIs<W>(act);
    });
}

void grab(QWidget* w, const char* name)
{
    const QByteArray dir = qgetenv("PELOR_SCREENSHOT_DIR");
    QCoreApplication::processEvents();  // the layouts settle first
    if (!dir.isEmpty())
        w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

class NationalForms : public NationalDb {
protected:
    // Opens the module the way the navigation does and returns the form, which belongs to the
    // host's window. Null comes back when something else was docked; a function with a result
    // can't use ASSERT, so each test checks for null itself.
    Tfrm_nb_local* open()
    {
        ModuleRegistry registry;
        RegisterReportsModules(registry);
        EXPECT_TRUE(registry.Call(QStringLiteral("ShowNationalAnnualReport"), s(), host, QStringLiteral("全国标准年报")));
        auto* form = qobject_cast<Tfrm_nb_local*>(host.current.data());
        if (form) {
            // From here on file and folder choices come from the queue; a real file dialog would
            // stop the test.
            form->setFiles(&files);
            // A fixed size keeps layouts and grabbed pictures alike from run to run.
            host.window.resize(1000, 640);
            form->resize(1000, 640);
            host.window.show();
            form->show();
        }
        return form;
    }
    // The node at a path of texts below the root.
    QTreeWidgetItem* node(Tfrm_nb_local* form, const QStringList& path)
    {
        // An empty path gives the root. A text that isn't found makes the item null, and the loop
        // guard keeps it null for the rest of the path.
        QTreeWidgetItem* item = form->tree()->topLevelItem(0);
        for (const QString& text : path) {
            QTreeWidgetItem* next = nullptr;
            for (int i = 0; item && i < item->childCount(); ++i)
                if (item->child(i)->text(0) == text)
                    next = item->child(i);
            item = next;
        }
        EXPECT_NE(item, nullptr) << qPrintable(path.join('/'));
        return item;
    }
    // Changing the current item is what makes the form load and show that node's workbook, so this
    // does more than mark a line.
    void select(Tfrm_nb_local* form, const QStringList& path) { form->tree()->setCurrentItem(node(form, path)); }
    void trigger(Tfrm_nb_local* form, const char* action)
    {
        QAction* a = form->action(action);
        // Leaves only this helper when the action is missing; the calling test goes on with its
        // next line.
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
    }

    DockingHost host;
    ScriptedFileChoice files;
};

TEST_P(NationalForms, TheEntryDocksTheWorkspaceOnTheMainWindowWithItsTree)
{
    makeYear(2008, QStringLiteral("省馆"), {{QStringLiteral("县馆"), {}}});
    Tfrm_nb_local* form = open();
    ASSERT_NE(form, nullptr);
    // The entry asks for the whole main window, not for the module area the host starts with.
    EXPECT_EQ(host.target, DockTarget::MainWindow);
    EXPECT_TRUE(host.copiedImages);
    EXPECT_EQ(host.toolBar, form->toolBar());
    EXPECT_EQ(form->toolBar()->objectName(), QStringLiteral("acttb1"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("自定义统计年报"));
    EXPECT_EQ(host.window.windowTitle(), QStringLiteral("自定义统计年报"));

    // Separators are noted as bars, so the comparison covers the grouping as well as the texts and
    // their order.
    QStringList bar;
    for (QAction* a : form->toolBar()->actions())
        bar << (a->isSeparator() ? QStringLiteral("|") : a->text());
    EXPECT_EQ(bar, (QStringList{"退出(&Z)", "|", "保存", "另存", "|", "打印(&X)", "打印预览(&W)", "打印设置", "|",
                                "形成上报盘", "接收上报盘", "|", "数据汇总"}));
    QStringList popup;
    for (QAction* a : form->popup()->actions())
        popup << a->text();
    EXPECT_EQ(popup, (QStringList{"新建年报", "删除报表"}));
    // The actions the main menu takes beside the bar's: 读入标准年报 under 数据转换(&T).
    EXPECT_EQ(ActionCategory(form->action("actReadStandard")), QStringLiteral("数据转换(&T)"));
    EXPECT_EQ(form->action("actReadStandard")->text(), QStringLiteral("读入标准年报"));
    // It is an action of the form without a place on the bar; its category is what puts it in a
    // menu.
    EXPECT_FALSE(form->toolBar()->actions().contains(form->action("actReadStandard")));
    EXPECT_FALSE(form->action("actReceiveData")->isEnabled());
    EXPECT_FALSE(form->action("actReceiveExcel")->isEnabled());
    EXPECT_NE(FindActionManager(form), nullptr);
    EXPECT_NE(form->findChild<TF1Booknew*>(QStringLiteral("F1Book1")), nullptr);
    EXPECT_NE(form->findChild<QTreeWidget*>(QStringLiteral("tv1")), nullptr);
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("年报列表："));

    QTreeWidgetItem* root = form->tree()->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), QStringLiteral("全国年报"));
    // The root has 9999 in the place where the other nodes keep their year, so a handler can tell
    // it from a real year.
    EXPECT_EQ(root->data(0, Qt::UserRole).toString(), QStringLiteral("9999"));
    QTreeWidgetItem* unit = node(form, {QStringLiteral("2008省馆"), QStringLiteral("县馆")});
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->data(0, Qt::UserRole).toString(), QStringLiteral("2008"));

    // 读入标准年报 is the standard annual report import: this database has no archive type 年报.
    trigger(form, "actReadStandard");
    EXPECT_EQ(prompter.texts(), QStringList{kNoAnnualTypeText});

    // The exit action deletes the form, so the plain pointer must not be used afterwards; the
    // QPointer can still be asked.
    QPointer<Tfrm_nb_local> alive(form);
    trigger(form, "actExit");
    EXPECT_TRUE(host.closed);
    EXPECT_TRUE(alive.isNull());
}

TEST_P(NationalForms, AUnitsWorkbookIsShownEditedSavedAndSavedAs)
{
    makeYear(2008, QStringLiteral("省馆"), {{QStringLiteral("县馆"), {{{1, 8, 6}, QStringLiteral("3")}}}});
    Tfrm_nb_local* form = open();
    ASSERT_NE(form, nullptr);
    // The root stands for no report, so no path is shown and there is nothing a save could write
    // to.
    select(form, {});
    EXPECT_TRUE(form->shownPath().isEmpty());
    select(form, {QStringLiteral("2008省馆"), QStringLiteral("县馆")});
    const QString path = reports->pathOf(QStringLiteral("2008县馆[全国年报].vts"));
    EXPECT_EQ(form->shownPath(), path);
    TF1Booknew* book = form->book();
    ASSERT_EQ(book->tabs()->count(), 3);
    // Tabs count from 0 and sheets from 1: tab 1 is sheet 2, while the current sheet 1 is the
    // first tab.
    EXPECT_EQ(book->tabs()->tabText(1), QStringLiteral("馆藏"));
    EXPECT_EQ(book->CurrentSheet(), 1);
    EXPECT_EQ(book->TextRC(8, 6), QStringLiteral("3"));
    // The model counts from 0 as well, so index 0, 0 is the cell in row 1 and column 1. The title
    // there spans four columns.
    EXPECT_EQ(book->view(1)->model()->index(0, 0).data().toString(), QStringLiteral("全国档案馆年报 表1"));
    EXPECT_EQ(book->view(1)->columnSpan(0, 0), 4);
    grab(&host.window, "national_workspace");

    // Typed into the second sheet's table, and set as an entry of the first.
    book->SetCurrentSheet(2);
    QAbstractItemModel* model = book->view(2)->model();
    // Index 4, 5 is row 5, column 6, where the value is looked for in the saved file below. Index
    // 50, 1 is row 51, column 2 in the same way.
    ASSERT_TRUE(model->setData(model->index(4, 5), QStringLiteral("12.5"), Qt::EditRole));
    ASSERT_TRUE(model->setData(model->index(50, 1), QStringLiteral("备注"), Qt::EditRole));
    // Typing below the shown rows makes room for more.
    EXPECT_GE(model->rowCount(), 71);
    // SetEntryRC writes to the current sheet, so the first one is made current for it. Going back
    // to the second makes it visible whether saving disturbs the sheet the user is on.
    book->SetCurrentSheet(1);
    book->SetEntryRC(8, 6, QStringLiteral("4.25"));
    book->SetCurrentSheet(2);
    trigger(form, "actSave");
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("保存完成!")});
    EXPECT_EQ(book->CurrentSheet(), 2);
    const Workbook saved = readFile(path);
    // The file has to hold exactly what the control holds, including the sheet that was not in
    // front when saving.
    EXPECT_EQ(OwnWorkbookBytes(saved), OwnWorkbookBytes(book->workbook()));
    EXPECT_EQ(saved.sheet(1)->cell(8, 6).number, 4.25);
    // Typed text that reads as a number is stored as a number; otherwise it couldn't be added up
    // in a summary.
    EXPECT_EQ(saved.sheet(2)->cell(5, 6).kind, CellKind::Number);
    EXPECT_EQ(saved.sheet(2)->text(51, 2), QStringLiteral("备注"));

    // 另存 by the chosen name's extension.
    QTemporaryDir out;
    const QString htm = out.filePath(QStringLiteral("a.htm")), txt = out.filePath(QStringLiteral("a.txt")),
                  xlsx = out.filePath(QStringLiteral("a.xlsx"));
    // Queued in the order the three triggers below use them up.
    for (const QString& name : {htm, txt, xlsx})
        files.queue(name);
    prompter.clear();
    for (int i = 0; i < 3; ++i)
        trigger(form, "actSaveAs");
    EXPECT_EQ(prompter.texts(), QStringList(3, QStringLiteral("另存完成!")));
    EXPECT_TRUE(files.filter().contains(QStringLiteral("*.htm")));
    QFile h(htm);
    ASSERT_TRUE(h.open(QIODevice::ReadOnly));
    // One table for each of the three sheets, so the page holds the whole workbook.
    EXPECT_EQ(QString::fromUtf8(h.readAll()).count(QStringLiteral("<table")), 3);
    QFile t(txt);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    // The text is the sheet shown.
    const QString line = QString::fromUtf8(t.readAll()).split('\n').value(4);
    EXPECT_TRUE(line.startsWith(QStringLiteral("第5行\t\t\t\t\t12.5\t"))) << qPrintable(line);
    std::optional<Workbook> excel = ReadWorkbook(xlsx);
    ASSERT_TRUE(excel);
    // The Excel file is checked on sheet 1 although sheet 2 was in front: unlike the text file it
    // isn't limited to the sheet shown.
    EXPECT_EQ(excel->sheet(1)->cell(8, 6).number, 4.25);
    // A name that cannot be written is not reported as done.
    files.queue(out.filePath(QStringLiteral("no/such/a.htm")));
    prompter.clear();
    trigger(form, "actSaveAs");
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_P(NationalForms, NewReportsAreMadeInTheDialogAndShowInTheTree)
{
    Tfrm_nb_local* form = open();
    ASSERT_NE(form, nullptr);
    select(form, {});
    QStringList seen;
    // Runs while the trigger below is still waiting for the dialog. The captured locals outlive
    // it, because the trigger returns only after the dialog has closed.
    whenModalIs<TFrm_nb_new>([&](TFrm_nb_new* d) {
        seen << d->windowTitle() << d->findChild<QLineEdit*>(QStringLiteral("Edit2"))->text()
             << (d->yearEdit()->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"));
        d->yearEdit()->setText(QStringLiteral("2008"));
        d->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("省馆"));
        grab(d, "national_new_report");
        // Pressed as a user would, so the button's own connection is tested too; the units below
        // accept the dialog directly.
        d->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    });
    trigger(form, "actNew");
    // The clock's year: the short date begins with it.
    EXPECT_EQ(seen, (QStringList{"新建年报", "2026", "enabled"}));
    ASSERT_NE(node(form, {QStringLiteral("2008省馆")}), nullptr);
    EXPECT_EQ(node(form, {QStringLiteral("2008省馆")})->data(0, Qt::UserRole).toString(), QStringLiteral("2008"));

    // Arms the answer to the dialog, then opens it. What the year box showed is added to the list
    // before the name is filled in.
    auto addUnit = [&](const QString& name, QStringList* shown) {
        whenModalIs<TFrm_nb_new>([=](TFrm_nb_new* d) {
            *shown << d->yearEdit()->text() << (d->yearEdit()->isEnabled() ? "enabled" : "disabled");
            d->unitEdit()->setText(name);
            d->accept();
        });
        trigger(form, "actNew");
    };
    select(form, {QStringLiteral("2008省馆")});
    seen.clear();
    addUnit(QStringLiteral("县馆"), &seen);
    // Under a summary the year is given and locked, so a unit can't end up in a year other than
    // its parent's.
    EXPECT_EQ(seen, (QStringList{"2008", "disabled"}));
    // From a unit the new unit goes under the summary too.
    select(form, {QStringLiteral("2008省馆"), QStringLiteral("县馆")});
    addUnit(QStringLiteral("乡馆"), &seen);
    // Two children of the summary: the new unit became a sibling of the selected one, not its
    // child.
    EXPECT_EQ(node(form, {QStringLiteral("2008省馆")})->childCount(), 2);
    EXPECT_NE(node(form, {QStringLiteral("2008省馆"), QStringLiteral("乡馆")}), nullptr);
    EXPECT_TRUE(QFileInfo::exists(reports->pathOf(QStringLiteral("2008乡馆[全国年报].vts"))));
    // A refused name adds no node; a cancelled dialog does nothing.
    addUnit(QStringLiteral("a/b"), &seen);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("请检查年报条件!")});
    whenModalIs<TFrm_nb_new>([](TFrm_nb_new* d) { d->reject(); });
    trigger(form, "actNew");
    EXPECT_EQ(node(form, {QStringLiteral("2008省馆")})->childCount(), 2);
    // The summary and two units; neither the refused name nor the cancelled dialog left a row.
    EXPECT_EQ(count(QStringLiteral("S_QGNB")), 3);
}

TEST_P(NationalForms, DeletingRemovesTheNodeOnlyWhenTheRowsWent)
{
    makeYear(2008, QStringLiteral("省馆"), {{QStringLiteral("县馆"), {}}, {QStringLiteral("市馆"), {}}});
    Tfrm_nb_local* form = open();
    ASSERT_NE(form, nullptr);
    select(form, {QStringLiteral("2008省馆"), QStringLiteral("县馆")});
    prompter.queueAnswers({true});
    trigger(form, "actDelete");
    EXPECT_EQ(node(form, {QStringLiteral("2008省馆")})->childCount(), 1);
    // The path of the deleted workbook must not stay in place, or the next save would write the
    // file anew.
    EXPECT_NE(form->shownPath(), reports->pathOf(QStringLiteral("2008县馆[全国年报].vts")));
    EXPECT_FALSE(QFileInfo::exists(reports->pathOf(QStringLiteral("2008县馆[全国年报].vts"))));

    // Makes the deletion fail in the database, after the user has already confirmed it.
    ASSERT_TRUE(db().exec(QStringLiteral("alter table S_QGNB rename to S_QGNB_AWAY")));
    select(form, {QStringLiteral("2008省馆")});
    prompter.clear();
    prompter.queueAnswers({true});
    trigger(form, "actDelete");
    EXPECT_EQ(prompter.texts().last(), QStringLiteral("删除失败!"));
    // The node stays as long as its row does, so the tree keeps agreeing with the registry.
    EXPECT_NE(node(form, {QStringLiteral("2008省馆")}), nullptr);
    EXPECT_TRUE(QFileInfo::exists(reports->pathOf(QStringLiteral("2008省馆[全国年报汇总].vts"))));

    ASSERT_TRUE(db().exec(QStringLiteral("alter table S_QGNB_AWAY rename to S_QGNB")));
    prompter.queueAnswers({true});
    // Nothing is selected again: the failed attempt left the summary current, and the same action
    // now succeeds.
    trigger(form, "actDelete");
    // The unit's node goes with its summary, although the unit's workbook stays in the folder.
    EXPECT_EQ(form->tree()->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(count(QStringLiteral("S_QGNB")), 0);
    EXPECT_TRUE(QFileInfo::exists(reports->pathOf(QStringLiteral("2008市馆[全国年报].vts"))));
}

TEST_P(NationalForms, TheCurrentSheetIsPrintedPreviewedAndSetUpOnThePrintPath)
{
    // Texts in rows 3 to 120 stretch the sheet's used area down to row 120, which gives it several
    // pages.
    QList<CellEntry> many;
    for (int r = 3; r <= 120; ++r)
        many << CellEntry{{1, r, 2}, QString::number(r)};
    makeYear(2008, QStringLiteral("省馆"), {{QStringLiteral("县馆"), many}});
    Tfrm_nb_local* form = open();
    ASSERT_NE(form, nullptr);
    select(form, {QStringLiteral("2008省馆"), QStringLiteral("县馆")});
    TF1Booknew* book = form->book();
    // 120 rows of 20 pixels take three A4 pages upright, the 13 columns two across.
    EXPECT_EQ(book->printable().GetPageCount(), 6);

    // Takes the place of the setup dialog. Returning true means accepted, so the changed printer
    // settings are to be used.
    book->RunSetupDialog = [](QPrinter& p) {
        p.setPageOrientation(QPageLayout::Landscape);
        return true;
    };
    trigger(form, "actPrintSetup");
    EXPECT_EQ(book->printable().GetOrientation(), 1);

    int pages = 0;
    whenModalIs<TFormPreview>([&](TFormPreview* p) {
        // Counted while the preview is open; closing it then lets the trigger below return.
        pages = book->printable().GetPageCount();
        grab(p, "national_preview");
        p->close();
    });
    trigger(form, "actPreview");
    // Landscape: the rows need more pages down, the columns fewer across.
    EXPECT_GT(pages, 0);
    // Upright it was three pages down and two across. Landscape needs at least three down, so
    // fewer than six in all means that one page across is enough.
    EXPECT_LT(pages, 6);

    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("a.pdf"));
    // Sent to a PDF file, so the test needs no printer and has something to look at. Both settings
    // must be made before printing starts.
    book->printer().setOutputFormat(QPrinter::PdfFormat);
    book->printer().setOutputFileName(pdf);
    int dialogs = 0;
    // Replaces the print dialog, counts the calls and accepts.
    RunPrintDialog = [&](QPrintDialog&) {
        ++dialogs;
        return true;
    };
    trigger(form, "actPrint");
    // The hook is shared beyond this test and refers to a local counter, so it is taken back
    // before that counter goes out of scope.
    RunPrintDialog = nullptr;
    EXPECT_EQ(dialogs, 1);
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    // A page drawn holds the cells' texts: it is not blank.
    const QImage page = RenderPage(book->printable(), 1, 96);
    bool inked = false;
    // Looks for one dark pixel and stops at the first; a gray value below 100 leaves out white
    // paper and light lines.
    for (int y = 0; y < page.height() && !inked; ++y)
        for (int x = 0; x < page.width() && !inked; ++x)
            inked = qGray(page.pixel(x, y)) < 100;
    EXPECT_TRUE(inked);
}

TEST_P(NationalForms, SummaryHandOverAndReceptionFromTheWorkspace)
{
    makeYear(2008, QStringLiteral("省馆"),
             {{QStringLiteral("县馆"), {{{1, 8, 6}, QStringLiteral("3")}}},
              {QStringLiteral("市馆"), {{{1, 8, 6}, QStringLiteral("4.5")}}}});
    Tfrm_nb_local* form = open();
    ASSERT_NE(form, nullptr);
    // Asked on a unit, the summary of its year is made and shown.
    select(form, {QStringLiteral("2008省馆"), QStringLiteral("县馆")});
    // The unit only supplies the year here. The cell adds up over the units of 2008: 3 from 县馆 and
    // 4.5 from 市馆 give 7.5.
    trigger(form, "actSummary");
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("年报汇总完成")});
    EXPECT_EQ(form->shownPath(), reports->pathOf(QStringLiteral("2008省馆[全国年报汇总].vts")));
    EXPECT_EQ(form->book()->TextRC(8, 6), QStringLiteral("7.5"));

    QTemporaryDir disc;
    select(form, {});
    prompter.clear();
    // With the root selected no folder is asked for, so nothing has to be queued.
    trigger(form, "actHandOver");
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("请选中某单位年报数据")});
    select(form, {QStringLiteral("2008省馆"), QStringLiteral("县馆")});
    files.queue(disc.path());
    trigger(form, "actHandOver");
    const QString sent = disc.filePath(QStringLiteral("2008县馆[全国年报].vts"));
    ASSERT_TRUE(QFileInfo::exists(sent));

    // Received as a unit of another year; the tree shows it once the module is opened again.
    const QString renamed = disc.filePath(QStringLiteral("2009乙馆[全国年报].vts"));
    // The content stays that of 县馆 while the name now says 2009 and 乙馆; reception goes by the
    // name.
    ASSERT_TRUE(QFile::copy(sent, renamed));
    // Made past the form, so its tree knows nothing of it. The received unit needs this summary to
    // hang under when the tree is next read.
    ASSERT_TRUE(reports->newReport(NationalNodeKind::Root, QStringLiteral("2009"), QStringLiteral("省馆")));
    files.queue(renamed);
    prompter.clear();
    trigger(form, "actReceive");
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("导入成功!")});
    // Still the summary of 2008 alone: receiving does not read the tree again.
    EXPECT_EQ(form->tree()->topLevelItem(0)->childCount(), 1);
    trigger(form, "actExit");
    form = open();
    ASSERT_NE(form, nullptr);
    select(form, {QStringLiteral("2009省馆"), QStringLiteral("乙馆")});
    // The 3 once entered for 县馆, now found under the unit named by the file.
    EXPECT_EQ(form->book()->TextRC(8, 6), QStringLiteral("3"));
}

TEST_P(NationalForms, SelectingConvertsAnExcelWorkbookOnceAndTellsAMissingOne)
{
    makeYear(2008, QStringLiteral("省馆"), {{QStringLiteral("县馆"), {}}, {QStringLiteral("市馆"), {}}});
    const QString vts = reports->pathOf(QStringLiteral("2008县馆[全国年报].vts"));
    const QString xls = reports->pathOf(QStringLiteral("2008县馆[全国年报].xls"));
    // With its .vts gone, the unit can only be shown from the .xls written next.
    QFile::remove(vts);
    writeXls(xls, 8.5);
    // The row stays, so the unit is in the tree with no file behind it.
    QFile::remove(reports->pathOf(QStringLiteral("2008市馆[全国年报].vts")));
    Tfrm_nb_local* form = open();
    ASSERT_NE(form, nullptr);
    // Selecting is enough to convert: the .xls is replaced by the .vts without any question.
    select(form, {QStringLiteral("2008省馆"), QStringLiteral("县馆")});
    EXPECT_EQ(form->book()->TextRC(8, 6), QStringLiteral("8.5"));
    EXPECT_FALSE(QFileInfo::exists(xls));
    EXPECT_TRUE(IsOwnWorkbookFile(vts));
    EXPECT_TRUE(prompter.texts().isEmpty());

    // A unit without any workbook: the read error, and nothing shown to save over.
    select(form, {QStringLiteral("2008省馆"), QStringLiteral("市馆")});
    ASSERT_EQ(prompter.texts().size(), 1);
    // The message begins with the full path, which tells the user which file is meant.
    EXPECT_TRUE(prompter.texts()[0].startsWith(reports->pathOf(QStringLiteral("2008市馆[全国年报].vts"))));
    EXPECT_TRUE(form->shownPath().isEmpty());
    // The former unit's 8.5 has to disappear, or it would look like the figure of the unit now
    // selected.
    EXPECT_TRUE(form->book()->TextRC(8, 6).isEmpty());
    prompter.clear();
    // Without a shown path saving does nothing: no message, and above all no file under the
    // missing unit's name.
    trigger(form, "actSave");
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(reports->pathOf(QStringLiteral("2008市馆[全国年报].vts"))));

    // Back on the converted unit, its workbook is read directly.
    select(form, {QStringLiteral("2008省馆"), QStringLiteral("县馆")});
    EXPECT_EQ(form->book()->TextRC(8, 6), QStringLiteral("8.5"));
}

PELOR_BOTH_BACKENDS(NationalForms);

}  // namespace
