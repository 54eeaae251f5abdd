// SPDX-License-Identifier: GPL-3.0-or-later
// The readers' side of a package: the tables of an exchange file and the package database opened
// to read, over a data.mdb written by the table copy; and the wizard's statements.
#include "copy_fixture.h"
#include "dataexchange/discs/DiscLayout.h"
#include "dataexchange/discs/ExchangeDatabase.h"
#include "dataexchange/discs/PackageTables.h"
#include "core/Query.h"
#include "platform/exchange/ExchangeFile.h"

#include <QFile>

namespace pelor::test {

namespace {

// Checks how a finished package is read back and which statements the wizard issues to build one.
// PackageDatabase has writeDisc produce a DISK1 database through the table copy, then lists its
// tables and opens it read only. PackageStatements seeds the archive types and code tables and
// inspects the SQL from WizardStatements without running it. The plain ExchangeTables tests need
// no source database: they cover unreadable files, workbooks, dBase files and, where one is
// supplied, an Access file read through a snapshot.
class PackageDatabase : public CopyTest {
protected:
    // A disc's data.mdb with D_FILE3 and E_FILE3 written by the table copy.
    void writeDisc()
    {
        const QString disc = DiscFolder(out.path(), 1);
        // The order matters: the folders must exist before the template is copied into them, and
        // the copied file must be there before the table copy writes to it.
        ASSERT_TRUE(MakeDiscFolders(disc));
        destPath = DiscDatabasePath(disc);
        ASSERT_TRUE(CopyTemplateDatabase(programDir(), destPath));
        // The target is SQLite on both backends; only the source database changes with the test
        // parameter.
        dest.ConnectionString = QStringLiteral("Provider=SQLite;Data Source=") + destPath;
        // The column types come from the dialect so that one statement serves both backends. %1
        // fills DID and PID, %2 fills EXT and PZM.
        run(QStringLiteral("CREATE TABLE e_file3 (DID%1, PID%1, EXT%2, PZM%2)")
                .arg(db().dialect().columnType(3, {}), db().dialect().columnType(1, QStringLiteral("20"))));
        // The title has an apostrophe and Chinese text, and the row carries a blob, so that
        // quoting, encoding and binary data are all tested by the copy.
        addFile(1, QStringLiteral("O'Brien 档案"), TestBlob());
        addFile(2, QStringLiteral("乙"));
        // The attachment points to file 2 through PID, which makes file 2 the one match of the
        // join in the test.
        run(QStringLiteral("INSERT INTO e_file3 (DID, PID, EXT, PZM) VALUES (5, 2, 'pdf', 'DISK1')"));
        ASSERT_TRUE(copy(QStringLiteral("SELECT * FROM d_file3"))) << qPrintable(mover.ErrorText());
        ASSERT_TRUE(copy(QStringLiteral("SELECT * FROM e_file3 WHERE PID IN (2)"))) << qPrintable(mover.ErrorText());
    }
    QString programDir() const { return testDb->programDir(); }
};

TEST_P(PackageDatabase, TablesListedAndReadFromTheDiscDatabase)
{
    writeDisc();
    QString error;
    // The copy was given d_file3 and e_file3 in lower case; the names come back in upper case.
    EXPECT_EQ(ExchangeTableNames(ExchangeFormat::Database, destPath, &error),
              (QStringList{"D_FILE3", "E_FILE3"}));
    EXPECT_TRUE(error.isEmpty()) << qPrintable(error);

    auto package = OpenExchangeDatabase(FindPackageDatabase(DiscFolder(out.path(), 1)), &error);
    ASSERT_TRUE(package) << qPrintable(error);
    // A SQLite package is opened in place, so no temporary copy stands between the reader and the
    // file, and the byte comparison below is about the real package.
    EXPECT_FALSE(package->isSnapshot());
    Database& in = package->connection();
    Query q(in);
    // File 1 has no attachment, so the join gives a single row: file 2 with its pdf.
    ASSERT_TRUE(q.open(QStringLiteral("SELECT f.TITLE, f.PIC, e.EXT FROM D_FILE3 f JOIN E_FILE3 e ON e.PID=f.DID")));
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.text(QStringLiteral("TITLE")), QStringLiteral("乙"));
    EXPECT_EQ(q.text(QStringLiteral("EXT")), QStringLiteral("pdf"));
    ASSERT_TRUE(q.open(QStringLiteral("SELECT TITLE, PIC FROM D_FILE3 WHERE DID=?"), {1}));
    EXPECT_EQ(q.text(QStringLiteral("TITLE")), QStringLiteral("O'Brien 档案"));
    EXPECT_EQ(q.value(QStringLiteral("PIC")).toByteArray(), TestBlob());
    q.close();
    // Read only: the package is not changed by its reader.
    const QByteArray before = [&] {
        // The bytes are taken before the attempted DELETE, to be compared once the package has
        // been closed.
        QFile f(destPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // The connection itself must refuse the write; the comparison that follows shows that the
    // refusal left no trace in the file.
    EXPECT_FALSE(in.exec(QStringLiteral("DELETE FROM D_FILE3")));
    package.reset();
    QFile f(destPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // A write-ahead log left beside the database would be a change to the disc's folder, even with
    // data.mdb itself untouched.
    EXPECT_FALSE(QFile::exists(destPath + QStringLiteral("-wal")));
}

PELOR_BOTH_BACKENDS(PackageDatabase);

// The plain database fixture is enough, since the statements are only listed and never executed.
class PackageStatements : public DbTest {};

TEST_P(PackageStatements, WizardStepByArchiveTypesAndCodeTables)
{
    run(QStringLiteral("CREATE TABLE S_DALX (DID int, CODE varchar(10), HASPRJ int, HASVOL int, STATUS int)"));
    // Type 1 has both levels and type 2 neither. Type 3 has both but is deleted by STATUS 1, and
    // type 4 has a code that must not be spliced into a table name.
    run(QStringLiteral("INSERT INTO S_DALX VALUES (1, '1', 1, 1, 0), (2, '2', 0, 0, 0), (3, '3', 1, 1, 1), "
                       "(4, '4; DROP', 0, 0, 0)"));
    run(QStringLiteral("CREATE TABLE S_ALL (DID int, TBLENNAME varchar(40), TBLTYPE int)"));
    // D_FILE1 has a TBLTYPE other than that of the two P_ tables, so the list is not made up of
    // code tables alone.
    run(QStringLiteral("INSERT INTO S_ALL VALUES (1, 'P_ZTC', 2), (2, 'P_MJ', 2), (3, 'D_FILE1', 0)"));
    QList<PackageStatement> list;
    QString error;
    ASSERT_TRUE(WizardStatements(db(), QStringLiteral("O'Brien"), list, error)) << qPrintable(error);
    QStringList sql;
    for (const auto& s : list)
        sql << s.sql;
    // Compares whole statements, so the forms with and without WHERE 1=0 are told apart. The first
    // copies the columns and no rows, the second the rows as well.
    auto has = [&](const char* text) { return sql.contains(QString::fromUtf8(text)); };
    EXPECT_TRUE(has("SELECT * FROM S_MLS WHERE 1=0"));
    EXPECT_TRUE(has("SELECT * FROM F_S_MLS"));
    EXPECT_TRUE(has("SELECT * FROM S_GROUP WHERE 1=0"));
    EXPECT_TRUE(has("SELECT * FROM P_MJ"));
    EXPECT_TRUE(has("SELECT * FROM F_P_MJ"));
    // P_ZTC is registered just like P_MJ, so its absence is a rule of the statement list and not a
    // result of the seeded rows.
    EXPECT_FALSE(has("SELECT * FROM P_ZTC"));
    EXPECT_FALSE(has("SELECT * FROM F_P_ZTC"));
    EXPECT_TRUE(has("SELECT * FROM F_D_PRJ1"));
    EXPECT_TRUE(has("SELECT * FROM D_VOL1 WHERE 1=0"));
    EXPECT_TRUE(has("SELECT * FROM D_FILE2 WHERE 1=0"));
    EXPECT_TRUE(has("SELECT * FROM E_FILE2 WHERE 1=0"));
    EXPECT_TRUE(has("SELECT * FROM D_DHGZ2"));
    // A type without projects or volumes has no catalogues for them; a deleted type nothing.
    EXPECT_FALSE(has("SELECT * FROM F_D_PRJ2"));
    EXPECT_FALSE(has("SELECT * FROM F_D_VOL2"));
    EXPECT_FALSE(has("SELECT * FROM D_PRJ2 WHERE 1=0"));
    for (const QString& s : std::as_const(sql)) {
        // FILE3 covers both D_FILE3 and E_FILE3 of the deleted type; DROP would appear if the
        // fourth type's code had reached the SQL.
        EXPECT_FALSE(s.contains(QLatin1String("FILE3"))) << qPrintable(s);
        EXPECT_FALSE(s.contains(QLatin1String("DROP"))) << qPrintable(s);
    }
    // The current user's row, the code bound.
    const auto user = std::find_if(list.begin(), list.end(), [](const PackageStatement& s) {
        // The blank after S_USER keeps out any table whose name merely begins that way.
        return s.sql.startsWith(QLatin1String("SELECT * FROM S_USER "));
    });
    // Must be fatal: the lines below dereference the iterator.
    ASSERT_NE(user, list.end());
    EXPECT_EQ(user->sql, QStringLiteral("SELECT * FROM S_USER WHERE USERCODE=?"));
    // The apostrophe travels as a bound value, so it cannot end a string literal inside the
    // statement.
    EXPECT_EQ(user->binds, QVariantList{QStringLiteral("O'Brien")});
    // Every statement names its table as the copy reads it.
    for (const auto& s : list)
        EXPECT_FALSE(BatchTableOfQuery(s.sql).contains(QLatin1Char(' '))) << qPrintable(s.sql);
}

PELOR_BOTH_BACKENDS(PackageStatements);

TEST(ExchangeTables, FilesThatAreNoDatabaseAnswerAnError)
{
    QTemporaryDir dir;
    const QString text = QDir(dir.path()).filePath(QStringLiteral("data.mdb"));
    {
        // The block closes the file, so its text is on disk before it is read as a database.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("这不是数据库\nplain text\n");
    }
    QString error;
    EXPECT_TRUE(ExchangeTableNames(ExchangeFormat::Database, text, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(OpenExchangeDatabase(text, &error));
    EXPECT_FALSE(error.isEmpty());
    // A path that does not exist is answered like a file of the wrong kind: no package, and an
    // error text.
    EXPECT_FALSE(OpenExchangeDatabase(QDir(dir.path()).filePath(QStringLiteral("missing.mdb")), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ExchangeTables, SheetsOfAWorkbookAndTheTableOfADbaseFile)
{
    QTemporaryDir dir;
    const QString book = QDir(dir.path()).filePath(QStringLiteral("rows.xlsx"));
    auto w = CreateExchangeWriter(ExchangeFormat::Xlsx, book);
    ASSERT_TRUE(w->createTable(QStringLiteral("档案"), {{QStringLiteral("NAME"), ExchangeType::Text, 20}}));
    // The workbook has to be closed before it is listed, since the reader opens the finished file
    // by its path.
    ASSERT_TRUE(w->close());
    QString error;
    EXPECT_EQ(ExchangeTableNames(ExchangeFormat::Xlsx, book, &error), QStringList{QStringLiteral("档案")});
    // The same xlsx file is listed under the older format as well, so the answer does not depend
    // on the caller naming the exact workbook format.
    EXPECT_EQ(ExchangeTableNames(ExchangeFormat::Xls, book, &error), QStringList{QStringLiteral("档案")});
    const QString dbf = QDir(dir.path()).filePath(QStringLiteral("d_file3.dbf"));
    auto d = CreateExchangeWriter(ExchangeFormat::Dbase, dbf);
    ASSERT_TRUE(d->createTable(QStringLiteral("d_file3"), {{QStringLiteral("NAME"), ExchangeType::Text, 20}}));
    ASSERT_TRUE(d->close());
    EXPECT_EQ(ExchangeTableNames(ExchangeFormat::Dbase, dbf, &error), QStringList{QStringLiteral("d_file3")});
}

// A real Access file cannot be made on this system; one supplied by PELOR_TEST_MDB is read whole
// into the snapshot, which goes when the connection closes.
TEST(ExchangeTables, RealAccessFileThroughASnapshot)
{
    const QString mdb = qEnvironmentVariable("PELOR_TEST_MDB");
    if (mdb.isEmpty())
        GTEST_SKIP() << "PELOR_TEST_MDB names no Access file";
    QString error;
    const QStringList tables = ExchangeTableNames(ExchangeFormat::Database, mdb, &error);
    ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
    ASSERT_FALSE(tables.isEmpty());
    // Access keeps its own system tables under the MSys prefix; they must not be offered as tables
    // of the package.
    for (const QString& t : tables)
        EXPECT_FALSE(t.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive)) << qPrintable(t);
    auto package = OpenExchangeDatabase(mdb, &error);
    ASSERT_TRUE(package) << qPrintable(error);
    EXPECT_TRUE(package->isSnapshot());
    for (const QString& t : tables) {
        // Each table is counted twice, in the snapshot and through a reader on the Access file
        // itself, so rows lost while the snapshot was filled would show up.
        auto reader = OpenExchangeReader(ExchangeFormat::Database, mdb, t, &error);
        ASSERT_TRUE(reader) << qPrintable(error);
        // The name is quoted because an Access table name may contain blanks.
        EXPECT_EQ(package->connection().scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(t)).toInt(),
                  reader->rowCount())
            << qPrintable(t);
    }
    // The path is taken while the package is open, as the connection that knows it is gone after
    // the reset.
    const QString snapshot = package->connection().target().databaseName;
    EXPECT_TRUE(QFile::exists(snapshot));
    package.reset();
    EXPECT_FALSE(QFile::exists(snapshot));
}

}  // namespace

}  // namespace pelor::test
