// SPDX-License-Identifier: GPL-3.0-or-later
// 批量修改 through the workspace on both databases: running numbers, aggregates over children,
// the three modes, the questions, the rows it passes over, and a value the field cannot take.
#include "archive/operations/BatchEdit.h"
#include "archive/saving/SaveSteps.h"
#include "saving_fixture.h"

using namespace pelor;
using namespace pelor::test;

namespace {

class BatchEditTest : public SavingDb {
protected:
    // Volumes 1..4 of type 2 (mode "01"); volume 1 holds files 11 (3 pages), 12 (7) and a deleted
    // 13 (50); volume 2 holds file 21 (12); volumes 3 and 4 are empty.
    void SetUp() override
    {
        SavingDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (int v = 1; v <= 4; ++v) {
            addRow("D_VOL2", v, -1, "001", "u1", 0, 0, 2);
            run("UPDATE D_VOL2 SET TITLE=?, AJH=?, BZ=? WHERE DID=?",
                {QStringLiteral("卷%1").arg(v), QStringLiteral("x"), QString::number(v * 5), v});
        }
        const int files[][4] = {{11, 1, 3, 0}, {12, 1, 7, 0}, {13, 1, 50, 1}, {21, 2, 12, 0}};
        for (const auto& f : files) {
            addRow("D_FILE2", f[0], f[1], "001", "u1", f[3]);
            run("UPDATE D_FILE2 SET YS=?, TITLE=? WHERE DID=?", {f[2], QStringLiteral("Ab文件Ab%1").arg(f[0]), f[0]});
        }
    }
    // The workspace on type 2 as the user, the batch edit given to its action.
    void openAs(int user)
    {
        makeWorkspace(user);
        BindArchiveSaveSteps(s(), *ws);
        ASSERT_TRUE(ws->ChooseNode("01", "D_VOL2", 2, "001", QString()));
        ws->routines.batchEdit = [this](const QString& table, ArchiveGrid& g) {
            BatchEdit edit(s(), g, table);
            if (build)
                build(edit);
            outcome = edit.Apply(request);
            changed = edit.Changed();
            itemsAfter = edit.Items();
        };
        prompter.clear();
    }
    // Marks the rows of the grid whose DIDs are given and runs 批量修改 there.
    void runOn(ArchiveGrid& g, const QList<int>& dids)
    {
        g.Marks().clear();
        const QList<int> rows = rowsOf(g);
        for (int did : dids)
            g.Marks().mark(int(rows.indexOf(did)));
        ws->EnterGrid(g);
        ASSERT_TRUE(ws->Actions().value("actBatEdit").enabled);
        ws->BatchEdit();
    }
    QStringList column(const QString& table, const char* field, const QList<int>& dids)
    {
        QStringList out;
        for (int did : dids)
            out << text(QStringLiteral("SELECT %1 FROM %2 WHERE DID=?").arg(QLatin1String(field), table), {did});
        return out;
    }
    std::function<void(BatchEdit&)> build;
    BatchEdit::Request request;
    std::optional<BatchEdit::Outcome> outcome;
    int changed = -1;
    QStringList itemsAfter;
};

}  // namespace

TEST_P(BatchEditTest, RunningNumbersCountOnlyTheRowsChanged)
{
    openAs(kRoot);
    build = [](BatchEdit& e) { ASSERT_TRUE(e.AddFormula("自动编号", {}, 1, 3)); };
    request.target = "案卷号";
    prompter.queueAnswers({true});
    // Volume 2 is not selected: it keeps its value and takes no number.
    runOn(*vol, {1, 3, 4});
    EXPECT_EQ(outcome, BatchEdit::Outcome::Done);
    EXPECT_EQ(prompter.texts(), (QStringList{"您是否对字段案卷号，进行批量修改？"}));
    EXPECT_EQ(column("D_VOL2", "AJH", {1, 2, 3, 4}), (QStringList{"001", "x", "002", "003"}));
    EXPECT_EQ(changed, 3);

    // Without 零填充 the width is 0: plain numbers from the start given.
    build = [](BatchEdit& e) {
        ASSERT_TRUE(e.AddString("第"));
        ASSERT_TRUE(e.AddFormula("自动编号", {}, 9, 0));
        ASSERT_TRUE(e.AddField("题名"));
    };
    prompter.queueAnswers({true});
    runOn(*vol, {2, 4});
    EXPECT_EQ(column("D_VOL2", "AJH", {2, 4}), (QStringList{"第9卷2", "第10卷4"}));
}

TEST_P(BatchEditTest, AggregatesOverLiveChildren)
{
    openAs(kRoot);
    const struct {
        const char* function;
        const char* field;
        const char* target;
        QStringList values;  // volumes 1, 2, 3
    } cases[] = {
        {"总记录数", "", "总页数", {"2", "1", "0"}},
        {"求和", "页数", "总页数", {"10", "12", "0"}},
        {"最大值", "题名", "备注", {"Ab文件Ab12", "Ab文件Ab21", "0"}},
        {"最小值", "页数", "备注", {"3", "12", "0"}},
        {"平均值", "页数", "备注", {"5", "12", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        build = [&](BatchEdit& e) { ASSERT_TRUE(e.AddFormula(c.function, c.field)); };
        request.target = c.target;
        prompter.queueAnswers({true});
        runOn(*vol, {1, 2, 3});
        const char* field = QString::fromUtf8(c.target) == "总页数" ? "ZYS" : "BZ";
        EXPECT_EQ(column("D_VOL2", field, {1, 2, 3}), c.values);
    }
    // Sums and averages take integer fields only; files have no children.
    BatchEdit onVolumes(s(), *vol, "D_VOL2");
    EXPECT_FALSE(onVolumes.FunctionFields("求和").contains("题名"));
    EXPECT_TRUE(onVolumes.FunctionFields("最大值").contains("题名"));
    EXPECT_FALSE(onVolumes.Fields().contains("全宗号"));
    EXPECT_EQ(onVolumes.Caption(), "批量修改(案卷)");
    BatchEdit onFiles(s(), *file, "D_FILE2");
    EXPECT_EQ(onFiles.Functions(), (QStringList{"自动编号"}));
    EXPECT_FALSE(onFiles.AddFormula("总记录数"));
}

TEST_P(BatchEditTest, PartAndReplaceModes)
{
    openAs(kRoot);
    ws->CurrentGrid = vol.get();
    vol->Adq().first();
    const struct {
        BatchEditMode mode;
        int start, length;
        const char* find;
        const char* value;
        const char* expected;  // file 11 was "Ab文件Ab11"
    } cases[] = {
        {BatchEditMode::Part, 1, 0, "", "新", "新Ab文件Ab11"},
        {BatchEditMode::Part, 3, 2, "", "-", "Ab-Ab11"},
        {BatchEditMode::Part, 9, 5, "", "!", "Ab文件Ab11!"},
        {BatchEditMode::Replace, 1, 0, "Ab", "c", "c文件c11"},
        {BatchEditMode::Replace, 1, 0, "ab", "c", "Ab文件Ab11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        run("UPDATE D_FILE2 SET TITLE='Ab文件Ab11' WHERE DID=11");
        file->RefreshData();
        build = [&](BatchEdit& e) { ASSERT_TRUE(e.AddString(c.value)); };
        request = {"题名", c.mode, c.start, c.length, c.find};
        prompter.queueAnswers({true});
        runOn(*file, {11});
        EXPECT_EQ(outcome, BatchEdit::Outcome::Done);
        EXPECT_EQ(column("D_FILE2", "TITLE", {11}), QStringList{c.expected});
    }
}

TEST_P(BatchEditTest, QuestionsAndRefusalsKeepEverything)
{
    openAs(kRoot);
    const QStringList before = column("D_VOL2", "TITLE", {1, 2});
    const struct {
        const char* target;
        BatchEditMode mode;
        const char* find;
        bool withItem;
        std::initializer_list<bool> answers;
        QStringList texts;
    } cases[] = {
        {"", BatchEditMode::Whole, "", true, {}, {"请选择修改字段"}},
        {"题名", BatchEditMode::Whole, "", true, {false}, {"您是否对字段题名，进行批量修改？"}},
        {"题名", BatchEditMode::Whole, "", false, {true, false},
         {"您是否对字段题名，进行批量修改？", "没有添加表达式，是否修改为空串？"}},
        {"题名", BatchEditMode::Replace, "", true, {true}, {"您是否对字段题名，进行批量修改？", "请输入查找值"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts.last().toStdString());
        prompter.clear();
        build = [&](BatchEdit& e) {
            if (c.withItem)
                e.AddString("新");
        };
        request = {c.target, c.mode, 1, 0, c.find};
        prompter.queueAnswers(c.answers);
        runOn(*vol, {1, 2});
        EXPECT_EQ(outcome, BatchEdit::Outcome::Refused);
        EXPECT_EQ(prompter.texts(), c.texts);
        EXPECT_EQ(column("D_VOL2", "TITLE", {1, 2}), before);
    }
    // Yes to the empty string empties the field.
    build = nullptr;
    request = {"题名"};
    prompter.queueAnswers({true, true});
    runOn(*vol, {1, 2});
    EXPECT_EQ(outcome, BatchEdit::Outcome::Done);
    EXPECT_EQ(column("D_VOL2", "TITLE", {1, 2}), (QStringList{"", ""}));
    // An empty text is no item.
    prompter.clear();
    BatchEdit edit(s(), *vol, "D_VOL2");
    EXPECT_FALSE(edit.AddString(QString()));
    EXPECT_EQ(prompter.texts(), QStringList{"请输入字符串"});
    EXPECT_TRUE(edit.Items().isEmpty());
}

TEST_P(BatchEditTest, AValueTheFieldCannotTakeStopsAndKeepsTheRowsBefore)
{
    run("UPDATE D_VOL2 SET BZ='x3' WHERE DID=3");
    const QStringList untouched = column("D_VOL2", "ZYS", {3, 4});
    openAs(kRoot);
    build = [](BatchEdit& e) { ASSERT_TRUE(e.AddField("备注")); };
    request.target = "总页数";
    prompter.queueAnswers({true});
    runOn(*vol, {1, 2, 3, 4});
    EXPECT_EQ(outcome, BatchEdit::Outcome::Stopped);
    EXPECT_EQ(prompter.texts().last(), "修改值与字段类型不符合，请重新输入表达式");
    EXPECT_EQ(column("D_VOL2", "ZYS", {1, 2}), (QStringList{"5", "10"}));
    EXPECT_EQ(column("D_VOL2", "ZYS", {3, 4}), untouched);
    EXPECT_EQ(changed, 2);
    EXPECT_TRUE(itemsAfter.isEmpty());
    EXPECT_FALSE(vol->Adq().editing());
}

TEST_P(BatchEditTest, SavingFilesLeavesTheVolumeFileCountAlone)
{
    openAs(kRoot);
    // A count the user keeps by hand: a save of a file through the grid would recount it.
    run("UPDATE D_VOL2 SET WJJS=9 WHERE DID=1");
    vol->RefreshData();
    build = [](BatchEdit& e) { ASSERT_TRUE(e.AddFormula("自动编号", {}, 1, 2)); };
    request.target = "题名";
    prompter.queueAnswers({true});
    runOn(*file, {11, 12});
    EXPECT_EQ(outcome, BatchEdit::Outcome::Done);
    EXPECT_EQ(column("D_FILE2", "TITLE", {11, 12}), (QStringList{"01", "02"}));
    EXPECT_EQ(column("D_VOL2", "WJJS", {1}), QStringList{"9"});
}

TEST_P(BatchEditTest, ReadOnlyRowsArePassedOverOrRefusedByTheWorkspace)
{
    grant(1, "数据管理-数据维护(个人数据增、改)");
    // u1 may change what u1 entered and has not transferred; volume 2 is another user's.
    run("UPDATE D_VOL2 SET CREATOR='u2', ATTREX=0 WHERE DID=2");
    openAs(kU1);
    build = [](BatchEdit& e) { ASSERT_TRUE(e.AddFormula("自动编号", {}, 1, 3)); };
    request.target = "案卷号";
    // The workspace refuses a selection with a read-only row.
    runOn(*vol, {1, 2, 3});
    EXPECT_EQ(prompter.texts(), QStringList{"批量修改选择的数据中不允许有只读数据！"});
    EXPECT_FALSE(outcome.has_value());
    EXPECT_EQ(column("D_VOL2", "AJH", {1, 2, 3}), (QStringList{"x", "x", "x"}));
    // Opened by another window over the same grid, the read-only row keeps its value and takes
    // no number.
    vol->Marks().clear();
    for (int row : {0, 1, 2})
        vol->Marks().mark(row);
    BatchEdit edit(s(), *vol, "D_VOL2");
    ASSERT_TRUE(edit.AddFormula("自动编号", {}, 1, 3));
    prompter.queueAnswers({true});
    EXPECT_EQ(edit.Apply(request), BatchEdit::Outcome::Done);
    EXPECT_EQ(column("D_VOL2", "AJH", {1, 2, 3}), (QStringList{"001", "x", "002"}));
}

PELOR_BOTH_BACKENDS(BatchEditTest);
