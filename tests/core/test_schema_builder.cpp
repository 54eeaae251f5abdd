// SPDX-License-Identifier: GPL-3.0-or-later
// The schema builder's catalogue steps and their failures, on both kinds.
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"
#include "schema_fixture.h"
#include "schema_probe.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Creates, re-creates and drops tables through the schema builder, then reads the result back from
// the database instead of trusting the return value. Most tests turn a built-in definition into a
// concrete one with made() and pass it to CreateTable; others fill the builder's pending field
// list by hand and call CreateCatalogedTable. Checks then go to S_ALL through catalogRow(), to the
// field catalogue, and to the columns the server reports. Failure tests also compare the boxes
// recorded by prompter, whose number and order are part of the expected behaviour.
class SchemaBuilderTest : public SchemaDb {
protected:
    // The result of find() is dereferenced unchecked, so name must be a built-in one, spelled with
    // its placeholder where it has one, as in D_WBX{code}.
    const TableDef& def(const char* name) { return *TableDefs::builtIn().find(name); }

    // Returns a separate copy with the placeholders filled in, so a test may alter it without
    // touching the built-in definition. EXPECT is used because gtest's ASSERT macros cannot return
    // from a function that has a result.
    TableDef made(const char* name, const TableParams& params = {})
    {
        TableDef t;
        EXPECT_TRUE(Instantiate(def(name), params, t));
        return t;
    }

    struct CatalogRow {
        // Stays -1 when the query fails or finds no row, which is how tests recognise a table that
        // is not registered.
        int did = -1;
        QString caption;
        int attr = -1;
        int type = -1;
        QString fieldTbl;
    };
    CatalogRow catalogRow(const QString& table)
    {
        Query q(db());
        CatalogRow r;
        if (q.open("SELECT DID,TBLCHNAME,TBLATTR,TBLTYPE,FIELDTBL FROM S_ALL WHERE TBLENNAME=?",
                   {table})
            && !q.eof())
            r = {q.integer("DID"), q.text("TBLCHNAME"), q.integer("TBLATTR"), q.integer("TBLTYPE"),
                 q.text("FIELDTBL")};
        return r;
    }
};

}  // namespace

TEST_P(SchemaBuilderTest, CatalogueTableLayout)
{
    const QList<ColumnInfo> cols = ReadColumns(db(), "S_ALL");
    ASSERT_EQ(cols.size(), 7);
    EXPECT_TRUE(cols[0].primaryKey);
    EXPECT_TRUE(cols[0].notNull);
    EXPECT_EQ(cols[1].type, QStringLiteral("varchar(64)"));
    EXPECT_TRUE(cols[1].notNull);
    EXPECT_EQ(cols[2].type, QStringLiteral("varchar(254)"));
    EXPECT_TRUE(cols[4].notNull);
    EXPECT_FALSE(cols[5].notNull);
    // Re-creating the catalogue replaces it, empty.
    run("INSERT INTO S_ALL(DID,TBLENNAME,TBLCHNAME,TBLATTR,TBLTYPE) VALUES(1,'X','x',0,0)");
    // The row inserted just before is what makes the zero count below meaningful.
    ASSERT_TRUE(builder->CreateCatalogTable("S_ALL"));
    EXPECT_EQ(count("S_ALL"), 0);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_P(SchemaBuilderTest, TableWithItsCatalogue)
{
    ASSERT_TRUE(builder->CreateTable(made("S_DALX")));
    const CatalogRow r = catalogRow("S_DALX");
    // S_ALL starts empty, so the first table registered takes number 1.
    EXPECT_EQ(r.did, 1);
    EXPECT_EQ(r.caption, QStringLiteral("档案类型信息库"));
    EXPECT_EQ(r.attr, 0);
    EXPECT_EQ(r.type, 0);
    EXPECT_EQ(r.fieldTbl, QStringLiteral("F_S_DALX"));

    const QList<CatalogueRow> rows = ReadCatalogue(db(), "F_S_DALX");
    ASSERT_EQ(rows.size(), 16);
    // Catalogue rows are numbered from 1 in field order, so rows[i] has DID i + 1.
    EXPECT_EQ(rows[0].did, 1);
    EXPECT_EQ(rows[15].did, 16);
    EXPECT_EQ(rows[3].field.fieldName, QStringLiteral("CHNAME"));
    EXPECT_EQ(rows[3].field.chName, QStringLiteral("名称"));
    EXPECT_EQ(rows[3].field.length, 64);
    EXPECT_EQ(rows[3].field.notNull, 1);
    EXPECT_EQ(rows[0].readOnlyCols, QStringLiteral("1101011110000000"));  // FCATTR 21
    EXPECT_EQ(rows[3].readOnlyCols, QStringLiteral("1101000000000000"));  // FCATTR 0
    EXPECT_EQ(rows[9].field.fieldName, QStringLiteral("STATUS"));
    EXPECT_EQ(rows[9].readOnlyCols, QStringLiteral("1101011110000000"));

    // A second table takes the next catalogue number.
    ASSERT_TRUE(builder->CreateTable(made("S_VFM")));
    EXPECT_EQ(catalogRow("S_VFM").did, 2);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_P(SchemaBuilderTest, FlagOneGivesItsOwnMask)
{
    // Pending fields pile up until cleared, so clearing first keeps anything left on the list out
    // of this table.
    builder->ClearFieldDefs();
    ASSERT_TRUE(builder->AddFieldDef({"DID", "ID", 3, 0, 1, 1, 1, 1}));
    ASSERT_TRUE(builder->AddFieldDef({"NAME", "名称", 1, 20}));
    ASSERT_TRUE(builder->CreateCatalogedTable("T_FLAGS", "标志", 0, 0, "F_T_FLAGS", "DID"));
    const QList<CatalogueRow> rows = ReadCatalogue(db(), "F_T_FLAGS");
    ASSERT_EQ(rows.size(), 2);
    // The first field ends in four flags of 1, the second leaves them out, and their masks differ
    // only in the fourth digit. Both are sixteen digits long for a table of two fields, so the
    // length does not follow the field count.
    EXPECT_EQ(rows[0].readOnlyCols, QStringLiteral("1100000000000000"));
    EXPECT_EQ(rows[1].readOnlyCols, QStringLiteral("1101000000000000"));
    EXPECT_EQ(rows[1].field.notNull, 0);  // empty flags are stored as 0
    EXPECT_EQ(rows[1].field.fmAttr, 0);
}

TEST_P(SchemaBuilderTest, RecreatingKeepsTheCatalogueNumberAndEmptiesTheTable)
{
    // The three tables take numbers 1, 2 and 3. S_MLS must still have 1 after it is made again; a
    // fresh registration would give it another number and S_ALL a fourth row.
    ASSERT_TRUE(builder->CreateTable(made("S_MLS")));
    ASSERT_TRUE(builder->CreateTable(made("S_QZH")));
    ASSERT_TRUE(builder->CreateTable(made("S_LJF")));
    run("INSERT INTO S_MLS(DID,PID,JDMC) VALUES(1,0,'node')");
    TableDef changed = made("S_MLS");
    changed.caption = QStringLiteral("新目录树");
    changed.tblAttr = 1;
    changed.tblType = 3;
    // One field fewer shows that both tables are rebuilt: the catalogue must end with 10 rows,
    // where appending to the 11 already there would give 21.
    changed.fields.removeLast();
    ASSERT_TRUE(builder->CreateTable(changed));
    const CatalogRow r = catalogRow("S_MLS");
    EXPECT_EQ(r.did, 1);
    EXPECT_EQ(r.caption, QStringLiteral("新目录树"));
    EXPECT_EQ(r.attr, 1);
    EXPECT_EQ(r.type, 3);
    EXPECT_EQ(count("S_ALL"), 3);
    EXPECT_EQ(count("S_MLS"), 0);
    EXPECT_EQ(ReadCatalogue(db(), "F_S_MLS").size(), 10);
    EXPECT_EQ(ReadColumns(db(), "S_MLS").size(), 10);
    // Table names are matched without regard to case.
    ASSERT_TRUE(builder->RegisterCatalogTable("s_mls", "目录树", 0, 0, "F_S_MLS"));
    // A lookup that respected case would have added s_mls as a fourth row.
    EXPECT_EQ(count("S_ALL"), 3);
}

TEST_P(SchemaBuilderTest, KeyColumnIsRequiredAndUniqueWhateverItsFlag)
{
    ASSERT_TRUE(builder->CreateTable(made("D_WBX{code}", {{"code", "4"}, {"typename", "照片"}})));
    const QList<ColumnInfo> cols = ReadColumns(db(), "D_WBX4");
    ASSERT_EQ(cols.size(), 3);
    EXPECT_TRUE(cols[0].primaryKey);
    EXPECT_TRUE(cols[0].notNull);
    EXPECT_FALSE(cols[1].primaryKey);
    run("INSERT INTO D_WBX4(WBXDM,WBXMC) VALUES(1,'a')");
    // Calls exec directly because a refusal is the expected result: first a repeated key, then a
    // missing one.
    EXPECT_FALSE(db().exec("INSERT INTO D_WBX4(WBXDM,WBXMC) VALUES(1,'b')"));
    EXPECT_FALSE(db().exec("INSERT INTO D_WBX4(WBXMC) VALUES('c')"));
    // The catalogue keeps the flag as defined.
    EXPECT_EQ(ReadCatalogue(db(), "F_D_WBX4")[0].field.notNull, 0);

    // String keys.
    ASSERT_TRUE(builder->CreateTable(made("S_TJPROJECT")));
    const QList<ColumnInfo> stat = ReadColumns(db(), "S_TJPROJECT");
    ASSERT_EQ(stat.size(), 3);
    EXPECT_TRUE(stat[0].primaryKey);
    EXPECT_TRUE(stat[0].notNull);
    EXPECT_EQ(stat[0].type, QStringLiteral("varchar(128)"));
}

TEST_P(SchemaBuilderTest, ColumnEndingInTheKeyNameIsNotTheKey)
{
    // ARCHIVEDID ends in DID, so finding the key by a partial match would mark two columns.
    ASSERT_TRUE(builder->CreateTable(made("S_TBLSENDINFO")));
    int keys = 0;
    for (const auto& c : ReadColumns(db(), "S_TBLSENDINFO")) {
        keys += c.primaryKey;
        // PostgreSQL reports the folded name archivedid, hence the comparison without case.
        if (c.name.compare("ARCHIVEDID", Qt::CaseInsensitive) == 0) {
            EXPECT_FALSE(c.primaryKey);
            EXPECT_FALSE(c.notNull);
        }
    }
    EXPECT_EQ(keys, 1);
    // The repeated 5 and the missing value prove by use that ARCHIVEDID is neither unique nor
    // required.
    run("INSERT INTO S_TBLSENDINFO(DID,ARCHIVEDID) VALUES(1,5)");
    run("INSERT INTO S_TBLSENDINFO(DID,ARCHIVEDID) VALUES(2,5)");
    run("INSERT INTO S_TBLSENDINFO(DID) VALUES(3)");
}

TEST_P(SchemaBuilderTest, StoreTablesStayOutsideTheCatalogue)
{
    ASSERT_TRUE(builder->CreateTable(made("E_DB{number}", {{"number", "1"}})));
    ASSERT_TRUE(builder->CreateTable(made("E_DBINDEX")));
    // Whatever its catalogue name says.
    builder->ClearFieldDefs();
    builder->AddFieldDef({"DID", "ID", 3, 0, 1});
    // The same kind of call gives T_FLAGS a field catalogue, so it is the table's name that keeps
    // this one out, not the arguments.
    ASSERT_TRUE(builder->CreateCatalogedTable("E_DBX", "存储", 0, 0, "F_E_DBX", "DID"));
    EXPECT_TRUE(TableExists(db(), "E_DB1"));
    EXPECT_TRUE(TableExists(db(), "E_DBINDEX"));
    EXPECT_TRUE(TableExists(db(), "E_DBX"));
    EXPECT_FALSE(TableExists(db(), "F_E_DBX"));
    EXPECT_FALSE(TableExists(db(), "F_E_DB1"));
    EXPECT_EQ(count("S_ALL"), 0);
    const QList<ColumnInfo> cols = ReadColumns(db(), "E_DB1");
    ASSERT_EQ(cols.size(), 3);
    // Store tables get no key at all, so the database itself accepts repeated or empty values in
    // the first column.
    EXPECT_FALSE(cols[0].primaryKey);
    EXPECT_FALSE(cols[0].notNull);
    // The file is the last column.
    EXPECT_EQ(cols[2].name.toUpper(), "EFILE");
    EXPECT_EQ(cols[2].type, isPostgres() ? QStringLiteral("bytea") : QStringLiteral("blob"));
}

TEST_P(SchemaBuilderTest, ReservedColumnNameIsQuotedOthersFold)
{
    ASSERT_TRUE(builder->CreateTable(made("S_UPDATEEXP")));
    QStringList names;
    for (const auto& c : ReadColumns(db(), "F_S_UPDATEEXP"))
        names << c.name;
    if (isPostgres()) {
        // Created unquoted, so folded; only the reserved word keeps its capitals.
        EXPECT_EQ(names, QStringList({"did", "fieldname", "chname", "fieldtype", "length",
                                      "NOTNULL", "notdup", "notinweb", "fcattr", "fmattr",
                                      "readonlycols"}));
        EXPECT_EQ(ReadColumns(db(), "S_UPDATEEXP")[6].name, QStringLiteral("issum"));
    } else {
        EXPECT_EQ(names[5], QStringLiteral("NOTNULL"));
    }
    // Later statements written in any case find the columns.
    Query q(db());
    // NOTNULL has to be quoted here, since PostgreSQL would otherwise fold it to lower case and
    // miss the column. The value 'issum' is data, not a name, and must match the stored case.
    ASSERT_TRUE(q.open("SELECT FieldName, \"NOTNULL\" FROM f_s_updateexp WHERE fieldname='issum'"));
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.integer("NOTNULL"), 1);
    run("INSERT INTO S_UPDATEEXP(DID,PID,UPDATEFIELD,EXPRESSIONVALUE,EXPRESSIONCAPTION,ISSUM,"
        "ISNEWRELATE) VALUES(1,0,'a','b','c','1','0')");
}

TEST_P(SchemaBuilderTest, StoreroomLinkTablesShareOneCatalogue)
{
    for (const char* code : {"3", "8"})
        ASSERT_TRUE(builder->CreateTable(made("S_KFDADUIYING{code}", {{"code", code}})));
    EXPECT_TRUE(TableExists(db(), "S_KFDADUIYING3"));
    EXPECT_TRUE(TableExists(db(), "S_KFDADUIYING8"));
    EXPECT_EQ(count("S_ALL", "FIELDTBL='F_S_KFDADUIYING'"), 2);
    // The second table rebuilds the shared catalogue instead of adding to it, otherwise there
    // would be 6 rows.
    EXPECT_EQ(ReadCatalogue(db(), "F_S_KFDADUIYING").size(), 3);
}

TEST_P(SchemaBuilderTest, DropCatalogTable)
{
    ASSERT_TRUE(builder->CreateTable(made("P_ZTC")));
    ASSERT_TRUE(builder->CreateTable(made("S_TB")));
    builder->DropCatalogTable("P_ZTC");
    EXPECT_FALSE(TableExists(db(), "P_ZTC"));
    EXPECT_FALSE(TableExists(db(), "F_P_ZTC"));
    EXPECT_EQ(catalogRow("P_ZTC").did, -1);
    // Numbers are not closed up after a drop: S_TB keeps 2 although 1 is now free.
    EXPECT_EQ(catalogRow("S_TB").did, 2);
    builder->DropCatalogTable("P_ZTC");  // harmless a second time
    builder->DropCatalogTable("NO_SUCH_TABLE");
    EXPECT_TRUE(TableExists(db(), "S_TB"));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_P(SchemaBuilderTest, PendingListHoldsAHundredRows)
{
    builder->ClearFieldDefs();
    for (int i = 0; i < kPendingFieldLimit; ++i)
        ASSERT_TRUE(builder->AddFieldDef({QStringLiteral("C%1").arg(i), "c", 3}));
    // C0 to C99 fill the list; the next field is refused and the list stays as it was.
    EXPECT_FALSE(builder->AddFieldDef({"C100", "c", 3}));
    EXPECT_EQ(builder->PendingFields().size(), kPendingFieldLimit);
    ASSERT_TRUE(builder->CreateCatalogedTable("T_WIDE", "宽表", 0, 0, "F_T_WIDE", "C0"));
    EXPECT_EQ(ReadColumns(db(), "T_WIDE").size(), kPendingFieldLimit);
}

// A failing data table shows its statement, the server's error and the creation box; its
// catalogue row and field catalogue stay.
TEST_P(SchemaBuilderTest, FailedDataTableShowsThreeBoxes)
{
    builder->ClearFieldDefs();
    builder->AddFieldDef({"DID", "ID", 3, 0, 1});
    // The pending list accepts the repeated name; only the server rejects it, when the data table
    // is created.
    builder->AddFieldDef({"DID", "ID", 3, 0, 1});  // a column twice
    EXPECT_FALSE(builder->CreateCatalogedTable("T_BAD", "坏表", 0, 0, "F_T_BAD", "DID"));
    ASSERT_EQ(prompter.shown().size(), 3);
    EXPECT_TRUE(prompter.shown()[0].text.startsWith(QStringLiteral("Create Table T_BAD (")));
    EXPECT_FALSE(prompter.shown()[1].text.isEmpty());
    EXPECT_EQ(prompter.shown()[2].text, QStringLiteral("创建坏表出错！"));
    for (const auto& b : prompter.shown()) {
        EXPECT_EQ(b.caption, QStringLiteral("提示"));
        EXPECT_EQ(b.icon, BoxIcon::Information);
    }
    EXPECT_FALSE(TableExists(db(), "T_BAD"));
    // Registration and field catalogue come before the data table and are not undone when it
    // fails, so both DID entries remain in the catalogue.
    EXPECT_EQ(catalogRow("T_BAD").did, 1);
    EXPECT_EQ(ReadCatalogue(db(), "F_T_BAD").size(), 2);
}

TEST_P(SchemaBuilderTest, FailedFieldCatalogueIsReportedAndStopsTheTable)
{
    // A view holds the catalogue's name: it cannot be dropped as a table nor created over.
    run("CREATE VIEW F_S_TB AS SELECT 1 AS X");
    EXPECT_FALSE(builder->CreateTable(made("S_TB")));
    // In order: the statement, the server's error, the field catalogue's own box and the table's
    // creation box.
    ASSERT_EQ(prompter.shown().size(), 4);
    EXPECT_TRUE(prompter.shown()[0].text.startsWith(QStringLiteral("Create Table F_S_TB (")));
    EXPECT_EQ(prompter.shown()[2].text, QStringLiteral("F_S_TB字段定义信息表创建错！"));
    EXPECT_EQ(prompter.shown()[3].text, QStringLiteral("创建图标信息库出错！"));
    EXPECT_FALSE(TableExists(db(), "S_TB"));
    // A failure part way must not leave a transaction open on the connection, or later work would
    // silently join it.
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(SchemaBuilderTest, FailedCatalogueTableAndRegistration)
{
    run("DROP TABLE S_ALL");
    // Without S_ALL the registration fails silently; the creation box follows.
    EXPECT_FALSE(builder->CreateTable(made("S_TB")));
    EXPECT_EQ(prompter.texts(), QStringList({"创建图标信息库出错！"}));
    EXPECT_FALSE(TableExists(db(), "S_TB"));
    // Registration precedes the field catalogue, so when it fails neither table is made.
    EXPECT_FALSE(TableExists(db(), "F_S_TB"));

    // Forgets the first half's box, so that the list below holds only what CreateCatalogTable
    // shows.
    prompter.clear();
    run("CREATE VIEW S_ALL AS SELECT 1 AS DID");
    EXPECT_FALSE(builder->CreateCatalogTable("S_ALL"));
    // One box only: unlike a failing data table, this step shows neither its statement nor the
    // server's error.
    EXPECT_EQ(prompter.texts(), QStringList({"系统表信息库创建错！"}));
}

TEST_P(SchemaBuilderTest, WorksInsideTheCallersTransaction)
{
    // On PostgreSQL one failed statement blocks the rest of a transaction, so the builder cannot
    // rely on a statement failing, for instance to learn that a table is absent. The checks run
    // after the commit and so see what was really stored.
    Transaction tx(db());
    ASSERT_TRUE(tx.ok());
    ASSERT_TRUE(builder->CreateTable(made("S_LJF")));
    ASSERT_TRUE(tx.commit());
    EXPECT_EQ(ReadCatalogue(db(), "F_S_LJF").size(), 4);
    EXPECT_EQ(catalogRow("S_LJF").did, 1);
}

TEST_P(SchemaBuilderTest, NamesThatAreNoPlainIdentifiersAreRefused)
{
    builder->ClearFieldDefs();
    builder->AddFieldDef({"DID", "ID", 3, 0, 1});
    // The only pending field is valid here, so the table name alone causes the refusal. Further
    // down the name T1 is valid and the column "A B" is the cause.
    EXPECT_FALSE(builder->CreateDataTable("T1; DROP TABLE S_ALL", "DID"));
    EXPECT_FALSE(builder->CreateFieldDefTable("F_T1 (x int); --"));
    builder->AddFieldDef({"A B", "x", 3});
    EXPECT_FALSE(builder->CreateDataTable("T1", "DID"));
    // Shows that the DROP carried in the first name never ran.
    EXPECT_TRUE(TableExists(db(), "S_ALL"));
    EXPECT_FALSE(TableExists(db(), "T1"));
}

// gtest runs TEST_P bodies only once they are instantiated, so a new test in this suite must hold
// on PostgreSQL and SQLite alike or branch on isPostgres().
PELOR_BOTH_BACKENDS(SchemaBuilderTest);
