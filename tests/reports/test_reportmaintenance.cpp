// SPDX-License-Identifier: GPL-3.0-or-later
// The report maintenance's rules: the tree and its lists, creating, deleting, renaming and
// describing reports, and applying a template's layout.
#include "report_fixture.h"

#include "core/TDM_Conn.h"

#include <set>
#include <thread>

using namespace pelor;
using namespace pelor::test;

namespace {

// Helpers that walk the report tree and flatten nodes and rows into strings, so that one
// comparison covers a whole list and a failure prints it readably. The session, the prompter and
// the row helpers used by the tests come from the base fixture.
class ReportMaintenanceTest : public ReportDb {
protected:
    // Goes down one level per step, matching the exact text. A missing step gives null and an
    // empty path gives n itself. The result points into the caller's tree, so that tree must
    // outlive it.
    const ReportTreeNode* find(const ReportTreeNode& n, const QStringList& path)
    {
        const ReportTreeNode* at = &n;
        for (const QString& step : path) {
            const ReportTreeNode* next = nullptr;
            for (const ReportTreeNode& c : at->children)
                if (c.text == step)
                    next = &c;
            if (!next)
                return nullptr;
            at = next;
        }
        return at;
    }
    // Keeps the order of the children, so comparing the result also checks their order.
    static QStringList texts(const ReportTreeNode& n)
    {
        QStringList out;
        for (const ReportTreeNode& c : n.children)
            out << c.text;
        return out;
    }
    // Joins table, type and code, as in "D_VOL5|0|5", so that one string comparison covers all
    // three.
    static QString data(const ReportTreeNode& n) { return n.data.table + '|' + n.data.type + '|' + n.data.code; }
    static QStringList names(const QList<ReportListRow>& rows)
    {
        QStringList out;
        for (const ReportListRow& r : rows)
            out << r.name;
        return out;
    }
};

TEST_P(ReportMaintenanceTest, TheTreeHasItsNineNodesAndTheTablesOfEach)
{
    ReportMaintenance m(s());
    const ReportTreeNode root = m.BuildTree();
    EXPECT_EQ(root.text, QStringLiteral("报表维护"));
    EXPECT_EQ(texts(root), (QStringList{"档案类型统计项", "档案销毁表", "文件统计项", "专题信息统计项", "自定义统计项",
                                        "固定统计项", "综合管理统计项", "日志管理统计项", "模板"}));
    struct Case {
        QStringList path;
        QString data;
    };
    // One archive type has different data under different parents: the volumes of 科技档案 are D_VOL5
    // with type 0 in the first group but X_D_VOL5 with type 11 under 档案销毁表.
    const Case cases[] = {
        {{"档案类型统计项", "文书档案"}, "nil|nil|nil"},
        {{"档案类型统计项", "文书档案", "文件"}, "D_FILE3|0|3"},
        {{"档案类型统计项", "科技档案", "项目"}, "D_PRJ5|0|5"},
        {{"档案类型统计项", "科技档案", "案卷"}, "D_VOL5|0|5"},
        {{"档案销毁表", "科技档案", "案卷"}, "X_D_VOL5|11|5"},
        {{"档案销毁表", "科技档案", "文件"}, "X_D_FILE5|0|5"},
        {{"文件统计项"}, "nil|nil|nil"},
        {{"专题信息统计项"}, "nil|4|nil"},
        {{"专题信息统计项", "抗洪专题"}, "T_ZTK1|4|nil"},
        {{"自定义统计项"}, "nil|4|nil"},
        {{"自定义统计项", "自定义表一"}, "ZDYB1|2|nil"},
        {{"固定统计项", "借阅单"}, "S_BORROW|2|nil"},
        {{"固定统计项", "销毁申请单"}, "S_DESTORY|3|nil"},
        {{"综合管理统计项", "设备库"}, "Z_ZSB1|6|nil"},
        {{"日志管理统计项", "赋权审批日志"}, "S_LOG|0|nil"},
        {{"模板"}, "nil|1|MB"},
    };
    for (const Case& c : cases) {
        const ReportTreeNode* n = find(root, c.path);
        // Stops the test before the next line would dereference null.
        ASSERT_NE(n, nullptr) << qPrintable(c.path.join('/'));
        EXPECT_EQ(data(*n), c.data) << qPrintable(c.path.join('/'));
    }
    EXPECT_EQ(texts(*find(root, {"档案类型统计项", "科技档案"})), (QStringList{"项目", "案卷", "文件"}));
    EXPECT_EQ(texts(*find(root, {"档案类型统计项", "文书档案"})), QStringList{"文件"});
    EXPECT_EQ(texts(*find(root, {"档案销毁表", "科技档案"})), (QStringList{"案卷", "文件"}));
    EXPECT_EQ(texts(*find(root, {"档案销毁表", "文书档案"})), QStringList{"文件"});

    // The list of 综合管理统计项 depends on the current fonds: 设备库 was found above, and after the switch
    // to 002 the node stays but has no children.
    state.CurrentUser.QZH = QStringLiteral("002");
    // The temporary tree lives until the end of this full expression, long enough for the pointer
    // from find(). Keeping that pointer in a variable would leave it dangling.
    EXPECT_TRUE(find(ReportMaintenance(s()).BuildTree(), {"综合管理统计项"})->children.isEmpty());
}

TEST_P(ReportMaintenanceTest, NewReportsAreNumberedAndListedUnderTheirNode)
{
    ReportMaintenance m(s());
    const ReportTreeNode root = m.BuildTree();
    // This group node takes no reports: the result is empty, one message is shown and no row is
    // written. Other group nodes do accept one, as 专题信息统计项 shows below.
    EXPECT_FALSE(m.NewReport(find(root, {"档案类型统计项"})->data, QStringLiteral("x"), {}));
    EXPECT_EQ(prompter.texts(), QStringList{"请先选择新建报表所属详细节点!"});
    EXPECT_EQ(prompter.shown().last().caption, QStringLiteral("详细信息"));
    EXPECT_EQ(count("S_REPORT"), 0);

    const TRptTreeData files3 = find(root, {"档案类型统计项", "文书档案", "文件"})->data;
    // The quotes in name and remark must come back unchanged, which fails if either is pasted
    // unescaped into the SQL text.
    const auto row = m.NewReport(files3, QStringLiteral("卷内'目录"), QStringLiteral("说明'"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->created, QStringLiteral("2026-01-01"));
    const QVariantList r = report(row->did, "SRCTBL, RPTTYPE, SQLCHANGED, CREATOR, CREATETIME, STATUS, RPTNAME, BZ");
    EXPECT_EQ(r[0].toString(), QStringLiteral("D_FILE3"));
    EXPECT_EQ(r[1].toInt(), 0);
    EXPECT_EQ(r[2].toInt(), 0);
    EXPECT_EQ(r[3].toString(), QStringLiteral("zhang"));
    // The date part alone is compared, so the stored time of day is not fixed by this test.
    EXPECT_EQ(AsDateTime(r[4]).date(), QDate(2026, 1, 1));
    EXPECT_EQ(r[5].toInt(), 0);
    EXPECT_EQ(r[6].toString(), QStringLiteral("卷内'目录"));
    EXPECT_EQ(r[7].toString(), QStringLiteral("说明'"));
    EXPECT_EQ(names(m.Reports(files3)), QStringList{"卷内'目录"});
    // Same type 0 but table D_FILE5, so the report made for D_FILE3 must not appear.
    EXPECT_TRUE(m.Reports(find(root, {"档案类型统计项", "科技档案", "文件"})->data).isEmpty());

    // Both group nodes carry table "nil" and type 4: a report made on one is listed under both.
    ASSERT_TRUE(m.NewReport(find(root, {"专题信息统计项"})->data, QStringLiteral("专题汇总"), {}));
    EXPECT_EQ(names(m.Reports(find(root, {"自定义统计项"})->data)), QStringList{"专题汇总"});
    // The child node has table ZDYB1 and type 2, so a report on nil and type 4 does not match it.
    EXPECT_TRUE(m.Reports(find(root, {"自定义统计项", "自定义表一"})->data).isEmpty());
}

TEST_P(ReportMaintenanceTest, TwoClientsCreatingAtOnceGetDistinctNumbers)
{
    // Same values as the tree's node D_FILE3|0|3, written out so that no tree is needed.
    const TRptTreeData files3{QStringLiteral("D_FILE3"), QStringLiteral("0"), QStringLiteral("3")};
    constexpr int kEach = 15;
    // Written by the other thread and read after join(), so no lock is needed.
    std::vector<qint64> theirs;
    bool theirsOk = true;
    std::thread other([&] {
        // The second client has its own connection, prompter and session, but shares the clock,
        // programEnd and the state with the main thread.
        TDM_Conn dm2;
        if (!dm2.Connect(testDb->connString(), testDb->programDir())) {
            theirsOk = false;
            return;
        }
        ScriptedPrompter p2;
        Session s2{dm2, p2, clock, programEnd, testDb->programDir(), &state};
        ReportMaintenance m2(s2);
        for (int i = 0; i < kEach; ++i) {
            const auto row = m2.NewReport(files3, QStringLiteral("他的%1").arg(i), {});
            theirsOk = theirsOk && row.has_value();
            if (row)
                theirs.push_back(row->did);
        }
    });
    ReportMaintenance m(s());
    std::vector<qint64> mine;
    for (int i = 0; i < kEach; ++i) {
        const auto row = m.NewReport(files3, QStringLiteral("我的%1").arg(i), {});
        ASSERT_TRUE(row);
        mine.push_back(row->did);
    }
    other.join();
    EXPECT_TRUE(theirsOk);
    // The set drops duplicates: 15 numbers from either side must give 30, and one number handed
    // out twice would leave 29.
    std::set<qint64> all(mine.begin(), mine.end());
    all.insert(theirs.begin(), theirs.end());
    EXPECT_EQ(all.size(), size_t(2 * kEach));
    EXPECT_EQ(count("S_REPORT"), 2 * kEach);
}

TEST_P(ReportMaintenanceTest, RenameDetailAndDelete)
{
    ReportMaintenance m(s());
    const qint64 a = addReport(QStringLiteral("甲"));
    const qint64 b = addReport(QStringLiteral("乙"));
    const qint64 gone = addReport(QStringLiteral("旧表"), QStringLiteral("D_VOL5"));
    // Deleting marks a report with STATUS=1 and keeps its row; this sets up such a report
    // directly.
    run("UPDATE S_REPORT SET STATUS=1 WHERE DID=?", {gone});

    // Refused against every report, the deleted one too.
    EXPECT_FALSE(m.Rename(a, QStringLiteral("旧表")));
    EXPECT_EQ(prompter.texts().last(), QStringLiteral("报表名称重复，请更正"));
    EXPECT_EQ(prompter.shown().last().caption, QStringLiteral("信息"));
    EXPECT_EQ(report(a, "RPTNAME")[0].toString(), QStringLiteral("甲"));
    EXPECT_TRUE(m.Rename(a, QStringLiteral("甲'新")));
    EXPECT_EQ(report(a, "RPTNAME")[0].toString(), QStringLiteral("甲'新"));

    run("UPDATE S_REPORT SET CREATOR='zhang', CREATETIME=?, EDITOR='li', BZ='备' WHERE DID=?",
        {db().bindable(QDateTime(QDate(2025, 3, 4), QTime(0, 0))), a});
    // The lines are separated by a bare \r. No edit time is set above, so its label stands with
    // nothing after it.
    EXPECT_EQ(m.Detail(a), QStringLiteral("创建者:zhang\r录入时间:2025-03-04\r最后修改者:li\r最后修改时间:\r备注:备"));

    // Another client removed 乙 meanwhile: neither is deleted.
    run("DELETE FROM S_REPORT WHERE DID=?", {b});
    prompter.clear();
    // a comes first in the list, so its unchanged STATUS shows that a missing report stops the
    // whole deletion, not just its own part.
    EXPECT_FALSE(m.Delete({a, b}));
    EXPECT_EQ(prompter.texts(), QStringList{"查找不到该报表！"});
    EXPECT_EQ(report(a, "STATUS")[0].toInt(), 0);
    EXPECT_TRUE(m.Detail(b).isEmpty());

    const qint64 c = addReport(QStringLiteral("丙"));
    EXPECT_TRUE(m.Delete({a, c}));
    // The three are gone, marked by hand above, and a and c from this call.
    EXPECT_EQ(count("S_REPORT", "STATUS=1"), 3);
    EXPECT_TRUE(m.Reports({QStringLiteral("D_FILE3"), QStringLiteral("0"), QStringLiteral("3")}).isEmpty());
}

TEST_P(ReportMaintenanceTest, ApplyingATemplateCopiesTheLayoutOnly)
{
    ReportMaintenance m(s());
    const QByteArray layout = report::WriteTemplate(Layout());
    // A template is an S_REPORT row with table "nil" and type 1, the same pair as the tree's 模板
    // node.
    const qint64 t = addReport(QStringLiteral("模板一"), QStringLiteral("nil"), 1, layout);
    const qint64 deleted = addReport(QStringLiteral("模板二"), QStringLiteral("nil"), 1, layout);
    run("UPDATE S_REPORT SET STATUS=1 WHERE DID=?", {deleted});
    // Starts without a layout but with its own SQL and, from the next line, statistic items, so
    // overwriting either would show below.
    const qint64 r = addReport(QStringLiteral("表"), QStringLiteral("D_FILE3"), 0, {}, QStringLiteral("select 1"));
    run("UPDATE S_REPORT SET STAITEM=? WHERE DID=?", {QByteArray("MYDATAFILE.\"文件_档号\""), r});
    EXPECT_EQ(names(m.Templates()), QStringList{"模板一"});
    EXPECT_TRUE(m.ApplyTemplate(r, t));
    EXPECT_EQ(prompter.texts(), QStringList{"套用模板完成."});
    const QVariantList row = report(r, "RPTITEM, SQLSTR, STAITEM");
    EXPECT_EQ(row[0].toByteArray(), layout);
    EXPECT_EQ(row[1].toString(), QStringLiteral("select 1"));
    EXPECT_EQ(row[2].toByteArray(), QByteArray("MYDATAFILE.\"文件_档号\""));
}

// TEST_P bodies run only for an instantiated suite; without this line none of the tests above
// would run.
PELOR_BOTH_BACKENDS(ReportMaintenanceTest);

}  // namespace
