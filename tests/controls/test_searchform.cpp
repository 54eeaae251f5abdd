// SPDX-License-Identifier: GPL-3.0-or-later
// The general search window offscreen, on SQLite and PostgreSQL: its parts, the grid's
// drop-downs, the pages, the scope and the ways it ends.
#include "search_fixture.h"

#include "controls/forms/TFrm_CombQuery.h"
#include "controls/forms/Tf_FlbQuery.h"
#include "controls/forms/Tfrm_search.h"
#include "support/ModalHelpers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

// Drives the real window through its widgets, on two seeded files. Only the first title holds both
// 档案 and 管理, and only the first file is of 2024, so a correct search can be told from one that
// answers everything. Where ShowSearchDialog() is used, the call blocks until the window ends, so
// the clicks are made by a handler given to whenModal() beforehand.
class SearchForm : public SearchDb {
protected:
    void SetUp() override
    {
        SearchDb::SetUp();
        // Without this the inserts would go on after the base set-up was skipped or failed.
        if (IsSkipped() || HasFatalFailure())
            return;
        addFile(1, QStringLiteral("档案管理办法"), QStringLiteral("张三"), QStringLiteral("2024"), 12);
        addFile(2, QStringLiteral("管理规定"), QStringLiteral("李四"), QStringLiteral("2023"), 3);
    }
    // Finds a grid row by its caption, so tests do not depend on the column order. A fatal
    // assertion cannot be used in a function returning a value, hence ADD_FAILURE() and -1.
    // Callers use the result directly as a row index, so the caption has to be one the grid lists.
    static int rowOf(Tfrm_search& f, const QString& caption)
    {
        for (int r = 0; r < f.grid()->rowCount(); ++r)
            if (f.grid()->item(r, 0)->text() == caption)
                return r;
        ADD_FAILURE() << "no row " << qPrintable(caption);
        return -1;
    }
    // Sets the cell's text without making the cell current. Moving there with setCurrentCell()
    // would bring up a drop-down or the classification picker.
    static void type(Tfrm_search& f, const QString& caption, const QString& value)
    {
        f.grid()->item(rowOf(f, caption), 2)->setText(value);
    }
    static void press(Tfrm_search& f, const char* button) { f.toolButton(button)->click(); }
};

// Checks the window as it first appears. The setting names page 3, which is tab index 2.
TEST_P(SearchForm, PartsAndCaptions)
{
    writeProgramFile(QStringLiteral("设置.ini"), QStringLiteral("[检索页面显示]\n页面=3\n"));
    Tfrm_search f(s());
    f.SetContext(QStringLiteral("D_FILE3"), nullptr);
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("查询"));
    // The widgets are looked up by object name, so renaming one breaks this test even if the
    // window looks the same.
    for (const char* name : {"tlb1", "btn1", "btn2", "btn3", "btn4", "btn5", "btn6", "btn7", "ToolButton2", "rbALL",
                             "rbCurrent", "pgc1", "ts1", "ts2", "ts3", "StringGrid1", "cbb1", "cmbClassify", "pnl1",
                             "lv1"})
        EXPECT_NE(f.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(f.toolButton("btn7")->text(), QStringLiteral("列出所有"));
    EXPECT_EQ(f.toolButton("ToolButton2")->toolTip(), QStringLiteral("全部数据"));
    EXPECT_EQ(f.pages()->currentIndex(), 2);
    EXPECT_EQ(f.pages()->tabText(0), QStringLiteral("直接检索"));
    EXPECT_EQ(f.pages()->tabText(1), QStringLiteral("组合检索"));
    EXPECT_EQ(f.pages()->tabText(2), QStringLiteral("特殊检索"));
    EXPECT_TRUE(f.allButton()->isChecked());
    // One row per user column after the any-field row.
    ASSERT_EQ(f.grid()->rowCount(), 9);
    EXPECT_EQ(f.grid()->item(0, 0)->text(), QStringLiteral("任意字段"));
    EXPECT_EQ(f.grid()->item(0, 1)->text(), QStringLiteral("包含"));
    EXPECT_EQ(f.grid()->item(1, 0)->text(), QStringLiteral("题名"));
    EXPECT_FALSE(f.grid()->item(1, 0)->flags() & Qt::ItemIsSelectable);
    // The builder is embedded without its own ending buttons.
    EXPECT_EQ(f.combined()->parentWidget()->objectName(), QStringLiteral("pnl1"));
    // isHidden() tells whether the button itself was hidden. isVisible() would be false for every
    // button here, because the builder's page is not the current one.
    EXPECT_TRUE(f.combined()->queryButton()->isHidden());
    EXPECT_TRUE(f.combined()->listAllButton()->isHidden());
    EXPECT_TRUE(f.combined()->cancelButton()->isHidden());
    f.pages()->setCurrentIndex(1);
    // The builder lists the eight columns only; the any-field row belongs to the direct page.
    EXPECT_EQ(f.combined()->fieldList()->count(), 8);
}

// The grid has one operator box and one value box, which move over the current cell and write the
// choice back into it.
TEST_P(SearchForm, TheOperatorDropDownStandsOverItsCell)
{
    Tfrm_search f(s());
    f.SetContext(QStringLiteral("D_FILE3"), nullptr);
    f.show();
    const int row = rowOf(f, QStringLiteral("年度"));
    f.grid()->setCurrentCell(row, 1);
    QComboBox* box = f.operatorBox();
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->count(), 10);
    EXPECT_EQ(box->itemText(4), QStringLiteral("范围"));
    // visualRect() is in viewport coordinates and the box's geometry in those of its parent, so
    // the corner is mapped before comparing. The box is one pixel larger to the right and below,
    // covering the grid line.
    QRect cell = f.grid()->visualRect(f.grid()->model()->index(row, 1));
    cell.moveTopLeft(f.grid()->viewport()->mapTo(box->parentWidget(), cell.topLeft()));
    EXPECT_EQ(box->geometry(), cell.adjusted(0, 0, 1, 1));
    box->hidePopup();
    box->setCurrentIndex(2);
    // setCurrentIndex() alone does not emit activated(), which Qt sends for a user's choice, so
    // the test emits it to have the text written into the cell.
    emit box->activated(2);
    EXPECT_EQ(f.grid()->item(row, 1)->text(), QStringLiteral("等于"));
    EXPECT_FALSE(box->isVisible());
    // A column with a code table offers its values over the value cell.
    const int mj = rowOf(f, QStringLiteral("密级"));
    // Column 2 is the value. Only a column with a code table shows the value box; moving to 题名,
    // which has none, must hide it again.
    f.grid()->setCurrentCell(mj, 2);
    QComboBox* values = f.valueBox();
    ASSERT_TRUE(values->isVisible());
    ASSERT_EQ(values->count(), 2);
    EXPECT_EQ(values->itemText(1), QStringLiteral("机密"));
    values->setCurrentIndex(1);
    emit values->activated(1);
    EXPECT_EQ(f.grid()->item(mj, 2)->text(), QStringLiteral("机密"));
    // One without hides it.
    f.grid()->setCurrentCell(rowOf(f, QStringLiteral("题名")), 2);
    EXPECT_FALSE(values->isVisible());
}

// Entering the value cell of 分类号 opens a modal picker instead of a drop-down.
TEST_P(SearchForm, TheClassCodeCellOpensTheClassificationPicker)
{
    Tfrm_search f(s());
    f.SetContext(QStringLiteral("D_FILE3"), nullptr);
    f.show();
    const int row = rowOf(f, QStringLiteral("分类号"));
    // The old text is there so that its disappearance after the cancel can be seen.
    f.grid()->item(row, 2)->setText(QStringLiteral("old"));
    QString libCode;
    // Installed before the cell is entered, because setCurrentCell() does not return until the
    // picker has closed. The library code is copied out, as the picker is not available
    // afterwards.
    whenModal([&](QWidget* w) {
        auto* picker = qobject_cast<Tf_FlbQuery*>(w);
        ASSERT_NE(picker, nullptr);
        libCode = picker->LibCode;
        picker->reject();
    });
    f.grid()->setCurrentCell(row, 2);
    EXPECT_EQ(libCode, QStringLiteral("3"));
    // Cancelled: the cell takes the empty answer.
    EXPECT_TRUE(f.grid()->item(row, 2)->text().isEmpty());
    EXPECT_FALSE(f.valueBox()->isVisible());
}

// Scope goes both ways: on entry it selects a radio button, on return it holds the user's choice.
// Here Current is switched to All inside the window.
TEST_P(SearchForm, ASearchAnswersTheConditionAndTheScope)
{
    QString condition, scope = QStringLiteral("Current");
    whenModal([](QWidget* w) {
        auto* f = qobject_cast<Tfrm_search*>(w);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->currentButton()->isChecked());
        f->pages()->setCurrentIndex(0);
        type(*f, QStringLiteral("题名"), QStringLiteral("档案 管理"));
        f->allButton()->setChecked(true);
        press(*f, "btn6");
    });
    // The blanks around the table name are trimmed, since the answered condition reads
    // D_FILE3.TITLE.
    ASSERT_TRUE(ShowSearchDialog(s(), QStringLiteral(" D_FILE3 "), condition, scope));
    EXPECT_EQ(condition, QStringLiteral("( 1=1  AND ( (1=1)  and D_FILE3.TITLE like '%档案%'  and "
                                        "D_FILE3.TITLE like '%管理%') )"));
    EXPECT_EQ(scope, QStringLiteral("All"));
    EXPECT_EQ(didsWhere(condition), QList<int>{1});
    EXPECT_EQ(count("SEARCHHISTORY", "MODE='0'"), 1);
    // The history brings the values back into the grid.
    whenModal([](QWidget* w) {
        auto* f = qobject_cast<Tfrm_search*>(w);
        EXPECT_FALSE(f->allButton()->isEnabled());
        EXPECT_FALSE(f->currentButton()->isEnabled());
        f->pages()->setCurrentIndex(0);
        press(*f, "btn2");
        EXPECT_EQ(f->grid()->item(rowOf(*f, QStringLiteral("题名")), 2)->text(), QStringLiteral("档案 管理"));
        press(*f, "btn5");
        EXPECT_TRUE(f->grid()->item(rowOf(*f, QStringLiteral("题名")), 2)->text().isEmpty());
        press(*f, "ToolButton2");
    });
    scope = QStringLiteral("None");
    ASSERT_TRUE(ShowSearchDialog(s(), QStringLiteral("D_FILE3"), condition, scope));
    EXPECT_EQ(condition, QStringLiteral(" 1=1 "));
    EXPECT_EQ(scope, QStringLiteral("All"));
}

// Two refused searches in one window, one on each page, and the window must survive both. The
// visibility is noted inside the handler because the window is gone once the call returns.
TEST_P(SearchForm, AFailingConditionKeepsTheDialogOpen)
{
    QString condition, scope = QStringLiteral("All");
    bool stayed = false;
    whenModal([&](QWidget* w) {
        auto* f = qobject_cast<Tfrm_search*>(w);
        f->pages()->setCurrentIndex(0);
        const int row = rowOf(*f, QStringLiteral("责任者"));
        // 为空 takes no value, so the x typed beside it makes a condition the search refuses.
        f->grid()->item(row, 1)->setText(QStringLiteral("为空"));
        f->grid()->item(row, 2)->setText(QStringLiteral("x"));
        press(*f, "btn6");
        stayed = f->isVisible();
        // The combined page refuses an unfinished list as well.
        f->pages()->setCurrentIndex(1);
        TFrm_CombQuery* b = f->combined();
        // The field is chosen before the operator, because the operators offered depend on the
        // field.
        b->fieldList()->setCurrentIndex(b->fieldList()->findText(QStringLiteral("题名")));
        b->operatorList()->setCurrentIndex(b->operatorList()->findText(QStringLiteral("包含")));
        b->valueEdit()->setText(QStringLiteral("档案"));
        b->BitBtn1Click();
        // Adds a connector with no condition after it, which leaves the list unfinished.
        b->findChild<QPushButton*>(QStringLiteral("Btn_Or"))->click();
        press(*f, "btn6");
        stayed = stayed && f->isVisible();
        // Listing everything ends the window; without it ShowSearchDialog() would keep waiting.
        press(*f, "btn7");
    });
    ASSERT_TRUE(ShowSearchDialog(s(), QStringLiteral("D_FILE3"), condition, scope));
    EXPECT_TRUE(stayed);
    // Exactly two messages, one from each page.
    EXPECT_EQ(prompter.texts().count(QStringLiteral("查询条件错误，请重新输入")), 2);
    EXPECT_EQ(condition, QStringLiteral(" 1=1 "));
}

// Only the query of level FILE is offered for D_FILE3. Its statement contains an equals sign of
// its own, so the ini line must be split at the first one only: the rest, ND='2024', comes back in
// brackets.
TEST_P(SearchForm, TheSpecialPageRunsTheChosenQuery)
{
    writeProgramFile(QStringLiteral("特殊查询.ini"),
                     QStringLiteral("[本年文件]\n表=FILE\n说明=今年\n语句=ND='2024'\n[案卷]\n表=VOL\n语句=1=0\n"));
    QString condition, scope;
    whenModal([](QWidget* w) {
        auto* f = qobject_cast<Tfrm_search*>(w);
        f->pages()->setCurrentIndex(2);
        ASSERT_EQ(f->specialList()->topLevelItemCount(), 1);
        EXPECT_EQ(f->specialList()->topLevelItem(0)->text(1), QStringLiteral("今年"));
        EXPECT_TRUE(f->specialList()->isColumnHidden(2));
        press(*f, "btn6");  // nothing chosen: told, stays open
        f->specialList()->setCurrentItem(f->specialList()->topLevelItem(0));
        press(*f, "btn6");
    });
    ASSERT_TRUE(ShowSearchDialog(s(), QStringLiteral("D_FILE3"), condition, scope));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("请选择一个查询！")));
    EXPECT_EQ(condition, QStringLiteral("(ND='2024')"));
}

// No modal handler is installed, so both calls have to return by themselves. A blank name and a
// table missing from the catalogue are told apart by their messages.
TEST_P(SearchForm, WithoutATableOrItsCatalogueNothingIsSearched)
{
    QString condition, scope;
    EXPECT_FALSE(ShowSearchDialog(s(), QStringLiteral("  "), condition, scope));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("请先选择档案类型")));
    EXPECT_FALSE(ShowSearchDialog(s(), QStringLiteral("D_NONE9"), condition, scope));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("请选择要检索的表")));
}

}  // namespace

PELOR_BOTH_BACKENDS(SearchForm);
