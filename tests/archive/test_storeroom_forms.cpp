// SPDX-License-Identifier: GPL-3.0-or-later
// 库房设置 and 库房管理 opened from their navigation items: a storeroom made through the dialog
// and deleted, the name entries, a side opened with its list and a loaned box, and the picker
// putting a record.
#include "archive/forms/storeroom/SideView.h"
#include "archive/forms/storeroom/StoreroomModules.h"
#include "archive/forms/storeroom/StoreroomTree.h"
#include "archive/forms/storeroom/Tfrm_Kfgl.h"
#include "archive/forms/storeroom/Tfrm_Kfsz.h"
#include "core/mainwindow/ModuleHost.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "storeroom_fixture.h"
#include "support/ModalHelpers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolBar>

using namespace pelor;
using namespace pelor::test;
using namespace pelor::storeroom;

namespace {

// Holds at most one docked form and owns it. Docking a second form or destroying the host deletes
// the first, so a pointer returned by open() is valid until the next form is docked.
class DockHost : public ModuleHost {
public:
    ~DockHost() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    bool DockModule(QObject* form, QObject*, const ModuleDockOptions&) override
    {
        // The old form goes first, so two modules never exist side by side. The new form must be a
        // QWidget, since the cast result is used without a test.
        delete m_form;
        m_form = qobject_cast<QWidget*>(form);
        m_form->resize(1100, 700);
        m_form->show();
        return true;
    }
    void CloseModule(QObject* form) override
    {
        // A request from a form other than the docked one changes nothing.
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }

private:
    // QPointer turns null when the widget is destroyed, whoever destroys it. The deletes above can
    // therefore run repeatedly, as deleting null does nothing.
    QPointer<QWidget> m_form;
};

class StoreroomForms : public StoreroomDb {
protected:
    void SetUp() override
    {
        StoreroomDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // open() calls modules by their entry, so the registry must be filled before a test body
        // runs.
        RegisterStoreroomModules(registry);
    }
    // Goes the way a user does: the caption leads to a navigation item, its entry is called
    // through the registry, and the form is read back from the host it was docked in. The result
    // is null if the caption is unknown or the form is of another class.
    template <class Form>
    Form* open(const QString& caption)
    {
        const NavItemDef* item = nullptr;
        for (const NavPanelDef& panel : NavigationTable())
            for (const NavItemDef& i : panel.items)
                if (i.caption == caption)
                    item = &i;
        EXPECT_NE(item, nullptr);
        if (!item)
            return nullptr;
        EXPECT_TRUE(registry.Call(item->entry, s(), host, item->entryArgument()));
        auto* w = qobject_cast<Form*>(host.CurrentModule());
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Gives one string per name entry with the codes of its storerooms, so K1 and K2 under 一号库
    // become "一号库:K1,K2". An empty tree gives an empty list.
    QStringList treeText(QTreeWidget* tree)
    {
        QStringList out;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QStringList codes;
            for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j)
                codes << tree->topLevelItem(i)->child(j)->text(0);
            out << tree->topLevelItem(i)->text(0) + ":" + codes.join(",");
        }
        return out;
    }
    ModuleRegistry registry;
    DockHost host;
};

TEST_P(StoreroomForms, SettingsMakeStoreroomsUnderOneNameAndDeleteThem)
{
    makeRoom("K1", "一号库", 2);
    auto* w = open<Tfrm_Kfsz>("库房设置");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(treeText(w->tree()), QStringList{"一号库:K1"});
    // No storeroom has been chosen yet. The action is enabled further down, once K2 is the current
    // entry.
    EXPECT_FALSE(w->deleteAction()->isEnabled());
    // The super user names the fonds; the dialog makes a second storeroom of the same name,
    // of the type without a location field, numbered 1A/1B.
    prompter.queueInput("002");
    whenModal([](QWidget* d) {
        d->findChild<QComboBox*>("cbType")->setCurrentIndex(1);
        d->findChild<QLineEdit*>("edtName")->setText("一号库");
        // The spaces around the code are deliberate: the tree and the table are expected to hold
        // plain K2.
        d->findChild<QLineEdit*>("edtCode")->setText(" K2 ");
        d->findChild<QRadioButton*>("rbLetters")->setChecked(true);
        // Each row has two sides, so 2 rows give the 4 sides counted below, with 1B second in the
        // grid.
        d->findChild<QSpinBox*>("seRows")->setValue(2);
        d->findChild<QRadioButton*>("rbFixed")->setChecked(true);
        d->findChild<QPushButton*>("btnOk")->click();
    });
    w->newStoreroom();
    EXPECT_TRUE(prompter.hasShown("库房已建立，为了能将照片档案放入库房,请在照片档案的文件级添加\"库房位置\"字段。"))
        << qPrintable(prompter.texts().join("|"));
    EXPECT_EQ(treeText(w->tree()), QStringList{"一号库:K1,K2"});
    EXPECT_EQ(text("SELECT QZH FROM S_KUFANG WHERE CODE='K2'"), "002");
    EXPECT_EQ(text("SELECT CELLCOUNT FROM S_KUFANG WHERE CODE='K2'"), "50");
    ASSERT_EQ(w->tree()->currentItem()->text(0), "K2");
    ASSERT_EQ(w->sidesGrid()->rowCount(), 4);
    EXPECT_EQ(w->sidesGrid()->item(1, 0)->text(), "1B");
    EXPECT_EQ(w->drawing()->sides().size(), 4);
    EXPECT_TRUE(w->deleteAction()->isEnabled());
    // A side's title edited in the grid is written.
    w->sidesGrid()->item(0, 1)->setText("照片一");
    EXPECT_EQ(text("SELECT TITLE FROM S_MIJIJIA WHERE CODE='1A'"), "照片一");

    // Deleting one keeps the name entry; deleting the last removes it.
    prompter.queueAnswers({true});
    w->deleteStoreroom();
    EXPECT_EQ(treeText(w->tree()), QStringList{"一号库:K1"});
    // Deleting marks the row with STATUS 1 and leaves it in the table, while the tree no longer
    // lists it.
    EXPECT_EQ(text("SELECT STATUS FROM S_KUFANG WHERE CODE='K2'"), "1");
    w->tree()->setCurrentItem(w->tree()->topLevelItem(0)->child(0));
    prompter.queueAnswers({true});
    w->deleteStoreroom();
    EXPECT_TRUE(treeText(w->tree()).isEmpty());
}

TEST_P(StoreroomForms, AUserWithoutFondsIsRefused)
{
    run("UPDATE S_GROUP SET QZH='' WHERE DID=20");
    logIn(kU1);
    auto* w = open<Tfrm_Kfsz>("库房设置");
    ASSERT_NE(w, nullptr);
    // No dialog handler is armed here, because the refusal has to come before a dialog opens.
    w->newStoreroom();
    EXPECT_TRUE(prompter.hasShown("您没有全宗权限请与管理员联系"));
    EXPECT_EQ(count("S_KUFANG"), 0);
}

TEST_P(StoreroomForms, PageOpensASideWithItsListAndLoanedBoxes)
{
    const TKuFangNodeData room = makeRoom("K1", "一号库", 2);
    const Side side = firstSide(room);
    addVolume(1, "卷一");
    addVolume(2, "卷二");
    // The arguments are box DID, side, cell as layer-cell, first centimetre, width and linked
    // records. Box 100 covers centimetres 1 to 5 and box 101 covers 6 to 10, so free space starts
    // at 11.
    addBox(100, side.did, "1-1", 1, 5, {1});
    addBox(101, side.did, "1-1", 6, 5, {2});
    // The loan has no return time, so volume 2 counts as out and its line is expected in red.
    run("INSERT INTO S_BORROW(DID,PID,LIBCODE,VOLORFILE,JYRQ) VALUES(1,2,2,'案卷',?)", {QDateTime(QDate(2026, 3, 1), QTime(9, 0))});
    auto* w = open<Tfrm_Kfgl>("库房管理");
    ASSERT_NE(w, nullptr);
    // Putting belongs to the picker; the page opened from the navigation hides the action.
    EXPECT_FALSE(w->findChild<QAction*>("actPut")->isVisible());
    w->tree()->setCurrentItem(FindStoreroomEntry(*w->tree(), "K1"));
    ASSERT_EQ(w->overview()->sides().size(), 4);
    w->openSide(0);
    ASSERT_TRUE(w->sideOpen());
    EXPECT_EQ(w->header()->text(), "左侧  1  文书档案");
    ASSERT_EQ(w->list()->rowCount(), 2);
    EXPECT_EQ(w->list()->item(1, 0)->text(), "卷二");
    EXPECT_EQ(w->list()->item(1, 0)->foreground().color(), QColor(Qt::red));
    // A click on free space selects the free run; choosing a line selects its box.
    ASSERT_TRUE(w->sideView()->selectAt(1, 1, 30));
    EXPECT_EQ(w->sideView()->selection().first, 11);
    // The text is room, side, layer and cell. The selected centimetre, 11, does not appear in it.
    EXPECT_EQ(w->placeLabel()->text(), "库房位置： K1-1-1-1");
    w->list()->setCurrentCell(1, 0);
    EXPECT_EQ(w->sideView()->selection().first, 6);
    EXPECT_EQ(w->sideView()->selection().line, 1);
    // Emptying the box asks and removes it with its links.
    prompter.queueAnswers({true});
    // Acts on box 101, which the list line above selected. Box 100 remains as the one row and the
    // one line.
    w->emptySelected();
    EXPECT_EQ(count("S_MIJIJIADATA"), 1);
    EXPECT_EQ(w->list()->rowCount(), 1);
    w->findChild<QLabel*>("lblBack")->linkActivated("#");
    EXPECT_FALSE(w->sideOpen());
}

TEST_P(StoreroomForms, PickerStartsAtTheRecordsPlaceAndPuts)
{
    const TKuFangNodeData room = makeRoom("K1", "一号库", 2);
    makeRoom("P1", "照片库", 3);
    const Side side = firstSide(room);
    addVolume(1, "卷一");
    addVolume(2, "卷二");
    addBox(100, side.did, "1-1", 1, 5, {1});
    {
        // Volume 1 is shown at its place; the picker lists only its type's storerooms.
        Tfrm_Kfgl w(s(), nullptr, PickerCall{"2", 1, "卷一"});
        // P1 is of type 3 and the call asks for type 2, so P1 is left out.
        EXPECT_EQ(treeText(w.tree()), QStringList{"一号库:K1"});
        ASSERT_TRUE(w.sideOpen());
        EXPECT_EQ(w.sideView()->selection().layer, 1);
        EXPECT_EQ(w.sideView()->selection().cell, 1);
        EXPECT_EQ(w.sideView()->selection().line, 0);
    }
    // Volume 2 is in no box and no earlier put is remembered, so no side opens. The put that
    // follows has no selection and ends with a message.
    Tfrm_Kfgl w(s(), nullptr, PickerCall{"2", 2, "卷二"});
    EXPECT_FALSE(w.sideOpen());
    w.putIntoSelection();
    EXPECT_TRUE(prompter.hasShown(kChoosePosition));
    w.tree()->setCurrentItem(FindStoreroomEntry(*w.tree(), "K1"));
    w.openSide(0);
    // Centimetre 20 lies in the free run from 6 to 50, so the new box is placed at 6 and not at
    // 20.
    ASSERT_TRUE(w.sideView()->selectAt(1, 1, 20));
    bool finished = false;
    QObject::connect(&w, &Tfrm_Kfgl::finished, [&] { finished = true; });
    w.putIntoSelection();
    EXPECT_TRUE(finished);
    EXPECT_EQ(w.answer(), "K1-1-1-1");
    // Each entry is box DID, first centimetre and record count. The new box's DID is not known
    // beforehand, so it is read back by its position.
    EXPECT_EQ(cellBoxes(side.did, "1-1"), (QStringList{"100:1:1", text("SELECT DID FROM S_MIJIJIADATA WHERE POSITION=6") + ":6:1"}));
    // The next call of the type starts after the box just put.
    addVolume(3, "卷三");
    // The last position outlives the picker form that set it. The new box took centimetres 6 to
    // 10, so the selection begins at 11, and line -1 means free space, not a box.
    Tfrm_Kfgl next(s(), nullptr, PickerCall{"2", 3, "卷三"});
    ASSERT_TRUE(next.sideOpen());
    EXPECT_EQ(next.sideView()->selection().first, 11);
    EXPECT_EQ(next.sideView()->selection().line, -1);
}

TEST_P(StoreroomForms, PickerDialogAnswersTheLocation)
{
    const TKuFangNodeData room = makeRoom("K1", "一号库", 2);
    addVolume(1, "卷一");
    StoreroomLocationDialog picker(s(), nullptr);
    whenModal([](QWidget* d) {
        auto* form = d->findChild<Tfrm_Kfgl*>();
        ASSERT_NE(form, nullptr);
        form->tree()->setCurrentItem(FindStoreroomEntry(*form->tree(), "K1"));
        form->openSide(1);
        form->sideView()->selectAt(2, 3, 1);
        form->findChild<QAction*>("actPut")->trigger();
    });
    EXPECT_EQ(picker.PickStoreroomLocation("2", {}, "1", "卷一"), "K1-2-2-3");
    // Cancelling answers an empty text and undoes nothing: the link from the first call is still
    // the only one.
    whenModal([](QWidget* d) { qobject_cast<QDialog*>(d)->reject(); });
    EXPECT_EQ(picker.PickStoreroomLocation("2", {}, "1", "卷一"), "");
    EXPECT_EQ(count("S_KFDADUIYING2"), 1);
}

PELOR_BOTH_BACKENDS(StoreroomForms);

}  // namespace

#include "archive/forms/storeroom/TFrm_BoxArchives.h"
#include "controls/forms/GridModel.h"
#include "controls/forms/TROVGrid.h"

#include <QImage>

namespace {

// The rows a grid shows, by DID, and which of them are drawn red.
struct Shown {
    QList<int> rows;
    QList<int> red;
};

// Reads the red rows from the painted pixels, so the test covers what the user sees and not just a
// flag in the data. Row r of the data set must be row r of the model, and a row outside the
// viewport cannot be found red.
Shown shownIn(TROVGrid* grid)
{
    Shown out;
    // Lets pending layout and data updates finish before the picture is taken.
    QApplication::processEvents();
    // The viewport is grabbed, not the whole grid, because visualRect gives viewport coordinates.
    // They serve directly as image pixels, which needs a device pixel ratio of 1.
    const QImage shot = grid->viewport()->grab().toImage();
    GridDataSet& q = grid->logic().Adq();
    for (int r = 0; r < q.recordCount(); ++r) {
        const int did = int(q.keyAt(r));
        out.rows << did;
        int redPixels = 0;
        for (int c = 0; c < grid->model().columnCount(); ++c) {
            const QRect cell = grid->visualRect(grid->model().index(r, c));
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    const QColor p = shot.pixelColor(x, y);
                    // Pure red (255, 0, 0) counts, while white and black do not. A softened text
                    // edge such as (255, 128, 128) fails on green, but one full red pixel is
                    // enough to mark the row.
                    redPixels += p.red() > 180 && p.green() < 90 && p.blue() < 90;
                }
        }
        if (redPixels > 0)
            out.red << did;
    }
    // Sorting makes the comparisons independent of the order in which the grid shows its rows.
    std::sort(out.rows.begin(), out.rows.end());
    std::sort(out.red.begin(), out.red.end());
    return out;
}

TEST_P(StoreroomForms, DetailsShowTheBoxsArchivesWithTheLoanedOnesRed)
{
    const TKuFangNodeData room = makeRoom("K1", "一号库", 2);
    const Side side = firstSide(room);
    defineArchiveTable("D_FILE2");
    addVolume(1, "卷一");
    addVolume(2, "卷二");
    addVolume(3, "卷三");
    // Volume 4 is deleted but still linked to box 100 below, so the box has three links and two
    // volumes to show.
    run("INSERT INTO D_VOL2(DID,PID,TITLE,STATUS) VALUES(4,0,'删除的卷',1)");
    addBox(100, side.did, "1-1", 1, 5, {1, 2, 4});
    addBox(101, side.did, "1-1", 6, 5, {3});
    run("INSERT INTO D_FILE2(DID,PID,TITLE,STATUS) VALUES(11,1,'文一',0),(12,1,'文二',0),(13,1,'删除的',1),"
        "(21,2,'文三',0),(31,3,'文四',0)");
    const QDateTime lent(QDate(2026, 3, 1), QTime(9, 0));
    // Out: volume 2 (so its file 21) and file 11. Not out: file 12 returned, a loan of another
    // type's row 12, volume 3 lent as a file.
    run("INSERT INTO S_BORROW(DID,PID,LIBCODE,VOLORFILE,JYRQ,SJGHSJ) VALUES(1,2,2,'案卷',?,NULL),"
        "(2,11,2,'文件',?,NULL),(3,12,2,'文件',?,?),(4,12,3,'文件',?,NULL),(5,3,2,'文件',?,NULL)",
        {lent, lent, lent, lent.addDays(3), lent, lent});
    auto* w = open<Tfrm_Kfgl>("库房管理");
    ASSERT_NE(w, nullptr);
    QAction* details = w->findChild<QAction*>("actDetails");
    ASSERT_NE(details, nullptr);
    EXPECT_FALSE(details->isEnabled());
    w->tree()->setCurrentItem(FindStoreroomEntry(*w->tree(), "K1"));
    w->openSide(0);
    // Centimetre 2 is inside box 100, so the whole box is selected and the details become
    // available.
    ASSERT_TRUE(w->sideView()->selectAt(1, 1, 2));
    EXPECT_TRUE(details->isEnabled());
    EXPECT_TRUE(w->sideView()->actions().contains(details));
    EXPECT_TRUE(w->list()->actions().contains(details));

    // The handler fills these while trigger() is blocked by the modal form; they are compared
    // after it has closed.
    Shown volumes, filesOf1, filesOf2;
    QString title, volumeLabel, fileLabel;
    whenModal([&](QWidget* d) {
        auto* f = qobject_cast<TFrm_BoxArchives*>(d);
        ASSERT_NE(f, nullptr);
        title = f->windowTitle();
        ASSERT_NE(f->volumeGrid(), nullptr);
        volumeLabel = f->findChild<QLabel*>("ROVGridVolLabel")->text();
        fileLabel = f->findChild<QLabel*>("ROVGridFileLabel")->text();
        EXPECT_EQ(f->volumeGrid()->logic().Auser, "ROOT");
        volumes = shownIn(f->volumeGrid());
        GridDataSet& q = f->volumeGrid()->logic().Adq();
        // The files follow the volume chosen in the grid.
        for (int r = 0; r < q.recordCount(); ++r) {
            // Only the row changes; the current column is kept. shownIn processes events before
            // grabbing, which gives the file grid time to follow the new volume.
            f->volumeGrid()->setCurrentIndex(f->volumeGrid()->model().index(r, f->volumeGrid()->currentIndex().column()));
            (q.keyAt(r) == 1 ? filesOf1 : filesOf2) = shownIn(f->fileGrid());
        }
        // Ends the modal loop; without it the trigger() below would not return.
        f->close();
    });
    details->trigger();
    EXPECT_EQ(title, "查看档案详情");
    EXPECT_EQ(volumeLabel, "项目内案卷");
    EXPECT_EQ(fileLabel, "案卷内文件");
    EXPECT_EQ(volumes.rows, (QList<int>{1, 2}));
    EXPECT_EQ(volumes.red, QList<int>{2});
    EXPECT_EQ(filesOf1.rows, (QList<int>{11, 12}));
    EXPECT_EQ(filesOf1.red, QList<int>{11});
    EXPECT_EQ(filesOf2.rows, QList<int>{21});
    // File 21 has no loan of its own. It is red because its volume 2 is out.
    EXPECT_EQ(filesOf2.red, QList<int>{21});

    // A double click on the other box's line: its volume, not on loan as a volume.
    const int line = w->list()->rowCount() - 1;
    // The title confirms that the last line belongs to box 101 before it is double-clicked.
    ASSERT_EQ(w->list()->item(line, 0)->text(), "卷三");
    w->list()->setCurrentCell(line, 0);
    whenModal([&](QWidget* d) {
        volumes = shownIn(qobject_cast<TFrm_BoxArchives*>(d)->volumeGrid());
        d->close();
    });
    emit w->list()->cellDoubleClicked(line, 0);
    EXPECT_EQ(volumes.rows, QList<int>{3});
    // Loan 5 has PID 3 but is for a 文件, so it must not colour the volume with the same DID.
    EXPECT_TRUE(volumes.red.isEmpty());
}

TEST_P(StoreroomForms, DetailsOfATypeWithoutVolumesShowItsFiles)
{
    const TKuFangNodeData room = makeRoom("P1", "照片库", 3);
    const Side side = firstSide(room);
    run("INSERT INTO D_FILE3(DID,PID,TITLE,STATUS) VALUES(5,0,'照片一',0),(6,0,'照片二',0),(7,0,'照片三',0)");
    // The last argument is the archive type, 3, which agrees with the room and with the LIBCODE of
    // the loan below.
    addBox(200, side.did, "1-1", 1, 5, {5, 6}, 3);
    addBox(201, side.did, "1-2", 1, 5, {7}, 3);
    run("INSERT INTO S_BORROW(DID,PID,LIBCODE,VOLORFILE,JYRQ) VALUES(1,6,3,'文件',?)",
        {QDateTime(QDate(2026, 3, 1), QTime(9, 0))});
    auto* w = open<Tfrm_Kfgl>("库房管理");
    ASSERT_NE(w, nullptr);
    w->tree()->setCurrentItem(FindStoreroomEntry(*w->tree(), "P1"));
    w->openSide(0);
    ASSERT_TRUE(w->sideView()->selectAt(1, 1, 1));
    Shown files;
    bool noVolumes = false;
    whenModal([&](QWidget* d) {
        auto* f = qobject_cast<TFrm_BoxArchives*>(d);
        ASSERT_NE(f, nullptr);
        // A type without volumes gets no volume grid at all, so the pointer is null and the files
        // are listed directly.
        noVolumes = f->volumeGrid() == nullptr;
        files = shownIn(f->fileGrid());
        f->close();
    });
    w->findChild<QAction*>("actDetails")->trigger();
    EXPECT_TRUE(noVolumes);
    // File 7 is in cell 1-2, outside the selected box, and must not be listed.
    EXPECT_EQ(files.rows, (QList<int>{5, 6}));
    EXPECT_EQ(files.red, QList<int>{6});
}

}  // namespace
