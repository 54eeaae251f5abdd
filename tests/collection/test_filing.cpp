// SPDX-License-Identifier: GPL-3.0-or-later
// The filing of incoming and outgoing documents on both databases: which rows are copied, how
// the copies and their index rows look, the finish after a forming, the undo after a cancel,
// failures, and two clients filing into one type at once.
#include "filing_fixture.h"

#include "core/DbRoutines.h"

#include <QProcess>

using namespace pelor;
using namespace pelor::test;

namespace {

using Filing = FilingDb;

}  // namespace

TEST_P(Filing, TheTreeListsTheThreeRootsWithTheirLibraries)
{
    bool ok = false;
    const QList<FilingRoot> roots = ReadFilingLibraries(s(), &ok);
    ASSERT_TRUE(ok);
    QStringList seen;
    for (const FilingRoot& r : roots) {
        QStringList libs;
        // Each library is flattened to name, table, index table, library id and kind, so that one
        // string comparison covers order and content.
        for (const TTableNameRec& l : r.libraries)
            libs << QStringLiteral("%1:%2:%3:%4:%5").arg(l.name, l.tableName, l.eFileTableName).arg(l.libraryId).arg(l.kind);
        seen << r.root.name + "(" + r.root.tableName + ")" + libs.join(',');
    }
    // The libraries of 收文 share one table and are told apart by their id, while the root 其它文件 has
    // no table and its library brings its own.
    EXPECT_EQ(seen, (QStringList{"收文(W_SW)收文一:W_SW:E_FILESW:1:0,收文二:W_SW:E_FILESW:2:0",
                                 "发文(W_FW)发文一:W_FW:E_FILEFW:5:1", "其它文件()其它一:W_QT6:E_FILEQT6:-1:2"}));
    // Types without volumes of persons' names (GLMS 3) are not offered.
    EXPECT_EQ(ReadFilingTypes(s()), (QStringList{"文书档案", "一事一件档案"}));
}

TEST_P(Filing, TheListRefusesEntriesItCoversAlready)
{
    const QList<FilingRoot> roots = ReadFilingLibraries(s());
    const FilingRoot& in = roots[0];
    const FilingRoot& out = roots[1];
    const FilingRoot& other = roots[2];
    const auto entry = [](const FilingRoot& root, const TTableNameRec& r) {
        return FilingListEntry{FilingEntryCaption(root.root, r), r};
    };
    EXPECT_EQ(FilingEntryCaption(in.root, in.libraries[0]), "收文-收文一");
    EXPECT_EQ(FilingEntryCaption(in.root, in.root), "收文");
    // Covering works both ways: with 收文 listed its libraries are refused, and with 收文-收文一 listed
    // the root 收文 is refused. Sister libraries and other roots still go in.
    const struct {
        const char* what;
        QList<FilingListEntry> listed;
        const FilingRoot* root;
        TTableNameRec entry;
        bool added;
    } cases[] = {
        {"a library into an empty list", {}, &in, in.libraries[0], true},
        {"a library of a listed root", {entry(in, in.root)}, &in, in.libraries[1], false},
        {"a library listed already", {entry(in, in.libraries[0])}, &in, in.libraries[0], false},
        {"another library of the root", {entry(in, in.libraries[0])}, &in, in.libraries[1], true},
        {"the root over a listed library's caption", {entry(in, in.libraries[0])}, &in, in.root, false},
        {"the other root beside a listed root", {entry(in, in.root)}, &out, out.root, true},
        {"a library of 发文 beside 收文", {entry(in, in.root)}, &out, out.libraries[0], true},
        {"the root 其它文件 has no table", {}, &other, other.root, false},
        {"a library of 其它文件", {entry(in, in.root)}, &other, other.libraries[0], true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CanListFilingEntry(c.listed, c.root->root, c.entry), c.added) << c.what;
}

TEST_P(Filing, CopiesTheRowsToFileFormsThemAndMarksThemFiled)
{
    // Three rows that must be copied, then three that must be passed over, each for one reason
    // only: not to be filed, filed already, deleted.
    const int withFiles = libRow(1, "第一件");
    eFile(withFiles, "正文");
    // The null stands in for the content id. The copied index row then has a blank database and id
    // 0, where the other one carries E_DB1 and 41.
    eFile(withFiles, "附件", QVariant());
    const int second = libRow(2, "第二件");
    const int noFonds = libRow(1, "第三件", "");
    const int needNot = libRow(1, "不归档", "001_7", 0);
    const int filed = libRow(1, "已立卷", "001_7", 1, 1);
    const int deleted = libRow(1, "已删除", "001_7", 1, 0, 1);
    // A value of its own on the row filed earlier shows whether the finish touches rows outside
    // this filing; it must still read 5 at the end.
    run("UPDATE W_SW SET ATTREX=5 WHERE DID=?", {filed});
    // With the user's department blank, the row without one cannot take it over, and its copy
    // keeps an empty BMID.
    state.CurrentUser.BMID.clear();

    const FilingOutcome out = file({incoming()});
    ASSERT_EQ(out.result, FilingResult::Filed) << qPrintable(prompter.texts().join(';'));
    EXPECT_EQ(prompter.texts(), QStringList{"文件立卷成功！"});
    EXPECT_EQ(out.copied, 3);
    // Three copies with ids in one unbroken run, for instance 11 to 13, give a difference of 2.
    // The forming relies on this, as its condition names the copies by a range of ids.
    EXPECT_EQ(out.lastDid - out.firstDid, 2);
    // Copies waiting for their forming carry ATTR 55, and the finish turns it to 1. The last part
    // is 1 for a type with volumes and 0 for one without.
    EXPECT_EQ(formings, QStringList{QStringLiteral("3|ATTR=55 AND STATUS=0 AND DID BETWEEN %1 AND %2|1")
                                        .arg(out.firstDid).arg(out.lastDid)});
    // Three copies in collection, placed in new volumes.
    EXPECT_EQ(rows("D_FILE3", "TITLE,ATTR,STATUS,QZH,BMID,BGQX,YS,WJRQ,ND", "PID<>-1"),
              (QStringList{"第一件|1|0|001|001_7|永久|10|2021-03-04|2021", "第二件|1|0|001|001_7|永久|10|2021-03-04|2021",
                           "第三件|1|0|009||永久|10|2021-03-04|2021"}));
    // No copy may be left loose or still waiting.
    EXPECT_EQ(count("D_FILE3", "PID=0 OR PID=-1 OR ATTR=55"), 0);
    // The three files share a single new volume; DID 1 is kept out of the count.
    EXPECT_EQ(count("D_VOL3", "ATTR=1 AND DID>1"), 1);
    EXPECT_EQ(text("SELECT KEYWORD FROM D_VOL3 WHERE DID>1"), "001-5");
    // The index rows are stamped by the server's date with the time at midnight, so the expected
    // day is read from the server too.
    const QDate today = GetServerTime(db(), s().clock).date();
    EXPECT_EQ(AsDateTime(db().scalar("SELECT GDRQ FROM D_FILE3 WHERE TITLE='第一件'")).date(), QDate(2021, 3, 4));
    // One SFYLJ|ATTREX pair for each row, in the order of insertion. ATTREX holds the id of the
    // copy while a filing is under way and is back at 0 after the finish.
    EXPECT_EQ(libStates(), (QStringList{"1|0", "1|0", "1|0", "0|0", "1|5", "0|0"}));
    Q_UNUSED(second);
    Q_UNUSED(noFonds);
    Q_UNUSED(needNot);
    Q_UNUSED(deleted);
    // The two index rows point at the first copy and at the stored content of the originals.
    const QString copy = text("SELECT DID FROM D_FILE3 WHERE TITLE='第一件'");
    EXPECT_EQ(rows("E_FILE3", "PID,EFILENAME,TITLE,EXT,PZM,EFILEDB,EFILEID,STATUS,ATTR,ATTREX,CREATOR"),
              (QStringList{copy + "|正文.pdf|正文|pdf|本地|E_DB1|41|0|1|0|ZJ", copy + "|附件.pdf|附件|pdf|本地||0|0|1|0|ZJ"}));
    Query q(db());
    ASSERT_TRUE(q.open("SELECT CREATETIME FROM E_FILE3"));
    for (; !q.eof(); q.next())
        EXPECT_EQ(AsDateTime(q.value(0)), today.startOfDay());
    // The index rows of the originals are copied, not moved, so both are still there.
    EXPECT_EQ(count("E_FILESW"), 2);
}

TEST_P(Filing, ACopyDeletedInTheFormingDialogReturnsItsRowToUnfiled)
{
    libRow(1, "甲");
    const int dropped = libRow(1, "乙");
    libRow(1, "丙");
    // The callback stands in for the forming dialog, and its result decides between finish and
    // undo. Here the middle copy is deleted first and the remaining two are really formed, so the
    // finish has to look at each copy instead of marking everything it copied.
    const FilingOutcome out = file({library(1, "收文一")}, "文书档案", [&](const QString& c, const QString& cond, const QString& flag) {
        run("DELETE FROM D_FILE3 WHERE TITLE='乙'");
        return FormVolumes(s(), {c, cond, flag}).finished;
    });
    EXPECT_EQ(out.result, FilingResult::Filed);
    EXPECT_EQ(libStates(), (QStringList{"1|0", "0|0", "1|0"}));
    EXPECT_EQ(rows("D_FILE3", "TITLE,ATTR"), (QStringList{"甲|1", "丙|1"}));
    Q_UNUSED(dropped);
}

TEST_P(Filing, ACancelledFormingDeletesTheCopiesAndTheirIndexRows)
{
    const struct {
        const char* type;
        QStringList states;  // SFYLJ|ATTREX afterwards
    } cases[] = {
        // 传统: ATTREX cleared; 一事一件 keeps it, as the filing always did.
        {"文书档案", {"0|0", "0|0"}},
        {"一事一件档案", {"0|A", "0|B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Both cases compare the whole of libStates(), so the rows of the case before have to go
        // first.
        run("DELETE FROM W_SW");
        run("DELETE FROM E_FILESW");
        const int a = libRow(1, "甲");
        eFile(a, "正文");
        libRow(2, "乙");
        QString firstCopy;
        const FilingOutcome out = file({incoming()}, c.type, [&](const QString& code, const QString&, const QString&) {
            // The ids are known only while the copies exist, so the first is noted here, before
            // the false result has them deleted.
            firstCopy = text("SELECT MIN(DID) FROM D_FILE" + code + " WHERE ATTR=55");
            return false;
        });
        EXPECT_EQ(out.result, FilingResult::FormingFailed);
        EXPECT_EQ(prompter.texts().last(), "组卷失败！");
        EXPECT_EQ(count("D_FILE3"), 0);
        EXPECT_EQ(count("D_FILE8"), 0);
        EXPECT_EQ(count("E_FILE3") + count("E_FILE8"), 0);
        QStringList expected = c.states;
        // A becomes the id of the first copy and B the one after it: with a first copy of 7 the
        // type that keeps ATTREX must end as 0|7 and 0|8.
        expected.replaceInStrings("A", firstCopy).replaceInStrings("B", QString::number(firstCopy.toInt() + 1));
        EXPECT_EQ(libStates(), expected);
    }
}

TEST_P(Filing, WithoutTheRightOnlyTheUsersDepartmentIsFiled)
{
    libRow(1, "本部门", "001_7");
    // A department below the user's own counts as his.
    libRow(1, "下级部门", "001_7_3");
    // In an SQL LIKE pattern the underscore matches any single character, so an unescaped 001_7
    // would take in 001x7 as well. This row must stay unfiled without the right.
    libRow(1, "别的部门", "001x7");
    libRow(1, "另一全宗", "002_7");
    const struct {
        const char* who;
        std::function<void()> setUp;
        QStringList states;
    } cases[] = {
        {"no right", [] {}, {"1|0", "1|0", "0|0", "0|0"}},
        {"the right on a type", [&] { grantAllDepartments(); }, {"1|0", "1|0", "1|0", "1|0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        // The rows are made unfiled again, so that both cases start from the same four.
        run("UPDATE W_SW SET SFYLJ=0,ATTREX=0");
        c.setUp();
        EXPECT_EQ(file({incoming()}).result, FilingResult::Filed);
        EXPECT_EQ(libStates(), c.states);
    }
}

TEST_P(Filing, ValuesAreCopiedAsTheirTargetColumnsTakeThem)
{
    // The last argument is the date. An empty string and, in the next row, a null must both arrive
    // as NULL in GDRQ, and the quotes in the title must come through unchanged.
    libRow(1, "It's 'quoted'", "001_7", 1, 0, 0, "");
    libRow(1, "空", "001_7", 1, 0, 0, QVariant());
    ASSERT_EQ(file({incoming()}).result, FilingResult::Filed);
    EXPECT_EQ(rows("D_FILE3", "TITLE"), (QStringList{"It's 'quoted'", "空"}));
    EXPECT_EQ(count("D_FILE3", "GDRQ IS NULL"), 2);
    // Type 8 has no volumes: its forming composes no code.
    libRow(1, "一事一件");
    // The two rows above are filed already, so only the new one is copied. The callback forms
    // nothing and just reports success, which shows that the finish itself sets ATTR to 1.
    ASSERT_EQ(file({incoming()}, "一事一件档案", [](const QString&, const QString&, const QString&) { return true; }).result,
              FilingResult::Filed);
    // Only the forming of the latest filing is on record, although two were run.
    ASSERT_EQ(formings.size(), 1);
    EXPECT_TRUE(formings.first().startsWith("8|ATTR=55 AND STATUS=0 AND DID BETWEEN ")) << qPrintable(formings.first());
    EXPECT_TRUE(formings.first().endsWith("|0"));
    EXPECT_EQ(rows("D_FILE8", "TITLE,ATTR,KEYWORD"), QStringList{"一事一件|1|"});
}

TEST_P(Filing, AFailingRowIsSkippedAloneAndAFailingQueryCopiesNothing)
{
    const int a = libRow(1, "甲");
    const int b = libRow(1, "坏");
    eFile(b, "坏的正文");
    const int c = libRow(1, "丙");
    eFile(c, "丙的正文");
    // Makes the database refuse the copy of the middle row, so the loop has to go on after a
    // failure.
    refuseInsert("D_FILE3", "TITLE", "坏");
    ASSERT_EQ(file({incoming()}).result, FilingResult::Filed);
    EXPECT_EQ(rows("D_FILE3", "TITLE,ATTR"), (QStringList{"甲|1", "丙|1"}));
    EXPECT_EQ(libStates(), (QStringList{"1|0", "0|0", "1|0"}));
    // The refused row's index row is not copied either, or it would point at no file.
    EXPECT_EQ(rows("E_FILE3", "TITLE"), QStringList{"丙的正文"});
    // The index row must follow its own file's copy even though a row before it dropped out, so it
    // cannot be matched by counting.
    EXPECT_EQ(text("SELECT PID FROM E_FILE3"), text("SELECT DID FROM D_FILE3 WHERE TITLE='丙'"));
    Q_UNUSED(a);

    // A library whose table is missing: nothing is copied, no forming.
    run("UPDATE W_SW SET SFYLJ=0,ATTREX=0");
    run("DELETE FROM D_FILE3");
    run("DELETE FROM E_FILE3");
    prompter.clear();
    // The good library is listed first, so whatever is done for it before the second one fails
    // must not remain: no copies, no index rows, no marks.
    const FilingOutcome out = file({incoming(), {"其它一", "W_QT6", "E_FILEQT6", -1, 2}});
    EXPECT_EQ(out.result, FilingResult::CopyFailed);
    EXPECT_EQ(prompter.texts(), QStringList{"组卷时倒数据出错！"});
    EXPECT_TRUE(formings.isEmpty());
    EXPECT_EQ(count("D_FILE3") + count("E_FILE3"), 0);
    EXPECT_EQ(libStates(), (QStringList{"0|0", "0|0", "0|0"}));
}

TEST_P(Filing, AFailingIndexRowIsToldAndPassedOverAlone)
{
    const int a = libRow(1, "甲");
    eFile(a, "正文");
    eFile(a, "坏附件");
    eFile(a, "附件");
    // Refuses the second of three index rows, so the one after it shows that copying goes on.
    refuseInsert("E_FILE3", "TITLE", "坏附件");
    ASSERT_EQ(file({incoming()}).result, FilingResult::Filed);
    EXPECT_EQ(rows("E_FILE3", "TITLE"), (QStringList{"正文", "附件"}));
    EXPECT_EQ(count("E_FILE3", "PID<>(SELECT DID FROM D_FILE3)"), 0);
    // The database's own message comes first and the success message after it: a lost index row
    // does not turn the filing into a failure.
    ASSERT_EQ(prompter.texts().size(), 2);
    EXPECT_TRUE(prompter.texts()[0].contains("refused")) << qPrintable(prompter.texts()[0]);
    EXPECT_EQ(prompter.texts()[1], "文件立卷成功！");
    EXPECT_EQ(libStates(), QStringList{"1|0"});
}

TEST_P(Filing, NothingToFileOrNoSuchTypeOpensNoForming)
{
    libRow(1, "不归档", "001_7", 0);
    // The cases differ in where the filing stops: a valid type without rows to file, a type that
    // exists but is not offered, and a name that is no type. None of them changes a row, so they
    // can share the data without a reset.
    const struct {
        const char* type;
        FilingResult result;
        const char* message;
    } cases[] = {
        {"文书档案", FilingResult::NothingToFile, "没有需要立卷的数据。"},
        {"人名索引", FilingResult::CopyFailed, "组卷时倒数据出错！"},
        {"没有的类型", FilingResult::CopyFailed, "组卷时倒数据出错！"},
    };
    for (const auto& c : cases) {
        prompter.clear();
        EXPECT_EQ(file({incoming()}, c.type).result, c.result) << c.type;
        EXPECT_EQ(prompter.texts(), QStringList{c.message}) << c.type;
        EXPECT_TRUE(formings.isEmpty()) << c.type;
    }
    EXPECT_EQ(count("D_FILE3"), 0);
}

// While this client's copies wait for their forming, a second client files the other rows into
// the same type and finishes or cancels; then this one finishes or cancels in turn.
TEST_P(Filing, TwoClientsFilingAtOnceTouchOnlyTheirOwnRows)
{
    // Each client that finishes leaves its two files, so two finishes give 4 and a single one
    // gives 2, whichever side cancels.
    const struct {
        const char* worker;
        bool mine;
        QStringList states;  // SFYLJ of my two rows, then of the worker's two
        int files;           // collection files afterwards
    } cases[] = {
        {"finish", true, {"1", "1", "1", "1"}, 4},
        {"cancel", true, {"1", "1", "0", "0"}, 2},
        {"finish", false, {"0", "0", "1", "1"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.worker) + (c.mine ? " / mine finish" : " / mine cancel"));
        run("DELETE FROM W_SW");
        run("DELETE FROM D_FILE3");
        run("DELETE FROM E_FILE3");
        run("DELETE FROM E_FILESW");
        run("DELETE FROM D_VOL3 WHERE DID>1");
        // Two rows for library 1 and then two for library 2, so that libStates() lists this
        // client's rows before the worker's.
        for (int lib : {1, 1, 2, 2})
            eFile(libRow(lib, QStringLiteral("件%1").arg(m_rows + 1)), "正文");
        QByteArray workerOut;
        const FilingOutcome out = file({library(1, "收文一")}, "文书档案", [&](const QString& code, const QString& cond, const QString& flag) {
            // The worker runs as a process of its own, from start to end inside this callback.
            // This client's copies thus already exist and still carry ATTR 55 while the other one
            // copies, forms or undoes, which gives the same overlap on every run.
            QProcess p;
            p.start(PELOR_FILING_WORKER, {testDb->connString(), testDb->programDir(), "WK", c.worker});
            EXPECT_TRUE(p.waitForFinished(120000));
            workerOut = p.readAllStandardOutput();
            EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
            // With mine false the forming is not even started, and the false result sends this
            // client into its undo.
            return c.mine && FormVolumes(s(), {code, cond, flag}).finished;
        });
        // The std::string makes this a comparison of text; two plain char pointers would be
        // compared by address.
        EXPECT_TRUE(workerOut.startsWith(c.worker == std::string("finish") ? "Filed" : "FormingFailed"))
            << workerOut.constData();
        EXPECT_EQ(out.result, c.mine ? FilingResult::Filed : FilingResult::FormingFailed);
        QStringList states;
        for (const QString& r : libStates())
            states << r.section('|', 0, 0);
        EXPECT_EQ(states, c.states);
        // Taken together the counts say that every remaining file is formed and lies in a volume,
        // with as many index rows as files. A client that finished or undid the other's copies
        // would upset one of them.
        EXPECT_EQ(count("D_FILE3", "ATTR=1 AND PID>0"), c.files);
        EXPECT_EQ(count("D_FILE3"), c.files);
        EXPECT_EQ(count("E_FILE3"), c.files);
        // Equal counts could still hide an index row whose file is gone.
        EXPECT_EQ(count("E_FILE3", "PID NOT IN (SELECT DID FROM D_FILE3)"), 0);
    }
}

PELOR_BOTH_BACKENDS(Filing);
