// SPDX-License-Identifier: GPL-3.0-or-later
// 网上赋权审批 over the administration database with requests written as the companion writes
// them: u2 asks u1 four times (kinds 1-4, the fourth without an archive type), u3 asks a1 once.
#include "admin_fixture.h"

#include "admin/approval/Decision.h"
#include "admin/approval/RequestList.h"
#include "admin/approval/RequestQuery.h"
#include "admin/approval/RequestStats.h"
#include "core/Query.h"
#include "core/mainwindow/StartupNotice.h"

#include <algorithm>

using namespace pelor;
using namespace pelor::test;

namespace {

// Seeds S_TMPRIGHT with five pending requests and turns the approval calls into counts, rows and
// outcomes that a test can compare. A test logs in first, because the list, the notice and the
// decisions go by the user of the session. Decisions are then checked in the request row and in
// S_LOG, and the same numbers must come back through the list and the start-up notice. DID 1 to 4
// equal the request kinds, so a DID in a test also tells which right was asked.
class Approval : public AdminDb {
protected:
    void SetUp() override
    {
        AdminDb::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so its result has to be
        // checked here before any SQL runs.
        if (HasFatalFailure() || IsSkipped())
            return;
        // Clears the seeded requests, since the tests compare absolute counts such as 4, 5 and 6.
        run("DELETE FROM S_TMPRIGHT");
        // The approval's remark column, as the schema upgrade adds it to older databases.
        run("ALTER TABLE S_TMPRIGHT ADD SPYJ VARCHAR(100)");
        // The fourth request gets a null LIBCODE; the rejection test relies on it to see the
        // substitute code in the log.
        for (int kind = 1; kind <= 4; ++kind)
            addRequest(kind, kind, "u2", "u2名", "u1", kind == 4 ? QVariant() : QVariant(3));
        addRequest(5, 1, "u3", "u3名", "a1", 5);
    }
    // Writes an undecided request: CLJG and FQZT are 0 and CLSJ is left null. FQCS is 3 while SYCS
    // starts at 0, so an approval is visible as SYCS changing to 3. The bound values follow the
    // column list, not the parameter order: lib comes second and kind after the date.
    void addRequest(int did, int kind, const char* applicant, const char* name, const char* approver,
                    const QVariant& lib, const QDateTime& asked = QDateTime(QDate(2024, 3, 5), QTime(15, 0)))
    {
        run("INSERT INTO S_TMPRIGHT(DID,PID,SRCTENNAME,GID,LIBCODE,TITLE,KEYWORD,SQRDM,SQRXM,SQSJ,QXLX,FQFS,FQCS,"
            "SYCS,ISFQSQ,ISUSER,CLJG,FQZT,FQR,BZ) VALUES(?,1,'D_FILE3',6,?,?,?,?,?,?,?,0,3,0,1,1,0,0,?,?)",
            {did, lib, QStringLiteral("题名%1").arg(did), QStringLiteral("档号%1").arg(did), QString::fromUtf8(applicant),
             QString::fromUtf8(name), asked, kind, QString::fromUtf8(approver), QStringLiteral("备注%1").arg(did)});
    }
    // Joins the two halves of the list's condition: RequestLimit says whose requests are seen,
    // RequestWhere says in which state.
    int listed(ListMode mode)
    {
        Session& ss = s();
        return rows("SELECT COUNT(*) FROM S_TMPRIGHT WHERE " + RequestLimit(ss) + " AND " + RequestWhere(mode));
    }
    int rows(const QString& sql) { return db().scalar(sql).toInt(); }
    // Returns the first row only, or an empty list when there is none. Callers that index the
    // result must check its size first.
    QVariantList rowOf(const QString& sql)
    {
        Query q(db());
        EXPECT_TRUE(q.open(sql)) << qPrintable(db().lastError());
        QVariantList v;
        for (int i = 0; !q.eof() && i < q.columnCount(); ++i)
            v << q.value(i);
        return v;
    }
    int notice()
    {
        Session& ss = s();
        return CountStartupNotice(ss).requests;
    }
    // The default remark "好" is what the rejection test later expects in SPYJ.
    DecisionOutcome decide(const QList<qint64>& dids, DecisionChoice c, const QString& memo = "好")
    {
        Session& ss = s();
        return DecideRequests(ss, dids, c, memo);
    }
};

// The grid and the notice must agree for the same user, or the notice would announce requests that
// the list does not show.
TEST_P(Approval, TheListAndTheNoticeCountAlike)
{
    loginAs("u1");
    EXPECT_EQ(listed(ListMode::Pending), 4);
    EXPECT_EQ(notice(), 4);
    EXPECT_EQ(listed(ListMode::Processed), 0);
    // The approver is stored as "U1" while the user logs in as "u1": list and notice both have to
    // match the code without regard to case.
    addRequest(6, 1, "u2", "u2名", "U1", 3);
    EXPECT_EQ(listed(ListMode::Pending), 5);
    EXPECT_EQ(notice(), 5);

    loginAs("a1");
    EXPECT_EQ(listed(ListMode::Pending), 1);
    // ROOT is not limited to his own requests: five for u1 in either spelling plus one for a1 make
    // 6.
    loginAs("ROOT");
    EXPECT_EQ(listed(ListMode::Pending), 6);
}

TEST_P(Approval, PaintedWords)
{
    loginAs("u1");
    Session& ss = s();
    const TypeLists types = ReadTypeLists(ss);
    // Must be fatal, because first() on an empty list below is undefined.
    ASSERT_FALSE(types.codes.isEmpty());
    struct Case {
        const char* column;
        QVariant value;
        QString painted;
    };
    // An empty expected text means that no word replaces the cell. That holds for a null or
    // unlisted code, for kind 5, and for a column such as 题名 that has no codes.
    const QList<Case> cases{
        {"档案类型序号", types.codes.first(), types.codes.first() + "(" + types.names.first() + ")"},
        {"档案类型序号", 8, ""},  // given up: the grid's text stays
        {"档案类型序号", QVariant(), ""},
        {"赋权方式", 0, "按次数"},         {"赋权方式", 1, "按时间"},
        {"权限类型", 1, "电子文件浏览"},   {"权限类型", 2, "电子文件下载"},
        {"权限类型", 3, "原文借阅"},       {"权限类型", 4, "文件打印"},
        {"权限类型", 5, ""},
        {"赋权申请处理结果", 0, "未审批"}, {"赋权申请处理结果", 1, "批准"},
        {"赋权申请处理结果", 2, "否决"},
        {"本赋权是否有效", 0, "无效"},     {"本赋权是否有效", 1, "有效"},
        {"是否用户", 0, "否"},             {"是否用户", 1, "是"},
        {"题名", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaintedText(QString::fromUtf8(c.column), c.value, types), c.painted)
            << c.column << " " << qPrintable(c.value.toString());
}

// Follows one approval and one rejection through the request row, the log, both lists and the
// notice.
TEST_P(Approval, ApprovingAndRejectingWriteTheRowAndItsLog)
{
    loginAs("u1");
    const int logsBefore = rows("SELECT COUNT(*) FROM S_LOG");
    // The quote in the remark shows that it is stored unchanged and does not end an SQL literal.
    DecisionOutcome o = decide({1}, DecisionChoice::Approve, "a'b");
    EXPECT_EQ(o.decided, 1);
    EXPECT_FALSE(o.failed);
    // Approval sets CLJG and FQZT to 1 and fills SYCS with the 3 uses held in FQCS.
    EXPECT_EQ(rowOf("SELECT CLJG, FQZT, SYCS, SPYJ FROM S_TMPRIGHT WHERE DID=1"),
              (QVariantList{1, 1, 3, "a'b"}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_TMPRIGHT WHERE DID=1 AND CLSJ IS NOT NULL"), 1);
    // The newest log row is taken by the largest DID, so this counts on log numbers that grow.
    const QVariantList log = rowOf("SELECT OPERATION, DETAIL, USERCODE, USERNAME, FQR, LIBCODE, KEYWORD, TITLE, BZ, "
                                   "SRCTENNAME FROM S_LOG WHERE DID=(SELECT MAX(DID) FROM S_LOG)");
    ASSERT_EQ(log.size(), 10);
    EXPECT_EQ(log[0].toString(), "赋权通过");
    // The ID is the request's PID, not its DID: the log of request 4 below also says ID:1. The two
    // ends of the time range stay empty because this request is granted by number of uses.
    EXPECT_EQ(log[1].toString(), "ID:1;权限类型:浏览;时间赋权：从到");
    EXPECT_EQ(log[2].toString(), "u2");
    EXPECT_EQ(log[3].toString(), "u2名");
    // The log keeps the approver's name, whereas S_TMPRIGHT.FQR holds his code.
    EXPECT_EQ(log[4].toString(), rowOf("SELECT USERNAME FROM S_USER WHERE USERCODE='u1'").value(0).toString());
    EXPECT_EQ(log[5].toInt(), 3);
    EXPECT_EQ(log[6].toString(), "档号1");
    EXPECT_EQ(log[7].toString(), "题名1");
    EXPECT_EQ(log[8].toString(), "备注1");
    EXPECT_EQ(log[9].toString(), "D_FILE3");

    o = decide({4}, DecisionChoice::Reject);
    EXPECT_EQ(o.decided, 1);
    // Rejection writes 2 into CLJG and FQZT and leaves SYCS at 0, so no uses are granted.
    EXPECT_EQ(rowOf("SELECT CLJG, FQZT, SYCS, SPYJ FROM S_TMPRIGHT WHERE DID=4"), (QVariantList{2, 2, 0, "好"}));
    const QVariantList rejected =
        rowOf("SELECT OPERATION, LIBCODE, DETAIL FROM S_LOG WHERE DID=(SELECT MAX(DID) FROM S_LOG)");
    ASSERT_EQ(rejected.size(), 3);
    EXPECT_EQ(rejected[0].toString(), "赋权否决");
    // A request without an archive type is logged with -99 instead of null.
    EXPECT_EQ(rejected[1].toString(), "-99");
    EXPECT_EQ(rejected[2].toString(), "ID:1;权限类型:文件打印;时间赋权：从到");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_LOG"), logsBefore + 2);
    // Two of u1's four requests are decided, so two remain; a1's request is not counted here.
    EXPECT_EQ(listed(ListMode::Pending), 2);
    EXPECT_EQ(listed(ListMode::Processed), 2);
    EXPECT_EQ(notice(), 2);
}

TEST_P(Approval, NoChoiceChangesNothingAndALongRemarkIsCut)
{
    loginAs("u1");
    const int logsBefore = rows("SELECT COUNT(*) FROM S_LOG");
    EXPECT_EQ(decide({1, 2}, DecisionChoice::None).decided, 0);
    // All five rows, a1's included, still have no decision time.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_TMPRIGHT WHERE CLSJ IS NULL"), 5);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_LOG"), logsBefore);
    EXPECT_EQ(decide({2}, DecisionChoice::Approve, QString(150, QChar(u'意'))).decided, 1);
    // 150 characters go in and 100 come back, the width of SPYJ. PostgreSQL refuses a longer value
    // for a VARCHAR(100), while SQLite does not enforce the width, so the cut has to happen before
    // the write.
    EXPECT_EQ(rowOf("SELECT SPYJ FROM S_TMPRIGHT WHERE DID=2").value(0).toString(), QString(100, QChar(u'意')));
}

TEST_P(Approval, ARequestIsDecidedOnceWithDistinctLogNumbers)
{
    run("DELETE FROM S_TMPRIGHT");
    QList<qint64> dids;
    for (int i = 1; i <= 20; ++i) {
        // 1 + i % 4 runs through the kinds 2, 3, 4, 1, so the batch mixes them.
        addRequest(i, 1 + i % 4, "u2", "u2名", "u1", 3);
        dids << i;
    }
    loginAs("u1");
    const int logsBefore = rows("SELECT COUNT(*) FROM S_LOG");
    // A second approver who read the same selection comes after the first: he decides nothing.
    EXPECT_EQ(decide(dids, DecisionChoice::Approve).decided, 20);
    const DecisionOutcome late = decide(dids, DecisionChoice::Reject);
    EXPECT_EQ(late.decided, 0);
    // Finding a request already decided counts as skipped and is not a failure; the first decision
    // stands and no second log row is written.
    EXPECT_EQ(late.skipped, 20);
    EXPECT_FALSE(late.failed);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_TMPRIGHT WHERE CLJG=1 AND FQZT=1"), 20);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_LOG"), logsBefore + 20);
    // Equals the total row count above only if no DID repeats, which covers numbers handed out
    // within one batch.
    EXPECT_EQ(rows("SELECT COUNT(DISTINCT DID) FROM S_LOG"), logsBefore + 20);
}

// The request row and its log row must succeed or fail together. A trigger refuses the log of the
// download request, so request 1 goes through, request 2 is undone and request 3 stays undecided.
TEST_P(Approval, AFailingLogInsertLeavesTheRequestPending)
{
    loginAs("u1");
    // The two databases write triggers differently: PostgreSQL needs a function that the trigger
    // calls, SQLite takes the body inline.
    if (isPostgres()) {
        run("CREATE FUNCTION pelor_refuse_log() RETURNS trigger AS $$ BEGIN IF NEW.detail LIKE 'ID:1;权限类型:下载%' "
            "THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        run("CREATE TRIGGER refuse_log BEFORE INSERT ON S_LOG FOR EACH ROW EXECUTE FUNCTION pelor_refuse_log()");
    } else {
        run("CREATE TRIGGER refuse_log BEFORE INSERT ON S_LOG WHEN NEW.DETAIL LIKE 'ID:1;权限类型:下载%' "
            "BEGIN SELECT RAISE(ABORT,'refused'); END");
    }
    const int logsBefore = rows("SELECT COUNT(*) FROM S_LOG");
    const DecisionOutcome o = decide({1, 2, 3}, DecisionChoice::Approve);
    EXPECT_EQ(o.decided, 1);
    EXPECT_TRUE(o.failed);
    // Request 2 must not keep its new CLJG or CLSJ after its log was refused.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_TMPRIGHT WHERE CLSJ IS NULL AND DID IN (2,3) AND CLJG=0"), 2);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_LOG"), logsBefore + 1);
}

// Checks how typed input becomes a condition, then runs such conditions inside the list's own
// limit.
TEST_P(Approval, TheQueryBuildsOneConditionFromItsLiterals)
{
    loginAs("u1");
    const QList<QueryColumn> columns = ReadQueryColumns(s());
    ASSERT_FALSE(columns.isEmpty()) << "no catalogue F_S_TMPRIGHT";
    // Finds a catalogue column without regard to case. A missing one is reported and an empty
    // column returned, so the remaining cases still run.
    auto column = [&](const char* name) {
        for (const QueryColumn& c : columns)
            if (c.fieldName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return c;
        ADD_FAILURE() << name;
        return QueryColumn{};
    };
    EXPECT_TRUE(std::none_of(columns.begin(), columns.end(), [](const QueryColumn& c) {
        return c.fieldName.toUpper() == "ISFQSQ";
    }));
    EXPECT_EQ(CodeTexts(column("QXLX")), (QStringList{"电子文件浏览", "电子文件下载", "原文借阅", "文件打印"}));
    EXPECT_EQ(ValueControlsOf(column("FRMDATE")), ValueControls::DateRange);
    EXPECT_EQ(HintText(column("SQRXM")), "需文字查询条件");
    struct Case {
        const char* column;
        QueryInput in;
        QString condition;
    };
    // Coded columns turn the word into its number, so 按时间 gives FQFS=1, and an empty choice gives
    // no condition. Numbers are trimmed, and "12a" is dropped. Text differs: empty input searches
    // for the empty string, and a quote is doubled.
    const QList<Case> cases{
        {"FQFS", {"按时间"}, " FQFS=1"},
        {"FQFS", {""}, ""},
        {"FQCS", {"12a"}, ""},
        {"FQCS", {" 12 "}, " FQCS=12"},
        {"SQRXM", {""}, " SQRXM=''"},
        {"SQRXM", {"a'b"}, " SQRXM='a''b'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TmpRightCondition(s(), column(c.column), c.in), c.condition) << c.column;

    // A date finds the requests of its whole day; the condition runs as the list's limit.
    addRequest(7, 1, "u2", "u2名", "u1", 3, QDateTime(QDate(2024, 3, 6), QTime(9, 0)));
    const QString day = TmpRightCondition(s(), column("SQSJ"), {{}, QDate(2024, 3, 5)});
    ASSERT_FALSE(day.isEmpty());
    // Five requests were made on 5 March at 15:00, but one is for a1, so the limit leaves 4.
    // Request 7 falls on the next day.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_TMPRIGHT WHERE " + QueryLimit(s(), day, ListMode::Pending)), 4);
    const QString later = TmpRightCondition(s(), column("SQSJ"), {{}, QDate(2024, 3, 6)});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_TMPRIGHT WHERE " + QueryLimit(s(), later, ListMode::Pending)), 1);
    const QString kind = TmpRightCondition(s(), column("QXLX"), {"原文借阅"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_TMPRIGHT WHERE " + QueryLimit(s(), kind, ListMode::Pending)), 1);
}

// Unlike the list, these counts are not narrowed to the user logged in: 2024 gives 5, which
// includes the request addressed to a1.
TEST_P(Approval, StatisticsCountYearsAndApplicantsApart)
{
    addRequest(8, 1, "u2", "u2名", "u1", 3, QDateTime(QDate(2023, 12, 31), QTime(23, 30)));
    addRequest(9, 1, "u3", "u3名", "u1", 3, QDateTime(QDate(2023, 6, 1), QTime(8, 0)));
    loginAs("u1");
    // Joins the cells of a row with "/" in the order of StatColumns and sorts the rows, so the
    // expectations do not depend on the order the database returns.
    auto table = [&](const StatStatement& st) {
        Query q(db());
        EXPECT_TRUE(q.open(st.sql, st.binds)) << qPrintable(st.sql) << qPrintable(db().lastError());
        QStringList out;
        for (; q.isOpen() && !q.eof(); q.next()) {
            QStringList row;
            for (const auto& col : StatColumns(st.kind))
                row << q.text(col.first).trimmed();
            out << row.join('/');
        }
        out.sort();
        return out;
    };
    StatInput in;
    in.fromYear = 2023;
    in.toYear = 2024;
    EXPECT_EQ(table(StatSql(s().dialect(), StatKind::ByYear, ListMode::Pending, in)),
              (QStringList{"2023/2", "2024/5"}));
    EXPECT_EQ(table(StatSql(s().dialect(), StatKind::ByApplicantYear, ListMode::Pending, in)),
              (QStringList{"2023/u2/u2名/1", "2023/u3/u3名/1", "2024/u2/u2名/4", "2024/u3/u3名/1"}));
    // Both ends of the year range are included, so equal years select that one year.
    in.fromYear = in.toYear = 2024;
    EXPECT_EQ(table(StatSql(s().dialect(), StatKind::ByYear, ListMode::Pending, in)), QStringList{"2024/5"});
    EXPECT_TRUE(table(StatSql(s().dialect(), StatKind::ByYear, ListMode::Processed, in)).isEmpty());
    // The applicant's days are whole: 2023-12-31 23:30 counts on its day.
    in.applicant = "u2名";
    // The years in the input still say 2024, yet the 2023 request is found: the count by applicant
    // goes by the dates.
    in.from = in.to = QDate(2023, 12, 31);
    EXPECT_EQ(table(StatSql(s().dialect(), StatKind::ByApplicant, ListMode::Pending, in)),
              QStringList{"u2名/u2/1"});
    EXPECT_TRUE(StatSql(s().dialect(), StatKind::None, ListMode::Pending, in).sql.isEmpty());
}

// The table name and record number come from a request row, so the lookup must accept a name only
// if S_ALL lists it, and a number only if it is one.
TEST_P(Approval, TheFileListTakesOnlyARecordOfACataloguedArchiveTable)
{
    loginAs("u1");
    run("DELETE FROM S_ALL");
    run("ALTER TABLE D_FILE3 ADD ATTACHED INTEGER");  // the count of electronic files of a record
    run("INSERT INTO S_ALL(DID,TBLENNAME,TBLCHNAME,TBLATTR,TBLTYPE,FIELDTBL) VALUES(1,'D_FILE3','文书档案文件',1,2,'F_D_FILE3')");
    RequestRecord r;
    ASSERT_TRUE(FindRequestRecord(s(), "D_FILE3", 1, &r));
    EXPECT_EQ(r.table, "D_FILE3");
    EXPECT_EQ(r.typeCode, "3");
    EXPECT_EQ(r.did, 1);
    const int users = rows("SELECT COUNT(*) FROM S_USER");
    EXPECT_FALSE(FindRequestRecord(s(), "D_FILE3", 99, nullptr));
    EXPECT_FALSE(FindRequestRecord(s(), "D_FILE5", 2, nullptr));  // not catalogued
    // S_USER exists in the database but is not in S_ALL, so existence alone is not enough.
    EXPECT_FALSE(FindRequestRecord(s(), "S_USER", 1, nullptr));
    EXPECT_FALSE(FindRequestRecord(s(), "D_FILE3 WHERE 1=1; DELETE FROM S_USER --", 1, nullptr));
    EXPECT_FALSE(FindRequestRecord(s(), "D_FILE3", "1 OR 1=1", nullptr));
    // An unchanged user count shows that the DELETE inside the table name was not run.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_USER"), users);
}

PELOR_BOTH_BACKENDS(Approval);

}  // namespace
