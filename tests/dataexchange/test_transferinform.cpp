// SPDX-License-Identifier: GPL-3.0-or-later
// The transfer-in wizard opened from its navigation item over a package: the first page, the
// page flow with one page shown at a time, the mapping gestures with the mouse, the data page
// with its search, and the import actions with a fake copy bound.
#include "transferin_fixture.h"

#include "controls/forms/TROVGrid.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "dataexchange/forms/DataexchangeModules.h"
#include "dataexchange/forms/TfrmDataZR.h"
#include "platform/FileChoice.h"
#include "platform/Progress.h"
#include "support/ModalHelpers.h"
#include "support/MouseEvents.h"
#include "archive/forms/TfrmSetUserInfoCovert.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTableView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

namespace pelor::test {

namespace {

// The main window as far as a docked module sees it.
class Host : public ModuleHost {
public:
    // QPointer turns null when the form is destroyed elsewhere, so a form already closed by its
    // exit action is not deleted a second time here.
    ~Host() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    // The host owns what it docks and holds one form at a time. A form that is no widget is
    // refused before the current one is touched, so a failed call leaves the host as it was.
    bool DockModule(QObject* form, QObject* toolBar, const ModuleDockOptions&) override
    {
        auto* w = qobject_cast<QWidget*>(form);
        if (!w)
            return false;
        delete m_form;
        m_form = w;
        docked = qobject_cast<QToolBar*>(toolBar);
        w->resize(1000, 640);
        // The form has to be shown for the tests to work: open() waits for its window to be
        // exposed, and isVisible() of a child is false while its window is hidden.
        w->show();
        ++docks;
        return true;
    }
    void CloseModule(QObject* form) override
    {
        // Deleted at once rather than with deleteLater(), and only if it is the docked form;
        // m_form is null as soon as this returns.
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }
    QPointer<QToolBar> docked;
    // Counts only the calls that docked a form. A second open() that leaves it at 1 shows that the
    // existing window was used again.
    int docks = 0;

private:
    QPointer<QWidget> m_form;
};

// Drives the real form through its widgets, with the host, the file choice and the prompts
// replaced so that nothing waits for a user. The order in the tests is login(), open(),
// fillFirstPage(), then the buttons.
class TransferInForm : public TransferInTest {
protected:
    // Goes through the registry as the navigation item does, then takes the form back from the
    // host. The result is null if the docked module is of another class, so callers assert it
    // before use.
    TfrmDataZR* open()
    {
        ModuleRegistry registry;
        RegisterDataexchangeModules(registry);
        EXPECT_TRUE(registry.Call(QStringLiteral("ShowStandaloneImport"), *sess, host, QStringLiteral("单机版数据转入")));
        auto* w = qobject_cast<TfrmDataZR*>(host.CurrentModule());
        if (w) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
            w->setFileChoice(&files);
        }
        return w;
    }
    // Gives object names in tab order. Comparing with a list of one name therefore checks both
    // which page is shown and that the others are hidden.
    QStringList visibleTabs(TfrmDataZR* w) const
    {
        QStringList out;
        for (int i = 0; i < w->PageControl1->count(); ++i) {
            if (w->PageControl1->isTabVisible(i))
                out << w->PageControl1->widget(i)->objectName();
        }
        return out;
    }
    // Does nothing unless PELOR_SCREENSHOT_DIR is set. The result of save() is not looked at, so a
    // picture that can't be written fails no test.
    void shot(QWidget* w, const char* name) const
    {
        const QString dir = qEnvironmentVariable("PELOR_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            w->grab().save(QDir(dir).filePath(QLatin1String(name)));
    }
    // The first page as a user fills it: the file, 测试连接, the choices and a mode.
    void fillFirstPage(TfrmDataZR* w, const QString& package, const char* code)
    {
        // The path is queued before the click, because the click is what asks the file choice for
        // it. The connection test follows, and only then does the source fonds list have an entry
        // to select.
        files.queue(package);
        w->SbtnDB->click();
        w->Button1->click();
        w->ComSourQZ->setCurrentIndex(0);
        // Comparing with a QLatin1String compares the characters, not the pointers. Code "2"
        // selects 照片, any other code 文书.
        w->ComSourType->setCurrentIndex(w->ComSourType->findText(code == QLatin1String("2") ? QStringLiteral("照片")
                                                                                           : QStringLiteral("文书")));
        w->cbb1->setCurrentIndex(0);
        // Source and target type are set by the same row number, which relies on both lists having
        // the types in the same order.
        w->TVDA->setCurrentIndex(w->ComSourType->currentIndex());
        w->FAImPZ->setCurrentIndex(1);
        // click() is used instead of setChecked() because only a click emits clicked() as a user's
        // would.
        w->RadCovertOrignal->click();
    }

    // Its destructor deletes a form that is still docked when a test ends.
    Host host;
    ScriptedFileChoice files;
};

TEST_P(TransferInForm, OpensFromItsNavigationItemOnTheFirstPage)
{
    login("ROOT", "1");
    TfrmDataZR* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(host.docked, w->ActionToolBar1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("单机版数据转入"));
    EXPECT_EQ(w->wizard().ModuleCaption(), QStringLiteral("单机版数据转入"));
    EXPECT_EQ(visibleTabs(w), QStringList{QStringLiteral("Tab1")});
    EXPECT_FALSE(w->btn_pre->isVisible());
    EXPECT_TRUE(w->btn_next->isVisible());
    EXPECT_TRUE(w->btn_exit->isEnabled());
    // These three work on the rows of the data page, so they stay disabled on the first page.
    for (QAction* a : {w->Act_in, w->btn_SelectAll, w->btn_zrFind})
        EXPECT_FALSE(a->isEnabled()) << qPrintable(a->text());
    EXPECT_FALSE(w->ComSourQZ->isEnabled());
    EXPECT_FALSE(w->btnSetUserinfo->isEnabled());
    EXPECT_TRUE(w->rbAfter->isChecked());
    EXPECT_EQ(w->ComboBox1->itemText(0), QStringLiteral("MS Access DataBase"));
    EXPECT_EQ(w->cbb1->count(), 2);
    EXPECT_EQ(w->cbb1->itemText(0), QStringLiteral("12--十二"));
    EXPECT_EQ(w->cbb1->currentIndex(), -1);
    EXPECT_EQ(w->TVDA->count(), 4);
    EXPECT_EQ(w->FAImPZ->itemText(1), QStringLiteral("备份"));
    // 下一步 before 测试连接: the source fonds list is empty.
    w->btn_next->click();
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("请选择源数据的全宗号！")});
    // The entry again: the same one window.
    open();
    EXPECT_EQ(host.docks, 1);
    // 退出 frees it.
    QPointer<TfrmDataZR> alive = w;
    w->btn_exit->trigger();
    EXPECT_FALSE(alive);
}

TEST_P(TransferInForm, FromThePackageThroughTheMappingToItsRows)
{
    login("ROOT", "1");
    const QString package = writePackage();
    TfrmDataZR* w = open();
    ASSERT_TRUE(w);
    fillFirstPage(w, package, "2");
    EXPECT_EQ(w->ComboBox2->currentText(), package);
    EXPECT_TRUE(w->ComSourQZ->isEnabled());
    EXPECT_EQ(w->ComSourQZ->count(), 2);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("测试连接成功.")});
    shot(w, "issue-91-tab1.png");
    prompter.clear();
    w->btn_next->click();
    ASSERT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join('\n'));
    // Type 2 keeps its top-level rows in the file table, so the project and volume pages, Tab2 and
    // Tab3, are passed over.
    EXPECT_EQ(visibleTabs(w), QStringList{QStringLiteral("Tab4")});
    EXPECT_TRUE(w->btn_pre->isVisible());
    ASSERT_EQ(w->ListView5->topLevelItemCount(), 6);
    EXPECT_EQ(w->ListView5->topLevelItem(3)->text(0), QStringLiteral("TM"));
    EXPECT_EQ(w->ListView5->topLevelItem(3)->text(1), QStringLiteral("题名"));
    ASSERT_EQ(w->ListView6->topLevelItemCount(), 6);
    // The target list has its labels in column 2, the source list in column 1. Column 0 of the
    // target holds the source field mapped to that row and is empty while there is none.
    EXPECT_EQ(w->ListView6->topLevelItem(5)->text(2), QStringLiteral("责任者"));

    // No mapped row yet.
    w->btn_next->click();
    EXPECT_EQ(prompter.texts().last(), QStringLiteral("请选择文件级字段的对应！"));
    // ">" with both rows selected.
    w->ListView5->setCurrentItem(w->ListView5->topLevelItem(3));
    w->ListView6->setCurrentItem(w->ListView6->topLevelItem(3));
    w->SpeedButton5->click();
    EXPECT_EQ(w->ListView6->topLevelItem(3)->text(0), QStringLiteral("TM"));
    // A drag of 责任者's field from the source list onto the target row of 年度.
    QWidget* from = w->ListView5->viewport();
    QWidget* onto = w->ListView6->viewport();
    const QPoint press = w->ListView5->visualItemRect(w->ListView5->topLevelItem(5)).center();
    // The two viewports have separate coordinates, so the drop point goes through global ones. Qt
    // keeps sending mouse events to the widget that was pressed, hence the release below goes to
    // the source viewport with a position outside it.
    const QPoint target = onto->mapToGlobal(w->ListView6->visualItemRect(w->ListView6->topLevelItem(4)).center());
    mouse(from, QEvent::MouseButtonPress, press, Qt::LeftButton);
    EXPECT_EQ(w->wizard().DraggedFieldName, QStringLiteral("ZRZ"));
    EXPECT_TRUE(QApplication::overrideCursor());
    mouse(from, QEvent::MouseButtonRelease, from->mapFromGlobal(target), Qt::NoButton);
    // overrideCursor() is null when no override is left. The cursor is application-wide, so one
    // not restored would show beyond this form.
    EXPECT_FALSE(QApplication::overrideCursor());
    EXPECT_EQ(w->ListView6->topLevelItem(4)->text(0), QStringLiteral("ZRZ"));
    EXPECT_TRUE(w->wizard().DraggedFieldName.isEmpty());
    // A double click on the target list takes its row's field back.
    w->ListView6->setCurrentItem(w->ListView6->topLevelItem(4));
    emit w->ListView6->itemDoubleClicked(w->ListView6->topLevelItem(4), 0);
    EXPECT_TRUE(w->ListView6->topLevelItem(4)->text(0).isEmpty());
    shot(w, "issue-91-mapping.png");

    prompter.clear();
    w->btn_next->click();
    ASSERT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join('\n'));
    EXPECT_EQ(visibleTabs(w), QStringList{QStringLiteral("Tab5")});
    EXPECT_FALSE(w->btn_next->isVisible());
    EXPECT_EQ(w->Label12->text(), QStringLiteral("共有 5条数据"));
    EXPECT_EQ(static_cast<QTableView*>(w->DBGrid1)->model()->rowCount(), 5);
    EXPECT_TRUE(w->btn_zrFind->isEnabled());
    // No copy bound: the import actions wait for it.
    EXPECT_FALSE(w->Act_in->isEnabled());
    shot(w, "issue-91-tab5.png");

    // Stands in for the condition dialog: the text is written into the argument, and true accepts
    // it.
    w->askCondition = [](QString& condition) {
        condition = QStringLiteral("TM LIKE '%计划%'");
        return true;
    };
    w->btn_zrFind->trigger();
    EXPECT_EQ(static_cast<QTableView*>(w->DBGrid1)->model()->rowCount(), 2);
    // The label keeps the count of all live rows, 5, while the grid shows the 2 that match.
    EXPECT_EQ(w->Label12->text(), QStringLiteral("共有 5条数据"));

    // Back to the file page and forward again: the page's lists are filled anew.
    w->btn_pre->click();
    EXPECT_EQ(visibleTabs(w), QStringList{QStringLiteral("Tab4")});
    EXPECT_TRUE(w->btn_next->isVisible());
    EXPECT_FALSE(w->btn_zrFind->isEnabled());
    // The mapping outlives the refill: TM, mapped before leaving the page, is again in its row.
    EXPECT_EQ(w->ListView6->topLevelItem(3)->text(0), QStringLiteral("TM"));
}

TEST_P(TransferInForm, ImportActionsWithACopyBound)
{
    int calls = 0;
    // The copy is bound before the form reaches its data page, where the import actions are
    // enabled only with one. The counter is captured by reference, so the copy may run only during
    // this test.
    TransferInWizard::BindCopy([&calls](TransferInWizard&, ArchiveGrid&, bool, Progress&) {
        ++calls;
        // The fields are rows written, rows skipped, cancelled and error. The 2 skipped rows are
        // the number in the message expected below.
        return TransferCopyOutcome{0, 2, false, false};
    });
    login("ROOT", "1");
    const QString package = writePackage();
    TfrmDataZR* w = open();
    ASSERT_TRUE(w);
    fillFirstPage(w, package, "2");
    w->btn_next->click();
    w->ListView5->setCurrentItem(w->ListView5->topLevelItem(3));
    w->ListView6->setCurrentItem(w->ListView6->topLevelItem(3));
    // A double click on a source field maps it to the current target row, so both current items
    // are set first. Without a mapped row the next page would be refused.
    emit w->ListView5->itemDoubleClicked(w->ListView5->topLevelItem(3), 0);
    w->btn_next->click();
    ASSERT_EQ(visibleTabs(w), QStringList{QStringLiteral("Tab5")});
    EXPECT_TRUE(w->Act_in->isEnabled());
    EXPECT_TRUE(w->btn_SelectAll->isEnabled());
    int boxes = 0;
    w->makeProgress = [&boxes] {
        ++boxes;
        return std::make_unique<SilentProgress>();
    };
    // The grid shows the current row marked: 选择导入 takes it; afterwards nothing is marked.
    EXPECT_EQ(w->DBGrid1->logic().MarkedCount(), 1);
    prompter.clear();
    w->Act_in->trigger();
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("数据导入完成，2条记录未能导入！")});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(w->DBGrid1->logic().MarkedCount(), 0);
    // The first import cleared the marks, so this one is refused before the copy is called. It
    // makes no progress box either: boxes is 1 here and 2 after the import of all rows.
    w->Act_in->trigger();
    EXPECT_EQ(prompter.texts().last(), QStringLiteral("请选择源数据中要转入的行."));
    EXPECT_EQ(calls, 1);
    w->btn_SelectAll->trigger();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(boxes, 2);
    // Without a box of its own the import shows the progress box of the import wizards.
    w->makeProgress = nullptr;
    w->btn_SelectAll->trigger();
    EXPECT_EQ(calls, 3);
    // The form's own box must be gone when the import returns; one still alive as a child of the
    // form would be found here.
    EXPECT_TRUE(w->findChildren<QDialog*>().isEmpty());
}

// 指定其他用户信息更新被转入数据: 设置用户信息 takes the person picked in the user dialog, and the
// dialog is the same one the next time; 取消 keeps the person chosen before.
TEST_P(TransferInForm, TheOtherUserComesFromTheUserDialog)
{
    login("ROOT", "1");
    const QString package = writePackage();
    TfrmDataZR* w = open();
    ASSERT_TRUE(w);
    fillFirstPage(w, package, "2");
    w->RadupdatebyOtherUser->click();
    ASSERT_TRUE(w->btnSetUserinfo->isEnabled());
    // The values differ from the logged-in ROOT, so finding them in the wizard later shows that
    // they came through the dialog.
    tUserAndGroupRecord picked;
    picked.USERNAME = QStringLiteral("赵");
    picked.USERCODE = QStringLiteral("ZHAO");
    picked.DeptCode = QStringLiteral("9_3");
    picked.QZH = QStringLiteral("9");
    // A QPointer rather than a plain pointer: had the first dialog been destroyed, this would be
    // null and the comparison below would fail even if a new dialog got the same address.
    QPointer<QWidget> first;
    // Set up before the click, since the click does not return until the modal dialog is closed.
    // The callback therefore has to end with OK or Cancel.
    whenModal([&](QWidget* d) {
        first = d;
        auto* dialog = qobject_cast<TfrmSetUserInfoCovert*>(d);
        ASSERT_TRUE(dialog);
        dialog->pickPerson = [&] { return std::optional(QList<tUserAndGroupRecord>{picked}); };
        dialog->btnSelectUser->click();
        dialog->btnOK->click();
    });
    w->btnSetUserinfo->click();
    ASSERT_EQ(w->wizard().ChosenUsers.size(), 1);
    EXPECT_EQ(w->wizard().ChosenUsers.first().USERCODE, QStringLiteral("ZHAO"));
    whenModal([&](QWidget* d) {
        EXPECT_EQ(d, first.data());
        auto* dialog = qobject_cast<TfrmSetUserInfoCovert*>(d);
        ASSERT_TRUE(dialog);
        // value(0) gives an empty record for an empty list, so a lost choice fails the comparison
        // instead of reading out of range.
        EXPECT_EQ(dialog->UserList.value(0).USERCODE, QStringLiteral("ZHAO"));
        dialog->btnCancel->click();
    });
    w->btnSetUserinfo->click();
    EXPECT_EQ(w->wizard().ChosenUsers.value(0).USERCODE, QStringLiteral("ZHAO"));
    prompter.clear();
    w->btn_next->click();
    EXPECT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join('\n'));
    // The stamps are read after the first page has been accepted; user code and department are
    // those of the picked person.
    EXPECT_EQ(w->wizard().StampUserCode(), QStringLiteral("ZHAO"));
    EXPECT_EQ(w->wizard().StampDepartment(), QStringLiteral("9_3"));
    // Back to 原数据不做更新转入: the person is forgotten and the button disabled.
    w->btn_pre->click();
    w->RadCovertOrignal->click();
    EXPECT_FALSE(w->btnSetUserinfo->isEnabled());
    EXPECT_TRUE(w->wizard().ChosenUsers.isEmpty());
}

// TEST_P bodies run only for the parameters a suite is instantiated with, so without this line
// none of the tests above would run.
PELOR_BOTH_BACKENDS(TransferInForm);

}  // namespace

}  // namespace pelor::test
