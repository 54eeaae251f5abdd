// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DbRoutines.h"
#include "core/EFileRights.h"
#include "core/FunctionRights.h"
#include "core/TDM_Conn.h"
#include "rights_fixture.h"

#include <atomic>
#include <barrier>
#include <thread>
#include <vector>

using namespace pelor;
using namespace pelor::test;

namespace {

// Checks the yes or no that HasEFileRight gives for a user, a right and one row of a file table.
// The fixture builds projects, volumes and files, logs in user 10, and offers setRights and
// addGrant to lay down rights and ask to put the question. The cases pin the precedence: the
// creator's own access and temporary grants go before refusals, and refusals before the defaults.
// Asking can write, because a temporary grant is counted down or closed by the question itself, so
// the order of the asks within a test matters.
const QString kBrowse = QStringLiteral("电子文件浏览");
const QString kDownload = QStringLiteral("电子文件下载");
const QString kBorrow = QStringLiteral("原文借阅");
const QString kPrint = QStringLiteral("原文打印");

// A default of library 3. Type 2 answers for archived data, asked with bz "0", and type 1 for
// collection data, asked with bz "1".
struct Default {
    int dbType;
    // One digit for each right: 1 grants, 2 refuses and 0 says nothing. Downloading reads the
    // third digit and printing the fifth, so "11011" gives no download but still lets the user
    // browse.
    const char* qx;
};
// A right over all rows of a table that meet a condition. With isUser 1 the gid is a user's
// number, with 0 a group's.
struct GzRule {
    const char* table;
    int isUser;
    int gid;
    // An SQL condition on the rows of table. For a volume or project table it is tested on the
    // volume or project that holds the file.
    const char* gz;
    const char* qx;
    // A rule counts only for the workspace it was made for: a refusal with "1" is passed over when
    // "0" is asked.
    const char* bz = "0";
};
// A right on the single row pid of table, with no condition to test. The digits and isUser read as
// in GzRule.
struct Record {
    const char* table;
    int pid;
    int isUser;
    int gid;
    const char* qx;
};

// Project 1 holds volume 1 with files 1 and 3, and project 2 holds volume 2 with file 2. User 10
// sits in group 12 under 3 under 1, so rights of those three groups reach him. He created only
// file 3; file 1 is therefore the row to ask about when the creator's access must stay out of the
// answer.
class EFileRights : public RightsDb {
protected:
    void SetUp() override
    {
        RightsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        defineTables({"S_MROPER", "S_GZOPER", "S_DAOPER", "S_TMPRIGHT"});
        // A fatal assertion in a helper leaves only that helper, so it has to be looked for here
        // before the tables are used.
        if (HasFatalFailure())
            return;
        for (const char* t : {"D_PRJ3", "D_VOL3", "D_FILE3"})
            defineArchiveTable(t);
        addDepartmentChain();
        addUser(10, 12, "clerk");
        addUser(11, 12, "maker");
        addRole(5, "档案员");
        giveRole(10, 5);
        run("INSERT INTO D_PRJ3(DID,PID,TITLE,QZH) VALUES(1,0,'p1','1')");
        run("INSERT INTO D_PRJ3(DID,PID,TITLE,QZH) VALUES(2,0,'p2','2')");
        run("INSERT INTO D_VOL3(DID,PID,TITLE,QZH) VALUES(1,1,'v1','1')");
        run("INSERT INTO D_VOL3(DID,PID,TITLE,QZH) VALUES(2,2,'v2','2')");
        run("INSERT INTO D_FILE3(DID,PID,TITLE,QZH,CREATOR) VALUES(1,1,'f1','1','maker')");
        run("INSERT INTO D_FILE3(DID,PID,TITLE,QZH,CREATOR) VALUES(2,2,'f2','2','maker')");
        run("INSERT INTO D_FILE3(DID,PID,TITLE,QZH,CREATOR) VALUES(3,1,'f3','1','clerk')");
        // The login comes last because it works out the group chain from the rows inserted above.
        logIn(10);
    }

    // Replaces the standing rights as a whole, so a case does not inherit from the one before.
    // S_TMPRIGHT is left alone: a test with temporary grants has to delete those itself.
    void setRights(const std::vector<Default>& defaults, const std::vector<GzRule>& rules,
                   const std::vector<Record>& records)
    {
        run("DELETE FROM S_MROPER");
        run("DELETE FROM S_GZOPER");
        run("DELETE FROM S_DAOPER");
        int did = 0;
        for (const Default& d : defaults)
            run("INSERT INTO S_MROPER(DID,LIBCODE,DBTYPE,QX) VALUES(?,3,?,?)", {++did, d.dbType, d.qx});
        for (const GzRule& r : rules)
            run("INSERT INTO S_GZOPER(DID,SRCTBL,GID,LIBCODE,GZ,QX,ISUSER,BZ) VALUES(?,?,?,3,?,?,?,?)",
                {++did, r.table, r.gid, QString::fromUtf8(r.gz), r.qx, r.isUser, r.bz});
        for (const Record& r : records)
            run("INSERT INTO S_DAOPER(DID,PID,SRCTBL,GID,LIBCODE,QX,ISUSER) VALUES(?,?,?,?,3,?,?)",
                {++did, r.pid, r.table, r.gid, r.qx, r.isUser});
    }

    // qxlx is the kind of right, where 2 answers for downloading and 4 for printing. fqfs is the
    // way of granting: 0 counts the uses left in fqcs, and 1 goes by the period from..to. The row
    // starts with FQZT 1, in force; a closed grant shows 2.
    void addGrant(int did, const char* table, int pid, int qxlx, int fqfs, int fqcs,
                  const QDateTime& from = {}, const QDateTime& to = {}, int user = 10)
    {
        // A date that was not given is bound as a NULL that still carries the date-time type.
        run("INSERT INTO S_TMPRIGHT(DID,PID,SRCTENNAME,GID,QXLX,FQFS,FQCS,FRMDATE,ENDDATE,CLJG,FQZT) "
            "VALUES(?,?,?,?,?,?,?,?,?,0,1)",
            {did, pid, table, user, qxlx, fqfs, fqcs, from.isValid() ? QVariant(from) : QVariant(QMetaType(QMetaType::QDateTime)),
             to.isValid() ? QVariant(to) : QVariant(QMetaType(QMetaType::QDateTime))});
    }
    int grantValue(int did, const char* column)
    {
        // The column name is put into the text because a bound value cannot stand for a column;
        // the row number is bound.
        return text(QStringLiteral("SELECT %1 FROM S_TMPRIGHT WHERE DID=?").arg(column), {did}).toInt();
    }

    // Asks about a row of D_FILE3 for the session's user. Unless queryOnly is set, the question
    // may use up or close a temporary grant.
    bool ask(const QString& right, int row, const QString& bz = "0", bool queryOnly = false)
    {
        bool ok = false;
        const bool answer = HasEFileRight(s(), right, "D_FILE3", QString::number(row), queryOnly, bz, &ok);
        // HasEFileRight answers false for a refusal and for a failure alike. Only ok tells them
        // apart, and without this check a broken query would pass for an expected refusal.
        EXPECT_TRUE(ok) << qPrintable(db().lastError());
        return answer;
    }
};

}  // namespace

TEST_P(EFileRights, RefusalsBeforeGrants)
{
    // Every case asks about file 1, which lies in volume 1 of project 1, so rights on any of the
    // three tables can bear on it. A case that names neither right nor bz asks to download
    // archived data.
    struct Case {
        const char* what;
        // A default decides only when no refusal matches: "11111" grants alone, and loses to a
        // "22222" on the file or on its volume.
        std::vector<Default> defaults;
        // The condition needs brackets when it is joined to the row test. Without them, DID=1 AND
        // QZH='9' OR DID=2 would be true through row 2, and the refusal would wrongly reach file
        // 1. A group rule grants by itself on a volume or a file, but not on a project.
        std::vector<GzRule> rules;
        // Among group records the largest number in the user's chain decides: a refusal for 12
        // beats a grant for 3, and the other way round. Group 4 is not in the chain 12, 3, 1 and
        // has no say.
        std::vector<Record> records;
        bool want;
        QString right = kDownload;
        const char* bz = "0";
    } cases[] = {
        {"nothing", {}, {}, {}, false},
        {"archived default", {{2, "11111"}}, {}, {}, true},
        {"the collection default is not the archive's", {{1, "11111"}}, {}, {}, false},
        {"collection default", {{1, "11111"}}, {}, {}, true, kDownload, "1"},
        {"a default of other rights", {{2, "11011"}}, {}, {}, false},
        {"a default of other rights, browsing", {{2, "11011"}}, {}, {}, true, kBrowse},
        {"print position", {{2, "00001"}}, {}, {}, true, kPrint},
        {"borrow position", {{2, "00001"}}, {}, {}, false, kBorrow},
        // A refusing rule on the volume beats a per-record grant on the file.
        {"volume rule refusal", {}, {{"D_VOL3", 1, 10, "QZH='1'", "22222"}}, {{"D_FILE3", 1, 1, 10, "11111"}}, false},
        {"volume group rule refusal", {{2, "11111"}}, {{"D_VOL3", 0, 3, "QZH='1'", "22222"}}, {}, false},
        {"volume rule of another volume", {{2, "11111"}}, {{"D_VOL3", 1, 10, "QZH='2'", "22222"}}, {}, true},
        {"file rule refusal", {{2, "11111"}}, {{"D_FILE3", 1, 10, "DID=1", "22222"}}, {}, false},
        {"file group refusal beats user rule grant", {},
         {{"D_FILE3", 0, 1, "QZH='1'", "22222"}, {"D_FILE3", 1, 10, "DID=1", "11111"}}, {}, false},
        // The rule's condition stays one condition inside the test of this row.
        {"a refusal with OR covers only its rows", {{2, "11111"}}, {{"D_FILE3", 1, 10, "QZH='9' OR DID=2", "22222"}}, {}, true},
        {"a refusal of another right", {{2, "11111"}}, {{"D_FILE3", 1, 10, "DID=1", "22022"}}, {}, true},
        {"a refusal of the other workspace", {{2, "11111"}}, {{"D_FILE3", 1, 10, "DID=1", "22222", "1"}}, {}, true},
        {"record refusal beats the default", {{2, "11111"}}, {}, {{"D_FILE3", 1, 1, 10, "22222"}}, false},
        {"volume record refusal", {{2, "11111"}}, {}, {{"D_VOL3", 1, 1, 10, "22222"}}, false},
        {"another user's record refusal", {{2, "11111"}}, {}, {{"D_FILE3", 1, 1, 11, "22222"}}, true},
        // Per-record rights of groups: the larger group number decides, equal numbers grant.
        {"group refusal at the larger number", {{2, "11111"}}, {},
         {{"D_FILE3", 1, 0, 12, "22222"}, {"D_FILE3", 1, 0, 3, "11111"}}, false},
        {"group grant at the larger number", {}, {},
         {{"D_FILE3", 1, 0, 3, "22222"}, {"D_FILE3", 1, 0, 12, "11111"}}, true},
        {"group grant and refusal at one number", {}, {},
         {{"D_FILE3", 1, 0, 12, "22222"}, {"D_FILE3", 1, 0, 12, "11111"}}, true},
        {"volume group refusal", {{2, "11111"}}, {}, {{"D_VOL3", 1, 0, 3, "22222"}}, false},
        {"volume group grant", {}, {}, {{"D_VOL3", 1, 0, 1, "11111"}}, true},
        {"a group outside the chain", {}, {}, {{"D_FILE3", 1, 0, 4, "11111"}}, false},
        // Grants.
        {"project user rule", {}, {{"D_PRJ3", 1, 10, "DID=1", "11111"}}, {}, true},
        {"project rule of another project", {}, {{"D_PRJ3", 1, 10, "DID=2", "11111"}}, {}, false},
        {"project group rules alone do not count", {}, {{"D_PRJ3", 0, 3, "DID=1", "11111"}}, {}, false},
        {"a blank project rule takes the group's condition", {},
         {{"D_PRJ3", 0, 3, "DID=1", "11111"}, {"D_PRJ3", 1, 10, "", "11111"}}, {}, true},
        {"volume user rule", {}, {{"D_VOL3", 1, 10, "DID=1", "11111"}}, {}, true},
        {"volume group rule", {}, {{"D_VOL3", 0, 12, "QZH='1'", "11111"}}, {}, true},
        {"file user rule", {}, {{"D_FILE3", 1, 10, "TITLE='f1'", "11111"}}, {}, true},
        {"file group rule", {}, {{"D_FILE3", 0, 1, "TITLE='f1'", "11111"}}, {}, true},
        {"file rule of another row", {}, {{"D_FILE3", 1, 10, "DID=2", "11111"}}, {}, false},
        {"record grant on the file", {}, {}, {{"D_FILE3", 1, 1, 10, "11111"}}, true},
        {"record grant on the volume", {}, {}, {{"D_VOL3", 1, 1, 10, "11111"}}, true},
        {"record grant on another row", {}, {}, {{"D_FILE3", 2, 1, 10, "11111"}}, false},
        {"record grant of another right", {}, {}, {{"D_FILE3", 1, 1, 10, "11011"}}, false},
    };
    for (const Case& c : cases) {
        setRights(c.defaults, c.rules, c.records);
        EXPECT_EQ(ask(c.right, 1, c.bz), c.want) << c.what;
    }
}

TEST_P(EFileRights, CreatorsOwnFiles)
{
    // With no rights laid down, a yes can come only from the CREATOR column: file 3 carries the
    // user's code and file 1 another's.
    setRights({}, {}, {});
    for (const QString& right : {kBrowse, kDownload, kBorrow, kPrint}) {
        EXPECT_TRUE(ask(right, 3, "1")) << right.toStdString();   // collection data: always
        EXPECT_FALSE(ask(right, 3, "0")) << right.toStdString();  // archived data: by right
        EXPECT_FALSE(ask(right, 1, "1")) << right.toStdString();  // not the creator
    }
    // Registering puts the function into S_XTGN, where the next line reads its number, so it has
    // to come first.
    ASSERT_TRUE(RegisterFunction(s(), "归档库个人电子文件默认浏览", kAnyLibrary));
    // Role 5 belongs to user 10. The right takes hold without a new login, and the archived file
    // that was refused above is now granted.
    addRoleRight(5, text("SELECT DID FROM S_XTGN WHERE GNMC='归档库个人电子文件默认浏览'").toInt(), 1, 0);
    EXPECT_TRUE(ask(kDownload, 3, "0"));
    // The creator's access goes before every refusal.
    setRights({}, {{"D_FILE3", 1, 10, "DID=3", "22222"}}, {{"D_FILE3", 3, 1, 10, "22222"}});
    EXPECT_TRUE(ask(kDownload, 3, "0"));
}

TEST_P(EFileRights, SuperUserAndFailures)
{
    // The refusing record makes sure that a yes below can come only from the user code.
    setRights({}, {}, {{"D_FILE3", 1, 1, 10, "22222"}});
    state.CurrentUser.UserCode = "ROOT";
    EXPECT_TRUE(ask(kDownload, 1));
    // The user number is still 10, so as an ordinary user he meets the refusing record again.
    state.CurrentUser.UserCode = "root";  // only the code as stored in capitals
    EXPECT_FALSE(ask(kDownload, 1));
    state.CurrentUser.UserCode = "clerk";

    // The table exists and has the columns DID, PID and CREATOR, so its case does not fail merely
    // because the table is missing.
    run("CREATE TABLE D_FILE8 (DID int, PID int, CREATOR varchar(38))");
    struct Case {
        const char* what;
        QString right;
        const char* table;
        const char* did;
    } cases[] = {
        {"unknown right", "电子文件删除", "D_FILE3", "1"},
        {"a volume table", kDownload, "D_VOL3", "1"},
        {"a table outside the catalogue", kDownload, "D_FILE8", "1"},
        {"a row number that is none", kDownload, "D_FILE3", "1 OR 1=1"},
        {"a name that is none", kDownload, "D_FILE3 x", "1"},
    };
    for (const Case& c : cases) {
        // Starts as true to show that the call sets it to false and does not just leave it alone.
        bool ok = true;
        EXPECT_FALSE(HasEFileRight(s(), c.right, c.table, c.did, false, "0", &ok)) << c.what;
        EXPECT_FALSE(ok) << c.what;
    }
    // With one of the rights tables gone the question cannot be settled. The answer then has to be
    // no, with ok false.
    run("DROP TABLE S_DAOPER");
    bool ok = true;
    EXPECT_FALSE(HasEFileRight(s(), kDownload, "D_FILE3", "1", false, "0", &ok));
    EXPECT_FALSE(ok);
}

// Library 4 gets no volume table, so the PID of a file has to lead straight to its project.
TEST_P(EFileRights, TypeWithoutVolumes)
{
    defineArchiveTable("D_PRJ4");
    defineArchiveTable("D_FILE4");
    run("INSERT INTO D_PRJ4(DID,PID,TITLE,QZH) VALUES(1,0,'p','1')");
    run("INSERT INTO D_FILE4(DID,PID,TITLE,QZH) VALUES(1,1,'f','1')");
    // setRights writes library code 3 here as well and the rule still counts, so it is matched by
    // its table name.
    setRights({}, {{"D_PRJ4", 1, 10, "DID=1", "11111"}}, {});
    bool ok = false;
    EXPECT_TRUE(HasEFileRight(s(), kDownload, "D_FILE4", "1", false, "0", &ok));
    EXPECT_TRUE(ok);
    setRights({}, {{"D_PRJ4", 1, 10, "DID=2", "11111"}}, {});
    EXPECT_FALSE(HasEFileRight(s(), kDownload, "D_FILE4", "1", false, "0", &ok));
    // ok stays true for the refusal too: a library without volumes is not an error.
    EXPECT_TRUE(ok);
}

// No standing right is in place except where one is set on purpose, so a yes comes from a grant.
// Each ask without preview may write to S_TMPRIGHT, and the steps build on the counts left by
// those before.
TEST_P(EFileRights, CountedTemporaryGrants)
{
    setRights({}, {}, {});
    // On the row: each use lowers the count; at 0 the grant refuses and stays in force.
    addGrant(1, "D_FILE3", 1, 2, 0, 1);
    EXPECT_TRUE(ask(kDownload, 1));
    EXPECT_EQ(grantValue(1, "FQCS"), 0);
    EXPECT_FALSE(ask(kDownload, 1));
    EXPECT_EQ(grantValue(1, "FQZT"), 1);
    // A grant of zero uses decides: the default grant behind it is not reached.
    setRights({{2, "11111"}}, {}, {});
    EXPECT_FALSE(ask(kDownload, 1));

    // Removes the grant with count 0, which would otherwise go on refusing this row.
    run("DELETE FROM S_TMPRIGHT");
    setRights({}, {}, {});
    addGrant(2, "D_FILE3", 1, 2, 0, 3);
    EXPECT_TRUE(ask(kDownload, 1));
    EXPECT_EQ(grantValue(2, "FQCS"), 2);
    // The record editor's preview asks without using: the row refuses, nothing is written.
    EXPECT_FALSE(ask(kDownload, 1, "0", true));
    EXPECT_EQ(grantValue(2, "FQCS"), 2);
    // Another kind of right, another user's grant, another row: not this grant.
    EXPECT_FALSE(ask(kBrowse, 1));
    EXPECT_FALSE(ask(kDownload, 3));
    EXPECT_EQ(grantValue(2, "FQCS"), 2);
    run("DELETE FROM S_TMPRIGHT");
    addGrant(3, "D_FILE3", 1, 2, 0, 5, {}, {}, 11);
    EXPECT_FALSE(ask(kDownload, 1));
    EXPECT_EQ(grantValue(3, "FQCS"), 5);

    // On the volume: the last use closes the grant; a preview grants and writes nothing.
    run("DELETE FROM S_TMPRIGHT");
    addGrant(4, "D_VOL3", 1, 2, 0, 1);
    EXPECT_TRUE(ask(kDownload, 1, "0", true));
    EXPECT_EQ(grantValue(4, "FQCS"), 1);
    EXPECT_TRUE(ask(kDownload, 1));
    EXPECT_EQ(grantValue(4, "FQZT"), 2);
    EXPECT_EQ(grantValue(4, "FQCS"), 0);
    // Grant 4 is closed now and no longer decides; the answer is no because nothing else grants.
    EXPECT_FALSE(ask(kDownload, 1));
    // The closed grant on the same volume does not stand in the way of a new one.
    addGrant(5, "D_VOL3", 1, 2, 0, 2);
    EXPECT_TRUE(ask(kDownload, 3));  // row 3 lies in volume 1 as well
    EXPECT_EQ(grantValue(5, "FQCS"), 1);
    EXPECT_EQ(grantValue(5, "FQZT"), 1);

    // A count below 0 is no use left: closed and refused, on the row and on the volume.
    run("DELETE FROM S_TMPRIGHT");
    addGrant(6, "D_FILE3", 1, 2, 0, -1);
    // The preview already refuses but must leave FQZT at 1; only the real question after it closes
    // the grant.
    EXPECT_FALSE(ask(kDownload, 1, "0", true));
    EXPECT_EQ(grantValue(6, "FQZT"), 1);
    EXPECT_FALSE(ask(kDownload, 1));
    EXPECT_EQ(grantValue(6, "FQZT"), 2);
    // Grant 6 on the row is closed, so the question goes on to the volume. There the count of -2
    // is also set to 0 when the grant is closed.
    addGrant(7, "D_VOL3", 1, 2, 0, -2);
    EXPECT_FALSE(ask(kDownload, 1));
    EXPECT_EQ(grantValue(7, "FQZT"), 2);
    EXPECT_EQ(grantValue(7, "FQCS"), 0);

    // Another way of granting refuses.
    run("DELETE FROM S_TMPRIGHT");
    // 5 is neither counting nor a period. The three uses do not help, and they are not touched.
    addGrant(8, "D_FILE3", 1, 2, 5, 3);
    EXPECT_FALSE(ask(kDownload, 1));
    EXPECT_EQ(grantValue(8, "FQCS"), 3);
}

// A use that cannot be written is no use: the grant refuses, and it still decides.
TEST_P(EFileRights, AUseThatCannotBeRecordedIsRefused)
{
    // The default would grant the download if the grant were passed over, so a no shows that the
    // grant has decided.
    setRights({{2, "11111"}}, {}, {});
    addGrant(1, "D_FILE3", 1, 2, 0, 2);
    // The trigger makes each UPDATE fail while reading still works: the grant is found, but its
    // use cannot be written. PostgreSQL needs a function for this, while SQLite raises the error
    // in the trigger body.
    if (isPostgres()) {
        run("CREATE FUNCTION refuse_update() RETURNS trigger LANGUAGE plpgsql AS "
            "'BEGIN RAISE EXCEPTION ''read only''; END'");
        run("CREATE TRIGGER refuse_update BEFORE UPDATE ON S_TMPRIGHT FOR EACH ROW EXECUTE FUNCTION refuse_update()");
    } else {
        run("CREATE TRIGGER refuse_update BEFORE UPDATE ON S_TMPRIGHT BEGIN SELECT RAISE(ABORT, 'read only'); END");
    }
    EXPECT_FALSE(ask(kDownload, 1));
    EXPECT_EQ(grantValue(1, "FQCS"), 2);
    EXPECT_FALSE(ask(kDownload, 1, "0", true));  // the preview writes nothing and refuses
    // PostgreSQL wants the table named when a trigger is dropped, and SQLite does not take it.
    // With the trigger gone the same grant works and its count goes from 2 to 1.
    run("DROP TRIGGER refuse_update" + QString(isPostgres() ? " ON S_TMPRIGHT" : ""));
    EXPECT_TRUE(ask(kDownload, 1));
    EXPECT_EQ(grantValue(1, "FQCS"), 1);
}

TEST_P(EFileRights, TemporaryGrantsGoBeforeRefusals)
{
    // File 1 is refused twice, by the rule on its volume and by its own record, and the grant has
    // to beat both.
    setRights({}, {{"D_VOL3", 1, 10, "QZH='1'", "22222"}}, {{"D_FILE3", 1, 1, 10, "22222"}});
    addGrant(1, "D_FILE3", 1, 2, 0, 2);
    EXPECT_TRUE(ask(kDownload, 1));
    // Kind 4 opens printing through the volume. Borrowing has no grant of its kind, so it still
    // meets the refusals.
    addGrant(2, "D_VOL3", 1, 4, 0, 2);
    EXPECT_TRUE(ask(kPrint, 1));
    EXPECT_FALSE(ask(kBorrow, 1));
}

TEST_P(EFileRights, PeriodGrants)
{
    setRights({}, {}, {});
    // The periods are laid around the server's time with a margin of a day or more, so the time
    // the test takes does not change an answer.
    const QDateTime now = GetServerTime(db(), clock);
    // Asked one day before it starts: closed, refused.
    addGrant(1, "D_FILE3", 1, 2, 1, 0, now.addDays(1), now.addDays(3));
    EXPECT_FALSE(ask(kDownload, 1));
    EXPECT_EQ(grantValue(1, "FQZT"), 2);
    EXPECT_FALSE(ask(kDownload, 1));
    // Within its period: granted as often as asked.
    addGrant(2, "D_FILE3", 1, 2, 1, 0, now.addDays(-1), now.addDays(1));
    EXPECT_TRUE(ask(kDownload, 1));
    EXPECT_TRUE(ask(kDownload, 1));
    EXPECT_EQ(grantValue(2, "FQZT"), 1);
    // After it: closed.
    run("DELETE FROM S_TMPRIGHT");
    addGrant(3, "D_VOL3", 1, 2, 1, 0, now.addDays(-3), now.addDays(-1));
    EXPECT_FALSE(ask(kDownload, 1));
    EXPECT_EQ(grantValue(3, "FQZT"), 2);
    addGrant(4, "D_VOL3", 1, 2, 1, 0, now.addDays(-3), now.addDays(2));
    EXPECT_TRUE(ask(kDownload, 1));
}

// A period ends before its ENDDATE on the row and with it on the volume: asked at the very
// second of ENDDATE, the row's grant is closed and the volume's grants.
TEST_P(EFileRights, APeriodEndsBeforeEndDateOnTheRowAndWithItOnTheVolume)
{
    setRights({}, {}, {});
    const struct {
        const char* table;
        bool granted;
    } cases[] = {{"D_FILE3", false}, {"D_VOL3", true}};
    for (const auto& c : cases) {
        // The server's second must not change between the grant and the ask; a few tries
        // find a second that holds both.
        bool sameSecond = false;
        // If the period ends at 10:00:00 and the question is put at 10:00:01, the answer says
        // nothing about the boundary. Such an attempt is dropped and made again with a new grant.
        for (int attempt = 0; attempt < 5 && !sameSecond; ++attempt) {
            run("DELETE FROM S_TMPRIGHT");
            const QDateTime t = GetServerTime(db(), clock);
            addGrant(1, c.table, 1, 2, 1, 0, t.addDays(-1), t);
            const bool answer = ask(kDownload, 1);
            // Read after the question: the same second before and after means that the question
            // was put within it.
            if (GetServerTime(db(), clock) != t)
                continue;
            sameSecond = true;
            EXPECT_EQ(answer, c.granted) << c.table;
            EXPECT_EQ(grantValue(1, "FQZT"), c.granted ? 1 : 2) << c.table;
        }
        // Without this the test would pass without having checked anything when no attempt fits
        // into one second.
        EXPECT_TRUE(sameSecond) << c.table;
    }
}

// Two clients, each with its own connection, use one temporary grant at the same moment: no
// use is taken twice and none is lost.
TEST_P(EFileRights, TwoClientsUseOneGrant)
{
    // Each thread arrives at the barrier twice in a round: once to start it and once when its part
    // is done. The three are the two clients and this thread.
    const int rounds = 20;
    std::barrier sync(3);
    std::atomic<int> granted{0};
    std::atomic<int> failures{0};
    // The client builds its connection, prompter, clock and state inside its own thread. It shares
    // with the others only the barrier, the counters and the user it copies.
    auto client = [&] {
        TDM_Conn conn;
        const bool connected = conn.Connect(testDb->connString(), testDb->programDir());
        // A client without a connection still walks through every round, because leaving early
        // would keep the other two waiting at the barrier for ever.
        if (!connected)
            ++failures;
        ScriptedPrompter p;
        FakeClock c;
        ProgramEnd e;
        AppState st;
        st.CurrentUser = state.CurrentUser;
        Session session{conn, p, c, e, testDb->programDir()};
        session.state = &st;
        for (int i = 0; i < rounds; ++i) {
            sync.arrive_and_wait();  // the grant of the round is in place
            if (connected) {
                bool ok = false;
                if (HasEFileRight(session, kDownload, QStringLiteral("D_FILE3"), QStringLiteral("1"), false,
                                  QStringLiteral("0"), &ok))
                    ++granted;
                // A failure also answers false, so it is counted apart and cannot pass for a fair
                // refusal.
                if (!ok)
                    ++failures;
            }
            sync.arrive_and_wait();  // the round is counted
        }
    };
    // With no standing rights, only the grant can say yes.
    setRights({}, {}, {});
    std::thread a(client), b(client);
    for (int i = 0; i < rounds; ++i) {
        // With 1 use exactly one client may win, and with 2 both must. The count has to end at 0
        // either way.
        const int uses = 1 + i % 2;  // the last use, or two uses for two clients
        run("DELETE FROM S_TMPRIGHT");
        addGrant(i + 1, "D_FILE3", 1, 2, 0, uses);
        // Reset while both clients wait for the round to start, so no answer can be lost or
        // counted in the wrong round.
        granted = 0;
        sync.arrive_and_wait();
        // Returns only when both clients have answered, so the number read next is final.
        sync.arrive_and_wait();
        // EXPECT lets the loop go on. Leaving the function here would destroy running threads,
        // which ends the program.
        EXPECT_EQ(granted.load(), uses) << "round " << i;
        EXPECT_EQ(grantValue(i + 1, "FQCS"), 0) << "round " << i;
    }
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
}

PELOR_BOTH_BACKENDS(EFileRights);
