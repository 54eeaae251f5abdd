// SPDX-License-Identifier: GPL-3.0-or-later
// The borrower's rights on a whole list at once answer, row for row, what asking row by row
// answers, and leave the temporary grants as asking row by row leaves them: every source of a
// right, grants shared by several rows of the list, rows of several tables, duplicates, rows
// that do not exist or cannot be asked, and a stored condition that fails.
#include "loan_fixture.h"
#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "use/borrow/BorrowerRights.h"

#include <functional>

using namespace pelor;
using namespace pelor::test;

namespace {

const QString kBorrow = QStringLiteral("原文借阅");

// The list every case asks about: files of volume 1 and 2, the volumes, files of a type
// without volumes, a missing file, a duplicate and two rows that cannot be asked.
const QList<BorrowerRecord> kList = {
    {"1", "D_FILE3"}, {"2", "D_FILE3"}, {"3", "D_FILE3"}, {"1", "D_VOL3"},  {"2", "D_VOL3"},
    {"1", "D_FILE5"}, {"99", "D_FILE3"}, {"1", "D_FILE3"}, {"2", "D_FILE5"}, {"1", "D_FILE9"},
    {"x", "D_FILE3"},
};

// The helpers and constants are made public because the set-ups in kCases are lambdas outside the
// class, which call them through a pointer.
class BorrowerRightsList : public LoanDb {
public:
    using LoanDb::addDefault;
    using LoanDb::addGrant;
    using LoanDb::addRecordRight;
    using LoanDb::addRule;
    using LoanDb::run;
    using LoanDb::addRole;
    using LoanDb::giveRole;
    using LoanDb::addRoleRight;
    using GrantRow = LoanDb::GrantRow;
    static constexpr int kHeadOffice = LoanDb::kHeadOffice;
    static constexpr int kAdminDept = LoanDb::kAdminDept;
    static constexpr int kOffice = LoanDb::kOffice;
    static constexpr int kU2 = LoanDb::kU2;

    QDateTime today() { return QDateTime(GetServerTime(db(), clock).date(), QTime(0, 0)); }

protected:
    // A failure outranks the answer: with ok false the row reads "fail", whatever the function
    // returned.
    static QString word(bool yes, bool ok) { return !ok ? "fail" : yes ? "yes" : "no"; }

    // The reference the list is measured against. The rows are asked in list order, and that order
    // matters: a row that takes the last use of a shared grant changes the answer of the rows
    // after it.
    QString oneByOne(const Borrower& b, const QString& mark, bool keepUses)
    {
        QStringList out;
        for (const BorrowerRecord& r : kList) {
            bool ok = true;
            const bool yes = HasBorrowerRight(s(), b, kBorrow, mark, keepUses, r.did, r.table, &ok);
            out << word(yes, ok);
        }
        return out.join(',');
    }

    // The same words as oneByOne for the same rows, so the two strings compare directly; whatever
    // is neither Granted nor Refused reads "fail".
    QString asList(const Borrower& b, const QString& mark, bool keepUses)
    {
        QStringList out;
        for (BorrowerAnswer a : BorrowerRights(s(), b, kBorrow, mark, keepUses, kList))
            out << (a == BorrowerAnswer::Granted ? "yes" : a == BorrowerAnswer::Refused ? "no" : "fail");
        return out.join(',');
    }

    // Every temporary grant's CLJG, FQZT and FQCS.
    QString grants()
    {
        QStringList out;
        Query q(db());
        // Ordered by DID so that two runs give comparable strings. One grant reads like "1:0,2,0",
        // and grants are joined by semicolons.
        EXPECT_TRUE(q.open("SELECT DID,CLJG,FQZT,FQCS FROM S_TMPRIGHT ORDER BY DID"));
        for (; !q.eof(); q.next())
            out << q.text("DID") + ":" + q.text("CLJG") + "," + q.text("FQZT") + "," + q.text("FQCS");
        return out.join(';');
    }

    // Goes back to a state without rights. Each case is set up three times and its grants are
    // compared by DID, so the numbering has to begin again as well.
    void reset()
    {
        clearRights();
        run("DELETE FROM S_ROLERIGHT");
        run("DELETE FROM S_USERROLE");
        run("DELETE FROM S_XTGN");
        // Two cases add role 9, each three times over, so it must go before the next set-up.
        run("DELETE FROM S_ROLE WHERE DID=9");
    }
};

struct ListCase {
    const char* name;
    std::function<void(BorrowerRightsList*)> setUp;
    const char* code;
    // The rule mark, "0" but for one case. Under "1" the rule that would grant all files of type 3
    // is not read, and file 3 is granted to its creator without the personal right that "0" asks
    // for.
    const char* mark;
    bool keepUses;
    // One word per row. The last two rows, an unknown type and a DID that is no number, read
    // "fail" for everyone but the super user, whose rows are not examined at all.
    const char* answers;  // for kList, in its order
    // Null leaves out only the comparison with a fixed text; the grants after the list are still
    // compared with those after the single rows.
    const char* grantsAfter = nullptr;  // every grant's CLJG, FQZT and FQCS after, where it shows
};

using DB = BorrowerRightsList;

// The default that lets type 3 through; the missing file 99 gets a yes from it too, as a default
// does not look at the record.
void grantType3(DB* d) { d->addDefault(3, 2, "11111"); }

const ListCase kCases[] = {
    {"no right anywhere", [](DB*) {}, "u2", "0", false, "no,no,no,no,no,no,no,no,no,fail,fail"},
    {"the type's default", grantType3, "u2", "0", false, "yes,yes,yes,yes,yes,no,yes,yes,no,fail,fail"},
    {"a user rule on the files",
     [](DB* d) { d->addRule("D_FILE3", 1, DB::kU2, "11111", "TITLE='文件一'"); }, "u2", "0", false,
     "yes,no,no,no,no,no,no,yes,no,fail,fail"},
    {"a group refusal over the default",
     [](DB* d) {
         grantType3(d);
         // The rule belongs to D_FILE3, so it refuses file 1 and its duplicate, but not volume 1,
         // which has the same DID.
         d->addRule("D_FILE3", 0, DB::kAdminDept, "11121", "DID=1");
     },
     "u2", "0", false, "no,yes,yes,yes,yes,no,yes,no,no,fail,fail"},
    {"a group's volume rule grants the files and the volume",
     [](DB* d) { d->addRule("D_VOL3", 0, DB::kHeadOffice, "11111", "TITLE='卷一'"); }, "u2", "0", false,
     "yes,yes,no,yes,no,no,no,yes,no,fail,fail"},
    {"a user's volume refusal, with an OR, over the defaults",
     [](DB* d) {
         grantType3(d);
         d->addDefault(5, 2, "11111");
         // Volume 2 matches, so the volume and its file 3 are refused. The files of type 5 have no
         // volume and keep their default.
         d->addRule("D_VOL3", 1, DB::kU2, "11121", "DID=2 OR DID=7");
     },
     "u2", "0", false, "yes,yes,no,yes,no,yes,yes,yes,yes,fail,fail"},
    {"the user's record rights on a volume and a file",
     [](DB* d) {
         // The refusal on volume 1 reaches files 1 and 2 as well as the volume. File 3 lies in
         // volume 2 and has its own granting right; the remaining rows find nothing.
         d->addRecordRight("D_VOL3", 1, DB::kU2, "11121", 1);
         d->addRecordRight("D_FILE3", 1, DB::kU2, "11111", 3);
     },
     "u2", "0", false, "no,no,yes,no,no,no,no,no,no,fail,fail"},
    {"the groups' record rights, the larger group deciding",
     [](DB* d) {
         // The two groups contradict each other both ways round, and kOffice decides each time: it
         // grants file 1 against kHeadOffice, and refuses volume 2, and with it file 3. Where only
         // kAdminDept has a right, on file 2 of type 5, that one counts.
         d->addRecordRight("D_FILE3", 0, DB::kHeadOffice, "11121", 1);
         d->addRecordRight("D_FILE3", 0, DB::kOffice, "11111", 1);
         d->addRecordRight("D_VOL3", 0, DB::kOffice, "11121", 2);
         d->addRecordRight("D_VOL3", 0, DB::kHeadOffice, "11111", 2);
         d->addRecordRight("D_FILE5", 0, DB::kAdminDept, "11111", 2);
     },
     "u2", "0", false, "yes,no,no,no,no,no,no,yes,yes,fail,fail"},
    {"counted grants shared by the rows: each use taken once, then expired",
     [](DB* d) {
         // Traced along the list: file 1 takes the use of grant 1, file 2 that of grant 2 through
         // volume 1. The row for volume 1 then finds grant 2 spent and closes it, and the second
         // row for file 1 does the same to grant 1. An answer cached per record would wrongly
         // repeat the first yes.
         DB::GrantRow g;
         g.uses = 1;
         d->addGrant(g);
         g.table = "D_VOL3";
         d->addGrant(g);
     },
     "u2", "0", false, "yes,yes,no,no,no,no,no,no,no,fail,fail", "1:0,2,0;2:0,2,0"},
    {"the same grants keeping their uses",
     [](DB* d) {
         // The yes for files 1 and 2 and the duplicate comes through the grant on volume 1, which
         // is not used up. The volume's own row reads no, since a counted grant on the record
         // itself does not answer while uses are kept.
         DB::GrantRow g;
         g.uses = 1;
         d->addGrant(g);
         g.table = "D_VOL3";
         d->addGrant(g);
     },
     "u2", "0", true, "yes,yes,no,no,no,no,no,yes,no,fail,fail", "1:1,1,1;2:1,1,1"},
    {"dated grants, a refused volume grant and a grant asked for under another GID",
     [](DB* d) {
         grantType3(d);
         DB::GrantRow g;
         g.mode = 1;
         g.pid = 2;
         g.from = d->today().addDays(-1);
         g.to = d->today().addDays(1);
         d->addGrant(g);
         // g keeps mode 1, so this is a second dated grant, on file 3 and ended yesterday. Asking
         // closes it, and the evaluation moves on to the volume's grant.
         g.pid = 3;
         g.from = d->today().addDays(-5);
         g.to = d->today().addDays(-1);
         d->addGrant(g);
         DB::GrantRow refused;
         refused.table = "D_VOL3";
         refused.pid = 2;
         // Refuses file 3, which lies in volume 2, before the default is reached. The row for
         // volume 2 itself still gets its default, so a refused grant counts for the files below
         // and not for its own record.
         refused.approval = 2;
         d->addGrant(refused);
         DB::GrantRow asked;
         asked.table = "D_FILE5";
         // Type 5 has no default here, so the yes for its file 1 can come only from this grant,
         // found by its requester.
         asked.gid = 99;
         asked.requester = "u2";
         asked.mode = 1;
         asked.from = d->today().addDays(-1);
         asked.to = d->today().addDays(1);
         d->addGrant(asked);
     },
     "u2", "0", false, "yes,yes,no,yes,yes,yes,yes,yes,no,fail,fail", "1:1,1,1;2:0,2,1;3:2,1,1;4:1,1,1"},
    {"the creator's own record with the personal right",
     [](DB* d) {
         d->run("INSERT INTO S_XTGN(DID,PID,GNMC,ISXTGN) VALUES(500,0,'归档库个人电子文件默认浏览',1)");
         d->addRole(9, "个人");
         d->giveRole(DB::kU2, 9);
         d->addRoleRight(9, 500, 1, -99);
     },
     "u2", "0", false, "no,no,yes,no,no,no,no,no,no,fail,fail"},
    {"the creator's own record beside a refused grant on its volume, which comes after it",
     [](DB* d) {
         d->run("INSERT INTO S_XTGN(DID,PID,GNMC,ISXTGN) VALUES(500,0,'归档库个人电子文件默认浏览',1)");
         d->addRole(9, "个人");
         d->giveRole(DB::kU2, 9);
         d->addRoleRight(9, 500, 1, -99);
         // Taken alone, this would refuse file 3. The check for the creator comes first and grants
         // it.
         DB::GrantRow refused;
         refused.table = "D_VOL3";
         refused.pid = 2;
         refused.approval = 2;
         d->addGrant(refused);
     },
     "u2", "0", false, "no,no,yes,no,no,no,no,no,no,fail,fail"},
    {"the creator's own record under another rule mark, whose rules are not read",
     [](DB* d) { d->addRule("D_FILE3", 1, DB::kU2, "11111", "1=1"); }, "u2", "1", false,
     "no,no,yes,no,no,no,no,no,no,fail,fail"},
    {"the super user", [](DB*) {}, "ROOT", "0", false, "yes,yes,yes,yes,yes,yes,yes,yes,yes,yes,yes"},
    {"a borrower in no group: the groups' rules do not reach him",
     [](DB* d) {
         grantType3(d);
         // Matches every file, but the empty chain of u3 keeps it out, so the answers equal those
         // of the plain default.
         d->addRule("D_FILE3", 0, DB::kOffice, "11121", "1=1");
     },
     "u3", "0", false, "yes,yes,yes,yes,yes,no,yes,yes,no,fail,fail"},
    {"a stored condition that fails fails the rows that reach it",
     [](DB* d) {
         grantType3(d);
         d->addDefault(5, 2, "11111");
         // The column does not exist, so evaluating the rule fails. File 2 is settled before that
         // by its dated grant, and the volumes and type 5 do not read this rule; the other files
         // of type 3 fail instead of falling back to the default.
         d->addRule("D_FILE3", 1, DB::kU2, "11111", "NOPE=1");
         DB::GrantRow g;
         g.mode = 1;
         g.pid = 2;
         g.from = d->today().addDays(-1);
         g.to = d->today().addDays(1);
         d->addGrant(g);
     },
     "u2", "0", false, "fail,yes,fail,yes,yes,yes,fail,fail,yes,fail,fail"},
};

}  // namespace

TEST_P(BorrowerRightsList, TheListAnswersAsTheRowsOneByOneAndLeavesTheGrantsAlike)
{
    for (const ListCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Borrower b;
        ASSERT_TRUE(ReadBorrower(s(), c.code, b));

        reset();
        c.setUp(this);
        const QString single = oneByOne(b, c.mark, c.keepUses);
        // What the single questions leave behind is the yardstick for both list runs below.
        const QString singleGrants = grants();
        EXPECT_EQ(single, c.answers);
        if (c.grantsAfter)
            EXPECT_EQ(singleGrants, c.grantsAfter);

        // Set up again, because the single questions may have used up or closed grants.
        reset();
        c.setUp(this);
        EXPECT_EQ(asList(b, c.mark, c.keepUses), c.answers);
        EXPECT_EQ(grants(), singleGrants);

        // Inside the caller's transaction: the same answers, and the transaction still commits.
        reset();
        c.setUp(this);
        {
            // A condition that fails inside the list must not spoil the caller's transaction: the
            // insert after it has to succeed and be there after the commit.
            Transaction tx(db());
            ASSERT_TRUE(tx.ok());
            EXPECT_EQ(asList(b, c.mark, c.keepUses), c.answers);
            run("INSERT INTO S_BORROW(DID,PID,LIBCODE) VALUES(1,3,3)");
            EXPECT_TRUE(tx.commit());
        }
        EXPECT_EQ(grants(), singleGrants);
        EXPECT_EQ(count("S_BORROW"), 1);
        // The next case inserts the same DID and expects to count one row.
        run("DELETE FROM S_BORROW");
        EXPECT_TRUE(prompter.texts().isEmpty());
    }
}

// More rows than one statement takes, far apart (read by their DIDs, not as a range): every
// row is answered, a refusal far down and a volume's record right included.
TEST_P(BorrowerRightsList, ALongListIsAnsweredInStatementsOfBoundedSize)
{
    grantType3(this);
    // 8424 is 7 * 1203 + 3, so the rule refuses row 1203, deep in the list.
    addRule("D_FILE3", 1, kU2, "11121", "DID=8424");
    addRecordRight("D_VOL3", 1, kU2, "11121", 2);
    QStringList values;
    // The DIDs run from 10 to 9103 in steps of 7, clear of the fixture's files 1 to 3. Only row
    // 1000, DID 7003, lies in volume 2, whose record right refuses it; the creator is u1, so the
    // borrower's own records play no part.
    for (int k = 1; k <= 1300; ++k)
        values << QStringLiteral("(%1,%2,'K%1','T','001','永久',1,0,0,'u1')").arg(7 * k + 3).arg(k == 1000 ? 2 : 1);
    run("INSERT INTO D_FILE3(DID,PID,KEYWORD,TITLE,QZH,BGQX,GDFS,ATTR,STATUS,CREATOR) VALUES" + values.join(','));
    QList<BorrowerRecord> list;
    for (int k = 1; k <= 1300; ++k)
        list << BorrowerRecord{QString::number(7 * k + 3), "D_FILE3"};
    Borrower b;
    ASSERT_TRUE(ReadBorrower(s(), "u2", b));
    const QList<BorrowerAnswer> answers = BorrowerRights(s(), b, kBorrow, "0", false, list);
    // Must hold before the loop, which indexes the answers by row.
    ASSERT_EQ(answers.size(), list.size());
    for (int k = 1; k <= 1300; ++k) {
        const bool refused = 7 * k + 3 == 8424 || k == 1000;
        EXPECT_EQ(answers[k - 1], refused ? BorrowerAnswer::Refused : BorrowerAnswer::Granted) << 7 * k + 3;
    }
}

TEST_P(BorrowerRightsList, AnUnknownRightFailsEveryRow)
{
    // The default would grant both rows, so Failed can come only from the name of the right.
    grantType3(this);
    Borrower b;
    ASSERT_TRUE(ReadBorrower(s(), "u2", b));
    EXPECT_EQ(BorrowerRights(s(), b, "借阅", "0", false, {{"1", "D_FILE3"}, {"2", "D_FILE3"}}),
              (QList<BorrowerAnswer>{BorrowerAnswer::Failed, BorrowerAnswer::Failed}));
    // No rows, no answers: an empty list is not an error.
    EXPECT_TRUE(BorrowerRights(s(), b, kBorrow, "0", false, {}).isEmpty());
}

PELOR_BOTH_BACKENDS(BorrowerRightsList);
