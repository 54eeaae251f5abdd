// SPDX-License-Identifier: GPL-3.0-or-later
// 打包推送 and its dialogs as a user works them: the actions and their enabling, the rights and
// the period, an active push to chosen users and an answer to a request filed by the companion.
#include "push_fixture.h"

#include "support/ModalHelpers.h"
#include "use/forms/TfrmAddSendInfo.h"
#include "use/forms/TfrmPushDialogs.h"
#include "use/forms/TfrmPushTargets.h"

#include <QAction>
#include <QCheckBox>
#include <QJsonObject>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

// Finds a widget or action at any depth below the window by its object name. The tests reach the
// controls through this, so renaming an object in a form breaks them, and the failure message
// carries the missing name.
template <class W>
W* child(QWidget* window, const char* name)
{
    W* w = window->findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Acts on the modal dialog of the object name once it is the one shown.
void whenDialog(const QString& name, std::function<void(QWidget*)> act)
{
    // The handler runs after this function has returned, once a dialog is up, so the name and the
    // action are captured by value.
    whenModal([name, act](QWidget* w) {
        if (w->objectName() != name) {
            // Another dialog is showing, so the wait is set up again for the next one instead of
            // acting on the wrong window.
            whenDialog(name, act);
            return;
        }
        act(w);
    });
}

void click(QWidget* dialog, const char* button) { child<QPushButton>(dialog, button)->click(); }

class PushForms : public PushDb {
protected:
    void SetUp() override
    {
        PushDb::SetUp();
        // The base set-up may have skipped or failed the test. A return from it does not end this
        // function, so the check keeps the window from being built without a usable store.
        if (IsSkipped() || HasFatalFailure())
            return;
        window = std::make_unique<TfrmAddSendInfo>(s(), basket);
        window->show();
    }
    void TearDown() override
    {
        // The window works on the fixture's session and basket, so it must be gone before the base
        // class tears them down.
        window.reset();
        PushDb::TearDown();
    }
    QAction* action(const char* name) { return child<QAction>(window.get(), name); }
    QString panel() { return child<QLabel>(window.get(), "panelTmpRight")->text(); }
    void fill(int items)
    {
        for (int i = 1; i <= items; ++i)
            basket.add(item(i));
        // The items went straight into the basket, past the window, so the list and the enabling
        // of the actions have to be brought up to date by hand.
        window->refresh();
    }
    // Answers the boxes of an active push: the title (empty for 取消), then the users checked.
    void chooseReceivers(const QString& topic, const QStringList& names)
    {
        // Call this before triggering the push: the trigger blocks inside the first dialog, and
        // the handler has to be waiting by then. The arguments are copied into the lambdas because
        // they run after this call has ended.
        whenDialog("frmSendTopic", [=](QWidget* d) {
            if (topic.isEmpty()) {
                click(d, "btnCancel");
            } else {
                child<QLineEdit>(d, "edtTopic")->setText(topic);
                click(d, "btnOk");
            }
            // The picker follows the title dialog whether that was confirmed or cancelled, so its
            // handler is set up on both paths.
            whenDialog("frmSelectUserInfo", [=](QWidget* u) {
                auto* list = child<QTreeWidget>(u, "lstUserNameList");
                // Users are recognised by the name in the first column; names that are not in the
                // list are passed over without notice.
                for (int i = 0; i < list->topLevelItemCount(); ++i)
                    if (names.contains(list->topLevelItem(i)->text(0)))
                        list->topLevelItem(i)->setCheckState(0, Qt::Checked);
                click(u, "btnOk");
            });
        });
    }
    QStringList messages()
    {
        QStringList texts;
        // Each box is checked for the common caption here, so the tests need to compare only the
        // texts.
        for (const auto& box : prompter.shown()) {
            EXPECT_EQ(box.caption, "系统提示");
            texts << box.text;
        }
        return texts;
    }
    std::unique_ptr<TfrmAddSendInfo> window;
};

TEST_P(PushForms, ActionsTheirOrderEnablingAndThePopup)
{
    EXPECT_EQ(window->windowTitle(), "打包推送");
    QStringList bar;
    for (QAction* a : child<QToolBar>(window.get(), "ToolBar1")->actions())
        bar << a->objectName();
    EXPECT_EQ(bar, (QStringList{"actBack", "Act_SetRight", "actSetTmpRight", "actSendInfo", "actSendSelf",
                                "actDeleteFromSendInfo", "actClear", "actPrintLstView"}));
    QStringList popup;
    for (QAction* a : window->popup()->actions())
        popup << a->text();
    EXPECT_EQ(popup, (QStringList{"设置权限时间(&T)", "请求推送(&S)", "主动推送(&M)", "从推送库中删除(&D)",
                                  "清空推送列表(&C)", "返回(&B)"}));
    EXPECT_EQ(panel(), " 未设置有效权限时间，请点击“设置权限时间”功能进入设置");
    // These four need records in the basket, so they switch with its contents. Printing depends on
    // an earlier push instead, and Act_SetRight stays enabled even while the basket is empty.
    const char* basketActions[] = {"actSendInfo", "actSendSelf", "actDeleteFromSendInfo", "actClear"};
    for (const char* a : basketActions)
        EXPECT_FALSE(action(a)->isEnabled()) << a;
    EXPECT_FALSE(action("actPrintLstView")->isEnabled());
    EXPECT_TRUE(action("Act_SetRight")->isEnabled());

    fill(3);
    auto* list = window->list();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "文书档案");
    EXPECT_EQ(list->topLevelItem(0)->text(1), "001-WS-1-1");
    EXPECT_EQ(list->topLevelItem(0)->text(3), "浏览下载打印");
    EXPECT_EQ(list->topLevelItem(0)->text(4), "有");
    for (const char* a : basketActions)
        EXPECT_TRUE(action(a)->isEnabled()) << a;

    // Rows 0 and 2 of the records 1, 2, 3 are selected, so record 2 is the one that must remain,
    // in the list and in the basket alike.
    list->topLevelItem(0)->setSelected(true);
    list->topLevelItem(2)->setSelected(true);
    action("actDeleteFromSendInfo")->trigger();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(basket.items()[0].did, 2);
    action("actClear")->trigger();
    EXPECT_TRUE(basket.isEmpty());
    // A disabled QAction ignores trigger(), so the refusal of an empty basket is tested below by
    // calling the action's method directly.
    EXPECT_FALSE(action("actSendSelf")->isEnabled());

    // Pushing an empty basket is refused before anything is asked.
    window->actSendSelfExecute();
    EXPECT_EQ(messages(), QStringList{"请先选择要进行推送的数据，再进行推送操作。"});
}

TEST_P(PushForms, RightsOfTheSelectedRecord)
{
    fill(2);
    // Without a selection nothing opens.
    window->list()->clearSelection();
    // No handler is waiting at this point, so a dialog that opened by mistake would block the test
    // with nobody to close it.
    action("Act_SetRight")->trigger();
    EXPECT_EQ(basket.items()[0].rights, "浏览下载打印");

    window->list()->setCurrentItem(window->list()->topLevelItem(1));
    // The checks live inside the handler and would be skipped silently if the dialog never opened;
    // the flag makes that case fail.
    bool seen = false;
    whenDialog("frmRightSet", [&](QWidget* d) {
        seen = true;
        auto* browse = child<QCheckBox>(d, "CheckBox_ll");
        EXPECT_TRUE(browse->isChecked());
        // Browsing cannot be taken away, which matches the rights texts: each of them begins with
        // 浏览.
        EXPECT_FALSE(browse->isEnabled());
        EXPECT_TRUE(child<QCheckBox>(d, "CheckBox_xz")->isChecked());
        EXPECT_TRUE(child<QCheckBox>(d, "CheckBox_dy")->isChecked());
        EXPECT_TRUE(child<QCheckBox>(d, "CheckBox_yy")->isChecked());
        // Clearing download and reserve leaves browse and print, so the row must read 浏览打印 and 无.
        child<QCheckBox>(d, "CheckBox_xz")->setChecked(false);
        child<QCheckBox>(d, "CheckBox_yy")->setChecked(false);
        click(d, "btnOk");
    });
    action("Act_SetRight")->trigger();
    ASSERT_TRUE(seen);
    EXPECT_EQ(window->list()->topLevelItem(1)->text(3), "浏览打印");
    EXPECT_EQ(window->list()->topLevelItem(1)->text(4), "无");
    EXPECT_EQ(basket.items()[1].rights, "浏览打印");

    // Opened again, the boxes show what was written back.
    whenDialog("frmRightSet", [&](QWidget* d) {
        EXPECT_FALSE(child<QCheckBox>(d, "CheckBox_xz")->isChecked());
        EXPECT_TRUE(child<QCheckBox>(d, "CheckBox_dy")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(d, "CheckBox_yy")->isChecked());
        click(d, "btnCancel");
    });
    action("Act_SetRight")->trigger();
    EXPECT_EQ(basket.items()[1].reserve, "无");
    // The first record keeps its default rights, which shows that the dialog wrote to the selected
    // row alone.
    EXPECT_EQ(basket.items()[0].rights, "浏览下载打印");
}

TEST_P(PushForms, ActivePushToChosenUsers)
{
    // The handler is set up before the trigger below, because trigger() returns only after the
    // modal dialog has closed.
    whenDialog("frmRightSet_time", [](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), "有效权限时间设置");
        child<QDateEdit>(d, "dtpBegin")->setDate(QDate(2024, 5, 1));
        child<QDateEdit>(d, "dtpEnd")->setDate(QDate(2024, 5, 31));
        click(d, "btnOk");
    });
    action("actSetTmpRight")->trigger();
    EXPECT_EQ(panel(), " 临时权限时间为:2024/05/01 至 2024/05/31");

    fill(3);
    chooseReceivers("五月推送", {"甲", "乙"});
    // The period is set, so no question comes first: the title dialog opens, then the picker, and
    // the success message is the one box shown.
    action("actSendSelf")->trigger();
    EXPECT_EQ(messages(), QStringList{"数据推送成功。"});
    EXPECT_TRUE(basket.isEmpty());
    EXPECT_EQ(window->list()->topLevelItemCount(), 0);
    // After a successful push the panel is blank although the period is still in force. The
    // period's state therefore has to be read from the basket and not from the panel.
    EXPECT_TRUE(panel().isEmpty());
    EXPECT_TRUE(basket.period().set);
    EXPECT_TRUE(action("actPrintLstView")->isEnabled());
    EXPECT_FALSE(action("actSendSelf")->isEnabled());
    EXPECT_EQ(text("SELECT RECEIVEUSERCODE FROM S_TBLSENDINFOSET"), "$a,b$");
    EXPECT_EQ(text("SELECT SENDTOPIC FROM S_TBLSENDINFOSET"), "五月推送");
    EXPECT_EQ(count("S_SetDateInfo", "TSMBR='甲,乙' AND YXKSRQ='2024-05-01'"), 3);
    EXPECT_EQ(peerRead("b")[0].toObject()["rows"].toArray().size(), 3);

    // A second push from the same window writes only its own receivers; 取消 leaves no title.
    fill(1);
    // The empty topic makes the handler press 取消 in the title dialog. That does not stop the push;
    // it goes on to the picker and stores an empty topic.
    chooseReceivers({}, {"丙"});
    action("actSendSelf")->trigger();
    // Two sets are in the table by now, so the query asks for the DID of the latest push.
    EXPECT_EQ(text("SELECT RECEIVEUSERCODE FROM S_TBLSENDINFOSET WHERE DID=?", {basket.setDid()}), "$c$");
    EXPECT_EQ(text("SELECT SENDTOPIC FROM S_TBLSENDINFOSET WHERE DID=?", {basket.setDid()}), "");
    EXPECT_EQ(count("S_SetDateInfo", "TSMBR='丙'"), 1);

    // 打印推送清单 opens the common print dialog.
    bool printed = false;
    // whenModal is used directly, so the print dialog is taken without a check of its object name.
    whenModal([&](QWidget* d) {
        printed = true;
        d->close();
    });
    action("actPrintLstView")->trigger();
    EXPECT_TRUE(printed);
}

TEST_P(PushForms, WithoutAPeriodTheUserIsAsked)
{
    fill(1);
    // The queued false declines the question about the missing period. The push ends there, before
    // the title dialog, so no handler for the dialogs is needed.
    prompter.queueAnswers({false});
    action("actSendSelf")->trigger();
    EXPECT_EQ(count("S_TBLSENDINFOSET"), 0);
    EXPECT_EQ(basket.items().size(), 1);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, "还未设置临时权限时间，是否继续推送？");

    // With a yes the push runs to its end, and the missing period is stored as 1899-12-30 at both
    // ends.
    prompter.queueAnswers({true});
    chooseReceivers("无期限", {"甲"});
    action("actSendSelf")->trigger();
    EXPECT_EQ(count("S_SetDateInfo", "YXKSRQ='1899-12-30' AND YXJSRQ='1899-12-30'"), 1);
    EXPECT_EQ(AsDateTime(db().scalar("SELECT TMPRIGHTBEGINDATE FROM S_TBLSENDINFOSET")).date(), ZeroDate());
}

TEST_P(PushForms, TheUserPicker)
{
    // Opened with show() instead of exec(), so the test keeps control and can work the dialog step
    // by step.
    TfrmSelectUserInfo picker(s());
    picker.show();
    EXPECT_EQ(picker.windowTitle(), "选择推送目标");
    auto* list = child<QTreeWidget>(&picker, "lstUserNameList");
    QHash<QString, QString> shown;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        shown.insert(list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1));
    EXPECT_FALSE(shown.contains("ROOT"));
    EXPECT_EQ(shown.value("甲"), "总部-行政部-办公室");
    auto* search = child<QLineEdit>(&picker, "edtSearch");
    // The hint is real text in the edit field, not a placeholder property, so it must be replaced
    // or cleared before a search.
    EXPECT_EQ(search->text(), " 查找联系人...");
    search->setText("办公");
    click(&picker, "btnFind");
    QStringList visible;
    // A search hides the rows that do not match and leaves them in the list, so the total count
    // stays the same and visibility has to be checked row by row.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (!list->topLevelItem(i)->isHidden())
            visible << list->topLevelItem(i)->text(0);
    // Sorted so that the comparison does not depend on the order in which the list shows the
    // users.
    visible.sort();
    EXPECT_EQ(visible, (QStringList{"u'2", "张二", "甲"}));

    // 确定 without a check keeps the dialog open.
    picker.accept();
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(messages(), QStringList{"对不起，请首先选择推送目标对象的姓名。"});
    search->clear();
    click(&picker, "btnFind");
    int all = 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        all += list->topLevelItem(i)->isHidden() ? 0 : 1;
    EXPECT_EQ(all, list->topLevelItemCount());
}

TEST_P(PushForms, AnsweringARequest)
{
    const int request = peerRequest("c", "丙", "请推送五月的发文");
    fill(2);
    // A period is set beforehand, and the messages below then hold nothing but the success text.
    basket.setPeriod(QDate(2024, 5, 1), QDate(2024, 5, 31));
    whenDialog("frmSendDstSelect", [&](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), "推送目标选择");
        auto* ok = child<QPushButton>(d, "btnOk");
        // Nothing is selected at first, so the dialog cannot be confirmed without a request to
        // answer.
        EXPECT_FALSE(ok->isEnabled());
        auto* list = child<QTreeWidget>(d, "lstSendDst");
        ASSERT_EQ(list->topLevelItemCount(), 1);
        EXPECT_EQ(list->topLevelItem(0)->text(0), "丙");
        EXPECT_EQ(list->topLevelItem(0)->text(1), "2024-05-02");
        EXPECT_EQ(list->topLevelItem(0)->text(2), "急");
        // Making the row current enables the button and loads the request's text. That same text
        // is later found as the topic of the set.
        list->setCurrentItem(list->topLevelItem(0));
        EXPECT_TRUE(ok->isEnabled());
        EXPECT_EQ(child<QPlainTextEdit>(d, "memDetail")->toPlainText(), "请推送五月的发文");
        ok->click();
    });
    action("actSendInfo")->trigger();
    EXPECT_EQ(messages(), QStringList{"数据推送成功。"});
    EXPECT_EQ(text("SELECT RECEIVEUSERCODE FROM S_TBLSENDINFOSET"), "c");
    EXPECT_EQ(text("SELECT SENDTYPE FROM S_TBLSENDINFOSET"), "1");
    EXPECT_EQ(text("SELECT SENDTOPIC FROM S_TBLSENDINFOSET"), "请推送五月的发文");
    EXPECT_EQ(text("SELECT ISSEND FROM S_TBLREQUESTINFO WHERE DID=?", {request}), "1");
    // A fresh dialog reads the store again; the answered request has ISSEND 1 and is no longer
    // offered.
    TfrmSendDstSelect again(s());
    EXPECT_EQ(child<QTreeWidget>(&again, "lstSendDst")->topLevelItemCount(), 0);
}

TEST_P(PushForms, AFailedPushIsReported)
{
    failOn("INSERT", "S_TBLSENDINFO", "NEW.ARCHIVEDID=2");
    fill(3);
    basket.setPeriod(QDate(2024, 5, 1), QDate(2024, 5, 31));
    chooseReceivers("失败", {"甲"});
    action("actSendSelf")->trigger();
    EXPECT_EQ(messages(), QStringList{"数据推送失败，请重新尝试或与管理员联系。"});
    EXPECT_EQ(count("S_TBLSENDINFOSET"), 0);
    EXPECT_EQ(count("S_SetDateInfo"), 0);
    // After a failure the window keeps its three records and the period text, unlike after a
    // success, where both are cleared. The user can simply try again.
    EXPECT_EQ(window->list()->topLevelItemCount(), 3);
    EXPECT_EQ(panel(), " 临时权限时间为:2024/05/01 至 2024/05/31");
}

TEST_P(PushForms, TheProgramsBasketOpensFromItsRoutine)
{
    // The shared basket outlives a single test, so it is emptied before use and again at the end
    // to keep records from leaking into other tests.
    PushBasket::Instance().clear();
    AddToPushBasket(item(2));
    bool seen = false;
    whenDialog("frmAddSendInfo", [&](QWidget* w) {
        seen = true;
        auto* list = child<QTreeWidget>(w, "lstAddSendInfo");
        EXPECT_EQ(list->topLevelItemCount(), 1);
        EXPECT_EQ(list->topLevelItem(0)->text(1), "001-WS-1-2");
        // Closes the modal window, which lets ShowPushBasket return. Without it the call below
        // would not come back.
        child<QAction>(w, "actBack")->trigger();
    });
    ShowPushBasket(s());
    EXPECT_TRUE(seen);
    // Leaving the window does not touch the basket; the record is still there for the next
    // opening.
    EXPECT_EQ(PushBasket::Instance().items().size(), 1);
    PushBasket::Instance().clear();
}

PELOR_BOTH_BACKENDS(PushForms);

}  // namespace
