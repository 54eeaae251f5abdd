// SPDX-License-Identifier: GPL-3.0-or-later
// Report datasets and their statements, the design flow through a scripted designer, special
// reports and the preview, and the print dialog printing what was designed.
#include "report_fixture.h"

#include "controls/print/CommonPrint.h"
#include "reports/maintenance/ReportDatasets.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Two helpers serve the cases below: one flattens a dataset list into "name:table" strings, so
// that a comparison covers the order as well as the tables, and the other runs a single report
// through the design flow.
class ReportDesignTest : public ReportDb {
protected:
    static QStringList datasetNames(const QList<report::ReportDataset>& list)
    {
        QStringList out;
        for (const auto& d : list)
            out << d.name + ':' + d.table;
        return out;
    }
    // Builds a new flow for each call, so a second design of the same report sees only what the
    // first one stored in the database. The result is the flow's own answer. It is also true when
    // the designer was left without saving a report that already had a layout.
    bool design(qint64 did, ScriptedDesigner& designer, const SpecialReportAsk& special = {})
    {
        ReportDesignFlow flow(s());
        const bool written = flow.Design({did}, designer, special);
        return written;
    }
};

TEST(ReportLabelPrefix, FollowsTheTableNameInTheOrderOfTests)
{
    // The near misses matter here: E_FILE3 contains FILE but must not get 文件_, S_LOGIN must not be
    // taken for S_LOG, and S_LOGX matches neither and gets the bare "_". The lower-case d_file3
    // shows that case is ignored, and the X_ tables share the labels of the tables without it.
    const std::pair<const char*, const char*> cases[] = {
        {"D_PRJ5", "项目_"},      {"d_file3", "文件_"},     {"D_VOL5", "案卷_"},     {"E_FILE3", "电子文件_"},
        {"T_ZTK1", "编研库_"},    {"W_QT2", "收集库_"},     {"S_BORROW", "借阅库_"}, {"S_DESTORY", "销毁库_"},
        {"Z_ZHKGL", "综合库_"},   {"Z_ZSB1", "综合库_"},    {"X_D_PRJ5", "项目_"},   {"X_D_FILE3", "文件_"},
        {"X_D_VOL5", "案卷_"},    {"S_LOG", "审批日志_"},   {"S_LOGIN", "登陆日志_"}, {"S_LOGX", "_"},
        {"S_NETUTILLOG", "网页查询日志_"}, {"ZDYB1", "_"},
    };
    for (const auto& [table, prefix] : cases)
        EXPECT_EQ(ReportLabelPrefix(QString::fromUtf8(table)), QString::fromUtf8(prefix)) << table;
}

TEST_P(ReportDesignTest, DatasetStatementsAndTheTablesEachReportOffers)
{
    EXPECT_EQ(BuildReportDatasetSql(s(), QStringLiteral("D_FILE3")),
              QStringLiteral("select DID as \"文件_ID\",PID as \"文件_父ID\",STATUS as \"文件_状态\",KEYWORD as \"文件_档号\","
                             "TITLE as \"文件_题名\",ND as \"文件_年度\" from D_FILE3"));
    // Has to come before the D_FILE9 call, because the prompter keeps collecting messages. The
    // exact list compared afterwards then proves that D_FILE9 alone raised one.
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_TRUE(BuildReportDatasetSql(s(), QStringLiteral("D_FILE9")).isEmpty());
    EXPECT_EQ(prompter.texts(), QStringList{"打开字段定义信息表失败"});

    struct Case {
        const char* source;
        QStringList datasets;
    };
    // A file table offers itself and its electronic files, while a volume table also offers the
    // project above and the files below. With X_D_VOL5 the X_ is kept on the first three tables,
    // but the electronic files still come from plain E_FILE5.
    const Case cases[] = {
        {"D_FILE3", {"MYDATAFILE:D_FILE3", "MYDATAEFILE:E_FILE3"}},
        {"D_VOL5", {"MYDATAPRJ:D_PRJ5", "MYDATAVOL:D_VOL5", "MYDATAFILE:D_FILE5", "MYDATAEFILE:E_FILE5"}},
        {"X_D_VOL5", {"MYDATAPRJ:X_D_PRJ5", "MYDATAVOL:X_D_VOL5", "MYDATAFILE:X_D_FILE5", "MYDATAEFILE:E_FILE5"}},
        {"W_QT2", {"MYDATAFILE:W_QT2", "MYDATAEFILE:E_FILEQT2"}},
        {"S_BORROW", {"MYDATAEFILE:S_BORROW"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(datasetNames(ReportDatasetTables(s(), QString::fromLatin1(c.source))), c.datasets) << c.source;

    // The designer sees the columns of those it can open.
    const auto borrow = OpenReportDatasets(s(), QStringLiteral("S_BORROW"));
    ASSERT_EQ(borrow.size(), 1);
    // Without this check an empty label list would let the loop below pass without testing
    // anything.
    EXPECT_FALSE(borrow[0].labels.isEmpty());
    for (const QString& label : borrow[0].labels)
        EXPECT_TRUE(label.startsWith(QStringLiteral("借阅库_"))) << qPrintable(label);
    const auto files = OpenReportDatasets(s(), QStringLiteral("D_FILE3"));
    ASSERT_EQ(datasetNames(files), (QStringList{"MYDATAFILE:D_FILE3", "MYDATAEFILE:E_FILE3"}));
    EXPECT_EQ(files[0].labels, (QStringList{"文件_ID", "文件_父ID", "文件_状态", "文件_档号", "文件_题名", "文件_年度"}));
}

TEST_P(ReportDesignTest, StatementsFromTheFieldList)
{
    // Asked for the file table D_FILE5, yet the cases expect joins over D_PRJ5, D_VOL5 and E_FILE5
    // from this list, so it has to cover the levels above and below the file.
    const auto vol5 = ReportDatasetTables(s(), QStringLiteral("D_FILE5"));
    const auto file3 = ReportDatasetTables(s(), QStringLiteral("D_FILE3"));
    struct Case {
        QStringList lines;
        bool type5;
        QString sql;
    };
    // Columns follow the order of the lines, but the joins start at the highest level used: the
    // third case names the electronic file first and still selects from D_FILE3. The last case
    // names only project and electronic file, and D_VOL5 and D_FILE5 are joined in between because
    // each PID points to the DID one level up. A single dataset gets "where 1=1 " and no STATUS
    // condition. The comparison is exact, so the double and trailing spaces count.
    const Case cases[] = {
        {{"MYDATAFILE.\"文件_题名\"", "MYDATAVOL.\"案卷_案卷号\""}, true,
         "select D_FILE5.TITLE as \"文件_题名\",D_VOL5.AJH as \"案卷_案卷号\" from D_VOL5 left join D_FILE5 ON "
         "D_FILE5.PID = D_VOL5.DID  WHERE  D_VOL5.STATUS = 0 AND D_FILE5.STATUS = 0 "},
        {{"MYDATAFILE.\"文件_题名\"", "MYDATAFILE.\"文件_档号\""}, false,
         "select D_FILE3.TITLE as \"文件_题名\",D_FILE3.KEYWORD as \"文件_档号\" from D_FILE3 where 1=1 "},
        {{"MYDATAEFILE.\"电子文件_文件名\"", "MYDATAFILE.\"文件_题名\""}, false,
         "select E_FILE3.EFILENAME as \"电子文件_文件名\",D_FILE3.TITLE as \"文件_题名\" from D_FILE3 left join E_FILE3 ON "
         "E_FILE3.PID = D_FILE3.DID  WHERE D_FILE3.STATUS = 0 AND E_FILE3.STATUS = 0 "},
        {{"MYDATAPRJ.\"项目_项目名称\"", "MYDATAVOL.\"案卷_题名\""}, true,
         "select D_PRJ5.PRJNAME as \"项目_项目名称\",D_VOL5.TITLE as \"案卷_题名\" from D_PRJ5 left join D_VOL5 ON "
         "D_VOL5.PID = D_PRJ5.DID  WHERE D_PRJ5.STATUS = 0 AND D_VOL5.STATUS = 0 "},
        {{"MYDATAPRJ.\"项目_项目名称\"", "MYDATAEFILE.\"电子文件_文件名\""}, true,
         "select D_PRJ5.PRJNAME as \"项目_项目名称\",E_FILE5.EFILENAME as \"电子文件_文件名\" from D_PRJ5 left join D_VOL5 ON "
         "D_VOL5.PID = D_PRJ5.DID  left join D_FILE5 ON D_FILE5.PID = D_VOL5.DID  left join E_FILE5 ON E_FILE5.PID = "
         "D_FILE5.DID  WHERE D_PRJ5.STATUS = 0 AND D_VOL5.STATUS = 0 AND D_FILE5.STATUS = 0 AND E_FILE5.STATUS = 0  "},
    };
    run("INSERT INTO D_VOL5(DID,PID,STATUS,AJH,TITLE) VALUES(1,-1,0,'12','卷一')");
    run("INSERT INTO D_FILE5(DID,PID,STATUS,TITLE) VALUES(1,1,0,'件一')");
    run("INSERT INTO D_FILE5(DID,PID,STATUS,TITLE) VALUES(2,1,1,'删去的')");
    for (const Case& c : cases) {
        const QString sql = BuildReportSqlFromFields(s(), c.lines, c.type5 ? vol5 : file3);
        EXPECT_EQ(sql, c.sql);
        Query q(db());
        // Opening each statement checks that the backend accepts it, which comparing text alone
        // would not show.
        EXPECT_TRUE(q.open(sql)) << qPrintable(q.lastError());
    }
    // The example's rows: the live file of the volume, under the labels.
    Query q(db());
    // Both files of volume 1 join to it, and D_FILE5.STATUS = 0 then drops file 2, which leaves
    // one row. The query stands on its first row once opened, so next() must find nothing more.
    ASSERT_TRUE(q.open(cases[0].sql));
    EXPECT_EQ(q.text(QStringLiteral("文件_题名")), QStringLiteral("件一"));
    EXPECT_EQ(q.text(QStringLiteral("案卷_案卷号")), QStringLiteral("12"));
    EXPECT_FALSE(q.next());
    EXPECT_TRUE(BuildReportSqlFromFields(s(), {}, file3).isEmpty());
}

TEST_P(ReportDesignTest, DesignWithoutALayoutAnsweredNoLeavesTheRowAlone)
{
    const qint64 did = addReport(QStringLiteral("目录"));
    // The report already has a field line but no layout, and it is the missing layout that makes
    // the flow ask whether to start a new report.
    run("UPDATE S_REPORT SET STAITEM=? WHERE DID=?", {QByteArray("MYDATAFILE.\"文件_档号\""), did});
    ScriptedDesigner designer;
    prompter.queueAnswers({false});
    EXPECT_FALSE(design(did, designer));
    EXPECT_EQ(prompter.texts(), (QStringList{"下面将新建一个报表，继续吗？", "用户终止了新建报表工作!"}));
    EXPECT_EQ(designer.runs, 0);
    const QVariantList r = report(did, "RPTITEM, SQLCHANGED, SQLSTR");
    // Null and empty bytes both count as no layout, so either is accepted.
    EXPECT_TRUE(r[0].isNull() || r[0].toByteArray().isEmpty());
    // SQLCHANGED goes to 0 when a design is stored, as the next test shows, so 1 means that
    // nothing was written.
    EXPECT_EQ(r[1].toInt(), 1);
}

TEST_P(ReportDesignTest, ASavedDesignIsStoredPreviewedAndPrinted)
{
    addFiles(3);
    // File 2 separates the two ways of producing the report: the stored statement has no STATUS
    // condition and previews three rows, while the print window's own query filters on STATUS=0
    // and prints two.
    run("UPDATE D_FILE3 SET STATUS=1 WHERE DID=2");
    const qint64 did = addReport(QStringLiteral("目录"));
    // Bytes not of our format count as no layout: the design starts anew and replaces them.
    run("UPDATE S_REPORT SET RPTITEM=?, STAITEM=? WHERE DID=?", {QByteArray("RMF?old"), QByteArray("MYDATAFILE.\"文件_档号\""), did});
    ScriptedDesigner designer;
    designer.layout = Layout();
    designer.lines = {QStringLiteral("MYDATAFILE.\"文件_题名\"")};
    prompter.queueAnswers({true});
    ASSERT_TRUE(design(did, designer));
    EXPECT_FALSE(designer.opened);
    // The designer starts from the lines in STAITEM even though the layout bytes were rejected.
    // The lines it returns then replace them.
    EXPECT_EQ(designer.given, QStringList{"MYDATAFILE.\"文件_档号\""});
    EXPECT_EQ(datasetNames(designer.offered), (QStringList{"MYDATAFILE:D_FILE3", "MYDATAEFILE:E_FILE3"}));
    const QVariantList r = report(did, "RPTITEM, STAITEM, SQLSTR, SQLCHANGED, SqlPro");
    EXPECT_EQ(r[0].toByteArray(), report::WriteTemplate(Layout()));
    EXPECT_EQ(QString::fromUtf8(r[1].toByteArray()), QStringLiteral("MYDATAFILE.\"文件_题名\""));
    EXPECT_EQ(r[2].toString(), QStringLiteral("select D_FILE3.TITLE as \"文件_题名\" from D_FILE3 where 1=1 "));
    EXPECT_EQ(r[3].toInt(), 0);

    ReportDesignFlow flow(s());
    const auto preview = flow.Preview(did);
    ASSERT_TRUE(preview);
    QStringList rows = Rows(*preview);
    // The generated statement has no ORDER BY, so the rows are sorted before they are compared.
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"文件00001", "文件00002", "文件00003"}));

    // The print dialog of D_FILE3 offers it and prints the window's rows.
    CommonPrint print(s(), QStringLiteral("D_FILE3"), QStringLiteral("0"),
                      QStringLiteral("SELECT D_FILE3.DID, D_FILE3.TITLE AS 题名 FROM D_FILE3 WHERE 1=1 AND D_FILE3.STATUS=0"));
    const auto offered = print.Reports();
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered[0].did, did);
    const auto printed = print.Prepare(did, {});
    ASSERT_TRUE(printed) << qPrintable(prompter.texts().join('|'));
    rows = Rows(*printed);
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"文件00001", "文件00003"}));

    // A stored layout is written back even when the designer was left without saving.
    ScriptedDesigner again;
    again.save = false;
    again.lines = {QStringLiteral("MYDATAFILE.\"文件_档号\"")};
    // Clearing first lets the empty check after the design prove that a report with a layout is
    // opened without the question.
    prompter.clear();
    ASSERT_TRUE(design(did, again));
    EXPECT_TRUE(prompter.shown().isEmpty());
    ASSERT_TRUE(again.opened);
    EXPECT_EQ(*again.opened, Layout());
    // The field lines are taken over despite save being false, and the statement is rebuilt from
    // them: 文件_档号 now stands where 文件_题名 was.
    EXPECT_EQ(report(did, "SQLSTR")[0].toString(),
              QStringLiteral("select D_FILE3.KEYWORD as \"文件_档号\" from D_FILE3 where 1=1 "));
    EXPECT_EQ(report(did, "RPTITEM")[0].toByteArray(), report::WriteTemplate(Layout()));
}

TEST_P(ReportDesignTest, TemplatesAreDesignedWithoutDatasets)
{
    const qint64 t = addReport(QStringLiteral("模板"), QStringLiteral("nil"), 1);
    ScriptedDesigner designer;
    designer.layout = Layout();
    ASSERT_TRUE(design(t, designer));
    EXPECT_TRUE(designer.offered.isEmpty());
    // A template without a layout goes straight to the designer, unlike an ordinary report, which
    // asks first.
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(report(t, "RPTITEM")[0].toByteArray(), report::WriteTemplate(Layout()));
    EXPECT_EQ(report(t, "SQLCHANGED")[0].toInt(), 0);
}

TEST_P(ReportDesignTest, SpecialReportsByStatementAndByProcedure)
{
    addFiles(2);
    enableSpecialReports();
    ASSERT_TRUE(SpecialReportsEnabled(s()));
    // The row starts with both a statement and a procedure, so the callback can be seen to receive
    // both stored values and the choice to clear the one not taken.
    const qint64 did = addReport(QStringLiteral("特殊"), QStringLiteral("D_FILE3"), 0, report::WriteTemplate(Layout()),
                                 QStringLiteral("select 1"), QStringLiteral("oldproc"));
    ScriptedDesigner designer;
    designer.layout = Layout();
    QStringList asked;
    const QString statement = QStringLiteral("select TITLE as \"文件_题名\" from D_FILE3 order by DID desc");
    // A false first member selects the statement. The procedure name given beside it is dropped,
    // and SqlPro ends up empty.
    ASSERT_TRUE(design(did, designer, [&](const QString& sql, const QString& proc) {
        asked << sql << proc;
        return SpecialReportChoice{false, statement, QStringLiteral("ignored")};
    }));
    EXPECT_EQ(asked, (QStringList{"select 1", "oldproc"}));
    ASSERT_EQ(designer.offered.size(), 1);
    EXPECT_EQ(designer.offered[0].table, QStringLiteral("specreport"));
    EXPECT_EQ(designer.offered[0].labels, QStringList{"文件_题名"});
    EXPECT_EQ(report(did, "SQLSTR")[0].toString(), statement);
    EXPECT_TRUE(report(did, "SqlPro")[0].toString().isEmpty());
    auto shown = ReportDesignFlow(s()).Preview(did);
    ASSERT_TRUE(shown);
    // Not sorted here, because the statement orders by DID descending and the preview has to keep
    // that order.
    EXPECT_EQ(Rows(*shown), (QStringList{"文件00002", "文件00001"}));

    // 测试 never changes the database, whatever the statement.
    EXPECT_TRUE(TestReportStatement(s(), QStringLiteral("select * from D_FILE3")));
    EXPECT_FALSE(TestReportStatement(s(), QStringLiteral("delete from D_FILE3")));
    EXPECT_EQ(count("D_FILE3"), 2);
    run("INSERT INTO S_ZTKML(DID,ZTKMC) VALUES(2,'写得进')");  // the connection writes again afterwards

    // The function returns rows only when its argument is exactly '(did in (1))', so a preview
    // that passed any other condition text would come out empty.
    if (isPostgres())
        run("CREATE FUNCTION rpt_files(cond text) RETURNS TABLE(\"文件_题名\" varchar) AS "
            "$$ SELECT TITLE FROM D_FILE3 WHERE cond = '(did in (1))' ORDER BY DID $$ LANGUAGE sql");
    // The reverse choice: the procedure name is stored and SQLSTR is emptied. Only PostgreSQL has
    // the function, so the other backend must end with the statement error.
    ASSERT_TRUE(design(did, designer, [](const QString&, const QString&) {
        return SpecialReportChoice{true, QString(), QStringLiteral("rpt_files")};
    }));
    EXPECT_EQ(report(did, "SqlPro")[0].toString(), QStringLiteral("rpt_files"));
    EXPECT_TRUE(report(did, "SQLSTR")[0].toString().isEmpty());
    prompter.clear();
    shown = ReportDesignFlow(s()).Preview(did);
    if (isPostgres()) {
        ASSERT_TRUE(shown) << qPrintable(prompter.texts().join('|'));
        EXPECT_EQ(Rows(*shown), (QStringList{"文件00001", "文件00002"}));
    } else {
        EXPECT_FALSE(shown);
        EXPECT_EQ(prompter.texts(), QStringList{"解析SQL语句出错，请重新设计报表"});
    }
}

TEST_P(ReportDesignTest, PreviewFailures)
{
    // One flow serves all three previews, so a failed one must not affect the next.
    ReportDesignFlow flow(s());
    const qint64 none = addReport(QStringLiteral("未设计"));
    EXPECT_FALSE(flow.Preview(none));
    EXPECT_EQ(prompter.texts(), QStringList{"报表没有设计过报表格式,请修正！"});
    EXPECT_EQ(prompter.shown().last().caption, QStringLiteral("详细信息"));
    // The layout is valid and the column does not exist, so the failure comes from opening the
    // statement and not from reading the layout.
    const qint64 bad = addReport(QStringLiteral("坏"), QStringLiteral("D_FILE3"), 0, report::WriteTemplate(Layout()),
                                 QStringLiteral("select NOSUCH from D_FILE3"));
    prompter.clear();
    EXPECT_FALSE(flow.Preview(bad));
    EXPECT_EQ(prompter.texts(), QStringList{"解析SQL语句出错，请重新设计报表"});
    // A template applied to a report never designed: a layout, no statement.
    const qint64 bare = addReport(QStringLiteral("套用"), QStringLiteral("D_FILE3"), 0, report::WriteTemplate(Layout()));
    prompter.clear();
    EXPECT_FALSE(flow.Preview(bare));
    EXPECT_EQ(prompter.texts(), QStringList{"解析SQL语句出错，请重新设计报表"});
}

// TEST_P bodies run only for the parameters instantiated here. Without this line the tests of
// ReportDesignTest would compile but not run.
PELOR_BOTH_BACKENDS(ReportDesignTest);

}  // namespace
