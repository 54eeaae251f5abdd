// SPDX-License-Identifier: GPL-3.0-or-later
// The condition builders' and fuzzy searches' windows, offscreen, on SQLite and PostgreSQL.
#include "conditions_fixture.h"

#include "controls/forms/TFrm_CombQuery.h"
#include "controls/forms/TFrm_dicCombQuery.h"
#include "controls/forms/Tf_FlbQuery.h"
#include "controls/forms/Tfrm_UntMhDataQuery.h"
#include "controls/forms/Tfrm_UntMhQuery.h"
#include "support/ModalHelpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QPointer>
#include <QToolButton>

using namespace pelor;
using namespace pelor::test;

namespace {

// Drives the query dialogs through their own widgets, then checks the condition text they hand
// back, often by asking the database which rows it finds. A modal dialog blocks the call that
// opens it, so a test first gives whenModal a callback that will work the window and close it.
// Only then does it call the Show function or click the button that opens the dialog. Steps within
// a test build on each other: the condition, the row list and the log carry over from one showing
// to the next.
class ConditionForms : public ConditionsDb {
protected:
    // Picks the column and operator in the lists and types the value, as the user does.
    static void enter(ConditionBuilderForm& f, const QString& column, const QString& op, const QString& value = {})
    {
        // The column goes first because the editor in front follows it, and the value goes last. A
        // text that is not in a list gives index -1, which leaves that combo box with no
        // selection.
        f.fieldList()->setCurrentIndex(f.fieldList()->findText(column));
        f.operatorList()->setCurrentIndex(f.operatorList()->findText(op));
        f.valueEdit()->setText(value);
    }
    // The result includes the lone blank row that ends the list, so the expected lists below
    // finish with " ".
    static QStringList rows(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
};

}  // namespace

// One continuous session on a single window: each step starts from the rows and selections the
// step before it left.
TEST_P(ConditionForms, CombinedBuilderWidgets)
{
    TFrm_CombQuery f(s());
    f.SetContext("D_FILE3", {}, false);
    f.show();
    EXPECT_EQ(f.windowTitle(), "检索");
    for (const char* name : {"Comb_FieldName", "Comb_Operator", "Edit_Value", "DTP_Date", "Comb_Comb", "spdClassify",
                             "BitBtn1", "SB_Condition", "ListBox_Condition", "Btn_And", "Btn_Or", "Btn_Not",
                             "Btn_Left", "Btn_Right", "Btn_Del", "Btn_New", "Button_ListAll", "Button_Query",
                             "Button_Cancel"})
        EXPECT_NE(f.findChild<QWidget*>(name), nullptr) << name;
    // isHidden() asks whether the widget itself was hidden, so the answer does not depend on the
    // state of its parent.
    EXPECT_TRUE(f.newRowButton()->isHidden());
    EXPECT_EQ(f.fieldList()->count(), 8);
    EXPECT_EQ(f.fieldList()->currentIndex(), -1);
    EXPECT_EQ(f.datePicker()->date(), clock.now().date());
    // The editor in front follows the column.
    f.fieldList()->setCurrentIndex(f.fieldList()->findText("密级"));
    EXPECT_EQ(f.frontEditor(), f.codeList());
    EXPECT_EQ(f.codeList()->count(), 2);
    // Picking a code also writes its text into the value edit, even though the code list is the
    // editor in front.
    f.codeList()->setCurrentIndex(1);
    EXPECT_EQ(f.valueEdit()->text(), "机密");
    f.fieldList()->setCurrentIndex(f.fieldList()->findText("分类号"));
    EXPECT_FALSE(f.classifyButton()->isHidden());
    EXPECT_EQ(f.frontEditor(), f.valueEdit());
    // "..." opens the classification picker of the table's archive type; cancelling keeps the value.
    f.valueEdit()->setText("A1");
    // The callback has to be in place before the click, since the click does not return until the
    // picker is closed.
    whenModal([](QWidget* w) {
        auto* picker = qobject_cast<Tf_FlbQuery*>(w);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->LibCode, "3");
        picker->reject();
    });
    f.classifyButton()->click();
    EXPECT_EQ(f.valueEdit()->text(), "A1");
    f.fieldList()->setCurrentIndex(f.fieldList()->findText("归档日期"));
    EXPECT_EQ(f.frontEditor(), f.datePicker());
    EXPECT_FALSE(f.valueEdit()->isEnabled());
    EXPECT_TRUE(f.classifyButton()->isHidden());

    enter(f, "题名", "包含", "a'b");
    QTest::mouseClick(f.addButton(), Qt::LeftButton);
    // The typed quote is doubled and the value wrapped in percent signs: a'b becomes '%a''b%'.
    EXPECT_EQ(rows(f.conditionList()), (QStringList{"[题名] 包含 '%a''b%'", " "}));
    EXPECT_TRUE(f.valueEdit()->text().isEmpty());
    f.findChild<QPushButton*>("Btn_And")->click();
    // Enter in the value edit adds too.
    enter(f, "页数", "大于", "5");
    QTest::keyClick(f.valueEdit(), Qt::Key_Return);
    // The connector takes a row of its own between the two conditions, and the number is written
    // without quotes.
    EXPECT_EQ(rows(f.conditionList()), (QStringList{"[题名] 包含 '%a''b%'", "并且", "[页数] 大于 5", " "}));
    // Clicking a condition row changes it.
    f.ListBox_ConditionClick(0);
    EXPECT_EQ(f.addButton()->text(), "修改检索条件");
    EXPECT_EQ(f.fieldList()->currentText(), "题名");
    EXPECT_EQ(f.operatorList()->currentText(), "包含");
    EXPECT_EQ(f.valueEdit()->text(), "a'b");
    f.valueEdit()->setText("c");
    // While a row is being changed, the same button replaces that row instead of adding one, then
    // takes its adding caption back.
    f.BitBtn1Click();
    EXPECT_EQ(f.conditionList()->item(0)->text(), "[题名] 包含 '%c%'");
    EXPECT_EQ(f.addButton()->text(), "添加检索条件");
    // A long row widens the list.
    f.findChild<QPushButton*>("Btn_Or")->click();
    enter(f, "题名", "等于", QString(60, QChar(0x6863)));
    f.BitBtn1Click();
    EXPECT_GT(f.conditionList()->width(), 330);
    f.Button_QueryClick();
    EXPECT_TRUE(f.builder().queryPressed());
    // Running the text on the database shows that the three joined conditions are valid together;
    // none of the stored rows matches.
    EXPECT_EQ(countWhere(f.GetCondition()), 0);
}

// Covers three ways out: a search and a listing of everything answer true and set the condition,
// while a cancel answers false and leaves it alone.
TEST_P(ConditionForms, ShowCombinedQueryAnswers)
{
    QString condition = "untouched";
    whenModal([this](QWidget* w) {
        auto* f = qobject_cast<TFrm_CombQuery*>(w);
        ASSERT_NE(f, nullptr);
        enter(*f, "题名", "等于", "");
        f->BitBtn1Click();
        f->queryButton()->click();
    });
    EXPECT_TRUE(ShowCombinedQuery(s(), condition, "D_FILE3", "STATUS=0", true));
    // An equals with an empty value is written as IS NULL, and the filter passed in, STATUS=0, is
    // joined behind it with AND.
    EXPECT_EQ(condition, "D_FILE3.TITLE IS   NULL   AND STATUS=0");
    EXPECT_EQ(didsWhere(condition), QList<int>{2});
    EXPECT_EQ(text("SELECT OPERATION FROM S_LOG"), "组合查询");

    whenModal([](QWidget* w) { qobject_cast<TFrm_CombQuery*>(w)->cancelButton()->click(); });
    EXPECT_FALSE(ShowCombinedQuery(s(), condition, "D_FILE3", {}, false));
    // Still the text of the first call, so the cancelled showing wrote nothing.
    EXPECT_EQ(condition, "D_FILE3.TITLE IS   NULL   AND STATUS=0");

    // A builder that exists is used, kept and keeps its list.
    auto existing = std::make_unique<TFrm_CombQuery>(s());
    // QPointer turns null when its object is destroyed, which lets the check after the call prove
    // that the existing builder was not deleted.
    QPointer<TFrm_CombQuery> watched = existing.get();
    whenModal([&](QWidget* w) {
        EXPECT_EQ(w, watched.data());
        enter(*watched, "页数", "等于", "10");
        watched->BitBtn1Click();
        watched->listAllButton()->click();
    });
    EXPECT_TRUE(ShowCombinedQuery(s(), condition, "D_FILE3", {}, false));
    // Listing everything ignores the row just added. The row stays in the list, though, and the
    // next showing searches with it.
    EXPECT_EQ(condition, "1=1");
    ASSERT_FALSE(watched.isNull());
    whenModal([&](QWidget*) { watched->queryButton()->click(); });
    EXPECT_TRUE(ShowCombinedQuery(s(), condition, "D_FILE3", {}, false));
    EXPECT_EQ(condition, "D_FILE3.YS = 10 ");
}

TEST_P(ConditionForms, EmbeddedBuilderKeepsItsButtonsAway)
{
    // As the search window embeds it: the bottom buttons hidden, 检索 pressed by the window.
    QWidget page;
    // The page is the parent and deletes the builder with itself, so there is no delete here.
    auto* f = new TFrm_CombQuery(s(), &page);
    f->setWindowFlags(Qt::Widget);
    f->SetContext("D_FILE3", " 1=1 ", true);
    f->queryButton()->hide();
    f->listAllButton()->hide();
    f->cancelButton()->hide();
    page.show();
    // Changing the window flags hides a widget in Qt, so the builder needs a show() of its own.
    f->show();
    enter(*f, "页数", "不为空");
    f->BitBtn1Click();
    f->Button_QueryClick();
    // Pressing search leaves the embedded builder on the page; it does not close as the modal
    // dialog does.
    EXPECT_TRUE(f->isVisible());
    // The filter " 1=1 " is kept with its own spaces, which gives the two spaces after AND and the
    // one at the end.
    EXPECT_EQ(f->GetCondition(), "D_FILE3.YS IS NOT NULL   AND  1=1 ");
    EXPECT_EQ(didsWhere(f->GetCondition()), (QList<int>{1, 3, 4}));
}

// The node builder gives back two texts: the condition for the database and a display form with
// the column titles.
TEST_P(ConditionForms, NodeBuilderAnswers)
{
    QString condition = "untouched", display;
    whenModal([](QWidget* w) {
        auto* f = qobject_cast<TFrm_dicCombQuery*>(w);
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->newRowButton()->isHidden());
        f->listAllButton()->click();
    });
    EXPECT_TRUE(ShowNodeConditionBuilder(s(), condition, display, "D_FILE3", 0, {}));
    EXPECT_EQ(condition, "1=1");
    EXPECT_EQ(display, "  ");

    // 检索 with nothing says so and stays open; 取消 answers false.
    whenModal([this](QWidget* w) {
        auto* f = qobject_cast<TFrm_dicCombQuery*>(w);
        f->queryButton()->click();
        EXPECT_TRUE(prompter.hasShown("请选择检索条件，如要检索所有信息请选择\"列所有\"按钮!"));
        EXPECT_TRUE(f->isVisible());
        enter(*f, "题名", "为空");
        f->BitBtn1Click();
        f->findChild<QPushButton*>("Btn_And")->click();
        // The trailing connector leaves the condition unfinished, so search keeps the window open
        // and only the cancel below ends the showing.
        f->queryButton()->click();
        EXPECT_TRUE(f->isVisible());
        f->cancelButton()->click();
    });
    EXPECT_FALSE(ShowNodeConditionBuilder(s(), condition, display, "D_FILE3", 0, {}));
    EXPECT_EQ(condition, "1=1");

    whenModal([](QWidget* w) {
        auto* f = qobject_cast<TFrm_dicCombQuery*>(w);
        // A new list at every showing.
        EXPECT_EQ(f->conditionList()->count(), 1);
        enter(*f, "题名", "为空");
        f->BitBtn1Click();
        f->queryButton()->click();
    });
    EXPECT_TRUE(ShowNodeConditionBuilder(s(), condition, display, "D_FILE3", 0, {}));
    // The "is empty" operator covers both NULL and the empty string here, while the combined
    // builder's equals with no value tests for NULL only.
    EXPECT_EQ(condition, "(D_FILE3.TITLE IS NULL OR D_FILE3.TITLE='') ");
    EXPECT_EQ(display, " [题名] 为空  ");
}

TEST_P(ConditionForms, FuzzyDialogs)
{
    QString condition;
    whenModal([](QWidget* w) {
        auto* f = qobject_cast<Tfrm_UntMhQuery*>(w);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), "模糊检索");
        EXPECT_FALSE(f->okButton()->isEnabled());
        // Blanks alone do not count as a keyword, so the button stays disabled.
        f->keywordEdit()->setText("   ");
        EXPECT_FALSE(f->okButton()->isEnabled());
        f->keywordEdit()->setText(" a'b ");
        EXPECT_TRUE(f->okButton()->isEnabled());
        f->okButton()->click();
    });
    EXPECT_TRUE(ShowFuzzyQuery(s(), condition, "D_FILE3", "STATUS=0", true, false));
    EXPECT_EQ(didsWhere(condition), QList<int>{1});
    // The log holds the keyword without the blanks typed around it.
    EXPECT_EQ(text("SELECT DETAIL FROM S_LOG"), "模糊检索条件：a'b");
    EXPECT_EQ(text("SELECT OPERATION FROM S_LOG"), "模糊查询");

    whenModal([](QWidget* w) {
        auto* f = qobject_cast<Tfrm_UntMhQuery*>(w);
        f->keywordEdit()->setText("x");
        f->cancelButton()->click();
        EXPECT_TRUE(f->keywordEdit()->text().isEmpty());
    });
    EXPECT_FALSE(ShowFuzzyQuery(s(), condition, "D_FILE3", {}, true, false));
    // Cancelling this dialog does change the condition, to " 1=1", unlike the combined builder and
    // the data search below. The log count shows that no entry was added.
    EXPECT_EQ(condition, " 1=1");
    EXPECT_EQ(count("S_LOG"), 1);

    // The data search takes a connection instead of the session, so the test opens a second one to
    // the same database.
    TDM_Conn source;
    ASSERT_TRUE(source.Connect(testDb->connString(), testDb->programDir()));
    condition = "untouched";
    whenModal([](QWidget* w) { qobject_cast<Tfrm_UntMhDataQuery*>(w)->cancelButton()->click(); });
    EXPECT_FALSE(ShowFuzzyDataQuery(condition, "D_FILE3", {}, source.DBServer));
    EXPECT_EQ(condition, "untouched");
    whenModal([](QWidget* w) {
        auto* f = qobject_cast<Tfrm_UntMhDataQuery*>(w);
        ASSERT_NE(f, nullptr);
        // Part of a date is enough: 2024-03-0 is the common start of the first nine days of March.
        f->keywordEdit()->setText("2024-03-0");
        f->okButton()->click();
    });
    EXPECT_TRUE(ShowFuzzyDataQuery(condition, "D_FILE3", {}, source.DBServer));
    // The filter is empty, so no " and " tail may follow the keyword's part.
    EXPECT_FALSE(condition.contains(" and "));
    EXPECT_EQ(didsWhere(condition), (QList<int>{1, 4}));
}

PELOR_BOTH_BACKENDS(ConditionForms);
