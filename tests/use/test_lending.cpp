// SPDX-License-Identifier: GPL-3.0-or-later
// Lending a borrow list without the window: two clients lending at once, temporary and unknown
// borrowers, voiding and deleting long selections of reservations, and the marks the mouse sets
// on the borrow list.
#include "registration_fixture.h"

#include "core/Query.h"
#include "use/borrow/AddToBorrowList.h"
#include "use/borrow/BorrowListMarks.h"
#include "use/borrow/Lending.h"
#include "use/borrow/RegistrationTree.h"

#include <QProcess>
#include <QThread>

using namespace pelor;
using namespace pelor::test;

namespace {

// Builds the two inputs of a lending, the borrow list and the borrower's entry, so that a test
// changes only the part it is about.
class Lending : public RegistrationDb {
protected:
    // One row per record id, in the order given. Id 1 becomes keyword K1, which is the text the
    // refusal message quotes further down.
    BorrowList listOf(const QList<int>& files)
    {
        BorrowList list;
        for (int did : files) {
            BorrowRow r;
            r[kTypeName] = QStringLiteral("文书档案");
            r[kLevelText] = r[kLevelAgain] = QStringLiteral("文件");
            r[kKeyword] = QStringLiteral("K%1").arg(did);
            r[kRecordDid] = QString::number(did);
            r[kTypeCode] = QStringLiteral("3");
            r[kReservation] = kNoReservation;
            list.append(r);
        }
        return list;
    }
    // The time is fixed, so nothing written from the entry depends on the day the test runs.
    LoanEntry entry(const QString& code = QStringLiteral("u2"))
    {
        LoanEntry e;
        e.code = code;
        e.name = QStringLiteral("张二");
        e.time = QDateTime(QDate(2024, 3, 1), QTime(9, 0));
        e.periodDays = 30;
        return e;
    }
};

}  // namespace

TEST_P(Lending, TwoClientsLendingAtOnceGetDistinctNumbersAndSlipsOfExactlyTheirBatch)
{
    // Two workers with 50 batches of 2 rows each make 100 slips and 200 new rows.
    const int batches = 50, rowsPerBatch = 2;
    const int before = count("S_BORROW");
    QList<QProcess*> workers;
    for (const char* tag : {"A", "B"}) {
        auto* p = new QProcess;
        // Each client is a process of its own on the same database. The tag comes back in BZ as
        // tag and batch number, such as A-0, which tells whose row it is.
        p->start(PELOR_LEND_WORKER, {testDb->connString(), testDb->programDir(), tag, QString::number(batches),
                                     QString::number(rowsPerBatch)});
        workers << p;
    }
    for (QProcess* p : workers)
        ASSERT_TRUE(p->waitForStarted(60000));
    // A started process has not necessarily finished its own set-up, so it gets a moment before
    // the go.
    QThread::msleep(1000);
    for (QProcess* p : workers)
        p->write("go\n");
    QStringList tags{"A", "B"};
    int checked = 0;
    for (int w = 0; w < workers.size(); ++w) {
        QProcess* p = workers[w];
        ASSERT_TRUE(p->waitForFinished(240000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
        // A worker prints one line per batch, the first DID and the number of rows. The output
        // must be taken before the process object is deleted.
        const QStringList lines = QString::fromLatin1(p->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        delete p;
        ASSERT_EQ(lines.size(), batches);
        for (int b = 0; b < batches; ++b) {
            const QStringList parts = lines[b].split(' ');
            ASSERT_EQ(parts.size(), 2) << qPrintable(lines[b]);
            const int first = parts[0].toInt(), n = parts[1].toInt();
            ASSERT_EQ(n, rowsPerBatch);
            // The slip of the batch holds its rows, numbered in list order, and nothing else.
            Query q(db());
            // The slip is read by first number and count alone, so a row of the other client
            // within that range would show up here. The statement must end where an ORDER BY can
            // still follow.
            ASSERT_TRUE(q.open(LoanSlipStatement(first, n) + " ORDER BY DID"));
            QStringList slip;
            for (; !q.eof(); q.next())
                slip << q.text("BZ").trimmed() + "/" + q.text("XLH").trimmed();
            // Batch 0 of worker A must read A-0/1, A-0/2.
            EXPECT_EQ(slip, QStringList({tags[w] + "-" + QString::number(b) + "/1",
                                         tags[w] + "-" + QString::number(b) + "/2"}));
            ++checked;
        }
    }
    EXPECT_EQ(checked, 2 * batches);
    EXPECT_EQ(count("S_BORROW"), before + 2 * batches * rowsPerBatch);
    // As many distinct DIDs as rows means that no number was given twice, not even one of a row
    // that was there before.
    EXPECT_EQ(int(dids("SELECT DISTINCT DID FROM S_BORROW").size()), count("S_BORROW"));
}

TEST_P(Lending, BorrowersOfTheDialogAreWrittenAsTheyAreRegistered)
{
    // A temporary borrower: department before the name, no right asked.
    addRule("D_FILE3", 1, kU2, "11121", "1=1");
    // A temporary borrower is entered without a code, so name and department come from the entry
    // itself.
    LoanEntry temp = entry(QString());
    temp.temporary = true;
    temp.department = QStringLiteral("外单位");
    temp.name = QStringLiteral("李四");
    const LendResult r = LendBorrowList(s(), listOf({1}), temp);
    ASSERT_EQ(r.outcome, LendResult::Lent);
    EXPECT_EQ(text("SELECT JYRXM FROM S_BORROW WHERE DID=?", {r.firstDid}), "外单位李四");
    EXPECT_EQ(text("SELECT GNAME FROM S_BORROW WHERE DID=?", {r.firstDid}), "外单位");

    // The rule refuses u2; an unknown code is told before any work.
    const int before = count("S_BORROW");
    prompter.clear();
    // The condition 1=1 holds for any row, yet one message appears, and it names K1, the first row
    // of the list.
    EXPECT_EQ(LendBorrowList(s(), listOf({1, 2}), entry()).outcome, LendResult::Refused);
    EXPECT_EQ(prompter.texts(), QStringList{"当前借阅用户对档号:K1的档案没有借阅权限"});
    prompter.clear();
    EXPECT_EQ(LendBorrowList(s(), listOf({1}), entry("nobody")).outcome, LendResult::NoBorrower);
    EXPECT_EQ(prompter.texts(), QStringList{"借阅人代码不正确,请确认输入了借阅人代码"});
    // Neither failure leaves rows behind: a refused list is not lent in part.
    EXPECT_EQ(count("S_BORROW"), before);
}

TEST_P(Lending, VoidingAndDeletingReachEveryMarkedReservationOfALongSelection)
{
    // Emptied first, so that the counts below are exact.
    run("DELETE FROM S_BORROW");
    const int n = 1200;
    for (int i = 1; i <= n; ++i)
        run("INSERT INTO S_BORROW(DID,PID,LIBCODE,ISYY,QZH) VALUES(?,1,3,?,'001')",
            {i, i % 100 == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(1)});
    QList<qint64> all;
    for (int i = 1; i <= n; ++i)
        all << i;
    // The answer to the confirmation is queued before the call that asks for it.
    prompter.queueAnswers({true});
    ASSERT_TRUE(VoidReservations(s(), all));
    // 1200 rows less the 12 loans leaves 1188 voided.
    EXPECT_EQ(count("S_BORROW", "ISYY=0"), n - n / 100);
    EXPECT_EQ(count("S_BORROW", "ISYY IS NULL"), n / 100);  // loans are not reservations

    // 删除 of every other row, one transaction.
    QList<qint64> odd;
    // The odd ids 1 to 1199 are 600 rows. The loans all have even ids, so none of them is in this
    // selection.
    for (int i = 1; i <= n; i += 2)
        odd << i;
    prompter.clear();
    prompter.queueAnswers({true});
    ASSERT_TRUE(DeleteReservations(s(), odd));
    EXPECT_EQ(count("S_BORROW"), n / 2);
    // Integer division makes this a test for odd ids without a modulo operator: 7-2*3 is 1, 8-2*4
    // is 0.
    EXPECT_EQ(count("S_BORROW", "DID-2*(DID/2)=1"), 0);
    // A no changes nothing.
    prompter.queueAnswers({false});
    EXPECT_FALSE(DeleteReservations(s(), {2}));
    EXPECT_EQ(count("S_BORROW"), n / 2);
}

// The TEST_P bodies above run only through this instantiation. The mouse test below needs no
// database and is a plain TEST.
PELOR_BOTH_BACKENDS(Lending);

TEST(BorrowListMarks, TheMouseMarksAsTheListDescribes)
{
    // The expected rows must be in ascending order, because the marks are collected from row 0
    // upwards. In the last case the range runs from 3 back to 1, so the ends may come in either
    // order, and the earlier mark on row 0 is dropped.
    const struct {
        const char* what;
        QList<int> marked;  // before
        int first, last;
        bool ctrl;
        QList<int> after;
    } cases[] = {
        {"first click marks", {}, 1, 1, false, {1}},
        {"ctrl adds", {1}, 2, 2, true, {1, 2}},
        {"ctrl toggles off", {1, 2}, 2, 2, true, {1}},
        {"plain click moves the mark", {1, 2}, 0, 0, false, {0}},
        {"plain click on a marked row keeps the others", {1, 2}, 1, 1, false, {1, 2}},
        {"a range marks exactly it", {0}, 3, 1, false, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        BorrowList list;
        for (int i = 0; i < 4; ++i)
            list.append(BorrowRow{});
        // The starting marks are set directly, so a case does not depend on earlier mouse steps.
        for (int r : c.marked)
            list.setMarked(r, true);
        MarkByMouse(list, c.first, c.last, c.ctrl);
        QList<int> after;
        for (int r = 0; r < list.rowCount(); ++r)
            if (list.isMarked(r))
                after << r;
        EXPECT_EQ(after, c.after) << c.what;
    }
    // A list of one row: Ctrl does not take its mark away.
    BorrowList one;
    // In the list of four above, Ctrl on a marked row does clear it; the single row is the
    // exception.
    one.append(BorrowRow{});
    one.setMarked(0, true);
    MarkByMouse(one, 0, 0, true);
    EXPECT_TRUE(one.isMarked(0));
}
