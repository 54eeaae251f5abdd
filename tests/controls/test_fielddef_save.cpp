// SPDX-License-Identifier: GPL-3.0-or-later
// Creating tables from templates, loading their catalogues back, and the checks that read the
// stored catalogue, on SQLite and PostgreSQL.
#include "controls/fielddef/Templates.h"
#include "fielddef_fixture.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Adds nothing to the base; it gives these tests a suite of their own to be run on both backends.
class FieldDefSaveTest : public FieldDefDbTest {};

}  // namespace

TEST_P(FieldDefSaveTest, UntouchedProjectTemplateMakesTableMirrorAndCatalogues)
{
    // The callback supplies the rows when no stored definition is found.
    FieldDefGrid& g = grid("D_PRJ7", [](FieldDefGrid& t) { t.ProjectTemplate(); });
    ASSERT_EQ(g.model().DefinitionRows(), 16);
    ASSERT_TRUE(g.SaveDefinition()) << qPrintable(shown());
    // Creating a table asks for no confirmation; altering one does.
    EXPECT_TRUE(prompter.shown().isEmpty()) << qPrintable(shown());
    for (const QString table : {"D_PRJ7", "X_D_PRJ7"}) {
        SCOPED_TRACE(qPrintable(table));
        const QList<ColumnInfo> cols = ReadColumns(db(), table);
        ASSERT_EQ(cols.size(), 16);
        EXPECT_TRUE(column(table, "DID").primaryKey);
        EXPECT_TRUE(column(table, "STATUS").notNull);
        EXPECT_EQ(column(table, "CREATETIME").type, isPostgres() ? "timestamp" : "datetime");
        EXPECT_EQ(column(table, "PRJNAME").type, "varchar(64)");
        EXPECT_TRUE(hasIndex("IXP_" + table + "_PID"));
        const QList<CatalogueRow> cat = ReadCatalogue(db(), "F_" + table);
        ASSERT_EQ(cat.size(), 16);
        // Catalogue rows are numbered from 1 without gaps, in grid order.
        for (int i = 0; i < cat.size(); ++i)
            EXPECT_EQ(cat.at(i).did, i + 1);
        EXPECT_EQ(cat.at(12).field.fieldName, "QZH");
        EXPECT_EQ(cat.at(11).field.notDup, 1);
        // One character for each column from 0 on, 16 in all. The ten ones lock the ten columns of
        // the grid and the rest is padding.
        EXPECT_EQ(cat.at(11).readOnlyCols, "1111111111000000");
    }

    // Loaded again, every row keeps its class; DID stays, BZ goes.
    const QList<PresetRow> expected =
        FieldTemplates::builtIn().rows("ProjectTemplate", TemplateInputs{});
    bool fired = false;
    FieldDefGrid& again = grid("D_PRJ7", [&](FieldDefGrid&) { fired = true; });
    // A stored catalogue takes precedence, so the template callback is not called.
    EXPECT_FALSE(fired);
    ASSERT_EQ(again.model().DefinitionRows(), 16);
    for (int r = 1; r <= 16; ++r) {
        EXPECT_EQ(again.model().mask(r)->bits(), expected.at(r - 1).mask.bits()) << r;
        EXPECT_EQ(again.model().rowAt(r).cells, expected.at(r - 1).cells) << r;
    }
    again.SelectCell(2, FieldNames(again).indexOf("DID") + 1);
    again.DeleteRow();
    EXPECT_TRUE(prompter.hasShown("这一行是不能被删除的!"));
    again.SelectCell(2, FieldNames(again).indexOf("BZ") + 1);
    again.DeleteRow();
    EXPECT_FALSE(FieldNames(again).contains("BZ"));
    EXPECT_EQ(again.model().DefinitionRows(), 15);
}

TEST_P(FieldDefSaveTest, LibraryTablesHaveNoMirror)
{
    FieldDefGrid& g = grid("W_QT3", [](FieldDefGrid& t) { t.FileLibraryTemplate(); }, 200);
    ASSERT_TRUE(g.SaveDefinition()) << qPrintable(shown());
    EXPECT_EQ(ReadColumns(db(), "W_QT3").size(), 27);
    // W_QT3 is no archive table, so it gets neither mirror nor parent index, and there is only one
    // catalogue.
    EXPECT_FALSE(TableExists(db(), "X_W_QT3"));
    EXPECT_FALSE(TableExists(db(), "F_X_W_QT3"));
    EXPECT_FALSE(hasIndex("IXP_W_QT3_PID"));
    EXPECT_EQ(ReadCatalogue(db(), "F_W_QT3").size(), 27);
}

TEST_P(FieldDefSaveTest, MissingOrEmptyCatalogueFillsANewTable)
{
    int fired = 0;
    FieldDefGrid& g = grid("T_ZTK4", [&](FieldDefGrid& t) {
        ++fired;
        t.ThemeLibraryTemplate();
    });
    // The callback runs inside grid(), before it returns.
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(g.model().DefinitionRows(), 19);
    // The catalogue table now exists but has no rows, which must be treated like a missing one.
    SchemaBuilder(session()).CreateFieldDefTable("F_T_ZTK4");
    grid("T_ZTK4", [&](FieldDefGrid&) { ++fired; });
    EXPECT_EQ(fired, 2);
    // Unbound, the grid's own default applies: one open row.
    FieldDefGrid& plain = grid("T_ZTK4");
    ASSERT_EQ(plain.model().DefinitionRows(), 1);
    EXPECT_EQ(plain.model().mask(1)->bits(), 0u);
}

TEST_P(FieldDefSaveTest, DamagedCatalogueIsReportedOnceAndStillLoads)
{
    SchemaBuilder(session()).CreateFieldDefTable("F_P_CODE");
    const QString insert = "INSERT INTO F_P_CODE(DID,FIELDNAME,CHNAME,FIELDTYPE,LENGTH,READONLYCOLS) "
                           "VALUES(?,?,?,?,?,?)";
    // Lock texts shorter than 16 characters are accepted, and columns past their end count as
    // open: "0100" locks column 1, "1" locks column 0, and an empty text locks nothing.
    run(insert, {1, "DM", "代码", 1, 10, "0100"});
    run(insert, {2, "MC", "名称", 1, 40, "1"});
    run(insert, {3, "BZ", "备注", 1, 64, ""});
    // Integer columns read back as text on SQLite; a value that is no number cannot be read.
    if (!isPostgres())
        run("UPDATE F_P_CODE SET LENGTH='abc' WHERE DID>1");
    FieldDefGrid& g = grid("P_CODE");
    ASSERT_EQ(FieldNames(g), (QStringList{"DM", "MC", "BZ"}));
    EXPECT_TRUE(g.IsCellReadOnly(1, 1));
    EXPECT_FALSE(g.IsCellReadOnly(0, 1));
    EXPECT_TRUE(g.IsCellReadOnly(0, 2));
    EXPECT_EQ(g.model().cell(kColType, 1), "字符");
    // The INSERT gave no value for this flag, and it loads as not set.
    EXPECT_EQ(g.model().cell(kColNotNull, 1), "");
    if (!isPostgres()) {
        EXPECT_EQ(prompter.shown().size(), 1);
        EXPECT_EQ(prompter.shown().first().text,
                  "系统数据表（P_CODE）的格式不正确！它可能已经被损坏了。\r请尽快与供应商联系或重新创建数据库!");
    } else {
        EXPECT_TRUE(prompter.shown().isEmpty());
    }
}

TEST_P(FieldDefSaveTest, OpenNamesSkipTheStoredOnes)
{
    SchemaBuilder(session()).CreateFieldDefTable("F_T_ZTK9");
    const QString insert = "INSERT INTO F_T_ZTK9(DID,FIELDNAME,CHNAME,FIELDTYPE) VALUES(?,?,?,?)";
    run(insert, {1, "F1", "甲", 1});
    run(insert, {2, "F3", "乙", 1});
    FieldDefGrid& g = grid("T_ZTK9");
    // Takes F1 and F3 out of the grid, but their names in the stored catalogue still count as
    // used.
    g.ClearRows();
    TypeRow(g, 1, "_NIL_", "甲", "字符", "5");
    TypeRow(g, 2, "", "乙", "字符", "5");
    int col = 0, row = 0;
    ASSERT_TRUE(g.ValidateDefinition(col, row)) << qPrintable(shown());
    // Row 1 skips F1 and takes F2; row 2 skips F3 and takes F4.
    EXPECT_EQ(FieldNames(g), (QStringList{"F2", "F4"}));
}

TEST_P(FieldDefSaveTest, FailedCreationLeavesNothing)
{
    FieldDefGrid& g = grid("D_FILE8", [](FieldDefGrid& t) { t.FileTemplate(); });
    // A mirror already there makes the second CREATE fail.
    run("CREATE TABLE X_D_FILE8 (DID int)");
    EXPECT_FALSE(g.SaveDefinition());
    EXPECT_TRUE(prompter.hasShown("创建库出错!")) << qPrintable(shown());
    // The main table is created before the mirror fails, so it has to be undone along with its
    // catalogue.
    EXPECT_FALSE(TableExists(db(), "D_FILE8"));
    EXPECT_FALSE(TableExists(db(), "F_D_FILE8"));
    // The mirror made beforehand still has its single column; undoing must not remove what this
    // save did not create.
    EXPECT_EQ(ReadColumns(db(), "X_D_FILE8").size(), 1);
}

TEST_P(FieldDefSaveTest, DraggedRowsAreStoredInGridOrder)
{
    FieldDefGrid& g = grid("W_QT5", [](FieldDefGrid& t) { t.FileLibraryTemplate(); }, 200);
    ASSERT_TRUE(g.SaveDefinition()) << qPrintable(shown());
    FieldDefGrid& again = grid("W_QT5");
    const int bz = FieldNames(again).indexOf("BZ") + 1;
    ASSERT_TRUE(again.MoveDefinitionRow(bz, 1));
    // Writes the catalogue without going through SaveDefinition(), so no question has to be
    // answered.
    ASSERT_TRUE(again.StoreDefinition());
    const QList<CatalogueRow> cat = ReadCatalogue(db(), "F_W_QT5");
    ASSERT_EQ(cat.size(), 27);
    EXPECT_EQ(cat.first().field.fieldName, "BZ");
    // The numbers follow the new grid order; BZ does not keep its old DID.
    EXPECT_EQ(cat.first().did, 1);
    // The lock text moved with the row: columns 1, 3, 7, 8 and 9 are locked.
    EXPECT_EQ(cat.first().readOnlyCols, "0101000111000000");
    EXPECT_EQ(cat.at(1).field.fieldName, "CREATOR");
    EXPECT_EQ(FieldNames(grid("W_QT5")).first(), "BZ");
}

PELOR_BOTH_BACKENDS(FieldDefSaveTest);
