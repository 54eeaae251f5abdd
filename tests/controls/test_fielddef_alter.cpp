// SPDX-License-Identifier: GPL-3.0-or-later
// Altering a volume table that holds rows, on SQLite and PostgreSQL: the rows survive, indexes
// come and go only with the unique flag, and a failure anywhere changes nothing.
#include "fielddef_fixture.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// The tests start from a D_VOL5 that the grid itself created and catalogued, with three rows in
// it. Most then change the definition through alter() and look at four places: the table, its X_
// mirror, and the F_ and F_X_ catalogues.
class FieldDefAlterTest : public FieldDefDbTest {
protected:
    void SetUp() override
    {
        FieldDefDbTest::SetUp();
        // A skip or fatal failure inside the base SetUp() only returns from that function, so it
        // has to be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        FieldDefGrid& g = grid("D_VOL5", [](FieldDefGrid& t) { t.VolumeTemplate(); });
        ASSERT_TRUE(g.SaveDefinition()) << qPrintable(shown());
        // The rows get DID 1 to 3, titles 题名1 to 题名3 and ND 2021 to 2023 as text. The titles
        // differ, so TITLE can take a unique index; MJ is the same in the three rows, so MJ
        // cannot.
        for (int i = 1; i <= 3; ++i)
            run("INSERT INTO D_VOL5(DID,PID,STATUS,TITLE,ND,MJ) VALUES(?,?,0,?,?,?)",
                {i, 1, QString("题名%1").arg(i), QString::number(2020 + i), "秘密"});
        // Drops whatever the creating save showed, so that first() and size() in the tests count
        // from the alteration.
        prompter.clear();
    }
    // Grid rows count from 1, hence the + 1; a name that is not in the grid gives 0. The lookup
    // reads the grid as it stands at the call, so a row number taken before a delete, insert or
    // move may no longer fit.
    int row(const QString& name) { return FieldNames(*m_grid).indexOf(name) + 1; }
    // Loads the stored definition, applies a change and saves it, answering yes.
    bool alter(const std::function<void(FieldDefGrid&)>& change)
    {
        FieldDefGrid& g = grid("D_VOL5");
        change(g);
        prompter.queueAnswers({true});
        return g.SaveDefinition();
    }
    void expectRowsKept()
    {
        // The ASSERTs below leave only this helper, not the test that called it.
        Query q(db());
        ASSERT_TRUE(q.open("SELECT DID,TITLE FROM D_VOL5 ORDER BY DID"));
        // The query advances together with i, so a lost row shows up as an early eof or as a DID
        // that does not match.
        for (int i = 1; i <= 3; ++i, q.next()) {
            ASSERT_FALSE(q.eof());
            EXPECT_EQ(q.integer("DID"), i);
            EXPECT_EQ(q.text("TITLE"), QString("题名%1").arg(i));
        }
    }
    int catalogueValue(const QString& catalogue, const QString& field, const QString& column)
    {
        // Table and column names cannot be bound as parameters, so they are joined into the text;
        // the field name is a value and is bound.
        return db().scalar("SELECT " + column + " FROM " + catalogue + " WHERE FIELDNAME=?", {field}).toInt();
    }
};

}  // namespace

TEST_P(FieldDefAlterTest, WideningKeepsEveryRow)
{
    ASSERT_TRUE(alter([&](FieldDefGrid& g) { g.model().setCell(kColLength, row("TITLE"), "300"); }))
        << qPrintable(shown());
    // The question comes before any other message of the save.
    EXPECT_EQ(prompter.shown().first().text, "确认要修改数据库字段定义吗?");
    expectRowsKept();
    EXPECT_EQ(catalogueValue("F_D_VOL5", "TITLE", "LENGTH"), 300);
    EXPECT_EQ(catalogueValue("F_X_D_VOL5", "TITLE", "LENGTH"), 300);
    // The declared width is compared on PostgreSQL only. SQLite is not rebuilt for a width change
    // alone, so its declaration need not follow the catalogue.
    if (isPostgres()) {
        EXPECT_EQ(column("D_VOL5", "TITLE").type, "varchar(300)");
        EXPECT_EQ(column("X_D_VOL5", "TITLE").type, "varchar(300)");
    }
    // 300 characters exceed the old limit of 254. PostgreSQL counts characters, not bytes, in
    // varchar(n) and would refuse the update had the column stayed narrow; SQLite does not enforce
    // the length.
    run("UPDATE D_VOL5 SET TITLE=? WHERE DID=1", {QString(300, QChar(0x9898))});
}

TEST_P(FieldDefAlterTest, TypeAndNotNullChangesKeepRowsAndIndexes)
{
    ASSERT_TRUE(alter([&](FieldDefGrid& g) {
        // ND holds text such as "2021", which has to be converted and not just relabelled. TITLE
        // can become NOT NULL because the three rows have a title.
        g.model().setCell(kColType, row("ND"), "整数");
        g.model().setCell(kColLength, row("ND"), "0");
        g.model().setCell(kColNotNull, row("TITLE"), "*");
    })) << qPrintable(shown());
    expectRowsKept();
    EXPECT_EQ(column("D_VOL5", "ND").type, "int");
    EXPECT_TRUE(column("D_VOL5", "TITLE").notNull);
    EXPECT_TRUE(column("X_D_VOL5", "TITLE").notNull);
    // SQLite changes a column's type by rebuilding the table, so the primary key and the parent
    // indexes have to be made again there; PostgreSQL alters in place.
    EXPECT_TRUE(column("D_VOL5", "DID").primaryKey);
    EXPECT_TRUE(hasIndex("IXP_D_VOL5_PID"));
    EXPECT_TRUE(hasIndex("IXP_X_D_VOL5_PID"));
    // The sum, 6066, shows that the values came through the conversion.
    EXPECT_EQ(db().scalar("SELECT SUM(ND) FROM D_VOL5").toInt(), 2021 + 2022 + 2023);
    // The new NOT NULL holds.
    EXPECT_FALSE(db().exec("INSERT INTO D_VOL5(DID,PID,STATUS) VALUES(9,1,0)"));
}

TEST_P(FieldDefAlterTest, UniqueFlagAloneOnlyMakesIndexes)
{
    // Taken before the change, to show that the flag adds and removes no column.
    const QList<ColumnInfo> before = ReadColumns(db(), "D_VOL5");
    ASSERT_TRUE(alter([&](FieldDefGrid& g) { g.model().setCell(kColNotDup, row("TITLE"), "*"); }))
        << qPrintable(shown());
    EXPECT_TRUE(hasIndex("IDX_D_VOL5_TITLE"));
    EXPECT_TRUE(hasIndex("IDX_X_D_VOL5_TITLE"));
    EXPECT_EQ(ReadColumns(db(), "D_VOL5").size(), before.size());
    EXPECT_EQ(catalogueValue("F_D_VOL5", "TITLE", "NOTDUP"), 1);
    // DID 9 is free and 题名1 belongs to row 1, so the unique index is what turns this insert away.
    EXPECT_FALSE(db().exec("INSERT INTO D_VOL5(DID,PID,STATUS,TITLE) VALUES(9,1,0,'题名1')"));

    // A flagged column that is removed loses its index first.
    ASSERT_TRUE(alter([&](FieldDefGrid& g) {
        g.SelectCell(2, row("TITLE"));
        // A mask that holds column 0 protects its row from deletion. Emptying the mask makes sure
        // DeleteRow() goes ahead, whatever the template set.
        g.model().setMask(row("TITLE"), TRowParam::fromBits(0));
        g.DeleteRow();
    })) << qPrintable(shown());
    EXPECT_FALSE(columnNames("D_VOL5").contains("TITLE"));
    EXPECT_FALSE(columnNames("X_D_VOL5").contains("TITLE"));
    EXPECT_FALSE(hasIndex("IDX_D_VOL5_TITLE"));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM D_VOL5").toInt(), 3);
}

TEST_P(FieldDefAlterTest, ClearingAFlagThatMadeNoIndexSaves)
{
    // DID carries the unique flag from creation, which makes no index of its own.
    ASSERT_TRUE(alter([&](FieldDefGrid& g) {
        // Leaves column 0 as the one locked column, so the row stays undeletable while its unique
        // flag is open to change.
        g.model().setMask(row("DID"), TRowParam::of({0}));
        g.model().setCell(kColNotDup, row("DID"), "");
    })) << qPrintable(shown());
    // There is no IDX_D_VOL5_DID to drop, and a DROP INDEX for it would fail the whole save. The
    // cleared flag must still reach the catalogue.
    EXPECT_EQ(catalogueValue("F_D_VOL5", "DID", "NOTDUP"), 0);
    expectRowsKept();
}

TEST_P(FieldDefAlterTest, AddedAndDroppedColumns)
{
    ASSERT_TRUE(alter([&](FieldDefGrid& g) {
        g.SelectCell(2, row("BZ"));
        g.DeleteRow();
        g.AddRow();
        // AddRow() appends, so DefinitionRows() is the number of the new row. The two last
        // arguments are the not-null and the unique flag.
        TypeRow(g, g.model().DefinitionRows(), "DAH", "档案号", "字符", "30", false, true);
    })) << qPrintable(shown());
    EXPECT_FALSE(columnNames("D_VOL5").contains("BZ"));
    EXPECT_TRUE(columnNames("D_VOL5").contains("DAH"));
    EXPECT_TRUE(columnNames("X_D_VOL5").contains("DAH"));
    // The three rows hold NULL in the new column. Both backends treat NULLs as distinct in a
    // unique index, so the index can be built.
    EXPECT_TRUE(hasIndex("IDX_D_VOL5_DAH"));
    const QList<CatalogueRow> cat = ReadCatalogue(db(), "F_D_VOL5");
    EXPECT_EQ(cat.last().field.fieldName, "DAH");
    // One row went and one came, so the count is the same as before the change.
    EXPECT_EQ(cat.size(), 36);
    expectRowsKept();
}

TEST_P(FieldDefAlterTest, FailingMirrorStatementChangesNothing)
{
    // With DAH already in the mirror, adding it there fails, although the main table could take
    // it.
    run("ALTER TABLE X_D_VOL5 ADD DAH varchar(5)");
    const QStringList tableBefore = columnNames("D_VOL5");
    const QList<CatalogueRow> catBefore = ReadCatalogue(db(), "F_D_VOL5");
    EXPECT_FALSE(alter([&](FieldDefGrid& g) {
        g.model().setCell(kColLength, row("TITLE"), "300");
        g.AddRow();
        TypeRow(g, g.model().DefinitionRows(), "DAH", "档案号", "字符", "30");
    }));
    EXPECT_TRUE(prompter.hasShown("修改库结构出错!")) << qPrintable(shown());
    EXPECT_EQ(columnNames("D_VOL5"), tableBefore);
    const QList<CatalogueRow> catAfter = ReadCatalogue(db(), "F_D_VOL5");
    ASSERT_EQ(catAfter.size(), catBefore.size());
    EXPECT_EQ(catAfter.last().field.fieldName, catBefore.last().field.fieldName);
    // Widening TITLE would succeed by itself, but it belongs to the same save and has to be undone
    // with the rest.
    EXPECT_EQ(catalogueValue("F_D_VOL5", "TITLE", "LENGTH"), 254);
    expectRowsKept();
    // The catalogue still describes the table: the same change saves once the mirror is mended.
    run("ALTER TABLE X_D_VOL5 DROP COLUMN DAH");
    prompter.clear();
    EXPECT_TRUE(alter([&](FieldDefGrid& g) {
        g.AddRow();
        TypeRow(g, g.model().DefinitionRows(), "DAH", "档案号", "字符", "30");
    })) << qPrintable(shown());
}

TEST_P(FieldDefAlterTest, DuplicateValuesRefuseAUniqueIndex)
{
    // Gives the rows one common MJ value, so building the unique index must fail.
    run("UPDATE D_VOL5 SET MJ='秘密'");
    EXPECT_FALSE(alter([&](FieldDefGrid& g) { g.model().setCell(kColNotDup, row("MJ"), "*"); }));
    EXPECT_TRUE(prompter.hasShown("创建索引出错!")) << qPrintable(shown());
    EXPECT_FALSE(hasIndex("IDX_D_VOL5_MJ"));
    // The flag must not stay in the catalogue without its index, or a later comparison with the
    // stored definition would find nothing left to do.
    EXPECT_EQ(catalogueValue("F_D_VOL5", "MJ", "NOTDUP"), 0);
}

TEST_P(FieldDefAlterTest, AnsweringNoChangesNothing)
{
    // Written out because alter() would queue a yes.
    FieldDefGrid& g = grid("D_VOL5");
    g.model().setCell(kColLength, row("TITLE"), "300");
    prompter.queueAnswers({false});
    EXPECT_FALSE(g.SaveDefinition());
    EXPECT_EQ(catalogueValue("F_D_VOL5", "TITLE", "LENGTH"), 254);
    // Only the question was shown; declining is no error and brings no further message.
    EXPECT_EQ(prompter.shown().size(), 1);
}


TEST_P(FieldDefAlterTest, StoredNameThatIsNoPlainNameIsNotRun)
{
    // The field name ends up in the text of an ALTER TABLE statement, where it cannot be bound as
    // a value. This one would close that statement and start a second.
    run("UPDATE F_D_VOL5 SET FIELDNAME='BZ;DROP TABLE D_VOL5' WHERE FIELDNAME='BZ'");
    EXPECT_FALSE(alter([&](FieldDefGrid& g) {
        // The grid has loaded the changed name from the catalogue, so the row is found under it,
        // while the table still calls the column BZ.
        g.SelectCell(2, row("BZ;DROP TABLE D_VOL5"));
        g.DeleteRow();
    }));
    EXPECT_TRUE(prompter.hasShown("修改库结构出错!")) << qPrintable(shown());
    EXPECT_TRUE(columnNames("D_VOL5").contains("BZ"));
    expectRowsKept();
}

// A NOT NULL column can join a table without rows; with rows it cannot, and nothing changes.
TEST_P(FieldDefAlterTest, AddedNotNullColumn)
{
    // Used for both attempts, so that the rows in the table are the only difference between them.
    // The final true is the not-null flag; existing rows would have no value for such a column.
    auto addFlagged = [&](FieldDefGrid& g) {
        g.AddRow();
        TypeRow(g, g.model().DefinitionRows(), "DAH", "档案号", "字符", "30", true);
    };
    EXPECT_FALSE(alter(addFlagged));
    EXPECT_TRUE(prompter.hasShown("修改库结构出错!")) << qPrintable(shown());
    EXPECT_FALSE(columnNames("D_VOL5").contains("DAH"));
    expectRowsKept();
    run("DELETE FROM D_VOL5");
    prompter.clear();
    ASSERT_TRUE(alter(addFlagged)) << qPrintable(shown());
    EXPECT_TRUE(column("D_VOL5", "DAH").notNull);
    EXPECT_TRUE(column("X_D_VOL5", "DAH").notNull);
    EXPECT_TRUE(hasIndex("IXP_D_VOL5_PID"));
}

// The owning window may hold a transaction of its own: the reads of a missing catalogue do not
// spoil it.
TEST_P(FieldDefAlterTest, MissingCatalogueInsideACallersTransaction)
{
    // After a failed statement PostgreSQL refuses everything else in the transaction until it is
    // rolled back. Looking for a catalogue that does not exist must therefore not leave an error
    // behind.
    Transaction tx(db());
    ASSERT_TRUE(tx.ok());
    FieldDefGrid& g = grid("P_NEWCODE");
    // This row hides the fixture's row() for the rest of the test.
    int col = 0, row = 0;
    TypeRow(g, 1, "DM", "代码", "字符", "10");
    EXPECT_TRUE(g.ValidateDefinition(col, row));
    // Would fail on PostgreSQL if the reads above had broken the transaction.
    run("INSERT INTO D_VOL5(DID,PID,STATUS) VALUES(20,1,0)");
    EXPECT_TRUE(tx.commit());
    // The three rows from SetUp() and the one committed here.
    EXPECT_EQ(count("D_VOL5"), 4);
}

PELOR_BOTH_BACKENDS(FieldDefAlterTest);
