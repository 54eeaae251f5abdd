// SPDX-License-Identifier: GPL-3.0-or-later
// The tables of an archive type, the storeroom link tables and the electronic-file store tables.
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/schema/ArchiveTypeTables.h"
#include "core/schema/SchemaBuilder.h"
#include "schema_probe.h"
#include "support/TestDatabase.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Checks the routines that make an archive type's tables, the storeroom link tables and the store
// tables, looking both at what the server holds and at what the catalogues say. The prefixes stand
// in the order in which the tables are made, so a position here gives the expected catalogue
// number and shows where a failure stopped the work. The column types of kinds that are not at
// hand are checked on the statement text alone.
const QStringList kPrefixes = {"D_PATHCONFIG", "D_WBX", "D_CLASSIFY", "D_DHGZ", "D_PXZD", "D_FZZD",
                               "E_FILE"};

class ArchiveTypeTablesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Only S_ALL is made, and it starts without rows, so the tests can count in it exactly
        // what their own calls entered.
        SchemaBuilder b(session());
        ASSERT_TRUE(b.CreateCatalogTable(QStringLiteral("S_ALL")));
    }

    QString text(const QString& sql)
    {
        bool ok = false;
        const QString v = db().scalar(sql, {}, &ok).toString();
        EXPECT_TRUE(ok) << qPrintable(sql) << ": " << qPrintable(db().lastError());
        return v;
    }
    bool hasIndex(const QString& index)
    {
        const QString sql = isPostgres()
            ? QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE indexname=?")
            : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND name=?");
        // PostgreSQL folds the unquoted index name to lower case, while SQLite keeps it as written
        // and compares it by case.
        return db().scalar(sql, {isPostgres() ? index.toLower() : index}).toInt() > 0;
    }
};

}  // namespace

TEST_P(ArchiveTypeTablesTest, NewArchiveTypeGetsEveryTable)
{
    ASSERT_TRUE(CreateArchiveTypeTables(session(), "12", "文书档案"));
    EXPECT_TRUE(prompter.shown().isEmpty()) << qPrintable(prompter.texts().join(" | "));
    const TableDefs& defs = TableDefs::builtIn();
    int did = 0;
    for (const QString& prefix : kPrefixes) {
        const QString table = prefix + "12";
        SCOPED_TRACE(qPrintable(table));
        // The definition of E_FILE is kept under a placeholder for the whole table name; the
        // others keep their prefix, as in "D_WBX{code}".
        const TableDef* def = defs.find(prefix == "E_FILE" ? "{table}" : prefix + "{code}");
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(ReadColumns(db(), table).size(), def->fields.size());
        Query q(db());
        ASSERT_TRUE(q.open("SELECT * FROM S_ALL WHERE TBLENNAME=?", {table}));
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.integer("DID"), ++did);  // made in this order
        EXPECT_EQ(q.text("FIELDTBL"), "F_" + table);
        EXPECT_EQ(q.integer("TBLATTR"), 1);
        // The caption of E_FILE12 carries the table name, the others the name of the type.
        EXPECT_EQ(q.text("TBLCHNAME"),
                  prefix == "E_FILE" ? QStringLiteral("电子文件索引信息库[E_FILE12]")
                                     : FillPlaceholders(def->caption, {{"typename", "文书档案"}}));
        const QList<CatalogueRow> rows = ReadCatalogue(db(), "F_" + table);
        // The sizes must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(rows.size(), def->fields.size());
        for (int i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].field.fieldName, def->fields[i].fieldName);
    }
    EXPECT_EQ(text("SELECT TBLCHNAME FROM S_ALL WHERE TBLENNAME='D_DHGZ12'"),
              QStringLiteral("档号规则信息库[文书档案]"));
    EXPECT_EQ(text("SELECT WBXMC FROM D_WBX12 WHERE WBXDM=1"), QStringLiteral("正本"));

    // Added again: each table is replaced empty and keeps its catalogue number.
    run("INSERT INTO D_DHGZ12(DID,TBLNAME) VALUES(1,'D_FILE12')");
    ASSERT_TRUE(CreateArchiveTypeTables(session(), "12", "文书"));
    EXPECT_EQ(count("D_DHGZ12"), 0);
    // The starting row is written again with the new table, so there is one and not two.
    EXPECT_EQ(count("D_WBX12"), 1);
    EXPECT_EQ(count("S_ALL"), kPrefixes.size());
    // Number 4 belongs to D_DHGZ12, the fourth prefix: the number stays, while the caption takes
    // the new type name.
    EXPECT_EQ(text("SELECT TBLCHNAME FROM S_ALL WHERE DID=4"), QStringLiteral("档号规则信息库[文书]"));
}

TEST_P(ArchiveTypeTablesTest, FailingTableStopsTheRest)
{
    // The view takes the name that the third table's field catalogue needs, so making D_CLASSIFY7
    // fails.
    run("CREATE VIEW F_D_CLASSIFY7 AS SELECT 1 AS X");
    EXPECT_FALSE(CreateArchiveTypeTables(session(), "7", "照片"));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("创建分类表信息库[照片]出错！")));
    for (int i = 0; i < kPrefixes.size(); ++i) {
        SCOPED_TRACE(qPrintable(kPrefixes[i]));
        // The two tables made before the failure, D_PATHCONFIG7 and D_WBX7, stay; the failing one
        // and those after it do not exist.
        EXPECT_EQ(TableExists(db(), kPrefixes[i] + "7"), i < 2);
    }
    EXPECT_EQ(count("S_ALL"), 2);
    // A code that cannot stand in a table name makes nothing.
    prompter.clear();
    EXPECT_FALSE(CreateArchiveTypeTables(session(), "7;DROP", "坏"));
    EXPECT_EQ(count("S_ALL"), 2);
}

TEST_P(ArchiveTypeTablesTest, StoreTablesAreNeverReplaced)
{
    Database& d = db();
    ASSERT_TRUE(CreateEFileStoreTable(d, "3", d.kind())) << qPrintable(d.lastError());
    // The row is there to tell a table left alone from one made anew, which would count 0.
    run("INSERT INTO E_DB3(DID,EFILESIZE) VALUES(1,10)");
    EXPECT_FALSE(CreateEFileStoreTable(d, "3", d.kind()));
    EXPECT_EQ(count("E_DB3"), 1);
    QStringList cols;
    // Names are put in upper case because the servers report them differently. A primary key would
    // add " key", so the list below also shows that there is none.
    for (const ColumnInfo& c : ReadColumns(d, "E_DB3"))
        cols << c.name.toUpper() + " " + c.type + (c.primaryKey ? " key" : "");
    EXPECT_EQ(cols, (QStringList{"DID int", "EFILESIZE float",
                                 "EFILE " + d.dialect().columnType(15, "0").trimmed()}));
    // Store tables are not entered in the table catalogue.
    EXPECT_EQ(count("S_ALL"), 0);
    // A code is refused when it is empty or holds a letter, a sign or further SQL.
    for (const char* bad : {"", "3a", "3;DROP TABLE S_ALL", "-1"})
        EXPECT_FALSE(CreateEFileStoreTable(d, bad, d.kind())) << bad;

    ASSERT_TRUE(CreateEFileStoreIndex(d, d.kind()));
    run("INSERT INTO E_DBINDEX VALUES(3,1)");
    EXPECT_FALSE(CreateEFileStoreIndex(d, d.kind()));
    EXPECT_EQ(count("E_DBINDEX"), 1);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// The store tables take the types of the storage database's kind, also where no server of the
// kind can be reached from here.
TEST(EFileStoreStatements, ColumnTypesByKind)
{
    // These are compared as text without a database, down to the blanks at the end, so a change of
    // spacing in a statement fails here too.
    struct Case { DbKind kind; const char* blob; } cases[] = {
        {DbKind::SqlServer, "image"}, {DbKind::Oracle, "blob"}, {DbKind::Odbc, "bytea"},
        {DbKind::Db2, "blob(10M)"}, {DbKind::Sqlite, "blob"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blob);
        EXPECT_EQ(EFileStoreTableStatement("12", c.kind),
                  QStringLiteral("Create Table E_DB12 (DID int,EFILESIZE float,EFILE %1 ) ").arg(c.blob));
        EXPECT_EQ(EFileStoreIndexStatement(c.kind),
                  QStringLiteral("Create Table E_DBINDEX (DID int,COUNT int ) "));
    }
    EXPECT_EQ(EFileStoreTableStatement("1 2", DbKind::Sqlite), QString());
}

TEST_P(ArchiveTypeTablesTest, StoreroomLinkTables)
{
    ASSERT_TRUE(CreateStoreroomLinkTable(session(), "5"));
    EXPECT_TRUE(hasIndex("IX_S_KFDADUIYING5"));
    // The field catalogue's name has no type code, so all link tables share it, and its 3 rows
    // must not become 6 when type 6 is added.
    EXPECT_EQ(text("SELECT FIELDTBL FROM S_ALL WHERE TBLENNAME='S_KFDADUIYING5'"),
              QStringLiteral("F_S_KFDADUIYING"));
    EXPECT_EQ(count("F_S_KFDADUIYING"), 3);
    // An existing table is left alone and answers false.
    run("INSERT INTO S_KFDADUIYING5(DID,PID) VALUES(1,2)");
    EXPECT_FALSE(CreateStoreroomLinkTable(session(), "5"));
    EXPECT_EQ(count("S_KFDADUIYING5"), 1);
    // A second type shares the catalogue; a failing index does not change the answer.
    run("CREATE TABLE T_OTHER (PID int)");
    // An index name can be used only once in a schema, so this one on another table makes the
    // index for type 6 fail.
    run("CREATE INDEX IX_S_KFDADUIYING6 ON T_OTHER(PID)");
    EXPECT_TRUE(CreateStoreroomLinkTable(session(), "6"));
    EXPECT_TRUE(TableExists(db(), "S_KFDADUIYING6"));
    EXPECT_EQ(count("F_S_KFDADUIYING"), 3);
    // One row for each link table; T_OTHER was made by plain SQL and is not entered.
    EXPECT_EQ(count("S_ALL"), 2);
    EXPECT_TRUE(prompter.shown().isEmpty()) << qPrintable(prompter.texts().join(" | "));
}

// TEST_P bodies run only for the parameters a suite is instantiated with, so new ones need this
// line; the plain TEST above does not.
PELOR_BOTH_BACKENDS(ArchiveTypeTablesTest);
