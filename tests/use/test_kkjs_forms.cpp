// SPDX-License-Identifier: GPL-3.0-or-later
// The window 检索 as a user meets it, offscreen: opened from 档案检索 and from the record editor's
// named entry, searching, refining and starting again, the hits in the grid, 原文浏览 with files
// on pyftpdlib, and 全文检索 reaching a local page through the desktop's browser.
#include "search_fixture.h"

#include "controls/forms/TROVGrid.h"
#include "core/IniFile.h"
#include "core/mainwindow/ModuleEntries.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "efiles/forms/TfrmViewGraph.h"
#include "platform/ViewerEngine.h"
#include "support/ModalHelpers.h"
#include "support/MouseEvents.h"
#include "use/forms/Tfrm_kkjs.h"
#include "use/forms/UseModules.h"
#include "use/search/FullTextPage.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

// Works the search window from both of its entrances, docked through the navigation table and
// free-standing through the record editor's entry. Tests type into Edit1, trigger actions by name,
// and read the result tree back as one string and the grid as a list of keys. SearchFormInstance()
// holds the window recorded last, a state both entrances share, so each way of closing a window
// has to clear it. Full-text search is followed twice: through a real browser script to a local
// page, and through an opener that only records the address.
class DockHost : public ModuleHost {
public:
    ~DockHost() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    // Deletes at once. The QPointer then turns null by itself, so a second call does nothing.
    void FreeCurrentModule() override { delete m_form; }
    // Takes ownership of the form, which lives until another is docked, it is closed or the host
    // goes. The other two arguments are ignored.
    bool DockModule(QObject* form, QObject*, const ModuleDockOptions&) override
    {
        delete m_form;  // as the main window frees the module before opening another
        m_form = qobject_cast<QWidget*>(form);
        // A shown window of a fixed size gives the grid cells real rectangles, which the double
        // click further down aims at.
        m_form->resize(1100, 600);
        m_form->show();
        return true;
    }
    // A form that is not the docked one is left alone. Deletion is immediate, so CurrentModule()
    // is null as soon as this returns.
    void CloseModule(QObject* form) override
    {
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }

private:
    // Turns null whoever deletes the widget, so the destructor cannot delete it a second time.
    QPointer<QWidget> m_form;
};

// Keeps the addresses instead of starting a browser and reports success, so a test can compare
// them byte for byte.
class RecordingOpener : public UrlOpener {
public:
    bool open(const QByteArray& address) override
    {
        opened << address;
        return true;
    }
    QList<QByteArray> opened;
};

// Writes an item and its children as nested brackets: a group with one table becomes 文书档案[案卷(1)],
// and a leaf is its caption alone. One comparison then checks captions, order and nesting
// together.
QString Shape(const QTreeWidgetItem* item)
{
    QString out = item->text(0);
    if (item->childCount() > 0) {
        QStringList kids;
        for (int i = 0; i < item->childCount(); ++i)
            kids << Shape(item->child(i));
        out += "[" + kids.join(",") + "]";
    }
    return out;
}

// PNG is lossless, so the colour filled in here comes back exactly when ColourOf reads a pixel of
// the icon.
QByteArray PngOf(Qt::GlobalColor colour)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QColor ColourOf(const QIcon& icon) { return icon.pixmap(4, 4).toImage().pixelColor(1, 1); }

// Several rounds, because handling one event may post another. The number is fixed, so it cannot
// hang, but it does not wait for timers that are not yet due.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

class SearchWindow : public SearchDb {
protected:
    void SetUp() override
    {
        SearchDb::SetUp();
        RegisterUseModules(registry);
    }
    void TearDown() override
    {
        // The windows go before the session they work on.
        host.FreeCurrentModule();
        // A free-standing window does not belong to the host and has to be deleted here; with none
        // recorded this deletes null, which does nothing.
        delete SearchFormInstance();
        // Windows closed with a deferred deletion are still alive until these events are sent, and
        // no event loop runs here to do it.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The viewer engine's work folder lies in this test's folder, which goes with it.
        FreeViewerEngine();
        SearchDb::TearDown();
    }
    // Opens the window from the navigation item 档案检索.
    Tfrm_kkjs* open()
    {
        // Finds the item by its caption and calls the entry and argument stored with it, so a
        // wrong line in the navigation table fails here as it would for a user.
        const NavItemDef* item = nullptr;
        for (const NavPanelDef& panel : NavigationTable())
            for (const NavItemDef& i : panel.items)
                if (i.caption == "档案检索")
                    item = &i;
        EXPECT_NE(item, nullptr);
        // ASSERT cannot be used in a function that returns a pointer, so the check is followed by
        // a return of its own; callers test for null.
        if (!item)
            return nullptr;
        EXPECT_TRUE(registry.Call(item->entry, s(), host, item->entryArgument()));
        auto* w = qobject_cast<Tfrm_kkjs*>(host.CurrentModule());
        EXPECT_NE(w, nullptr);
        return w;
    }
    static QTreeWidget* tree(Tfrm_kkjs* w) { return w->findChild<QTreeWidget*>("tv1"); }
    // Joins the top-level nodes with a bar, so a second root would show in the comparison.
    static QString shape(Tfrm_kkjs* w)
    {
        QTreeWidget* t = tree(w);
        QStringList top;
        for (int i = 0; i < t->topLevelItemCount(); ++i)
            top << Shape(t->topLevelItem(i));
        return top.join("|");
    }
    // The same action starts a search and refines one; which of the two happens depends on what
    // was searched before.
    static void search(Tfrm_kkjs* w, const QString& text)
    {
        w->findChild<QLineEdit*>("Edit1")->setText(text);
        w->action("actjs")->trigger();
    }
    // Looks through all levels for the whole caption, count included, so 案卷(1) is not found once
    // the number changes. Gives null when there is none.
    static QTreeWidgetItem* node(Tfrm_kkjs* w, const QString& caption)
    {
        const QList<QTreeWidgetItem*> found = tree(w)->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    static void choose(Tfrm_kkjs* w, const QString& caption)
    {
        QTreeWidgetItem* n = node(w, caption);
        ASSERT_NE(n, nullptr) << qPrintable(caption);
        tree(w)->setCurrentItem(n);
    }
    // A result set that is not open counts as no hits.
    static QList<int> hits(Tfrm_kkjs* w)
    {
        QList<int> out;
        GridDataSet& rows = w->grid()->logic().Adq();
        for (int r = 0, n = rows.isOpen() ? rows.recordCount() : 0; r < n; ++r)
            out << int(rows.keyAt(r));
        return out;
    }
    ModuleRegistry registry;
    DockHost host;
};

}  // namespace

TEST_P(SearchWindow, SearchRefineAndStartAgainFromTheNavigationItem)
{
    Tfrm_kkjs* w = open();
    ASSERT_NE(w, nullptr);
    // Opening through the navigation item also records the window.
    EXPECT_EQ(SearchFormInstance(), w);
    EXPECT_EQ(w->windowTitle(), "检索");
    QStringList bar;
    for (QAction* a : w->ActionToolBar1()->actions())
        bar << a->objectName() + "=" + a->text();
    EXPECT_EQ(bar, QStringList({"actexit=退出", "ACtrejs=重新检索", "actjs=检索", "Action2=个性设置", "Action3=原文浏览",
                                "Action1=全文检索"}));
    EXPECT_EQ(w->findChild<QLineEdit*>("Edit1")->toolTip(), "在两个以上关键字间加空格可同时检索多个关键字");
    EXPECT_EQ(shape(w), "无检索结果");
    EXPECT_EQ(tree(w)->topLevelItem(0)->data(0, Tfrm_kkjs::kImageRole).toInt(), 1);

    // Two blanks stand between the words: the empty piece between them must not become a keyword
    // of its own.
    search(w, "城市  规划");
    EXPECT_EQ(shape(w), "检索结果[文书档案[案卷(1)],收文库(1)]");
    EXPECT_TRUE(node(w, "文书档案")->isExpanded());
    // From now on a search works within the result, and both the button and the title say so.
    EXPECT_EQ(w->action("actjs")->text(), "结果中检索");
    EXPECT_EQ(w->windowTitle(), "结果中检索");
    EXPECT_EQ(node(w, "案卷(1)")->data(0, Tfrm_kkjs::kImageRole).toInt(), 5);
    EXPECT_EQ(node(w, "文书档案")->data(0, Tfrm_kkjs::kImageRole + 1).toInt(), 3);

    // Choosing a table shows its hits; a group shows nothing new.
    choose(w, "案卷(1)");
    EXPECT_EQ(hits(w), QList<int>({1}));
    EXPECT_EQ(w->grid()->logic().Tbname().toUpper(), "D_VOL3");
    choose(w, "文书档案");
    // A group has no table of its own, so the grid keeps the one shown before.
    EXPECT_EQ(w->grid()->logic().Tbname().toUpper(), "D_VOL3");
    // A double click on a hit does nothing.
    choose(w, "案卷(1)");
    // Counted rather than cleared, so that the check covers just the double click.
    const int before = int(prompter.shown().size());
    QWidget* viewport = w->grid()->viewport();
    // visualRect answers in viewport coordinates, which is why the event goes to the viewport and
    // not to the grid.
    const QRect cell = w->grid()->visualRect(static_cast<QTableView*>(w->grid())->model()->index(0, 0));
    mouse(viewport, QEvent::MouseButtonDblClick, cell.center(), Qt::LeftButton);
    settle();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(int(prompter.shown().size()), before);
    EXPECT_EQ(hits(w), QList<int>({1}));
    // 个性设置: the grid's settings form for its table, and the hits again after it.
    QString settingsTitle;
    // Set up before the trigger, which blocks while the settings form is open.
    whenModal([&](QWidget* m) {
        settingsTitle = m->windowTitle();
        m->close();
    });
    w->action("Action2")->trigger();
    settle();
    EXPECT_FALSE(settingsTitle.isEmpty()) << "no settings form";
    // The hits must be the same ones: closing the settings may reload the grid but must not lose
    // the search.
    EXPECT_EQ(hits(w), QList<int>({1}));
    if (!qEnvironmentVariableIsEmpty("PELOR_SCREENSHOT_DIR") && !isPostgres())
        w->grab().save(QDir(qEnvironmentVariable("PELOR_SCREENSHOT_DIR")).filePath("kkjs_window.png"));

    // Refinement within the result.
    search(w, "通知");
    // Only the record in 收文库 also contains 通知. The volume drops out, and its group goes with it.
    EXPECT_EQ(shape(w), "检索结果[收文库(1)]");
    choose(w, "收文库(1)");
    EXPECT_EQ(hits(w), QList<int>({1}));
    EXPECT_EQ(w->grid()->logic().Tbname(), "W_QT5");
    search(w, "无此词");
    // Without hits the root stays, bare, and the window goes on refining; only 重新检索 leaves that
    // state.
    EXPECT_EQ(shape(w), "检索结果");
    EXPECT_EQ(w->windowTitle(), "结果中检索");

    // 重新检索: an empty tree and a new search again.
    w->action("ACtrejs")->trigger();
    // The tree is quite empty now, not back at the 无检索结果 it opened with.
    EXPECT_EQ(tree(w)->topLevelItemCount(), 0);
    EXPECT_EQ(w->action("actjs")->text(), "检索");
    EXPECT_EQ(w->windowTitle(), "检索");
    search(w, "规划");
    // 文件(1) was missing from the first result, which also asked for 城市. That it appears now shows
    // that the earlier keywords are forgotten.
    EXPECT_EQ(shape(w), "检索结果[文书档案[案卷(1),文件(1)],收文库(1)]");
}

TEST_P(SearchWindow, TheFirstElectronicFileOpensBehindTheRights)
{
    storeFile(11, 1, "第一份", "txt", "first file");
    storeFile(12, 1, "第二份", "pdf", "second file");
    // The file types' pictures: one for .txt (stored in capitals), the fallback for the others.
    defineTables({"S_TB"});
    run("INSERT INTO S_TB(DID,EXT,TB) VALUES(1,'.TXT',?)", {PngOf(Qt::red)});
    // No row matches pdf, so the second file takes this picture.
    run("INSERT INTO S_TB(DID,EXT,TB) VALUES(2,'.Default',?)", {PngOf(Qt::blue)});
    Tfrm_kkjs* w = open();
    ASSERT_NE(w, nullptr);
    search(w, "规划");
    auto* list = w->findChild<QTreeWidget*>("ListView_FilePreview");
    ASSERT_NE(list, nullptr);
    // The file list stays hidden until 原文浏览 is used on a record that has files.
    EXPECT_TRUE(list->isHidden());

    // On a volume node and on a document library nothing happens.
    for (const char* caption : {"案卷(1)", "收文库(1)"}) {
        choose(w, caption);
        bool modal = false;
        QTimer guard;  // closes a window that should not have opened; gone with this loop step
        guard.setSingleShot(true);
        // Were a modal window to open, trigger() would block in its loop, where this timer still
        // fires, notes the window and closes it. Otherwise the timer is destroyed before it
        // matters.
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                modal = true;
                m->close();
            }
        });
        guard.start(100);
        w->action("Action3")->trigger();
        settle();
        EXPECT_FALSE(modal) << caption;
        EXPECT_TRUE(prompter.shown().isEmpty()) << caption;
        EXPECT_EQ(list->topLevelItemCount(), 0) << caption;
    }

    choose(w, "文件(1)");
    ASSERT_EQ(hits(w), QList<int>({1}));
    // Each of the later masks differs from the first in one digit: a 2 in third place still opens
    // the viewer but without download, and a 2 in second place refuses to open it.
    const struct {
        const char* mask;
        bool opens;
        bool download;
    } cases[] = {{"11111", true, true}, {"11211", true, false}, {"12111", false, false}};
    for (const auto& c : cases) {
        // Changes every row while the window stays open, so the rights have to be read anew at
        // each click.
        run("UPDATE S_MROPER SET QX=?", {QString(c.mask)});
        prompter.clear();
        bool shown = false;
        ViewerOpening seen;
        QByteArray bytes;
        // Set up only where a viewer is expected, so no callback is left waiting for a window that
        // never comes.
        if (c.opens)
            whenModal([&](QWidget* m) {
                if (auto* viewer = qobject_cast<TfrmViewGraph*>(m)) {
                    shown = true;
                    // Copied while the viewer lives, and the file is read at once, since the
                    // viewer is closed before the checks run.
                    seen = viewer->logic().opening();
                    bytes = readAll(seen.fileName);
                }
                m->close();
            });
        w->action("Action3")->trigger();
        settle();
        EXPECT_EQ(shown, c.opens) << c.mask;
        // The list is filled even when viewing is refused. It still holds two rows in the later
        // rounds, so it is rebuilt and not added to.
        ASSERT_EQ(list->topLevelItemCount(), 2) << c.mask;
        EXPECT_EQ(list->topLevelItem(0)->text(0), "第一份");
        EXPECT_EQ(list->topLevelItem(1)->text(1), "pdf");
        EXPECT_EQ(list->topLevelItem(1)->text(2), "ftp");
        EXPECT_EQ(ColourOf(list->topLevelItem(0)->icon(0)), QColor(Qt::red));
        EXPECT_EQ(ColourOf(list->topLevelItem(1)->icon(0)), QColor(Qt::blue));
        if (c.opens) {
            EXPECT_EQ(bytes, "first file") << c.mask;
            // The first file is the one opened, but the viewer receives both and can move between
            // them.
            EXPECT_EQ(seen.selected, 0);
            ASSERT_TRUE(seen.fileList.has_value());
            EXPECT_EQ(seen.fileList->size(), 2);
            EXPECT_EQ(seen.allowDownload, c.download) << c.mask;
            EXPECT_EQ(seen.libCode, "3");
            EXPECT_TRUE(prompter.shown().isEmpty()) << qPrintable(prompter.texts().join("|"));
        } else {
            EXPECT_EQ(prompter.texts(), QStringList({"您没有权限浏览该电子文件"}));
        }
    }

    // An index table that cannot be read.
    run("DROP TABLE E_FILE3");
    // A statement kept from the rounds above may still refer to the dropped table; forgetting it
    // makes the next read start afresh.
    db().forgetStatements();
    prompter.clear();
    w->action("Action3")->trigger();
    EXPECT_EQ(prompter.texts(), QStringList({"电子文件索引库打开错!"}));
}

TEST_P(SearchWindow, OneWindowIsRecordedAndClearedHoweverItEnds)
{
    // The record editor's 跨库检索, twice: one free-standing window, restored.
    ASSERT_TRUE(registry.Call(kCrossLibrarySearchEntry, s(), host));
    // A QPointer, so that the test can see the window being destroyed.
    QPointer<Tfrm_kkjs> first = SearchFormInstance();
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->isWindow());
    EXPECT_TRUE(first->isVisible());
    // This entry opens a window of its own and docks nothing in the host.
    EXPECT_EQ(host.CurrentModule(), nullptr);
    first->setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(registry.Call(kCrossLibrarySearchEntry, s(), host));
    // The second call brings the recorded window back from its minimised state instead of making
    // another.
    EXPECT_EQ(SearchFormInstance(), first.data());
    EXPECT_FALSE(first->windowState() & Qt::WindowMinimized);
    // 退出 frees it and clears the record.
    first->action("actexit")->trigger();
    // The record is cleared at once, but the window itself goes through a deferred deletion. It is
    // therefore checked only after those events have been sent.
    EXPECT_EQ(SearchFormInstance(), nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    // 档案检索 twice gives two windows; the named entry restores the recorded one.
    QPointer<Tfrm_kkjs> docked = open();
    // The second window exists before DockHost deletes the first, so the end of the first must not
    // wipe the record of the second.
    QPointer<Tfrm_kkjs> second = open();
    ASSERT_FALSE(second.isNull());
    EXPECT_NE(docked.data(), second.data());
    EXPECT_EQ(SearchFormInstance(), second.data());
    ASSERT_TRUE(registry.Call(kCrossLibrarySearchEntry, s(), host));
    // The named entry is content with a docked window too and opens no free-standing one beside
    // it.
    EXPECT_EQ(SearchFormInstance(), second.data());
    // The main window frees the module: the record goes with it.
    host.FreeCurrentModule();
    EXPECT_EQ(SearchFormInstance(), nullptr);
    // 退出 of a docked window closes the module.
    Tfrm_kkjs* third = open();
    ASSERT_NE(third, nullptr);
    third->action("actexit")->trigger();
    // No deferred events need sending here, because the host deletes a closed module directly.
    EXPECT_EQ(host.CurrentModule(), nullptr);
    EXPECT_EQ(SearchFormInstance(), nullptr);
}

TEST_P(SearchWindow, FullTextSearchHandsTheAddressToTheBrowser)
{
    // The companion's page on loopback and a browser that fetches what it is given.
    QProcess page;
    page.start("/usr/bin/python3", {PELOR_FULLTEXT_PEER});
    ASSERT_TRUE(page.waitForStarted(10000));
    // The page prints its port as its first line, and nothing can be addressed before that has
    // arrived.
    ASSERT_TRUE(page.waitForReadyRead(15000));
    const int port = page.readLine().trimmed().toInt();
    // A line that is no number gives 0 and stops the test here.
    ASSERT_GT(port, 0);
    QTemporaryDir dir;
    const QString browser = dir.filePath("browser.sh");
    {
        // The inner block closes the file before it is run: until then the text may still sit in a
        // buffer, and Linux refuses to execute a file that is open for writing.
        QFile f(browser);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script first notes the address for the failure message, then fetches it with curl,
        // so the request really reaches the page. arg() fills %1 and leaves the shell's $1 alone.
        f.write(QString("#!/bin/sh\necho \"$1\" > '%1'\nexec /usr/bin/curl -s -o /dev/null \"$1\"\n")
                    .arg(dir.filePath("asked"))
                    .toUtf8());
    }
    QFile::setPermissions(browser, QFile::permissions(browser) | QFileDevice::ExeOwner);
    // No desktop: xdg-open takes the browser BROWSER names.
    const QByteArray oldBrowser = qgetenv("BROWSER");
    const QByteArray oldDesktop = qgetenv("XDG_CURRENT_DESKTOP");
    // The browser is started as a child process and inherits these variables, so they have to be
    // set before the action runs.
    qputenv("BROWSER", browser.toLocal8Bit());
    qunsetenv("XDG_CURRENT_DESKTOP");
    // The address ends in a question mark, so the parameters can follow it directly.
    ASSERT_TRUE(WriteIniValue(programPath("设置.ini"), "全文检索地址", "BS全文检索地址", 1,
                              QString("http://127.0.0.1:%1/search.aspx?").arg(port), 0, false));
    // The session holds the password as a hex digest, and exactly that text is expected in the
    // address.
    const QString digest = QCryptographicHash::hash("secret", QCryptographicHash::Md5).toHex();
    state.CurrentUser.UserCode = "u1";
    state.CurrentUser.Password = digest;

    Tfrm_kkjs* w = open();
    ASSERT_NE(w, nullptr);
    search(w, "城市");
    w->action("Action1")->trigger();
    EXPECT_TRUE(w->grid()->isHidden());
    EXPECT_FALSE(w->findChild<QWidget*>("WebBrowser1")->isHidden());
    QByteArray received;
    QElapsedTimer clock;
    clock.start();
    // The browser runs on its own and nothing announces its end, so the test polls the page's
    // output for up to 20 seconds.
    while (received.isEmpty() && clock.elapsed() < 20000) {
        QApplication::processEvents();  // may read the line into the process's buffer
        // canReadLine comes first: a line already in the buffer would not make waitForReadyRead
        // return early.
        if (page.canReadLine() || page.waitForReadyRead(200))
            received = page.readLine().trimmed();
    }
    EXPECT_EQ(received, "/search.aspx?USERCODE=u1&FromCSPW=" + digest.toLatin1())
        << "the browser was asked for: " << readAll(dir.filePath("asked")).toStdString();
    page.kill();
    page.waitForFinished(5000);
    qputenv("BROWSER", oldBrowser);
    // Put back only if it had a value, so that an unset variable does not become an empty one.
    if (!oldDesktop.isEmpty())
        qputenv("XDG_CURRENT_DESKTOP", oldDesktop);

    // A new search shows the grid again; the values are percent-encoded after the address.
    search(w, "城市");
    w->action("ACtrejs")->trigger();
    search(w, "城市");
    // The full-text view had hidden the grid; searching has to bring it back.
    EXPECT_FALSE(w->grid()->isHidden());
    RecordingOpener opener;
    w->setUrlOpener(&opener);
    state.CurrentUser.UserCode = "李 a&b";
    w->action("Action1")->trigger();
    ASSERT_EQ(opener.opened.size(), 1);
    // 李 becomes %E6%9D%8E, the blank %20 and the ampersand %26, which would otherwise start a new
    // parameter. arg() replaces only the lowest-numbered marker, %1, so the %20 and %26 in the
    // expected text survive.
    EXPECT_EQ(opener.opened[0], QString("http://127.0.0.1:%1/search.aspx?USERCODE=%E6%9D%8E%20a%26b&FromCSPW=").arg(port).toLatin1()
                                    + digest.toLatin1());
    // Without an address nothing is opened.
    ASSERT_TRUE(WriteIniValue(programPath("设置.ini"), "全文检索地址", "BS全文检索地址", 1, "", 0, false));
    w->action("Action1")->trigger();
    // Still one address, the one from before: with the setting empty the opener is not called
    // again.
    EXPECT_EQ(opener.opened.size(), 1);
}

PELOR_BOTH_BACKENDS(SearchWindow);
