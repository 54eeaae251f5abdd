// SPDX-License-Identifier: GPL-3.0-or-later
// The reception's settings windows opened through their entry routines, as the collection
// workspace's 移动载体功能设置 and the reception's 设置 open them, and used as a user would.
#include "collection/forms/TfrmInputMust.h"
#include "collection/forms/TfrmMustInputSet.h"
#include "collection/forms/TfrmSetCorrespondField.h"
#include "collection/reception/ReceptionTexts.h"
#include "core/Query.h"
#include "reception_fixture.h"
#include "support/ModalHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

namespace t = receptiontexts;

// Acts on the modal window of this object name once it is the one shown.
void whenModalNamed(const QString& name, std::function<void(QWidget*)> act)
{
    // The action and name are captured by value because tests call this before the window opens,
    // so the wait outlives the call. If another modal comes up first, the function arms itself
    // again with the same pair and leaves that window untouched. This lets a handler for an inner
    // window be registered while its outer window is still showing.
    whenModal([name, act](QWidget* w) {
        if (w->objectName() != name) {
            whenModalNamed(name, act);
            return;
        }
        act(w);
    });
}

// Finds a widget by object name and type anywhere beneath w. EXPECT_NE does not end the test, so a
// misspelt name is printed before the caller uses the null pointer.
template <class T>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Sends a mouse event instead of calling the slot, so a disabled button ignores it as it would for
// a user.
void click(QWidget* w, const char* button) { QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton); }

// Turns each top-level row into one string with its cells joined by single spaces, so a row with
// 题名, 2 and 3 compares as "题名 2 3".
QStringList lines(QTreeWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->topLevelItem(i)->text(c);
        out << cells.join(QLatin1Char(' '));
    }
    return out;
}

class ReceptionForms : public ReceptionDb {};

TEST_P(ReceptionForms, ACorrespondenceAddedAndSavedIsListedOnReopening)
{
    // The handler has to be registered before ShowSetCorrespondField is called, because that call
    // returns only after the handler has closed the window.
    whenModalNamed("frmSetCorrespondField", [this](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "设置录入项");
        auto* tabs = child<QTabWidget>(w, "pgcSettings");
        EXPECT_EQ(tabs->tabText(0), "案卷录入项设置");
        EXPECT_EQ(tabs->tabText(1), "其他设置");
        EXPECT_TRUE(child<QRadioButton>(w, "rbVol")->isChecked());
        auto* fields = child<QComboBox>(w, "cmbField");
        auto* list = child<QTreeWidget>(w, "lstView");
        auto* add = child<QPushButton>(w, "btnAdd");
        EXPECT_EQ(list->headerItem()->text(0), "名称");
        EXPECT_EQ(list->headerItem()->text(1), "数据起始行");
        EXPECT_EQ(list->headerItem()->text(2), "列");
        fields->setCurrentIndex(fields->findText("题名"));
        // Row "a" is refused with a prompt and nothing is listed. Only the row is typed again
        // afterwards, so the successful add also shows that column 3 stayed in its edit after the
        // refusal.
        child<QLineEdit>(w, "edtRow")->setText("a");
        child<QLineEdit>(w, "edtCol")->setText("3");
        click(w, "btnAdd");
        EXPECT_EQ(prompter.texts(), QStringList{t::kBadRowColumn});
        EXPECT_EQ(list->topLevelItemCount(), 0);
        child<QLineEdit>(w, "edtRow")->setText("2");
        click(w, "btnAdd");
        EXPECT_EQ(lines(list), QStringList{"题名 2 3"});
        // The add button follows the chosen field: disabled while that field is already listed,
        // enabled for 档号, which is not, and disabled again on going back to 题名.
        EXPECT_FALSE(add->isEnabled());
        fields->setCurrentIndex(fields->findText("档号"));
        EXPECT_TRUE(add->isEnabled());
        fields->setCurrentIndex(fields->findText("题名"));
        EXPECT_FALSE(add->isEnabled());
        // The prompter accumulates texts, so the refusal from before must be dropped for the next
        // comparison to see the save message alone.
        prompter.clear();
        click(w, "btnOk");
        EXPECT_EQ(prompter.texts(), QStringList{t::kCorrespondSaved});
        // A successful save empties both edits and puts the field choice back to the first entry,
        // but leaves the window open. It therefore takes btnCancel to end it, and that does not
        // undo the save.
        EXPECT_EQ(child<QLineEdit>(w, "edtRow")->text(), "");
        EXPECT_EQ(child<QLineEdit>(w, "edtCol")->text(), "");
        EXPECT_EQ(fields->currentIndex(), 0);
        click(w, "btnCancel");
    });
    ShowSetCorrespondField(s(), true, 3, "001");
    // Type 3 with volumes leads to D_VOL3, and the row holds the catalogue name TITLE, not the
    // Chinese name shown in the list.
    EXPECT_EQ(text("SELECT CORRESPONDFIELD FROM S_TBLIMPORTOUTERDATA WHERE TBLNAMEARCHIVE='D_VOL3' AND QZH='001'"),
              "TITLE");

    whenModalNamed("frmSetCorrespondField", [](QWidget* w) {
        auto* list = child<QTreeWidget>(w, "lstView");
        EXPECT_EQ(lines(list), QStringList{"题名 2 3"});
        // 设置文件 shows the file table's (none); 设置案卷 the volume table's again.
        QTest::mouseClick(child<QRadioButton>(w, "rbFile"), Qt::LeftButton);
        EXPECT_EQ(list->topLevelItemCount(), 0);
        QTest::mouseClick(child<QRadioButton>(w, "rbVol"), Qt::LeftButton);
        EXPECT_EQ(lines(list), QStringList{"题名 2 3"});
        // Clearing empties only the list on screen. The stored row would go at btnOk, which is not
        // clicked here.
        click(w, "btnClear");
        EXPECT_EQ(list->topLevelItemCount(), 0);
        click(w, "btnCancel");
    });
    ShowSetCorrespondField(s(), true, 3, "001");
    // Cleared but not confirmed: the row stays.
    EXPECT_EQ(count("S_TBLIMPORTOUTERDATA"), 1);
}

TEST_P(ReceptionForms, ATypeWithoutVolumesOpensOnItsFilesAndKeepsOneStorageName)
{
    // With the volume flag false the window starts on the file table and disables the volume
    // choice, so a user cannot switch to a volume table that the type does not have.
    whenModalNamed("frmSetCorrespondField", [this](QWidget* w) {
        EXPECT_TRUE(child<QRadioButton>(w, "rbFile")->isChecked());
        EXPECT_FALSE(child<QRadioButton>(w, "rbVol")->isEnabled());
        EXPECT_GT(child<QComboBox>(w, "cmbField")->count(), 0);
        child<QTabWidget>(w, "pgcSettings")->setCurrentIndex(1);
        auto* names = child<QComboBox>(w, "cmbServerName");
        EXPECT_EQ(names->count(), 2);
        // Index -1 means that no name is preselected while none is stored for this table and
        // fonds; the reopening below shows the other case.
        EXPECT_EQ(names->currentIndex(), -1);
        names->setCurrentIndex(names->findText("存储库"));
        // Two clicks give two success messages but must leave one row, which the count after
        // closing checks: saving replaces the former name instead of adding another.
        click(w, "btnEFileOk");
        click(w, "btnEFileOk");
        EXPECT_EQ(prompter.texts(), (QStringList{t::kStorageSaved, t::kStorageSaved}));
        click(w, "btnClose");
    });
    ShowSetCorrespondField(s(), false, 8, "001");
    EXPECT_EQ(count("S_TBLIMPORTOUTERDATASET", "TBLNAMEARCHIVE='D_FILE8' AND QZH='001'"), 1);
    // Reopened, the kept name is the one chosen.
    whenModalNamed("frmSetCorrespondField", [](QWidget* w) {
        EXPECT_EQ(child<QComboBox>(w, "cmbServerName")->currentText(), "存储库");
        click(w, "btnClose");
    });
    ShowSetCorrespondField(s(), false, 8, "001");
}

TEST_P(ReceptionForms, MandatoryFieldsAreSetFromTheSettingsWindowForItsTable)
{
    addMustInput(1, "D_VOL3", "001", "TITLE");
    whenModalNamed("frmSetCorrespondField", [this](QWidget* outer) {
        // The inner handler is registered from within the outer one, before btnSetMust is clicked,
        // since that click returns only once the inner window is closed.
        whenModalNamed("frmMustInputSet", [this](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), "必填项设置");
            auto* list = child<QTreeWidget>(w, "lstMustAdd");
            EXPECT_EQ(list->headerItem()->text(0), "必填项");
            EXPECT_EQ(lines(list), QStringList{"题名 TITLE"});
            auto* fields = child<QComboBox>(w, "cmbField");
            fields->setCurrentIndex(fields->findText("保管期限"));
            // The second click on the same field changes nothing, so the list grows from one entry
            // to two and not to three.
            click(w, "btnAdd");
            click(w, "btnAdd");
            EXPECT_EQ(lines(list), (QStringList{"题名 TITLE", "保管期限 BGQX"}));
            // Deletion works on the current row, so one has to be selected first; removing row 0
            // leaves only 保管期限.
            list->setCurrentItem(list->topLevelItem(0));
            click(w, "btnDelete");
            EXPECT_EQ(lines(list), QStringList{"保管期限 BGQX"});
            click(w, "btnOk");
            EXPECT_EQ(prompter.texts(), QStringList{t::kMustSaved});
        });
        click(outer, "btnSetMust");
        // In the inner window btnOk both saves and closes, unlike btnOk in the outer one, so the
        // outer window must be usable again here.
        EXPECT_FALSE(QApplication::activeModalWidget() && QApplication::activeModalWidget()->objectName() == "frmMustInputSet");
        click(outer, "btnCancel");
    });
    ShowSetCorrespondField(s(), true, 3, "001");
    // One row in the whole table shows that the save removed TITLE as well as adding BGQX. The
    // table and fonds were handed on by the outer window.
    EXPECT_EQ(count("S_TBLMUSTINPUT"), 1);
    EXPECT_EQ(text("SELECT FIELDNAME FROM S_TBLMUSTINPUT WHERE TBLNAMEARCHIVE='D_VOL3' AND QZH='001'"), "BGQX");
    // 取消 keeps what was stored.
    whenModalNamed("frmMustInputSet", [](QWidget* w) {
        click(w, "btnClear");
        click(w, "btnCancel");
    });
    // Opened directly, the window reports false on cancel, and the row survives although the list
    // was cleared.
    EXPECT_FALSE(ShowMustInputSet(s(), "D_VOL3", "001"));
    EXPECT_EQ(count("S_TBLMUSTINPUT"), 1);
}

// Seven volume fields and one file field of type 3.
const char* const kSeven[] = {"TITLE", "AJH", "GDFS", "GDRQ", "MJ", "BGQX", "ZTC"};

TEST_P(ReceptionForms, SevenVolumeFieldsAreLaidOutInTwoColumnsAndAnsweredWhenAllAreFilled)
{
    int did = 1;
    // The rising DIDs fix the order of the fields on the page, so the position in kSeven is also
    // the layout index.
    for (const char* f : kSeven)
        addMustInput(did++, "D_VOL3", "001", f);
    addMustInput(did++, "D_FILE3", "001", "YS");
    whenModalNamed("frmInputMust", [this](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "必填项录入");
        auto* tabs = child<QTabWidget>(w, "pgcMust");
        ASSERT_EQ(tabs->count(), 3);
        EXPECT_EQ(tabs->tabText(0), "案卷必填项录入");
        EXPECT_EQ(tabs->tabText(1), "文件必填项录入");
        EXPECT_EQ(tabs->tabText(2), "其它");
        // Edits are named EDT_ plus the field name, and the volume and file pages may ask for the
        // same field. Searching beneath the page keeps the two apart.
        QWidget* volumes = child<QWidget>(w, "tabVolMust");
        auto* label = child<QLabel>(volumes, "LBL_ZTC");
        auto* edit = child<QLineEdit>(volumes, "EDT_ZTC");
        EXPECT_EQ(label->text(), "主题词");
        // ZTC has index 6, which is even and so goes left, in row 6/2 = 3: label at y 100, edit at
        // y 98. BGQX has index 5, which puts it on the right in row 2, at y 69.
        EXPECT_EQ(label->pos(), QPoint(16, 100));
        EXPECT_EQ(edit->pos(), QPoint(66, 98));
        EXPECT_EQ(child<QLineEdit>(volumes, "EDT_BGQX")->pos(), QPoint(266, 69));
        auto* begin = child<QComboBox>(w, "cmbBeginVolNum");
        EXPECT_EQ(begin->count(), 500);
        EXPECT_EQ(begin->currentText(), "1");
        const QStringList values = {"题名一", "1", "2", "2024", "秘密", "永久", "档案"};
        for (int i = 0; i < 7; ++i)
            child<QLineEdit>(volumes, (QByteArray("EDT_") + kSeven[i]).constData())->setText(values[i]);
        // The file page's edit is still empty.
        click(w, "btnOk");
        EXPECT_EQ(prompter.texts(), QStringList{t::kMustIncomplete});
        EXPECT_TRUE(w->isVisible());
        child<QLineEdit>(child<QWidget>(w, "tabFileMust"), "EDT_YS")->setText("12");
        // The choices start at 1, so index 4 is volume number 5, the number expected in the
        // answer.
        begin->setCurrentIndex(4);
        click(w, "btnOk");
    });
    const auto answer = ShowInputMust(s(), "D_VOL3", 3, "001");
    ASSERT_TRUE(answer);
    // The column decides about quotes, not the look of the text: the 1 typed for AJH is quoted,
    // while the 2 typed for GDFS stays bare.
    EXPECT_EQ(answer->volumeValues, "TITLE='题名一',AJH='1',GDFS=2,GDRQ='2024',MJ='秘密',BGQX='永久',ZTC='档案'");
    EXPECT_EQ(answer->fileValues, "YS=12");
    EXPECT_EQ(answer->firstVolumeNumber, 5);
}

TEST_P(ReceptionForms, ATypeWithoutVolumesAsksItsFilesOnlyAndCancelRemovesTheFields)
{
    addMustInput(1, "D_FILE8", "001", "TITLE");
    addMustInput(2, "D_FILE8", "001", "YS");
    whenModalNamed("frmInputMust", [](QWidget* w) {
        auto* tabs = child<QTabWidget>(w, "pgcMust");
        EXPECT_EQ(tabs->count(), 2);
        EXPECT_EQ(tabs->tabText(0), "文件必填项录入");
        EXPECT_EQ(w->findChild<QWidget*>("tabVolMust"), nullptr);
        // Index 1 is the right-hand place of the first row. The file fields count from 0 on their
        // own page.
        EXPECT_EQ(child<QLineEdit>(w, "EDT_YS")->pos(), QPoint(266, 11));
        click(w, "btnCancel");
        // The generated widgets must be gone as soon as the click returns, while the window itself
        // still exists. findChild is used directly because child() would report the expected null
        // as a failure.
        EXPECT_EQ(w->findChild<QLineEdit*>("EDT_TITLE"), nullptr);
        EXPECT_EQ(w->findChild<QLabel*>("LBL_YS"), nullptr);
    });
    // Cancelling gives an empty optional, which a caller can tell from an answer with empty
    // values.
    EXPECT_FALSE(ShowInputMust(s(), "D_FILE8", 8, "001"));
}

// GoogleTest runs TEST_P bodies only for an instantiated suite, so without this line none of the
// tests above would run.
PELOR_BOTH_BACKENDS(ReceptionForms);

}  // namespace
