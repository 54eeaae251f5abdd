// SPDX-License-Identifier: GPL-3.0-or-later
// The schema upgrade of every start, on databases made by the first use and on databases that
// look like those of earlier versions.
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/Startup.h"
#include "core/schema/ArchiveTypeTables.h"
#include "core/schema/FirstUse.h"
#include "core/schema/SchemaStartup.h"
#include "core/schema/SchemaWork.h"
#include "core/schema/Upgrade.h"
#include "schema_probe.h"
#include "schema_snapshot.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace pelor;
using namespace pelor::test;

namespace {

// Runs the schema upgrade on a system database made by the first-use code and reads back real
// columns, catalogue rows and prompts. Some tests upgrade it as it is; others first drop tables,
// narrow columns or add half of a change. Several upgrade again and compare, because the upgrade
// runs at every start and must then find nothing to do. Failures show in two ways: a failed table
// or storeroom conversion is prompted and the later steps still run, while an error ends the
// upgrade and the start.
class UpgradeTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(CreateSystemDatabase(session(), {[] { return QStringLiteral("pw"); }, true}))
            << qPrintable(prompter.texts().join(" | "));
    }

    void upgrade()
    {
        QString error;
        // A failed assertion here returns from this helper only; the calling test is marked as
        // failed but runs on.
        ASSERT_TRUE(UpgradeSchema(session(), &error)) << qPrintable(error);
    }

    QStringList columns(const QString& table)
    {
        QStringList out;
        // Names are lowered because PostgreSQL folds unquoted names to lower case while SQLite
        // keeps them as written. The order of the columns is kept, and tests rely on it.
        for (const ColumnInfo& c : ReadColumns(db(), table))
            out << c.name.toLower();
        return out;
    }
    QString columnType(const QString& table, const QString& column)
    {
        // A missing column gives an empty string, which differs from what type() returns, so a
        // comparison fails instead of passing by accident.
        for (const ColumnInfo& c : ReadColumns(db(), table))
            if (c.name.compare(column, Qt::CaseInsensitive) == 0)
                return c.type;
        return {};
    }
    // "did fieldname chname type length notinweb fcattr mask" of one catalogue row.
    QString catalogueRow(const QString& catalogue, const QString& field)
    {
        // The field name is matched exactly, case included, unlike in columnType. A missing row
        // gives an empty string.
        for (const CatalogueRow& r : ReadCatalogue(db(), catalogue))
            if (r.field.fieldName == field)
                return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                    .arg(r.did).arg(r.field.fieldName, r.field.chName)
                    .arg(r.field.fieldType).arg(r.field.length).arg(r.field.notInWeb)
                    .arg(r.field.fcAttr).arg(r.readOnlyCols);
        return {};
    }
    QString type(int fieldType, int length = 0)
    {
        // Expected types come from the dialect itself, so the tests hold on both databases without
        // naming SQL types. The dialect's text is made to follow a column name directly, hence the
        // trimming.
        return db().dialect().columnType(fieldType, QString::number(length)).trimmed();
    }
};

const QString kMask = QStringLiteral("1101000000000000");

}  // namespace

TEST_P(UpgradeTest, FirstUpgradeAddsWhatTheFirstUseLeftOut)
{
    // Tables and columns are recorded before the upgrade; what it added is found below by taking
    // these away.
    const QStringList tablesBefore = TableNames(db());
    QHash<QString, QStringList> columnsBefore;
    for (const QString& t : tablesBefore)
        columnsBefore[t] = columns(t);

    upgrade();
    EXPECT_TRUE(prompter.shown().isEmpty()) << qPrintable(prompter.texts().join(" | "));

    // The tables.
    QStringList added;
    for (const QString& t : TableNames(db()))
        if (!tablesBefore.contains(t))
            added << t;
    // This table comes alone. The fifteen names below each bring a catalogue table with the prefix
    // f_ as well, which makes 31 new tables in all.
    QStringList want = {"s_efile_state"};
    for (const char* t : {"S_QGNB", "S_NETUTILLOG", "S_TBLSETTIME", "S_BORROWMLS", "S_AUTOUPDATE",
                          "S_LEADSP", "S_LEADGROUP", "S_TBLADDZERO", "S_TBLREQUESTINFO",
                          "S_TBLSENDINFO", "S_TBLSENDINFOSET", "S_ZZZDSZ", "S_KUFANG", "S_MIJIJIA",
                          "S_MIJIJIADATA"})
        want << QString::fromLatin1(t).toLower() << "f_" + QString::fromLatin1(t).toLower();
    // Only the expected list is sorted, so TableNames has to deliver its names in the same order.
    want.sort();
    EXPECT_EQ(added, want);
    EXPECT_EQ(count("S_ALL"), 75);

    // The columns of the tables that were there.
    QHash<QString, QStringList> wantColumns = {
        {"s_borrow", {"qzh", "spbz", "islost", "lostdate", "lostcode", "lostname", "isqualificated"}},
        {"s_login", {"qzh"}}, {"s_log", {"qzh"}}, {"s_tmpright", {"spyj"}},
        {"s_user", {"inixml"}}, {"s_vfm", {"vfmxml"}}};
    for (const QString& t : tablesBefore) {
        QStringList now = columns(t);
        // Taking the old columns away leaves the new ones in their order. A table without an entry
        // in wantColumns gets an empty list there and so must not have changed.
        for (const QString& c : columnsBefore[t])
            now.removeOne(c);
        SCOPED_TRACE(qPrintable(t));
        if (t == QLatin1String("s_report"))  // the report-template columns
            EXPECT_TRUE(now.contains("defkind") && now.contains("paramkind") && now.contains("sqlparam"))
                << qPrintable(now.join(','));
        else
            EXPECT_EQ(now, wantColumns.value(t));
    }
    // The two added columns stand behind the nine that the table is created with, which agrees
    // with their catalogue numbers 10 and 11 below.
    EXPECT_EQ(columns("S_TBLSENDINFO").mid(9), (QStringList{"efileright", "yyright"}));
    EXPECT_EQ(columnType("S_BORROW", "LOSTDATE"), type(11));
    // The real column is 20 wide while its catalogue row below says 16; the two lengths are
    // separate values, and both are checked.
    EXPECT_EQ(columnType("S_BORROW", "QZH"), type(1, 20));
    EXPECT_EQ(columnType("S_BORROW", "LOSTNAME"), type(1, 24));
    EXPECT_EQ(columnType("S_USER", "INIXML"), type(15));
    EXPECT_EQ(columnType("S_TBLSENDINFO", "EFILERIGHT"), type(3));
    // Only the number is given, so the value read back can come only from the column's default.
    run("INSERT INTO S_BORROW(DID) VALUES(1)");
    EXPECT_EQ(db().scalar("SELECT ISQUALIFICATED FROM S_BORROW WHERE DID=1").toString(),
              QStringLiteral("否"));

    // Their catalogue rows.
    const QStringList borrow = {"33 QZH 全宗号 1 16 0 0 " + kMask, "34 SPBZ 审批标志 1 16 0 21 " + kMask,
                                "35 ISLOST 是否丢失 1 2 0 21 " + kMask, "36 LOSTDATE 确认丢失时间 11 0 0 0 " + kMask,
                                "37 LOSTCODE 确认丢失操作员代码 1 12 0 21 " + kMask,
                                "38 LOSTNAME 确认丢失操作员 1 24 0 0 " + kMask,
                                "39 ISQUALIFICATED 无法确认 1 2 0 0 " + kMask};
    QStringList got;
    for (const char* f : {"QZH", "SPBZ", "ISLOST", "LOSTDATE", "LOSTCODE", "LOSTNAME", "ISQUALIFICATED"})
        got << catalogueRow("F_S_BORROW", f);
    EXPECT_EQ(got, borrow);
    EXPECT_EQ(catalogueRow("F_S_LOGIN", "QZH"), "9 QZH 全宗号 1 16 0 0 " + kMask);
    EXPECT_EQ(catalogueRow("F_S_LOG", "QZH"), "14 QZH 全宗号 1 16 0 0 " + kMask);
    EXPECT_EQ(catalogueRow("F_S_TMPRIGHT", "SPYJ"), "25 SPYJ 审批意见 1 100 0 0 " + kMask);
    EXPECT_EQ(catalogueRow("F_S_TBLSENDINFO", "EFILERIGHT"), "10 EFILERIGHT 文件查阅权限 3 100 0 0 " + kMask);
    EXPECT_EQ(catalogueRow("F_S_TBLSENDINFO", "YYRIGHT"), "11 YYRIGHT 预约权限 3 100 0 0 " + kMask);
    EXPECT_EQ(catalogueRow("F_S_USER", "INIXML"), "21 INIXML 用户个性设置XML文件 15 0 1 21 " + kMask);
    EXPECT_EQ(catalogueRow("F_S_VFM", "VFMXML"), "5 VFMXML 界面设置XML文件 15 0 1 21 " + kMask);
    // Words are counted from 0, so word 4 of "did fieldname chname type length ..." is the length.
    // This works as long as the displayed name holds no space.
    EXPECT_EQ(catalogueRow("F_S_USER", "PASSWD").section(' ', 4, 4), "80");
    // The sealed passwords of outside servers fit their columns.
    EXPECT_EQ(catalogueRow("F_S_FWQPZ", "PASSWD").section(' ', 4, 4), "400");
    EXPECT_EQ(catalogueRow("F_S_AUTOUPDATE", "FTPPASSWORD").section(' ', 4, 4), "400");

    // The function rows and the storage-rule table.
    Query q(db());
    // Two rows share this name: 99995 at the top with parent 0, and 99996 below it with parent
    // 99995.
    ASSERT_TRUE(q.open("SELECT DID,PID,ISXTGN FROM S_XTGN WHERE GNMC='档案类型修改权限' ORDER BY DID"));
    QStringList fn;
    for (; !q.eof(); q.next())
        fn << q.text("DID") + "/" + q.text("PID") + "/" + q.text("ISXTGN");
    EXPECT_EQ(fn, (QStringList{"99995/0/1", "99996/99995/0"}));
    EXPECT_EQ(count("S_XTGN", "GNMC='BS查看收集整编数据'"), 1);
    Query rule(db());
    // The storage-rule table has no f_ table of its own, and its entry names the table itself as
    // FIELDTBL.
    ASSERT_TRUE(rule.open("SELECT * FROM S_ALL WHERE TBLENNAME='S_EFILE_STATE'"));
    ASSERT_FALSE(rule.eof());
    EXPECT_EQ(rule.text("TBLCHNAME"), QStringLiteral("原文件存储设置"));
    EXPECT_EQ(rule.text("FIELDTBL"), QStringLiteral("S_EFILE_STATE"));
    EXPECT_EQ(rule.integer("TBLATTR"), 0);
    EXPECT_EQ(rule.integer("TBLTYPE"), 0);
    EXPECT_EQ(columns("S_EFILE_STATE"), (QStringList{"did", "savepth", "dirpathtype", "filenametype",
                                                      "maindirbyarchivename", "dirpath", "filenamepath"}));
    EXPECT_EQ(columnType("S_EFILE_STATE", "DIRPATH"), type(1, 1000));
    EXPECT_TRUE(columns("S_KUFANG").contains("boxtype"));
}

TEST_P(UpgradeTest, LaterStartsChangeOnlyEmptyRuleNotes)
{
    upgrade();
    // One note is left null and one is filled: the upgrade turns the first into 0 and must leave
    // the second alone.
    run("INSERT INTO S_GZOPER(DID,GID) VALUES(1,3)");
    run("INSERT INTO S_GZOPER(DID,GID,BZ) VALUES(2,3,'x')");
    const QStringList before = SchemaSnapshot(db());
    upgrade();
    upgrade();
    // The snapshot was taken while note 1 was still empty, and yet no difference is expected: it
    // does not cover this value, so the notes are checked separately below.
    EXPECT_EQ(SnapshotDiff(before, SchemaSnapshot(db())), QStringList());
    EXPECT_EQ(db().scalar("SELECT BZ FROM S_GZOPER WHERE DID=1").toString(), QStringLiteral("0"));
    EXPECT_EQ(db().scalar("SELECT BZ FROM S_GZOPER WHERE DID=2").toString(), QStringLiteral("x"));
    EXPECT_TRUE(prompter.shown().isEmpty()) << qPrintable(prompter.texts().join(" | "));
}

// A database that has every sign is not locked: a start finds it so while another client holds
// a long write, and goes on without waiting for it.
TEST_P(UpgradeTest, NothingToChangeTakesNoLock)
{
    // A database fresh from the first use still lacks the additions, so it counts as work.
    EXPECT_TRUE(UpgradeHasWork(session()));
    upgrade();
    EXPECT_FALSE(UpgradeHasWork(session()));
    // An empty rule note is work again.
    run("INSERT INTO S_GZOPER(DID,GID) VALUES(1,3)");
    EXPECT_TRUE(UpgradeHasWork(session()));
    upgrade();
    EXPECT_FALSE(UpgradeHasWork(session()));

    // Another client holds the writer's lock (a write transaction on SQLite, the schema lock on
    // PostgreSQL), as a long write would.
    const QString name = QStringLiteral("long-writer-%1").arg(int(backend()));
    {
        // The second connection lives in an inner block because Qt wants all connection and query
        // objects gone before removeDatabase. PostgreSQL clones the settings of the first
        // connection; SQLite opens the same database file again.
        QSqlDatabase other = isPostgres() ? QSqlDatabase::cloneDatabase(db().handle(), name)
                                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        if (!isPostgres())
            other.setDatabaseName(db().handle().databaseName());
        ASSERT_TRUE(other.open());
        QSqlQuery hold(other);
        if (isPostgres()) {
            // An advisory lock taken this way belongs to the session and outlasts single
            // statements, so it is still held while upgrade() runs.
            ASSERT_TRUE(hold.exec(QStringLiteral("SELECT pg_advisory_lock(%1)").arg(kSchemaWriterLock)));
        } else {
            // IMMEDIATE takes SQLite's write lock at once; a plain BEGIN would wait for the first
            // write to take it.
            ASSERT_TRUE(hold.exec(QStringLiteral("BEGIN IMMEDIATE")));
            ASSERT_TRUE(hold.exec(QStringLiteral("UPDATE S_GZOPER SET GID=4 WHERE DID=1")));
        }
        QElapsedTimer timer;
        timer.start();
        upgrade();
        // The lock is still held here, so an upgrade that asked for it would wait or fail. The
        // generous limit only has to tell waiting from not waiting.
        EXPECT_LT(timer.elapsed(), 5000);
        if (isPostgres())
            hold.exec(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(kSchemaWriterLock));
        else
            hold.exec(QStringLiteral("ROLLBACK"));
        // The statement is finished before its connection is closed, as it must not stay active on
        // it.
        hold.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// The signs are the real columns and rows: half of an addition is completed, never doubled,
// and never stops the upgrade.
TEST_P(UpgradeTest, HalfAddedColumnsAreCompleted)
{
    // A column without its catalogue row, a row without its column, and a fixed number taken.
    run(db().dialect().addColumn("S_BORROW", "QZH" + db().dialect().columnType(1, "20")));
    run("INSERT INTO F_S_VFM(DID,FIELDNAME,CHNAME,FIELDTYPE,LENGTH) VALUES(5,'VFMXML','界面设置XML文件',15,0)");
    // Number 34 is the one SPBZ gets on an untouched database.
    run("INSERT INTO F_S_BORROW(DID,FIELDNAME,CHNAME,FIELDTYPE,LENGTH) VALUES(34,'OTHER','其他',1,8)");
    upgrade();
    EXPECT_EQ(count("F_S_BORROW", "FIELDNAME='QZH'"), 1);
    EXPECT_EQ(catalogueRow("F_S_BORROW", "QZH").section(' ', 0, 0), "33");
    EXPECT_EQ(columns("S_BORROW").count("qzh"), 1);
    EXPECT_TRUE(columns("S_VFM").contains("vfmxml"));
    EXPECT_EQ(count("F_S_VFM", "FIELDNAME='VFMXML'"), 1);
    // Numbers stay unique: the rows behind the taken one move on.
    QList<int> dids;
    for (const CatalogueRow& r : ReadCatalogue(db(), "F_S_BORROW"))
        dids << r.did;
    // 25 rows from the first use, the OTHER row inserted above and the seven added fields make 33.
    EXPECT_EQ(dids.size(), 25 + 1 + 7);
    // A set drops duplicates, so equal sizes mean that no number occurs twice.
    EXPECT_EQ(QSet<int>(dids.begin(), dids.end()).size(), dids.size());

    const QStringList before = SchemaSnapshot(db());
    upgrade();
    EXPECT_EQ(SnapshotDiff(before, SchemaSnapshot(db())), QStringList());
}

TEST_P(UpgradeTest, NarrowPasswordColumnIsWidened)
{
    run("UPDATE F_S_USER SET LENGTH=32 WHERE FIELDNAME='PASSWD'");
    // The dialect returns an empty statement where it cannot change a column's type, as on SQLite.
    // There only the catalogue length is narrowed, and the real column keeps the width it was made
    // with.
    const QString narrow = db().dialect().alterColumnType("S_USER", "PASSWD", " varchar(32)");
    if (!narrow.isEmpty())
        run(narrow);
    upgrade();
    EXPECT_EQ(db().scalar("SELECT LENGTH FROM F_S_USER WHERE FIELDNAME='PASSWD'").toInt(), 80);
    // Where the kind can change a column's type the column is widened too.
    EXPECT_EQ(columnType("S_USER", "PASSWD"), type(1, 80));
    // A value of the full 80 characters has to be accepted; PostgreSQL rejects one longer than its
    // varchar column.
    run("UPDATE S_USER SET PASSWD=? WHERE DID=1", {QString(80, QLatin1Char('a'))});
}

TEST_P(UpgradeTest, ServerPasswordColumnsAreWidenedForTheirSealedForm)
{
    // The first upgrade is needed because S_AUTOUPDATE does not exist until then. The second one,
    // after the loop, does the widening.
    upgrade();
    for (const char* table : {"S_FWQPZ", "S_AUTOUPDATE"}) {
        const QString column = QLatin1String(table) == "S_FWQPZ" ? "PASSWD" : "FTPPASSWORD";
        // The table name is put into the text because a placeholder can stand only for a value,
        // not for an identifier.
        run(QStringLiteral("UPDATE F_%1 SET LENGTH=16 WHERE FIELDNAME=?").arg(table), {column});
        const QString narrow = db().dialect().alterColumnType(table, column, " varchar(16)");
        if (!narrow.isEmpty())
            run(narrow);
    }
    upgrade();
    EXPECT_EQ(catalogueRow("F_S_FWQPZ", "PASSWD").section(' ', 4, 4), "400");
    EXPECT_EQ(catalogueRow("F_S_AUTOUPDATE", "FTPPASSWORD").section(' ', 4, 4), "400");
    // Where the kind can change a column's type the column is widened too (SQLite keeps any
    // length in any text column).
    if (!db().dialect().alterColumnType("S_FWQPZ", "PASSWD", " varchar(16)").isEmpty()) {
        EXPECT_EQ(columnType("S_FWQPZ", "PASSWD"), type(1, 400));
        EXPECT_EQ(columnType("S_AUTOUPDATE", "FTPPASSWORD"), type(1, 400));
    }
    run("INSERT INTO S_FWQPZ(DID,PZNAME,PASSWD) VALUES(1,'a',?)", {QString(400, QLatin1Char('p'))});
    run("INSERT INTO S_AUTOUPDATE(DID,FTPPASSWORD) VALUES(1,?)", {QString(400, QLatin1Char('p'))});
}

TEST_P(UpgradeTest, OldStoreroomsAreRebuiltInTheNewLayout)
{
    upgrade();
    // The link table's name ends in the type code, so code 5 gives S_KFDADUIYING5.
    ASSERT_TRUE(CreateStoreroomLinkTable(session(), "5"));
    run("INSERT INTO S_KFDADUIYING5(DID,PID) VALUES(1,1)");
    run("INSERT INTO S_MIJIJIA(DID,PID,LIBCODE,CODE) VALUES(1,1,5,'A')");
    run("INSERT INTO S_MIJIJIADATA(DID,PID) VALUES(1,1)");
    // The new table is replaced by one without BOXTYPE, which is what an old layout looks like to
    // the upgrade.
    run("DROP TABLE S_KUFANG");
    run("CREATE TABLE S_KUFANG (DID int, CODE varchar(50), LIBCODE int)");
    // Type 7 never had a link table; a storeroom without a type has none either.
    run("INSERT INTO S_KUFANG VALUES(1,'K1',5)");
    run("INSERT INTO S_KUFANG VALUES(2,'K2',7)");
    run("INSERT INTO S_KUFANG(DID,CODE) VALUES(3,'K3')");
    upgrade();
    EXPECT_TRUE(prompter.shown().isEmpty()) << qPrintable(prompter.texts().join(" | "));
    EXPECT_TRUE(columns("S_KUFANG").contains("boxtype"));
    // The rebuild keeps no rows: the storerooms, their cabinets, the cabinet data and the link
    // table of type 5 are all emptied. Types without a link table must not make it fail.
    EXPECT_EQ(count("S_KUFANG"), 0);
    EXPECT_EQ(count("S_MIJIJIA"), 0);
    EXPECT_EQ(count("S_MIJIJIADATA"), 0);
    EXPECT_EQ(count("S_KFDADUIYING5"), 0);
}

TEST_P(UpgradeTest, FailedStoreroomConversionIsUndoneAndTheUpgradeGoesOn)
{
    upgrade();
    run("INSERT INTO S_MIJIJIA(DID,PID,LIBCODE,CODE) VALUES(1,1,5,'A')");
    run("DROP TABLE S_KUFANG");
    run("CREATE TABLE S_KUFANG (DID int, CODE varchar(50), LIBCODE int)");
    run("INSERT INTO S_KUFANG VALUES(1,'K1',5)");
    // The view takes the link table's name, so the conversion finds something to empty for type 5
    // and fails there.
    run("CREATE VIEW S_KFDADUIYING5 AS SELECT 1 AS X");  // its rows cannot be deleted
    // With this row gone the last step has something to do, and its return shows that the step was
    // reached after the failure.
    run("DELETE FROM F_S_VFM WHERE FIELDNAME='VFMXML'");
    upgrade();
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("升级库房表结构失败")});
    EXPECT_EQ(prompter.shown()[0].caption, QStringLiteral("提示"));
    EXPECT_FALSE(columns("S_KUFANG").contains("boxtype"));
    // The old table is back with its row, and the cabinet row is there too, so the conversion is
    // undone as a whole.
    EXPECT_EQ(count("S_KUFANG"), 1);
    EXPECT_EQ(count("S_MIJIJIA"), 1);
    EXPECT_EQ(count("F_S_VFM", "FIELDNAME='VFMXML'"), 1);  // the last step still ran
}

TEST_P(UpgradeTest, FailedTableIsReportedAndTheUpgradeGoesOn)
{
    // A view under the catalogue table's name keeps that table from being created.
    run("CREATE VIEW F_S_QGNB AS SELECT 1 AS X");
    upgrade();
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("创建全国年报出错！")));
    // The data table is missing as well: a table and its catalogue come together or not at all.
    EXPECT_FALSE(TableExists(db(), "S_QGNB"));
    // One less than the 75 of a full upgrade, as the failed table gets no entry; the other tables
    // are still added.
    EXPECT_EQ(count("S_ALL"), 74);
    EXPECT_TRUE(columns("S_VFM").contains("vfmxml"));
}

TEST_P(UpgradeTest, StepsWithoutTheirCatalogueAreSkipped)
{
    run("DROP TABLE F_S_TMPRIGHT");
    upgrade();
    // Without a catalogue to describe it the column is not added either, and no message is shown.
    EXPECT_FALSE(columns("S_TMPRIGHT").contains("spyj"));
    EXPECT_TRUE(prompter.shown().isEmpty()) << qPrintable(prompter.texts().join(" | "));
}

TEST_P(UpgradeTest, AnErrorEndsTheUpgradeAndTheStart)
{
    run("DROP TABLE S_GZOPER");
    Startup startup(session());
    // The wiring supplies the upgradeSchema step called next, so it has to come first. Going
    // through Startup instead of upgrade() also covers the message and the end request.
    WireSchemaSteps(startup);
    startup.upgradeSchema(startup.session());
    EXPECT_TRUE(programEnd.requested());
    EXPECT_EQ(programEnd.exitCode(), 1);
    ASSERT_EQ(prompter.shown().size(), 1);
    // Only the beginning is compared: the failing table's name is fixed, while the rest may differ
    // between the databases.
    EXPECT_TRUE(prompter.shown()[0].text.startsWith(QStringLiteral("数据库结构升级失败：S_GZOPER")))
        << qPrintable(prompter.shown()[0].text);
    EXPECT_EQ(prompter.shown()[0].caption, QStringLiteral("警告"));
    // The steps before the error stay done, none after it ran.
    EXPECT_TRUE(TableExists(db(), "S_KUFANG"));
    EXPECT_TRUE(columns("S_BORROW").contains("qzh"));
    // These checks rest on the order of the steps: storeroom tables and borrow columns come before
    // the rule notes in S_GZOPER, while the send-info rights, function rows, storage rules and
    // VFMXML come after. Moving a step across that point changes what is expected here.
    EXPECT_FALSE(columns("S_TBLSENDINFO").contains("efileright"));
    EXPECT_EQ(count("S_XTGN", "DID=99995"), 0);
    EXPECT_FALSE(TableExists(db(), "S_EFILE_STATE"));
    EXPECT_FALSE(columns("S_VFM").contains("vfmxml"));
}

// GoogleTest runs TEST_P cases only for an instantiated suite, so without this line none of the
// tests above would run.
PELOR_BOTH_BACKENDS(UpgradeTest);
