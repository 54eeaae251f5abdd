// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DbRoutines.h"
#include "core/LocalFiles.h"
#include "core/Messages.h"
#include "core/Startup.h"
#include "core/schema/FirstUse.h"
#include "core/schema/SchemaStartup.h"
#include "platform/ViewerEngine.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <QTemporaryDir>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

using namespace pelor;
using namespace pelor::test;

namespace {

// The same words are expected for each way of not reaching a usable database: no connection file,
// an unknown provider, a SQLite string without a file, a pipe, or a schema that cannot be read.
const QString kConnectFailed = QStringLiteral("连接数据库失败，请检查服务器和网络设置!");
const QString kFirstUse = QStringLiteral("系统检测到是第一次使用，需要删除并重建所有数据表，确认要继续吗");

// Returns nothing because ASSERT needs a void function; after a failed open the caller still goes
// on. An existing file is replaced, and the bytes are on disk on return because QFile closes
// itself at the end of the scope.
void writeFile(const QString& dir, const QString& name, const QByteArray& bytes)
{
    QFile f(QDir(dir).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, so a comparison with expected text fails instead of
// stopping the test.
QByteArray readFile(const QString& dir, const QString& name)
{
    QFile f(QDir(dir).filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Start-ups that never reach a database.
class StartupFiles : public ::testing::Test {
protected:
    // The session works on the fixture's own objects, so a test can look at the connection, the
    // boxes and the program end after the start has returned.
    Session session() { return Session{dm, prompter, clock, programEnd, dir.path()}; }

    // Declared first and so destroyed last: the folder outlives the connection that may have a
    // file open in it.
    QTemporaryDir dir;
    TDM_Conn dm;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd programEnd;
};

// Start-ups against a fresh database whose connection file is in the program folder.
class StartupDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Without this a skipped or failed base SetUp would go on to use a test database that may
        // not exist.
        if (IsSkipped() || HasFatalFailure())
            return;
        writeFile(home(), QStringLiteral("PelorDbConf.ini"), testDb->connString().toUtf8() + "\r\n");
    }
    QString home() const { return testDb->programDir(); }

    // A new client of the same database, as a second program start would be.
    struct Client {
        // The order of the members matters: startup is destroyed first, while the connection and
        // the program end that its session uses are still there.
        TDM_Conn dm;
        ProgramEnd programEnd;
        std::unique_ptr<Startup> startup;
    };
    std::unique_ptr<Client> client()
    {
        // The client lives on the heap, so the objects its session uses keep their address when
        // the pointer is handed on. The prompter and the clock belong to the fixture and are
        // shared by all clients of a test, which is why tests clear the prompter between starts.
        auto c = std::make_unique<Client>();
        c->startup = std::make_unique<Startup>(Session{c->dm, prompter, clock, c->programEnd, home()});
        return c;
    }

    int tableCount()
    {
        const QString sql = isPostgres()
            ? QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema='public'")
            : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='table'");
        bool ok = false;
        const int n = db().scalar(sql, {}, &ok).toInt();
        // A failed query would also read as 0 tables, so the flag is checked before the number is
        // trusted.
        EXPECT_TRUE(ok) << qPrintable(db().lastError());
        return n;
    }

    // Hooks that record the order in which they ran.
    void recordAll(Startup& s, QStringList& order, bool loginOk = true)
    {
        // The list is held by reference and must outlive the Startup; loginOk is copied because
        // the parameter is gone when the hook runs. A test that replaces one of these hooks must
        // do so after this call, or its own hook is overwritten.
        s.login = [&order, loginOk](Session&) { order << "login"; return loginOk; };
        s.createMainWindow = [&order](Session&) { order << "main"; };
        s.showStartupNotice = [&order](Session&) { order << "notice"; };
        s.checkUpdateVersion = [&order](Session&, const QString& stamp) { order << "version " + stamp; };
        s.upgradeSchema = [&order](Session&) { order << "upgrade"; };
        s.checkAutoUpdate = [&order](Session&) { order << "autoupdate"; };
    }

    // The one table that a start without a probeSchema hook needs to find in order to take the
    // database as set up and ask nothing.
    static bool createCatalogue(Session& s)
    {
        return s.db().exec(QStringLiteral("CREATE TABLE S_ALL (DID int, TBLENNAME varchar(50))"));
    }
};

}  // namespace

TEST_F(StartupFiles, NoConnectionFileEndsWithTheMessage)
{
    Startup s(session());
    bool loginAsked = false;
    // Notes the call and returns true, so a start that wrongly got this far would also go on.
    s.login = [&](Session&) { return loginAsked = true; };
    EXPECT_FALSE(s.run());
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, kConnectFailed);
    EXPECT_EQ(prompter.shown()[0].caption, QStringLiteral("提示"));
    EXPECT_TRUE(programEnd.requested());
    // A start that failed ends with a code other than 0; one that the user declined ends with 0.
    EXPECT_NE(programEnd.exitCode(), 0);
    EXPECT_FALSE(loginAsked);
    EXPECT_FALSE(dm.DBServer.isOpen());
}

TEST_F(StartupFiles, UnknownProviderEndsWithTheMessage)
{
    writeFile(dir.path(), QStringLiteral("PelorDbConf.ini"),
              "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=a.mdb\r\n");
    Startup s(session());
    EXPECT_FALSE(s.run());
    EXPECT_EQ(prompter.texts(), QStringList{kConnectFailed});
    EXPECT_TRUE(programEnd.requested());
}

// A SQLite string that names no file would open a temporary database whose work is lost at
// the end: the start ends with the message, creating nothing.
TEST_F(StartupFiles, ASqliteStringWithoutAFileEndsWithTheMessage)
{
    const char* strings[] = {"Provider=SQLite;", "Provider=SQLite;Data Source=",
                             "Provider=SQLite;Data Source= '' ;", "Provider=SQLite;DataSource=archive.db",
                             "Provider=SQLite;Data Source=:memory:"};
    for (const char* conn : strings) {
        // A folder for each string, so the listing at the end shows what this string alone has
        // left behind.
        QTemporaryDir home;
        writeFile(home.path(), QStringLiteral("PelorDbConf.ini"), QByteArray(conn) + "\r\n");
        TDM_Conn conns;
        ProgramEnd end;
        prompter.clear();
        Startup s(Session{conns, prompter, clock, end, home.path()});
        bool created = false, loggedIn = false;
        // Both hooks would succeed if they were called, so it is the refused string and not a
        // failing hook that ends the start.
        s.createSystemDatabase = [&](Session&) { return created = true; };
        s.login = [&](Session&) { return loggedIn = true; };
        EXPECT_FALSE(s.run()) << conn;
        EXPECT_EQ(prompter.texts(), QStringList{kConnectFailed}) << conn;
        EXPECT_TRUE(end.requested()) << conn;
        EXPECT_FALSE(created || loggedIn) << conn;
        // Opening a SQLite database creates its file, so a listing with nothing but the connection
        // file shows that the string was refused before any file was opened.
        EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
                  QStringList{"PelorDbConf.ini"})
            << conn;
    }
}

// "否" at the first-use question: a database file that this start made and that holds nothing
// goes again; one that was there before stays, whatever it holds.
TEST_F(StartupFiles, FirstUseDeclinedRemovesTheFileItCreated)
{
    struct Case {
        const char* what;
        bool existed;
        // In the order of QDir, which sorts by name and ignores case: archive.db comes before
        // PelorDbConf.ini.
        QStringList left;
    } cases[] = {
        {"made by this start", false, {"PelorDbConf.ini"}},
        {"there before", true, {"archive.db", "PelorDbConf.ini"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir home;
        writeFile(home.path(), QStringLiteral("PelorDbConf.ini"),
                  "Provider=SQLite;Data Source=archive.db\r\n");
        // A file of zero bytes is a valid SQLite database without tables, so the first-use
        // question is asked in this case as well. What differs is who made the file.
        if (c.existed)
            writeFile(home.path(), QStringLiteral("archive.db"), {});
        TDM_Conn conns;
        ProgramEnd end;
        prompter.clear();
        prompter.queueAnswers({false});
        Startup s(Session{conns, prompter, clock, end, home.path()});
        // Not reached after "否"; if it were, it would report a success without making a table.
        s.createSystemDatabase = [](Session&) { return true; };
        EXPECT_FALSE(s.run());
        EXPECT_EQ(prompter.texts(), QStringList{kFirstUse});
        EXPECT_EQ(end.exitCode(), 0);
        EXPECT_FALSE(conns.DBServer.isOpen());
        EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), c.left);
    }
    // A start that created the file and then its tables keeps it.
    QTemporaryDir home;
    writeFile(home.path(), QStringLiteral("PelorDbConf.ini"), "Provider=SQLite;Data Source=archive.db\r\n");
    TDM_Conn conns;
    ProgramEnd end;
    prompter.clear();
    prompter.queueAnswers({true});
    Startup s(Session{conns, prompter, clock, end, home.path()});
    // Makes one real table, so the file is no longer empty when the start ends.
    s.createSystemDatabase = [](Session& session) {
        return session.db().exec(QStringLiteral("CREATE TABLE S_ALL (DID int)"));
    };
    // A cancelled login also ends the start, but after the schema was made: the clean-up for a
    // declined first use must not touch this file.
    s.login = [](Session&) { return false; };
    EXPECT_FALSE(s.run());
    EXPECT_TRUE(QFileInfo::exists(QDir(home.path()).filePath(QStringLiteral("archive.db"))));
}

// A database file this user may read but not write: one box that says so and the end, before
// the login or the upgrade would fail on it one after the other.
TEST_F(StartupFiles, ReadOnlyDatabaseFileIsSaidOnceAndEnds)
{
    // Two reasons for root: it may start the worker as another user, and it is itself not held
    // back by permission bits, so the refusal can be seen through another user alone.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs the right to run a program as another user";
    using P = QFileDevice;
    const P::Permissions readAll = P::ReadOwner | P::ReadUser | P::ReadGroup | P::ReadOther;
    const P::Permissions writeAll = P::WriteOwner | P::WriteUser | P::WriteGroup | P::WriteOther;
    const P::Permissions enterAll = P::ExeOwner | P::ExeUser | P::ExeGroup | P::ExeOther;
    struct Case {
        const char* what;
        // The third case is refused although the file is writable: SQLite creates its journal
        // beside the database and needs a writable folder for it.
        P::Permissions file, folder;
    } cases[] = {
        {"file read-only, folder writable", readAll, readAll | writeAll | enterAll},
        {"file and folder read-only", readAll, readAll | enterAll},
        {"file writable, folder read-only", readAll | writeAll, readAll | enterAll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir home;
        writeFile(home.path(), QStringLiteral("PelorDbConf.ini"), "Provider=SQLite;Data Source=archive.db\r\n");
        // The real schema steps run below, and this gives them the first password of the super
        // user.
        writeFile(home.path(), QStringLiteral("设置.ini"), "[超级用户初始密码]\n超级用户初始密码=pw\n");
        {
            // The database as the first use of its owner made it.
            TDM_Conn conns;
            ProgramEnd end;
            prompter.clear();
            prompter.queueAnswers({true});
            Startup s(Session{conns, prompter, clock, end, home.path()});
            // The real steps and not a stub, so the second user meets a complete schema and the
            // start cannot stop at a first-use question instead.
            WireSchemaSteps(s);
            s.login = [](Session&) { return false; };
            EXPECT_FALSE(s.run());
            ASSERT_EQ(prompter.texts(), QStringList{kFirstUse});
        }
        const QString file = QDir(home.path()).filePath(QStringLiteral("archive.db"));
        // The connection of the first start was closed at the end of the block above, so no open
        // handle from before the change is left.
        ASSERT_TRUE(QFile::setPermissions(file, c.file));
        for (const char* name : {"PelorDbConf.ini", "设置.ini"})
            ASSERT_TRUE(QFile::setPermissions(QDir(home.path()).filePath(QString::fromUtf8(name)), readAll));
        // QTemporaryDir makes its folder for the owner alone. Without the right to enter it the
        // other user would fail on the connection file and never come to the database.
        ASSERT_TRUE(QFile::setPermissions(home.path(), c.folder));

        QProcess other;
        other.start(QStringLiteral(PELOR_CLIENT_WORKER), {"start", home.path(), "nobody"});
        ASSERT_TRUE(other.waitForFinished(60000));
        const QByteArray err = other.readAllStandardError();
        EXPECT_EQ(other.exitCode(), 1) << err.constData();
        // The whole output is compared, so a second box from the login or the upgrade would fail
        // the test.
        EXPECT_EQ(QString::fromUtf8(other.readAllStandardOutput()),
                  "box: " + ReadOnlyDatabaseMessage() + "\n") << err.constData();
        EXPECT_TRUE(err.contains("cannot be written")) << err.constData();
        // Gives the owner the right to write again, which removing the folder's content needs.
        QFile::setPermissions(home.path(), P::ReadOwner | P::WriteOwner | P::ExeOwner);
    }
}

// A connection file or key file that is a pipe is refused at once instead of blocking the start.
TEST_F(StartupFiles, AConnectionOrKeyFileThatIsAPipeIsRefused)
{
    const struct {
        const char* pipe;
        bool scrambled;
    } cases[] = {{"PelorDbConf.ini", false}, {"pelor.key", true}};
    for (const auto& c : cases) {
        QTemporaryDir home;
        // The key file is needed when the password scrambling is switched on. The connection file
        // is then an ordinary one with an even number of digits, so that the pipe is the one thing
        // wrong.
        if (c.scrambled) {
            writeFile(home.path(), QStringLiteral("设置.ini"), "[数据库密码加密]\n数据库密码加密=有效\n");
            writeFile(home.path(), QStringLiteral("PelorDbConf.ini"), "4142\r\n");
        }
        const QString fifo = QDir(home.path()).filePath(QLatin1String(c.pipe));
        // Opening a pipe for reading waits until somebody opens it for writing. Nobody does here,
        // so a start that simply opened it would hang.
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0) << c.pipe;
        TDM_Conn conns;
        ProgramEnd end;
        prompter.clear();
        Startup s(Session{conns, prompter, clock, end, home.path()});
        EXPECT_FALSE(s.run()) << c.pipe;
        // A key file that is refused has no message of its own; the user sees the same box as for
        // the connection file.
        EXPECT_EQ(prompter.texts(), QStringList{kConnectFailed}) << c.pipe;
        EXPECT_TRUE(end.requested()) << c.pipe;
    }
}

TEST_F(StartupFiles, OddScrambledFileShowsBothMessages)
{
    writeFile(dir.path(), QStringLiteral("设置.ini"), "[数据库密码加密]\n数据库密码加密=有效\n");
    // Three digits cannot be pairs. The decoding shows its own box first, and then the failed
    // connection shows the general one.
    writeFile(dir.path(), QStringLiteral("PelorDbConf.ini"), "ABC\r\n");
    Startup s(session());
    EXPECT_FALSE(s.run());
    EXPECT_EQ(prompter.texts(), (QStringList{QStringLiteral("密文错误！"), kConnectFailed}));
    EXPECT_TRUE(programEnd.requested());
}

TEST_F(StartupFiles, TwoExceptionsInOneSecondGiveTwoLinesWithOneStamp)
{
    // The line from before ends with a carriage return and must come through unchanged: the log is
    // appended to, not rewritten.
    writeFile(dir.path(), QStringLiteral("SysError.LOG"), "2025-12-31-23-59-59earlier\r\n");
    clock.set(QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6, 100)));
    Startup s(session());
    EXPECT_TRUE(s.recordUnhandledException(QStringLiteral("Access violation")));
    // Still in the same second, 800 milliseconds later. The stamp has no fraction, so both lines
    // carry the same one, and the second must not replace the first.
    clock.set(QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6, 900)));
    EXPECT_TRUE(s.recordUnhandledException(QStringLiteral("档案 \"D_FILE1\" 打开失败")));
    EXPECT_EQ(QString::fromUtf8(readFile(dir.path(), QStringLiteral("SysError.LOG"))),
              QStringLiteral("2025-12-31-23-59-59earlier\r\n"
                             "2026-02-03-04-05-06Access violation\n"
                             "2026-02-03-04-05-06档案 \"D_FILE1\" 打开失败\n"));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(StartupFiles, ExceptionLogIsCreatedAndKeepsOneLinePerException)
{
    Startup s(session());
    // The line break inside the message becomes a space, so that a line of the log is always one
    // exception. The stamp is the time at which the fake clock starts.
    EXPECT_TRUE(s.recordUnhandledException(QStringLiteral("first\nsecond")));
    EXPECT_EQ(readFile(dir.path(), QStringLiteral("SysError.LOG")),
              QByteArray("2026-01-01-09-00-00first second\n"));
}

TEST_F(StartupFiles, UnwritableExceptionLogIsShown)
{
    // The log cannot be created because its folder does not exist.
    Startup s(Session{dm, prompter, clock, programEnd, dir.path() + QStringLiteral("/missing/folder")});
    EXPECT_FALSE(s.recordUnhandledException(QStringLiteral("boom")));
    ASSERT_EQ(prompter.shown().size(), 1);
    // The box carries the exception's text, which would otherwise be lost together with the log.
    EXPECT_TRUE(prompter.shown()[0].text.contains(QStringLiteral("boom")));
    EXPECT_EQ(prompter.shown()[0].caption, QStringLiteral("警告"));
}

TEST_F(StartupFiles, ViewerEngineLoadsOnceAndTheShutDownReleasesIt)
{
    const QString cwd = QDir::currentPath();
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("dll"));
    ASSERT_TRUE(LoadViewerEngine(folder, &prompter));
    EXPECT_TRUE(ViewerEngineLoaded());
    EXPECT_EQ(ViewerEngineFolder(), folder);
    // Remembered before the shutdown, so that the folder can still be looked for after the engine
    // is gone.
    const QString work = ViewerEngineWorkDir();
    EXPECT_TRUE(QFileInfo(work).isDir());
    // The false here means that the engine is in use already, not that something broke: no box is
    // shown for it.
    EXPECT_FALSE(LoadViewerEngine(folder, &prompter));  // loaded already: nothing happens
    EXPECT_EQ(QDir::currentPath(), cwd);                // the process keeps its current folder
    Startup s(session());
    // The engine belongs to the process and not to this Startup, so it is released even though run
    // was not called. An engine left loaded would be found by the next test.
    s.shutDown();
    EXPECT_FALSE(ViewerEngineLoaded());
    EXPECT_FALSE(QFileInfo::exists(work));  // the engine's work folder goes with it
    EXPECT_TRUE(FreeViewerEngine(&prompter));  // nothing loaded: freeing succeeds
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_FALSE(programEnd.requested());
}

TEST_P(StartupDb, FirstUseDeclinedEndsWithNothingCreated)
{
    // Counted over the fixture's connection, which stays open while the client's own is closed.
    const int before = tableCount();
    auto c = client();
    bool created = false, loginAsked = false;
    c->startup->createSystemDatabase = [&](Session&) { return created = true; };
    c->startup->login = [&](Session&) { return loginAsked = true; };
    prompter.queueAnswers({false});
    EXPECT_FALSE(c->startup->run());
    EXPECT_EQ(prompter.texts(), QStringList{kFirstUse});
    EXPECT_EQ(prompter.shown()[0].caption, QStringLiteral("询问"));
    EXPECT_TRUE(c->programEnd.requested());
    EXPECT_EQ(c->programEnd.exitCode(), 0);
    EXPECT_FALSE(created);
    EXPECT_FALSE(loginAsked);
    EXPECT_FALSE(c->dm.DBServer.isOpen());
    EXPECT_EQ(tableCount(), before);
    EXPECT_FALSE(TableExists(db(), QStringLiteral("S_ALL")));
}

TEST_P(StartupDb, FirstUseAcceptedWithoutASchemaBuilderEnds)
{
    const int before = tableCount();
    auto c = client();
    bool loginAsked = false;
    c->startup->login = [&](Session&) { return loginAsked = true; };
    prompter.queueAnswers({true});
    // No createSystemDatabase hook is set. The accepted question then ends the start before the
    // login, and the run is not marked.
    EXPECT_FALSE(c->startup->run());
    EXPECT_TRUE(c->programEnd.requested());
    EXPECT_FALSE(loginAsked);
    EXPECT_EQ(c->dm.Tag, 0);
    EXPECT_EQ(tableCount(), before);
}

TEST_P(StartupDb, FirstUseCreatesAndMarksTheRun)
{
    auto c = client();
    QStringList order;
    // The login is recorded and then refused, so the start stops there and the steps after it do
    // not blur the order.
    recordAll(*c->startup, order, false);
    c->startup->createSystemDatabase = [&order](Session& s) { order << "create"; return createCatalogue(s); };
    prompter.queueAnswers({true});
    EXPECT_FALSE(c->startup->run());  // the login is cancelled
    EXPECT_EQ(order, (QStringList{"create", "login"}));
    // The mark of a run that created the schema. It is set although the login was cancelled
    // afterwards, and it belongs to this client: the next one starts at 0 again.
    EXPECT_EQ(c->dm.Tag, 1000);
    EXPECT_TRUE(c->programEnd.requested());
    EXPECT_EQ(c->programEnd.exitCode(), 0);
    EXPECT_TRUE(TableExists(db(), QStringLiteral("S_ALL")));

    // The next start asks nothing and creates nothing.
    prompter.clear();
    order.clear();
    auto again = client();
    recordAll(*again->startup, order, false);
    // Set again so that a second creation would show up in the order.
    again->startup->createSystemDatabase = [&order](Session&) { order << "create"; return true; };
    EXPECT_FALSE(again->startup->run());
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(order, QStringList{"login"});
    EXPECT_EQ(again->dm.Tag, 0);
}

TEST_P(StartupDb, FirstUseThatStoppedIsOfferedForCompletion)
{
    const QString complete =
        QStringLiteral("系统检测到上次的数据表创建没有完成，需要补建其余的数据表，确认要继续吗");
    // S_ALL alone would count as a finished database; the incomplete state comes from the probe
    // hook below.
    run("CREATE TABLE S_ALL (DID int)");
    bool completeNow = false;
    // One start with the given answer. The client is returned because its exit code and mark are
    // read after the run; the result of run is left aside, as the refused login makes it false
    // each time.
    auto start = [&](bool answer, QStringList& order) {
        auto c = client();
        recordAll(*c->startup, order, false);
        c->startup->probeSchema = [&](Session&, QString*) {
            return completeNow ? SchemaAtStart::Complete : SchemaAtStart::Incomplete;
        };
        // Creating also switches the probe's answer to Complete, so the third start finds what the
        // second one made.
        c->startup->createSystemDatabase = [&](Session&) { order << "create"; return completeNow = true; };
        prompter.queueAnswers({answer});
        c->startup->run();
        return c;
    };

    // No: the end, nothing made.
    QStringList order;
    auto declined = start(false, order);
    EXPECT_EQ(prompter.texts(), QStringList{complete});
    EXPECT_TRUE(order.isEmpty());
    EXPECT_EQ(declined->programEnd.exitCode(), 0);
    // Yes: the rest is made, and the run is marked as one that created the schema.
    prompter.clear();
    auto accepted = start(true, order);
    EXPECT_EQ(prompter.texts(), QStringList{complete});
    EXPECT_EQ(order, (QStringList{"create", "login"}));
    EXPECT_EQ(accepted->dm.Tag, 1000);
    // Complete: nothing is asked.
    prompter.clear();
    order.clear();
    // The queued answer is not used here, since no question is asked.
    auto later = start(true, order);
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(order, QStringList{"login"});
    EXPECT_EQ(later->dm.Tag, 0);
}

// What the probe finds decides: an unreadable database is the connection message, never a
// first use; dropped tables are made again without a question.
TEST_P(StartupDb, TheProbeDecidesBetweenMessageRepairAndQuestions)
{
    const struct {
        SchemaAtStart found;
        QStringList order;
        // The boxes expected; an empty list means that the case has to pass without a word to the
        // user.
        QStringList texts;
        bool runs;
    } cases[] = {
        {SchemaAtStart::Unreadable, {}, {kConnectFailed}, false},
        {SchemaAtStart::TablesDropped, {"remake", "login", "main", "upgrade", "autoupdate"}, {}, true},
        {SchemaAtStart::Complete, {"login", "main", "upgrade", "autoupdate"}, {}, true},
    };
    for (const auto& c : cases) {
        prompter.clear();
        QStringList order;
        // The local name hides the fixture's method, so the method has to be called through this.
        auto client = this->client();
        recordAll(*client->startup, order);
        client->startup->probeSchema = [&](Session&, QString* cause) {
            *cause = QStringLiteral("database is locked");
            return c.found;
        };
        client->startup->remakeDroppedTables = [&](Session&) {
            order << "remake";
            return true;
        };
        client->startup->createSystemDatabase = [&](Session&) {
            order << "create";
            return true;
        };
        EXPECT_EQ(client->startup->run(), c.runs);
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(prompter.texts(), c.texts);
        // Making dropped tables again is a repair and not a first use, so it leaves no mark
        // either.
        EXPECT_EQ(client->dm.Tag, 0);
    }
}

TEST_P(StartupDb, FailedSchemaCreationEnds)
{
    auto c = client();
    QStringList order;
    recordAll(*c->startup, order);
    // After a failed creation there is no login on half a schema: the order stays empty, the code
    // is not 0 and the mark is not set.
    c->startup->createSystemDatabase = [](Session&) { return false; };
    prompter.queueAnswers({true});
    EXPECT_FALSE(c->startup->run());
    EXPECT_TRUE(order.isEmpty());
    EXPECT_NE(c->programEnd.exitCode(), 0);
    EXPECT_EQ(c->dm.Tag, 0);
}

TEST_P(StartupDb, StepsRunInOrder)
{
    run("CREATE TABLE S_ALL (DID int)");
    // The order of the rows matters because the settings file stays in the folder: the row without
    // one must come first, and each later row overwrites the file of the row before.
    struct Case { const char* settings; QStringList want; } cases[] = {
        {nullptr, {"login", "main", "upgrade", "autoupdate"}},
        {"[登陆提示借阅信息]\n登陆提示借阅信息=有效\n[软件自动更新]\n软件自动更新=有效\n",
         {"login", "main", "notice", "version 2008-05-08", "upgrade", "autoupdate"}},
        {"[登陆提示借阅信息]\n登陆提示借阅信息=无效\n[软件自动更新]\n软件自动更新=有效\n",
         {"login", "main", "version 2008-05-08", "upgrade", "autoupdate"}},
    };
    for (const auto& cs : cases) {
        // Without the file neither the notice nor the version check runs, so both are off unless
        // they are switched on. The automatic update at the end has its hook called in each row,
        // whatever the setting says.
        if (cs.settings)
            writeFile(home(), QStringLiteral("设置.ini"), cs.settings);
        auto c = client();
        QStringList order;
        recordAll(*c->startup, order);
        EXPECT_TRUE(c->startup->run()) << cs.settings;
        EXPECT_EQ(order, cs.want) << cs.settings;
        EXPECT_FALSE(c->programEnd.requested());
        EXPECT_TRUE(c->dm.DBServer.isOpen());
        EXPECT_EQ(c->dm.Tag, 0);
    }
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_P(StartupDb, AnUpdaterEndsTheStartAtOnce)
{
    run("CREATE TABLE S_ALL (DID int)");
    writeFile(home(), QStringLiteral("设置.ini"), "[软件自动更新]\n软件自动更新=有效\n");
    auto c = client();
    QStringList order;
    recordAll(*c->startup, order);
    c->startup->checkUpdateVersion = [&](Session& s, const QString&) {
        order << "version";
        // Asks for the end from inside a step. The start has to look at this request after the
        // step: the upgrade must not run, and the connection must be closed for the updater.
        s.programEnd.request(0);
    };
    EXPECT_FALSE(c->startup->run());
    EXPECT_EQ(order, (QStringList{"login", "main", "version"}));
    EXPECT_TRUE(c->programEnd.requested());
    EXPECT_FALSE(c->dm.DBServer.isOpen());

    auto d = client();
    order.clear();
    recordAll(*d->startup, order);
    // The same in the last step, where nothing is left to skip: run must still return false and
    // close the connection instead of reporting a good start.
    d->startup->checkAutoUpdate = [&](Session& s) { order << "autoupdate"; s.programEnd.request(0); };
    EXPECT_FALSE(d->startup->run());
    EXPECT_EQ(order.last(), QStringLiteral("autoupdate"));
    EXPECT_FALSE(d->dm.DBServer.isOpen());
}

TEST_P(StartupDb, NoticeErrorsAreSwallowed)
{
    run("CREATE TABLE S_ALL (DID int)");
    // Both settings are on, so the version check would run if the notice did not throw.
    writeFile(home(), QStringLiteral("设置.ini"),
              "[登陆提示借阅信息]\n登陆提示借阅信息=有效\n[软件自动更新]\n软件自动更新=有效\n");
    auto c = client();
    QStringList order;
    recordAll(*c->startup, order);
    c->startup->showStartupNotice = [&](Session&) {
        order << "notice";
        // The exception has to be caught inside run; if it got out, the test itself would fail.
        throw std::runtime_error("no S_BORROW");
    };
    EXPECT_TRUE(c->startup->run());
    // The version check was in the same step and is skipped with it; the start goes on.
    EXPECT_EQ(order, (QStringList{"login", "main", "notice", "upgrade", "autoupdate"}));
}

TEST_P(StartupDb, ExitQuestion)
{
    // The type of the time column comes from the dialect, because the two backends name it
    // differently.
    run(QStringLiteral("CREATE TABLE S_LOGIN (DID int, USERCODE varchar(64), LOGOUTTIME %1)")
            .arg(db().dialect().columnType(11, QString())));
    run("INSERT INTO S_LOGIN (DID, USERCODE) VALUES (1, 'A')");
    run("INSERT INTO S_LOGIN (DID, USERCODE) VALUES (2, 'B')");
    Startup s(session());
    int freed = 0;
    s.freeCurrentModule = [&] { ++freed; };

    prompter.queueAnswers({false});
    EXPECT_FALSE(s.confirmExit(2));
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("确认要退出系统吗?")});
    // With "否" the program goes on, so the open module must not be freed and no logout may be
    // written.
    EXPECT_EQ(freed, 0);
    EXPECT_EQ(count("S_LOGIN", "LOGOUTTIME IS NOT NULL"), 0);

    prompter.queueAnswers({true});
    EXPECT_TRUE(s.confirmExit(-1));  // no login row: nothing written
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(count("S_LOGIN", "LOGOUTTIME IS NOT NULL"), 0);

    // A module that fails while it is freed must not keep the program open, nor keep the logout
    // time from being written.
    s.freeCurrentModule = [&] { ++freed; throw std::runtime_error("module gone"); };
    prompter.queueAnswers({true});
    EXPECT_TRUE(s.confirmExit(2));
    EXPECT_EQ(freed, 2);
    // Together with the next check: exactly one row was stamped, and it is the row of this login
    // and not that of the other user.
    EXPECT_EQ(count("S_LOGIN", "LOGOUTTIME IS NOT NULL"), 1);
    EXPECT_EQ(count("S_LOGIN", "DID=2 AND LOGOUTTIME IS NOT NULL"), 1);
}

TEST_P(StartupDb, LogoutTimeWithoutItsTableChangesNothing)
{
    SetLogoutTime(db(), clock, 5);  // no S_LOGIN: the error is kept to itself
    // On PostgreSQL a failed statement inside an open transaction blocks all that follow. The new
    // table shows that the missing S_LOGIN has left the connection usable.
    EXPECT_TRUE(db().exec(QStringLiteral("CREATE TABLE T_AFTER (N int)")));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// Closing while another program holds the database: the close waits, with the progress window
// shown, and writes. When the wait runs out the time is kept in the program folder, stderr says
// why, and the next start writes it.
TEST_P(StartupDb, LogoutTimeWaitsForAnotherProgramOrIsKeptForTheNextStart)
{
    // Needed for the start at the end of this test, which would otherwise ask the first-use
    // question.
    run("CREATE TABLE S_ALL (DID int)");
    run(QStringLiteral("CREATE TABLE S_LOGIN (DID int, USERCODE varchar(64), LOGOUTTIME %1)")
            .arg(db().dialect().columnType(11, QString())));
    run("INSERT INTO S_LOGIN (DID, USERCODE) VALUES (2, 'B')");
    const QString kept = QDir(home()).filePath(QStringLiteral("pelor-logout.txt"));
    // Starts a second program that holds the database for the given time. It writes "held" once it
    // has it, and waiting for that line makes sure the close begins while the database is really
    // taken.
    auto hold = [&](QProcess& holder, int ms) {
        holder.start(QStringLiteral(PELOR_CLIENT_WORKER),
                     {"hold", testDb->connString(), home(), QString::number(ms)});
        ASSERT_TRUE(holder.waitForReadyRead(20000)) << holder.readAllStandardError().constData();
        ASSERT_EQ(holder.readLine().trimmed(), "held");
    };
    auto closing = [&](Client& c, SilentProgress& progress) {
        // The client does not go through run here, so it is connected by hand before it is closed.
        EXPECT_TRUE(c.dm.Connect(testDb->connString(), home()));
        prompter.queueAnswers({true});
        EXPECT_TRUE(c.startup->confirmExit(2, &progress));
        EXPECT_TRUE(progress.started());
        EXPECT_TRUE(progress.finished());
    };

    {
        QProcess holder;
        // Released after 1.5 seconds, within the standard wait, so the time goes straight into the
        // table and no file is left.
        hold(holder, 1500);
        auto c = client();
        SilentProgress progress;
        closing(*c, progress);
        EXPECT_EQ(count("S_LOGIN", "DID=2 AND LOGOUTTIME IS NOT NULL"), 1);
        EXPECT_FALSE(QFileInfo::exists(kept));
        EXPECT_TRUE(holder.waitForFinished(20000));
    }

    // Empties the column again, so that the second round cannot pass on the time written in the
    // first.
    run("UPDATE S_LOGIN SET LOGOUTTIME=NULL");
    {
        QProcess holder;
        hold(holder, 4000);
        auto c = client();
        // Far shorter than the 4 seconds of the holder, so the wait is sure to run out.
        c->startup->logoutWaitMs = 300;
        SilentProgress progress;
        testing::internal::CaptureStderr();
        closing(*c, progress);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("logout time of login 2 could not be written"), std::string::npos) << err;
        EXPECT_EQ(count("S_LOGIN", "LOGOUTTIME IS NOT NULL"), 0);
        // The other program must be gone before the next start, which has to find the database
        // free.
        EXPECT_TRUE(holder.waitForFinished(20000));
    }
    // One line with three fields parted by tabs: the login row, the time and the database it
    // belongs to.
    const QList<QByteArray> fields = readFile(home(), QStringLiteral("pelor-logout.txt")).trimmed().split('\t');
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[0], "2");
    const QDateTime stamp = QDateTime::fromString(QString::fromLatin1(fields[1]), "yyyy-MM-dd HH:mm:ss");
    ASSERT_TRUE(stamp.isValid());
    // A time kept for another database stays for that one.
    const QByteArray foreign = "7\t2026-01-01 10:00:00\tother:5432/archive\n";
    ASSERT_TRUE(AppendLine(kept, QString::fromLatin1(foreign.trimmed()), false));

    auto next = client();
    QStringList order;
    recordAll(*next->startup, order);
    EXPECT_TRUE(next->startup->run());
    // The row gets the time that was kept when the program closed, not the time of the start that
    // writes it.
    EXPECT_EQ(AsDateTime(db().scalar("SELECT LOGOUTTIME FROM S_LOGIN WHERE DID=2")), stamp);
    // The line that was written is taken out and the foreign one stays, byte for byte, so the time
    // is not written again at each start.
    EXPECT_EQ(readFile(home(), QStringLiteral("pelor-logout.txt")), foreign);
    // The two exit questions, nothing at the start.
    EXPECT_EQ(prompter.texts(), QStringList(2, QStringLiteral("确认要退出系统吗?")));
}

// Two clients logging in at the same moment, as the super user on a new database: both log in,
// and no statement fails inside either login's transaction.
TEST_P(StartupDb, TwoClientsLogInAtOnce)
{
    // Whether two logins collide is a matter of timing, so one good round proves little. Each
    // round has a new database, because the first login on it is the case to test.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        TestDatabase fresh(backend());
        ASSERT_TRUE(fresh.ok());
        TDM_Conn conn;
        ASSERT_TRUE(conn.Connect(fresh.connString(), fresh.programDir()));
        // Creates the schema with "pw" as the super user's password, which both workers then log
        // in with.
        ASSERT_TRUE(CreateSystemDatabase(Session{conn, prompter, clock, programEnd, fresh.programDir()},
                                         {[] { return QStringLiteral("pw"); }, true}));
        // With the directory login switched off, the password is checked against the database.
        writeFile(fresh.programDir(), QStringLiteral("设置.ini"), "[AD用户认证]\nAD用户认证=无效\n");
        writeFile(fresh.programDir(), QStringLiteral("PelorDbConf.ini"), fresh.connString().toUtf8() + "\r\n");
        QProcess a, b;
        // A moment one second ahead, given to both workers: each can finish starting up and then
        // log in at the same time as the other.
        const QString start = QString::number(QDateTime::currentMSecsSinceEpoch() + 1000);
        const QStringList args = {"login", fresh.programDir(), start, "root", "pw"};
        a.start(QStringLiteral(PELOR_CLIENT_WORKER), args);
        b.start(QStringLiteral(PELOR_CLIENT_WORKER), args);
        for (QProcess* p : {&a, &b}) {
            ASSERT_TRUE(p->waitForFinished(120000));
            const QByteArray out = p->readAllStandardOutput(), err = p->readAllStandardError();
            EXPECT_EQ(p->exitCode(), 0) << out.constData() << err.constData();
            // PostgreSQL reports this for statements sent after one has failed in the same
            // transaction. A login can end well and still have had such an error inside, so the
            // exit code alone is not enough.
            EXPECT_FALSE(err.contains("transaction is aborted")) << err.constData();
            EXPECT_FALSE(err.contains("Unable to free statement")) << err.constData();
        }
        // One open row for each login: neither may overwrite the other's row or close it as left
        // over.
        EXPECT_EQ(conn.DBServer.scalar("SELECT COUNT(*) FROM S_LOGIN WHERE LOGOUTTIME IS NULL").toInt(), 2);
    }
}

PELOR_BOTH_BACKENDS(StartupDb);
