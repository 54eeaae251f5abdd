// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/SharedLookups.h"
#include "core/schema/SystemTables.h"
#include "rights_fixture.h"

#include <QRegularExpression>

using namespace pelor;
using namespace pelor::test;

TEST(AdapterAddress, Format)
{
    // Twelve hexadecimal digits are required, in either case. Eleven digits, a letter beyond F or
    // an empty text give an empty result and not a partial address.
    EXPECT_EQ(FormatAdapterAddress("0a1b2c3d4e5f"), "0A-1B-2C-3D-4E-5F");
    EXPECT_EQ(FormatAdapterAddress("0A1B2C3D4E5"), "");
    EXPECT_EQ(FormatAdapterAddress("0A1B2C3D4E5G"), "");
    EXPECT_EQ(FormatAdapterAddress(""), "");
    const QString mac = GetMacAddress();
    // A machine may have no usable adapter, so an empty answer is accepted; any other answer must
    // be six upper-case pairs joined by hyphens.
    EXPECT_TRUE(mac.isEmpty()
                || QRegularExpression("^([0-9A-F]{2}-){5}[0-9A-F]{2}$").match(mac).hasMatch())
        << mac.toStdString();
}

TEST(TimeWindow, Bounds)
{
    const QDateTime b(QDate(2026, 3, 1), QTime(8, 0));
    const QDateTime e(QDate(2026, 3, 1), QTime(17, 0));
    // Both ends belong to the window: 17:00:00 is inside and 17:00:01 is outside.
    EXPECT_TRUE(IsInTimeWindow(b, b, e));
    EXPECT_TRUE(IsInTimeWindow(e, b, e));
    EXPECT_FALSE(IsInTimeWindow(e.addSecs(1), b, e));
    EXPECT_FALSE(IsInTimeWindow(b.addSecs(-1), b, e));
    // The date is dropped, so 9:30 in 2031 and 9:30 in 1999 compare equal. The global login window
    // relies on this.
    EXPECT_EQ(TimeOfDay(QDateTime(QDate(2031, 5, 6), QTime(9, 30))),
              TimeOfDay(QDateTime(QDate(1999, 1, 2), QTime(9, 30))));
}

namespace {

class SharedLookups : public RightsDb {
protected:
    void SetUp() override
    {
        RightsDb::SetUp();
        // A skip or a failed ASSERT inside the base SetUp returns from that function alone, so it
        // must be looked up here before the tables are defined on a database that may not be
        // there.
        if (IsSkipped() || HasFatalFailure())
            return;
        defineTables({"S_TBLSETTIME", "S_DALX", "W_WJKGL", "S_ZTKML", "S_REPORT"});
        if (HasFatalFailure())
            return;
        defineArchiveTable("D_FILE3");
    }

    // A global window has setType 0 and userDid 0; a user's own window has setType 1 and the
    // user's DID. LOGINTYPE is written as 0 for both.
    void addWindow(int did, int setType, int userDid, const QDateTime& b, const QDateTime& e)
    {
        run("INSERT INTO S_TBLSETTIME(DID,LOGINTYPE,SETTIMEBEGIN,SETTIMEEND,SETTYPE,USERDID) VALUES(?,0,?,?,?,?)",
            {did, b, e, setType, userDid});
    }
};

// The default day, 2 April 2026, lies inside the own window of 1 to 3 April used below.
QDateTime at(int h, int m, int s, QDate d = QDate(2026, 4, 2)) { return QDateTime(d, QTime(h, m, s)); }

}  // namespace

TEST_P(SharedLookups, FondsListComparesWholeItems)
{
    addFonds(1, "1", "一");
    addFonds(2, "2", "二");
    addFonds(3, "11", "十一");
    // A fonds with an empty number is there to catch an empty right being taken as a match for it.
    addFonds(4, "", "无号");
    addGroup(1, 0, "1", 1, "总部");
    addUser(10, 1, "admin1");
    // Same group as admin1 but without the role, so the rights of role 5 must not reach this user.
    addUser(11, 1, "plain");
    addRole(5, "单全宗管理员");
    giveRole(10, 5);
    struct Case {
        const char* bz;
        const char* user;
        // 'sdssds' is no fonds number; it keeps the IN list from being empty, which would not be
        // valid SQL everywhere. The fonds follow in their own order, so "11,2" gives '2' before
        // '11'.
        const char* want;
        int matches;
    } cases[] = {
        {"11,2", "admin1", "('sdssds','2','11')", 2},  // fonds 1 is not a part of fonds 11
        {"11,2", "ADMIN1", "('sdssds','2','11')", 2},
        {" 1 , 11", "admin1", "('sdssds','1','11')", 2},
        {"1", "admin1", "('sdssds','1')", 1},
        {"", "admin1", "('sdssds')", 0},                // the empty fonds is never an item
        {"11,2", "plain", "('sdssds')", 0},             // no fonds right
        {"11,2", "x') OR ('1'='1", "('sdssds')", 0},
    };
    for (const Case& c : cases) {
        // The role right of the row before must go, or its fonds would be added to this row's
        // list.
        run("DELETE FROM S_ROLERIGHT");
        addRoleRight(5, 99998, 0, 0, QString::fromUtf8(c.bz));
        const QString list = GetUserFondsList(s(), QString::fromUtf8(c.user));
        EXPECT_EQ(list, c.want) << c.bz << " " << c.user;
        // The list goes into a real query, which shows that it is well formed and that its first
        // item matches no fonds.
        EXPECT_EQ(count("S_QZH", "QZH IN " + list), c.matches) << c.bz;
    }
}

TEST_P(SharedLookups, LoginTimeWindowAtAMoment)
{
    struct Case {
        const char* what;
        bool global;
        bool own;
        QDateTime now;
        // 0 means that no window applies, 1 that the moment is inside the window and 2 that it is
        // outside.
        int answer;
        const char* text;
    } cases[] = {
        {"no window", false, false, at(3, 0, 0), 0, ""},
        {"global inside", true, false, at(12, 0, 0), 1, "08:00:00 至 17:00:00"},
        {"global end is inside", true, false, at(17, 0, 0), 1, "08:00:00 至 17:00:00"},
        {"global after", true, false, at(17, 0, 1), 2, "08:00:00 至 17:00:00"},
        {"global before", true, false, at(7, 59, 59), 2, "08:00:00 至 17:00:00"},
        {"global on another day", true, false, at(9, 0, 0, QDate(2031, 12, 31)), 1, "08:00:00 至 17:00:00"},
        {"own window first", true, true, at(12, 0, 0, QDate(2026, 4, 9)), 2,
         "2026-04-01 06:30:00 至 2026-04-03 20:00:00"},
        {"own window inside", true, true, at(21, 0, 0, QDate(2026, 4, 2)), 1,
         "2026-04-01 06:30:00 至 2026-04-03 20:00:00"},
    };
    for (const Case& c : cases) {
        run("DELETE FROM S_TBLSETTIME");
        // The global window is kept with a date of its own; only the time of day counts.
        if (c.global)
            addWindow(1, 0, 0, at(8, 0, 0, QDate(2020, 1, 1)), at(17, 0, 0, QDate(2020, 1, 1)));
        // The own window is compared with its dates, not by time of day: 21:00 on 2 April is
        // inside although the window ends at 20:00 on 3 April. It also replaces the global window,
        // so noon on 9 April is refused though 08:00 to 17:00 would allow it.
        if (c.own)
            addWindow(2, 1, 10, at(6, 30, 0, QDate(2026, 4, 1)), at(20, 0, 0, QDate(2026, 4, 3)));
        addWindow(3, 1, 77, at(0, 0, 0), at(0, 0, 1));  // another user's window
        QString text;
        QDateTime b, e;
        EXPECT_EQ(CheckLoginTimeWindowAt(s(), "10", c.now, text, b, e), c.answer) << c.what;
        // The text names the window that decided, whether the answer is 1 or 2, and stays empty
        // when there is none.
        EXPECT_EQ(text, c.answer == 0 ? QString() : QString::fromUtf8(c.text)) << c.what;
        if (c.answer == 2) {
            EXPECT_TRUE(b.isValid() && e.isValid()) << c.what;
            EXPECT_LT(b, e) << c.what;
        }
    }
}

TEST_P(SharedLookups, LoginTimeWindowAtTheServerTime)
{
    const QDateTime now = GetServerTime(db(), clock);
    QString text;
    QDateTime b, e;
    // Covers the day from its first to its last whole second, so the answer does not depend on
    // when the test runs.
    addWindow(1, 0, 0, at(0, 0, 0), at(23, 59, 59));
    EXPECT_EQ(CheckLoginTimeWindow(s(), "10", text, b, e), 1);
    // Ended two days before the server time; with it the same user is refused although the global
    // window still allows the login.
    addWindow(2, 1, 10, now.addDays(-3), now.addDays(-2));
    EXPECT_EQ(CheckLoginTimeWindow(s(), "10", text, b, e), 2);
    EXPECT_EQ(b.secsTo(e), 24 * 3600);
    // User 11 has no window of his own and falls back to the global one.
    EXPECT_EQ(CheckLoginTimeWindow(s(), "11", text, b, e), 1);
}

TEST_P(SharedLookups, FondsAndLibraryNames)
{
    addFonds(1, "1", "  档案馆  ");
    addFonds(2, "a'b", "引号");
    EXPECT_EQ(GetFondsName(s(), "1"), "档案馆");
    EXPECT_EQ(GetFondsName(s(), "a'b"), "引号");
    EXPECT_EQ(GetFondsName(s(), "9"), "");

    // DIDs and codes differ on purpose: T_ZTK2 and W_QT4 are found by DID, but D_FILE3 is found by
    // CODE 3 in the row with DID 1. Code 5 has STATUS 1, so D_PRJ5 gets no name.
    run("INSERT INTO S_ZTKML(DID,ZTKMC) VALUES(2,'专题二')");
    run("INSERT INTO W_WJKGL(DID,QZID,TBLTYPE,WJKMC) VALUES(4,0,0,'合同库')");
    run("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) VALUES(1,3,'文书档案',0,1,0,1,0)");
    run("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) VALUES(2,5,'已删除',0,1,0,1,1)");
    struct Case {
        const char* table;
        const char* want;
    } cases[] = {
        {"T_ZTK2", "专题二"}, {"t_ztk2", "专题二"}, {"W_QT4", "合同库"}, {"D_FILE3", "文书档案"},
        {"D_VOL3", "文书档案"}, {"D_PRJ5", ""}, {"T_ZTKX", ""}, {"S_USER", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetLibraryName(s(), c.table), c.want) << c.table;
    // A failing lookup gives an empty name, the same as an unknown table.
    run("DROP TABLE S_ZTKML");
    EXPECT_EQ(GetLibraryName(s(), "T_ZTK2"), "");
}

TEST_P(SharedLookups, SqlValueTextByColumnType)
{
    run("INSERT INTO D_FILE3(DID,TITLE,N,WEIGHT,CREATETIME) VALUES(1,'O''Brien',12,1.5,?)",
        {QDateTime(QDate(2024, 1, 5), QTime(0, 0))});
    Query q(db());
    // The condition is never true: the query brings the columns and their types without any row.
    ASSERT_TRUE(q.open("SELECT * FROM D_FILE3 WHERE 1=0"));
    const Dialect& d = db().dialect();
    struct Case {
        const char* field;
        const char* value;
        QString want;
        int rows;  // rows the literal finds as field=<literal>; -1 not tried
    } cases[] = {
        {"TITLE", "O'Brien", "'O''Brien'", 1},
        {"title", "x", "'x'", 0},
        {"N", "12", "12", 1},
        {"N", " 12 ", "12", 1},
        {"N", "", "''", -1},
        {"N", "12 OR 1=1", "'12 OR 1=1'", -1},  // not a number: never bare
        {"WEIGHT", "1.5", "1.5", 1},
        {"CREATETIME", "2024-01-05", d.dateTimeLiteral(QDateTime(QDate(2024, 1, 5), QTime(0, 0))), 1},
        {"CREATETIME", "", "''", -1},
        {"CREATETIME", "2024-01-05'; --", "'2024-01-05''; --'", -1},
        {"NOSUCH", "1", "", -1},
    };
    for (const Case& c : cases) {
        // The column type decides the form: " 12 " for a number column is trimmed to a bare 12,
        // while text that is no number is quoted with its quotes doubled. An unknown column gives
        // an empty text, not a quoted one.
        const QString lit = SqlValueText(q, c.field, c.value);
        EXPECT_EQ(lit, c.want) << c.field << " " << c.value;
        if (c.rows >= 0) {
            EXPECT_EQ(count("D_FILE3", QString::fromUtf8(c.field) + "=" + lit), c.rows) << c.field;
        }
    }
}

TEST_P(SharedLookups, RequiredFieldNames)
{
    // The names are appended: an entry that was there before the call stays at the front. Lists
    // that are used again must therefore be cleared first.
    QStringList notNull{"已有"}, noDup;
    GetRequiredFieldNames(s(), "D_FILE3", notNull, noDup);
    EXPECT_EQ(notNull, (QStringList{"已有", "题名"}));  // DID is a system column
    EXPECT_EQ(noDup, QStringList{"件号"});
    // One field may be in both lists: TITLE is now required and also free of duplicates.
    run("UPDATE F_D_FILE3 SET NOTDUP=1 WHERE FIELDNAME='TITLE'");
    notNull.clear();
    noDup.clear();
    GetRequiredFieldNames(s(), "D_FILE3", notNull, noDup);
    EXPECT_EQ(notNull, QStringList{"题名"});
    EXPECT_EQ(noDup, (QStringList{"题名", "件号"}));
    notNull.clear();
    GetRequiredFieldNames(s(), "MISSING", notNull, noDup);
    EXPECT_TRUE(notNull.isEmpty());
}

TEST_P(SharedLookups, ReportColumnsAreAddedOnce)
{
    // The built-in definition already has SqlPro; the three others are added.
    const int b = GetMaxId(db(), "F_S_REPORT", "DID");
    ASSERT_GT(b, 0);
    ASSERT_TRUE(EnsureReportColumns(s()));
    Query q(db());
    ASSERT_TRUE(q.open("SELECT * FROM S_REPORT WHERE 1=0"));
    for (const char* c : {"DEFKIND", "PARAMKIND", "SQLPARAM", "SQLPro"})
        EXPECT_TRUE(q.hasColumn(c)) << c;
    q.close();
    EXPECT_EQ(dids("SELECT DID FROM F_S_REPORT WHERE DID>? ORDER BY DID", {b}), (QList<int>{b + 1, b + 2, b + 3}));
    EXPECT_EQ(text("SELECT CHNAME FROM F_S_REPORT WHERE DID=?", {b + 3}), "参数名称");
    EXPECT_EQ(text("SELECT LENGTH FROM F_S_REPORT WHERE DID=?", {b + 3}).toInt(), 100);
    EXPECT_EQ(text("SELECT READONLYCOLS FROM F_S_REPORT WHERE DID=?", {b + 1}), "1101000000000000");
    // The insert uses the new columns in the table itself, so catalogue rows without real columns
    // would not be enough.
    run("INSERT INTO S_REPORT(DID,DEFKIND,PARAMKIND,SQLPARAM,STATUS) VALUES(1,2,3,'p',0)");

    // A table with all four columns is left alone.
    const int catalogueRows = count("F_S_REPORT");
    EXPECT_TRUE(EnsureReportColumns(s()));
    EXPECT_EQ(count("F_S_REPORT"), catalogueRows);
}

TEST_P(SharedLookups, ReportColumnLackingOnlyTheProcedure)
{
    // A template table of an older installation: the other three columns, no SqlPro.
    SchemaBuilder builder(s());
    // A copy, so that the changes below stay out of the builder's own definitions.
    TableDef def = *builder.definitions().find("S_REPORT");
    def.fields.removeIf([](const FieldDef& f) { return f.fieldName.compare("SqlPro", Qt::CaseInsensitive) == 0; });
    def.fields.append({"DEFKIND", "自定义SQL类型", 3, 0, 0, 0, 0, 0, 0});
    def.fields.append({"PARAMKIND", "参数类型", 3, 0, 0, 0, 0, 0, 0});
    def.fields.append({"SQLPARAM", "参数名称", 1, 100, 0, 0, 0, 0, 0});
    ASSERT_TRUE(builder.CreateTable(def));
    const int b = GetMaxId(db(), "F_S_REPORT", "DID");
    ASSERT_TRUE(EnsureReportColumns(s()));
    // Each column has a fixed place in the numbering: SQLPro is the fourth and gets b + 4 even
    // when the first three are not added, which leaves b + 1 to b + 3 unused.
    EXPECT_EQ(dids("SELECT DID FROM F_S_REPORT WHERE DID>? ORDER BY DID", {b}), QList<int>{b + 4});
    EXPECT_EQ(text("SELECT FIELDNAME FROM F_S_REPORT WHERE DID=?", {b + 4}), "SQLPro");
    run("INSERT INTO S_REPORT(DID,SQLPro,STATUS) VALUES(1,'exec p',0)");

    // Without the table nothing can be added.
    run("DROP TABLE S_REPORT");
    EXPECT_FALSE(EnsureReportColumns(s()));
}

PELOR_BOTH_BACKENDS(SharedLookups);
