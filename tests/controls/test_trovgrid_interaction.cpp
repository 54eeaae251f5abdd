// SPDX-License-Identifier: GPL-3.0-or-later
// The archive data grid widget under the mouse, the keys, a row drag, the wheel, the titles, the
// painting of marks and indicator images, and the personal-settings forms.
#include "grid_fixture.h"

#include "controls/forms/GridModel.h"
#include "controls/forms/TFrm_PelorSetFieldSort.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/Tfrm_PElorsetfiled.h"
#include "core/IniFile.h"
#include "core/Text.h"
#include "core/forms/AppMessageHook.h"
#include "core/schema/SystemTables.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace pelor;
using namespace pelor::test;

namespace {

// Exercises the archive data grid as a user would, with clicks, keys, drags, the wheel and the
// settings forms, and checks marks, saved values and painted pixels. The fixture shows one grid
// over forty files in a real window, with a link panel above it and a line edit below, and loads
// it before the test starts. Model rows count from 0, while record numbers, and the marks returned
// by marked(), count from 1. Edits go through the dataset's row buffer, so a test that checks
// saving queries the database afterwards.
class GridUi : public GridDb {
protected:
    void SetUp() override
    {
        GridDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        defineSaveTables();
        ASSERT_TRUE(db().begin());
        // The number in the title is padded to two digits, so sorting by text gives the same order
        // as sorting by number.
        for (int f = 1; f <= 40; ++f)
            addRow(QStringLiteral("D_FILE1"), f, -1, QStringLiteral("A"),
                   QStringLiteral("文件%1").arg(f, 2, 10, QLatin1Char('0')), QStringLiteral("A-%1").arg(f));
        ASSERT_TRUE(db().commit());
        // The only attached file; the painting test looks for its image in row 1.
        run(QStringLiteral("UPDATE D_FILE1 SET ATTACHED=1 WHERE DID=2"));
        window.resize(700, 500);
        auto* layout = new QVBoxLayout(&window);
        panel = new QWidget(&window);
        panel->setFixedHeight(24);
        layout->addWidget(panel);
        g = new TROVGrid(session(), &window);
        layout->addWidget(g);
        other = new QLineEdit(&window);
        layout->addWidget(other);
        g->logic().SetCon(&db());
        g->logic().Auser = QStringLiteral("ROOT");
        g->logic().SetTbname(QStringLiteral("D_FILE1"));
        g->logic().Alimit = QStringLiteral("STATUS=0");
        g->setLinkControl(panel);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(g->logic().LoadData());
        // Finishes delayed layout, so that cell rectangles are right when the test asks for them.
        QApplication::processEvents();
    }

    // Centre of a cell in viewport coordinates, in the title column when none is given. The cell
    // is scrolled into view first, as a click outside the viewport would miss it; a later scroll
    // makes the point stale.
    QPoint cell(int row, int column = -1)
    {
        const int c = column >= 0 ? column : title();
        g->scrollTo(g->model().index(row, c));
        return g->visualRect(g->model().index(row, c)).center();
    }
    int title() { return g->logic().Adq().columnIndex(QStringLiteral("题名")); }
    void click(int row, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, mods, cell(row));
    }
    // Marked rows as record numbers, so click(2) yields 3. The callback returns true to go on to
    // the next row.
    QList<int> marked()
    {
        QList<int> rows;
        g->logic().Marks().forEachRow([&](int r) {
            rows.append(r + 1);
            return true;
        });
        return rows;
    }
    QString header(int column) { return g->model().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(); }

    // A member of the derived class, so the window and the grid in it are gone before the base
    // class takes down the database and session.
    QWidget window;
    QWidget* panel = nullptr;
    TROVGrid* g = nullptr;
    // Gives the focus somewhere to go outside the grid.
    QLineEdit* other = nullptr;
};

// The first two images have colours of their own, so that a painted pixel tells which one was
// drawn.
QList<QPixmap> images()
{
    QList<QPixmap> out;
    const QColor colours[] = {Qt::red, Qt::blue, Qt::gray, Qt::gray, Qt::gray, Qt::gray};
    for (const QColor& c : colours) {
        QPixmap p(12, 12);
        p.fill(c);
        out.append(p);
    }
    return out;
}

}  // namespace

TEST_P(GridUi, ShiftClicksMarkRangesFromTheAnchorAndTheIndicatorLeavesOneMark)
{
    // Sets the anchor at record 3. Both Shift clicks measure from it: the first marks 3 to 8, the
    // second shrinks that to 3 to 5 instead of extending from 8.
    click(2);
    EXPECT_EQ(marked(), (QList<int>{3}));
    click(7, Qt::ShiftModifier);
    EXPECT_EQ(marked(), (QList<int>{3, 4, 5, 6, 7, 8}));
    click(4, Qt::ShiftModifier);
    EXPECT_EQ(marked(), (QList<int>{3, 4, 5}));
    EXPECT_EQ(g->currentIndex().row(), 4);
    // A click on the indicator column of a multi-row mark leaves the clicked row alone.
    const QRect r = g->visualRect(g->model().index(3, title()));
    // The header's viewport lines up with the rows, so the cell's y picks record 4 there while x =
    // 5 stays inside the indicator column.
    QTest::mouseClick(g->verticalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, r.center().y()));
    EXPECT_EQ(marked(), (QList<int>{4}));
    EXPECT_EQ(g->logic().Adq().recNo(), 4);
}

TEST_P(GridUi, APressOnAMarkedRowKeepsTheMarksAndDragsWithCanDrag)
{
    int drags = 0;
    // Counts the drags in place of a real one, which would wait for a drop.
    g->beginDrag = [&] { ++drags; };
    click(2);
    click(6, Qt::ShiftModifier);
    // Record 5 lies inside the marked range 3 to 7. With CanDrag off, the plain click reduces the
    // marks to this row.
    click(4);
    EXPECT_EQ(marked(), (QList<int>{5}));
    EXPECT_EQ(drags, 0);
    // With CanDrag every press on the rows drags; a Shift press marks a range and does not.
    g->logic().CanDrag = true;
    click(2);
    EXPECT_EQ(drags, 1);
    click(6, Qt::ShiftModifier);
    EXPECT_EQ(drags, 1);
    // Press and release are sent apart so that the marks can be read while the button is down: the
    // whole range has to survive for the drag to carry it.
    QTest::mousePress(g->viewport(), Qt::LeftButton, Qt::NoModifier, cell(4));
    EXPECT_EQ(marked(), (QList<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(drags, 2);
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, Qt::NoModifier, cell(4));
}

TEST_P(GridUi, ADropOnRowSevenOfAnotherGridGivesDropMarkItsKey)
{
    auto* target = new TROVGrid(session(), &window);
    window.layout()->addWidget(target);
    target->logic().SetCon(&db());
    target->logic().Auser = QStringLiteral("ROOT");
    target->logic().SetTbname(QStringLiteral("D_FILE1"));
    // Reversed order makes record numbers and keys differ: record 1 has DID 40, record 7 has DID
    // 34.
    target->logic().TempOrderStr = QStringLiteral("DID DESC");
    ASSERT_TRUE(target->logic().LoadData());
    QApplication::processEvents();
    // Starts as a non-null pointer, so that the null found at the end proves the signal arrived.
    QObject* droppedFrom = g;
    QObject::connect(target, &TROVGrid::rowsDropped, target, [&](QObject* source) { droppedFrom = source; });
    // Set by hand, because no drag was started through the mouse.
    target->logic().RowDragging = true;
    QMimeData mime;
    mime.setData(QString::fromLatin1(TROVGrid::kRowsMime), "1");
    const QPoint at = target->visualRect(target->model().index(6, 9)).center();
    QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Item views receive drag events on their viewport, so all of them are sent there.
    QApplication::sendEvent(target->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    // Entering remembers the key of the current row, here DID 40 of record 1; after the drop that
    // row is current again.
    EXPECT_EQ(target->logic().DragStartMark, 40);
    QDragMoveEvent move(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &move);
    // The row under the mouse becomes current while the drag moves, which is how the drop knows
    // its target.
    EXPECT_EQ(target->logic().Adq().recNo(), 7);
    QDropEvent drop(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &drop);
    EXPECT_EQ(target->logic().DropMark, 34);  // row 7 of DIDs 40, 39, ...
    EXPECT_EQ(target->logic().Adq().recNo(), 1);
    EXPECT_FALSE(target->logic().RowDragging);
    EXPECT_EQ(droppedFrom, nullptr);  // sent by hand, without a drag source

    // At the edge the timer scrolls a row per step.
    target->logic().RowDragging = true;
    QApplication::sendEvent(target->viewport(), &enter);
    const QPoint bottom(at.x(), target->viewport()->height() - 2);
    QDragMoveEvent edge(bottom, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // The first move takes the last row shown; resting there it is at the edge.
    QApplication::sendEvent(target->viewport(), &edge);
    EXPECT_EQ(target->pendingScrollStep(), 0);
    QApplication::sendEvent(target->viewport(), &edge);
    EXPECT_EQ(target->pendingScrollStep(), 1);
    const int before = target->logic().Adq().recNo();
    // The fixture's clock moves only by hand while the scroll timer runs in real time, so both are
    // advanced. The extra 150 ms allows for a late timer; exactly one step is expected.
    clock.advanceSeconds(1);
    QTest::qWait(ArchiveGrid::kScrollIntervalMs + 150);
    EXPECT_EQ(target->logic().Adq().recNo(), before + 1);
    // Leaving the grid must stop the scrolling, or the rows would run on without a drag over them.
    QDragLeaveEvent leave;
    QApplication::sendEvent(target->viewport(), &leave);
    EXPECT_EQ(target->pendingScrollStep(), 0);
}

TEST_P(GridUi, TitleClicksShowTheArrowsAndSortTheRows)
{
    const int t = title();
    // Clicks on the same title alternate between ascending and descending.
    const char* arrows[] = {"题名↑", "题名↓", "题名↑"};
    for (const char* a : arrows) {
        emit g->horizontalHeader()->sectionClicked(t);
        EXPECT_EQ(header(t), QString::fromUtf8(a));
    }
    // The fourth click is a descending one, so the highest title comes first.
    emit g->horizontalHeader()->sectionClicked(t);
    EXPECT_EQ(g->model().index(0, t).data().toString(), QStringLiteral("文件40"));
    const int created = g->logic().Adq().columnIndex(QStringLiteral("CREATETIME"));
    // A newly clicked column starts ascending and takes the arrow away from the title column.
    emit g->horizontalHeader()->sectionClicked(created);
    EXPECT_EQ(header(created), QStringLiteral("创建时间↑"));
    EXPECT_EQ(header(t), QStringLiteral("题名"));
}

TEST_P(GridUi, KeysSaveAppendAndEditingFollowsTheSetting)
{
    GridDataSet& q = g->logic().Adq();
    g->setFocus();
    ASSERT_TRUE(q.last());
    QApplication::processEvents();
    // The current row is brought into view.
    const int y = g->visualRect(g->model().index(39, title())).center().y();
    EXPECT_TRUE(y > 0 && y < g->viewport()->height()) << y;
    q.edit();
    q.setValue(QStringLiteral("备注"), QStringLiteral("下移"));
    // Down on the last row saves the pending edit but neither moves on nor appends a row, so the
    // count stays at 40.
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_FALSE(q.editing());
    EXPECT_EQ(q.recordCount(), 40);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT BZ FROM D_FILE1 WHERE DID=40")).toString(), QStringLiteral("下移"));
    // Leaves several rows marked, which gives the append below something to clear.
    click(3, Qt::ShiftModifier);
    ASSERT_GT(g->logic().MarkedCount(), 1);
    ASSERT_TRUE(q.last());
    QTest::keyClick(g, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(q.inserting());
    // Model row 40 is the 41st, right behind the forty stored ones.
    EXPECT_EQ(g->currentIndex().row(), 40);
    // The new row is the one shown selected: no other row keeps a mark.
    EXPECT_TRUE(g->logic().Marks().isEmpty());
    // Drops the unsaved row, so the steps below work on the forty stored ones again.
    q.cancel();
    // Plain arrows move the single mark, Shift extends it.
    ASSERT_TRUE(q.setRecNo(10));
    QApplication::processEvents();
    QTest::keyClick(g, Qt::Key_Up);
    EXPECT_EQ(marked(), (QList<int>{9}));
    QTest::keyClick(g, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(marked(), (QList<int>{8, 9}));

    // Model row 3 is the file with DID 4, which the query after Ctrl+S reads.
    const QModelIndex bz = g->model().index(3, q.columnIndex(QStringLiteral("备注")));
    EXPECT_TRUE(g->model().flags(bz).testFlag(Qt::ItemIsEditable));
    // Ctrl+S saves and never reaches the view, which would open an editor on a typed key.
    g->setCurrentIndex(bz);
    q.edit();
    q.setValue(QStringLiteral("备注"), QStringLiteral("存"));
    QTest::keyClick(g, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(q.editing());
    EXPECT_EQ(g->viewport()->findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT BZ FROM D_FILE1 WHERE DID=4")).toString(), QStringLiteral("存"));
    setting(QStringLiteral("网格编辑"), QStringLiteral("是否允许网格编辑"), QStringLiteral("0"));
    // The setting is only stored so far; the refresh makes the grid take it up.
    ASSERT_TRUE(g->logic().RefreshData());
    EXPECT_FALSE(g->model().flags(bz).testFlag(Qt::ItemIsEditable));
    g->setCurrentIndex(bz);
    // In an editable cell a typed letter would open an editor; here neither an editor nor an edit
    // of the row may begin.
    QTest::keyClick(g, Qt::Key_X);
    EXPECT_EQ(g->viewport()->findChild<QLineEdit*>(), nullptr);
    EXPECT_FALSE(q.editing());
}

TEST_P(GridUi, LeavingTheGridSavesButEnteringItsEditorDoesNot)
{
    GridDataSet& q = g->logic().Adq();
    // Focus events reach only widgets of the active window, and the save depends on them.
    QApplication::setActiveWindow(&window);
    g->setFocus();
    QApplication::processEvents();
    const QModelIndex bz = g->model().index(0, q.columnIndex(QStringLiteral("备注")));
    g->setCurrentIndex(bz);
    g->edit(bz);
    QApplication::processEvents();
    // The editor is a child of the viewport, so the focus moves from the grid to one of its own
    // descendants, which must not count as leaving.
    auto* editor = g->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    q.edit();
    q.setValue(QStringLiteral("备注"), QStringLiteral("离开"));
    EXPECT_TRUE(q.editing());  // the editor has the focus: still in the grid
    // Outside the grid: losing the focus to this box has to post the row.
    other->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(q.editing());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT BZ FROM D_FILE1 WHERE DID=1")).toString(), QStringLiteral("离开"));
}

TEST_P(GridUi, TheWheelMovesTheCurrentRow)
{
    QApplication::setActiveWindow(&window);
    g->setFocus();
    QApplication::processEvents();
    // The hook is given no grid, so the one to scroll has to be found through the focus.
    ASSERT_EQ(QApplication::focusWidget(), g);
    ASSERT_TRUE(g->logic().Adq().setRecNo(5));
    AppMessageHook hook;
    // Two notches down move two rows: record 5 becomes 7.
    ASSERT_TRUE(hook.WheelToGrid(-2 * WheelSteps::kNotch));
    QApplication::processEvents();
    EXPECT_EQ(g->logic().Adq().recNo(), 7);
}

TEST_P(GridUi, PaintingShowsMarksTheFocusedCellAndTheIndicatorImages)
{
    g->setImages(images());
    g->logic().OnIsReadOnly = [](ArchiveGrid& grid) { return grid.Adq().value(QStringLiteral("DID")).toInt() == 3; };
    // Marks records 1 and 5, and the title cell of record 5 is then made current, so one marked
    // row carries the focused colour and the other does not.
    click(0);
    click(4, Qt::ControlModifier);
    g->setCurrentIndex(g->model().index(4, title()));
    QApplication::processEvents();
    const QImage shot = g->grab().toImage();
    // Reads a pixel 2 in from the cell's corner, clear of grid lines and text. The picture covers
    // the whole grid, so viewport coordinates are mapped to it first.
    auto at = [&](int row, int column) {
        const QRect r = g->visualRect(g->model().index(row, column));
        return QColor(shot.pixel(g->viewport()->mapTo(g, QPoint(r.left() + 2, r.top() + 2))));
    };
    EXPECT_EQ(at(0, title()), QColor(165, 165, 210));
    // The unmarked rows alternate between grey and white.
    EXPECT_EQ(at(1, title()), QColor(233, 233, 233));
    EXPECT_EQ(at(2, title()), QColor(255, 255, 255));
    EXPECT_EQ(at(4, title()), QColor(165, 135, 210));
    // Same idea in the indicator column: x chooses the image slot, the row's rectangle gives the
    // height.
    auto indicator = [&](int row, int x) {
        const QRect r = g->visualRect(g->model().index(row, title()));
        const QPoint p = g->verticalHeader()->mapTo(g, QPoint(x, r.top() + 3));
        return QColor(shot.pixel(p));
    };
    EXPECT_EQ(indicator(1, 2), QColor(Qt::blue));   // attached
    EXPECT_EQ(indicator(2, 12), QColor(Qt::red));   // read-only, beside the attached mark
    EXPECT_NE(indicator(0, 2), QColor(Qt::blue));
    // Painting reads other rows through the dataset; afterwards it must be back on its own current
    // row, or later reads would come from the last row painted.
    EXPECT_EQ(g->logic().Adq().activeRecord(), -1);
}

TEST_P(GridUi, DoubleClickOnTheClassificationFillsTheRow)
{
    makeTable(QStringLiteral("D_FILE2"),
              archiveColumns({column("TITLE", "题名", 1, 64), column("FLH", "分类号", 1, 16),
                              column("FLNAME", "分类名称", 1, 64)},
                             false));
    run(QStringLiteral("INSERT INTO D_FILE2(DID,PID,STATUS,TITLE) VALUES(1,-1,0,'一')"));
    g->logic().SetTbname(QStringLiteral("D_FILE2"));
    ASSERT_TRUE(g->logic().LoadData());
    QApplication::processEvents();
    QString code = QStringLiteral("%");
    // Stands in for the dialog and always accepts. code is captured by reference, so the test
    // changes the answer between the two double clicks.
    g->pickClassification = [&](QString& name, QString& full) {
        name = QStringLiteral("基建类");
        full = code;
        return true;
    };
    const int flh = g->logic().Adq().columnIndex(QStringLiteral("分类号"));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cell(0, flh));
    // A code of % names no single class, so the row must not even enter edit state.
    EXPECT_FALSE(g->logic().Adq().editing());
    code = QStringLiteral("A01");
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cell(0, flh));
    EXPECT_EQ(g->model().index(0, flh).data().toString(), QStringLiteral("A01"));
    EXPECT_EQ(g->logic().Adq().value(QStringLiteral("分类名称")).toString(), QStringLiteral("基建类"));
}

TEST_P(GridUi, TheSearchBoxSearchesOnEnter)
{
    g->logic().ShowSearchBox = true;
    ASSERT_TRUE(g->logic().RefreshData());
    QLineEdit* box = g->SearchEdit();
    box->setText(QStringLiteral("文件1"));
    emit box->returnPressed();
    // The padded titles make this exact: 文件10 to 文件19 match, while 文件01 does not contain 文件1.
    EXPECT_EQ(g->model().rowCount(), 10);
    EXPECT_EQ(g->CountLabel()->text(), QStringLiteral("共有 10条数据"));
}

TEST_P(GridUi, TheSettingsFormHidesAnUntickedTitleAndStoresIt)
{
    // The settings are kept in the INI field of the user's row, so that row must exist before the
    // form saves.
    run(QStringLiteral("INSERT INTO S_USER(DID,PID,USERCODE) VALUES(1,1,'ROOT')"));
    // A sorted grid: its titles carry an arrow that the settings never store.
    ASSERT_TRUE(g->logic().TitleClick(g->logic().Adq().columnIndex(QStringLiteral("档号"))));
    Tfrm_PElorsetfiled form(session(), *g, QStringLiteral("ROOT"), QStringLiteral("D_FILE1"), 0, 0);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("个性设置(文件)"));
    QTreeWidget* list = form.yLstVw();
    ASSERT_EQ(list->objectName(), QStringLiteral("yLstVw"));
    QTreeWidgetItem* titleItem = nullptr;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(0) == QStringLiteral("题名"))
            titleItem = list->topLevelItem(i);
    }
    ASSERT_NE(titleItem, nullptr);
    EXPECT_EQ(list->columnCount(), 4);
    EXPECT_EQ(titleItem->text(3), QStringLiteral("×"));
    EXPECT_FALSE(form.DBGrid1()->isColumnHidden(title()));
    // The tick acts on the form's preview grid at once; the real grid follows only when it is told
    // that the settings changed.
    titleItem->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(form.DBGrid1()->isColumnHidden(title()));
    form.EditNewRow(titleItem);
    // The form is never shown, so visibility is asked relative to it.
    EXPECT_TRUE(form.ComboBox1()->isVisibleTo(&form));
    form.ComboBox1()->setCurrentIndex(1);
    // setCurrentIndex does not send activated, and the choice has to reach the list item through
    // that signal.
    emit form.ComboBox1()->activated(1);
    EXPECT_EQ(titleItem->text(2), QStringLiteral("重复"));
    form.PageControl1()->setCurrentIndex(1);
    EXPECT_FALSE(form.findChild<QAction*>(QStringLiteral("qx"))->isEnabled());
    form.findChild<QAction*>(QStringLiteral("bc"))->trigger();
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("保存成功！")));
    // The field holds bytes in the local encoding, which are decoded before they are parsed as an
    // INI text.
    const QString text = DecodeLocalText(
        db().scalar(QStringLiteral("SELECT INI FROM S_USER WHERE USERCODE='ROOT'")).toByteArray());
    IniFile ini;
    ini.setText(text);
    // The section name joins the user, the table and the two numbers given to the form; the
    // unticked title is stored as 0. Repeat, order and width have sections of their own with a
    // suffix.
    EXPECT_EQ(ini.readString(QStringLiteral("ROOT_0_D_FILE1_0"), QStringLiteral("题名")), QStringLiteral("0"));
    EXPECT_EQ(ini.readString(QStringLiteral("ROOT_0_D_FILE1_0_字段重复"), QStringLiteral("题名")), QStringLiteral("1"));
    // The key is the bare title, although the sorted grid shows 档号 with an arrow.
    EXPECT_TRUE(ini.hasKey(QStringLiteral("ROOT_0_D_FILE1_0_字段顺序"), QStringLiteral("档号")));
    EXPECT_TRUE(ini.hasKey(QStringLiteral("ROOT_0_D_FILE1_0_字段宽度"), QStringLiteral("题名")));

    // A volume grid's form has no 是否自动取案卷值 column.
    Tfrm_PElorsetfiled volumes(session(), *g, QStringLiteral("ROOT"), QStringLiteral("D_VOL1"), 0, 0);
    EXPECT_EQ(volumes.windowTitle(), QStringLiteral("个性设置(案卷)"));
    EXPECT_EQ(volumes.yLstVw()->columnCount(), 3);

    // The order form lists the preview's shown columns; the grid reloads with the settings.
    TFrm_PelorSetFieldSort order(form.editor(), *form.DBGrid1());
    EXPECT_FALSE(order.titles().contains(QStringLiteral("题名")));
    EXPECT_TRUE(order.titles().contains(QStringLiteral("备注")));
    EXPECT_TRUE(order.titles().contains(QStringLiteral("档号")));
    g->logic().PersonalSettingsChanged();
    EXPECT_TRUE(g->isColumnHidden(title()));
}

TEST_P(GridUi, DownOnAPickListColumnOpensItsListAndAChoiceFillsTheCell)
{
    makeTable(QStringLiteral("P_LEVEL"), {column("DID", "ID", 3, 0, 21), column("MC", "名称", 1, 12)});
    run(QStringLiteral("INSERT INTO P_LEVEL(DID,MC) VALUES(1,'秘密')"));
    run(QStringLiteral("INSERT INTO P_LEVEL(DID,MC) VALUES(2,'机密')"));
    // Ties 备注 of D_FILE1 to the code table: the list shows the MC values of P_LEVEL.
    run(QStringLiteral("INSERT INTO S_TBLCODE(DID,TBLNAME,SRCFIELDNAME,CODETBL,DESSHOW,DESCODE) "
                       "VALUES(1,'D_FILE1','备注','P_LEVEL','MC','DID')"));
    // The table was already built in SetUp, before the pick list was defined; an empty name makes
    // the refresh build it again.
    g->logic().BuiltTbname.clear();
    ASSERT_TRUE(g->logic().RefreshData());
    QApplication::processEvents();
    GridDataSet& q = g->logic().Adq();
    const QModelIndex bz = g->model().index(2, q.columnIndex(QStringLiteral("备注")));
    g->setFocus();
    g->setCurrentIndex(bz);
    QTest::keyClick(g, Qt::Key_Down);
    auto* box = g->viewport()->findChild<QComboBox*>(QStringLiteral("PickListEditor"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isEditable());
    EXPECT_EQ(box->count(), 2);
    EXPECT_EQ(g->currentIndex().row(), 2);  // the key did not move the row
    // Closes the popup and then chooses the second entry. The delegate's signals are emitted by
    // hand, as they would follow a user's choice.
    box->hidePopup();
    box->setCurrentIndex(1);
    emit g->itemDelegate()->commitData(box);
    emit g->itemDelegate()->closeEditor(box);
    EXPECT_EQ(q.value(QStringLiteral("备注")).toString(), QStringLiteral("机密"));
}

TEST_P(GridUi, ShowPersonalSettingsOpensTheFormAndReloadsTheGrid)
{
    run(QStringLiteral("INSERT INTO S_USER(DID,PID,USERCODE) VALUES(1,1,'ROOT')"));
    QString caption;
    // Armed before the call, because ShowPersonalSettings blocks while its form is open; the timer
    // fires inside that loop, saves, and closes the form so that the call can return.
    QTimer::singleShot(200, [&] {
        if (QWidget* form = QApplication::activeModalWidget()) {
            caption = form->windowTitle();
            form->findChild<QAction*>(QStringLiteral("bc"))->trigger();
            form->close();
        }
    });
    g->ShowPersonalSettings();
    EXPECT_EQ(caption, QStringLiteral("个性设置(文件)"));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("保存成功！")));
    // The next load built the statement again.
    EXPECT_EQ(g->logic().BuiltTbname, QStringLiteral("D_FILE1"));
    EXPECT_FALSE(db().scalar(QStringLiteral("SELECT INI FROM S_USER WHERE USERCODE='ROOT'")).isNull());

    // Without a user the box says so and no form opens.
    g->logic().Auser.clear();
    // No timer is armed here, so a form that opened would leave the test waiting.
    g->ShowPersonalSettings();
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("没有选择用户名")));
}

PELOR_BOTH_BACKENDS(GridUi);
