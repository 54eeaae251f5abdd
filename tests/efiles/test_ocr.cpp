// SPDX-License-Identifier: GPL-3.0-or-later
// Recognising a TIFF file through an OCR server on loopback, on both databases: the settings
// rows, the text file beside the TIFF, every way the server can fail (with the message and the
// settings window holding the values used), and saving the settings window.
#include "OcrPeer.h"
#include "core/IniFile.h"
#include "core/Query.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"
#include "efiles/forms/EfilesModules.h"
#include "efiles/forms/TfrmSetOcrServer.h"
#include "efiles/ocr/OcrSettings.h"
#include "efiles/ocr/RecognizeTifFile.h"
#include "platform/viewer/ViewerSettings.h"
#include "support/ModalHelpers.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace pelor;
using namespace pelor::test;

namespace {

// Drives RecognizeTifFile against a scripted OcrPeer and checks what was sent, what lands in the
// text file and what the user is shown. OcrTest starts each test with an empty S_PATHCONFIG and a
// one-second read time-out; setServer must then point the settings at the peer's port before
// recognition is called. RecordingWindow replaces the settings window where only the values passed
// to it matter, while later tests work the real Qt window through whenModal. ViewerSettingsEntries
// does without the database tables and opens two viewer windows from the module registry, with the
// user's settings folder redirected.
const QString kCannotConnect = QStringLiteral("无法连接服务器,请检查识别服务器设置");

// Records how the recognition opened the settings window.
class RecordingWindow : public OcrSettingsWindow {
public:
    // Shows nothing, so recognition returns at once. Address and port are joined into one string,
    // so a single comparison covers both values and the number of openings.
    void open(Session&, const QString& address, const QString& port) override { opened << address + '|' + port; }
    QStringList opened;
};

// Fills the host argument of registry.Call. The windows opened in these tests are modal, so
// nothing has to be docked, and the answers can be null or false.
class HostStub : public ModuleHost {
public:
    QObject* CurrentModule() const override { return nullptr; }
    void FreeCurrentModule() override {}
    bool DockModule(QObject*, QObject*, const ModuleDockOptions&) override { return false; }
    void CloseModule(QObject*) override {}
    QObject* WindowObject() override { return nullptr; }
};

class OcrTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The base SetUp may have skipped or failed, and then there is no database to build tables
        // in.
        if (IsSkipped() || HasFatalFailure())
            return;
        Session s = session();
        SchemaBuilder builder(s);
        ASSERT_TRUE(builder.CreateCatalogTable(QStringLiteral("S_ALL")));
        ASSERT_TRUE(DefineTable(builder, QStringLiteral("S_PATHCONFIG"))) << qPrintable(db().lastError());
        // Tests count these rows and read the defaults that apply without them, so the table has
        // to start empty.
        run("DELETE FROM S_PATHCONFIG");
        // Silence is given up on after one second here.
        setReadTimeout(1);
        // Opening a file for writing does not create its folder, so writeTif depends on this one.
        ASSERT_TRUE(QDir(testDb->programDir()).mkpath(QStringLiteral("scan")));
        tif = QDir(testDb->programDir()).filePath(QStringLiteral("scan/p1.tif"));
        txt = QDir(testDb->programDir()).filePath(QStringLiteral("scan/p1.txt"));
    }
    // Only the failure cases want a short wait; a loaded test machine can take longer than one
    // second to answer a whole exchange.
    void setReadTimeout(int seconds)
    {
        // The time-out reaches recognition through this file in the program folder, so the value
        // counts only once save() has written it. A later call replaces the earlier value, as the
        // success case does with 30 seconds.
        IniFile ini(QDir(testDb->programDir()).filePath(QStringLiteral("设置.ini")));
        ini.setValue(QStringLiteral("OCR服务器"), QStringLiteral("读取超时"), QString::number(seconds));
        ASSERT_TRUE(ini.save());
    }
    // Inserts without looking for rows already there, so a test that calls it repeatedly empties
    // the table first. The two names differ in case on purpose of the lookup, which must find
    // either spelling.
    void setServer(const QString& address, const QString& port)
    {
        run("INSERT INTO S_PATHCONFIG(DID,PATHNAME,PATHVALUE) VALUES(7,'ocrserverip',?)", {address});
        run("INSERT INTO S_PATHCONFIG(DID,PATHNAME,PATHVALUE) VALUES(9,'OCRSERVERPORT',?)", {port});
    }
    void writeTif(const QByteArray& bytes)
    {
        QFile f(tif);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The marker keeps a missing file apart from an empty one, which would give an empty array.
    QByteArray readTxt()
    {
        QFile f(txt);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The statement folds no case, so the name must be given in the spelling the row was stored
    // with. A failed query and a missing row both give the marker.
    QString row(const QString& name)
    {
        Query q(db());
        if (!q.open(QStringLiteral("SELECT PATHVALUE FROM S_PATHCONFIG WHERE PATHNAME=?"), {name}) || q.eof())
            return QStringLiteral("<none>");
        return q.text(QStringLiteral("PATHVALUE"));
    }

    QString tif, txt;
    RecordingWindow window;
};

}  // namespace

TEST_P(OcrTest, TheRecognisedTextLandsBesideTheTiffByteForByte)
{
    // Holds CR LF and non-ASCII text, so a conversion of line ends or encoding on the way to the
    // file would show in the byte comparison.
    const QByteArray text = QStringLiteral("识别结果\r\n第二行").toUtf8();
    OcrPeer peer(OcrPeer::Script::Answer, text);
    setReadTimeout(30);
    setServer(QStringLiteral("127.0.0.1"), QString::number(peer.port()));
    // The length is given because the fourth byte is a NUL, where a plain C string would end after
    // three. With the 5000 bytes added next, 5004 go to the server.
    QByteArray image("II*\0", 4);
    image += QByteArray(5000, '\x7f');
    writeTif(image);
    // With no file left over, the text read below can only come from this run.
    QFile::remove(txt);
    Session s = session();
    ASSERT_TRUE(RecognizeTifFile(s, tif, window));
    EXPECT_EQ(readTxt(), text);
    EXPECT_EQ(peer.received(), image);
    // The text lines of the exchange in their order, each ended by CR LF. The image travels as a
    // block and is not among them.
    EXPECT_EQ(peer.lines(), QByteArray("TifFile\r\nReadyToReceive\r\nEnd\r\n"));
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_TRUE(window.opened.isEmpty());
    // An existing text file is replaced; an empty TIFF goes as a block of length 0.
    writeTif({});
    ASSERT_TRUE(RecognizeTifFile(s, tif, window));
    // Empty although 5004 bytes came before: received() covers the latest exchange only, whereas
    // connections() keeps counting.
    EXPECT_EQ(peer.received(), QByteArray());
    EXPECT_EQ(readTxt(), text);
    EXPECT_EQ(peer.connections(), 2);  // one connection per file
}

TEST_P(OcrTest, EveryFailureOfTheServerGivesTheMessageAndTheSettingsWindow)
{
    struct Case {
        const char* name;
        OcrPeer::Script script;
    } cases[] = {
        {"busy at the first reply", OcrPeer::Script::BusyFirst},
        {"busy at the second reply", OcrPeer::Script::BusySecond},
        {"busy at the third reply", OcrPeer::Script::BusyThird},
        {"dropped during the block", OcrPeer::Script::DropInBlock},
        {"silent past the time-out", OcrPeer::Script::Silent},
        {"a block of 2^31 bytes", OcrPeer::Script::HugeLength},
        {"a reply line without end", OcrPeer::Script::EndlessLine},
    };
    // A block of 70000 bytes gives the peer room to drop the connection part-way through it.
    writeTif(QByteArray(70000, 'T'));
    Session s = session();
    for (const Case& c : cases) {
        // Adds the case's name to any failure message, since all cases share the same checks.
        SCOPED_TRACE(c.name);
        // The port changes with each peer, so the previous round's rows have to go before
        // setServer inserts new ones.
        run("DELETE FROM S_PATHCONFIG");
        // A new peer for each case starts the connection count at zero. Its text must never reach
        // the file, as every script here breaks off or refuses the exchange.
        OcrPeer peer(c.script, "never");
        setServer(QStringLiteral("127.0.0.1"), QString::number(peer.port()));
        prompter.clear();
        window.opened.clear();
        QFile::remove(txt);
        EXPECT_FALSE(RecognizeTifFile(s, tif, window));
        // Fatal, because the lines below index the first box and would read past the end of an
        // empty list.
        ASSERT_EQ(prompter.shown().size(), 1);
        EXPECT_EQ(prompter.shown()[0].text, kCannotConnect);
        EXPECT_EQ(prompter.shown()[0].caption, QStringLiteral("提示"));
        EXPECT_EQ(window.opened, QStringList{QStringLiteral("127.0.0.1|%1").arg(peer.port())});
        // A failed exchange must not leave an empty or partial text file that could pass for a
        // result.
        EXPECT_FALSE(QFile::exists(txt));
        EXPECT_EQ(peer.connections(), 1);  // nothing is tried again
    }
}

TEST_P(OcrTest, NoServerAndAPortThatIsNoNumber)
{
    writeTif("II*\0");
    Session s = session();
    // Nothing listens on the port: refused at once.
    int freePort = 0;
    {
        // Binds a port only to learn a number that is free. The peer is destroyed at the end of
        // this block, which closes the port before the connection is tried.
        OcrPeer gone(OcrPeer::Script::Answer);
        freePort = gone.port();
    }
    setServer(QStringLiteral("127.0.0.1"), QString::number(freePort));
    EXPECT_FALSE(RecognizeTifFile(s, tif, window));
    EXPECT_EQ(window.opened, QStringList{QStringLiteral("127.0.0.1|%1").arg(freePort)});
    EXPECT_EQ(prompter.shown().size(), 1);

    // The value ends in two capital letters O, not zeros, so it is no number.
    run("UPDATE S_PATHCONFIG SET PATHVALUE='25OO' WHERE PATHNAME='OCRSERVERPORT'");
    // Reading the port throws, but RecognizeTifFile below turns the same error into the usual
    // message and a false result.
    EXPECT_THROW(ReadOcrServerPort(s), OcrSettingsError);
    window.opened.clear();
    EXPECT_FALSE(RecognizeTifFile(s, tif, window));
    // The window gets the text as stored, so the user can see and correct the mistyped value.
    EXPECT_EQ(window.opened, QStringList{QStringLiteral("127.0.0.1|25OO")});
    // Only the window's list was cleared, so this counts the refused connection as well as the bad
    // port.
    EXPECT_EQ(prompter.shown().size(), 2);
    EXPECT_EQ(prompter.shown()[1].text, kCannotConnect);
    EXPECT_FALSE(QFile::exists(txt));
}

TEST_P(OcrTest, SettingsRowsAndTheirDefaults)
{
    Session s = session();
    // With neither a row nor an ini entry, the built-in address and port apply.
    EXPECT_EQ(ReadOcrServerAddress(s), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(ReadOcrServerPort(s), 2500);
    // A port row of 2500 and no address row: the default address, port 2500.
    run("INSERT INTO S_PATHCONFIG(DID,PATHNAME,PATHVALUE) VALUES(1,'OcrServerPort','2500')");
    IniFile ini(QDir(testDb->programDir()).filePath(QStringLiteral("设置.ini")));
    ini.setValue(QStringLiteral("OCR服务器"), QStringLiteral("默认地址"), QStringLiteral("10.1.2.3"));
    ASSERT_TRUE(ini.save());
    // The ini entry replaces the built-in default address, but only as long as no address row
    // exists, as the reads after the inserts show.
    EXPECT_EQ(ReadOcrServerAddress(s), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(ReadOcrServerPort(s), 2500);
    // Of several rows of one name the last counts.
    run("INSERT INTO S_PATHCONFIG(DID,PATHNAME,PATHVALUE) VALUES(2,'OCRSERVERIP','first')");
    run("INSERT INTO S_PATHCONFIG(DID,PATHNAME,PATHVALUE) VALUES(5,'ocrserverip','last')");
    EXPECT_EQ(ReadOcrServerAddress(s), QStringLiteral("last"));
    EXPECT_EQ(OcrResultPath(QStringLiteral("/data/scan/p1.tif")), QStringLiteral("/data/scan/p1.txt"));
    // Only the last suffix is replaced, whatever its case: a.b.TIF becomes a.b.txt and keeps its
    // inner dot.
    EXPECT_EQ(OcrResultPath(QStringLiteral("/data/a.b.TIF")), QStringLiteral("/data/a.b.txt"));
    // A table that cannot be read reaches the caller.
    run("DROP TABLE S_PATHCONFIG");
    // Falling back to the default here would hide a database error behind a working-looking
    // address.
    EXPECT_THROW(ReadOcrServerAddress(s), OcrSettingsError);
}

TEST_P(OcrTest, SavingWritesBothRowsBoundAndNumbered)
{
    Session s = session();
    // A port row in lower case, which the save has to find and update instead of adding a second
    // one.
    run("INSERT INTO S_PATHCONFIG(DID,PATHNAME,PATHVALUE) VALUES(40,'ocrserverport','1')");
    run("INSERT INTO S_PATHCONFIG(DID,PATHNAME,PATHVALUE) VALUES(41,'UPDATEVER','x')");
    // Pasted into a statement, this text would end the string literal and drop the table. Bound as
    // a parameter, it is stored and read back unchanged.
    const QString hostile = QStringLiteral("10.0.0.1'); DROP TABLE S_PATHCONFIG; --");
    ASSERT_TRUE(SaveOcrServerSettings(s, hostile, QStringLiteral("2600")));
    EXPECT_EQ(row(QStringLiteral("OCRSERVERIP")), hostile);
    EXPECT_EQ(row(QStringLiteral("ocrserverport")), QStringLiteral("2600"));  // the row that was there
    // The two rows inserted above plus the new address row; the port row was updated in place.
    EXPECT_EQ(count(QStringLiteral("S_PATHCONFIG")), 3);
    Query q(db());
    ASSERT_TRUE(q.open(QStringLiteral("SELECT DID FROM S_PATHCONFIG WHERE PATHNAME='OCRSERVERIP'")));
    // The highest DID in use is 41, so the new row has to be numbered above it.
    EXPECT_GT(q.integer(QStringLiteral("DID")), 41);
    q.close();
    // A value the column cannot hold fails the whole save: the address is not written alone.
    if (isPostgres()) {
        // Run on PostgreSQL only, because SQLite does not enforce a declared column length. The
        // 300 digits make the port fail, and the address must then keep its former value too.
        EXPECT_FALSE(SaveOcrServerSettings(s, QStringLiteral("new"), QString(300, QLatin1Char('9'))));
        EXPECT_EQ(row(QStringLiteral("OCRSERVERIP")), hostile);
    }
}

TEST_P(OcrTest, TheSettingsWindowOpensWithTheFailedValuesAndSavingRetriesNothing)
{
    writeTif("II*\0");
    OcrPeer peer(OcrPeer::Script::BusyFirst);
    setServer(QStringLiteral("127.0.0.1"), QString::number(peer.port()));
    Session s = session();
    QString shownAddress, shownPort;
    // Has to be set up before the call below, which blocks while the modal window is open; this
    // code runs inside that wait.
    whenModal([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("设置OCR服务器"));
        shownAddress = w->findChild<QLineEdit*>(QStringLiteral("edtServer"))->text();
        shownPort = w->findChild<QLineEdit*>(QStringLiteral("edtPort"))->text();
        w->findChild<QLineEdit*>(QStringLiteral("edtPort"))->setText(QStringLiteral("2700"));
        // A picture of the window is saved only when the environment names a folder for it.
        if (!qEnvironmentVariableIsEmpty("PELOR_SCREENSHOT_DIR"))
            w->grab().save(QDir(qEnvironmentVariable("PELOR_SCREENSHOT_DIR")).filePath(QStringLiteral("ocr-server.png")));
        w->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    QtOcrSettingsWindow qtWindow;
    // False although the settings were saved: the file counts as failed, and the user has to start
    // recognition again.
    EXPECT_FALSE(RecognizeTifFile(s, tif, qtWindow));
    EXPECT_EQ(shownAddress, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(shownPort, QString::number(peer.port()));
    EXPECT_EQ(row(QStringLiteral("OCRSERVERPORT")), QStringLiteral("2700"));
    EXPECT_EQ(peer.connections(), 1);
    EXPECT_FALSE(QFile::exists(txt));
}

TEST_P(OcrTest, TheWindowOpensFromTheRegistryAndCancelWritesNothing)
{
    setServer(QStringLiteral("192.168.1.9"), QStringLiteral("2501"));
    ModuleRegistry registry;
    // Enters the modules under their names, so it must come before registry.Call can find one.
    RegisterEfilesModules(registry);
    HostStub host;
    Session s = session();
    QString shown;
    whenModal([&](QWidget* w) {
        shown = w->findChild<QLineEdit*>(QStringLiteral("edtServer"))->text() + '|'
                + w->findChild<QLineEdit*>(QStringLiteral("edtPort"))->text();
        // Changing the text before cancelling gives the row check below something to catch if
        // Cancel were to save.
        w->findChild<QLineEdit*>(QStringLiteral("edtServer"))->setText(QStringLiteral("changed"));
        w->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    ASSERT_TRUE(registry.Call(QStringLiteral("TfrmSetOcrServer"), s, host));
    EXPECT_EQ(shown, QStringLiteral("192.168.1.9|2501"));
    EXPECT_EQ(row(QStringLiteral("ocrserverip")), QStringLiteral("192.168.1.9"));
}

PELOR_BOTH_BACKENDS(OcrTest);

// The viewer's settings windows from the registry, over the user's settings file.
class ViewerSettingsEntries : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // qgetenv gives an empty value both for an unset variable and for one set to nothing. The
        // flag keeps them apart, so TearDown knows whether to restore or to unset.
        hadOld = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        old = qgetenv("XDG_CONFIG_HOME");
        // Must happen before a settings window or ViewerSettings is created, so that the settings
        // file lies in the temporary folder and the user's own is left alone.
        qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(QStringLiteral("config")).toUtf8());
    }
    // The environment belongs to the whole process, so a changed value would carry over into tests
    // that run later.
    void TearDown() override
    {
        if (hadOld)
            qputenv("XDG_CONFIG_HOME", old);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    QTemporaryDir home;
    bool hadOld = false;
    QByteArray old;
    TDM_Conn dm;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd programEnd;
};

TEST_F(ViewerSettingsEntries, TheColoursAndTheOutsideViewersOpenFromTheRegistry)
{
    ModuleRegistry registry;
    RegisterEfilesModules(registry);
    HostStub host;
    // Built by hand, as this fixture has no DbTest to supply a session. The temporary folder also
    // serves as the program folder.
    Session s{dm, prompter, clock, programEnd, home.path()};
    whenModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("颜色设置"));
        w->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    ASSERT_TRUE(registry.Call(QStringLiteral("Tf_setcolor"), s, host));
    ViewerSettings settings;
    EXPECT_TRUE(settings.file().startsWith(home.path()));
    EXPECT_EQ(settings.foreColor(), 0u);
    // 16777215 is 0xFFFFFF, white, against 0 for black. The window was confirmed without changes,
    // so these are the defaults.
    EXPECT_EQ(settings.backColor(), 16777215u);
    EXPECT_TRUE(QFile::exists(settings.file()));  // 确定 wrote both values

    whenModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("文件浏览器设置"));
        auto* grid = w->findChild<QTableWidget*>(QStringLiteral("StringGrid1"));
        grid->item(0, 0)->setText(QStringLiteral("dwg"));
        w->findChild<QLineEdit*>(QStringLiteral("edtFontPath"))->setText(QStringLiteral("/fonts"));
        w->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    ASSERT_TRUE(registry.Call(QStringLiteral("Tf_FileBrowser"), s, host));
    // This object was created before the second window saved, so it must return the newly written
    // value and not an earlier one.
    EXPECT_EQ(settings.browserSuffixes(), QStringList{QStringLiteral("dwg")});
    // The font folder is read back by a separate function, which is given the dll folder below the
    // session's program folder.
    EXPECT_EQ(ReadDrawingFontFolder(QDir(home.path()).filePath(QStringLiteral("dll"))), QStringLiteral("/fonts"));
}
