// SPDX-License-Identifier: GPL-3.0-or-later
// The windows: the login window with its components, keys, pictures and the login request on
// the local socket; the progress form; the database login prompt.
#include "core/UserState.h"
#include "core/forms/BackgroundPicture.h"
#include "core/forms/DbLoginPrompt.h"
#include "core/forms/Tf_process.h"
#include "core/forms/TfrmLogin.h"
#include "core/login/RecentUsers.h"
#include "login_fixture.h"
#include "platform/LocalRequests.h"
#include "support/ModalHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtEndian>
#include <QToolButton>
#include <QtTest/QTest>

using namespace pelor;
using namespace pelor::test;

namespace {

// Looks through all descendants by object name. A missing widget is recorded as a failure and
// comes back as null, so callers that use the result rely on the name being there.
template <class T>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

class LoginWindow : public LoginDb {
protected:
    // Adds the one user these tests log in with, after the same check for a skipped or failed base
    // SetUp as in any fixture built on LoginDb.
    void SetUp() override
    {
        LoginDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addLoginUser(10, 12, "u1", "123456");
    }
};

}  // namespace

TEST_P(LoginWindow, ComponentsCarryTheirNames)
{
    TfrmLogin w(s());
    EXPECT_EQ(w.objectName(), "frmLogin");
    EXPECT_EQ(w.windowTitle(), "用户登录");
    EXPECT_EQ(child<QLabel>(&w, "lbl2")->text(), "用户名：");
    EXPECT_EQ(child<QLabel>(&w, "lbl3")->text(), "密  码：");
    EXPECT_EQ(child<QLabel>(&w, "lblClearList")->text(), "清空列表");
    EXPECT_EQ(child<QLineEdit>(&w, "Edit_pass")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(child<QComboBox>(&w, "cmbUserLst")->isEditable());
    // The results are dropped: child() itself fails the test when a label of that name is missing.
    for (const char* name : {"Image1", "Label1", "img3", "img4", "img5", "img6"})
        child<QLabel>(&w, name);
    child<QToolButton>(&w, "img1");
    child<QToolButton>(&w, "img2");
}

TEST_P(LoginWindow, ALoginRequestOnTheSocketLogsInAndOneWithoutAtDoesNot)
{
    // Process id and backend make the name unique, so the runs for the two backends do not share a
    // socket.
    const QString name = QStringLiteral("pelor-logintest-%1-%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(int(backend()));
    LocalRequestServer server(name);
    ASSERT_TRUE(server.listen());

    {
        TfrmLogin w(s());
        w.setLocalRequests(&server);
        bool sent = false;
        // First a request that does not parse, then one that does.
        QTimer::singleShot(0, [&] {
            sent = SendLocalRequest(name, 2258, "u1%123456$cmd#3/5-6");
            // The 200 ms give the window time to handle the first request before the test looks at
            // its effect.
            QTimer::singleShot(200, [&] {
                EXPECT_TRUE(w.isVisible());  // the first one logged nobody in
                EXPECT_EQ(count("S_LOGIN"), 0);
                SendLocalRequest(name, 2258, "u1%123456$cmd#3/5-6@x");
            });
        });
        // The window is the timer's context object, so the timer dies with it and the lambda
        // cannot reach a destroyed window.
        QTimer::singleShot(10000, &w, [&] { w.reject(); });  // never hang
        EXPECT_TRUE(w.Run()) << qPrintable(prompter.texts().join('|'));
        EXPECT_TRUE(sent);
    }
    // The request alone fills the state: user u1 from the login, and 3, 5 and 6 from "#3/5-6@".
    EXPECT_EQ(state.CurrentUser.UserCode, "u1");
    EXPECT_EQ(state.NavPanel, 3);
    EXPECT_EQ(state.NavGroup, 5);
    EXPECT_EQ(state.NavItem, 6);
    EXPECT_EQ(count("S_LOGIN", "DLLX='登录系统'"), 1);
    EXPECT_EQ(LoadRecentUsers(testDb->programDir()), QStringList{"u1"});

    // A window that is not shown answers nothing.
    state.ClearLogin();
    TfrmLogin hidden(s());
    hidden.setLocalRequests(&server);
    // Sending still succeeds, because it is the server that takes the message. A true result says
    // nothing about whether a window acted on it.
    ASSERT_TRUE(SendLocalRequest(name, 2258, "u1%123456$cmd#3/5-6@x"));
    QTest::qWait(200);
    EXPECT_FALSE(hidden.logic().LoginOk());
    EXPECT_TRUE(state.CurrentUser.DID.isEmpty());
}

// A sender that closes its connection while the answer to its request is shown: the window
// stays and the client lives, whether the text ends with its zero or not.
TEST_P(LoginWindow, ASenderThatClosesDuringTheAnswerLeavesTheWindowStanding)
{
    const QString name = QStringLiteral("pelor-closingsender-%1-%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(int(backend()));
    LocalRequestServer server(name);
    ASSERT_TRUE(server.listen());
    const QByteArray withZero = EncodeLocalRequest(2258, "u1%wrong$cmd#3/5-6@x");
    // The same request with its length cut before the zero.
    QByteArray withoutZero = withZero.left(withZero.size() - 1);
    // The header is 8 bytes with the length at offset 4. The text has 20 characters, so the length
    // goes from 21 to 20. Without this correction the decoder would wait for a byte that never
    // comes.
    qToLittleEndian<quint32>(quint32(withoutZero.size() - 8), withoutZero.data() + 4);

    for (const QByteArray& message : {withZero, withoutZero}) {
        prompter.clear();
        TfrmLogin w(s());
        w.setLocalRequests(&server);
        auto* sender = new QLocalSocket;
        int boxes = 0;
        // Runs while the message box is open, which puts the loss of the connection in the middle
        // of the window's handling of the request.
        prompter.whileShown = [&](const ShownBox&) {
            ++boxes;
            // The sender goes away while the box waits for its OK, and the box's event loop
            // runs on (deferred deletions included).
            if (sender) {
                // abort() closes the socket at once, and setting the pointer to null keeps a later
                // call from using or deleting it again.
                sender->abort();
                delete sender;
                sender = nullptr;
            }
            // Processes events while the box is still open, so the server notices the closed
            // connection before the handler of the request returns.
            QTest::qWait(300);
        };
        QTimer::singleShot(0, [&] {
            sender->connectToServer(name);
            ASSERT_TRUE(sender->waitForConnected(2000));
            sender->write(message);
            // Pushes the bytes out to the socket before the lambda ends.
            ASSERT_TRUE(sender->waitForBytesWritten(2000));
        });
        bool stillShown = false;
        // Fires well after the 300 ms of the box. The visibility is noted before reject(), which
        // hides the window itself.
        QTimer::singleShot(1500, &w, [&] {
            stillShown = w.isVisible();
            w.reject();
        });
        // False is the expected end here: the login was refused and the timer closed the window.
        EXPECT_FALSE(w.Run());
        // The callback refers to variables of this loop pass, so it must be gone before they are.
        prompter.whileShown = nullptr;
        // Normally null by now. The socket is still there only if no box was shown.
        delete sender;
        EXPECT_TRUE(stillShown);
        EXPECT_EQ(boxes, 1);
        EXPECT_TRUE(prompter.hasShown("输入的用户名或密码不正确，请重新输入!"))
            << qPrintable(prompter.texts().join('|'));
        EXPECT_EQ(count("S_LOGIN", "DLLX='登录系统'"), 0);
    }
}

// After a refused login the code stands selected in the user box: typed again, it replaces
// itself, and the lockout counts the code that was typed.
TEST_P(LoginWindow, TypingAfterARefusalReplacesTheSelectedText)
{
    TfrmLogin w(s());
    auto* box = child<QComboBox>(&w, "cmbUserLst");
    auto* pass = child<QLineEdit>(&w, "Edit_pass");
    w.show();
    // The application has a focus widget only while one of its windows is active, so waiting for
    // mere exposure would not be enough.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_EQ(QApplication::focusWidget(), box);
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The keys go to whatever has the focus, not to a widget named here, so a wrong focus
        // change shows up as text in the wrong box.
        QTest::keyClicks(QApplication::focusWidget(), "u1");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), pass);
        QTest::keyClicks(pass, "bad");
        QTest::keyClick(pass, Qt::Key_Return);
        // In the second pass this proves the replacement: text added to the old code would read
        // "u1u1", and the failure would be logged under that code.
        EXPECT_EQ(box->currentText(), "u1");
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(box->lineEdit()->selectedText(), "u1");
    }
    EXPECT_EQ(count("S_LOGIN", "DLLX='登录失败' AND USERCODE='u1'"), 2);
    // Enter into the password box selects what is there, so the right password replaces it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), pass);
    // The three characters are the "bad" of the last attempt, which a refusal leaves in the box.
    EXPECT_EQ(pass->selectedText().size(), 3);
    QTest::keyClicks(pass, "123456");
    QTest::keyClick(pass, Qt::Key_Return);
    EXPECT_TRUE(w.logic().LoginOk());
}

TEST_P(LoginWindow, TheApplicationTitleComesFromTitleTxt)
{
    // A missing file and an empty one lead to different built-in titles. The lines of a filled
    // file are joined without a separator, so 某市 and 档案馆 become 某市档案馆.
    const struct {
        const char* file;  // nullptr: no title.txt
        const char* title;
    } cases[] = {{nullptr, "沐原澜川电子档案信息管理系统"},
                 {"", "沐原澜川档案管理信息系统"},
                 {"某市\n档案馆\n", "某市档案馆"}};
    const QString path = QDir(testDb->programDir()).filePath("title.txt");
    for (const auto& c : cases) {
        // Each case starts without the file of the case before it.
        QFile::remove(path);
        if (c.file) {
            // The file object ends with this block, which closes the file and writes its contents
            // before the window reads it.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.file);
        }
        // The display name belongs to the whole process. Clearing it makes sure that the value
        // checked below was set by this window.
        QGuiApplication::setApplicationDisplayName(QString());
        TfrmLogin w(s());
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_EQ(QGuiApplication::applicationDisplayName(), QString::fromUtf8(c.title));
    }
    QGuiApplication::setApplicationDisplayName(QString());
}

TEST_P(LoginWindow, KeysClearListAndPictures)
{
    // Saves u1 on top of an older list with u9, which gives the two entries expected below and
    // makes u1 the one shown.
    ASSERT_TRUE(SaveRecentUsers(testDb->programDir(), {"u9"}, "u1", Qt::CaseInsensitive));
    TfrmLogin w(s());
    auto* box = child<QComboBox>(&w, "cmbUserLst");
    auto* pass = child<QLineEdit>(&w, "Edit_pass");
    auto* img1 = child<QToolButton>(&w, "img1");
    auto* img2 = child<QToolButton>(&w, "img2");
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(box->count(), 2);
    EXPECT_EQ(box->currentText(), "u1");

    // The pictures follow the mouse.
    EXPECT_EQ(img1->property("picture").toString(), "img5");
    // Sent directly to the widgets, so the test does not depend on where the mouse pointer is. The
    // property "picture" holds the name of the picture a button shows.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(img1, &enter);
    EXPECT_EQ(img1->property("picture").toString(), "img3");
    QApplication::sendEvent(img2, &enter);
    EXPECT_EQ(img2->property("picture").toString(), "img4");
    // Entering one button also puts the other one back, although no leave event was sent to img1.
    EXPECT_EQ(img1->property("picture").toString(), "img5");
    // The background label stands for the space around the buttons: entering it restores the
    // normal picture of img2.
    QApplication::sendEvent(child<QLabel>(&w, "Image1"), &enter);
    EXPECT_EQ(img2->property("picture").toString(), "img6");

    // "清空列表".
    QTest::mouseClick(child<QLabel>(&w, "lblClearList"), Qt::LeftButton);
    EXPECT_EQ(box->count(), 0);
    // Clearing removes the stored file as well as the entries in the box, so the list does not
    // come back with the next window.
    EXPECT_FALSE(QFile::exists(RecentUsersFile(testDb->programDir())));
    EXPECT_TRUE(prompter.hasShown("用户列表已被清空。"));

    // Enter in the password box runs the login button.
    box->setEditText("u1");
    pass->setText("123456");
    QTest::keyClick(pass, Qt::Key_Return);
    EXPECT_TRUE(w.logic().LoginOk());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_P(LoginWindow, EnterInTheUserBoxAndTheCloseLabel)
{
    TfrmLogin w(s());
    auto* box = child<QComboBox>(&w, "cmbUserLst");
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    box->setFocus();
    box->setEditText("u1");
    QTest::keyClick(box, Qt::Key_Return);  // keys reach the box, as they do on the screen
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(&w, "Edit_pass"));
    // Enter in the user box moves on to the password and does not attempt a login.
    EXPECT_FALSE(w.logic().LoginOk());
    QTest::mouseClick(child<QLabel>(&w, "Label1"), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    // The label ends the dialog as rejected, which a caller can tell from the accepted result of a
    // login.
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST_P(LoginWindow, TheBackgroundPictureComesFromLoginJpg)
{
    {
        // No login.jpg exists yet. This window sits in its own block so that it is gone before the
        // file is written.
        TfrmLogin w(s());
        EXPECT_TRUE(child<QLabel>(&w, "Image1")->pixmap().isNull());
    }
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(QDir(testDb->programDir()).filePath("login.jpg"), "JPG"));
    // The window is not shown, so the picture has to be loaded while it is built. A file saved
    // after this line would come too late.
    TfrmLogin w(s());
    const QPixmap pm = child<QLabel>(&w, "Image1")->pixmap();
    EXPECT_EQ(pm.size(), QSize(40, 30));
}

PELOR_BOTH_BACKENDS(LoginWindow);

TEST(BackgroundPictures, KindsAndMissingFiles)
{
    QTemporaryDir dir;
    QLabel label;
    // A marker of 5 by 5 pixels. As its size differs from the files written below, the size alone
    // tells whether the label was changed.
    QPixmap before(5, 5);
    before.fill(Qt::blue);
    label.setPixmap(before);
    LoadBackgroundPicture(&label, 1, dir.path());
    EXPECT_EQ(label.pixmap().size(), QSize(5, 5));  // nothing there: as designed

    QImage bg(20, 10, QImage::Format_RGB32);
    bg.fill(Qt::green);
    ASSERT_TRUE(bg.save(QDir(dir.path()).filePath("bg.jpg"), "JPG"));
    QImage ico(16, 16, QImage::Format_ARGB32);
    ico.fill(Qt::yellow);
    ASSERT_TRUE(ico.save(QDir(dir.path()).filePath("bg.ico"), "ICO"));
    QWidget main;
    // bg.jpg and bg.ico are there, but for kind 2 neither is used: the label keeps its picture and
    // the main window gets no icon.
    LoadBackgroundPicture(&label, 2, dir.path(), &main);  // kind 2 wants login.jpg
    EXPECT_EQ(label.pixmap().size(), QSize(5, 5));
    EXPECT_TRUE(main.windowIcon().isNull() || main.windowIcon().availableSizes().isEmpty());
    // Kind 1 takes both files: bg.jpg for the label and bg.ico for the icon of the window passed
    // in.
    LoadBackgroundPicture(&label, 1, dir.path(), &main);
    EXPECT_EQ(label.pixmap().size(), QSize(20, 10));
    EXPECT_FALSE(main.windowIcon().availableSizes().isEmpty());
}

TEST(ProgressForm, CancelIsSeenAtTheNextStepAndTheFormStays)
{
    Tf_process f;
    EXPECT_EQ(f.windowTitle(), "处理数据");
    EXPECT_EQ(f.Label1->text(), "正在处理数据，请耐心等待。。。。");
    EXPECT_EQ(f.btn1->text(), "取消");
    EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(f.tmr1->interval(), 100);
    EXPECT_FALSE(f.tmr1->isActive());
    EXPECT_FALSE(f.Cancelled);

    // The calls go through the Progress interface, as in code that does not know the form.
    Progress& p = f;
    // An empty text keeps the standard line of the form; start() also shows it.
    p.start(QString(), 5);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Label1->text(), "正在处理数据，请耐心等待。。。。");
    p.setDetail("第2行");
    EXPECT_EQ(f.lbl1->text(), "第2行");
    int steps = 0;
    for (int i = 1; i <= 5; ++i) {
        if (!p.update(i))
            break;
        ++steps;
        // The click comes after step 2 was accepted. update(3) then moves the bar to 3 and returns
        // false, so two steps are counted while the bar shows 3.
        if (i == 2)
            QTest::mouseClick(f.btn1, Qt::LeftButton);  // between two steps
    }
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(f.Cancelled);
    EXPECT_TRUE(f.isVisible());  // the caller frees it
    EXPECT_EQ(f.ProgressBar1->value(), 3);
    // Hiding the form is left to finish(), which the caller has to call after a cancel as well.
    p.finish();
    EXPECT_FALSE(f.isVisible());
}

TEST(ProgressForm, TheBarStepsAndPulses)
{
    Tf_process f;
    f.ProgressBar1->setRange(0, 3);
    f.ProgressBar1->setValue(2);
    // With a range of 0 to 3, the first step goes from 2 to 3 and the next one wraps to 0 and does
    // not stay at the end.
    f.StepIt();
    EXPECT_EQ(f.ProgressBar1->value(), 3);
    f.StepIt();
    EXPECT_EQ(f.ProgressBar1->value(), 0);  // past the end: from the start again

    // With a total of 0 the timer moves the bar instead of update().
    f.start("导出", 0);  // an amount nobody can count
    EXPECT_EQ(f.Label1->text(), "导出");
    EXPECT_TRUE(f.tmr1->isActive());
    const int before = f.ProgressBar1->value();
    // At an interval of 100 ms this leaves room for about three ticks, so one late tick does not
    // fail the test.
    QTest::qWait(350);
    EXPECT_NE(f.ProgressBar1->value(), before);
    f.finish();
    EXPECT_FALSE(f.tmr1->isActive());
}

// Raises are seen as the z-order changes they send.
class RaiseCounter : public QObject {
public:
    int raises = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::ZOrderChange)
            ++raises;
        // False passes the event on, so the form behaves as it would without the filter.
        return false;
    }
};

TEST(ProgressForm, ComesToTheFrontWhenAnotherWindowIsActivatedAndLeavesItActive)
{
    Tf_process f;
    f.start("x", 10);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // The form is made active first, so that activating the other window is a real change from one
    // to the other.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, 2000));
    RaiseCounter counter;
    // Installed once the form is up, so that raises from showing it are not counted.
    f.installEventFilter(&counter);
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other, 2000));
    // Gives the form time to react, since the raise may come after the other window has become
    // active.
    QTest::qWait(200);
    // In front again, but the window the user went to keeps the keyboard.
    EXPECT_GE(counter.raises, 1);
    EXPECT_EQ(QApplication::activeWindow(), &other);
    EXPECT_TRUE(f.isVisible());
    f.finish();
}

TEST(DbLoginPromptForm, OkCancelAndTheKeptValues)
{
    AppState st;
    QString user = "sa", password = "old";
    // Has to be set up before the prompt is called, because the call blocks until the dialog
    // closes. The callback must end with a click on a button, or the prompt would not return.
    whenModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "数据库登陆");
        EXPECT_EQ(w->findChild<QLabel*>("DatabaseName")->text(), "数据库连接....");
        EXPECT_EQ(w->findChild<QLineEdit*>("UserName")->text(), "sa");
        w->findChild<QPushButton*>("CancelButton")->click();
    });
    EXPECT_FALSE(DbLoginPromptEx(&st, "archive", user, password, false));
    // A cancel changes neither the caller's variables nor the values kept in the state.
    EXPECT_EQ(user, "sa");
    EXPECT_EQ(password, "old");
    EXPECT_EQ(st.DbLoginUser, "");
    EXPECT_EQ(st.DbLoginPassword, "");

    whenModal([](QWidget* w) {
        w->findChild<QLineEdit*>("UserName")->setText(" 外部 ");
        w->findChild<QLineEdit*>("Password")->setText("  pw x ");
        w->findChild<QPushButton*>("OKButton")->click();
    });
    EXPECT_TRUE(DbLoginPromptEx(&st, "archive", user, password, false));
    EXPECT_EQ(user, " 外部 ");
    EXPECT_EQ(password, "  pw x ");  // unchanged for the connection
    // The state keeps trimmed copies: "  pw x " becomes "pw x". Blanks inside are kept, and the
    // caller's own variables are not trimmed.
    EXPECT_EQ(st.DbLoginUser, "外部");
    EXPECT_EQ(st.DbLoginPassword, "pw x");

    bool disabled = false;
    // The last argument, true here, locks the user name. The callback copies the answer into a
    // local variable because the dialog is no longer open when it is checked.
    whenModal([&](QWidget* w) {
        disabled = !w->findChild<QLineEdit*>("UserName")->isEnabled();
        w->findChild<QPushButton*>("OKButton")->click();
    });
    EXPECT_TRUE(DbLoginPromptEx(&st, "archive", user, password, true));
    EXPECT_TRUE(disabled);

    QString plainUser, plainPassword = "keep";
    whenModal([](QWidget* w) {
        w->findChild<QLineEdit*>("UserName")->setText("u");
        w->findChild<QLineEdit*>("Password")->setText("p");
        w->findChild<QPushButton*>("OKButton")->click();
    });
    // This form takes no state, so the values come back only through the two references.
    EXPECT_TRUE(DbLoginPrompt("archive", plainUser, plainPassword));
    EXPECT_EQ(plainUser, "u");
    EXPECT_EQ(plainPassword, "p");
}

// The box the prompt puts the focus into has its text selected, so typing replaces it.
TEST(DbLoginPromptForm, TheFocusedBoxIsSelected)
{
    for (const QString& given : {QString(), QStringLiteral("sa")}) {
        QString user = given, password;
        whenModal([&given](QWidget* w) {
            auto* name = w->findChild<QLineEdit*>("UserName");
            auto* pass = w->findChild<QLineEdit*>("Password");
            // With no user given the focus starts in the name box; with "sa" filled in, the
            // password is what is left to type.
            QLineEdit* focused = given.isEmpty() ? name : pass;
            EXPECT_EQ(w->focusWidget(), focused);
            QTest::keyClicks(focused, "typed");
            EXPECT_EQ(focused->text(), "typed");
            w->findChild<QPushButton*>("OKButton")->click();
        });
        EXPECT_TRUE(DbLoginPrompt("archive", user, password));
        // Picks the variable that belongs to the focused box, so the typed text is followed all
        // the way back to the caller.
        EXPECT_EQ(given.isEmpty() ? user : password, "typed");
    }
}

TEST(DbLoginPromptForm, RemoteLoginHasNoDatabaseLine)
{
    QString user, password;
    // Starts at -1, a value the sum below cannot have, so a callback that never ran fails the
    // check for 0.
    int shown = -1, heightDrop = 0;
    whenModal([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Remote Login");
        shown = w->findChild<QLabel*>("DatabaseName")->isVisible()
                + w->findChild<QLabel*>("Label3")->isVisible()
                + w->findChild<QFrame*>("Bevel")->isVisible();
        // Positive when the dialog is lower than 190 pixels, which shows that it closes the gap
        // left by the hidden database line.
        heightDrop = 190 - w->height();
        w->findChild<QPushButton*>("CancelButton")->click();
    });
    EXPECT_FALSE(RemoteLoginPrompt(user, password));
    EXPECT_EQ(shown, 0);
    EXPECT_GT(heightDrop, 0);
}

TEST(DbLoginPromptForm, ALongDatabaseLineEndsInsideThePanel)
{
    TLoginDialog d;
    // A label as wide as the whole panel stands in for a long database name. FormShow must cut it
    // so that it ends 5 pixels before the panel's right edge, wherever it starts.
    d.DatabaseName->resize(d.Panel->width(), d.DatabaseName->height());
    d.FormShow();
    EXPECT_EQ(d.DatabaseName->x() + d.DatabaseName->width(), d.Panel->width() - 5);
}

TEST(DbLoginPromptForm, InstallFillsOnlyEmptyHooks)
{
    // A reference to hooks shared by the whole process, so the test empties them before it starts
    // and again at its end.
    DbLoginHooks& hooks = DbLoginPromptHooks();
    hooks = DbLoginHooks();
    QString user, password;
    EXPECT_FALSE(AskDbLogin("x", user, password));  // nothing installed: cancelled
    int mine = 0;
    // Set before the install, which has to keep it: the later call must reach this function and
    // raise mine to 1. It refers to local variables, another reason to clear the hooks before the
    // test returns.
    hooks.login = [&](const QString&, QString& u, QString&) {
        ++mine;
        u = "scripted";
        return true;
    };
    bool cursorSet = false;
    hooks.setScreenCursor = [&](ScreenCursor) { cursorSet = true; };
    AppState st;
    InstallDbLoginPrompts(&st);
    EXPECT_TRUE(AskDbLogin("x", user, password));
    EXPECT_EQ(mine, 1);
    EXPECT_EQ(user, "scripted");
    // These two were empty, so the install filled them.
    EXPECT_TRUE(hooks.loginEx);
    EXPECT_TRUE(hooks.remoteLogin);
    SetDbScreenCursor(ScreenCursor::Wait);
    EXPECT_FALSE(cursorSet);  // the cursor hook is always the program's
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Takes the wait cursor off again. No override may remain, because it would apply to the whole
    // application.
    SetDbScreenCursor(ScreenCursor::Default);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    hooks = DbLoginHooks();
}
