// SPDX-License-Identifier: GPL-3.0-or-later
// The borrower's rights on a record: temporary grants, rules and per-record rights of the
// borrower and the borrower's group chain, and the type's default, evaluated in their order.
#include "loan_fixture.h"
#include "core/Query.h"
#include "core/DbRoutines.h"
#include "use/borrow/BorrowerRights.h"

#include <QProcess>
#include <QThread>
#include <functional>

using namespace pelor;
using namespace pelor::test;

namespace {

// The right is passed by name and has to match: UnknownBorrowersTablesAndRightsAnswerNo asks for
// "借阅" instead and gets ok = false, not a plain no.
const QString kBorrow = QStringLiteral("原文借阅");
const QString kUnknown = QStringLiteral("借阅人代码不正确,请确认输入了借阅人代码");

class BorrowerRightsDb : public LoanDb {
protected:
    // Asks under rule mark "0". With keepUses left false, asking is not a mere read: a counted
    // grant that answers loses a use, and a spent or ended one is closed, so a second identical
    // call may answer differently.
    bool ask(const QString& code, const QString& table, int did, bool* ok = nullptr, bool keepUses = false)
    {
        return HasBorrowerEFileRight(s(), kBorrow, code, "0", keepUses, QString::number(did), table, ok);
    }
    // The grant's CLJG, FQZT and FQCS as one string, so a single comparison checks all three.
    // "1,1,0" is an open grant whose last use is gone, "0,2,0" the same grant once closed.
    QString grantState(int did)
    {
        return text("SELECT " + db().dialect().concat({db().dialect().castToText("CLJG"), "','",
                                                         db().dialect().castToText("FQZT"), "','",
                                                         db().dialect().castToText("FQCS")})
                        + " FROM S_TMPRIGHT WHERE DID=?",
                    {did});
    }
    // Midnight of the server's date, the base for grant periods, so the cases count in whole days
    // and do not depend on the hour at which the test runs.
    QDateTime today() { return QDateTime(GetServerTime(db(), clock).date(), QTime(0, 0)); }
};

}  // namespace

TEST_P(BorrowerRightsDb, TheBorrowerIsReadWithTheGroupChain)
{
    Borrower b;
    ASSERT_TRUE(ReadBorrower(s(), "u2", b));
    EXPECT_EQ(b.did, QString::number(kU2));
    EXPECT_EQ(b.fonds, "001");
    // The groups come as a comma-separated list of DIDs. A borrower in no group has an empty one,
    // and since b is reused here, that also shows that a second read overwrites the chain of the
    // first.
    EXPECT_EQ(b.chain, "3,2,1");
    ASSERT_TRUE(ReadBorrower(s(), "u3", b));
    EXPECT_EQ(b.chain, "");
    // The quote in the code must reach the database as part of the value; pasted into the
    // statement as it is, it would end the string early.
    ASSERT_TRUE(ReadBorrower(s(), "u'2", b));
    EXPECT_EQ(b.did, QString::number(kQuoted));
    EXPECT_TRUE(prompter.texts().isEmpty());
    // An unknown code is an answer, not a failure: the function returns false, ok stays true, and
    // the user is told once.
    bool ok = true;
    EXPECT_FALSE(ReadBorrower(s(), "u9", b, &ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ(prompter.texts(), QStringList{kUnknown});
}

TEST_P(BorrowerRightsDb, TheSuperUserReadsOnlyUsersAndGroups)
{
    // With these tables gone, a query on one of them would fail. The yes with ok = true therefore
    // shows that ROOT is answered before grants, rules, defaults or even the record are looked at.
    for (const char* t : {"S_TMPRIGHT", "S_GZOPER", "S_DAOPER", "S_MROPER", "S_XTGN", "S_ROLERIGHT", "D_FILE3", "S_ALL"})
        run(QStringLiteral("DROP TABLE ") + QLatin1String(t));
    bool ok = false;
    EXPECT_TRUE(ask("ROOT", "D_FILE3", 1, &ok));
    EXPECT_TRUE(ok);
}

// The set-ups are lambdas that reach the fixture through a BorrowerRightCases pointer, where
// protected members are out of reach; the using declarations make the helpers public for them.
class BorrowerRightCases : public BorrowerRightsDb {
public:
    using BorrowerRightsDb::addDefault;
    using BorrowerRightsDb::addGrant;
    using BorrowerRightsDb::addRecordRight;
    using BorrowerRightsDb::addRule;
    using BorrowerRightsDb::now;
    using BorrowerRightsDb::today;
    using BorrowerRightsDb::run;
    using BorrowerRightsDb::addRole;
    using BorrowerRightsDb::giveRole;
    using BorrowerRightsDb::addRoleRight;
    using GrantRow = BorrowerRightsDb::GrantRow;
};

// One case of the right 原文借阅: the rights it sets up, the borrower, the record, the answer.
struct RightCase {
    const char* name;
    // Runs after the rights have been emptied, so it must create everything its case relies on.
    std::function<void(BorrowerRightCases*)> setUp;
    const char* code;
    const char* table;
    int did;
    bool answer;
};

TEST_P(BorrowerRightCases, EachRuleAnswersInItsOrder)
{
    using DB = BorrowerRightCases;
    // A default that grants type 3. Cases that expect a refusal start with it, so that their no
    // can come only from the refusal added on top. The strings "11111" and "11121" differ in the
    // fourth digit alone, and that digit turns the answer here from yes to no.
    const auto grantAll = [](DB* d) { d->addDefault(3, 2, "11111"); };
    const RightCase cases[] = {
        {"a grant requested by the borrower counts under another GID",
         [](DB* d) {
             DB::GrantRow g;
             // The grant belongs to another GID, so it can be found only through its requester.
             // Its period runs from yesterday to tomorrow and holds today.
             g.gid = 99;
             g.requester = "u2";
             g.mode = 1;
             g.from = d->today().addDays(-1);
             g.to = d->today().addDays(1);
             d->addGrant(g);
         },
         "u2", "D_FILE3", 1, true},
        {"a grant not yet approved does not",
         [](DB* d) {
             DB::GrantRow g;
             // Uses are left, so it is the missing approval alone that keeps the grant from
             // answering. With nothing else set up, the answer falls through to no.
             g.approval = 0;
             g.uses = 3;
             d->addGrant(g);
         },
         "u2", "D_FILE3", 1, false},
        {"a date grant from tomorrow answers yes today",
         [](DB* d) {
             DB::GrantRow g;
             g.mode = 1;
             // The start lies a day ahead and the answer is still yes: the start does not hold a
             // grant back. The end does, as AnExpiredDateGrantIsClosed shows.
             g.from = d->today().addDays(1);
             g.to = d->today().addDays(5);
             d->addGrant(g);
         },
         "u2", "D_FILE3", 1, true},
        {"a refused volume grant refuses the first file",
         [grantAll](DB* d) {
             grantAll(d);
             DB::GrantRow g;
             g.table = "D_VOL3";
             // Approval 2 is a refusal, and it ends the evaluation: the granting default is not
             // reached. Compare approval 0 above, which is passed over.
             g.approval = 2;
             d->addGrant(g);
         },
         "u2", "D_FILE3", 1, false},
        {"and the second",
         [grantAll](DB* d) {
             // Set up anew and asked once, so this is not a second question after the case before;
             // it shows that the refusal covers the volume's other file as well.
             grantAll(d);
             DB::GrantRow g;
             g.table = "D_VOL3";
             g.approval = 2;
             d->addGrant(g);
         },
         "u2", "D_FILE3", 2, false},
        {"an approved volume grant grants its files",
         [](DB* d) {
             DB::GrantRow g;
             g.table = "D_VOL3";
             g.uses = 3;
             d->addGrant(g);
         },
         "u2", "D_FILE3", 2, true},
        {"a group refusal wins over a user grant on one record",
         [](DB* d) {
             // The group's rule is evaluated before the user's record right, so the refusal stands
             // although the right on the record itself would grant.
             d->addRule("D_FILE3", 0, LoanDb::kAdminDept, "11121", "DID=1");
             d->addRecordRight("D_FILE3", 1, LoanDb::kU2, "11111", 1);
         },
         "u2", "D_FILE3", 1, false},
        {"a refusal's OR stays inside the rule",
         [grantAll](DB* d) {
             grantAll(d);
             // The stored condition has to be bracketed when it is joined with the record's own.
             // Asked for record 1, DID=1 AND DID=2 OR DID=3 would match record 3 and refuse; with
             // brackets nothing matches and the default grants.
             d->addRule("D_FILE3", 0, LoanDb::kOffice, "11121", "DID=2 OR DID=3");
         },
         "u2", "D_FILE3", 1, true},
        {"a volume rule of a group grants the volume's files",
         [](DB* d) { d->addRule("D_VOL3", 0, LoanDb::kHeadOffice, "11111", "TITLE='卷一'"); },
         "u2", "D_FILE3", 2, true},
        {"but not another volume's",
         [](DB* d) { d->addRule("D_VOL3", 0, LoanDb::kHeadOffice, "11111", "TITLE='卷一'"); },
         "u2", "D_FILE3", 3, false},
        {"the nearer group's record right decides",
         [](DB* d) {
             // Two groups of the same chain disagree about record 1. kOffice grants, kHeadOffice
             // refuses, and the answer follows kOffice, whatever the order in which the rows were
             // added.
             d->addRecordRight("D_FILE3", 0, LoanDb::kHeadOffice, "11121", 1);
             d->addRecordRight("D_FILE3", 0, LoanDb::kOffice, "11111", 1);
         },
         "u2", "D_FILE3", 1, true},
        {"a volume's record refusal of the user",
         [grantAll](DB* d) {
             grantAll(d);
             d->addRecordRight("D_VOL3", 1, LoanDb::kU2, "11121", 1);
         },
         "u2", "D_FILE3", 1, false},
        {"nothing but a granting default", [](DB* d) { d->addDefault(3, 1, "11111"); }, "u2", "D_FILE3", 1, true},
        {"nothing but a refusing default", [](DB* d) { d->addDefault(3, 2, "11121"); }, "u2", "D_FILE3", 1, false},
        {"the default of another type", [](DB* d) { d->addDefault(5, 2, "11111"); }, "u2", "D_FILE3", 1, false},
        {"a file of a type without volumes", [](DB* d) { d->addDefault(5, 2, "11111"); }, "u2", "D_FILE5", 1, true},
        {"a volume itself", [](DB* d) { d->addRule("D_VOL3", 1, LoanDb::kU2, "11111", "DID=2"); }, "u2", "D_VOL3", 2, true},
        {"a borrower in no group gets the default",
         [grantAll](DB* d) {
             grantAll(d);
             // The condition matches every record, but u3 has an empty group chain, so no group
             // rule applies and the default decides.
             d->addRule("D_FILE3", 0, LoanDb::kOffice, "11121", "1=1");
         },
         "u3", "D_FILE3", 1, true},
        {"a code with a quote is found as typed", [grantAll](DB* d) { grantAll(d); }, "u'2", "D_FILE3", 1, true},
        {"the creator's own record with the personal right",
         [](DB* d) {
             // The personal right takes four linked rows: the function 500, the role 9, the user's
             // membership in it and the role's right to the function. The next case asks for the
             // same record without them and gets no.
             d->run("INSERT INTO S_XTGN(DID,PID,GNMC,ISXTGN) VALUES(500,0,'归档库个人电子文件默认浏览',1)");
             d->addRole(9, "个人");
             d->giveRole(LoanDb::kU2, 9);
             d->addRoleRight(9, 500, 1, -99);
         },
         "u2", "D_FILE3", 3, true},
        {"without it", [](DB*) {}, "u2", "D_FILE3", 3, false},
    };
    for (const RightCase& c : cases) {
        SCOPED_TRACE(c.name);
        clearRights();
        // These tables are emptied as well, or the personal right of one case would still grant in
        // the next: the last case expects a no for the same record.
        run("DELETE FROM S_ROLERIGHT");
        run("DELETE FROM S_USERROLE");
        run("DELETE FROM S_XTGN");
        c.setUp(this);
        prompter.clear();
        // Starts false, so the call itself must report success. In this table a no is a proper
        // answer and not an error.
        bool ok = false;
        EXPECT_EQ(ask(c.code, c.table, c.did, &ok), c.answer);
        EXPECT_TRUE(ok);
        EXPECT_TRUE(prompter.texts().isEmpty());
    }
}

TEST_P(BorrowerRightsDb, ACountedGrantAnswersOnceThenExpiresAndTheRulesGoOn)
{
    GrantRow g;
    // One use, traced: the first question takes it and leaves the grant open at 0; the second
    // finds it spent, closes it and goes on to the rules.
    g.uses = 1;
    const int grant = addGrant(g);
    addRule("D_FILE3", 1, kU2, "11111", "TITLE='文件一'");
    EXPECT_TRUE(ask("u2", "D_FILE3", 1));
    EXPECT_EQ(grantState(grant), "1,1,0");
    // Next time it expires, and the user's rule answers.
    EXPECT_TRUE(ask("u2", "D_FILE3", 1));
    EXPECT_EQ(grantState(grant), "0,2,0");
    // With the rule gone the same question gets no, which proves that the second yes came from the
    // rule and not from the closed grant.
    run("DELETE FROM S_GZOPER");
    EXPECT_FALSE(ask("u2", "D_FILE3", 1));
}

TEST_P(BorrowerRightsDb, KeepingUsesNeitherUsesNorExpiresACount)
{
    GrantRow g;
    g.uses = 2;
    const int onRecord = addGrant(g);
    // g is changed and added again, so the second grant keeps the other values of the first: it
    // lies on volume 2, which holds file 3, and has no uses.
    g.table = "D_VOL3";
    g.pid = 2;
    g.uses = 0;
    const int onVolume = addGrant(g);
    // While uses are kept, a counted grant on the record itself does not answer, even with 2 uses
    // left, but one on its volume does, even with none. Neither row changes.
    EXPECT_FALSE(ask("u2", "D_FILE3", 1, nullptr, true));
    EXPECT_TRUE(ask("u2", "D_FILE3", 3, nullptr, true));
    EXPECT_EQ(grantState(onRecord), "1,1,2");
    EXPECT_EQ(grantState(onVolume), "1,1,0");
    // Without the switch a volume grant without uses answers once more and expires with FQZT 0.
    EXPECT_TRUE(ask("u2", "D_FILE3", 3));
    EXPECT_EQ(grantState(onVolume), "0,0,0");
}

TEST_P(BorrowerRightsDb, AnExpiredDateGrantIsClosed)
{
    GrantRow g;
    g.mode = 1;
    // The period ended yesterday. Merely asking closes the grant: CLJG goes to 0 and FQZT to 2, as
    // for a spent count.
    g.from = today().addDays(-5);
    g.to = today().addDays(-1);
    const int grant = addGrant(g);
    EXPECT_FALSE(ask("u2", "D_FILE3", 1));
    EXPECT_EQ(text("SELECT CLJG FROM S_TMPRIGHT WHERE DID=?", {grant}), "0");
    EXPECT_EQ(text("SELECT FQZT FROM S_TMPRIGHT WHERE DID=?", {grant}), "2");
}

TEST_P(BorrowerRightsDb, AnErrorOnTheVolumeGrantAnswersNoAndSparesTheTransaction)
{
    addDefault(3, 2, "11111");
    GrantRow g;
    g.table = "D_VOL3";
    g.uses = 2;
    addGrant(g);
    // Taking a use needs an UPDATE, which now fails. The answer must then be no, although the
    // default would grant: an error must not let the evaluation go on to a later source.
    failOn("UPDATE", "S_TMPRIGHT", "1=1");
    bool ok = true;
    EXPECT_FALSE(ask("u2", "D_FILE3", 1, &ok));
    // Inside the caller's transaction, which goes on and commits.
    Transaction tx(db());
    ASSERT_TRUE(tx.ok());
    EXPECT_FALSE(ask("u2", "D_FILE3", 2));
    // File 3 lies in another volume, so no grant is touched and the default answers. It also shows
    // that the transaction still takes statements after the failed UPDATE; the insert and the
    // commit below confirm it.
    EXPECT_TRUE(ask("u2", "D_FILE3", 3));
    run("INSERT INTO S_BORROW(DID,PID,LIBCODE) VALUES(1,3,3)");
    EXPECT_TRUE(tx.commit());
    EXPECT_EQ(count("S_BORROW"), 1);
}

TEST_P(BorrowerRightsDb, UnknownBorrowersTablesAndRightsAnswerNo)
{
    addDefault(3, 2, "11111");
    bool ok = true;
    EXPECT_FALSE(ask("nobody", "D_FILE3", 1, &ok));
    EXPECT_EQ(prompter.texts(), QStringList{kUnknown});
    prompter.clear();
    // A type that does not exist, SQL behind a valid name, a table that holds no records and
    // another kind of table. All are turned down with ok = false, unlike an unknown borrower, and
    // without a message.
    for (const char* table : {"D_FILE9", "D_FILE3 WHERE 1=1", "S_USER", "D_PRJ3"}) {
        SCOPED_TRACE(table);
        ok = true;
        EXPECT_FALSE(ask("u2", table, 1, &ok));
        EXPECT_FALSE(ok);
    }
    EXPECT_FALSE(HasBorrowerEFileRight(s(), "借阅", "u2", "0", false, "1", "D_FILE3", &ok));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_P(BorrowerRightsDb, FunctionRightsOfTheBorrowerHaveNoShortcut)
{
    addFunction(600, 0, "借阅登记", 1);
    addFunction(601, 0, "档案类型借阅", 0);
    // Two functions share this name. The role holds 602, yet the answer is no: a name that is not
    // unique grants nothing.
    addFunction(602, 0, "重名", 1);
    addFunction(603, 0, "重名", 1);
    addRole(9, "借阅");
    giveRole(kU2, 9);
    addRoleRight(9, 600, 1, -99);
    // This right is held for type 3, so the same function answers yes for 3 and no for 5.
    addRoleRight(9, 601, 0, 3);
    addRoleRight(9, 602, 1, -99);
    const struct {
        const char* user;
        int lib;
        const char* name;
        bool answer;
    } cases[] = {
        {"22", -99, "借阅登记", true}, {"21", -99, "借阅登记", false}, {"1", -99, "借阅登记", false},
        {"22", 3, "档案类型借阅", true}, {"22", 5, "档案类型借阅", false}, {"22", -99, "重名", false},
        {"22", -99, "没有的功能", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + c.name);
        bool ok = false;
        EXPECT_EQ(HasBorrowerFunctionRight(s(), c.user, c.lib, QString::fromUtf8(c.name), &ok), c.answer);
        EXPECT_TRUE(ok);
    }
    // Asking for an unknown function must not add it to the table.
    EXPECT_EQ(count("S_XTGN", "GNMC='没有的功能'"), 0);
}

TEST_P(BorrowerRightsDb, TwoClientsTakeTheLastUseOnce)
{
    GrantRow g;
    g.uses = 1;
    const int grant = addGrant(g);
    QList<QProcess*> workers;
    for (int i = 0; i < 2; ++i) {
        // Separate processes, each with a connection of its own, so that the two questions really
        // compete for the one use.
        auto* p = new QProcess;
        p->start(PELOR_BORROW_WORKER, {"right", testDb->connString(), testDb->programDir(), "u2", "D_FILE3", "1"});
        workers << p;
    }
    for (QProcess* p : workers)
        ASSERT_TRUE(p->waitForStarted(60000));
    // Both ready before either asks.
    QThread::msleep(1500);
    for (QProcess* p : workers)
        p->write("go\n");
    QStringList answers;
    for (QProcess* p : workers) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
        answers << QString::fromLatin1(p->readAllStandardOutput()).trimmed();
        delete p;
    }
    // Either worker may win, so the answers are sorted before they are compared.
    answers.sort();
    EXPECT_EQ(answers, (QStringList{"no", "yes"}));
    // Exactly 0: a use taken twice would show here as -1, even if the answers looked right.
    EXPECT_EQ(text("SELECT FQCS FROM S_TMPRIGHT WHERE DID=?", {grant}), "0");
}

PELOR_BOTH_BACKENDS(BorrowerRightsDb);
// Parameterized tests are instantiated per fixture class, so the derived fixture needs its own
// line besides its base.
PELOR_BOTH_BACKENDS(BorrowerRightCases);
