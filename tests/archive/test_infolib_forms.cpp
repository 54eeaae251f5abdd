// SPDX-License-Identifier: GPL-3.0-or-later
// 管理信息库管理 opened from 综合信息库管理: a library added through the name dialog and its
// template fields shown, the name rule asking again, the range dialog refusing 20 to 10, and
// deletion.
#include "archive/forms/infolib/InfoLibraryModules.h"
#include "archive/forms/infolib/TFrm_xxkgl.h"
#include "controls/forms/TFD.h"
#include "core/mainwindow/ModuleHost.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "rights_fixture.h"
#include "support/ModalHelpers.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;
using namespace pelor::infolib;

namespace {

// Drives the information-library windows the way a user reaches them, through the navigation
// table. The fixture registers the modules, a test looks up an item by caption and calls its
// entry, and the form that entry docks is picked up from the host and cast to its class. Modal
// dialogs block the call that opens them, so their answers are armed beforehand with whenModal and
// run while the dialog is up. The host owns the docked form and keeps one at a time. Later tests
// open the chart directly and check the readings grid, its red cells, its search and its printing.
class DockHost : public ModuleHost {
public:
    ~DockHost() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    bool DockModule(QObject* form, QObject*, const ModuleDockOptions&) override
    {
        // The previous form goes before the new one is taken over, so the form passed in must be a
        // new widget and not the one already docked.
        delete m_form;
        m_form = qobject_cast<QWidget*>(form);
        m_form->resize(1000, 600);
        m_form->show();
        return true;
    }
    void CloseModule(QObject* form) override
    {
        // A form that is not the docked one is left alone.
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }

private:
    // Becomes null by itself when the widget is deleted, whoever deletes it, so CurrentModule then
    // returns null and a later delete does nothing.
    QPointer<QWidget> m_form;
};

// Fixture with one logged-in user and the registered modules; the readings tests further down
// derive from it.
class InfoLibraryForms : public RightsDb {
protected:
    void SetUp() override
    {
        RightsDb::SetUp();
        // A skip or fatal failure in the base only leaves the base's SetUp, so it has to be
        // checked again here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        defineTables({"Z_WSDFW", "Z_WSDGL"});
        addGroup(20, 0, "001", 5, "档案室");
        addUser(1, 20, "u1");
        logIn(1);
        RegisterInfoLibraryModules(registry);
    }
    // Opens the library manager through its navigation item. ASSERT macros need a void function,
    // so failures are recorded with EXPECT and reported as null, which the caller must check.
    TFrm_xxkgl* open()
    {
        const NavItemDef* item = nullptr;
        for (const NavPanelDef& panel : NavigationTable())
            for (const NavItemDef& i : panel.items)
                if (i.caption == "综合信息库管理")
                    item = &i;
        EXPECT_NE(item, nullptr);
        if (!item)
            return nullptr;
        EXPECT_TRUE(registry.Call(item->entry, s(), host, item->entryArgument()));
        // Null as well when the docked form is of another class.
        return qobject_cast<TFrm_xxkgl*>(host.CurrentModule());
    }
    ModuleRegistry registry;
    // Declared last, so it is destroyed first and takes the docked form with it before the
    // registry and the RightsDb base go.
    DockHost host;
};

// Arms the answer to the name dialog; call it before the action that opens the dialog. The values
// are captured by copy because the callback runs after this function has returned.
void answerName(const QString& name, int category)
{
    whenModal([name, category](QWidget* d) {
        d->findChild<QLineEdit*>("Edit_mc")->setText(name);
        d->findChild<QComboBox*>("Cmbox1")->setCurrentIndex(category);
        d->findChild<QPushButton*>("btnOk")->click();
    });
}

TEST_P(InfoLibraryForms, LibrariesAreAddedRangedAndDeleted)
{
    TFrm_xxkgl* w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->tree()->topLevelItemCount(), 3);
    EXPECT_FALSE(w->action("actSave")->isEnabled());
    // Index 2 is 其他管理, the same category that answerName picks in the combo box.
    w->tree()->setCurrentItem(w->tree()->topLevelItem(2));
    answerName("库房温湿度", 2);
    w->addLibrary();
    // Adding makes the new library the current node, which is why its fields and the enabled
    // actions can be checked without selecting it.
    QTreeWidgetItem* node = w->tree()->currentItem();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(0), "库房温湿度");
    EXPECT_EQ(node->parent()->text(0), "其他管理");
    EXPECT_EQ(w->status()->text(), "库房温湿度");
    EXPECT_GT(w->fieldGrid()->logic().model().DefinitionRows(), 0);
    EXPECT_TRUE(w->action("actSave")->isEnabled());
    // There is nothing to cancel until a range has been stored.
    EXPECT_FALSE(w->action("actCancelRange")->isEnabled());
    EXPECT_EQ(count("Z_ZHKGL"), 1);

    // The same name again: refused, the dialog asks again and is cancelled.
    answerName("库房温湿度", 2);
    std::function<void(QWidget*)> second = [](QWidget* d) { qobject_cast<QDialog*>(d)->reject(); };
    // The second name dialog opens only after the refusal box closes, so its rejection is armed
    // while that box is still showing.
    prompter.whileShown = [&](const ShownBox&) { whenModal(second); };
    w->addLibrary();
    // The hook holds a reference to the local function and would also arm a rejection for the
    // boxes shown by the range and deletion steps below.
    prompter.whileShown = nullptr;
    EXPECT_TRUE(prompter.hasShown(kSameName));
    EXPECT_EQ(count("Z_ZHKGL"), 1);

    // The range: 20 to 10 is refused and the dialog stays; 10 to 20 is taken.
    w->tree()->setCurrentItem(node);
    // Both attempts run in one callback, since the refused dialog is still the same modal window.
    whenModal([this](QWidget* d) {
        d->findChild<QSpinBox*>("se1")->setValue(20);
        d->findChild<QSpinBox*>("se2")->setValue(10);
        d->findChild<QPushButton*>("btnOk")->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(prompter.hasShown("最小值不能大于最大值"));
        d->findChild<QSpinBox*>("se1")->setValue(10);
        d->findChild<QSpinBox*>("se2")->setValue(20);
        d->findChild<QPushButton*>("btnOk")->click();
    });
    w->setRange();
    EXPECT_EQ(text("SELECT WDMAX FROM Z_WSDFW"), "20");
    // Storing a range also sets the climate flag of the library.
    EXPECT_EQ(text("SELECT WSD FROM Z_ZHKGL"), "1");
    EXPECT_TRUE(w->action("actCancelRange")->isEnabled());

    // The confirmation is answered from this queue, so the yes must be in place before the
    // deletion asks.
    prompter.queueAnswers({true});
    w->deleteLibrary();
    EXPECT_TRUE(prompter.hasShown("删除综合信息库成功!"));
    // Deletion marks the row with status 1 and keeps it; only the tree node disappears.
    EXPECT_EQ(text("SELECT STATUS FROM Z_ZHKGL"), "1");
    EXPECT_EQ(w->tree()->topLevelItem(2)->childCount(), 0);
}

// Googletest expands the parameters when the run starts, so the tests of this fixture defined
// further down are covered too.
PELOR_BOTH_BACKENDS(InfoLibraryForms);

}  // namespace

#include "archive/forms/infolib/TFrm_WSChart.h"
#include "archive/infolib/Comprehensive.h"

#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QLineSeries>
#include <QTemporaryDir>

namespace {

TEST_P(InfoLibraryForms, ChartDrawsBothSeriesByDateAndSavesABitmap)
{
    ASSERT_TRUE(EnsureInfoLibraryTable(s()));
    std::optional<InfoLibrary> a = AddInfoLibrary(s(), "库房温湿度", "其他管理", "");
    ASSERT_TRUE(a);
    // The first row inserted has the later date, so an order by DID would differ from the order by
    // date.
    const QDateTime d1(QDate(2026, 5, 2), QTime(8, 0)), d2(QDate(2026, 5, 1), QTime(8, 0));
    run("INSERT INTO Z_WSDGL(DID,TBNAME,RQ,WD,SD) VALUES(1,?,?,21.5,50)", {a->table, d1});
    // The missing humidity gives no point: the temperature series has two points and the humidity
    // series one.
    run("INSERT INTO Z_WSDGL(DID,TBNAME,RQ,WD,SD) VALUES(2,?,?,19,NULL)", {a->table, d2});
    TFrm_WSChart w(s(), a->table, nullptr);
    EXPECT_EQ(w.windowTitle(), "库房温度湿度图表");
    QChart* chart = w.chartView()->chart();
    EXPECT_EQ(chart->title(), "库房温度、湿度图表");
    // The order is fixed: temperature first, humidity second.
    const QList<QAbstractSeries*> series = chart->series();
    ASSERT_EQ(series.size(), 2);
    auto* wd = qobject_cast<QLineSeries*>(series[0]);
    auto* sd = qobject_cast<QLineSeries*>(series[1]);
    ASSERT_TRUE(wd && sd);
    EXPECT_EQ(wd->name(), "温度");
    EXPECT_EQ(wd->color(), QColor(Qt::red));
    EXPECT_EQ(sd->color(), QColor(Qt::green));
    ASSERT_EQ(wd->count(), 2);
    EXPECT_LT(wd->at(0).x(), wd->at(1).x());
    // 19 was inserted second but belongs to 1 May, so it comes first.
    EXPECT_EQ(wd->at(0).y(), 19);
    EXPECT_EQ(sd->count(), 1);
    EXPECT_FALSE(w.action("act3D")->isEnabled());
    QTemporaryDir dir;
    // The name is given without an extension; saveAs adds .bmp.
    ASSERT_TRUE(w.saveAs(dir.filePath("chart")));
    EXPECT_GT(QFileInfo(dir.filePath("chart.bmp")).size(), 0);
}

}  // namespace

#include "archive/forms/infolib/TFrmZhgl.h"
#include "controls/forms/TROVGrid.h"

namespace {

TEST_P(InfoLibraryForms, ComprehensiveManagementChecksReadings)
{
    ASSERT_TRUE(EnsureInfoLibraryTable(s()));
    std::optional<InfoLibrary> a = AddInfoLibrary(s(), "库房温湿度", "其他管理", "");
    ASSERT_TRUE(a);
    // Sets the flag without storing a range, which is what makes the warning appear on selection.
    run("UPDATE Z_ZHKGL SET WSD=1");
    run("INSERT INTO Z_WSDGL(DID,TBNAME,RQ,WD,SD) VALUES(1,?,?,21.5,50)", {a->table, QDateTime(QDate(2026, 5, 2), QTime(8, 0))});
    // A reading of another table on the same date; it must stay out of the grid, so one record is
    // expected below.
    run("INSERT INTO Z_WSDGL(DID,TBNAME,RQ,WD,SD) VALUES(2,'Z_OTHER',?,30,30)", {QDateTime(QDate(2026, 5, 2), QTime(8, 0))});
    const NavItemDef* item = nullptr;
    for (const NavPanelDef& panel : NavigationTable())
        for (const NavItemDef& i : panel.items)
            if (i.caption == "综合管理")
                item = &i;
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(registry.Call(item->entry, s(), host, item->entryArgument()));
    auto* w = qobject_cast<TFrmZhgl*>(host.CurrentModule());
    ASSERT_NE(w, nullptr);
    // No library is chosen yet, so there is no table a row could be added to.
    EXPECT_FALSE(w->action("actAdd")->isEnabled());
    QTreeWidgetItem* node = w->tree()->topLevelItem(2)->child(0);
    ASSERT_NE(node, nullptr);
    prompter.clear();
    w->tree()->setCurrentItem(node);
    EXPECT_EQ(prompter.texts(), QStringList{kNoRangeSet});
    EXPECT_TRUE(w->action("actClimate")->isEnabled());
    // Choosing the library shows its own table first; the readings come only with the climate
    // action.
    EXPECT_EQ(w->grid()->logic().Tbname(), a->table);

    w->action("actClimate")->setChecked(true);
    ArchiveGrid& g = w->grid()->logic();
    EXPECT_EQ(g.Tbname(), "Z_WSDGL");
    EXPECT_EQ(g.Adq().recordCount(), 1);
    prompter.clear();
    w->addRow();
    // 24.1 is above the default maximum of 24, while humidity 60 sits on its limit and is
    // accepted, so one message is expected.
    ASSERT_TRUE(g.Adq().setValue("温度", 24.1));
    ASSERT_TRUE(g.Adq().setValue("湿度", 60));
    // The check only warns: the row is stored although its temperature is out of range.
    ASSERT_TRUE(g.Adq().post()) << qPrintable(db().lastError());
    EXPECT_EQ(prompter.texts(), QStringList{"温度过高,正常值为 14至24"});
    // The test never sets TBNAME, so a count of 2 shows that the grid filled in the library's
    // table for the new row. The text after it is printed only on failure.
    EXPECT_EQ(count("Z_WSDGL", QStringLiteral("TBNAME='%1'").arg(a->table)), 2)
        << count("Z_WSDGL") << " " << qPrintable(text("SELECT TBNAME FROM Z_WSDGL ORDER BY DID DESC")) << " "
        << qPrintable(g.Adq().columnName(0) + "," + g.Adq().columnName(1) + "," + g.Adq().columnName(2));

    // Leaving the readings shows the library's own table again.
    w->action("actClimate")->setChecked(false);
    EXPECT_EQ(g.Tbname(), a->table);
}

}  // namespace

#include "controls/forms/GridModel.h"
#include "controls/forms/TfrmCommonPrint.h"
#include "controls/forms/Tfrm_search.h"

#include <QApplication>
#include <QImage>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// 综合管理 opened from its navigation item with a climate library chosen and its readings shown.
class ComprehensiveForms : public InfoLibraryForms {
protected:
    // Each reading is temperature, humidity, remark and optionally a table name, so at least three
    // values are needed. DIDs count from 1 in the order given, and the date grows with them: the
    // first reading is DID 1 on 2 May. Returns null if the form could not be opened.
    TFrmZhgl* openReadings(const QList<QVariantList>& readings)
    {
        EXPECT_TRUE(EnsureInfoLibraryTable(s()));
        const std::optional<InfoLibrary> lib = AddInfoLibrary(s(), "库房温湿度", "其他管理", "");
        EXPECT_TRUE(lib);
        if (!lib)
            return nullptr;
        // Set before the loop, because a reading without a fourth value is stored under this
        // table.
        table = lib->table;
        run("UPDATE Z_ZHKGL SET WSD=1");
        int did = 0;
        for (const QVariantList& r : readings) {
            ++did;
            run("INSERT INTO Z_WSDGL(DID,TBNAME,RQ,WD,SD,BZ) VALUES(?,?,?,?,?,?)",
                {did, r.value(3, table), QDateTime(QDate(2026, 5, 1).addDays(did), QTime(8, 0)), r[0], r[1], r[2]});
        }
        const NavItemDef* item = nullptr;
        for (const NavPanelDef& panel : NavigationTable())
            for (const NavItemDef& i : panel.items)
                if (i.caption == "综合管理")
                    item = &i;
        EXPECT_NE(item, nullptr);
        if (!item || !registry.Call(item->entry, s(), host, item->entryArgument()))
            return nullptr;
        auto* w = qobject_cast<TFrmZhgl*>(host.CurrentModule());
        if (!w)
            return nullptr;
        w->tree()->setCurrentItem(w->tree()->topLevelItem(2)->child(0));
        w->action("actClimate")->setChecked(true);
        return w;
    }
    // Finds a column by its shown title, or gives -1; the test also uses that to show that a
    // column is absent.
    static int columnOf(TFrmZhgl* w, const QString& title)
    {
        for (int c = 0; c < w->grid()->model().columnCount(); ++c)
            if (w->grid()->model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == title)
                return c;
        return -1;
    }
    // The red pixels of the text of a shown cell.
    static int redPixels(TFrmZhgl* w, int row, int column)
    {
        // Paints the current state before the grab.
        QApplication::processEvents();
        const QImage shot = w->grid()->viewport()->grab().toImage();
        // The rectangle is in viewport coordinates, which match the grabbed image at a device
        // pixel ratio of 1.
        const QRect cell = w->grid()->visualRect(w->grid()->model().index(row, column));
        int n = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // Adds 1 for a pixel that is clearly red. Pure red (255, 0, 0) counts; a text edge
                // half blended with white (255, 128, 128) does not.
                n += c.red() > 180 && c.green() < 90 && c.blue() < 90;
            }
        return n;
    }
    QList<int> shownDids(TFrmZhgl* w)
    {
        QList<int> out;
        GridDataSet& q = w->grid()->logic().Adq();
        for (int i = 0; i < q.recordCount(); ++i)
            out << int(q.keyAt(i));
        // Sorted, so a comparison does not depend on the order of the rows in the grid.
        std::sort(out.begin(), out.end());
        return out;
    }
    QString table;
};

// Covers both limits from each side: 24 with 60 lies on the maxima and stays plain, 24.1 is red
// beside a plain 45, 13.9 and 44.9 are both red, and 14 stays plain beside a red 60.5.
TEST_P(ComprehensiveForms, ReadingsOutsideTheRangeAreDrawnRed)
{
    // Newest first: the shown rows run from the last reading to the first.
    const QList<QVariantList> readings = {
        {24, 60, ""}, {24.1, 45, ""}, {13.9, 44.9, ""}, {14, 60.5, ""},
    };
    TFrmZhgl* w = openReadings(readings);
    ASSERT_NE(w, nullptr);
    const int wd = columnOf(w, "温度"), sd = columnOf(w, "湿度"), when = columnOf(w, "日期");
    ASSERT_GE(wd, 0);
    ASSERT_GE(sd, 0);
    ASSERT_EQ(w->grid()->logic().Adq().recordCount(), 4);
    const struct {
        int reading;
        bool wdRed;
        bool sdRed;
    } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}, {3, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reading);
        // Turns the reading into its row: with four readings, reading 0 is in row 3 and reading 3
        // in row 0.
        const int row = int(readings.size()) - 1 - c.reading;
        EXPECT_EQ(redPixels(w, row, wd) > 0, c.wdRed);
        EXPECT_EQ(redPixels(w, row, sd) > 0, c.sdRed);
        // Only the offending value is red, not the whole row.
        EXPECT_EQ(redPixels(w, row, when), 0);
    }
    // The library's own rows are never drawn red.
    w->action("actClimate")->setChecked(false);
    EXPECT_EQ(w->grid()->logic().Tbname(), table);
    // The library's own table has no temperature column left to colour.
    EXPECT_EQ(columnOf(w, "温度"), -1);
}

TEST_P(ComprehensiveForms, SearchJoinsOrReplacesTheConditionAndPrintCoversTheGrid)
{
    TFrmZhgl* w = openReadings({{20, 50, "甲"}, {20, 50, "甲乙"}, {20, 50, "乙"}, {20, 50, "甲", "Z_OTHER"}});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->action("actSearch")->isEnabled());
    EXPECT_TRUE(w->action("actPrint")->isEnabled());
    // Reading 4 also has the remark 甲 but belongs to another table, so neither the first view nor
    // a search over everything may show it.
    ASSERT_EQ(shownDids(w), (QList<int>{1, 2, 3}));
    // Runs one search through the dialog and returns the table it was opened for. With all set it
    // covers every reading of the library, otherwise only the rows now shown.
    const auto searchFor = [w](const QString& memo, bool all) {
        QString table;
        // Capturing the locals by reference works because the trigger below does not return until
        // the dialog is done.
        whenModal([&](QWidget* d) {
            auto* f = qobject_cast<Tfrm_search*>(d);
            ASSERT_NE(f, nullptr);
            table = f->search().TableName;
            f->pages()->setCurrentIndex(0);
            // The condition row is found by its caption in column 0, and the value goes into
            // column 2.
            for (int r = 0; r < f->grid()->rowCount(); ++r)
                if (f->grid()->item(r, 0)->text() == "备注")
                    f->grid()->item(r, 2)->setText(memo);
            (all ? f->allButton() : f->currentButton())->setChecked(true);
            f->QueryClick();
        });
        w->action("actSearch")->trigger();
        return table;
    };
    const struct {
        const char* memo;
        bool all;
        QList<int> rows;
    } steps[] = {
        {"甲", false, {1, 2}},   // the first search narrows the readings of the library
        {"乙", false, {2}},      // within them
        {"乙", true, {2, 3}},    // over all the library's readings again
    };
    // The steps build on each other, so their order matters: the second finds only row 2 because
    // the first left rows 1 and 2.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.memo);
        EXPECT_EQ(searchFor(QString::fromUtf8(step.memo), step.all).toUpper(), "Z_WSDGL");
        EXPECT_EQ(shownDids(w), step.rows) << qPrintable(w->grid()->logic().Awhere);
    }

    // 打印 offers the reports over the grid's statement, narrowed to its marked rows.
    QString title, statement;
    whenModal([&](QWidget* d) {
        title = d->windowTitle();
        if (auto* p = qobject_cast<TfrmCommonPrint*>(d))
            statement = p->logic().statement();
        // Closes the dialog without printing; only its title and statement are wanted.
        d->close();
    });
    w->action("actPrint")->trigger();
    EXPECT_EQ(title, "选择打印报表");
    EXPECT_TRUE(statement.toUpper().contains("Z_WSDGL")) << qPrintable(statement);
    QList<int> marked;
    w->grid()->logic().ForEachMarkedKey([&](GridDataSet::Bookmark key) {
        marked << int(key);
        // Returning true carries on to the next marked key.
        return true;
    });
    // Without this, an empty statement result would equal an empty list of marks and the test
    // would prove nothing.
    ASSERT_FALSE(marked.isEmpty());
    QList<int> printed = dids(statement);
    std::sort(printed.begin(), printed.end());
    std::sort(marked.begin(), marked.end());
    EXPECT_EQ(printed, marked) << qPrintable(statement);

    // Without a library both are off.
    w->tree()->setCurrentItem(w->tree()->topLevelItem(0));
    // The current node is now a category, not a library.
    EXPECT_FALSE(w->action("actSearch")->isEnabled());
    EXPECT_FALSE(w->action("actPrint")->isEnabled());
}

}  // namespace

// The suite needs its own instantiation. It runs only the tests written for ComprehensiveForms,
// not those of the fixture it derives from.
PELOR_BOTH_BACKENDS(ComprehensiveForms);
