// SPDX-License-Identifier: GPL-3.0-or-later
#include "registration_fixture.h"

#include "core/IniFile.h"
#include "core/schema/Ensure.h"

#include <QDir>

namespace pelor::test {

// Fills the loan database with what the registration needs: a catalogue tree, a role limited to
// one fonds, volumes and files in differing states, and three open reservations. Rows build on
// each other, so tables and columns come first. Tests then adjust the prepared store with
// setAllow, which writes the settings file, and groupBy, which replaces the grouping levels of one
// table.
void RegistrationDb::SetUp()
{
    LoanDb::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    defineTables({"S_MLS"});
    if (HasFatalFailure())
        return;
    // The inserts and updates below name ND and TMH, so both tables need these columns first.
    for (const char* t : {"D_VOL3", "D_FILE3"}) {
        ASSERT_TRUE(EnsureColumn(s(), t, "ND", "年度", 1, 16, true));
        ASSERT_TRUE(EnsureColumn(s(), t, "TMH", "条码号", 1, 32, true));
    }
    run("UPDATE S_QZH SET ISDEF=0");
    run("INSERT INTO S_MLS(DID,PID,QZH,LIBCODE) VALUES(1,0,'001',3),(2,0,'001',5),(3,0,'002',3)");
    addRole(kRole, "借阅员");
    giveRole(kU1, kRole);
    // The first right carries the fonds list and the next two open one archive type each. Fonds
    // 002 stays out of the list although the tree has a node for it.
    addRoleRight(kRole, 99998, 0, 0, "全宗,001,");
    addRoleRight(kRole, 99999, 0, 3);
    addRoleRight(kRole, 99999, 0, 5);
    addDefault(3, 2, "11111");
    addDefault(5, 2, "11111");
    setSetting(3, "MRBLFS", "0");
    setSetting(5, "MRBLFS", "0");

    run("INSERT INTO D_VOL3(DID,PID,KEYWORD,TITLE,QZH,BGQX,GDFS,ATTR,STATUS,ND,TMH) VALUES"
        "(7,-1,'A-1','卷V','001','永久',2,0,0,'2020','V7'),(8,-1,'A-3','卷在收集','001','永久',1,1,0,'2021','V8'),"
        "(9,-1,'B-1','他宗卷','002','永久',1,0,0,'2021','V9')");
    run("UPDATE D_FILE3 SET ND='2020' WHERE DID IN (1,3)");
    run("UPDATE D_FILE3 SET ND='2021' WHERE DID=2");
    // File 22 has a year of two blanks and file 24 an empty one, two forms of a missing year. The
    // doubled quote stores the barcode of file 24 as 1'2.
    run("INSERT INTO D_FILE3(DID,PID,KEYWORD,TITLE,QZH,BGQX,GDFS,ATTR,STATUS,ND,TMH) VALUES"
        "(21,2,'A-2-1','文件F','001','短期',1,0,0,'2021','T21'),"
        "(22,7,'A-1-1','V的文件','001','永久',1,0,0,'  ','T22'),"
        "(23,2,'A-2-2','收集中的文件','001','长期',1,1,0,'2021','T23'),"
        "(24,2,'A-2-3','引号文件','001','长期',1,0,0,'','1''2')");
    // Taken from the server's time because the borrowing compares with that. Starting a day back
    // and ending ten days ahead keeps the reservations within their period while a test runs.
    const QDateTime from = serverNow().addDays(-1), until = serverNow().addDays(10);
    for (int i = 0; i < 3; ++i)
        addBorrowRow({{"DID", kR + i}, {"PID", i + 1}, {"LIBCODE", 3}, {"LIBMC", "文书档案"}, {"VOLORFILE", "文件"},
                      {"KEYWORD", QStringLiteral("001-WS-1-%1").arg(i + 1)}, {"JYRDM", "u2"}, {"JYRXM", "张二"},
                      {"ISYY", 1}, {"QZH", "001"}, {"YYSJ", from}, {"YYYXSJ", until}});
}

// A failed save ends this helper only; the calling test runs on unless it checks for a fatal
// failure.
void RegistrationDb::setAllow(const QString& value)
{
    IniFile ini(QDir(s().programDir).filePath(QStringLiteral("设置.ini")));
    ini.setValue(QStringLiteral("ALLOW_BEFORE_ARCHIVED_BORROW"), QStringLiteral("ALLOW"), value);
    ASSERT_TRUE(ini.save());
}

// Replaces the levels of this table and leaves those of others alone. The fields ND and BGQX get
// BZONE 1 and 2; an empty list leaves the table without grouping.
void RegistrationDb::groupBy(const QString& table, const QStringList& fields)
{
    run("DELETE FROM S_BORROWMLS WHERE TBLNAME=?", {table});
    for (int i = 0; i < fields.size(); ++i)
        run("INSERT INTO S_BORROWMLS(DID,TBLNAME,FIELDNAME,PXFS,BZ,BZONE,BZTWO) VALUES(?,?,?,'ASC','',?,'')",
            {count("S_BORROWMLS") + 1, table, fields[i], QString::number(i + 1)});
}

}  // namespace pelor::test
