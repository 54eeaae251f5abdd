// SPDX-License-Identifier: GPL-3.0-or-later
#include "loan_fixture.h"

#include "core/schema/ArchiveTypeTables.h"
#include "core/DbRoutines.h"
#include "core/schema/Ensure.h"

namespace pelor::test {

namespace {

// Fills a fresh database with a small archive for the loan tests: two archive types, two fonds, a
// tree of groups, users, volumes and files. SetUp builds on the rights fixture and creates tables
// before the rows that need them, logging in last. The other methods add grants, rules, loans and
// settings to that base, or make the database refuse a statement so that a test can watch a
// failure. The column list here is shared by the volume and file tables.
QList<FieldDef> archiveColumns()
{
    return {
        {"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
        {"PID", "父ID", 3, 0, 0, 0, 1, 21, 0},
        {"KEYWORD", "档号", 1, 64, 0, 0, 0, 0, 0},
        {"TITLE", "题名", 1, 254, 0, 0, 0, 0, 0},
        {"QZH", "全宗号", 1, 16, 0, 0, 0, 0, 0},
        {"BGQX", "保管期限", 1, 16, 0, 0, 0, 0, 0},
        {"GDFS", "归档份数", 3, 0, 0, 0, 0, 0, 0},
        {"ATTR", "属性", 3, 0, 0, 0, 1, 21, 0},
        {"STATUS", "状态", 3, 0, 0, 0, 1, 21, 0},
        {"CREATOR", "创建者", 1, 38, 0, 0, 1, 21, 0},
        {"CREATETIME", "创建时间", 11, 0, 0, 0, 1, 21, 0},
    };
}

}  // namespace

void LoanDb::SetUp()
{
    RightsDb::SetUp();
    // A skip or fatal failure in the base SetUp returns only from there; without this check the
    // statements below would run with no usable connection.
    if (IsSkipped() || HasFatalFailure())
        return;
    defineTables({"S_DALX", "S_TMPRIGHT", "S_GZOPER", "S_DAOPER", "S_MROPER", "S_BORROW", "S_BORROWMLS"});
    if (HasFatalFailure())
        return;
    // addLoan writes this column, so it has to exist before a test adds a loan.
    ASSERT_TRUE(EnsureColumn(s(), "S_BORROW", "QZH", "全宗号", 1, 20, true));
    // Leaves the two types inserted next as the only ones, so their fixed ids can't collide with
    // existing rows.
    run("DELETE FROM S_DALX");
    run("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) VALUES(1,3,'文书档案',0,1,0,0,0)");
    run("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) VALUES(2,5,'照片档案',0,0,0,0,0)");
    ASSERT_TRUE(CreateArchiveTypeTables(s(), "3", "文书档案"));
    ASSERT_TRUE(CreateArchiveTypeTables(s(), "5", "照片档案"));
    // Type 3 has volumes (HASVOL 1) and gets a volume and a file table; type 5 has none and gets a
    // file table only.
    defineCatalogedTable("D_VOL3", archiveColumns());
    defineCatalogedTable("D_FILE3", archiveColumns());
    defineCatalogedTable("D_FILE5", archiveColumns());
    if (HasFatalFailure())
        return;

    addFonds(1, "001", "本单位");
    addFonds(2, "002", "下属单位");
    // The groups form a chain, 总部 over 行政部 over 办公室, with 档案室 directly under 总部. u2 sits at the
    // bottom of the chain and u1 in 档案室.
    addGroup(kHeadOffice, 0, "001", 1, "总部");
    addGroup(kAdminDept, kHeadOffice, "001", 2, "行政部");
    addGroup(kOffice, kAdminDept, "001", 3, "办公室");
    addGroup(kArchiveRoom, kHeadOffice, "001", 4, "档案室");
    // Same name as the head office but in fonds 002, so a group's name alone doesn't identify it.
    addGroup(5, 0, "002", 5, "总部");
    // The account may already be there from the base setup; adding it again would duplicate it.
    if (count("S_USER", "USERCODE='ROOT'") == 0)
        addUser(1, -1, "ROOT");
    addUser(kU1, kArchiveRoom, "u1");
    addUser(kU2, kOffice, "u2");
    addUser(kU3, 0, "u3");
    // The apostrophe in this code breaks any SQL that pastes a user code in without escaping it.
    addUser(kQuoted, kOffice, "u'2");
    run("UPDATE S_USER SET CARD='C002', USERNAME='张二' WHERE DID=?", {kU2});

    const QString created = "2026-01-01 08:00:00";
    // PID -1 marks a record without a parent. In the files of type 3 below, PID is the volume's
    // DID: files 1 and 2 lie in volume 1, file 3 in volume 2.
    run("INSERT INTO D_VOL3(DID,PID,KEYWORD,TITLE,QZH,BGQX,GDFS,ATTR,STATUS,CREATOR) VALUES"
        "(1,-1,'001-WS-1','卷一','001','永久',2,0,0,'u1'),(2,-1,'001-WS-2','卷二','001','长期',1,0,0,'u1')");
    run("INSERT INTO D_FILE3(DID,PID,KEYWORD,TITLE,QZH,BGQX,GDFS,ATTR,STATUS,CREATOR) VALUES"
        "(1,1,'001-WS-1-1','文件一','001','永久',1,0,0,'u1'),(2,1,'001-WS-1-2','文件二','001','永久',1,0,0,'u1'),"
        "(3,2,'001-WS-2-1','文件三','001','长期',1,0,0,'u2')");
    // These files have no volume above them, and the second belongs to fonds 002 while the rest of
    // the records are in 001.
    run("INSERT INTO D_FILE5(DID,PID,KEYWORD,TITLE,QZH,BGQX,GDFS,ATTR,STATUS,CREATOR) VALUES"
        "(1,-1,'001-ZP-1','照片一','001','永久',3,0,0,'u1'),(2,-1,'002-ZP-1','照片二','002','永久',1,0,0,'u1')");
    // Rows of other features in the settings table of type 3.
    run("INSERT INTO D_PATHCONFIG3(DID,PATHNAME,PATHVALUE,BZ) VALUES(1,'2_ZZ','AJH',''),(2,'1_FL','FLH',''),"
        "(3,'UPDATED','1','')");
    logIn(kU1);
}

int LoanDb::addGrant(const GrantRow& g)
{
    // Numbering by row count works because rights rows are only added one by one or cleared all
    // together by clearRights, after which ids start at 1 again.
    const int did = count("S_TMPRIGHT") + 1;
    // An open start or end is passed as an invalid QDateTime and stored as NULL.
    run("INSERT INTO S_TMPRIGHT(DID,SRCTENNAME,PID,QXLX,GID,SQRDM,CLJG,FQZT,FQFS,FQCS,FRMDATE,ENDDATE) "
        "VALUES(?,?,?,?,?,?,?,?,?,?,?,?)",
        {did, g.table, g.pid, g.qxlx, g.gid, g.requester, g.approval, g.valid, g.mode, g.uses,
         g.from.isValid() ? QVariant(g.from) : QVariant(QMetaType(QMetaType::QDateTime)),
         g.to.isValid() ? QVariant(g.to) : QVariant(QMetaType(QMetaType::QDateTime))});
    return did;
}

void LoanDb::addRule(const QString& table, int isUser, int gid, const QString& mask, const QString& condition)
{
    const int did = count("S_GZOPER") + 1;
    run("INSERT INTO S_GZOPER(DID,SRCTBL,ISUSER,GID,QX,GZ,BZ) VALUES(?,?,?,?,?,?,'0')",
        {did, table, isUser, gid, mask, condition});
}

void LoanDb::addRecordRight(const QString& table, int isUser, int gid, const QString& mask, int pid)
{
    const int did = count("S_DAOPER") + 1;
    run("INSERT INTO S_DAOPER(DID,SRCTBL,ISUSER,GID,QX,PID) VALUES(?,?,?,?,?,?)", {did, table, isUser, gid, mask, pid});
}

void LoanDb::addDefault(int libCode, int dbType, const QString& mask)
{
    const int did = count("S_MROPER") + 1;
    run("INSERT INTO S_MROPER(DID,LIBCODE,DBTYPE,QX) VALUES(?,?,?,?)", {did, libCode, dbType, mask});
}

void LoanDb::clearRights()
{
    for (const char* t : {"S_TMPRIGHT", "S_GZOPER", "S_DAOPER", "S_MROPER"})
        run(QStringLiteral("DELETE FROM ") + QLatin1String(t));
}

// Each loan is of record 1 of type 3, lent to u2 in fonds 001; a test varies only the state and
// the times. isyy and returned are bound just as given, so the caller chooses between a value and
// NULL.
void LoanDb::addLoan(int did, const QVariant& isyy, const QDateTime& due, const QVariant& returned,
                     const QDateTime& renewed, const QDateTime& from, const QDateTime& until)
{
    // An invalid time becomes a null that still carries the date-time type, so the driver knows
    // what it is binding.
    const auto time = [](const QDateTime& t) {
        return t.isValid() ? QVariant(t) : QVariant(QMetaType(QMetaType::QDateTime));
    };
    run("INSERT INTO S_BORROW(DID,PID,LIBCODE,JYRDM,ISYY,YJGHSJ,SJGHSJ,XJSJ,YYSJ,YYYXSJ,QZH) "
        "VALUES(?,1,3,'u2',?,?,?,?,?,?,'001')",
        {did, isyy, time(due), returned, time(renewed), time(from), time(until)});
}

// Makes the database refuse matching statements: what is the trigger event, such as INSERT, and
// condition is SQL over the NEW or OLD row. The trigger's name is fixed, and SQLite keeps trigger
// names unique in the whole database, so call this once per test.
void LoanDb::failOn(const QString& what, const QString& table, const QString& condition)
{
    // After the refusal PostgreSQL rejects everything until the open transaction is rolled back,
    // whereas SQLite's ABORT undoes just the one statement and keeps the transaction going.
    if (isPostgres()) {
        run(QStringLiteral("CREATE OR REPLACE FUNCTION pelor_refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                           "'refused'; END $$ LANGUAGE plpgsql"));
        run(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 FOR EACH ROW WHEN (%3) EXECUTE FUNCTION "
                           "pelor_refuse()")
                .arg(what, table, condition));
    } else {
        run(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT,'refused'); END")
                .arg(what, table, condition));
    }
}

QDateTime LoanDb::serverNow() { return GetServerTime(db(), clock); }

void LoanDb::setSetting(int typeCode, const QString& key, const QString& value)
{
    const QString table = QStringLiteral("D_PATHCONFIG") + QString::number(typeCode);
    // Deleting first makes this a replace, so a key never has two rows.
    run(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE PATHNAME=?"), {key});
    // The offset keeps clear of the rows SetUp inserted with ids 1 to 3; the first new key finds
    // three rows and gets 103.
    run(QStringLiteral("INSERT INTO ") + table + QStringLiteral("(DID,PATHNAME,PATHVALUE,BZ) VALUES(?,?,?,'')"),
        {count(table) + 100, key, value});
}

void LoanDb::addBorrowRow(const QVariantMap& columns)
{
    QStringList marks;
    QVariantList values;
    // The map iterates in key order, the same order keys() returns, so each value lines up with
    // its column. DID and TITLE give (DID,TITLE) VALUES(?,?). The map needs at least one entry to
    // form valid SQL.
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        marks << QStringLiteral("?");
        values << it.value();
    }
    run(QStringLiteral("INSERT INTO S_BORROW(") + columns.keys().join(QLatin1Char(',')) + QStringLiteral(") VALUES(")
            + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
        values);
}

}  // namespace pelor::test
