// SPDX-License-Identifier: GPL-3.0-or-later
// Storage databases: slots of the store tables, files in and out of a store file (DBTYPE 4)
// and a store database on the PostgreSQL test server, and which configuration is the main
// database.
#include "efiles/store/FetchEFile.h"
#include "efiles/store/FileServerUpload.h"
#include "efiles/store/StoreDatabase.h"
#include "efiles/store/StoreEFile.h"
#include "efiles/store/StoreSlots.h"
#include "store_fixture.h"

#include <QFileInfo>
#include <QProcess>
#include <QSet>

using namespace pelor;
using namespace pelor::test;

namespace {

// The tests here compare a reserved place as one pair of texts, the number of the store table and
// the slot within it, so Slot("2", "1") means the first slot of E_DB2. A failed reservation is
// recorded with the database's error text and does not end the test.
class StoreSlotsDb : public StoreDb {
protected:
    std::pair<QString, QString> take()
    {
        QString number, slot;
        EXPECT_TRUE(ReserveStoreSlot(db(), number, slot, db().kind())) << qPrintable(db().lastError());
        return {number, slot};
    }
    using Slot = std::pair<QString, QString>;
};

class StoreFilesDb : public StoreDb {};

}  // namespace

TEST_P(StoreSlotsDb, TheLastSlotOfATableIs3000AndTheNextTableStartsAt1)
{
    EXPECT_EQ(take(), Slot("1", "1"));  // the first slot makes the index and the first table
    // COUNT holds the last slot handed out, so setting it to 2998 reaches the limit in two more
    // calls instead of thousands.
    run("UPDATE E_DBINDEX SET COUNT=2998 WHERE DID=1");
    EXPECT_EQ(take(), Slot("1", "2999"));
    EXPECT_EQ(take(), Slot("1", "3000"));
    EXPECT_EQ(take(), Slot("2", "1"));
    EXPECT_EQ(take(), Slot("2", "2"));
    EXPECT_EQ(count("E_DBINDEX"), 2);
    // The full table keeps its count at 3000; moving on adds a second index row rather than
    // changing the first.
    EXPECT_EQ(text("SELECT COUNT FROM E_DBINDEX WHERE DID=1"), "3000");
    // Our store tables refuse a second row of one slot.
    run("INSERT INTO E_DB2 (DID) VALUES (5)");
    EXPECT_FALSE(db().exec("INSERT INTO E_DB2 (DID) VALUES (5)"));
}

// When the index table is gone, the next reservation rebuilds it from the slots found in the store
// tables. E_DB2 holds slot 7 as its largest, so its count becomes 8 and the slot handed out is 9;
// E_DB1 ends at 5 and gets 6.
TEST_P(StoreSlotsDb, ADroppedIndexIsRebuiltFromTheStoreTables)
{
    take();
    for (int did : {1, 2, 5})
        run("INSERT INTO E_DB1 (DID) VALUES (?)", {did});
    ASSERT_TRUE(CreateStoreTable(db(), "2", db().kind()));
    run("INSERT INTO E_DB2 (DID) VALUES (7)");
    run("DROP TABLE E_DBINDEX");
    // Each table counts its largest slot plus one; the newest table below the limit takes it.
    EXPECT_EQ(take(), Slot("2", "9"));
    EXPECT_EQ(text("SELECT COUNT FROM E_DBINDEX WHERE DID=1"), "6");
    // A full last table gets a successor at the rebuild.
    run("DROP TABLE E_DBINDEX");
    // Slot 3000 is the limit, so E_DB2 has no room left and the rebuild has to create E_DB3, which
    // starts at 1.
    run("INSERT INTO E_DB2 (DID) VALUES (3000)");
    EXPECT_EQ(take(), Slot("3", "1"));
    EXPECT_TRUE(TableExists(db(), "E_DB3"));
}

TEST_P(StoreSlotsDb, TwoProcessesTaking500SlotsEachGet1000DistinctOnes)
{
    // Creates the index before the workers start, so they compete for slots and not for making the
    // tables. This slot is also the extra one in the sum at the end.
    take();
    const QStringList args{testDb->connString(), testDb->programDir(), "500"};
    QProcess a, b;
    a.start(PELOR_SLOT_WORKER, args);
    b.start(PELOR_SLOT_WORKER, args);
    ASSERT_TRUE(a.waitForFinished(300000) && b.waitForFinished(300000));
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().constData();
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().constData();
    QSet<QString> taken;
    int lines = 0;
    for (QProcess* p : {&a, &b})
        for (const QByteArray& line : p->readAllStandardOutput().split('\n'))
            if (!line.isEmpty()) {
                taken.insert(QString::fromLatin1(line));
                ++lines;
            }
    EXPECT_EQ(lines, 1000);
    // As many distinct lines as lines in total means that no slot went to both processes.
    EXPECT_EQ(taken.size(), 1000);
    // 1 + 2 * 500 = 1001: the index counted each reservation once, so none was lost or overwritten
    // by the other process.
    EXPECT_EQ(text("SELECT SUM(COUNT) FROM E_DBINDEX"), "1001");
}

// One file travels through two kinds of store, first plain and then encrypted, and must come back
// byte for byte. The order matters: the slots are expected to be 1 for the plain and 2 for the
// encrypted copy, in each store separately.
TEST_P(StoreFilesDb, AFileGoesIntoTheStoreAndComesBackWholeOnEitherKindOfStore)
{
    struct Case {
        const char* what;
        std::optional<StorageConfig> config;
    };
    const Case cases[] = {{"store file", sqliteStore("local", "store.db")}, {"PostgreSQL store", postgresStore("pg")}};
    // 307207 bytes, not a multiple of 1024, so a short last piece has to survive as well.
    const QByteArray bytes = Patterned(300 * 1024 + 7);
    writeFile(programPath("doc.pdf"), bytes);
    // Runs on across both stores, because the index rows share one table in the main database and
    // need different numbers.
    int did = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A backend without a configuration is left out, so the test still runs with the store
        // file alone.
        if (!k.config)
            continue;
        const TFWQPZ c = addConfig(*k.config);
        Database* store = OpenStoreDatabase(s(), c);
        ASSERT_TRUE(store);
        ASSERT_NE(store, &db());
        for (int encrypt : {0, 1}) {
            SCOPED_TRACE(encrypt);
            setEncryption(encrypt);
            UploadRun run;
            QString name, location;
            ASSERT_TRUE(StoreEFile(s(), run, name, location, c, programPath("doc.pdf"), "3", "7", store));
            EXPECT_EQ(location, "E_DB1");
            EXPECT_EQ(name, QString::number(encrypt + 1));
            // The recorded size is that of the stored bytes: encryption adds 56, giving 307263
            // instead of 307207.
            EXPECT_EQ(store->scalar("SELECT EFILESIZE FROM E_DB1 WHERE DID=?", {name.toInt()}).toLongLong(),
                      encrypt ? bytes.size() + 56 : bytes.size());
            indexRow(++did, 7, c.name, location, name, "doc.pdf", "");
            // FetchEFile may change this path: for an encrypted copy it puts ENCRYPT_ before the
            // file name, so the checks read the path after the call.
            QString path = QDir(workDir()).filePath("out.pdf");
            ASSERT_TRUE(FetchEFile(s(), "3", QString::number(did), path));
            if (encrypt) {
                // An encrypted copy is recognised by its header and handed on as such.
                EXPECT_EQ(QFileInfo(path).fileName(), "ENCRYPT_out.pdf");
                EXPECT_TRUE(ReadAll(path).startsWith("PLRENC1"));
                const EFileListItem item{"t", "pdf", c.name, QString::number(did)};
                const QString cached = FetchEFileToCache(s(), &item, "3");
                ASSERT_FALSE(cached.isEmpty());
                EXPECT_EQ(ReadAll(cached), bytes);
            } else {
                EXPECT_EQ(path, QDir(workDir()).filePath("out.pdf"));
                EXPECT_EQ(ReadAll(path), bytes);
            }
            int code = -1;
            // The quiet fetch gives the plain bytes under the requested name in both rounds,
            // unlike FetchEFile, which hands on the encrypted copy.
            ASSERT_TRUE(FetchEFileQuiet(s(), "3", QString::number(did), QDir(workDir()).filePath("quiet.pdf"), code));
            EXPECT_EQ(code, kFetched);
            EXPECT_EQ(ReadAll(QDir(workDir()).filePath("quiet.pdf")), bytes);
        }
        EXPECT_TRUE(workFiles("ENCRYPT_doc").isEmpty());  // the encrypted copy is gone
    }
    EXPECT_TRUE(QFileInfo::exists(programPath("store.db")));  // relative to the program folder
    EXPECT_FALSE(TableExists(db(), "E_DBINDEX"));             // never the main database
}

// A configuration counts as the main database when it leads to the same place, not when its text
// looks alike. On PostgreSQL localhost still matches, while another port or a shortened database
// name does not. On SQLite the path is resolved first, so ./tmp/../archive.db is archive.db.
TEST_P(StoreFilesDb, OnlyAConfigurationNamingTheMainDatabaseStoresOnTheMainConnection)
{
    const ConnectTarget main = db().target();
    std::vector<std::pair<StorageConfig, bool>> cases;
    if (isPostgres()) {
        StorageConfig same = *postgresStore("same");
        same.dbName = main.databaseName;
        cases.push_back({same, true});
        StorageConfig loopback = same;
        loopback.name = "loopback";
        loopback.server = "localhost";
        cases.push_back({loopback, true});
        StorageConfig other = *postgresStore("other");
        cases.push_back({other, false});
        StorageConfig prefix = same;  // a name that merely contains the main one
        prefix.name = "prefix";
        prefix.dbName = main.databaseName.left(main.databaseName.size() - 1);
        cases.push_back({prefix, false});
        StorageConfig port = same;
        port.name = "port";
        port.port = "1";
        cases.push_back({port, false});
        cases.push_back({sqliteStore("file", "archive.db"), false});
    } else {
        cases.push_back({sqliteStore("same", "archive.db"), true});
        cases.push_back({sqliteStore("dotted", "./tmp/../archive.db"), true});
        cases.push_back({sqliteStore("other", "store.db"), false});
    }
    for (const auto& [config, isMain] : cases) {
        SCOPED_TRACE(config.name.toStdString());
        const TFWQPZ c = addConfig(config);
        EXPECT_EQ(IsMainDatabase(s(), c), isMain);
        // The same object is expected, not a second connection to the same database.
        if (isMain)
            EXPECT_EQ(OpenStoreDatabase(s(), c), &db());
    }
    // Storing on the main connection puts the store tables into the main database.
    TFWQPZ same;
    // Both branches above add a configuration named "same", so this part works on either backend.
    ASSERT_TRUE(ReadStorageConfig(s(), "same", same));
    setEncryption(0);
    writeFile(programPath("a.txt"), "abc");
    UploadRun run;
    QString name, location;
    ASSERT_TRUE(StoreEFile(s(), run, name, location, same, programPath("a.txt"), "3", "1", OpenStoreDatabase(s(), same)));
    EXPECT_EQ(count("E_DB1"), 1);
}

TEST_P(StoreFilesDb, EmptyOversizedOrMissingFilesAreNotStoredAndTakeNoSlot)
{
    const TFWQPZ c = addConfig(sqliteStore("local", "store.db"));
    Database* store = OpenStoreDatabase(s(), c);
    ASSERT_TRUE(store);
    writeFile(programPath("empty.pdf"), {});
    {
        QFile big(programPath("big.bin"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // One byte over the limit, so the smallest size that must be refused is the one tested.
        ASSERT_TRUE(big.resize(kMostStoredBytes + 1));  // sparse: nothing is read
    }
    for (int encrypt : {0, 1}) {
        setEncryption(encrypt);
        for (const char* file : {"empty.pdf", "big.bin", "missing.pdf"}) {
            SCOPED_TRACE(file);
            UploadRun run;
            // Starts with a value that is not the failure mark, so the -1 below must come from
            // StoreEFile.
            QString name = "x", location;
            EXPECT_FALSE(StoreEFile(s(), run, name, location, c, programPath(file), "3", "1", store));
            EXPECT_EQ(name, "-1");
        }
    }
    // Not even the index table exists, so the refusals came before a slot was asked for.
    EXPECT_FALSE(TableExists(*store, "E_DBINDEX"));
    EXPECT_TRUE(workFiles("ENCRYPT_").isEmpty());
    // A library code that is no code names no table.
    writeFile(programPath("a.txt"), "abc");
    UploadRun run;
    QString name, location;
    // The file itself can be stored, which leaves the library code as the sole reason for the
    // refusal.
    EXPECT_FALSE(StoreEFile(s(), run, name, location, c, programPath("a.txt"), "3;DROP", "1", store));
}

TEST_P(StoreFilesDb, AStoredFileThatIsNotWholeIsNotFetched)
{
    const TFWQPZ c = addConfig(sqliteStore("local", "store.db"));
    Database* store = OpenStoreDatabase(s(), c);
    ASSERT_TRUE(store);
    setEncryption(0);
    writeFile(programPath("a.bin"), Patterned(5000));
    UploadRun run;
    QString name, location;
    ASSERT_TRUE(StoreEFile(s(), run, name, location, c, programPath("a.bin"), "3", "1", store));
    indexRow(1, 1, "local", location, name, "a.bin", "");
    indexRow(2, 1, "local", location, "99", "a.bin", "");          // no such slot
    indexRow(3, 1, "local", "E_DB1;DROP TABLE X", name, "a.bin", "");  // no store table name
    // The stored content has 5000 bytes, so the recorded 4999 makes the first row fail on its
    // length; the other two fail on the slot and on the table name.
    ASSERT_TRUE(store->exec("UPDATE E_DB1 SET EFILESIZE=4999 WHERE DID=?", {name.toInt()}));
    for (int did : {1, 2, 3}) {
        SCOPED_TRACE(did);
        prompter.clear();
        QString path = QDir(workDir()).filePath("a.bin");
        EXPECT_FALSE(FetchEFile(s(), "3", QString::number(did), path));
        // Comparing the whole list means exactly one message per failed fetch.
        EXPECT_EQ(prompter.texts(), QStringList{"文件下载失败,请检查文件服务器配置"});
        EXPECT_FALSE(QFileInfo::exists(path));
        // Neither the target nor a partly written .part file may remain, or a later step could
        // take it for a finished download.
        EXPECT_FALSE(QFileInfo::exists(path + ".part"));
    }
}

// A TEST_P body runs only when its suite is instantiated, so a new fixture needs a line of its own
// here.
PELOR_BOTH_BACKENDS(StoreSlotsDb);
PELOR_BOTH_BACKENDS(StoreFilesDb);
