// SPDX-License-Identifier: GPL-3.0-or-later
// CEB制作 opened from 转化到ceb on a connection of its own: queueing one file or a folder tree into
// USERS, a stand-in of the conversion service converting the waiting rows, and the poll writing
// every converted document whole and deleting its row; on both databases.
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/rights_fixture.h"
#include "platform/FileChoice.h"
#include "support/ModalHelpers.h"
#include "topic_forms_support.h"
#include "use/forms/UseModules.h"
#include "use/forms/topics/TForm1.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace pelor;
using namespace pelor::test;

namespace {

// Drives the dialog against a real USERS table: button clicks queue rows, convert() runs an
// outside process that fills in the results, and a hand-called Tick() collects them. The dialog
// and the converter have connections of their own, so they meet only in the table, and a test has
// to queue, convert and tick in that order. Source and result files lie under one temporary folder
// and are named relative to it through path(), write() and read(). What the dialog tells the user
// is read back from its message list, and its timer shows whether it still waits.
class CebDialog : public RightsDb {
protected:
    void SetUp() override
    {
        RightsDb::SetUp();
        // A skip or a fatal failure in the base only returns from the base's own SetUp, so without
        // this check the statements below would run on a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        const Dialect& d = db().dialect();
        // WJ and CEB take their column type from the dialect, so that one statement serves either
        // database; a later test binds raw bytes to CEB.
        run("CREATE TABLE USERS (DID int, WJNAME varchar(254), WJ" + d.columnType(15, "0") + ", WJPATH varchar(254),"
            " CEBPATH varchar(254), STATUS int, PC int, CEB" + d.columnType(15, "0") + ")");
        ASSERT_TRUE(work.isValid());
        RegisterUseModules(registry);
    }
    QString path(const QString& name) const { return QDir(work.path()).filePath(name); }
    // Creates missing parent folders, so a test can write src/sub/c.txt straight away. A failed
    // ASSERT here leaves only this helper, and the calling test goes on.
    void write(const QString& name, const QByteArray& bytes)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(name)).path()));
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The text <missing> keeps a file that cannot be opened apart from an empty one and shows up
    // plainly in a failed comparison.
    QByteArray read(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // One pass of the conversion service over the shared database; the rows it converted.
    int convert()
    {
        // The script learns its database from the arguments: the kind, then host, port, user and
        // name for PostgreSQL, or the name alone for SQLite. Being another process, it sees only
        // rows that are already committed.
        QStringList args{PELOR_CEB_SERVICE};
        const ConnectTarget& target = db().target();
        if (isPostgres())
            args << "pg" << target.host << QString::number(target.port) << target.user << target.databaseName;
        else
            args << "sqlite" << target.databaseName;
        QProcess p;
        // Debian's own python3, the one its python3-psycopg2 package serves.
        p.start("/usr/bin/python3", args);
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        // Output that is no number becomes 0, so a failed run also fails the caller's check of the
        // count.
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed().toInt();
    }
    QStringList messages(TForm1& w)
    {
        QStringList out;
        for (int i = 0; i < w.messages()->count(); ++i)
            out << w.messages()->item(i)->text();
        return out;
    }
    // Shows the window without a modal loop, so the test can click, convert and tick in turn. The
    // dialog is given the address of files, a fixture member that outlives the test's local
    // pointer.
    std::unique_ptr<TForm1> dialog()
    {
        auto w = std::make_unique<TForm1>(s(), &files);
        EXPECT_TRUE(w->OpenConnection());
        w->show();
        return w;
    }

    QTemporaryDir work;
    ScriptedFileChoice files;
    ModuleRegistry registry;
    TopicDockHost host;
};

}  // namespace

TEST_P(CebDialog, OneFileComesBackAsTheChosenResultFromTheNavigationItem)
{
    write("src/报告.doc", "word content");
    ASSERT_TRUE(QDir().mkpath(path("out")));
    // Proves that the callback got past its cast: an ASSERT failing in the lambda leaves only the
    // lambda.
    bool seen = false;
    // Set up before the navigation call, because that call blocks in the dialog's modal loop while
    // this callback does all the work.
    whenModal([&](QWidget* m) {
        auto* w = qobject_cast<TForm1*>(m);
        ASSERT_NE(w, nullptr);
        seen = true;
        EXPECT_EQ(w->windowTitle(), "CEB制作");
        EXPECT_EQ(w->pages()->tabText(0), "单独转换");
        EXPECT_EQ(w->pages()->tabText(1), "批量转换");
        // Its own connection, to the same database.
        EXPECT_NE(&w->connection().DBServer, &db());
        EXPECT_TRUE(w->connection().DBServer.isOpen());
        w->edit("Edit1")->setText(path("src/报告.doc"));
        w->edit("Edit2")->setText(path("out/结果.ceb"));
        w->findChild<QPushButton*>("Button3")->click();
        EXPECT_EQ(messages(*w), (QStringList{"正在向服务器申请处理", "请等待..."}));
        EXPECT_TRUE(w->timer().isActive());
        EXPECT_EQ(count("USERS", "STATUS=0"), 1);
        EXPECT_EQ(text("SELECT WJNAME FROM USERS"), "报告.doc");
        // CEBPATH holds the folder alone; the chosen name 结果.ceb appears only in the file written
        // at the end. Separators are normalised because the stored path may use the platform's
        // own.
        EXPECT_EQ(QDir::fromNativeSeparators(text("SELECT CEBPATH FROM USERS")), path("out"));
        // A tick before the service converted it waits on.
        w->Tick();
        EXPECT_TRUE(w->timer().isActive());
        EXPECT_EQ(convert(), 1);
        w->Tick();
        // With its row collected nothing is left to wait for, so the poll has to stop by itself.
        EXPECT_FALSE(w->timer().isActive());
        EXPECT_EQ(messages(*w).last(), "转换结束");
        // Taken on request only, and on one backend, so that the two runs do not write the same
        // picture.
        if (!qEnvironmentVariableIsEmpty("PELOR_SCREENSHOT_DIR") && !isPostgres())
            w->grab().save(QDir(qEnvironmentVariable("PELOR_SCREENSHOT_DIR")).filePath("ceb.png"));
        // This has to end the modal loop, or the navigation call below would not return.
        w->findChild<QPushButton*>("Button4")->click();
    });
    ASSERT_TRUE(CallNavigationItem(registry, s(), host, "转化到ceb"));
    EXPECT_TRUE(seen);
    EXPECT_EQ(read("out/结果.ceb"), "CEB:word content");
    EXPECT_EQ(count("USERS"), 0);
    // No partial file may stay beside the finished one.
    EXPECT_FALSE(QFile::exists(path("out/结果.ceb.part")));
}

TEST_P(CebDialog, AFolderTreeBecomesOneBatchWithAResultPerFileInTheResultFolder)
{
    write("src/a.doc", "A");
    write("src/b.jpg", "B");
    write("src/sub/c.txt", "C");
    ASSERT_TRUE(QDir().mkpath(path("out")));
    auto w = dialog();
    // The folder comes through the file dialog; the result folder is proposed equal to it.
    files.queue(path("src/a.doc"));
    // A folder is picked by choosing a file in it: src/a.doc gives src.
    w->findChild<QPushButton*>("Button5")->click();
    EXPECT_EQ(w->edit("Edit3")->text(), path("src"));
    EXPECT_EQ(w->edit("Edit4")->text(), path("src"));
    // any.ceb does not exist and need not, since only its folder is taken over.
    files.queue(path("out/any.ceb"));
    w->findChild<QPushButton*>("Button6")->click();
    EXPECT_EQ(w->edit("Edit4")->text(), path("out"));
    w->findChild<QPushButton*>("Button7")->click();
    const QStringList shown = messages(*w);
    // Three lines, as many as there are files, come before the two status lines.
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown.mid(3), (QStringList{"正在向服务器申请处理", "请等待..."}));
    EXPECT_EQ(count("USERS"), 3);
    // The three rows share one batch number in PC but have a DID each.
    EXPECT_EQ(text("SELECT COUNT(DISTINCT PC) FROM USERS"), "1");
    EXPECT_EQ(text("SELECT COUNT(DISTINCT DID) FROM USERS"), "3");
    EXPECT_EQ(convert(), 3);
    w->Tick();
    EXPECT_EQ(messages(*w).last(), "转换结束");
    // c.txt lay in src/sub, yet its result is expected directly in out: the tree is flattened.
    for (const auto& [name, bytes] : {std::pair{"out/a.ceb", "CEB:A"}, {"out/b.ceb", "CEB:B"}, {"out/c.ceb", "CEB:C"}})
        EXPECT_EQ(read(name), bytes) << name;
    EXPECT_EQ(count("USERS"), 0);
    EXPECT_FALSE(w->timer().isActive());
}

TEST_P(CebDialog, AnEmptyFolderEndsAtTheFirstTickAndAMissingQueueIsTold)
{
    ASSERT_TRUE(QDir().mkpath(path("empty")));
    auto w = dialog();
    w->edit("Edit3")->setText(path("empty"));
    w->edit("Edit4")->setText(path("empty"));
    w->findChild<QPushButton*>("Button7")->click();
    // The timer starts even though no row was queued; the first tick then finds nothing waiting
    // and ends the batch.
    EXPECT_TRUE(w->timer().isActive());
    w->Tick();
    EXPECT_EQ(messages(*w), (QStringList{"正在向服务器申请处理", "请等待...", "转换结束"}));
    EXPECT_FALSE(w->timer().isActive());

    // Without the queue table nothing is queued on either page.
    run("DROP TABLE USERS");
    write("src/a.doc", "A");
    auto fresh = dialog();
    fresh->edit("Edit1")->setText(path("src/a.doc"));
    fresh->edit("Edit2")->setText(path("a.ceb"));
    fresh->findChild<QPushButton*>("Button3")->click();
    fresh->edit("Edit3")->setText(path("src"));
    fresh->findChild<QPushButton*>("Button7")->click();
    // One message for each of the two buttons, and the timer never started.
    EXPECT_EQ(prompter.texts(), (QStringList{"数据库打开错!", "数据库打开错!"}));
    EXPECT_FALSE(fresh->timer().isActive());
}

TEST_P(CebDialog, ARowsNameStaysInsideTheResultFolderAndARowStaysUntilItsFileIsWritten)
{
    write("src/a.doc", "A");
    ASSERT_TRUE(QDir().mkpath(path("out/inner")));
    auto w = dialog();
    w->edit("Edit3")->setText(path("src"));
    w->edit("Edit4")->setText(path("out/inner"));
    w->findChild<QPushButton*>("Button7")->click();
    // Read after the click, which opens the batch: the rows added by hand must carry the same
    // number or the tick would not collect them.
    const int batch = w->queue()->Batch();
    ASSERT_GT(batch, 0);
    // A converted row whose file name climbs out of the folder, and one whose name is a folder
    // path of another machine.
    run("INSERT INTO USERS(DID,WJNAME,STATUS,PC,CEB) VALUES(100,'../x.doc',1,?,?)", {batch, QByteArray("X")});
    run("INSERT INTO USERS(DID,WJNAME,STATUS,PC,CEB) VALUES(101,'C:\\docs\\y.doc',1,?,?)", {batch, QByteArray("Y")});
    // Only a.doc is waiting. The two added rows already have STATUS 1, so the service passes them
    // by and their bytes stay without the CEB: prefix.
    EXPECT_EQ(convert(), 1);
    w->Tick();
    // Only the last part of the stored name counts: ../x.doc gives x.ceb, and C:\docs\y.doc gives
    // y.ceb, although a backslash is no separator on Linux.
    EXPECT_EQ(read("out/inner/x.ceb"), "X");
    EXPECT_EQ(read("out/inner/y.ceb"), "Y");
    EXPECT_EQ(read("out/inner/a.ceb"), "CEB:A");
    EXPECT_FALSE(QFile::exists(path("out/x.ceb")));
    EXPECT_EQ(count("USERS"), 0);

    // A result that cannot be written keeps its row for a later collection.
    write("src2/b.doc", "B");
    w->edit("Edit3")->setText(path("src2"));
    // This folder does not exist and the dialog is not expected to create it, so the write must
    // fail.
    w->edit("Edit4")->setText(path("no/such/folder"));
    w->findChild<QPushButton*>("Button7")->click();
    EXPECT_EQ(convert(), 1);
    w->Tick();
    // The row outlives the failed write with its result still in it, while the dialog ends the
    // batch and does not retry for ever.
    EXPECT_EQ(count("USERS", "STATUS=1"), 1);
    EXPECT_EQ(messages(*w).last(), "转换结束");
}

// TEST_P only defines the tests; this line makes them run, once for each database.
PELOR_BOTH_BACKENDS(CebDialog);
