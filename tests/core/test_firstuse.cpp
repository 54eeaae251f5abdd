// SPDX-License-Identifier: GPL-3.0-or-later
// The first use of a database through the start-up: the first-use set, a first use that stops
// at a failing table and its completion at a later start, the super user's password, and the
// boxes held while the schema lock is taken.
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/Startup.h"
#include "core/schema/FirstUse.h"
#include "core/schema/SchemaStartup.h"
#include "core/schema/SchemaSigns.h"
#include "core/schema/SchemaWork.h"
#include "core/mainwindow/ShowRegistrations.h"
#include "schema_snapshot.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace pelor;
using namespace pelor::test;

namespace {

const QString kFirstUse = QStringLiteral("系统检测到是第一次使用，需要删除并重建所有数据表，确认要继续吗");
const QString kComplete =
    QStringLiteral("系统检测到上次的数据表创建没有完成，需要补建其余的数据表，确认要继续吗");

class FirstUseTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        writeFile(QStringLiteral("PelorDbConf.ini"), testDb->connString().toUtf8() + "\r\n");
    }

    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(QDir(testDb->programDir()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void setPassword(const char* password)
    {
        writeFile(QStringLiteral("设置.ini"),
                  QByteArray("[超级用户初始密码]\n超级用户初始密码=") + password + "\n");
    }

    // A program start with the real schema steps; the login records what the database held.
    struct Client {
        TDM_Conn dm;
        ProgramEnd programEnd;
        std::unique_ptr<Startup> startup;
        bool loggedIn = false;
        int catalogueRowsAtLogin = -1;
    };
    std::unique_ptr<Client> client()
    {
        auto c = std::make_unique<Client>();
        c->startup = std::make_unique<Startup>(
            Session{c->dm, prompter, clock, c->programEnd, testDb->programDir()});
        WireSchemaSteps(*c->startup);
        Client* raw = c.get();
        c->startup->login = [raw](Session& s) {
            raw->loggedIn = true;
            raw->catalogueRowsAtLogin = s.db().scalar(QStringLiteral("SELECT COUNT(*) FROM S_ALL")).toInt();
            return true;
        };
        return c;
    }

    // A first start on the empty database, with yes to the first use and a login.
    void startOnce()
    {
        setPassword("pw");
        prompter.queueAnswers({true});
        ASSERT_TRUE(client()->startup->run()) << qPrintable(prompter.texts().join(" | "));
    }

    QStringList allFirstUseTables()
    {
        QStringList all = QStringList{"S_ALL"} + FirstUseSystemTables() + FirstUseParameterTables()
                          + FirstUseDocumentTables() + QStringList{"E_FILEQT1", "E_FILEQT2"};
        all.removeDuplicates();
        return all;
    }

    QVariant value(const QString& sql)
    {
        bool ok = false;
        const QVariant v = db().scalar(sql, {}, &ok);
        EXPECT_TRUE(ok) << qPrintable(sql) << ": " << qPrintable(db().lastError());
        return v;
    }
};

}  // namespace

TEST_P(FirstUseTest, EmptyDatabaseThroughTheStartUp)
{
    setPassword("root-secret");
    auto c = client();
    prompter.queueAnswers({true});
    ASSERT_TRUE(c->startup->run()) << qPrintable(prompter.texts().join(" | "));
    EXPECT_EQ(prompter.texts(), QStringList{kFirstUse});
    EXPECT_EQ(c->dm.Tag, 1000);
    EXPECT_TRUE(c->loggedIn);
    // First use made the set, the upgrade after the login the rest.
    EXPECT_EQ(c->catalogueRowsAtLogin, 59);
    EXPECT_EQ(count("S_ALL"), 75);
    for (const QString& t : allFirstUseTables())
        EXPECT_TRUE(IsTableMade(db(), t) || t == "S_ALL") << qPrintable(t);
    EXPECT_TRUE(IsFirstUseComplete(db()));
    EXPECT_EQ(value("SELECT PASSWD FROM S_USER WHERE USERCODE='ROOT'").toString(),
              LoginPasswordForm(QStringLiteral("root-secret"), true));
    EXPECT_EQ(count("P_MJ"), 4);
    EXPECT_EQ(count("P_BGQX"), 3);
    EXPECT_EQ(count("W_WJKGL"), 2);
    EXPECT_EQ(count("S_QZH"), 1);
    EXPECT_EQ(count("S_ROLE"), 2);

    // The next start asks nothing, and its upgrade changes nothing but the empty rule notes.
    run("INSERT INTO S_GZOPER(DID,GID) VALUES(1,7)");
    const QStringList before = SchemaSnapshot(db());
    prompter.clear();
    auto again = client();
    ASSERT_TRUE(again->startup->run());
    EXPECT_TRUE(prompter.shown().isEmpty()) << qPrintable(prompter.texts().join(" | "));
    EXPECT_EQ(again->dm.Tag, 0);
    EXPECT_EQ(SnapshotDiff(before, SchemaSnapshot(db())), QStringList());
    EXPECT_EQ(value("SELECT BZ FROM S_GZOPER WHERE DID=1").toString(), QStringLiteral("0"));
}

TEST_P(FirstUseTest, PasswordNotDigestedWhenTheInstallationSaysSo)
{
    writeFile(QStringLiteral("设置.ini"), "[超级用户初始密码]\n超级用户初始密码= plain \n"
                                          "[用户登录密码加密]\n用户登录密码加密=无效\n");
    const SuperUserPasswordSource source = InstallationPasswordSource(testDb->programDir());
    EXPECT_FALSE(source.digest);
    ASSERT_TRUE(CreateSystemDatabase(session(), source));
    // Stored as configured: the blanks are part of it.
    EXPECT_EQ(value("SELECT PASSWD FROM S_USER WHERE DID=1").toString(), QStringLiteral(" plain "));
    // Without the file: no value (asked), digest on.
    const SuperUserPasswordSource none = InstallationPasswordSource(testDb->programDir() + "/none");
    EXPECT_TRUE(none.digest);
    EXPECT_EQ(none.setting(), QString());
}

TEST_P(FirstUseTest, CancelledPasswordMakesNothing)
{
    const int before = TableNames(db()).size();
    auto c = client();
    prompter.queueAnswers({true});  // no password in the installation, and the ask is cancelled
    EXPECT_FALSE(c->startup->run());
    EXPECT_EQ(prompter.shown().size(), 2);  // the first-use question and the password prompt
    EXPECT_FALSE(c->loggedIn);
    EXPECT_NE(c->programEnd.exitCode(), 0);
    EXPECT_EQ(TableNames(db()).size(), before);
    EXPECT_FALSE(TableExists(db(), "S_ALL"));
}

TEST_P(FirstUseTest, FailingTableEndsTheStartAndALaterStartCompletes)
{
    setPassword("pw");
    // A name the field catalogue of S_ZDDYFZB needs is taken by a view.
    run("CREATE VIEW F_S_ZDDYFZB AS SELECT 1 AS X");
    auto c = client();
    prompter.queueAnswers({true});
    EXPECT_FALSE(c->startup->run());
    EXPECT_FALSE(c->loggedIn);
    EXPECT_NE(c->programEnd.exitCode(), 0);
    EXPECT_EQ(c->dm.Tag, 0);
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("创建字段对应辅助信息库出错！")));
    EXPECT_EQ(prompter.texts().last(), QStringLiteral("创建字段对应辅助信息库出错！"));

    const QStringList all = allFirstUseTables();
    const int failing = all.indexOf("S_ZDDYFZB");
    for (int i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(qPrintable(all[i]));
        EXPECT_EQ(TableExists(db(), all[i]), i < failing);
    }
    EXPECT_EQ(count("S_ALL"), failing - 1);  // S_ALL lists every table but itself
    EXPECT_EQ(count("S_ALL", "TBLENNAME='S_ZDDYFZB'"), 0);

    // A later start offers to complete; a "no" ends it with nothing changed.
    run("INSERT INTO S_QZH(DID,QZH,QZMC) VALUES(5,'J001','档案馆')");
    prompter.clear();
    auto declined = client();
    prompter.queueAnswers({false});
    EXPECT_FALSE(declined->startup->run());
    EXPECT_EQ(prompter.texts(), QStringList{kComplete});
    EXPECT_EQ(declined->programEnd.exitCode(), 0);
    EXPECT_FALSE(TableExists(db(), "S_ZDDYFZB"));

    // Once the cause is gone, a "yes" makes the rest and keeps what was there.
    run("DROP VIEW F_S_ZDDYFZB");
    prompter.clear();
    auto later = client();
    prompter.queueAnswers({true});
    ASSERT_TRUE(later->startup->run()) << qPrintable(prompter.texts().join(" | "));
    EXPECT_EQ(prompter.texts(), QStringList{kComplete});
    EXPECT_EQ(later->catalogueRowsAtLogin, 59);
    EXPECT_EQ(later->dm.Tag, 1000);
    EXPECT_EQ(count("S_QZH"), 2);  // the default fonds and the one added
    EXPECT_EQ(count("S_USER"), 1);
    EXPECT_EQ(count("W_WJKGL"), 2);
}

TEST_P(FirstUseTest, LibraryRowsFollowEvenAFailedDocumentTableAndComeOnce)
{
    run("CREATE VIEW F_W_PATHCONFIG AS SELECT 1 AS X");
    EXPECT_FALSE(CreateSystemDatabase(session(), {[] { return QStringLiteral("pw"); }, true}));
    EXPECT_TRUE(TableExists(db(), "W_WJKGL"));
    EXPECT_FALSE(TableExists(db(), "W_PATHCONFIG"));
    EXPECT_FALSE(TableExists(db(), "E_FILEQT1"));
    EXPECT_EQ(count("W_WJKGL"), 2);
    EXPECT_FALSE(IsFirstUseComplete(db()));

    run("DROP VIEW F_W_PATHCONFIG");
    prompter.clear();
    // The user table is made: no password is needed to complete.
    EXPECT_TRUE(CreateSystemDatabase(session(), {}));
    EXPECT_TRUE(prompter.shown().isEmpty()) << qPrintable(prompter.texts().join(" | "));
    EXPECT_TRUE(IsFirstUseComplete(db()));
    EXPECT_EQ(count("W_WJKGL"), 2);
    EXPECT_EQ(count("S_ALL"), 59);

    // A complete first use run again changes nothing.
    const QStringList before = SchemaSnapshot(db());
    EXPECT_TRUE(CreateSystemDatabase(session(), {}));
    EXPECT_EQ(SnapshotDiff(before, SchemaSnapshot(db())), QStringList());
}

// The library rows do not depend on the last index table either, and without that table the
// first use has no sign of completion.
TEST_P(FirstUseTest, LibraryRowsFollowAFailedIndexTableWithoutTheSign)
{
    run("CREATE VIEW F_E_FILEQT2 AS SELECT 1 AS X");
    EXPECT_FALSE(CreateSystemDatabase(session(), {[] { return QStringLiteral("pw"); }, true}));
    EXPECT_TRUE(TableExists(db(), "E_FILEQT1"));
    EXPECT_FALSE(TableExists(db(), "E_FILEQT2"));
    EXPECT_EQ(count("W_WJKGL"), 2);
    EXPECT_FALSE(HasSchemaSign(db(), kSignFirstUseComplete));
    EXPECT_EQ(ProbeFirstUse(db()), SchemaAtStart::Incomplete);
    run("DROP VIEW F_E_FILEQT2");
    EXPECT_TRUE(CreateSystemDatabase(session(), {}));
    EXPECT_TRUE(HasSchemaSign(db(), kSignFirstUseComplete));
    EXPECT_EQ(count("W_WJKGL"), 2);
}

TEST_P(FirstUseTest, LeftoverTablesAreKeptWithTheirRowsAndEmptyOnesRebuilt)
{
    // Without S_ALL a table of the set that holds rows is taken as it stands; an empty one is
    // made anew.
    run("CREATE TABLE S_DALX (OLD int)");
    run("INSERT INTO S_DALX(OLD) VALUES(1)");
    run("CREATE TABLE P_MJ (OLD int)");
    ASSERT_TRUE(CreateSystemDatabase(session(), {[] { return QStringLiteral("pw"); }, true}));
    EXPECT_EQ(count("S_DALX"), 1);
    EXPECT_TRUE(IsTableMade(db(), "S_DALX"));
    EXPECT_GT(count("F_S_DALX"), 0);
    Query q(db());
    ASSERT_TRUE(q.open("SELECT * FROM P_MJ WHERE 1=0"));
    EXPECT_FALSE(q.hasColumn("OLD"));
    q.close();
    EXPECT_EQ(count("P_MJ"), 4);
    EXPECT_TRUE(IsFirstUseComplete(db()));
}

// A database whose S_ALL is gone but whose tables and users are there is offered the
// completion, never the first use that would drop them; a yes keeps the users and the logs.
TEST_P(FirstUseTest, ADatabaseWithoutItsCatalogueIsCompletedAroundWhatIsThere)
{
    ASSERT_NO_FATAL_FAILURE(startOnce());
    run("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME,PASSWD) VALUES(7,1,'clerk','张三','x')");
    run("INSERT INTO S_LOGIN(DID,DLLX,USERCODE) VALUES(1,'登录系统','clerk')");
    run("DROP TABLE S_ALL");
    EXPECT_EQ(ProbeFirstUse(db()), SchemaAtStart::Incomplete);

    // No: nothing changes.
    prompter.clear();
    prompter.queueAnswers({false});
    auto declined = client();
    EXPECT_FALSE(declined->startup->run());
    EXPECT_EQ(prompter.texts(), QStringList{kComplete});
    EXPECT_FALSE(TableExists(db(), "S_ALL"));
    // Yes (the key the box offers first): completed, every row kept.
    prompter.clear();
    prompter.queueAnswers({true});
    auto c = client();
    ASSERT_TRUE(c->startup->run()) << qPrintable(prompter.texts().join(" | "));
    EXPECT_EQ(prompter.texts(), QStringList{kComplete});
    EXPECT_TRUE(c->loggedIn);
    EXPECT_EQ(count("S_USER"), 2);
    EXPECT_EQ(count("S_USER", "USERCODE='clerk'"), 1);
    EXPECT_EQ(count("S_LOGIN"), 1);
    EXPECT_EQ(count("P_MJ"), 4);
    EXPECT_EQ(c->catalogueRowsAtLogin, 59);
    EXPECT_EQ(ProbeFirstUse(db()), SchemaAtStart::Complete);
}

// The document-library manager may delete E_FILEQT2 with its catalogue row: the first use stays
// complete by its sign, the next start asks nothing and does not make the table again.
TEST_P(FirstUseTest, ALibraryTableDeletedLaterLeavesTheFirstUseComplete)
{
    ASSERT_NO_FATAL_FAILURE(startOnce());
    run("DROP TABLE E_FILEQT2");
    run("DELETE FROM S_ALL WHERE TBLENNAME='E_FILEQT2'");
    EXPECT_EQ(ProbeFirstUse(db()), SchemaAtStart::Complete);
    prompter.clear();
    auto c = client();
    ASSERT_TRUE(c->startup->run()) << qPrintable(prompter.texts().join(" | "));
    EXPECT_TRUE(prompter.shown().isEmpty()) << qPrintable(prompter.texts().join(" | "));
    EXPECT_TRUE(c->loggedIn);
    EXPECT_FALSE(TableExists(db(), "E_FILEQT2"));

    // A database of an earlier build without the sign, whose tables are all there, is complete.
    run("DROP TABLE PELOR_SIGNS");
    EXPECT_EQ(ProbeFirstUse(db()), SchemaAtStart::Incomplete);
    ASSERT_TRUE(CreateSystemDatabase(session(), {}));
    run("DROP TABLE PELOR_SIGNS");
    EXPECT_EQ(ProbeFirstUse(db()), SchemaAtStart::Complete);
}

// A first-use table dropped by hand is made again with its standard rows at the next start,
// before the login, without a question.
TEST_P(FirstUseTest, TablesDroppedByHandAreMadeAgainAtTheNextStart)
{
    ASSERT_NO_FATAL_FAILURE(startOnce());
    for (const char* table : {"S_BORROW", "P_BGQX", "S_USER"}) {
        SCOPED_TRACE(table);
        run(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
        EXPECT_EQ(ProbeFirstUse(db()), SchemaAtStart::TablesDropped);
        prompter.clear();
        auto c = client();
        c->startup->login = [&c](Session& s) {
            c->loggedIn = TableExists(s.db(), "S_BORROW") && TableExists(s.db(), "P_BGQX")
                          && TableExists(s.db(), "S_USER");
            return c->loggedIn;
        };
        ASSERT_TRUE(c->startup->run()) << qPrintable(prompter.texts().join(" | "));
        EXPECT_TRUE(prompter.shown().isEmpty()) << qPrintable(prompter.texts().join(" | "));
        EXPECT_TRUE(c->loggedIn);
        EXPECT_EQ(c->dm.Tag, 0);
        EXPECT_EQ(ProbeFirstUse(db()), SchemaAtStart::Complete);
    }
    EXPECT_EQ(count("P_BGQX"), 3);
    EXPECT_EQ(count("S_USER", "USERCODE='ROOT'"), 1);
    // The columns the upgrade adds came back too.
    Query q(db());
    ASSERT_TRUE(q.open("SELECT * FROM S_BORROW WHERE 1=0"));
    EXPECT_TRUE(q.hasColumn("LOSTDATE"));
}

// A client closed at the login window after its first use: the first run's function names are
// registered at the first main window of a later start, by the sign the first use left.
TEST_P(FirstUseTest, TheFirstRunsFunctionsComeAtTheFirstMainWindowOfAnyLaterStart)
{
    setPassword("pw");
    prompter.queueAnswers({true});
    auto first = client();
    first->startup->login = [](Session&) { return false; };
    EXPECT_FALSE(first->startup->run());
    EXPECT_TRUE(HasSchemaSign(db(), kSignFirstRunFunctions));

    auto later = client();
    ASSERT_TRUE(later->startup->run()) << qPrintable(prompter.texts().join(" | "));
    EXPECT_EQ(later->dm.Tag, 0);
    Session s = later->startup->session();
    const NavigationState navigation;
    RegisterShowFunctions(s, navigation);
    EXPECT_EQ(count("S_XTGN"), 74);
    EXPECT_FALSE(HasSchemaSign(db(), kSignFirstRunFunctions));
    RegisterShowFunctions(s, navigation);
    EXPECT_EQ(count("S_XTGN"), 74);
}

// A file that is not a database, or a damaged one, is the connection message with the file
// unchanged; it is never offered a first use.
TEST_P(FirstUseTest, AFileThatIsNoDatabaseIsTheConnectionMessage)
{
    if (isPostgres())
        GTEST_SKIP() << "a file of its own is a SQLite matter";
    const QString path = QDir(testDb->programDir()).filePath("notes.db");
    const QByteArray notes = "这不是数据库\nnot a database either\n";
    QByteArray damaged("SQLite format 3");
    damaged.append('\0');
    damaged.append(QByteArray(4080, '\x5a'));
    for (const QByteArray& bytes : {notes, damaged}) {
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        writeFile("PelorDbConf.ini", "Provider=SQLite;Data Source=notes.db\r\n");
        prompter.clear();
        prompter.queueAnswers({true, true});
        auto c = client();
        EXPECT_FALSE(c->startup->run());
        EXPECT_EQ(prompter.texts(), QStringList{"连接数据库失败，请检查服务器和网络设置!"});
        EXPECT_FALSE(c->loggedIn);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), bytes);
    }
}

// A database that another program holds an exclusive lock on is the connection message after
// the busy wait, never a first use.
TEST_P(FirstUseTest, ALockedDatabaseIsTheConnectionMessage)
{
    if (isPostgres())
        GTEST_SKIP() << "an exclusive file lock is a SQLite matter";
    ASSERT_NO_FATAL_FAILURE(startOnce());
    const QString name = QStringLiteral("exclusive-holder");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        other.setDatabaseName(db().handle().databaseName());
        ASSERT_TRUE(other.open());
        QSqlQuery hold(other);
        ASSERT_TRUE(hold.exec("PRAGMA locking_mode=EXCLUSIVE"));
        ASSERT_TRUE(hold.exec("BEGIN EXCLUSIVE"));
        ASSERT_TRUE(hold.exec("UPDATE S_QZH SET QZMC=QZMC"));
        ASSERT_TRUE(hold.exec("COMMIT"));
        prompter.clear();
        prompter.queueAnswers({true, true});
        auto c = client();
        EXPECT_FALSE(c->startup->run());
        EXPECT_EQ(prompter.texts(), QStringList{"连接数据库失败，请检查服务器和网络设置!"});
        EXPECT_FALSE(c->loggedIn);
        hold.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(name);
    EXPECT_EQ(ProbeFirstUse(db()), SchemaAtStart::Complete);
}

// Boxes shown while the work holds the lock would keep every other client waiting on the OK
// button: they are shown once the lock is released.
TEST_P(FirstUseTest, FailureBoxesAreShownAfterTheLockIsReleased)
{
    class LockProbe : public Prompter {
    public:
        explicit LockProbe(std::function<bool()> lockFree) : m_lockFree(std::move(lockFree)) {}
        void message(const QString&, const QString& text, BoxIcon) override
        {
            texts << text;
            freeAtEachBox << m_lockFree();
        }
        bool question(const QString&, const QString&) override { return false; }
        std::optional<QString> password(const QString&, const QString&, bool) override
        {
            return std::nullopt;
        }
        QStringList texts;
        QList<bool> freeAtEachBox;

    private:
        std::function<bool()> m_lockFree;
    };

    // A second client asks for the lock without waiting.
    QSqlDatabase other;
    const QString name = QStringLiteral("lock-probe-%1").arg(int(backend()));
    if (isPostgres()) {
        other = QSqlDatabase::cloneDatabase(db().handle(), name);
    } else {
        other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        other.setDatabaseName(db().handle().databaseName());
        other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    }
    ASSERT_TRUE(other.open());
    const bool pg = isPostgres();
    LockProbe probe([&other, pg] {
        QSqlQuery q(other);
        if (pg) {
            if (!q.exec(QStringLiteral("SELECT pg_try_advisory_lock(%1)").arg(kSchemaWriterLock)) || !q.next())
                return false;
            const bool got = q.value(0).toBool();
            if (got)
                QSqlQuery(other).exec(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(kSchemaWriterLock));
            return got;
        }
        const bool got = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
        if (got)
            QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
        return got;
    });

    run("CREATE VIEW F_S_LOG AS SELECT 1 AS X");
    Session s{*dm, probe, clock, programEnd, testDb->programDir()};
    EXPECT_FALSE(CreateSystemDatabase(s, {[] { return QStringLiteral("pw"); }, true}));
    ASSERT_FALSE(probe.texts.isEmpty());
    EXPECT_EQ(probe.texts.last(), QStringLiteral("创建日志信息库出错！"));
    EXPECT_EQ(probe.freeAtEachBox, QList<bool>(probe.texts.size(), true));
    EXPECT_TRUE(TableExists(db(), "S_HSZ") == false && TableExists(db(), "S_LOGIN") == false);
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

PELOR_BOTH_BACKENDS(FirstUseTest);
