// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/forms/MainSkin.h"
#include "core/forms/TFrmMain.h"
#include "core/forms/TFrm_Xxts.h"
#include "frmmain_fixture.h"
#include "mainwindow_fixture.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>

using namespace pelor;
using namespace pelor::test;

namespace {

// A module window as the subsystems build them: a form with an action tool bar.
struct TestModule {
    // QPointer clears itself when its widget is deleted, so a test can ask whether the main window
    // really freed the form and the bar. A copy of the struct keeps watching the same two widgets.
    QPointer<QWidget> form;
    QPointer<QToolBar> bar;
};

class FrmMainDb : public FrmMainWindowDb {
protected:
    // Registers an entry that docks a module with two actions on its tool bar.
    void addModule(const QString& entry, DockTarget target = DockTarget::ModuleArea)
    {
        // Entry and target are captured by value because the handler runs after addModule has
        // returned.
        registry.Register(entry, [this, entry, target](ModuleCall& call) {
            auto* form = new QWidget;
            form->setObjectName(entry);
            auto* bar = new QToolBar(form);
            bar->setObjectName("acttb1");
            // Two actions, each with a filled icon of its own, give copyActionImages something to
            // copy. The docking test counts on exactly two.
            for (int i = 0; i < 2; ++i) {
                QPixmap pm(16, 16);
                pm.fill(i ? Qt::red : Qt::blue);
                auto* a = new QAction(QIcon(pm), QStringLiteral("动作%1").arg(i), form);
                bar->addAction(a);
            }
            // Keyed by entry name, so opening the same entry again replaces the earlier record.
            modules[entry] = {form, bar};
            arguments << call.argument;
            ModuleDockOptions options;
            options.target = target;
            options.copyActionImages = true;
            call.host.DockModule(form, bar, options);
        });
    }

    QHash<QString, TestModule> modules;
    QStringList arguments;
};

}  // namespace

TEST_P(FrmMainDb, TheWindowHasItsComponents)
{
    for (const char* name : {"PnlMain", "Panel3", "ATBar", "pnl1", "pnl2", "Panel2", "pnlClient"})
        EXPECT_TRUE(child<QWidget>(name)) << name;
    EXPECT_TRUE(child<QToolBox>("IBarMain"));
    EXPECT_TRUE(child<QSplitter>("Splitter1"));
    EXPECT_TRUE(child<QToolBar>("acttb1"));
    EXPECT_TRUE(child<QToolButton>("SpeedButton1"));
    EXPECT_TRUE(child<QStatusBar>("m_MainFormStatusBar"));
    EXPECT_TRUE(child<QLabel>("Image1"));
    EXPECT_TRUE(child<QPlainTextEdit>("Memo1"));
    EXPECT_EQ(window->menuBar()->objectName(), "MainMenu1");
    ASSERT_TRUE(child<QTimer>("Timer1"));
    // 90000 ms, so the timer fires every 90 seconds once it runs, and it runs before the window is
    // shown.
    EXPECT_EQ(child<QTimer>("Timer1")->interval(), 90000);
    EXPECT_TRUE(child<QTimer>("Timer1")->isActive());
    // The actions are looked up below this object, so they must stay its descendants and keep
    // their object names.
    QObject* actions = window->findChild<QObject*>("ActionManager1");
    ASSERT_TRUE(actions);
    const std::pair<const char*, const char*> captions[] = {
        {"ActExit", "退出(&x)"}, {"ActHideTree", "业务面板(&H)"}, {"Act_help", "帮助(&H)"}, {"actlog", "注销"}};
    for (const auto& [name, text] : captions) {
        auto* a = actions->findChild<QAction*>(name);
        ASSERT_TRUE(a) << name;
        EXPECT_EQ(a->text(), QString::fromUtf8(text));
    }
    // Pages count from 0: of the five, index 4 is the last, while page 0 is the one open at the
    // start.
    const QToolBox* bar = child<QToolBox>("IBarMain");
    ASSERT_EQ(bar->count(), 5);
    EXPECT_EQ(bar->itemText(4), QStringLiteral("系统维护"));
    EXPECT_EQ(window->panelList(4)->count(), 37);
    EXPECT_EQ(bar->currentIndex(), 0);
    EXPECT_TRUE(window->panelList(3)->item(6)->isHidden());  // 借阅登记 waits for its header
    EXPECT_FALSE(window->panelList(3)->item(5)->isHidden());
    // The style sheet must carry the same colour as ToolBarColour. QColor(162, 199, 249) has the
    // name "#a2c7f9", and that text is searched for.
    EXPECT_TRUE(SkinStyleSheet().contains(ToolBarColour().name()));
    EXPECT_EQ(ToolBarColour(), QColor(162, 199, 249));
}

TEST_P(FrmMainDb, ShowingOpensTheNavigationAndTheStatus)
{
    // The login comes before show(), since the status bar names the logged-in user as soon as the
    // window is up.
    logIn(10);
    EXPECT_TRUE(child<QWidget>("PnlMain")->isHidden());
    // The display name belongs to the whole process. Clearing it first proves that show() sets it,
    // and clearing it again afterwards keeps it from later tests.
    QGuiApplication::setApplicationDisplayName(QString());
    window->show();
    // The program's title as well as the window's.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("沐原澜川电子档案信息管理系统"));
    QGuiApplication::setApplicationDisplayName(QString());
    EXPECT_TRUE(child<QWidget>("PnlMain")->isVisible());
    EXPECT_TRUE(child<QAction>("ActHideTree")->isChecked());
    EXPECT_FALSE(child<QAction>("actlog")->isVisible());
    EXPECT_EQ(child<QWidget>("pnl2")->width(), 82);
    EXPECT_EQ(child<QLabel>("StatusPanel0")->text(), QStringLiteral("澜川电子档案管理系统"));
    EXPECT_EQ(child<QLabel>("StatusPanel1")->text(), QStringLiteral("当前用户:clerk clerk"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("沐原澜川电子档案信息管理系统"));
    // The action hides and shows the navigation panel.
    child<QAction>("ActHideTree")->trigger();
    EXPECT_FALSE(child<QWidget>("PnlMain")->isVisible());
    // The action went first, now its handler is called directly. Each flips the panel, so the
    // second call brings it back.
    window->ActHideTreeExecute();
    EXPECT_TRUE(child<QWidget>("PnlMain")->isVisible());
}

TEST_P(FrmMainDb, HeaderClickShowsItsMembersInTheBar)
{
    logIn(10);
    window->show();
    // clickItem takes the page and the row. Row 0 is a header: the first click shows rows 1 and 2,
    // the next hides them again. Row 3 stays hidden even while the header is open.
    clickItem(4, 0);  // 权限管理
    EXPECT_FALSE(window->panelList(4)->item(1)->isHidden());
    EXPECT_FALSE(window->panelList(4)->item(2)->isHidden());
    EXPECT_TRUE(window->panelList(4)->item(3)->isHidden());  // 网上赋权审批
    clickItem(4, 0);
    EXPECT_TRUE(window->panelList(4)->item(1)->isHidden());
    // A header opens no module, so user 10 gets no message about rights here.
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_P(FrmMainDb, ModuleIsDockedWithItsToolBar)
{
    addModule("ShowArchiveManagement");
    addModule("ShowInfoLibraries");
    logIn(11);
    window->show();
    clickItem(2, 0);
    ASSERT_TRUE(modules.contains("ShowArchiveManagement"));
    // A copy, not a reference: the next module adds to the hash, while first must go on watching
    // these two widgets.
    const TestModule first = modules["ShowArchiveManagement"];
    ASSERT_TRUE(first.form && first.bar);
    EXPECT_EQ(arguments, QStringList{"数据管理"});
    EXPECT_EQ(window->CurrentModule(), first.form.data());
    // Docking gives the form a new parent, which turns the former top-level widget into a child of
    // Panel3.
    EXPECT_EQ(first.form->parentWidget(), child<QWidget>("Panel3"));
    EXPECT_FALSE(first.form->isWindow());
    EXPECT_TRUE(first.form->isVisible());
    // The bar was made as a child of the form but now belongs to ATBar. Deleting the form no
    // longer deletes it, so closing a module has to free both, as the checks after the next click
    // show.
    EXPECT_EQ(first.bar->parentWidget(), child<QWidget>("ATBar"));
    EXPECT_TRUE(first.bar->isVisible());
    // One entry for each of the module's two actions.
    EXPECT_EQ(window->imagePopMenu().size(), 2);
    // Both buttons fit: the overflow button, enabled for the opening, is off again.
    EXPECT_FALSE(child<QToolButton>("SpeedButton1")->isEnabled());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("沐原澜川电子档案信息管理系统  【数据管理】"));
    // A panel left with its updates off would never repaint the docked form.
    EXPECT_TRUE(child<QWidget>("Panel3")->updatesEnabled());

    // The next item frees the module with its tool bar before its own opens.
    clickItem(2, 1);
    EXPECT_TRUE(first.form.isNull());
    EXPECT_TRUE(first.bar.isNull());
    const TestModule second = modules["ShowInfoLibraries"];
    EXPECT_EQ(window->CurrentModule(), second.form.data());
    // Exactly one bar: the first module's is gone and the second's has taken its place.
    EXPECT_EQ(child<QWidget>("ATBar")->findChildren<QToolBar*>().size(), 1);
}

TEST_P(FrmMainDb, StatisticsDockBesideTheNavigation)
{
    addModule("ShowStatistics", DockTarget::MainWindow);
    addModule("ShowStoreroomPage");
    logIn(11);
    window->show();
    clickItem(2, 2);
    const TestModule stats = modules["ShowStatistics"];
    ASSERT_TRUE(stats.form);
    // DockTarget::MainWindow puts the form straight into the splitter, and Panel3 is hidden
    // meanwhile. The next module uses the default target, so opening it must free the statistics
    // form and bring Panel3 back.
    EXPECT_EQ(stats.form->parentWidget(), child<QSplitter>("Splitter1"));
    EXPECT_TRUE(child<QWidget>("Panel3")->isHidden());
    clickItem(2, 6);
    EXPECT_TRUE(stats.form.isNull());
    EXPECT_FALSE(child<QWidget>("Panel3")->isHidden());
}

TEST_P(FrmMainDb, DeniedUserSeesTheMessage)
{
    // The entry is registered, so an empty modules afterwards shows that the refusal came before
    // the call and not from a missing handler. The same click docks the module for user 11.
    addModule("ShowArchiveManagement");
    logIn(10);
    window->show();
    clickItem(2, 0);
    EXPECT_EQ(prompter.texts(), QStringList{"您的权限级别不够,请跟系统管理员联系!"});
    EXPECT_TRUE(modules.isEmpty());
    EXPECT_EQ(window->CurrentModule(), nullptr);
}

TEST_P(FrmMainDb, ModuleOwnExitReturnsToNoModule)
{
    addModule("ShowArchiveManagement");
    logIn(11);
    window->show();
    clickItem(2, 0);
    const TestModule m = modules["ShowArchiveManagement"];
    window->CloseModule(m.form);
    // No event loop runs in the test, so objects handed to deleteLater() would still exist and the
    // QPointers stay set. This delivers the pending deletions at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m.form.isNull());
    EXPECT_TRUE(m.bar.isNull());
    EXPECT_EQ(window->CurrentModule(), nullptr);
    // The bracketed module name leaves the caption together with the module.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("沐原澜川电子档案信息管理系统"));
}

TEST_P(FrmMainDb, CloseAsksFirst)
{
    logIn(10);
    window->show();
    int asked = 0;
    bool answer = false;
    // The answer decides about the close event: false leaves the window visible, true lets it go.
    // The counter shows that one close() asks only once.
    window->onCloseQuery = [&] {
        ++asked;
        return answer;
    };
    window->close();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window->isVisible());
    answer = true;
    window->close();
    EXPECT_FALSE(window->isVisible());
}

TEST(FrmXxts, LinesAndChoices)
{
    const StartupNoticeTexts texts{"档案到期未还信息 2 条", "申请赋权信息 0 条", "申请预约信息 1 条"};
    struct Case {
        const char* label;
        NoticeChoice choice;
    };
    // Each label stands for one choice. A new dialog per case keeps the choice of the previous
    // click from satisfying the next check.
    for (const Case c : {Case{"Labelgh", NoticeChoice::Overdue}, Case{"Labelfq", NoticeChoice::Requests},
                         Case{"Labelyy", NoticeChoice::Reservations}}) {
        TFrm_Xxts notice(texts);
        EXPECT_EQ(notice.windowTitle(), QStringLiteral("信息提示"));
        notice.show();
        auto* label = notice.findChild<QLabel*>(c.label);
        ASSERT_TRUE(label) << c.label;
        EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_EQ(notice.choice(), c.choice) << c.label;
        EXPECT_EQ(notice.result(), QDialog::Accepted);
    }
    TFrm_Xxts notice(texts);
    EXPECT_EQ(notice.findChild<QLabel*>("Labelgh")->text(), QStringLiteral("档案到期未还信息 2 条"));
    auto* ok = notice.findChild<QPushButton*>("bbtnOK");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->text(), QStringLiteral("关闭"));
    notice.show();
    ok->click();
    // The button closes the notice without picking a line, so the choice stays None.
    EXPECT_EQ(notice.choice(), NoticeChoice::None);
    EXPECT_FALSE(notice.isVisible());
}

PELOR_BOTH_BACKENDS(FrmMainDb);

// On X11 Qt adds the display name to a window's title unless the title ends with it. The main
// window's caption starts with it: the window system must show it once, and a dialog keeps the
// name after its own caption.
TEST(FrmMainCaption, X11TitleNamesTheProductOnce)
{
    QProcess server;
    // With -displayfd 1 the server picks a free display number and writes it to its standard
    // output once it accepts clients. The read below thus yields the number and also waits until
    // the server is ready.
    server.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
    if (!server.waitForStarted(5000))
        GTEST_SKIP() << "no Xvfb";
    ASSERT_TRUE(server.waitForReadyRead(20000)) << server.readAllStandardError().constData();
    const QByteArray display = server.readLine().trimmed();
    ASSERT_FALSE(display.isEmpty());

    QTemporaryDir home;
    const QString title = QStringLiteral("沐原澜川电子档案信息管理系统");
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The server writes the bare number: "7" becomes the display ":7".
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(display));
    // Only the xcb platform sets X11 window properties, so the probe must not inherit another one.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(PELOR_CAPTION_PROBE), {home.path(), title, QStringLiteral("档案库管理")});
    // The result is kept and checked after the server has been stopped. An ASSERT placed here
    // would leave the test with the server still running.
    const bool finished = probe.waitForFinished(60000);
    server.terminate();
    server.waitForFinished(5000);
    ASSERT_TRUE(finished);
    const QStringList lines = QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'));
    // Both lines must be there before they are indexed; otherwise the probe's own error output is
    // shown.
    ASSERT_GE(lines.size(), 2) << probe.readAllStandardError().constData();
    EXPECT_EQ(lines[0], QStringLiteral("_NET_WM_NAME(UTF8_STRING) = \"沐原澜川电子档案信息管理系统 【档案库管理】\""));
    EXPECT_EQ(lines[1], QStringLiteral("_NET_WM_NAME(UTF8_STRING) = \"提示 — 沐原澜川电子档案信息管理系统\""));
}
