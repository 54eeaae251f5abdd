// SPDX-License-Identifier: GPL-3.0-or-later
// 数据统计 opened from the navigation item 统计 as a user opens it: a scheme run through the scheme
// wizard and the search window, the result grid and its chart, the chart settings (kinds, the
// stacking, zoom, the bitmap, printing), the raw rows, the cube pages, the workbook, the row
// actions and 退出.
#include "controls/forms/TROVGrid.h"
#include "controls/forms/Tfrm_search.h"
#include "core/forms/TActionToolBar.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "datastat_fixture.h"
#include "platform/FileChoice.h"
#include "platform/exchange/Workbook.h"
#include "reports/forms/ReportsModules.h"
#include "reports/forms/Tfrm_TjProject.h"
#include "reports/forms/Tfrm_tj.h"
#include "reports/forms/Tfrmtjtsz.h"

#include <QAction>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QPieSeries>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

// Holds the one docked form and records the bar and the target it was docked with. Its QPointer
// turns null when the window closes itself, which is how the tests see that 退出 has worked.
class RecordingHost : public ModuleHost {
public:
    ~RecordingHost() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    bool DockModule(QObject* form, QObject* bar, const ModuleDockOptions& options) override
    {
        auto* w = qobject_cast<QWidget*>(form);
        if (!w)
            return false;
        // The old form goes after the cast has succeeded, so a refused object leaves the docked
        // one in place.
        delete m_form;
        m_form = w;
        toolBar = bar;
        target = options.target;
        w->resize(1000, 700);
        w->show();
        return true;
    }
    void CloseModule(QObject* form) override
    {
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }
    QObject* toolBar = nullptr;
    // Starts as ModuleArea, so finding MainWindow later proves that docking set it.
    DockTarget target = DockTarget::ModuleArea;

private:
    QPointer<QWidget> m_form;
};

template <class W>
void whenModalOf(std::function<void(W*)> act)
{
    // Looks again on every turn of the event loop, with no limit on the tries, so it is meant for
    // windows sure to come. It must be set before the call that opens the window, since that call
    // does not return until the window closes.
    QTimer::singleShot(0, [act] {
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget()))
            act(w);
        else
            whenModalOf<W>(act);
    });
}

// Saves a picture of the widget for viewing by eye. Without PELOR_SCREENSHOT_DIR it returns at
// once, and no test result depends on it.
void grab(QWidget* w, const char* name)
{
    const QByteArray dir = qgetenv("PELOR_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    // The charts lay themselves out from the event loop.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    if (!dir.isEmpty())
        w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// Opens the window with scripted file names and a cube file in a temporary directory, so the tests
// write nothing outside it. count() bypasses the wizard; a test that needs the wizard itself
// triggers xzsjly directly.
class DataStatForms : public DataStatDb {
protected:
    // Opens the window from the navigation item 统计.
    Tfrm_tj* open()
    {
        const NavItemDef* item = nullptr;
        for (const NavPanelDef& panel : NavigationTable())
            for (const NavItemDef& i : panel.items)
                if (i.caption == "统计")
                    item = &i;
        EXPECT_NE(item, nullptr);
        // The expectation above records the failure but does not stop, so this return keeps a null
        // item from being used.
        if (!item)
            return nullptr;
        RegisterReportsModules(registry);
        EXPECT_TRUE(registry.Call(item->entry, s(), host, item->entryArgument()));
        auto* w = qobject_cast<Tfrm_tj*>(host.CurrentModule());
        EXPECT_NE(w, nullptr);
        if (w) {
            w->setFileChoice(&files);
            w->setCubeFile(work.filePath("fenxi.db"));
        }
        return w;
    }
    // Runs 开始统计 on a scheme of the fixture's table with the condition given.
    void count(Tfrm_tj* w, const QString& entry, const QString& condition = {})
    {
        // Replaces the wizard by a function that composes the statement from the entry text. It
        // runs during the trigger below, and returning false counts as no scheme chosen. In
        // 文书#D_FILE3(密级#MJ$升序%3)[计数#DID$计数%2] the title and table come first, then the group items
        // in round brackets and the counted field in square ones.
        w->setSchemeChoice([this, entry, condition](StatisticsStatement& st) {
            const auto composed = ComposeSchemeStatement(s(), ParseSchemeEntry(entry), condition);
            if (!composed)
                return false;
            // The values are assigned by position, so they must follow the order of the members:
            // table, title, select, condition, group, order.
            st = {composed->table, composed->title, composed->select, composed->condition, composed->group,
                  composed->order};
            return true;
        });
        w->action("xzsjly")->trigger();
    }
    // Joins the cells of a row with '|', as in "2008|秘密|3". A blank row of two columns comes out
    // as "|".
    QStringList resultRows(Tfrm_tj* w)
    {
        QStringList out;
        for (const QVariantList& r : w->adqjg().rows()) {
            QStringList cells;
            for (const QVariant& v : r)
                cells << v.toString();
            out << cells.join('|');
        }
        return out;
    }
    QList<QAbstractSeries*> series(Tfrm_tj* w) { return w->Chart1()->chart()->series(); }

    ModuleRegistry registry;
    RecordingHost host;
    ScriptedFileChoice files;
    // Removed with its content when the test ends, so names in it never meet files from an earlier
    // run.
    QTemporaryDir work;
};

// Searches the top level alone, by the text in the first column, and gives null when there is no
// match.
QTreeWidgetItem* findItem(QTreeWidget* tree, const QString& text)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == text)
            return tree->topLevelItem(i);
    return nullptr;
}

}  // namespace

TEST_P(DataStatForms, OpensDockedOnTheMainWindowWithItsPagesAndActions)
{
    Tfrm_tj* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(host.target, DockTarget::MainWindow);
    EXPECT_EQ(host.toolBar, w->m_wsActionToolBar());
    EXPECT_EQ(w->windowTitle(), "数据统计");
    QStringList tabs;
    for (int i = 0; i < w->PageControl1()->count(); ++i)
        tabs << w->PageControl1()->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"统计", "原始数据", "数据分析", "数据分析图"}));
    QStringList captions;
    for (QAbstractButton* b : w->m_wsActionToolBar()->Buttons())
        captions << b->text();
    EXPECT_EQ(captions, (QStringList{"开始统计", "生成统计图", "统计图设置", "转出数据", "增加", "插入", "删除", "退出"}));
    EXPECT_EQ(w->Chart1()->chart()->title(), "统计图");
    // The two radio buttons are hidden, yet rb1 keeps its checked state.
    EXPECT_TRUE(w->rb1()->isChecked());
    EXPECT_TRUE(w->rb1()->isHidden());
    EXPECT_TRUE(w->rb2()->isHidden());
    // These actions need a chart or an open result, and before the first count there is neither.
    for (const char* name : {"sctjt", "acttjsz", "zj", "cr", "sc"})
        EXPECT_FALSE(w->action(name)->isEnabled()) << name;
    // 原始数据 before a count: nothing is read.
    w->PageControl1()->setCurrentIndex(1);
    EXPECT_FALSE(w->DBGrid2()->logic().Adq().isOpen());
    EXPECT_FALSE(w->loanMode());
}

TEST_P(DataStatForms, ASchemeRunThroughTheWizardGivesTheStackedChartAndTheRawRows)
{
    // The stored scheme groups by ND ascending and MJ descending and counts DID, which fixes the
    // order of the rows expected below.
    run("INSERT INTO S_TJPROJECT(NAME,TABLENAME,ITEMS) VALUES('年度密级','文书#D_FILE3',"
        "'(年度#ND$升序%3)(密级#MJ$降序%3)[计数#DID$计数%2]')");
    Tfrm_tj* w = open();
    ASSERT_NE(w, nullptr);
    // Starts from another page, so that page 0 afterwards shows the run itself switched to the
    // result.
    w->PageControl1()->setCurrentIndex(2);
    // The search window opens from inside the wizard's button click, so its callback has to be set
    // before that click. While the wizard is still the active modal window the inner callback
    // keeps looking again.
    whenModalOf<Tfrm_TjProject>([](Tfrm_TjProject* wizard) {
        wizard->LstVw_Project()->setCurrentItem(findItem(wizard->LstVw_Project(), "年度密级"));
        whenModalOf<Tfrm_search>([](Tfrm_search* search) {
            // Column 0 of the search grid has the field captions and column 2 the values. Looking
            // for the caption keeps the test free of the order of the fields.
            for (int r = 0; r < search->grid()->rowCount(); ++r)
                if (search->grid()->item(r, 0)->text() == QStringLiteral("年度"))
                    search->grid()->item(r, 2)->setText(QStringLiteral("2008"));
            search->toolButton("btn6")->click();
        });
        wizard->button("Btn_Ok")->click();
    });
    w->action("xzsjly")->trigger();
    // The wizard outlives a run; it goes when the statistics window is closed, as checked at the
    // end.
    EXPECT_TRUE(StatSchemeWizard());
    EXPECT_EQ(w->PageControl1()->currentIndex(), 0);
    // Both rows are of 2008, and the descending sort puts 秘密 before 公开.
    EXPECT_EQ(resultRows(w), (QStringList{"2008|秘密|3", "2008|公开|2"}));
    // Besides the year typed in the search window, the condition must limit ATTR and QZH, so the
    // counts cover just the rows meant for this user.
    EXPECT_TRUE(w->statement().condition.contains(" and ( ATTR=0) AND  QZH in ('sdssds','001')"))
        << qPrintable(w->statement().condition);
    EXPECT_EQ(w->Label1()->text(), "统计结果:");
    EXPECT_EQ(w->Chart1()->chart()->title(), "文书");
    EXPECT_EQ(w->DBGrid1()->columnWidth(1), 100);
    EXPECT_EQ(w->adqjg().data(w->adqjg().index(0, 0), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    for (const char* name : {"sctjt", "acttjsz", "zj", "cr", "sc"})
        EXPECT_TRUE(w->action(name)->isEnabled()) << name;

    // One category 2008 with the stacked sets 秘密 3 and 公开 2.
    ASSERT_EQ(series(w).size(), 1);
    // Three columns make a stacked chart: the first gives the categories, the second the bar sets
    // and the third the values.
    auto* stacked = qobject_cast<QStackedBarSeries*>(series(w).first());
    ASSERT_NE(stacked, nullptr);
    ASSERT_EQ(stacked->barSets().size(), 2);
    EXPECT_EQ(stacked->barSets()[0]->label(), "秘密");
    EXPECT_EQ(stacked->barSets()[0]->at(0), 3);
    EXPECT_EQ(stacked->barSets()[1]->label(), "公开");
    EXPECT_EQ(stacked->barSets()[1]->at(0), 2);
    EXPECT_TRUE(stacked->isLabelsVisible());
    ASSERT_TRUE(w->chartData());
    EXPECT_EQ(w->chartData()->categories, QStringList{"2008"});
    grab(w, "datastat-stacked");

    // 原始数据: the five rows counted, read-only.
    w->PageControl1()->setCurrentIndex(1);
    ArchiveGrid& raw = w->DBGrid2()->logic();
    ASSERT_TRUE(raw.Adq().isOpen());
    // The five raw rows match the counts above, 3 + 2, so both pages use the same condition.
    EXPECT_EQ(raw.Adq().recordCount(), 5);
    EXPECT_TRUE(raw.ActualReadOnly);
    EXPECT_TRUE(raw.Isda);
    EXPECT_EQ(raw.Tbname(), "D_FILE3");
    EXPECT_EQ(raw.Aqzh, "001");

    // A cancelled choice only shows the result page.
    w->PageControl1()->setCurrentIndex(3);
    // The page was moved to 3 first, so a return to 0 is visible. The old result must survive a
    // cancelled choice.
    whenModalOf<Tfrm_TjProject>([](Tfrm_TjProject* wizard) { wizard->button("Btn_Cancel")->click(); });
    w->action("xzsjly")->trigger();
    EXPECT_EQ(w->PageControl1()->currentIndex(), 0);
    EXPECT_EQ(resultRows(w).size(), 2);

    // 退出 closes the module and the wizard with it.
    QPointer<Tfrm_tj> alive(w);
    // Deletes the window, so from here on it is reached through the QPointer and not through w.
    w->action("tc")->trigger();
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(host.CurrentModule(), nullptr);
    EXPECT_EQ(StatSchemeWizard(), nullptr);
}

TEST_P(DataStatForms, TheChartFollowsTheResultsColumns)
{
    Tfrm_tj* w = open();
    ASSERT_NE(w, nullptr);
    // Two columns: one gradient bar set with a point per row.
    count(w, "文书#D_FILE3(密级#MJ$升序%3)[计数#DID$计数%2]");
    ASSERT_EQ(resultRows(w), (QStringList{"公开|2", "秘密|3"}));
    ASSERT_EQ(series(w).size(), 1);
    auto* bars = qobject_cast<QBarSeries*>(series(w).first());
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->barSets().size(), 1);
    // With a single group item there is one set with a value for each of the two rows, and it
    // takes its label from the first row, 公开.
    EXPECT_EQ(bars->barSets()[0]->count(), 2);
    EXPECT_EQ(bars->barSets()[0]->brush().gradient()->type(), QGradient::LinearGradient);
    EXPECT_EQ(bars->barSets()[0]->label(), "公开");

    // Three group items: no chart.
    count(w, "文书#D_FILE3(年度#ND$升序%3)(密级#MJ$升序%3)(全宗号#QZH$升序%3)[计数#DID$计数%2]");
    // The count itself succeeds and its rows are shown; the chart alone is refused, so the chart
    // actions go off while the row actions stay on.
    EXPECT_EQ(resultRows(w).size(), 2);
    ASSERT_FALSE(prompter.shown().isEmpty());
    EXPECT_EQ(prompter.shown().last().caption, "统计图");
    EXPECT_EQ(prompter.shown().last().text, "3维以上的分组无法生成统计图");
    EXPECT_EQ(w->Label1()->text(), "统计结果:(3维以上的分组无法生成统计图)");
    EXPECT_FALSE(w->action("sctjt")->isEnabled());
    EXPECT_FALSE(w->action("acttjsz")->isEnabled());
    EXPECT_TRUE(w->action("zj")->isEnabled());

    // Three columns without rows: an empty chart.
    count(w, "文书#D_FILE3(年度#ND$升序%3)(密级#MJ$升序%3)[计数#DID$计数%2]", "ND='1999'");
    EXPECT_TRUE(resultRows(w).isEmpty());
    // A result without rows still counts as one that can be charted, in contrast to the three
    // group items before.
    EXPECT_TRUE(w->action("sctjt")->isEnabled());
    EXPECT_TRUE(series(w).isEmpty());

    // A failing statement: the database's error, the result closed, the row actions off.
    w->setSchemeChoice([](StatisticsStatement& st) {
        // NOSUCH is no column of the table, so the database refuses the statement when it is
        // opened.
        st = {"D_FILE3", "文书", "Select NOSUCH As \"x\" From D_FILE3 ", " Where 1=1", " Group by NOSUCH", " Order by \"x\""};
        return true;
    });
    prompter.clear();
    w->action("xzsjly")->trigger();
    EXPECT_EQ(prompter.shown().size(), 1);
    // The result must not go on showing the rows of the previous count after a failure.
    EXPECT_FALSE(w->adqjg().isOpen());
    for (const char* name : {"zj", "cr", "sc"})
        EXPECT_FALSE(w->action(name)->isEnabled()) << name;
}

TEST_P(DataStatForms, TheChartSettingsRestyleZoomSaveAndPrintTheChart)
{
    Tfrm_tj* w = open();
    ASSERT_NE(w, nullptr);
    count(w, "文书#D_FILE3(年度#ND$升序%3)(密级#MJ$降序%3)[计数#DID$计数%2]");
    const QString bmp = work.filePath("统计图");
    const QString pdf = work.filePath("统计图.pdf");
    files.queue(bmp);
    // The flags are set inside the dialog's callback and checked after it closes. All start false,
    // so a callback that never ran fails the test.
    bool pieOff = false, stackingOnForBars = false, stackingOffForLines = false, linesEverywhere = false;
    bool behind = false, chartInDialog = false, printed = false;
    QSize before, bigger, back;
    whenModalOf<Tfrmtjtsz>([&](Tfrmtjtsz* d) {
        // The chart is not copied: the same view moves into the dialog's scroll box and must
        // return to the window when the dialog closes.
        chartInDialog = d->ScrollBox1()->widget() == w->Chart1();
        // The pie shows one set, so it is not offered for this result with three columns.
        pieOff = !d->action("actpie")->isEnabled();
        d->action("actzf")->trigger();
        // 3D效果 starts at 30: the 3D bars show where OpenGL can be had, else the box says why not.
        if (ThreeDUnavailableReason().isEmpty()) {
            EXPECT_TRUE(d->ScrollBar2()->isEnabled());
            EXPECT_TRUE(d->ScrollBar1()->isEnabled());
            ASSERT_NE(d->threeD(), nullptr);
            EXPECT_TRUE(d->threeD()->isVisible());
            d->ScrollBar1()->setValue(40);
            // Turning the 3D value down to 4 brings back the flat chart and disables the other
            // bar; setting 30 turns 3D on again for the steps that follow.
            d->ScrollBar2()->setValue(4);
            EXPECT_FALSE(d->threeD()->isVisible());
            EXPECT_FALSE(d->ScrollBar1()->isEnabled());
            d->ScrollBar2()->setValue(30);
        } else {
            // Without OpenGL no 3D view is made at all, and the reason appears as the disabled
            // bar's tool tip.
            EXPECT_FALSE(d->ScrollBar2()->isEnabled());
            EXPECT_EQ(d->ScrollBar2()->toolTip(), ThreeDUnavailableReason());
            EXPECT_EQ(d->threeD(), nullptr);
        }
        // Read while the bars are still shown, because the line chart chosen further down turns
        // this group off.
        stackingOnForBars = d->RadioGroup1()->isEnabled() && d->stackingButton(Stacking::Stacked)->isChecked();
        // 前后: a bar series per set.
        d->stackingButton(Stacking::Behind)->click();
        behind = w->Chart1()->chart()->series().size() == 2
                 && qobject_cast<QBarSeries*>(w->Chart1()->chart()->series().first());
        d->action("actzxt")->trigger();
        stackingOffForLines = !d->RadioGroup1()->isEnabled();
        linesEverywhere = w->Chart1()->chart()->series().size() == 2;
        // Checks all series, since one left over as bars would otherwise go unnoticed.
        for (QAbstractSeries* s : w->Chart1()->chart()->series())
            linesEverywhere = linesEverywhere && qobject_cast<QLineSeries*>(s);
        // No 3D for lines.
        EXPECT_FALSE(d->ScrollBar2()->isEnabled());
        EXPECT_FALSE(d->ScrollBar2()->toolTip().isEmpty());
        before = w->Chart1()->size();
        d->action("actbig")->trigger();
        bigger = w->Chart1()->size();
        d->action("actsmall")->trigger();
        back = w->Chart1()->size();
        // Saves the bitmap under the queued name. It comes after the zoom steps, so the picture
        // must have the size noted in back.
        d->action("Action1")->trigger();
        // Takes the place of the print dialog: it directs the printer to a PDF file and returns
        // true for go ahead.
        d->setPrinterChoice([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        printed = d->print();
        // Closing the dialog lets the acttjsz trigger below return, so this has to be the last
        // step of the callback.
        d->action("actexit")->trigger();
    });
    w->action("acttjsz")->trigger();
    EXPECT_TRUE(chartInDialog);
    EXPECT_TRUE(pieOff);
    EXPECT_TRUE(stackingOnForBars);
    EXPECT_TRUE(behind);
    EXPECT_TRUE(stackingOffForLines);
    EXPECT_TRUE(linesEverywhere);
    // Zooming in multiplies the size by 1.1 and zooming out by 0.9, rounded. A width of 1000
    // becomes 1100 and then 990, not 1000, which the tolerance below allows for: 1000 / 50 + 1 =
    // 21.
    EXPECT_EQ(bigger, QSize(int(std::lround(before.width() * 1.1)), int(std::lround(before.height() * 1.1))));
    EXPECT_EQ(back, QSize(int(std::lround(bigger.width() * 0.9)), int(std::lround(bigger.height() * 0.9))));
    EXPECT_LE(std::abs(back.width() - before.width()), before.width() / 50 + 1);
    QImage saved(bmp + ".bmp");
    EXPECT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), back);
    EXPECT_TRUE(printed);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    // The chart is back in the window.
    EXPECT_EQ(w->ScrollBox1()->widget(), w->Chart1());
    EXPECT_TRUE(w->Chart1()->isVisible());

    // Two columns: the pie is offered and takes the first set.
    count(w, "文书#D_FILE3(密级#MJ$升序%3)[计数#DID$计数%2]");
    bool pie = false;
    whenModalOf<Tfrmtjtsz>([&](Tfrmtjtsz* d) {
        EXPECT_TRUE(d->action("actpie")->isEnabled());
        d->action("actpie")->trigger();
        // value(0) gives null for an empty list, so with no series the cast gives null too and pie
        // stays false.
        auto* p = qobject_cast<QPieSeries*>(w->Chart1()->chart()->series().value(0));
        pie = p && p->count() == 2 && p->slices()[1]->label() == "秘密" && p->slices()[1]->value() == 3;
        EXPECT_FALSE(d->RadioGroup1()->isEnabled());
        // A pie has no axes, so those of the earlier bar chart must have been removed.
        EXPECT_TRUE(w->Chart1()->chart()->axes().isEmpty());
        grab(d, "datastat-settings-pie");
        d->action("actexit")->trigger();
    });
    w->action("acttjsz")->trigger();
    EXPECT_TRUE(pie);
}

TEST_P(DataStatForms, TheExportWritesTheResultOrTellsTheWritersError)
{
    Tfrm_tj* w = open();
    ASSERT_NE(w, nullptr);
    count(w, "文书#D_FILE3(年度#ND$升序%3)(密级#MJ$降序%3)[计数#DID$计数%2]");
    // Given without an extension; the message and the file read back both have .xlsx added.
    const QString file = work.filePath("结果");
    files.queue(file);
    w->action("zcsj")->trigger();
    ASSERT_FALSE(prompter.shown().isEmpty());
    EXPECT_EQ(prompter.shown().last().caption, "信息提示");
    EXPECT_EQ(prompter.shown().last().text, "数据成功导出" + file + ".xlsx");
    const auto book = ReadWorkbook(file + ".xlsx");
    ASSERT_TRUE(book);
    // Row 1 has the title and row 2 the captions, so data starts in row 3. Values are written in
    // brackets: row 4, column 3 is the count 2 of 公开.
    EXPECT_EQ(book->sheet(1)->text(1, 1), "【统计结果】表");
    EXPECT_EQ(book->sheet(1)->text(2, 2), "密级");
    EXPECT_EQ(book->sheet(1)->text(3, 1), "[2008]");
    EXPECT_EQ(book->sheet(1)->text(4, 3), "[2]");

    prompter.clear();
    // On Linux /proc takes no new files, so the writer fails even for a privileged user and its
    // error must be shown with the stop icon.
    files.queue("/proc/结果.xlsx");
    w->action("zcsj")->trigger();
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].caption, "信息提示");
    EXPECT_EQ(prompter.shown()[0].icon, BoxIcon::Stop);
    EXPECT_FALSE(prompter.shown()[0].text.startsWith("数据成功导出"));

    // A cancelled save dialog writes nothing.
    prompter.clear();
    w->action("zcsj")->trigger();
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_P(DataStatForms, TheRowActionsEditTheOpenResult)
{
    Tfrm_tj* w = open();
    ASSERT_NE(w, nullptr);
    count(w, "文书#D_FILE3(密级#MJ$升序%3)[计数#DID$计数%2]");
    // Inserting puts the blank row before the current one, so with 秘密 current it lands between the
    // two rows.
    w->DBGrid1()->setCurrentIndex(w->adqjg().index(1, 0));
    w->action("cr")->trigger();
    EXPECT_EQ(resultRows(w), (QStringList{"公开|2", "|", "秘密|3"}));
    w->action("zj")->trigger();
    EXPECT_EQ(resultRows(w).size(), 4);
    // Appending moves the current row to the new one, index 3, so the deletion that follows takes
    // this blank row away.
    EXPECT_EQ(w->DBGrid1()->currentIndex().row(), 3);
    w->action("sc")->trigger();
    w->DBGrid1()->setCurrentIndex(w->adqjg().index(0, 0));
    w->action("sc")->trigger();
    // Of the rows 公开, blank and 秘密, the first was deleted; the inserted blank row remains.
    EXPECT_EQ(resultRows(w), (QStringList{"|", "秘密|3"}));
}

TEST_P(DataStatForms, TheCubeIsExtractedCountedAndPivoted)
{
    writeArchiveIni();
    Tfrm_tj* w = open();
    ASSERT_NE(w, nullptr);
    w->PageControl1()->setCurrentIndex(2);
    // Extraction fills the cube file, and btn2 then counts from it, so the two must run in this
    // order.
    w->btn3()->click();
    ASSERT_FALSE(prompter.shown().isEmpty());
    EXPECT_EQ(prompter.shown().last().caption, "提示");
    EXPECT_EQ(prompter.shown().last().text, "抽取数据完成 可以进行统计");
    w->btn2()->click();
    CubeModel& cube = w->DecisionCube1();
    ASSERT_EQ(cube.dimensions().size(), 5);
    // 年度 down, 密级 across, the others summed over, as a user sets them on the pivot bar.
    for (int d = 0; d < 5; ++d) {
        ASSERT_NE(w->dimensionRole(d), nullptr);
        // Dimension 2 is 年度 and gets choice 0, down; dimension 3 is 密级 and gets choice 1, across;
        // the other three get choice 2 and are summed over.
        w->dimensionRole(d)->setCurrentIndex(d == 2 ? 0 : d == 3 ? 1 : 2);
    }
    QAbstractItemModel* grid = w->DecisionGrid1()->model();
    ASSERT_EQ(grid->rowCount(), 1);
    ASSERT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(grid->headerData(0, Qt::Vertical).toString(), "2008");
    QStringList cells;
    for (int c = 0; c < 2; ++c)
        cells << grid->headerData(c, Qt::Horizontal).toString() + "=" + grid->index(0, c).data().toString();
    // Sorted because the order of the columns is not what is tested here; a figure still has to
    // match its own caption.
    cells.sort();
    EXPECT_EQ(cells, (QStringList{"公开=3", "秘密=3"}));
    grab(w, "datastat-analysis");
    // The graph: a bar set per column of the pivot.
    const QList<QAbstractSeries*> graph = w->DecisionGraph1()->chart()->series();
    ASSERT_EQ(graph.size(), 1);
    EXPECT_EQ(qobject_cast<QAbstractBarSeries*>(graph.first())->barSets().size(), 2);
    // The page count as the summary.
    w->summaryChoice()->setCurrentIndex(1);
    cells.clear();
    // The grid's model is the same object as before, so changing the summary must update it in
    // place.
    for (int c = 0; c < 2; ++c)
        cells << grid->headerData(c, Qt::Horizontal).toString() + "=" + grid->index(0, c).data().toString();
    cells.sort();
    EXPECT_EQ(cells, (QStringList{"公开=13", "秘密=30"}));
}

TEST_P(DataStatForms, TheNamedEntryOpensTheWindowUndockedForTheTable)
{
    RegisterReportsModules(registry);
    ASSERT_TRUE(registry.Has("Tfrm_tj"));
    ASSERT_TRUE(registry.Call("Tfrm_tj", s(), host, "S_Borrow"));
    // The named entry opens a window of its own, so the host stays empty and the window has to be
    // found among the top-level widgets.
    EXPECT_EQ(host.CurrentModule(), nullptr);
    Tfrm_tj* w = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<Tfrm_tj*>(top))
            w = t;
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isWindow());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->tableName(), "S_Borrow");
    // Opening for S_Borrow turns the loan mode on, whereas the navigation item opens the window
    // without it.
    EXPECT_TRUE(w->loanMode());
    EXPECT_TRUE(w->m_wsActionToolBar()->isVisible());
    QPointer<Tfrm_tj> alive(w);
    w->action("tc")->trigger();
    // The window is freed through a deferred delete, which waits for the event loop. Sending those
    // events here carries it out before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

PELOR_BOTH_BACKENDS(DataStatForms);
