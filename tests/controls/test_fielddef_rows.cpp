// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's columns, masks, row operations, editing rules, moves and the checks that need no
// database.
#include "controls/fielddef/FieldDefGrid.h"
#include "controls/fielddef/FieldTypes.h"
#include "controls/fielddef/TColParams.h"
#include "controls/fielddef/TRowParam.h"
#include "core/TDM_Conn.h"
#include "fielddef_helpers.h"
#include "platform/ScriptedPrompter.h"

#include <gtest/gtest.h>

using namespace pelor;
using namespace pelor::test;

namespace {

// Supplies what a grid's Session needs. The members outlive the grids, which are locals of the
// test bodies, and the tests read the messages back from prompter. The fixture does not open the
// connection.
class GridTest : public ::testing::Test {
protected:
    Session session() { return Session{dm, prompter, clock, end, QString()}; }
    TDM_Conn dm;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd end;
};

}  // namespace

TEST(FieldDefColumns, CaptionsKindsFieldsAndTheRangeError)
{
    TColParams c;
    ASSERT_EQ(c.count(), 10);
    EXPECT_EQ(c.GetColName(2), "中文名称");
    EXPECT_EQ(c.GetColType(3), "TYPE");
    EXPECT_EQ(c.GetColType(6), "*");
    EXPECT_EQ(c.GetFieldName(9), "FMATTR");
    // Column 0 is in range but has no field behind it, so it gives an empty name and does not
    // raise.
    EXPECT_EQ(c.GetFieldName(0), "");
    EXPECT_EQ(c.IndexOfCol("长度"), 4);
    // A caption that is not found gives -1; it is no range error.
    EXPECT_EQ(c.IndexOfCol("nothing"), -1);
    // Valid columns run from 0 to 9, so 10 and -1 lie just outside. The third operation name has
    // no FIELDDEF. prefix, and the text shown to the user carries it exactly so.
    const struct {
        std::function<void()> call;
        const char* operation;
    } cases[] = {{[&] { c.GetColName(10); }, "FIELDDEF.GETCOLNAME"},
                 {[&] { c.GetColType(-1); }, "FIELDDEF.GETCOLTYPE"},
                 {[&] { c.GetFieldName(10); }, "GETFIELDNAME"}};
    for (const auto& k : cases) {
        try {
            k.call();
            // Reached only when the call returned without throwing.
            ADD_FAILURE() << k.operation << " did not raise";
        } catch (const FieldDefRangeError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("异常：范围出错\r(发生在:%1)\r请与供应商联系")
                                    .arg(QString::fromLatin1(k.operation)));
        }
    }
    // Widths by kind, with the hidden columns.
    EXPECT_EQ(c.width(0), 8);
    EXPECT_EQ(c.width(1), -1);
    EXPECT_EQ(c.width(2), 120);
    EXPECT_EQ(c.width(3), 64);
    EXPECT_EQ(c.width(5), 48);
    EXPECT_EQ(c.width(9), -1);
}

TEST(FieldDefMasks, FlagsAndMasksRoundTrip)
{
    // The character at position i stands for column i: "1101" has ones at 0, 1 and 3.
    EXPECT_EQ(FlagsToMask("1101"), TRowParam::of({0, 1, 3}));
    // The text is 32 characters long whatever the mask holds, here four flags and 28 zeros.
    EXPECT_EQ(MaskToFlags(TRowParam::of({0, 1, 3})), "1101" + QString(28, '0'));
    EXPECT_EQ(MaskToFlags(TRowParam()).left(2), "10");  // a new mask holds column 0
    // Only the first 32 characters count.
    EXPECT_EQ(FlagsToMask(QString(32, '0') + "1111"), TRowParam::fromBits(0));
    // The last character that counts is number 31, which maps to the highest bit of an unsigned
    // 32-bit value.
    EXPECT_EQ(FlagsToMask(QString(31, '0') + "1").bits(), 0x80000000u);
    // The byte A5 is 10100101, so this value has both its lowest and its highest bit set and a
    // mixture between them.
    EXPECT_EQ(FlagsToMask(MaskToFlags(TRowParam::fromBits(0xA5A5A5A5u))).bits(), 0xA5A5A5A5u);
}

TEST(FieldDefTypes, NamesAndCodes)
{
    // Type codes do not run on without gaps, so a code must not be used as a position in a list.
    EXPECT_EQ(TypeNameToCode("日期"), 11);
    EXPECT_EQ(TypeNameToCode("逻辑"), 0);
    EXPECT_EQ(TypeCodeToName(6), "实数");
    // An unknown code has no name, and normalising turns it into 0, the code of 逻辑.
    EXPECT_EQ(TypeCodeToName(15), "");
    EXPECT_EQ(NormalizeTypeCode(15), 0);
    EXPECT_EQ(AttrNameToCode("文本项字段"), 1);
    EXPECT_EQ(AttrNameToCode("x"), 0);
    EXPECT_EQ(AttrCodeToName(2), "");
    // Text that is no number counts as 0, and blanks around a number are ignored.
    EXPECT_EQ(StrToIntOrZero("abc"), 0);
    EXPECT_EQ(StrToIntOrZero(" 12 "), 12);
}

TEST_F(GridTest, DeletingTheOnlyRowLeavesAnOpenName)
{
    FieldDefGrid g(session());
    g.ClearRows();
    g.model().setCell(kColChName, 1, "题名");
    // The grid keeps at least one definition row. Deleting the last one leaves an empty row named
    // _NIL_, a placeholder that ValidateDefinition() replaces with a free name.
    EXPECT_TRUE(g.DeleteCurrentRow());
    ASSERT_EQ(g.model().DefinitionRows(), 1);
    EXPECT_EQ(g.model().cell(kColFieldName, 1), "_NIL_");
    EXPECT_EQ(g.model().cell(kColChName, 1), "");
}

TEST_F(GridTest, ProtectedRowIsNotDeleted)
{
    FieldDefGrid g(session());
    g.ClearRows();
    // The two masks differ in column 0, and that is the bit that protects a row from deletion. The
    // cell list starts at column 0, so its first entry is empty and the count includes it.
    g.AddPresetRow(TRowParam::of({0, 1}), 3, {"", "DID", "ID"});
    // AddPresetRow() fills the row the grid stands on, so a further row has to be appended first.
    g.AppendRowAndGo();
    g.AddPresetRow(TRowParam::of({1}), 3, {"", "BZ", "备注"});
    g.SelectCell(2, 1);
    g.DeleteRow();
    EXPECT_EQ(g.model().DefinitionRows(), 2);
    EXPECT_TRUE(prompter.hasShown("这一行是不能被删除的!"));
    EXPECT_EQ(prompter.shown().last().caption, "系统信息");
    g.SelectCell(2, 2);
    // Without this the message of the refused delete would still be there for the final check.
    prompter.clear();
    g.DeleteRow();
    EXPECT_EQ(FieldNames(g), QStringList{"DID"});
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(GridTest, InsertedRowTakesDefaultsAndMasksMoveWithTheirRows)
{
    FieldDefGrid g(session());
    g.ClearRows();
    g.AddPresetRow(TRowParam::of({0, 1}), 2, {"", "DID"});
    g.AppendRowAndGo();
    g.AddPresetRow(TRowParam::of({2}), 2, {"", "BZ"});
    // Starts in column 4 so that Col() == 2 below shows the cursor went back to the first editable
    // column.
    g.SelectCell(4, 2);
    // The new row takes the place of the current one, and BZ moves down from row 2 to row 3.
    g.InsertRow();
    ASSERT_EQ(FieldNames(g), (QStringList{"DID", "_NIL_", "BZ"}));
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 2);
    // An inserted row has no mask at all, which is a different state from a mask without bits.
    EXPECT_FALSE(g.model().mask(2).has_value());
    EXPECT_EQ(g.model().cell(kColFcAttr, 2), "1");
    EXPECT_EQ(g.model().cell(kColFmAttr, 2), "普通字段");
    // The arguments are column, then row. Column 2 was locked for BZ in row 2 and is now locked in
    // row 3, so the mask moved along.
    EXPECT_TRUE(g.IsCellReadOnly(2, 3));
    EXPECT_TRUE(g.IsCellReadOnly(1, 1));
    g.AddRow();
    // AddRow() appends at the end, whichever row is current: from row 2 it goes to row 4.
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.Col(), 2);
}

TEST_F(GridTest, DraggedRowKeepsItsMask)
{
    FieldDefGrid g(session());
    g.ClearRows();
    for (const char* n : {"A", "B", "C"}) {
        // ClearRows() leaves one empty row, which A fills. Once column 1 of row 1 has a name, the
        // later passes append a row first.
        if (g.model().cell(1, 1) != "")
            g.AppendRowAndGo();
        // Comparing with a QString compares the text and not the pointers. A is the one row whose
        // mask holds column 0, so it can be recognised after the move.
        g.AddPresetRow(n == QString("A") ? TRowParam::of({0}) : TRowParam::fromBits(0), 2, {"", n});
    }
    // The second argument is the position the row has afterwards: A goes from 1 to 3, and B and C
    // each move up by one.
    ASSERT_TRUE(g.MoveDefinitionRow(1, 3));
    EXPECT_EQ(FieldNames(g), (QStringList{"B", "C", "A"}));
    EXPECT_TRUE(g.model().mask(3)->contains(0));
    ASSERT_TRUE(g.MoveDefinitionRow(3, 1));
    EXPECT_EQ(FieldNames(g), (QStringList{"A", "B", "C"}));
}

TEST_F(GridTest, TypeChoiceSetsTheLengthUnlessTheTypeIsReadOnly)
{
    FieldDefGrid g(session());
    g.ClearRows();
    g.AddPresetRow(TRowParam::fromBits(0), 0, {});
    const struct {
        const char* type;
        const char* length;
    } cases[] = {{"字符", "50"}, {"整数", "0"}, {"实数", "0"}, {"日期", "0"}};
    for (const auto& k : cases) {
        // No type has 7 as its length, so a choice that left the cell alone would be noticed.
        g.model().setCell(kColLength, 1, "7");
        g.TypeComboChange(1, k.type);
        EXPECT_EQ(g.model().cell(kColLength, 1), k.length) << k.type;
    }
    // Opening the type editor on an empty type picks 字符 and its length.
    g.model().setCell(kColLength, 1, "");
    EXPECT_EQ(g.OpenTypeEditor(1), "字符");
    EXPECT_EQ(g.model().cell(kColLength, 1), "50");
    // Column 3 is the type. With it locked the choice has no effect, and the length stays 50 where
    // 整数 would have made it 0.
    g.model().setMask(1, TRowParam::of({3}));
    g.TypeComboChange(1, "整数");
    EXPECT_EQ(g.model().cell(kColLength, 1), "50");
}

TEST_F(GridTest, EditorTextsAndFlags)
{
    FieldDefGrid g(session());
    g.ClearRows();
    // Of the columns used here, the mask locks just the unique flag, column 6.
    g.AddPresetRow(TRowParam::of({6}), 0, {});
    // Text typed as a length goes through the number conversion, so "abc" is stored as 0.
    g.CommitEditorText(kColLength, 1, "abc");
    EXPECT_EQ(g.model().cell(kColLength, 1), "0");
    g.CommitEditorText(kColLength, 1, "12");
    EXPECT_EQ(g.model().cell(kColLength, 1), "12");
    // Names are stored as typed, blanks included; it is ValidateDefinition() that rejects a
    // Chinese name with a blank.
    g.CommitEditorText(kColChName, 1, " 题 名");
    EXPECT_EQ(g.model().cell(kColChName, 1), " 题 名");
    g.ToggleFlag(kColNotNull, 1);
    EXPECT_EQ(g.model().cell(kColNotNull, 1), "*");
    g.ToggleFlag(kColNotNull, 1);
    EXPECT_EQ(g.model().cell(kColNotNull, 1), "");
    g.ToggleFlag(kColNotDup, 1);  // read-only
    EXPECT_EQ(g.model().cell(kColNotDup, 1), "");
    g.ToggleFlag(kColChName, 1);  // not a flag
    EXPECT_EQ(g.model().cell(kColChName, 1), " 题 名");
    // Which editor a cell takes.
    EXPECT_EQ(g.EditorKindAt(kColType, 1), FdEditorKind::Combo);
    EXPECT_EQ(g.EditorKindAt(kColLength, 1), FdEditorKind::Edit);
    EXPECT_EQ(g.EditorKindAt(kColNotNull, 1), FdEditorKind::None);
    EXPECT_EQ(g.EditorKindAt(kColFmAttr, 1), FdEditorKind::None);
    // Locking column 4 takes the editor away from the length cell.
    g.model().setMask(1, TRowParam::of({4}));
    EXPECT_EQ(g.EditorKindAt(kColLength, 1), FdEditorKind::None);
}

TEST_F(GridTest, KeyboardMoves)
{
    // Declared before the grid, which is given its address: locals are destroyed in reverse order,
    // so the host outlives the grid.
    RecordingHost host;
    FieldDefGrid g(session());
    g.setEditorHost(&host);
    g.ClearRows();
    g.AddPresetRow(TRowParam::fromBits(0), 0, {});
    g.SelectCell(9, 1);
    g.MoveNext();  // the last cell of the last row appends a row
    EXPECT_EQ(g.model().DefinitionRows(), 2);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.model().cell(kColFieldName, 2), "_NIL_");
    // Stepping runs through columns 2 to 9, so going back from column 2 lands in column 9 of the
    // row above.
    g.MovePrev();
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 9);
    g.SelectCell(2, 1);
    // There is nothing before column 2 of row 1, so the cursor stays and the host beeps.
    g.MovePrev();
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(g.Col(), 2);
    // The arrow moves stop at the edge without a sound; the beep count is still 1 at the end.
    g.MoveLeft();
    EXPECT_EQ(g.Col(), 2);  // no wrap into the fixed columns
    g.MoveUp();
    EXPECT_EQ(g.Row(), 1);
    g.MoveDown();
    // The second step down starts from the last row. Unlike MoveNext(), MoveDown() does not append
    // one.
    g.MoveDown();
    EXPECT_EQ(g.Row(), 2);  // no row is added
    g.MoveRight();
    EXPECT_EQ(g.Col(), 3);
    EXPECT_EQ(host.beeps, 1);
    // Going to the current cell again reopens its editor.
    const int opens = host.opens;
    g.GoToCell(3, 2);
    EXPECT_EQ(host.opens, opens + 1);
}

// Each case breaks one pass; the first failure names its message and cell.
TEST_F(GridTest, ValidationPassesInOrder)
{
    // Each setup writes row 2 next to a valid row 1. The cell handed back is where the user has to
    // mend: row 2 for a fault of its own, but row 1, the earlier of the pair, for both kinds of
    // duplicate. A length of "x" counts as 0 and so fails the check for text types.
    const struct {
        const char* what;
        std::function<void(FieldDefGrid&)> setup;
        const char* message;
        int col, row;
    } cases[] = {
        {"duplicate names", [](FieldDefGrid& g) { TypeRow(g, 2, "TITLE", "乙", "字符", "5"); },
         "第1行与第2的字段名重复！\r在数据库中，同一表格的字段名是不能重复的！", 1, 1},
        {"text without length", [](FieldDefGrid& g) { TypeRow(g, 2, "B", "乙", "字符", "x"); },
         "您在第2行中定义了一个字符类型的字段，它的长度必须大于0！", 4, 2},
        {"unknown type", [](FieldDefGrid& g) { TypeRow(g, 2, "B", "乙", "货币", "0"); },
         "您在第2行中指定的字段类型不正确！", 3, 2},
        {"digit first", [](FieldDefGrid& g) { TypeRow(g, 2, "3abc", "乙", "整数", "0"); },
         "您在第2行中输入的字段名不正确!\r正确的字段名应只含英文字母、数字及下划线，且必须以字母开头!", 1, 2},
        {"hyphen", [](FieldDefGrid& g) { TypeRow(g, 2, "A-B", "乙", "整数", "0"); },
         "您在第2行中输入的字段名不正确!\r正确的字段名应只含英文字母、数字及下划线，且必须以字母开头!", 1, 2},
        {"leading blank", [](FieldDefGrid& g) { TypeRow(g, 2, " AB", "乙", "整数", "0"); },
         "您在第2行中输入的字段名不正确!\r正确的字段名应只含英文字母、数字及下划线，且必须以字母开头!", 1, 2},
        {"no Chinese name", [](FieldDefGrid& g) { TypeRow(g, 2, "B", "", "整数", "0"); },
         "你没有输入第2行的中文名称!\r中文名称是不能为空的!", 2, 2},
        {"Chinese name with a blank", [](FieldDefGrid& g) { TypeRow(g, 2, "B", "题 名", "整数", "0"); },
         "您在第2行中输入的中文名称不正确!\r正确的中文名称中不应含有空格、\"=\"和\".\"!", 2, 2},
        {"Chinese name with a point", [](FieldDefGrid& g) { TypeRow(g, 2, "B", "题.名", "整数", "0"); },
         "您在第2行中输入的中文名称不正确!\r正确的中文名称中不应含有空格、\"=\"和\".\"!", 2, 2},
        {"Chinese name with equals", [](FieldDefGrid& g) { TypeRow(g, 2, "B", "题=名", "整数", "0"); },
         "您在第2行中输入的中文名称不正确!\r正确的中文名称中不应含有空格、\"=\"和\".\"!", 2, 2},
        {"duplicate Chinese names", [](FieldDefGrid& g) { TypeRow(g, 2, "B", "题名", "整数", "0"); },
         "第1行与第2行的中文名称重复！\r在数据库中，同一表格的中文名称是不能重复的！", 2, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        prompter.clear();
        // A fresh grid for each case, so that nothing is carried over from the case before.
        FieldDefGrid g(session());
        g.ClearRows();
        TypeRow(g, 1, "TITLE", "题名", "字符", "50");
        k.setup(g);
        // Values no cell can have, so the comparison below shows that both were set.
        int col = -1, row = -1;
        EXPECT_FALSE(g.ValidateDefinition(col, row));
        // One message means that checking stopped at the first failure. ASSERT is needed because
        // first() must not be called on an empty list.
        ASSERT_EQ(prompter.shown().size(), 1);
        EXPECT_EQ(prompter.shown().first().text, QString::fromUtf8(k.message));
        EXPECT_EQ(prompter.shown().first().caption, "错误");
        EXPECT_EQ(col, k.col);
        EXPECT_EQ(row, k.row);
    }
}

TEST_F(GridTest, NamesDifferingInCaseAndOpenNamesPass)
{
    FieldDefGrid g(session());
    g.ClearRows();
    // Duplicates are compared by exact text, so abc and ABC may stand together.
    TypeRow(g, 1, "abc", "甲", "字符", "5");
    TypeRow(g, 2, "ABC", "乙", "整数", "0");
    // _nil_ in any case and an empty name both ask for a generated one. Row 3 would get F1, which
    // clashes with f1 in row 4, so it becomes F2; row 5 then gets F3.
    TypeRow(g, 3, "_nil_", "丙", "整数", "0");
    TypeRow(g, 4, "f1", "丁", "整数", "0");
    TypeRow(g, 5, "", "戊", "整数", "0");
    int col = 0, row = 0;
    EXPECT_TRUE(g.ValidateDefinition(col, row)) << qPrintable(prompter.texts().join("|"));
    // f1 is taken by another row, ignoring case.
    EXPECT_EQ(FieldNames(g), (QStringList{"abc", "ABC", "F2", "f1", "F3"}));
}

TEST_F(GridTest, LengthOfATypeWithoutOneIsAskedAbout)
{
    FieldDefGrid g(session());
    g.ClearRows();
    // 整数 has no length of its own, so a 4 leads to a question. Yes resets the cell to 0 and
    // validation carries on.
    TypeRow(g, 1, "N", "数", "整数", "4");
    prompter.queueAnswers({true});
    int col = 0, row = 0;
    EXPECT_TRUE(g.ValidateDefinition(col, row));
    EXPECT_EQ(g.model().cell(kColLength, 1), "0");
    EXPECT_EQ(prompter.shown().first().caption, "警告");
    EXPECT_TRUE(prompter.shown().first().text.startsWith("您在第1行中定义了一个整数类型的字段，"));

    // Answered no: the type cell is to be mended.
    prompter.clear();
    // An empty length is not "0" either, so the question comes again.
    TypeRow(g, 1, "N", "数", "日期", "");
    prompter.queueAnswers({false});
    EXPECT_FALSE(g.ValidateDefinition(col, row));
    // Two messages are shown here, the question and then this instruction, hence last().
    EXPECT_EQ(prompter.shown().last().text, "那您应修改1行中对字段类型的设置！");
    EXPECT_EQ(col, 3);
    EXPECT_EQ(row, 1);
    // After a no the length is left as it was.
    EXPECT_EQ(g.model().cell(kColLength, 1), "");
}
