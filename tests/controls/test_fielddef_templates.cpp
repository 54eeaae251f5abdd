// SPDX-License-Identifier: GPL-3.0-or-later
// The templates of new tables as the grid shows them.
#include "controls/fielddef/FieldDefGrid.h"
#include "controls/fielddef/Templates.h"
#include "fielddef_helpers.h"

#include <gtest/gtest.h>

using namespace pelor;
using namespace pelor::test;

namespace {

// Fills a field definition grid from a named template and checks the rows, masks and cells that
// result. Each call of grid() replaces the grid held in g, so references and row numbers taken
// from the former grid no longer hold, while rowOf and readOnlyCols read the current one. The
// connection, prompter, clock and end object that the session uses are declared before g, so they
// outlive the grid. The last test feeds texts to the template parser and needs no grid.
class TemplateTest : public ::testing::Test {
protected:
    // Mode and class flag are set before a template is applied because the rows it gives depend on
    // both. ClearRows leaves the template an empty grid to fill.
    FieldDefGrid& grid(int mode = 0, bool classes = false)
    {
        g = std::make_unique<FieldDefGrid>(Session{dm, prompter, clock, end, QString()});
        g->ManagementMode = mode;
        g->HasClassTable = classes;
        g->ClearRows();
        return *g;
    }
    // Takes the leading kReadOnlyColsWidth characters of the row's flags. The mask is optional and
    // is dereferenced unchecked, so the row must have one.
    QString readOnlyCols(int row) const
    {
        return MaskToFlags(*g->model().mask(row)).left(kReadOnlyColsWidth);
    }
    // Grid rows count from 1 and the list from 0, hence the + 1. A name that is not found gives -1
    // + 1 = 0, which is no definition row.
    int rowOf(const QString& name) const { return FieldNames(*g).indexOf(name) + 1; }

    TDM_Conn dm;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd end;
    std::unique_ptr<FieldDefGrid> g;
};

}  // namespace

TEST_F(TemplateTest, RowCountsOfEveryTemplate)
{
    // A class table adds two rows to a template that uses it: 36 becomes 38 for the volumes and 31
    // becomes 33 for the files.
    const struct {
        const char* name;
        int mode;
        bool classes;
        int rows;
    } cases[] = {
        {"ProjectTemplate", 0, false, 16},      {"VolumeTemplate", 0, false, 36},
        {"VolumeTemplate", 0, true, 38},        {"FileTemplate", 0, false, 31},
        {"FileTemplate", 0, true, 33},          {"BoxTemplate", 0, false, 29},
        {"BoxTemplate", 1, true, 31},           {"FileLibraryTemplate", 200, false, 27},
        {"ThemeLibraryTemplate", 200, true, 19}, {"InfoLibraryTemplate", 200, true, 3},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.name) + " mode " + std::to_string(k.mode));
        FieldDefGrid& t = grid(k.mode, k.classes);
        t.ApplyTemplate(k.name);
        EXPECT_EQ(t.model().DefinitionRows(), k.rows);
        // No empty row is left behind, and every row has its mask.
        for (int r = 1; r <= k.rows; ++r) {
            EXPECT_FALSE(t.model().cell(kColFieldName, r).isEmpty()) << r;
            EXPECT_TRUE(t.model().mask(r).has_value()) << r;
            EXPECT_EQ(t.model().cell(kColFmAttr, r), "普通字段");
        }
    }
}

TEST_F(TemplateTest, FileTemplateNumberingColumnsFollowTheMode)
{
    const QStringList volumeNumbering{"AJH", "JNSXH"};
    const QStringList boxNumbering{"HH", "JH"};
    const QStringList personal{"XM", "LB", "NR"};
    // Every case places all seven columns in either present or absent. Modes 0, 2 and 4 number by
    // AJH and JNSXH, the others by HH and JH; 4 and 5 add the three personal columns.
    const struct {
        int mode;
        QStringList present, absent;
    } cases[] = {
        {0, volumeNumbering, boxNumbering + personal},
        {2, volumeNumbering, boxNumbering + personal},
        {1, boxNumbering, volumeNumbering + personal},
        {3, boxNumbering, volumeNumbering + personal},
        {200, boxNumbering, volumeNumbering + personal},
        {4, volumeNumbering + personal, boxNumbering},
        {5, boxNumbering + personal, volumeNumbering},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.mode);
        grid(k.mode).FileTemplate();
        const QStringList names = FieldNames(*g);
        for (const QString& n : k.present)
            EXPECT_TRUE(names.contains(n)) << qPrintable(n);
        for (const QString& n : k.absent)
            EXPECT_FALSE(names.contains(n)) << qPrintable(n);
        // grid() was called without a class table, so neither class column may appear in any of
        // these modes.
        EXPECT_FALSE(names.contains("FLH"));
        EXPECT_FALSE(names.contains("FLNAME"));
    }
}

TEST_F(TemplateTest, SystemRowsComeFirstAndAreProtected)
{
    grid().FileTemplate();
    const QStringList system{"CREATOR", "CREATETIME", "EDITOR", "EDITTIME", "DELTOR", "DELTIME",
                             "STATUS",  "ATTR",       "ATTREX", "ATTACHED", "BMID",   "PID", "DID"};
    EXPECT_EQ(FieldNames(*g).mid(0, 13), system);
    const int did = rowOf("DID");
    // A 1 marks a read-only column. Class S closes the first ten, L leaves the fifth open, and Q
    // opens the first, third, fifth, sixth and seventh.
    EXPECT_EQ(readOnlyCols(did), "1111111111000000");  // class S
    EXPECT_EQ(readOnlyCols(rowOf("CREATOR")), "1111011111000000");  // class L
    EXPECT_EQ(readOnlyCols(rowOf("BZ")), "0101000111000000");  // class Q
    EXPECT_EQ(g->model().cell(kColNotDup, did), "*");
    EXPECT_EQ(g->model().cell(kColType, did), "整数");
    EXPECT_EQ(g->model().cell(kColFcAttr, did), "21");
    EXPECT_EQ(g->model().cell(kColNotInWeb, rowOf("BMID")), "*");
    EXPECT_EQ(g->model().cell(kColLength, rowOf("BMID")), "254");

    // This is a new grid, so did above no longer applies. Without ATTACHED there are 12 system
    // rows, and the four own columns from index 12 make up the 16 rows of the template.
    grid().ProjectTemplate();
    EXPECT_FALSE(FieldNames(*g).contains("ATTACHED"));
    EXPECT_EQ(FieldNames(*g).mid(12), (QStringList{"QZH", "PRJCODE", "PRJNAME", "BZ"}));
}

TEST_F(TemplateTest, LibraryTemplates)
{
    grid(200).FileLibraryTemplate();
    EXPECT_EQ(FieldNames(*g).mid(21), (QStringList{"ZTC", "MJ", "BGQX", "ND", "ZRZ", "BZ"}));
    EXPECT_EQ(FieldNames(*g).at(20), "GDFS");
    int col = 0, row = 0;
    // The template must pass validation as it stands, with no message shown to the user.
    EXPECT_TRUE(g->ValidateDefinition(col, row)) << qPrintable(prompter.texts().join("|"));
    EXPECT_TRUE(prompter.shown().isEmpty());

    grid(200).ThemeLibraryTemplate();
    for (const char* n : {"SRCTBL", "ZTKID"})
        EXPECT_EQ(readOnlyCols(rowOf(n)), "1111111111000000") << n;
    EXPECT_EQ(g->model().cell(kColNotNull, rowOf("SRCTBL")), "*");

    // The information library: DID stays, its Chinese name may change; BH and QZH may go.
    grid(200).InfoLibraryTemplate();
    EXPECT_FALSE(g->IsCellReadOnly(kColChName, 1));
    EXPECT_TRUE(g->IsCellReadOnly(kColNotNull, 1));
    g->SelectCell(2, 1);
    g->DeleteRow();
    EXPECT_TRUE(prompter.hasShown("这一行是不能被删除的!"));
    // Row 3 goes before row 2: deleting row 2 first would move the last row up and leave no row 3
    // to select.
    g->SelectCell(2, 3);
    g->DeleteRow();
    g->SelectCell(2, 2);
    g->DeleteRow();
    EXPECT_EQ(FieldNames(*g), QStringList{"DID"});
    EXPECT_EQ(g->model().cell(kColChName, 1), "ID");
}

TEST_F(TemplateTest, NewTableDefaultIsOneOpenRow)
{
    FieldDefGrid& t = grid();
    t.NewTable();
    ASSERT_EQ(t.model().DefinitionRows(), 1);
    // With no bit set in its mask the row is open to editing and can be deleted, unlike the
    // protected DID row.
    EXPECT_EQ(t.model().mask(1)->bits(), 0u);
    EXPECT_FALSE(t.IsCellReadOnly(1, 1));
    EXPECT_TRUE(t.DeleteCurrentRow());
}

TEST(FieldTemplateData, FaultsNameTheirLine)
{
    QString error;
    EXPECT_TRUE(FieldTemplates::parse("@class S 0\n@template T\nA 甲 货币 0 - - - 0 S\n", &error)
                    .names()
                    .isEmpty());
    EXPECT_TRUE(error.startsWith("line 3")) << qPrintable(error);
    error.clear();
    FieldTemplates::parse("@class S 0\n@template T\nA 甲 字符 5 - - - 0 S mode~1\n", &error);
    EXPECT_TRUE(error.startsWith("line 3")) << qPrintable(error);
    error.clear();
    FieldTemplates::parse("@template T\n+nothing\n", &error);
    EXPECT_TRUE(error.startsWith("line 2")) << qPrintable(error);
    // RowCountsOfEveryTemplate applies seven different names as well, so a new built-in template
    // needs a case there besides a new count here.
    EXPECT_EQ(FieldTemplates::builtIn().names().size(), 7);
}
