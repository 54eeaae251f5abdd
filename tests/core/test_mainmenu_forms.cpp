// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menus, overflow menu, requests and hidden rebuild, and the shared window,
// grid and list routines on real widgets (offscreen).
#include "core/forms/ActionManager.h"
#include "core/forms/AppMessageHook.h"
#include "core/forms/GridListRoutines.h"
#include "core/forms/MainSkin.h"
#include "core/forms/TActionToolBar.h"
#include "core/forms/TFrmMain.h"
#include "core/forms/TMainMenuBar.h"
#include "core/forms/WindowRoutines.h"
#include "core/mainwindow/InputLanguage.h"
#include "core/mainwindow/ToolBarFit.h"
#include "frmmain_fixture.h"
#include "mainwindow_fixture.h"
#include "platform/LocalRequests.h"
#include "support/ModalHelpers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QGroupBox>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QUuid>

using namespace pelor;
using namespace pelor::test;

namespace {

// Waits until cond holds or a few seconds passed.
template <typename F>
bool waitFor(F cond)
{
    // 300 rounds of 10 ms give about three seconds at most. qWait runs the event loop, so layout,
    // socket and posted events can arrive between two checks. cond is called again and again, so
    // it must be free of side effects.
    for (int i = 0; i < 300 && !cond(); ++i)
        QTest::qWait(10);
    // Asked once more here, so a condition that came true during the last wait still counts.
    return cond();
}

QStringList texts(const QList<QAction*>& actions)
{
    QStringList out;
    for (const QAction* a : actions)
        out << a->text();
    return out;
}

// An action without data reads as 0, so a missing tag shows up in a comparison instead of being
// skipped.
QList<int> dataTags(const QList<QAction*>& actions)
{
    QList<int> out;
    for (const QAction* a : actions)
        out << a->data().toInt();
    return out;
}

// Looks only at the direct entries of menu and gives nullptr when no entry with that text has a
// sub menu. menu itself must not be null, so a nested call relies on the inner call having found
// its menu.
QMenu* subMenu(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->menu() && a->text() == text)
            return a->menu();
    return nullptr;
}

QMenu* topMenu(QMenuBar* bar, const QString& text)
{
    for (QAction* a : bar->actions())
        if (a->menu() && a->text() == text)
            return a->menu();
    return nullptr;
}

class MainMenuForms : public FrmMainWindowDb {
protected:
    // An entry that docks a form made by make, recording its argument.
    void addModule(const QString& entry, std::function<void(QWidget* form, QWidget*& bar)> make)
    {
        // The handler runs when the item is opened, long after addModule returned, so entry and
        // make are captured by value. Whatever make itself captured by reference must still be
        // alive then.
        registry.Register(entry, [this, entry, make](ModuleCall& call) {
            auto* form = new QWidget;
            form->setObjectName(entry);
            // Stays null unless make sets it, and a module without a tool bar is docked with this
            // null bar.
            QWidget* bar = nullptr;
            make(form, bar);
            forms[entry] = form;
            calls << entry + "|" + call.argument;
            call.host.DockModule(form, bar, {});
        });
    }
    void addPlainModule(const QString& entry)
    {
        addModule(entry, [](QWidget*, QWidget*&) {});
    }
    QToolButton* overflowButton() { return child<QToolButton>("SpeedButton1"); }

    // The forms last built, by entry name. QPointer turns null when the form is destroyed, which
    // lets a test tell a freed module from one that still exists; opening the same entry again
    // replaces the pointer.
    QHash<QString, QPointer<QWidget>> forms;
    QStringList calls;
};

}  // namespace

// Nobody is logged in and the window is not shown here, so the whole navigation menu must stand as
// soon as the window has been created.
TEST_P(MainMenuForms, NavigationMenuIsBuiltAtCreation)
{
    auto* bar = qobject_cast<TMainMenuBar*>(window->menuBar());
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->objectName(), "MainMenu1");
    ASSERT_EQ(bar->actions().size(), 1);
    QMenu* business = topMenu(bar, "业务");
    ASSERT_TRUE(business);
    EXPECT_EQ(texts(business->actions()),
              QStringList({"文件管理", "收集整编", "档案管理", "开发利用", "系统维护"}));
    QMenu* use = subMenu(business, "开发利用");
    ASSERT_TRUE(use);
    EXPECT_EQ(texts(use->actions()), QStringList({"档案检索", "借阅管理", "统计年报", "档案编研",
                                                  "光盘制作", "工作量统计", "推送管理", "防扩散管理"}));
    // The tags jump from 305 to 310 because 306 to 308 sit one level down, in the sub menu under
    // 305 that is checked next.
    EXPECT_EQ(dataTags(use->actions()), QList<int>({304, 305, 310, 313, 316, 318, 319, 320}));
    QMenu* borrowing = subMenu(use, "借阅管理");
    ASSERT_TRUE(borrowing);
    EXPECT_EQ(texts(borrowing->actions()), QStringList({"借阅登记", "归还管理", "借阅设定"}));
    EXPECT_EQ(dataTags(borrowing->actions()), QList<int>({306, 307, 308}));
    QMenu* admin = subMenu(business, "系统维护");
    ASSERT_TRUE(admin);
    EXPECT_EQ(dataTags(subMenu(admin, "权限管理")->actions()), QList<int>({401, 402, 403}));
    EXPECT_EQ(admin->actions().last()->data().toInt(), 436);
}

TEST_P(MainMenuForms, NavigationMenuItemOpensItsModule)
{
    addPlainModule("ShowBorrowRegistration");
    logIn(11);
    window->show();
    QMenu* borrowing = subMenu(subMenu(topMenu(window->menuBar(), "业务"), "开发利用"), "借阅管理");
    ASSERT_TRUE(borrowing);
    // A header with its members is no command.
    window->HandleClick(borrowing->menuAction());
    EXPECT_TRUE(calls.isEmpty());
    borrowing->actions().first()->trigger();
    EXPECT_EQ(calls, QStringList{"ShowBorrowRegistration|借阅登记"});
    // Opening from the menu also turns the side bar to the matching page: 开发利用 is the fourth
    // heading of the menu, so its index is 3.
    EXPECT_EQ(child<QToolBox>("IBarMain")->currentIndex(), 3);
    EXPECT_EQ(window->CurrentModule(), forms["ShowBorrowRegistration"].data());
}

TEST_P(MainMenuForms, ModuleActionsJoinTheMenuByCategory)
{
    addModule("ShowArchiveManagement", [](QWidget* form, QWidget*&) {
        auto* m = new TActionManager(form);
        m->setObjectName("ActionManager1");
        m->AddAction("actAdd", "增加", "编辑");
        m->AddAction("actEdit", "修改", "编辑");
        // The 1 puts this action below 修改, which is both the action added just before it and the
        // one at index 1, so the result checked later fits either way of counting.
        m->AddAction("actBatch", "批量修改", "编辑", 1);  // under 修改
        // Without a category the action gets no menu: the bar later shows 业务, 编辑 and 查询 and
        // nothing for this one.
        m->AddAction("actNone", "无类别");
        m->AddAction("actFind", "查找", "查询");
        // Its category is the name of the navigation menu, so the action must be appended to the
        // existing 业务 menu and not open a second one of that name.
        m->AddAction("actHelp", "模块帮助", "业务");
    });
    addPlainModule("ShowInfoLibraries");
    logIn(11);
    window->show();
    clickItem(2, 0);
    QMenuBar* bar = window->menuBar();
    EXPECT_EQ(texts(bar->actions()), QStringList({"业务", "编辑", "查询"}));
    QMenu* edit = topMenu(bar, "编辑");
    ASSERT_TRUE(edit);
    EXPECT_EQ(texts(edit->actions()), QStringList({"增加", "修改"}));
    QMenu* change = subMenu(edit, "修改");
    ASSERT_TRUE(change);
    EXPECT_EQ(texts(change->actions()), QStringList{"批量修改"});
    EXPECT_EQ(change->actions().first()->objectName(), "actBatch");
    EXPECT_EQ(texts(topMenu(bar, "查询")->actions()), QStringList{"查找"});
    EXPECT_EQ(topMenu(bar, "业务")->actions().last()->objectName(), "actHelp");

    // The items belong to the module: the next module takes them away.
    clickItem(2, 1);
    // The null pointer shows that the old form was destroyed, not merely hidden, when the next
    // module was opened.
    EXPECT_TRUE(forms["ShowArchiveManagement"].isNull());
    EXPECT_EQ(texts(bar->actions()), QStringList{"业务"});
    EXPECT_EQ(topMenu(bar, "业务")->actions().last()->text(), "系统维护");
    // A module without an action manager adds nothing.
    EXPECT_FALSE(window->BuildMenu());
}

TEST_P(MainMenuForms, NarrowToolBarOverflows)
{
    int triggered = 0;
    QString last;
    addModule("ShowArchiveManagement", [&](QWidget* form, QWidget*& barOut) {
        auto* m = new TActionManager(form);
        m->setObjectName("ActionManager1");
        auto* bar = new TActionToolBar(form);
        bar->setObjectName("tlbModule");
        // Three of the twelve buttons are special: 9 is disabled, 10 has an icon but no caption,
        // and 11 is an ordinary one at the end. They stand last so that a narrow window pushes
        // them into the overflow menu.
        for (int i = 0; i < 12; ++i) {
            QAction* a = m->AddAction(QStringLiteral("act%1").arg(i),
                                      i == 10 ? QString() : QStringLiteral("很长的按钮名称%1").arg(i));
            if (i == 10) {
                QPixmap pm(16, 16);
                pm.fill(Qt::red);
                a->setIcon(QIcon(pm));
            }
            if (i == 9)
                a->setEnabled(false);
            // i is copied because the loop variable is gone by the time the action fires, while
            // the two counters are shared by reference. With form as the context object, the
            // connection ends when the module's form is destroyed.
            QObject::connect(a, &QAction::triggered, form, [&, i] { ++triggered; last = QString::number(i); });
            bar->AddAction(a);
        }
        barOut = bar;
    });
    logIn(11);
    window->show();
    window->showNormal();
    window->resize(700, 400);
    clickItem(2, 0);
    auto* bar = qobject_cast<TActionToolBar*>(window->dockedToolBar());
    ASSERT_TRUE(bar);
    // The bar gets its width from the layout while events run. Measuring earlier could compare the
    // buttons with a width that is not final.
    ASSERT_TRUE(waitFor([&] { return bar->width() > 0 && bar->width() < 700; }));
    QTest::qWait(20);

    const QList<QAbstractButton*> buttons = bar->Buttons();
    ASSERT_EQ(buttons.size(), 12);
    const QList<int> widths = ButtonWidths(buttons);
    int sum = 0, firstHidden = -1;
    // A button is visible exactly while the running total up to and including it fits. With a bar
    // of 600 and buttons of 150 the totals are 150, 300, 450 and 600, so four show and the fifth,
    // at 750, is hidden.
    for (int i = 0; i < buttons.size(); ++i) {
        sum += widths[i];
        EXPECT_EQ(buttons[i]->isVisible(), sum <= bar->width()) << i;
        if (!buttons[i]->isVisible() && firstHidden < 0)
            firstHidden = i;
    }
    // The later checks need some buttons shown and 9, 10 and 11 all hidden. If a font or style
    // changes the widths, these two bounds fail first and tell why.
    ASSERT_GT(firstHidden, 0) << "the bar is " << bar->width() << " wide";
    ASSERT_LT(firstHidden, 9);
    EXPECT_TRUE(overflowButton()->isEnabled());

    window->BuildOverflowMenu();
    QMenu* menu = window->overflowMenu();
    // The menu may begin before the first hidden button but not after it, otherwise a hidden
    // button could not be reached from either place.
    const int first = FirstOverflowButton(widths, bar->width());
    ASSERT_GE(first, 0);
    EXPECT_LE(first, firstHidden);
    QStringList expected;
    // If first were 5, the menu would hold 5, 6, 7, 8, 9 and 11, six items for seven buttons.
    for (int i = first; i < 12; ++i)
        if (i != 10)  // no caption: no item
            expected << QStringLiteral("很长的按钮名称%1").arg(i);
    EXPECT_EQ(texts(menu->actions()), expected);
    // The items carry the buttons' state and run their actions.
    QAction* disabled = menu->actions().at(expected.indexOf("很长的按钮名称9"));
    EXPECT_FALSE(disabled->isEnabled());
    // Button 10 has no item, so the last item belongs to button 11. The counter of 1 shows that
    // its action ran once and not a second time through the button.
    menu->actions().last()->trigger();
    EXPECT_EQ(last, "11");
    EXPECT_EQ(triggered, 1);
    // The items are children of the module's form, so they are destroyed along with it.
    EXPECT_EQ(menu->actions().last()->parent(), forms["ShowArchiveManagement"].data());

    // The button pops the menu up.
    window->SpeedButton1Click();
    // The call has returned and the menu is still up, so the click handler must pop it up without
    // waiting for a choice.
    EXPECT_TRUE(menu->isVisible());
    menu->hide();

    // Wide enough: every button shows and the overflow button is off.
    window->resize(2600, 400);
    // At 2600 the twelve buttons are expected to fit. The resize reaches the bar through the
    // layout, hence the wait for the last button to appear.
    ASSERT_TRUE(waitFor([&] { return buttons.last()->isVisible(); }));
    EXPECT_FALSE(overflowButton()->isEnabled());
    window->BuildOverflowMenu();
    EXPECT_TRUE(menu->actions().isEmpty());
    EXPECT_FALSE(overflowButton()->isEnabled());

    // Narrow again, then the module goes: no overflow without a docked bar.
    window->resize(500, 400);
    // BuildOverflowMenu is not called here: the resize alone has to switch the overflow button on
    // again.
    ASSERT_TRUE(waitFor([&] { return overflowButton()->isEnabled(); }));
    window->FreeCurrentModule();
    EXPECT_FALSE(overflowButton()->isEnabled());
    EXPECT_EQ(window->dockedToolBar(), nullptr);
}

TEST_P(MainMenuForms, NavigationRequestOnTheSocketOpensTheItem)
{
    addPlainModule("ShowBorrowRegistration");
    logIn(11);
    // A fresh name for each run keeps tests that run at the same time from listening on, or
    // sending to, each other's socket.
    const QString name = "pelor-test-" + QUuid::createUuid().toString(QUuid::Id128);
    LocalRequestServer server(name);
    ASSERT_TRUE(server.listen());
    window->setLocalRequests(&server);
    // Not shown yet: the login window answers then.
    ASSERT_TRUE(SendLocalRequest(name, 2258, "root%pw$cmd#3/5-6@x"));
    // That nothing happens cannot be waited for with a condition, so the test gives the request
    // 100 ms to arrive before it checks that no module was opened.
    QTest::qWait(100);
    EXPECT_TRUE(calls.isEmpty());

    window->show();
    // The same text goes out under two message numbers, and the list compared below holds one call
    // for the two requests.
    ASSERT_TRUE(SendLocalRequest(name, 1124, "root%pw$cmd#3/5-6@x"));
    ASSERT_TRUE(SendLocalRequest(name, 2258, "root%pw$cmd#3/5-6@x"));
    ASSERT_TRUE(waitFor([&] { return !calls.isEmpty(); }));
    EXPECT_EQ(calls, QStringList{"ShowBorrowRegistration|借阅登记"});
    EXPECT_EQ(child<QToolBox>("IBarMain")->currentIndex(), 3);
    // The figures 3, 5 and 6 of the request return in the checks: page 3 is current, group 5 on it
    // is open, and rows 6 to 8 are no longer hidden.
    QListWidget* use = window->panelList(3);
    for (int i : {6, 7, 8})
        EXPECT_FALSE(use->item(i)->isHidden()) << i;
    EXPECT_TRUE(window->logic().navigation().isOpen(3, 5));
    EXPECT_EQ(window->CurrentModule(), forms["ShowBorrowRegistration"].data());
}

TEST_P(MainMenuForms, NavigationWaitsWhileTheModulesDialogIsOpen)
{
    addPlainModule("ShowArchiveManagement");
    addPlainModule("ShowBorrowRegistration");
    logIn(11);
    const QString name = "pelor-test-" + QUuid::createUuid().toString(QUuid::Id128);
    LocalRequestServer server(name);
    ASSERT_TRUE(server.listen());
    window->setLocalRequests(&server);
    window->show();
    QMenu* borrowing = subMenu(subMenu(topMenu(window->menuBar(), "业务"), "开发利用"), "借阅管理");
    ASSERT_TRUE(borrowing);
    // Fetched before a modal window opens, so the callback below can trigger the item directly
    // without walking the menus.
    QAction* menuItem = borrowing->actions().first();

    // The module's own modal windows, each run from the module as its handlers do.
    struct Opener {
        const char* what;
        // Blocks in exec until the window is closed. The windows are stack objects with the form
        // as their parent, so freeing the module in the meantime would delete an object that lives
        // on the stack; this is why navigation has to wait.
        std::function<void(QWidget* form)> run;
    };
    const Opener openers[] = {
        {"dialog", [](QWidget* form) {
             QDialog dialog(form);
             auto* edit = new QLineEdit(&dialog);
             edit->setText("typed");
             dialog.exec();
             // Reading the edit after exec shows that the dialog's children outlived the requests
             // made while it was open.
             EXPECT_EQ(edit->text(), "typed");
         }},
        {"box", [](QWidget* form) {
             QMessageBox box(QMessageBox::Information, "提示", "已保存", QMessageBox::Ok, form);
             box.exec();
         }},
        {"file dialog", [](QWidget* form) {
             QFileDialog dialog(form);
             // The widget version of the dialog is forced, so that the modal window is a QDialog
             // in this process which the callback can find and close.
             dialog.setOption(QFileDialog::DontUseNativeDialog);
             dialog.exec();
         }},
    };
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.what);
        // Each round starts by docking the archive module again, since the round before ended with
        // the borrowing module. That opening is recorded too, so calls is cleared before the part
        // being tested.
        clickItem(2, 0);
        QPointer<QWidget> module = forms["ShowArchiveManagement"];
        ASSERT_TRUE(module);
        calls.clear();
        QStringList seen;
        // Must be set up before run, which does not return until the modal window closes. The
        // callback works from inside that nested event loop and uses locals by reference, which
        // stay alive because run is still on the stack.
        whenModal([&](QWidget* modal) {
            // A request on the socket and a menu click while the module's window is open.
            EXPECT_TRUE(SendLocalRequest(name, 2258, "root%pw$cmd#3/5-6@x"));
            // The wait lets the server receive the request while the window is open, so the count
            // of 0 noted afterwards means it was held back and not that it had yet to arrive.
            QTest::qWait(300);
            menuItem->trigger();
            QTest::qWait(100);
            seen << (module ? "module kept" : "module freed") << QString::number(calls.size());
            // QMessageBox and QFileDialog derive from QDialog as well, so this one call ends all
            // three kinds of window.
            qobject_cast<QDialog*>(modal)->done(0);
        });
        opener.run(module.data());
        // Noted as soon as exec has returned to the module's code. The form must still exist at
        // this point, as a handler may go on using it; the held commands may run only after
        // control is back in the event loop.
        seen << (module ? "module kept" : "module freed");
        // Once it is closed both run, in order.
        ASSERT_TRUE(waitFor([&] { return calls.size() == 2; })) << calls.join(", ").toStdString();
        EXPECT_EQ(seen, QStringList({"module kept", "0", "module kept"}));
        EXPECT_EQ(calls, QStringList({"ShowBorrowRegistration|借阅登记", "ShowBorrowRegistration|借阅登记"}));
        EXPECT_TRUE(module.isNull());
        EXPECT_EQ(window->CurrentModule(), forms["ShowBorrowRegistration"].data());
    }
}

TEST_P(MainMenuForms, HiddenRebuildAnswersTheSuperUserOnly)
{
    // A role and one assignment of it give the rebuild something to clear: the count stays 1 for
    // the ordinary user and must be 0 after the confirmed rebuild.
    addRole(5, "档案员");
    giveRole(10, 5);
    QLabel* image = child<QLabel>("Image1");
    ASSERT_TRUE(image);
    logIn(10);
    window->show();
    QTest::mouseRelease(image, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, QPoint(5, 5));
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(count("S_USERROLE"), 1);

    logIn(11);
    // Outside the corner, or without both keys: nothing.
    QTest::mouseRelease(image, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, QPoint(40, 5));
    QTest::mouseRelease(image, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    EXPECT_TRUE(prompter.shown().isEmpty());
    // The answer has to be queued before the mouse release, because the question is asked while
    // that event is handled. The earlier tries asked nothing, so this one answer serves the one
    // question expected.
    prompter.queueAnswers({true});
    QTest::mouseRelease(image, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, QPoint(5, 5));
    EXPECT_EQ(prompter.texts(), QStringList{"是否开始升级库结构(原权限相关设置将被清空)?"});
    EXPECT_EQ(count("S_USERROLE"), 0);
    EXPECT_EQ(count("S_ROLE", "JSMC='档案员'"), 0);
}

TEST_P(MainMenuForms, MenuBarIsDrawnSkyBlue)
{
    window->resize(900, 500);
    window->show();
    QMenuBar* bar = window->menuBar();
    ASSERT_TRUE(waitFor([&] { return bar->width() > 100; }));
    QAction* business = bar->actions().first();
    const QRect item = bar->actionGeometry(business);
    ASSERT_FALSE(item.isEmpty());
    const QImage image = bar->grab().toImage();
    const QColor sky(166, 202, 240);
    // Sampled one pixel inside the corner of the item, away from the caption, so that a glyph
    // cannot cover the background colour.
    EXPECT_EQ(image.pixelColor(item.right() - 1, item.top() + 1), sky);
    // The last item's colour reaches to the window's width less 4.
    EXPECT_EQ(image.pixelColor(bar->width() - 6, item.center().y()), sky);
    // QRect::right() is the last column inside the rectangle, one less than left plus width. For a
    // window 900 wide the item may fill 896 columns, 0 to 895, so right() is 895.
    EXPECT_EQ(static_cast<TMainMenuBar*>(bar)->ItemDrawRect(business).right(), window->width() - 5);
    // The caption is black, without its "&".
    QImage canvas(120, 24, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    TMainMenuBar::DrawMenuBarItem(p, canvas.rect(), "退出(&x)");
    p.end();
    // Antialiased glyphs: some pixel is close to black, none is coloured otherwise.
    bool dark = false;
    for (int x = 0; x < canvas.width(); ++x) {
        for (int y = 0; y < canvas.height(); ++y) {
            const QColor c = canvas.pixelColor(x, y);
            dark = dark || (c.red() < 60 && c.green() < 60 && c.blue() < 60);
            // Smoothed edges blend sky blue with black, so no pixel may have more red or green
            // than the background. A caption in a lighter or redder colour would break this.
            EXPECT_TRUE(c == sky || (c.red() <= sky.red() && c.green() <= sky.green()))
                << x << "," << y;
        }
    }
    EXPECT_TRUE(dark);
    EXPECT_EQ(canvas.pixelColor(1, 1), sky);
    EXPECT_EQ(canvas.pixelColor(canvas.width() - 1, canvas.height() - 1), sky);
}

TEST_P(MainMenuForms, ComboBoxFilledFromASelect)
{
    QComboBox box;
    box.addItems({"旧一", "旧二"});
    // The old entries must go: two were added above and two users are read, so a box that was only
    // appended to would hold four.
    FillComboBox(&box, db(), "SELECT USERCODE, DID FROM S_USER ORDER BY DID", "USERCODE", "DID");
    ASSERT_EQ(box.count(), 2);
    EXPECT_EQ(box.itemText(0), "clerk");
    EXPECT_EQ(ComboValue(&box, 0), "10");
    EXPECT_EQ(ComboValue(&box, 1), "11");
    // An index past the end gives an empty string.
    EXPECT_EQ(ComboValue(&box, 5), "");
    // Nothing to show leaves the box as it was.
    FillComboBox(&box, db(), "SELECT USERCODE FROM S_USER WHERE DID=-1", "USERCODE", {});
    FillComboBox(&box, db(), "SELECT X FROM NOTABLE", "X", {});
    // Not a select, so it must not be run at all: the user count below stays 2. The two calls
    // before it cover a query without rows and one that fails on a missing table.
    FillComboBox(&box, db(), "DELETE FROM S_USER", "USERCODE", {});
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(count("S_USER"), 2);
    // Without a value column the items carry no data, and the final list supplies the value bound
    // to the question mark.
    FillComboBox(&box, db(), "SELECT USERCODE FROM S_USER WHERE DID=?", "USERCODE", {}, {11});
    ASSERT_EQ(box.count(), 1);
    EXPECT_EQ(box.itemText(0), "root");
    EXPECT_FALSE(box.itemData(0).isValid());
}

// The TEST_P bodies above are only patterns; they run once the suite is instantiated for its
// parameters, which has to come after the fixture is defined.
PELOR_BOTH_BACKENDS(MainMenuForms);

// --- Routines without a database ---------------------------------------------------------

TEST(WindowRoutines, GroupBoxZonesSetTheCursor)
{
    QWidget parent;
    parent.resize(400, 400);
    auto* box = new QGroupBox("分组", &parent);
    box->setGeometry(50, 50, 100, 100);
    parent.show();
    struct Case {
        int x, y;
        Qt::CursorShape cursor;
        BoxZone zone;
    };
    // The box is 100 by 100 and the border 4 wide: 2 lies within 4 of the near side and 98 within
    // 4 of the far side. At x = 5 the point is past the border but not yet in the part that moves
    // the box, so the plain arrow stays.
    for (const Case c : {Case{2, 50, Qt::SizeHorCursor, BoxZone::Left},
                         Case{50, 50, Qt::SizeAllCursor, BoxZone::Move},
                         Case{2, 2, Qt::SizeFDiagCursor, BoxZone::TopLeft},
                         Case{98, 2, Qt::SizeBDiagCursor, BoxZone::TopRight},
                         Case{50, 98, Qt::SizeVerCursor, BoxZone::Bottom},
                         Case{5, 50, Qt::ArrowCursor, BoxZone::None}}) {
        EXPECT_EQ(IsGroupBoxResizeHit(box, Qt::NoButton, Qt::NoModifier, c.x, c.y, 4), c.zone);
        EXPECT_EQ(box->cursor().shape(), c.cursor) << c.x << "," << c.y;
        EXPECT_FALSE(IsGroupBoxDragging(box));
    }
    // With a key held the left button does not drag.
    IsGroupBoxResizeHit(box, Qt::LeftButton, Qt::ControlModifier, 98, 50, 4);
    EXPECT_FALSE(IsGroupBoxDragging(box));
}

TEST(WindowRoutines, GroupBoxFollowsTheMouseUntilReleased)
{
    QWidget parent;
    parent.resize(400, 400);
    auto* box = new QGroupBox("分组", &parent);
    box->setGeometry(50, 50, 100, 100);
    parent.show();
    // Sends the move straight to the box. The screen position is worked out from where the box is
    // at that moment, so the same local point means another screen point once the box has moved.
    auto move = [&](QPoint local, Qt::MouseButtons buttons) {
        const QPoint global = box->mapToGlobal(local);
        QMouseEvent e(QEvent::MouseMove, QPointF(local), QPointF(global), Qt::NoButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(box, &e);
    };
    // The right edge: the box widens with the mouse.
    IsGroupBoxResizeHit(box, Qt::LeftButton, Qt::NoModifier, 98, 50, 4);
    EXPECT_TRUE(IsGroupBoxDragging(box));
    // The drag began at x = 98, so moving to 128 adds 30 to the width of 100. The left side and
    // the height stay as they were.
    move(QPoint(128, 50), Qt::LeftButton);
    EXPECT_EQ(box->geometry(), QRect(50, 50, 130, 100));
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(128, 50), QPointF(box->mapToGlobal(QPoint(128, 50))),
                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box, &up);
    EXPECT_FALSE(IsGroupBoxDragging(box));
    // The move still reports the left button as held, yet the width must remain 130: the release
    // ended the drag, whatever later moves say about the buttons.
    move(QPoint(150, 50), Qt::LeftButton);
    EXPECT_EQ(box->width(), 130);
    // The inside moves it.
    IsGroupBoxResizeHit(box, Qt::LeftButton, Qt::NoModifier, 60, 60, 4);
    move(QPoint(70, 55), Qt::LeftButton);
    // From (60, 60) to (70, 55) is 10 right and 5 up, so the corner goes from (50, 50) to (60, 45)
    // and the size is kept.
    EXPECT_EQ(box->geometry(), QRect(60, 45, 130, 100));
}

TEST(WindowRoutines, SkinAndActionImages)
{
    // The application's style sheet is shared by the tests of this program. It is emptied because
    // a form gets no sheet of its own while the application already carries the skin, and it is
    // put back before the second half.
    const QString appSheet = qApp->styleSheet();
    qApp->setStyleSheet({});
    QWidget form;
    QWidget bar(&form);
    ApplySkin(true, &form, &bar);
    EXPECT_EQ(bar.palette().color(QPalette::Window), ToolBarColour());
    EXPECT_TRUE(bar.autoFillBackground());
    EXPECT_EQ(form.styleSheet(), SkinStyleSheet());
    QWidget plain;
    ApplyFormSkin(false, &plain);
    EXPECT_TRUE(plain.styleSheet().isEmpty());
    // The application carries the skin already: nothing to add.
    qApp->setStyleSheet(SkinStyleSheet());
    QWidget other;
    ApplyFormSkin(true, &other);
    EXPECT_TRUE(other.styleSheet().isEmpty());
    qApp->setStyleSheet(appSheet);

    TActionManager manager;
    QPixmap pm(8, 8);
    pm.fill(Qt::green);
    manager.AddAction("a", "甲", QIcon(pm));
    manager.AddAction("b", "乙");
    manager.AddAction("c", "丙", QIcon(pm));
    // Starts with five entries to show that the list is rebuilt, not extended. Two remain because
    // 乙 has no icon, and a null manager empties the list instead of leaving the old images.
    QList<QIcon> images{QIcon(), QIcon(), QIcon(), QIcon(), QIcon()};
    CopyActionImages(images, &manager);
    EXPECT_EQ(images.size(), 2);
    CopyActionImages(images, static_cast<QObject*>(nullptr));
    EXPECT_TRUE(images.isEmpty());
}

TEST(WindowRoutines, ActionManagersAreFoundInTheFormsTree)
{
    QWidget form;
    auto* panel = new QWidget(&form);
    EXPECT_EQ(FindActionManager(&form), nullptr);
    // A plain object counts as a manager by its name alone, while the typed one below is found
    // without a name.
    auto* named = new QObject(panel);
    named->setObjectName("ActionManager2");
    auto* typed = new TActionManager(&form);
    EXPECT_EQ(FindActionManager(&form), named);  // the first in the tree
    delete named;
    // The search looks at the tree afresh, so deleting the first match brings up the next one.
    EXPECT_EQ(FindActionManager(&form), typed);
    QAction* a = typed->AddAction("x", "x", "类别", 1);
    EXPECT_EQ(ActionCategory(a), "类别");
    EXPECT_EQ(ActionTag(a), 1);
    EXPECT_EQ(ManagerActions(typed), QList<QAction*>{a});
}

TEST(WindowRoutines, TreeNodesAreMarkedByKey)
{
    QTreeWidget tree;
    tree.setSelectionMode(QAbstractItemView::SingleSelection);
    auto* a = new QTreeWidgetItem(&tree, {"甲"});
    auto* b = new QTreeWidgetItem(&tree, {"乙"});
    auto* c = new QTreeWidgetItem(a, {"丙"});
    auto* d = new QTreeWidgetItem(b, {"甲"});
    // Keys and lists are matched by position. k1 stands at positions 0 and 2 and so selects the
    // captions 甲 and 丙, at whatever depth they are; 乙 belongs to k2. Three nodes end up selected
    // even though the tree is in single selection mode.
    MarkTreeNodesByKey("k1", {"k1", "k2", "k1"}, {{"甲"}, {"乙"}, {"丙"}}, &tree);
    for (QTreeWidgetItem* n : {a, c, d}) {
        EXPECT_TRUE(n->isSelected()) << qPrintable(n->text(0));
        EXPECT_EQ(n->data(0, kTreeOverlayRole).toInt(), 1);
        EXPECT_FALSE(n->icon(0).isNull());
    }
    EXPECT_FALSE(b->isSelected());
    EXPECT_FALSE(b->data(0, kTreeOverlayRole).isValid());
    // A key no list belongs to marks nothing.
    tree.clearSelection();
    MarkTreeNodesByKey("k9", {"k1"}, {{"甲"}}, &tree);
    EXPECT_TRUE(tree.selectedItems().isEmpty());
}

namespace {

// Neither column is in order to begin with, so a sort in either direction changes what the grid
// shows. The model belongs to parent and takes over the items appended to it.
QStandardItemModel* makeRows(QObject* parent)
{
    auto* model = new QStandardItemModel(0, 2, parent);
    model->setHorizontalHeaderLabels({"题名", "档号"});
    const char* rows[][2] = {{"张", "3"}, {"阿", "1"}, {"李", "2"}};
    for (const auto& r : rows)
        model->appendRow({new QStandardItem(QString::fromUtf8(r[0])), new QStandardItem(QString::fromUtf8(r[1]))});
    return model;
}

// Reads through the model the grid is showing, so the result is the sorted order and not the order
// in which the rows are stored.
QStringList column(const QTableView& grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid.model()->rowCount(); ++r)
        out << grid.model()->index(r, c).data().toString();
    return out;
}

QStringList titles(const QAbstractItemModel* model)
{
    QStringList out;
    for (int c = 0; c < model->columnCount(); ++c)
        out << model->headerData(c, Qt::Horizontal).toString();
    return out;
}

}  // namespace

TEST(GridRoutines, TitleClicksSortTheRowsWithArrows)
{
    QTableView grid;
    QStandardItemModel* rows = makeRows(&grid);
    grid.setModel(rows);
    // The first click sorts upwards, another on the same column turns the direction round, and a
    // click on a different column starts upwards again and takes the arrow off the old title.
    SortGridByColumn(0, rows, &grid);
    EXPECT_EQ(titles(rows), QStringList({"题名↑", "档号"}));
    // By character code the order would be 张, 李, 阿, the exact reverse, so this check tells a
    // pinyin sort from a plain string comparison.
    EXPECT_EQ(column(grid, 0), QStringList({"阿", "李", "张"}));  // pinyin order
    EXPECT_EQ(GridSortText(&grid), "题名 ASC");
    SortGridByColumn(0, rows, &grid);
    EXPECT_EQ(titles(rows), QStringList({"题名↓", "档号"}));
    EXPECT_EQ(column(grid, 0), QStringList({"张", "李", "阿"}));
    // The sort text names the column without the arrow that its title now carries.
    EXPECT_EQ(GridSortText(&grid), "题名 DESC");
    SortGridByColumn(0, rows, &grid);
    EXPECT_EQ(titles(rows)[0], "题名↑");
    SortGridByColumn(1, rows, &grid);
    EXPECT_EQ(titles(rows), QStringList({"题名", "档号↑"}));
    EXPECT_EQ(column(grid, 1), QStringList({"1", "2", "3"}));
    // The rows themselves stay in the query's order.
    EXPECT_EQ(rows->item(0, 0)->text(), "张");
}

TEST(GridRoutines, AQueryThatIsNotOpenIsNotSorted)
{
    QTableView grid;
    QSqlQueryModel closed;
    grid.setModel(&closed);
    SortGridByColumn(0, &closed, &grid);
    // The grid must still show the very same model: no sorting layer may be put in front of a
    // query without a result.
    EXPECT_EQ(grid.model(), &closed);
    SortGridByColumn(0, nullptr, &grid);
    // A grid that shows another model is left alone.
    QStandardItemModel* rows = makeRows(&grid);
    SortGridByColumn(0, rows, &grid);
    EXPECT_EQ(titles(rows), QStringList({"题名", "档号"}));
}

TEST(GridRoutines, RowsArePaintedStriped)
{
    QTableView grid;
    QStandardItemModel* rows = makeRows(&grid);
    rows->appendRow({new QStandardItem("王"), new QStandardItem("4")});
    grid.setModel(rows);
    grid.setItemDelegate(new TGridRowDelegate(&grid));
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    // Calls the paint routine directly and returns the option it filled in, so colours can be
    // compared without drawing the grid.
    auto paint = [&](int row, bool selected = false) {
        QStyleOptionViewItem option;
        option.state = selected ? QStyle::State_Selected : QStyle::State_None;
        PaintGridRow(&grid, option, rows->index(row, 0));
        return option;
    };
    // A current row can join the selection while painting, so both are cleared first to leave only
    // the stripes: even rows white, odd rows grey.
    grid.setCurrentIndex(QModelIndex());
    grid.selectionModel()->clear();
    EXPECT_EQ(paint(0).backgroundBrush.color(), QColor(255, 255, 255));
    EXPECT_EQ(paint(1).backgroundBrush.color(), QColor(233, 233, 233));
    EXPECT_EQ(paint(1).palette.color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(paint(2, true).backgroundBrush.color(), QColor(165, 165, 210));
    grid.setSelectionBehavior(QAbstractItemView::SelectItems);
    EXPECT_EQ(paint(2, true).backgroundBrush.color(), QColor(165, 135, 210));

    // Multiple selection with nothing selected: the current row joins the selection.
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // NoUpdate makes row 3 current without selecting it, which gives the case wanted here: a
    // current row and an empty selection.
    grid.selectionModel()->setCurrentIndex(rows->index(3, 0), QItemSelectionModel::NoUpdate);
    grid.selectionModel()->clearSelection();
    EXPECT_EQ(paint(3).backgroundBrush.color(), QColor(165, 165, 210));
    // The colour is right at once, but a selection queued by the paint call only takes effect when
    // events run, so they are processed before it is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(3, {}));
    EXPECT_EQ(paint(1).backgroundBrush.color(), QColor(233, 233, 233));
}

TEST(GridRoutines, ListViewsAreSearchedByMode)
{
    QTreeWidget view;
    view.setColumnCount(2);
    new QTreeWidgetItem(&view, {" 文书档案 ", "WS01"});
    new QTreeWidgetItem(&view, {"科技档案", "KJ02"});
    // Mode 1 searches the first column and mode 2 the second, both for the first text. Mode 0
    // wants the first text in column one and the second text in column two of the same row, so 科技
    // with WS fails although each occurs somewhere.
    EXPECT_TRUE(ListViewHasItem("文书", "", &view, 1));
    EXPECT_TRUE(ListViewHasItem("KJ", "", &view, 2));
    EXPECT_TRUE(ListViewHasItem("科技", "J0", &view, 0));
    EXPECT_FALSE(ListViewHasItem("科技", "WS", &view, 0));
    // An empty text finds nothing, though it is contained in every string. An unknown mode and a
    // null view give false as well.
    EXPECT_FALSE(ListViewHasItem("", "", &view, 1));
    EXPECT_FALSE(ListViewHasItem("文书", "", &view, 7));
    EXPECT_FALSE(ListViewHasItem("文书", "", nullptr, 1));
    new QTreeWidgetItem(&view, QStringList{"无子项"});
    EXPECT_FALSE(ListViewHasItem("XX", "", &view, 2));
    EXPECT_TRUE(ListViewHasItem("KJ", "", &view, 2));  // found before the item without one
    QTreeWidget empty;
    EXPECT_FALSE(ListViewHasItem("文书", "", &empty, 1));
}

namespace {

// A grid as the archive data grid answers the wheel.
class WheelGrid : public QTableView, public GridWheelTarget {
public:
    // The grid names itself as the receiver, so the arrow keys made from the wheel reach
    // keyPressEvent below and are recorded.
    QObject* ArrowKeyReceiver() override { return this; }
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        keys << e->key();
        QTableView::keyPressEvent(e);
    }
};

// dy is the angle delta; 120 is one notch of an ordinary wheel, and a negative value turns towards
// the user.
void sendWheel(QWidget* to, int dy)
{
    QWheelEvent e(QPointF(5, 5), QPointF(to->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, dy),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(to, &e);
}

}  // namespace

TEST(AppMessageHook, WheelOverTheFocusedGridMovesItsRow)
{
    AppMessageHook hook;
    ASSERT_TRUE(hook.install());
    QWidget window;
    auto* grid = new WheelGrid;
    grid->setParent(&window);
    QStandardItemModel* rows = makeRows(grid);
    grid->setModel(rows);
    auto* other = new QTableView(&window);
    other->setGeometry(0, 200, 100, 100);
    window.show();
    window.activateWindow();
    // A widget only becomes the application's focus widget while its window is active, so setFocus
    // has to wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    grid->setFocus();
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == grid; }));
    sendWheel(grid->viewport(), -120);
    sendWheel(grid->viewport(), 120);
    sendWheel(other->viewport(), -240);  // anywhere: the focused grid takes it
    QCoreApplication::processEvents();
    // Each 120 gives one arrow key: -120 is one Down, 120 one Up and -240 two Downs, which makes
    // the four keys that the later checks count from.
    EXPECT_EQ(grid->keys, QList<int>({Qt::Key_Down, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down}));
    // Another control has the focus: the wheel is left alone.
    other->setFocus();
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == other; }));
    // A plain QTableView is not a GridWheelTarget, so with the focus there the hook declines the
    // wheel and the count stays at four.
    EXPECT_FALSE(hook.WheelToGrid(-120));
    sendWheel(grid->viewport(), -120);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->keys.size(), 4);
    hook.uninstall();
    // The focus goes back to the grid, so that only the removed hook can explain why no fifth key
    // arrives.
    grid->setFocus();
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == grid; }));
    sendWheel(grid->viewport(), -120);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->keys.size(), 4);
}

TEST(AppMessageHook, InputLanguageSwitchesAreRecorded)
{
    // The record is shared state outside the hook, so it is emptied here and again at the end to
    // keep tests independent of each other.
    ClearInputLanguage();
    AppMessageHook hook;
    ASSERT_TRUE(hook.install());
    // The signal is emitted by hand, since no keyboard layout changes during the test. The hook
    // should read the input method's locale, with "C" recorded as no language.
    emit QGuiApplication::inputMethod()->localeChanged();
    const QString name = QGuiApplication::inputMethod()->locale().name();
    EXPECT_EQ(RecordedInputLanguage(), name == "C" ? QString() : name);
    // The main window's creation forgets the record.
    RecordInputLanguage("zh_CN");
    hook.uninstall();
    // With the hook still connected this would replace the value recorded by hand; that zh_CN
    // survives shows that uninstall cut the connection.
    emit QGuiApplication::inputMethod()->localeChanged();
    EXPECT_EQ(RecordedInputLanguage(), "zh_CN");
    ClearInputLanguage();
}
