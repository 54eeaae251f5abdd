// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ConnString.h"
#include "fake_views.h"
#include "platform/SecretBox.h"
#include "settings/SettingsTexts.h"
#include "settings/StorageConfig.h"
#include "settings_fixture.h"
#include "support/FtpTestServer.h"

#include <QProcess>

using namespace pelor;
using namespace pelor::test;

namespace {

// Checks the storage configurations kept in S_FWQPZ: adding, changing and deleting them, and
// turning one into a connection string. The fixture joins StorageConfigLogic to a fake view, so a
// test fills view.fields, calls a command and then inspects the view, the boxes in prompter and
// the table. Show lists the names and loads a row, and Select loads another; Change and Delete
// work on the selected row, so one of the two has to come first. The rules that matter most are
// one default at a time, unique names, sealed passwords and no partial writes. The connection
// strings are checked without a database.
StorageConfig ftpConfig(const QString& name, bool isDefault = false)
{
    StorageConfig c;
    c.name = name;
    c.ccfs = kStorageFileServer;
    c.server = "127.0.0.1";
    c.user = "keeper";
    c.password = "pw";
    c.dbName = "files";
    c.port = "2121";
    c.isDefault = isDefault;
    return c;
}

class StorageConfigDb : public StorageWindowDb {
protected:
    // Goes through the logic and not through SQL, so the name check, the sealing and the default
    // handling all take part.
    void add(const StorageConfig& c) { command(c, &StorageConfigLogic::Add); }
    // Gives the number of defaults and their names in one text: \"1:C\" for a single default C,
    // \"2:A,B\" if two were left.
    QString defaults() { return text("SELECT COUNT(*) FROM S_FWQPZ WHERE ISDEFAULT=1") + ":" + defaultName(); }
    QString defaultName()
    {
        Query q(db());
        EXPECT_TRUE(q.open("SELECT PZNAME FROM S_FWQPZ WHERE ISDEFAULT=1 ORDER BY DID"));
        QStringList names;
        // Names are trimmed so that a column padded with blanks compares equal on both backends.
        for (; !q.eof(); q.next())
            names << q.text("PZNAME").trimmed();
        return names.join(',');
    }
    QString lastBox() const { return prompter.shown().isEmpty() ? QString() : prompter.shown().last().text; }
};

}  // namespace

TEST_P(StorageConfigDb, AnEmptyTableListsNothingAndDisablesTheRowCommands)
{
    // Stands for the value a window starts with; Show must leave it alone when there is no row to
    // load.
    view.fields.port = "54321";
    logic->Show();
    EXPECT_TRUE(view.names.isEmpty());
    EXPECT_EQ(view.current, -1);
    EXPECT_FALSE(view.rowCommands);
    EXPECT_EQ(view.fields.port, "54321");
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_P(StorageConfigDb, TheDefaultBoxLeavesExactlyOneDefault)
{
    add(ftpConfig("A", true));
    add(ftpConfig("B", true));
    add(ftpConfig("C", true));
    // A and B were saved as default before C, and each later default cleared the former one.
    EXPECT_EQ(defaults(), "1:C");
    add(ftpConfig("D", false));
    EXPECT_EQ(defaults(), "1:C");
    EXPECT_EQ(count("S_FWQPZ"), 4);
    // Numbers follow the order of adding, so the fourth row gets DID 4.
    EXPECT_EQ(text("SELECT DID FROM S_FWQPZ WHERE PZNAME='D'"), "4");
    EXPECT_EQ(prompter.texts().count(settingstexts::kAdded), 4);
    EXPECT_EQ(view.names, (QStringList{"A", "B", "C", "D"}));
    EXPECT_TRUE(view.rowCommands);

    // Changing A with the box ticked moves the default; changing B without it keeps it there.
    logic->Show();
    logic->Select(0);
    view.fields.isDefault = true;
    logic->Change();
    EXPECT_EQ(defaults(), "1:A");
    logic->Select(1);
    // Fatal, because the Change below would otherwise write to a row other than B.
    ASSERT_EQ(view.fields.name, "B");
    view.fields.remark = "备用";
    logic->Change();
    EXPECT_EQ(defaults(), "1:A");
    EXPECT_EQ(text("SELECT BZ FROM S_FWQPZ WHERE PZNAME='B'"), "备用");
    EXPECT_EQ(lastBox(), settingstexts::kChanged);
}

// Saving a default involves clearing the flag of the former one as well as writing the new row.
// Both kinds of failure here ask for the default, so a flag cleared too early would show as \"0:\"
// in defaults().
TEST_P(StorageConfigDb, ARefusedOrFailedAddKeepsEveryFlagAndName)
{
    add(ftpConfig("A", true));
    add(ftpConfig("B"));
    prompter.clear();
    add(ftpConfig(" A ", true));  // trimmed, the name is taken
    EXPECT_EQ(prompter.texts(), QStringList{settingstexts::kNameTaken});
    EXPECT_EQ(defaults(), "1:A");

    // From here on the insert itself is refused, after the checks have passed. That C is missing
    // and A is still the default shows that the write is undone as a whole.
    failInserts("S_FWQPZ");
    prompter.clear();
    add(ftpConfig("C", true));
    EXPECT_EQ(prompter.texts(), QStringList{settingstexts::kAddFailed});
    EXPECT_EQ(prompter.shown().last().icon, BoxIcon::Stop);
    EXPECT_EQ(defaults(), "1:A");
    EXPECT_EQ(count("S_FWQPZ"), 2);
    EXPECT_EQ(view.names, (QStringList{"A", "B"}));
    // The fields keep what was typed.
    EXPECT_EQ(view.fields.name, "C");
}

TEST_P(StorageConfigDb, TheChecksComeInTheirOrder)
{
    // Complete for SQL Server apart from the port, which that kind does not need. ccfs is not set,
    // and the cases show that the database checks apply then.
    StorageConfig db;
    db.name = "S";
    db.server = "srv";
    db.dbType = kStoreSqlServer;
    db.dbName = "store";
    // Several cases break a later field as well, so the single message also fixes the order: name,
    // server, database kind, database or folder, port. \"no name\" clears the server too and must
    // still report the name; \"folder first\" lacks folder and port and must report the folder.
    const struct {
        const char* what;
        std::function<void(StorageConfig&)> change;
        const char* message;
    } cases[] = {
        {"no name", [](StorageConfig& c) { c.name = "  "; c.server.clear(); }, settingstexts::kNeedName},
        {"no server", [](StorageConfig& c) { c.server.clear(); c.dbName.clear(); }, settingstexts::kNeedServer},
        {"no kind", [](StorageConfig& c) { c.dbType = kStoreNone; c.dbName.clear(); }, settingstexts::kNeedDbType},
        {"no database", [](StorageConfig& c) { c.dbName.clear(); }, settingstexts::kNeedDbName},
        {"KingBase without port", [](StorageConfig& c) { c.dbType = kStoreKingBase; }, settingstexts::kNeedPort},
        {"folder first", [](StorageConfig& c) { c.ccfs = kStorageFileServer; c.dbName.clear(); }, settingstexts::kNeedFolder},
        {"file server port", [](StorageConfig& c) { c.ccfs = kStorageFileServer; }, settingstexts::kNeedPort},
        {"SQLite file name", [](StorageConfig& c) { c.dbType = kStoreSqlite; c.server.clear(); c.dbName.clear(); },
         settingstexts::kNeedDbName},
    };
    for (const auto& c : cases) {
        prompter.clear();
        // Starts again from the full configuration, so that one case cannot carry its gaps into
        // the next.
        view.fields = db;
        c.change(view.fields);
        logic->Add();
        // Comparing the whole list makes sure that checking stops at the first failure.
        EXPECT_EQ(prompter.texts(), QStringList{QString::fromUtf8(c.message)}) << c.what;
    }
    EXPECT_EQ(count("S_FWQPZ"), 0);
    // Other database kinds need no port.
    prompter.clear();
    view.fields = db;
    logic->Add();
    EXPECT_EQ(prompter.texts(), QStringList{settingstexts::kAdded});
}

TEST_P(StorageConfigDb, ASqliteStoreNeedsNoServerAndDisablesItsFields)
{
    StorageConfig c;
    c.name = "local";
    c.dbType = kStoreSqlite;
    c.dbName = "store.db";
    view.fields = c;
    logic->Add();
    EXPECT_EQ(prompter.texts(), QStringList{settingstexts::kAdded});
    logic->Show();
    EXPECT_EQ(view.fields.dbType, kStoreSqlite);
    // Loading the row sets the field state, before any choice in the list.
    EXPECT_FALSE(view.serverFields);
    // Switches there and back, since the state has to follow the choice in both directions.
    logic->DbTypeChosen(kStoreKingBase);
    EXPECT_TRUE(view.serverFields);
    logic->DbTypeChosen(kStoreSqlite);
    EXPECT_FALSE(view.serverFields);
    // A file server has its address whatever the list says.
    logic->KindChosen(kStorageFileServer);
    view.fields.ccfs = kStorageFileServer;
    EXPECT_TRUE(view.serverFields);
}

TEST_P(StorageConfigDb, ThePasswordIsStoredSealedAndReadBackEqual)
{
    StorageConfig c = ftpConfig("F");
    // Holds a semicolon, which separates attributes in a connection string, so it would expose a
    // password cut short on the way.
    c.password = "p@ss;x";
    add(c);
    const QString stored = text("SELECT PASSWD FROM S_FWQPZ WHERE PZNAME='F'");
    // Looks at the column itself: reading back through the logic alone would pass with an unsealed
    // password as well.
    EXPECT_TRUE(IsSealed(stored));
    EXPECT_FALSE(stored.contains("p@ss"));
    logic->Show();
    EXPECT_EQ(view.fields.password, "p@ss;x");
    // No box carried it.
    for (const ShownBox& b : prompter.shown())
        EXPECT_FALSE(b.text.contains("p@ss"));
}

TEST_P(StorageConfigDb, ALegacyPlainPasswordIsUsedAsItIs)
{
    // Written by SQL because Add would seal the password. The blanks around SERVERADDR are there
    // to be trimmed on loading.
    run("INSERT INTO S_FWQPZ(DID,PZNAME,CCFS,DBTYPE,SERVERADDR,USERNAME,PASSWD,SAVEDBNAME,PORT,ISDEFAULT) "
        "VALUES(3,'old',1,0,' 127.0.0.1 ','keeper','abc','files','2121',1)");
    logic->Show();
    EXPECT_EQ(view.names, QStringList{"old"});
    // A value that is not sealed is passed through unchanged, so rows with a plain password remain
    // usable.
    EXPECT_EQ(view.fields.password, "abc");
    EXPECT_EQ(view.fields.server, "127.0.0.1");
    EXPECT_TRUE(view.fields.isDefault);
    // A file server clears the database-kind choice and relabels the name field.
    EXPECT_EQ(view.fields.dbType, kStoreNone);
    EXPECT_EQ(view.dbNameLabel, settingstexts::kFolderLabel);
    EXPECT_FALSE(view.dbTypeEnabled);
    logic->KindChosen(kStorageDatabase);
    EXPECT_EQ(view.dbNameLabel, settingstexts::kDbNameLabel);
    EXPECT_TRUE(view.dbTypeEnabled);
}

TEST_P(StorageConfigDb, RenamingChecksOnlyAnotherName)
{
    add(ftpConfig("A"));
    add(ftpConfig("B"));
    logic->Show();
    logic->Select(0);
    prompter.clear();
    // The row's own name is in the table already, so the check for a taken name has to leave the
    // row itself out.
    logic->Change();  // its own name
    EXPECT_EQ(prompter.texts(), QStringList{settingstexts::kChanged});
    view.fields.name = "B";
    prompter.clear();
    logic->Change();
    EXPECT_EQ(prompter.texts(), QStringList{settingstexts::kRenameTaken});
    view.fields.name = "A2";
    logic->Change();
    EXPECT_EQ(view.names, (QStringList{"A2", "B"}));
    // Renaming updates the row in place, so it keeps DID 1.
    EXPECT_EQ(text("SELECT PZNAME FROM S_FWQPZ WHERE DID=1"), "A2");
}

TEST_P(StorageConfigDb, AConfigurationNamedByFilesIsNeitherDeletedNorRenamed)
{
    add(ftpConfig("used"));
    add(ftpConfig("free"));
    defineTable("E_FILE7", {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0}, {"PZM", "配置名", 1, 64, 0, 0, 0, 21, 0}});
    // Files refer to a configuration by its name, here in PZM. Deleting or renaming it would leave
    // this row pointing at nothing.
    run("INSERT INTO E_FILE7(DID,PZM) VALUES(1,'used')");
    logic->Show();
    prompter.clear();
    // The answer is queued as yes, so it is the use by a file that stops the deletion, not the
    // user.
    prompter.queueAnswers({true});
    logic->Delete();
    EXPECT_EQ(prompter.texts().last(), settingstexts::kInUse);
    view.fields.name = "renamed";
    logic->Change();
    EXPECT_EQ(prompter.texts().last(), settingstexts::kInUse);
    EXPECT_EQ(count("S_FWQPZ", "PZNAME='used'"), 1);

    // A configuration no file names goes.
    logic->Select(1);
    prompter.clear();
    prompter.queueAnswers({true});
    logic->Delete();
    // The question counts as a box too and names the configuration that is about to go.
    EXPECT_EQ(prompter.texts(), (QStringList{"确认要删除配置 free 吗?", settingstexts::kDeleted}));
    EXPECT_EQ(view.names, QStringList{"used"});
    EXPECT_EQ(count("S_FWQPZ"), 1);
}

TEST_P(StorageConfigDb, DeletingAskesFirstAndAGoneRowIsReported)
{
    add(ftpConfig("A"));
    logic->Show();
    prompter.clear();
    // With no as the answer, the row must stay.
    prompter.queueAnswers({false});
    logic->Delete();
    EXPECT_EQ(count("S_FWQPZ"), 1);
    // Removed behind the logic's back, so the view still lists A.
    run("DELETE FROM S_FWQPZ");  // another administrator
    prompter.queueAnswers({true});
    logic->Delete();
    EXPECT_EQ(prompter.texts().last(), settingstexts::kRowGone);
    prompter.clear();
    // Select reads the row from the table again, so it notices the loss as well and does not show
    // old values.
    logic->Select(0);
    EXPECT_EQ(prompter.texts(), QStringList{settingstexts::kRowGone});
}

TEST(StorageConnString, EachKindAsItsDriverTakesIt)
{
    StorageConfig c;
    c.server = "srv";
    c.user = "u";
    // Forces quoting: the value is put in braces because of the semicolon, and its own closing
    // brace is doubled. So p@ss;x} becomes {p@ss;x}}}, where the first two of the three last
    // braces are the doubled one and the third closes the value.
    c.password = "p@ss;x}";
    c.dbName = "store";
    c.port = "54321";
    // The kinds differ in more than the provider name: SQL Server has the database in Initial
    // Catalog and the server in Data Source, DB2 has the database in Data Source and the server in
    // Location, SQLite has just its file. Without a kind the text is empty.
    const struct {
        int type;
        const char* expected;
    } cases[] = {
        {kStoreSqlServer, "Provider=SQLOLEDB.1;Password={p@ss;x}}};Persist Security Info=false;User ID=u;"
                          "Initial Catalog=store;Data Source=srv"},
        {kStoreOracle, "Provider=OraOLEDB.Oracle.1;Password={p@ss;x}}};Persist Security Info=True;User ID=u;"
                       "Data Source=store"},
        {kStoreDb2, "Provider=IBMDADB2.1;Password={p@ss;x}}};Persist Security Info=True;User ID=u;"
                    "Data Source=store;Location=srv;Extended Properties=\"\""},
        {kStoreSqlite, "Provider=SQLite;Data Source=store"},
        {kStoreNone, ""},
    };
    for (const auto& k : cases) {
        c.dbType = k.type;
        EXPECT_EQ(StorageConnString(c), QString::fromUtf8(k.expected)) << k.type;
    }
    // The Oracle string carries no server.
    c.dbType = kStoreOracle;
    EXPECT_FALSE(StorageConnString(c).contains("srv"));
    // KingBase in the shared routine's form, each value one attribute.
    c.dbType = kStoreKingBase;
    const ConnPairs pairs = ParseConnString(StorageConnString(c));
    EXPECT_EQ(ConnValue(pairs, "SERVER"), "srv");
    EXPECT_EQ(ConnValue(pairs, "PORT"), "54321");
    EXPECT_EQ(ConnValue(pairs, "DATABASE"), "store");
    // Parsing keeps the braces and the doubled brace, so the value can be handed on as it is.
    EXPECT_EQ(ConnValue(pairs, "PWD"), "{p@ss;x}}}");
    // Had the semicolon in the password split the text, the number of pairs would be different.
    EXPECT_EQ(pairs.size(), 9);
    // A store file whose name holds ";" stays one file.
    c.dbType = kStoreSqlite;
    c.dbName = "a;b.db";
    // The name passes through the string and is parsed again. A relative file is placed in the
    // given program folder, and the quoting is gone from the result.
    const ConnectTarget t = MakeConnectTarget(DbKind::Sqlite, StorageConnString(c), "/prog");
    EXPECT_EQ(t.databaseName, "/prog/a;b.db");
    EXPECT_EQ(t.driver, "QSQLITE");
}

// Braces are expected for a semicolon, a closing brace, an equals sign and a leading blank. Only
// the closing brace is doubled: a}b becomes {a}}b}.
TEST(StorageConnString, OnlyValuesThatNeedItAreBraced)
{
    EXPECT_EQ(BraceOdbcValue("plain"), "plain");
    EXPECT_EQ(BraceOdbcValue("a;b"), "{a;b}");
    EXPECT_EQ(BraceOdbcValue("a}b"), "{a}}b}");
    EXPECT_EQ(BraceOdbcValue("k=v"), "{k=v}");
    EXPECT_EQ(BraceOdbcValue(" x"), "{ x}");
}

// The two tests that follow belong to the suite as well: GoogleTest matches TEST_P bodies with
// their parameters when the run starts, not by their place in the file.
PELOR_BOTH_BACKENDS(StorageConfigDb);

TEST_P(StorageConfigDb, TwoAdministratorsCannotAddOneNameTwice)
{
    // The key exists before the two start, as in an installation.
    ASSERT_TRUE(SealSecret(testDb->programDir(), "x"));
    constexpr int kNames = 40;
    QList<QProcess*> workers;
    // Separate processes have connections and memory of their own, so nothing but the database can
    // keep them apart. Both are started before either is waited for, and both get the same prefix
    // and count, so they compete for the same names.
    for (int i = 0; i < 2; ++i) {
        auto* p = new QProcess;
        p->start(PELOR_STORAGE_WORKER, {testDb->connString(), testDb->programDir(), "n", QString::number(kNames)});
        workers << p;
    }
    QString letters;
    for (QProcess* p : workers) {
        // Gives a worker two minutes, so that one stuck on a database lock fails the test and does
        // not hang it.
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
        letters += QString::fromLatin1(p->readAllStandardOutput());
        delete p;
    }
    // Two workers with 40 names each make 80 attempts. Whoever wins a name, it must be added once
    // (A) and refused once (T), which gives 40 of each in any interleaving.
    EXPECT_EQ(letters.count('A'), kNames) << qPrintable(letters);
    EXPECT_EQ(letters.count('T'), kNames) << qPrintable(letters);
    EXPECT_EQ(count("S_FWQPZ"), kNames);
    // Together with the row count this rules out that one name is missing while another is there
    // twice.
    EXPECT_EQ(text("SELECT COUNT(DISTINCT PZNAME) FROM S_FWQPZ"), QString::number(kNames));
    EXPECT_EQ(count("S_FWQPZ", "ISDEFAULT=1"), 1);
}

TEST_P(StorageConfigDb, AnUnreadableTableIsReportedAndLeavesTheListEmpty)
{
    // Dropped after the fixture is ready, so the failure arises in reading the table and not in
    // connecting.
    run("DROP TABLE S_FWQPZ");
    logic->Show();
    EXPECT_EQ(prompter.texts(), QStringList{settingstexts::kTableUnreadable});
    EXPECT_EQ(prompter.shown().last().icon, BoxIcon::Stop);
    EXPECT_TRUE(view.names.isEmpty());
    EXPECT_FALSE(view.rowCommands);
    prompter.clear();
    add(ftpConfig("A"));
    // Add reports the unreadable table, not a failed insert, so the user learns the actual cause.
    EXPECT_EQ(prompter.texts(), QStringList{settingstexts::kTableUnreadable});
}
