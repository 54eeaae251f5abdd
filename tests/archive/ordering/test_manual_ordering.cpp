// SPDX-License-Identifier: GPL-3.0-or-later
// Manual ordering over the workspace's volume and file grids of type 2 ("01"): the order keys
// and their width, 开始排序, a drop, 取消排序 and 提交排序, on both databases.
#include "archive/ordering/ManualOrdering.h"
#include "archive/ordering/SerialFields.h"
#include "workspace_fixture.h"

#include "core/Query.h"

using namespace pelor;
using namespace pelor::test;

namespace {

TEST(OrderKeys, WidthFollowsTheRowCount)
{
    const struct {
        int rows;
        int width;
    } widths[] = {{0, 3}, {1, 3}, {999, 3}, {1000, 4}, {1200, 4}, {10000, 5}, {123456, 6}};
    for (const auto& c : widths)
        EXPECT_EQ(OrderKeyWidth(c.rows), c.width) << c.rows;
    const struct {
        int position;
        int width;
        bool dropped;
        const char* key;
    } keys[] = {{1, 3, false, "0010"}, {0, 3, true, "0005"}, {12, 3, false, "0120"}, {4, 3, true, "0045"},
                {999, 3, false, "9990"}, {1000, 4, false, "10000"}, {4, 4, true, "00045"}, {1, 4, false, "00010"}};
    for (const auto& c : keys)
        EXPECT_EQ(OrderKey(c.position, c.width, c.dropped), c.key) << c.position << "/" << c.width;
    // Keys of one width sort as text in the order of their positions, a drop before its target.
    EXPECT_LT(OrderKey(0, 3, true), OrderKey(1, 3, false));
    EXPECT_LT(OrderKey(1, 3, false), OrderKey(1, 3, true));
    EXPECT_LT(OrderKey(1, 3, true), OrderKey(2, 3, false));
    EXPECT_LT(OrderKey(999, 4, false), OrderKey(1000, 4, false));
}

class Ordering : public WorkspaceDb {
protected:
    // Volume 21 with files 201.. (JNSXH empty), the workspace on type 2 with the file grid current.
    void load(int files, int shown = -1)
    {
        defineTables({"S_ZDDYFZB"});
        addRow("D_VOL2", 21, -1, "001", "u1");
        ASSERT_TRUE(db().begin());
        for (int i = 0; i < files; ++i)
            run("INSERT INTO D_FILE2(DID,PID,QZH,CREATOR,STATUS,ATTR,ATTREX,TITLE) VALUES(?,21,'001','u1',0,0,0,?)",
                {201 + i, QStringLiteral("f%1").arg(i + 1)});
        ASSERT_TRUE(db().commit());
        makeWorkspace(kRoot);
        ASSERT_TRUE(ws->ChooseNode("01", "D_VOL2", 2, "001", QString()));
        ws->EnterGrid(*file);
        ASSERT_EQ(ws->CurrentGrid, file.get());
        ASSERT_EQ(file->Adq().recordCount(), shown < 0 ? files : shown);
        ordering = std::make_unique<ManualOrdering>(s(), *ws);
    }
    QString keyOf(int did) { return text("SELECT DELTOR FROM D_FILE2 WHERE DID=?", {did}); }
    // The drag of the row at position from onto the row at position onto, as the grid leaves it.
    void drag(int from, int onto)
    {
        GridDataSet& q = file->Adq();
        file->DropMark = q.keyAt(onto - 1);
        ASSERT_TRUE(q.setRecNo(from));
    }
    std::unique_ptr<ManualOrdering> ordering;
};

TEST_P(Ordering, BeginKeysEveryRowAndADropOnTheFirstRowGivesItFiveBeforeIt)
{
    load(4);
    ASSERT_TRUE(file->Adq().setRecNo(3));
    ASSERT_TRUE(ordering->Begin());
    EXPECT_TRUE(ws->SortMode);
    EXPECT_EQ(file->Adq().recNo(), 3);
    EXPECT_EQ(file->Adq().value("DID").toInt(), 203);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(keyOf(201 + i), OrderKey(i + 1, 3, false));

    drag(4, 1);
    ASSERT_TRUE(ordering->Drop(*file));
    EXPECT_EQ(keyOf(204), "0005");
    EXPECT_EQ(rowsOf(*file), (QList<int>{204, 201, 202, 203}));
    // The dragged row stays current; the other keys are untouched.
    EXPECT_EQ(file->Adq().value("DID").toInt(), 204);
    EXPECT_EQ(keyOf(201), "0010");

    // Onto row 3 (202): the rows the last drop moved have their positions' keys again, and the
    // dragged row goes between 201 (0020) and 202 (0030), before its target.
    drag(1, 3);
    ASSERT_TRUE(ordering->Drop(*file));
    EXPECT_EQ(keyOf(204), "0025");
    EXPECT_EQ(keyOf(201), "0020");
    EXPECT_EQ(keyOf(202), "0030");
    EXPECT_EQ(rowsOf(*file), (QList<int>{201, 204, 202, 203}));
    // Down again onto the last row: before 203.
    drag(1, 4);
    ASSERT_TRUE(ordering->Drop(*file));
    EXPECT_EQ(keyOf(201), "0035");
    EXPECT_EQ(rowsOf(*file), (QList<int>{204, 202, 201, 203}));

    // A drop on itself, in the volume grid, or with the mode off moves nothing.
    drag(2, 2);
    EXPECT_FALSE(ordering->Drop(*file));
    EXPECT_FALSE(ordering->Drop(*vol));

    // 取消排序: the loaded order again, the keys kept.
    ordering->Cancel();
    EXPECT_FALSE(ws->SortMode);
    EXPECT_EQ(rowsOf(*file), (QList<int>{201, 202, 203, 204}));
    EXPECT_EQ(keyOf(201), "0035");
    drag(4, 1);
    EXPECT_FALSE(ordering->Drop(*file));
    EXPECT_EQ(keyOf(204), "0020");
}

TEST_P(Ordering, CommitNumbersTheRowsInTheirDraggedOrderAndEmptiesTheKeys)
{
    load(4);
    ASSERT_TRUE(ordering->Begin());
    drag(4, 1);
    ASSERT_TRUE(ordering->Drop(*file));
    drag(3, 2);  // 202 (now third) before 201
    ASSERT_TRUE(ordering->Drop(*file));
    ASSERT_EQ(rowsOf(*file), (QList<int>{204, 202, 201, 203}));
    ASSERT_TRUE(file->Adq().setRecNo(3));  // 201
    QString askedTable;
    prompter.queueChoices({BoxAnswer::Yes});
    EXPECT_TRUE(ordering->Commit([&](const QString& table) {
        askedTable = table;
        return SerialChoice{"卷内顺序号", 3, 1};
    }));
    EXPECT_EQ(askedTable, "F_D_FILE2");
    ASSERT_FALSE(prompter.shown().isEmpty());
    EXPECT_EQ(prompter.shown().first().text, "您确定按现在的文件顺序排序吗？");
    EXPECT_EQ(prompter.shown().first().buttons, BoxButtons::OkCancel);
    const struct {
        int did;
        const char* jnsxh;
    } numbers[] = {{204, "001"}, {202, "002"}, {201, "003"}, {203, "004"}};
    for (const auto& n : numbers) {
        EXPECT_EQ(text("SELECT JNSXH FROM D_FILE2 WHERE DID=?", {n.did}), n.jnsxh) << n.did;
        EXPECT_TRUE(keyOf(n.did).isEmpty()) << n.did;
    }
    EXPECT_FALSE(ws->SortMode);
    // Reloaded on the row that was current.
    EXPECT_EQ(file->Adq().value("DID").toInt(), 201);
    EXPECT_EQ(file->Adq().value(file->ColumnOf("卷内顺序号")).toString(), "003");
}

TEST_P(Ordering, CommitOnlyNumbersKeyedRowsFromTheStartValue)
{
    load(3);
    ASSERT_TRUE(ordering->Begin());
    // A row without a key (appended while the mode lasted) keeps its number.
    run("UPDATE D_FILE2 SET DELTOR=NULL, JNSXH='x' WHERE DID=202");
    prompter.queueChoices({BoxAnswer::Yes});
    EXPECT_TRUE(ordering->Commit([](const QString&) { return SerialChoice{"卷内顺序号", 2, 7}; }))
        << qPrintable(prompter.texts().join(" | ")) << qPrintable(db().lastError());
    EXPECT_EQ(text("SELECT JNSXH FROM D_FILE2 WHERE DID=201"), "07");
    EXPECT_EQ(text("SELECT JNSXH FROM D_FILE2 WHERE DID=202"), "x");
    EXPECT_EQ(text("SELECT JNSXH FROM D_FILE2 WHERE DID=203"), "08");
}

TEST_P(Ordering, CommitRefusedOrCancelledNumbersNothing)
{
    load(3);
    ASSERT_TRUE(ordering->Begin());
    // 取消 on the question: nothing asked further, the mode goes on.
    prompter.queueChoices({BoxAnswer::Cancel});
    bool asked = false;
    EXPECT_FALSE(ordering->Commit([&](const QString&) {
        asked = true;
        return SerialChoice{"卷内顺序号", 3, 1};
    }));
    EXPECT_FALSE(asked);
    EXPECT_TRUE(ws->SortMode);
    // The field dialog cancelled, a field the grid lacks, a length of 0: the mode ends, nothing
    // is numbered and the keys stay.
    const std::optional<SerialChoice> choices[] = {std::nullopt, SerialChoice{"无此字段", 3, 1},
                                                   SerialChoice{"卷内顺序号", 0, 1}};
    for (const auto& c : choices) {
        ws->SortMode = true;
        prompter.queueChoices({BoxAnswer::Yes});
        EXPECT_FALSE(ordering->Commit([&](const QString&) { return c; }));
        EXPECT_FALSE(ws->SortMode);
        EXPECT_EQ(count("D_FILE2", "JNSXH IS NOT NULL AND JNSXH<>''"), 0);
        EXPECT_EQ(keyOf(201), "0010");
    }
}

TEST_P(Ordering, TheSerialFieldsAreTheUserFieldsButDates)
{
    run("INSERT INTO F_D_FILE2(DID,FIELDNAME,CHNAME,FIELDTYPE,LENGTH,FCATTR) SELECT MAX(DID)+1,'RQ','日期字段',11,0,0 "
        "FROM F_D_FILE2");
    QStringList names;
    ASSERT_TRUE(SerialFieldNames(s(), "F_D_FILE2", names));
    EXPECT_TRUE(names.contains("卷内顺序号"));
    EXPECT_TRUE(names.contains("题名"));
    EXPECT_FALSE(names.contains("删除者"));
    EXPECT_FALSE(names.contains("日期字段"));
    for (const char* table : {"F_D_FILE9", "F_D_FILE2 WHERE 1=1"}) {
        prompter.clear();
        EXPECT_FALSE(SerialFieldNames(s(), table, names)) << table;
        EXPECT_TRUE(names.isEmpty());
        EXPECT_TRUE(prompter.hasShown("打开字段表出错!")) << table;
    }
}

TEST_P(Ordering, ACappedGridSortsOnlyItsRowsAndBeginningAgainKeepsTheLoadedOrder)
{
    setting("数据显示方式", "直接显示", "3");
    load(5, 3);
    ASSERT_EQ(file->Adq().selected().limit, 3);
    ASSERT_EQ(rowsOf(*file), (QList<int>{201, 202, 203}));
    ASSERT_TRUE(ordering->Begin());
    drag(3, 1);
    ASSERT_TRUE(ordering->Drop(*file));
    EXPECT_EQ(rowsOf(*file), (QList<int>{203, 201, 202}));
    EXPECT_TRUE(keyOf(204).isEmpty());
    ASSERT_TRUE(ordering->Begin());
    EXPECT_EQ(keyOf(203), "0010");
    ordering->Cancel();
    EXPECT_EQ(rowsOf(*file), (QList<int>{201, 202, 203}));
}

TEST_P(Ordering, TwelveHundredRowsSortByTheirKeys)
{
    load(1200);
    ASSERT_TRUE(ordering->Begin());
    EXPECT_EQ(ordering->Width(), 4);
    EXPECT_EQ(keyOf(201), "00010");
    EXPECT_EQ(keyOf(201 + 999), "10000");
    QList<int> loaded;
    for (int i = 0; i < 1200; ++i)
        loaded << 201 + i;
    // Past row 999 the keys still sort as their positions.
    EXPECT_EQ(rowsOf(*file), loaded);
    drag(1100, 5);
    ASSERT_TRUE(ordering->Drop(*file));
    EXPECT_EQ(keyOf(201 + 1099), "00045");
    QList<int> moved = loaded;
    moved.move(1099, 4);
    EXPECT_EQ(rowsOf(*file), moved);
    drag(3, 1200);
    ASSERT_TRUE(ordering->Drop(*file));
    EXPECT_EQ(keyOf(203), "11995");
    moved.move(2, 1198);
    EXPECT_EQ(rowsOf(*file), moved);
}

}  // namespace

PELOR_BOTH_BACKENDS(Ordering);
