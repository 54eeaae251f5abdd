// SPDX-License-Identifier: GPL-3.0-or-later
// The routines that add a column or a table at the moment a module needs it.
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/schema/Ensure.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"
#include "schema_fixture.h"
#include "schema_probe.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Checks the routines that bring an older database up to date by adding a column or a table and
// recording it in a field catalogue or in S_ALL. The helpers build tables in an older shape; the
// tests call an Ensure routine and then read back the real columns as well as the catalogue rows,
// since either can be missing without the other. Several routines are called again, because a
// repeat has to succeed and add nothing. The expected row numbers follow from the rows already
// there, so the order of the calls matters.
class EnsureTest : public SchemaDb {
protected:
    void define(const char* table) { ASSERT_TRUE(DefineTable(*builder, table)) << table; }

    // A table of an earlier version: the columns given, and a field catalogue with one row each.
    void oldTable(const QString& table, const QStringList& cols)
    {
        QStringList defs;
        // The type text brings its own leading blank, so name and type can be joined as they are.
        for (const QString& c : cols)
            defs << c + db().dialect().columnType(1, "20");
        run("CREATE TABLE " + table + " (" + defs.join(',') + ")");
        ASSERT_TRUE(builder->CreateFieldDefTable("F_" + table));
        // Rows are numbered from 1 in the order of the columns. The tests count on this: after two
        // columns the next number is 3.
        for (int i = 0; i < cols.size(); ++i)
            ASSERT_TRUE(InsertCatalogueRow(db(), "F_" + table, i + 1, cols[i], cols[i], 1, 20, 0, 0,
                                           "1101000000000000"));
    }

    QStringList columns(const QString& table)
    {
        QStringList out;
        // Names are raised to capitals because PostgreSQL folds unquoted names to lower case.
        for (const ColumnInfo& c : ReadColumns(db(), table))
            out << c.name.toUpper();
        return out;
    }
    // "did chname type length notinweb fcattr mask" of the column's catalogue rows.
    QStringList rowsOf(const QString& catalogue, const QString& field)
    {
        QStringList out;
        for (const CatalogueRow& r : ReadCatalogue(db(), catalogue))
            if (r.field.fieldName == field)
                out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                           .arg(r.did).arg(r.field.chName).arg(r.field.fieldType)
                           .arg(r.field.length).arg(r.field.notInWeb).arg(r.field.fcAttr)
                           .arg(r.readOnlyCols);
        return out;
    }
};

}  // namespace

TEST_P(EnsureTest, EnsureColumnCases)
{
    oldTable("T_OLD", {"DID", "NAME", "KEPT"});
    // KEPT exists without its catalogue row; the catalogue row of NAME stays as it is.
    run("DELETE FROM F_T_OLD WHERE FIELDNAME='KEPT'");
    // A new row gets the largest number plus one. With row 3 deleted, ADDED becomes 3; BLANK and
    // QUIET get a column but no row and take no number; KEPT, whose column was there, is
    // registered as 4.
    struct Case {
        const char* column;
        const char* chName;
        int type;
        int length;
        bool registered;
        bool result;
        QStringList rows;
    } cases[] = {
        {"ADDED", "新增", 3, 0, true, true, {"3 新增 3 0 0 0 1101000000000000"}},
        {"BLANK", "  ", 1, 10, true, true, {}},
        {"QUIET", "不登记", 1, 10, false, true, {}},
        {"KEPT", "补登", 1, 20, true, true, {"4 补登 1 20 0 0 1101000000000000"}},
        {"NAME", "另一个", 1, 20, true, true, {"2 NAME 1 20 0 0 1101000000000000"}},
        {"BAD;X", "坏", 1, 10, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(EnsureColumn(session(), "T_OLD", c.column, c.chName, c.type, c.length, c.registered),
                  c.result);
        // The refused name is not looked up here; the full column list after the loop shows that
        // it was not added.
        if (c.result) {
            EXPECT_EQ(columns("T_OLD").count(QString::fromLatin1(c.column)), 1);
        }
        // This holds for the refused name as well, whose expected rows are empty: no catalogue row
        // may stay behind without a column.
        EXPECT_EQ(rowsOf("F_T_OLD", c.column), c.rows);
    }
    EXPECT_EQ(columns("T_OLD"), (QStringList{"DID", "NAME", "KEPT", "ADDED", "BLANK", "QUIET"}));
    // A missing table and a missing catalogue answer false and add nothing.
    EXPECT_FALSE(EnsureColumn(session(), "T_NONE", "X", "叉", 3, 0, true));
    run("CREATE TABLE T_BARE (DID int)");
    EXPECT_FALSE(EnsureColumn(session(), "T_BARE", "X", "叉", 3, 0, true));
    EXPECT_EQ(columns("T_BARE"), QStringList{"DID"});
    // The routines report by their result alone and put no message before the user.
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_P(EnsureTest, ShowHandlerColumns)
{
    define("S_USER");
    define("S_ZZZDSZ");
    define("S_BORROW");
    // Counted before the call, because the current layout already has ALLDATA and its catalogue
    // must not grow.
    const int zzzd = count("F_S_ZZZDSZ");
    EXPECT_TRUE(EnsureColumn(session(), "S_USER", "ISEMPOWER", "是否赋权人", 3, 0, true));
    EXPECT_TRUE(EnsureColumn(session(), "S_ZZZDSZ", "ALLDATA", "全库自增", 3, 0, true));
    EXPECT_EQ(rowsOf("F_S_USER", "ISEMPOWER"), QStringList{"21 是否赋权人 3 0 0 0 1101000000000000"});
    EXPECT_EQ(count("F_S_ZZZDSZ"), zzzd);

    // The second pass finds the column and its row in place and has to answer true without adding
    // either.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(EnsureBorrowDueField(session()));
    EXPECT_EQ(rowsOf("F_S_BORROW", "YJJYSJ"), QStringList{"26 预计借阅时间 11 0 0 0 1101000000000000"});
    // Stays false when the column is not found, so a missing column fails the test just as a wrong
    // type does.
    bool typed = false;
    for (const ColumnInfo& c : ReadColumns(db(), "S_BORROW"))
        if (c.name.compare("YJJYSJ", Qt::CaseInsensitive) == 0)
            typed = c.type == db().dialect().columnType(11, "0").trimmed();
    EXPECT_TRUE(typed);
}

TEST_P(EnsureTest, UserMacColumns)
{
    // The two flags passed below tell the routine whether MACINFO and CHECKMAC are there already.
    // With rows 1 and 2 taken, the new ones become 3 and 4.
    oldTable("S_USER", {"DID", "USERCODE"});
    // Both missing: numbered one after the other.
    EXPECT_TRUE(EnsureUserMacColumns(session(), false, false));
    EXPECT_EQ(rowsOf("F_S_USER", "MACINFO"), QStringList{"3 MAC地址信息 1 64 1 21 1101000000000000"});
    EXPECT_EQ(rowsOf("F_S_USER", "CHECKMAC"), QStringList{"4 是否检查MAC地址 1 2 1 21 1101000000000000"});
    // A caller whose query was older than the columns adds nothing twice.
    EXPECT_TRUE(EnsureUserMacColumns(session(), false, false));
    EXPECT_EQ(count("F_S_USER"), 4);
    EXPECT_EQ(columns("S_USER"), (QStringList{"DID", "USERCODE", "MACINFO", "CHECKMAC"}));

    // Only CHECKMAC missing: only it, numbered largest plus one.
    run("DROP TABLE S_USER");
    run("DROP TABLE F_S_USER");
    // MACINFO holds row 3 this time, so CHECKMAC gets 4 again although it is the only one added.
    oldTable("S_USER", {"DID", "USERCODE", "MACINFO"});
    EXPECT_TRUE(EnsureUserMacColumns(session(), true, false));
    EXPECT_EQ(rowsOf("F_S_USER", "CHECKMAC"), QStringList{"4 是否检查MAC地址 1 2 1 21 1101000000000000"});
    EXPECT_EQ(count("F_S_USER"), 4);
    // An error reaches the caller.
    run("DROP TABLE F_S_USER");
    run("DROP TABLE S_USER");
    // MACINFO is reported as missing, but there is no table to add it to.
    EXPECT_FALSE(EnsureUserMacColumns(session(), false, true));
}

TEST_P(EnsureTest, StoreroomFondsField)
{
    oldTable("S_KUFANG", {"DID", "CODE", "TITLE"});
    EXPECT_TRUE(EnsureStoreroomFondsField(session()));
    // This row has the fixed number 17, although largest plus one would give 4 here.
    EXPECT_EQ(rowsOf("F_S_KUFANG", "QZH"), QStringList{"17 全宗号 1 50 0 0 1101011110000000"});
    EXPECT_TRUE(columns("S_KUFANG").contains("QZH"));
    EXPECT_TRUE(EnsureStoreroomFondsField(session()));
    EXPECT_EQ(count("F_S_KUFANG"), 4);
    // The layout of today has the column already.
    run("DROP TABLE S_KUFANG");
    define("S_KUFANG");
    EXPECT_TRUE(EnsureStoreroomFondsField(session()));
    EXPECT_EQ(rowsOf("F_S_KUFANG", "QZH").size(), 1);
}

TEST_P(EnsureTest, TablesMadeWhenMissingAndKeptWhenThere)
{
    // Each routine is paired with the table it makes, so both go through the same steps.
    for (const auto& [ensure, table] :
         {std::pair{&EnsureSetDateInfoTable, "S_SetDateInfo"}, std::pair{&EnsureAutoIndexWordTable, "S_ZDSYFLH"}}) {
        SCOPED_TRACE(table);
        EXPECT_TRUE(ensure(session()));
        EXPECT_TRUE(TableExists(db(), table));
        // The new table has to be entered in S_ALL, and only once.
        EXPECT_EQ(count("S_ALL", QStringLiteral("TBLENNAME='%1'").arg(table)), 1);
        // A table that exists keeps its rows, even when the catalogue has lost its S_ALL row.
        run(QStringLiteral("INSERT INTO %1(DID) VALUES(1)").arg(table));
        run(QStringLiteral("DELETE FROM S_ALL WHERE TBLENNAME='%1'").arg(table));
        EXPECT_TRUE(ensure(session()));
        EXPECT_EQ(count(table), 1);
    }
}

TEST_P(EnsureTest, EFileSaveRuleTable)
{
    run("INSERT INTO S_ALL(DID,TBLENNAME,TBLCHNAME,TBLATTR,TBLTYPE) VALUES(7,'S_X','某表',0,0)");
    EXPECT_TRUE(EnsureEFileSaveRuleTable(session()));
    Query q(db());
    ASSERT_TRUE(q.open("SELECT * FROM S_ALL WHERE TBLENNAME='S_EFILE_STATE'"));
    ASSERT_FALSE(q.eof());
    // The row inserted above has number 7, so the next is 8.
    EXPECT_EQ(q.integer("DID"), 8);
    EXPECT_EQ(q.text("TBLCHNAME"), QStringLiteral("原文件存储设置"));
    // The table is entered with its own name as field table, not with an F_ name.
    EXPECT_EQ(q.text("FIELDTBL"), QStringLiteral("S_EFILE_STATE"));
    // Closed before the table is dropped further down, because SQLite refuses to drop a table
    // while a statement is still reading.
    q.close();
    QStringList got;
    for (const ColumnInfo& c : ReadColumns(db(), "S_EFILE_STATE"))
        got << c.name.toUpper() + " " + c.type;
    EXPECT_EQ(got, (QStringList{"DID varchar(13)", "SAVEPTH varchar(200)", "DIRPATHTYPE varchar(200)",
                                "FILENAMETYPE varchar(200)", "MAINDIRBYARCHIVENAME varchar(200)",
                                "DIRPATH varchar(1000)", "FILENAMEPATH varchar(200)"}));
    // Again: nothing. The row without its table: the table only.
    EXPECT_TRUE(EnsureEFileSaveRuleTable(session()));
    // DID is a text column in this table, hence the quoted number. The row shows whether the next
    // call keeps the table or makes it anew.
    run("INSERT INTO S_EFILE_STATE(DID,SAVEPTH) VALUES('1','SAVEPTH_D_FILE1')");
    EXPECT_TRUE(EnsureEFileSaveRuleTable(session()));
    EXPECT_EQ(count("S_EFILE_STATE"), 1);
    run("DROP TABLE S_EFILE_STATE");
    EXPECT_TRUE(EnsureEFileSaveRuleTable(session()));
    EXPECT_TRUE(TableExists(db(), "S_EFILE_STATE"));
    // The S_ALL row outlived the dropped table, so making the table again must not enter it twice.
    EXPECT_EQ(count("S_ALL", "TBLENNAME='S_EFILE_STATE'"), 1);
}

PELOR_BOTH_BACKENDS(EnsureTest);
