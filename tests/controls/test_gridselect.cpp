// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid_fixture.h"

#include "core/IniFile.h"

#include <QDir>

using namespace pelor;
using namespace pelor::test;

namespace {

// Checks how a grid turns the catalogue of a table into its select statement, its default order
// and its pick lists. Each test creates or picks a table, writes the catalogue, sort or code rows
// it needs, and then calls BuildSelect, or LoadData where the statement must also run. The texts
// built are compared exactly, since column order, quoting and commas are part of what the grid
// relies on. Faulty entries are mixed with good ones to show which are dropped and which stop the
// load.
class GridSelect : public GridDb {};

}  // namespace

TEST_P(GridSelect, HiddenColumnsLeadAndVisibleOnesCarryTheirChineseNames)
{
    // The blanks around 备注 are deliberate: the alias in the select text comes out trimmed, and
    // GetFieldName finds the column by the untrimmed name too.
    makeTable(QStringLiteral("T_SMALL"), {column("DID", "ID", 3, 0, 21), column("PID", "父ID", 3, 0, 21),
                                          column("TITLE", "题名", 1, 64), column("BZ", " 备注 ", 1, 64)});
    auto g = grid(QStringLiteral("T_SMALL"));
    g->BuildSelect();
    EXPECT_EQ(g->SelectText, QStringLiteral("SELECT  DID AS \"DID\",PID AS \"PID\",TITLE AS \"题名\","
                                            "BZ AS \"备注\" FROM T_SMALL WHERE 1=1 "));
    // The list keeps a comma after its last name, so splitting it gives one empty part more than
    // HiddenCount.
    EXPECT_EQ(g->HiddenFields, QStringLiteral("DID,PID,"));
    EXPECT_EQ(g->HiddenCount, 2);
    EXPECT_EQ(g->GetFieldName(QStringLiteral(" 备注 ")), QStringLiteral("BZ"));
    // An unknown column gives an empty name, and the check after it shows that the user is not
    // bothered with a message.
    EXPECT_TRUE(g->GetChName(QStringLiteral("NOPE")).isEmpty());
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_P(GridSelect, OnlyHiddenColumnsLeaveNoCommaBeforeFrom)
{
    makeTable(QStringLiteral("T_HIDDEN"), {column("DID", "ID", 3, 0, 21), column("PID", "父ID", 3, 0, 21)});
    auto g = grid(QStringLiteral("T_HIDDEN"));
    // LoadData is used here because the statement has to run: a comma left before FROM would make
    // the database refuse it.
    ASSERT_TRUE(g->LoadData());
    EXPECT_EQ(g->SelectText, QStringLiteral("SELECT  DID AS \"DID\",PID AS \"PID\" FROM T_HIDDEN WHERE 1=1 "));
}

TEST_P(GridSelect, TheTemplateTableLoadsWithBookkeepingColumnsUnderTheirOwnNames)
{
    // The brackets in 备注(内部) are legal in a column alias only because the alias is quoted, and the
    // value is later read back under that same name.
    makeTable(QStringLiteral("D_VOL9"),
              archiveColumns({column("TITLE", "题名", 1, 64), column("BZ", "备注(内部)", 1, 64)}, false));
    run(QStringLiteral("INSERT INTO D_VOL9(DID,PID,STATUS,TITLE,BZ,CREATOR) VALUES(1,-1,0,'t','b','me')"));
    auto g = grid(QStringLiteral("D_VOL9"));
    ASSERT_TRUE(g->LoadData());
    EXPECT_TRUE(g->SelectText.contains(QStringLiteral(",CREATOR AS \"CREATOR\",CREATETIME AS \"CREATETIME\",")));
    EXPECT_TRUE(g->SelectText.contains(QStringLiteral("BZ AS \"备注(内部)\"")));
    EXPECT_EQ(g->HiddenCount, 8);  // the system columns but the four bookkeeping ones
    EXPECT_EQ(g->Adq().value(QStringLiteral("备注(内部)")).toString(), QStringLiteral("b"));
    EXPECT_EQ(g->Adq().value(QStringLiteral("CREATOR")).toString(), QStringLiteral("me"));
    EXPECT_EQ(g->Adq().columnName(0), QStringLiteral("DELTOR"));
}

TEST_P(GridSelect, ATableWithoutCatalogueIsAFaultyStructure)
{
    // Three ways to fail: a table never catalogued, a text that is no table name, and a table
    // whose field catalogue is dropped inside the loop.
    struct Case { const char* table; } cases[] = {{"D_VOL77"}, {"D_VOL1;DROP"}, {"S_USER"}};
    for (const auto& c : cases) {
        // Messages of the pass before are cleared, so the count of one below belongs to this table
        // alone.
        prompter.clear();
        auto g = grid(QStringLiteral("D_VOL1"));
        g->SetTbname(QString::fromUtf8(c.table));
        // The drop comes after SetTbname, so it is the load that runs into the missing field
        // table.
        if (QString::fromUtf8(c.table) == QLatin1String("S_USER"))
            run(QStringLiteral("DROP TABLE F_S_USER"));
        EXPECT_FALSE(g->LoadData()) << c.table;
        EXPECT_TRUE(g->SelectText.isEmpty());
        ASSERT_EQ(prompter.texts().size(), 1) << c.table;
        EXPECT_TRUE(prompter.texts().first().contains(QStringLiteral("表结构有错误"))) << c.table;
    }
}

TEST_P(GridSelect, TheDefaultOrderComesFromTheOrderFileOrTheSortTable)
{
    run(QStringLiteral("INSERT INTO S_XTPXZD(DID,TBLNAME,FIELDNAME,PXFS) VALUES(1,'D_VOL1','KEYWORD','asc')"));
    run(QStringLiteral("INSERT INTO S_XTPXZD(DID,TBLNAME,FIELDNAME,PXFS) VALUES(2,'D_VOL1','TITLE','desc')"));
    // The direction is neither asc nor desc, so this row is left out and the two before it make up
    // the order.
    run(QStringLiteral("INSERT INTO S_XTPXZD(DID,TBLNAME,FIELDNAME,PXFS) VALUES(3,'D_VOL1','BZ','desc;drop')"));
    auto g = grid(QStringLiteral("D_VOL1"));
    g->attr = 0;
    g->BuildSelect();
    EXPECT_EQ(g->DefaultOrder, QStringLiteral("D_VOL1.KEYWORD asc,D_VOL1.TITLE desc"));
    const QString pinyin = isPostgres() ? QString() : QStringLiteral(" COLLATE PINYIN");
    // The order that is run loses the table prefix, gets its directions in capitals and ends with
    // DID, which settles the order of rows with equal keys. Both %1 marks take the same text: the
    // pinyin collation, or nothing on PostgreSQL.
    EXPECT_EQ(g->ExecutedOrder(g->DefaultOrder),
              QStringLiteral("KEYWORD%1 ASC,TITLE%1 DESC,DID").arg(pinyin));

    // The later section of the order file wins; entries naming no result column or with
    // another direction are dropped.
    IniFile file(QDir(testDb->programDir()).filePath(QStringLiteral("TEMPORDER.ini")));
    // As long as the file yields a usable entry it goes before the sort table: of the four entries
    // only 档号 DESC remains, one falling with the earlier section and two being faulty.
    file.setValue(QStringLiteral("D_VOL1#first"), QStringLiteral("题名"), QStringLiteral("ASC"));
    file.setValue(QStringLiteral("D_VOL1#second"), QStringLiteral("档号"), QStringLiteral("DESC"));
    file.setValue(QStringLiteral("D_VOL1#second"), QStringLiteral("BZ) x"), QStringLiteral("ASC"));
    file.setValue(QStringLiteral("D_VOL1#second"), QStringLiteral("题名"), QStringLiteral("ASC;"));
    ASSERT_TRUE(file.save());
    g->BuildSelect();
    EXPECT_EQ(g->DefaultOrder, QStringLiteral("档号 DESC"));
    g->attr = 1;  // collection data read ZBTEMPORDER.ini, which is not there
    g->BuildSelect();
    EXPECT_EQ(g->DefaultOrder, QStringLiteral("D_VOL1.KEYWORD asc,D_VOL1.TITLE desc"));

    // An order of blanks only counts as none, so the sort table is used; attr is still 1 here,
    // which keeps the order file out of it.
    g->TempOrderStr = QStringLiteral("   ");
    QString order;
    g->LoadDefaultOrder(QStringLiteral("D_VOL1"), order);
    EXPECT_EQ(order, QStringLiteral("D_VOL1.KEYWORD asc,D_VOL1.TITLE desc"));
    // Any other text is taken as it stands, even with its leading blank, and wins over the sort
    // table.
    g->TempOrderStr = QStringLiteral(" 题名 DESC");
    g->LoadDefaultOrder(QStringLiteral("D_VOL1"), order);
    EXPECT_EQ(order, QStringLiteral(" 题名 DESC"));
}

TEST_P(GridSelect, CodeTablesBecomePickListsWhenTheyAreCatalogued)
{
    makeTable(QStringLiteral("P_LEVEL"), {column("DID", "ID", 3, 0, 21), column("MC", "名称", 1, 12)});
    run(QStringLiteral("INSERT INTO P_LEVEL(DID,MC) VALUES(1,'秘密')"));
    run(QStringLiteral("INSERT INTO P_LEVEL(DID,MC) VALUES(2,'机密')"));
    makeTable(QStringLiteral("P_EMPTY"), {column("DID", "ID", 3, 0, 21), column("MC", "名称", 1, 12)});
    const QString insert = QStringLiteral(
        "INSERT INTO S_TBLCODE(DID,TBLNAME,SRCFIELDNAME,CODETBL,DESSHOW,DESCODE) VALUES(?,?,?,?,?,?)");
    // The table name in lower case and the blanks around 题名 must not keep this row from being
    // matched.
    run(insert, {1, QStringLiteral("d_vol1"), QStringLiteral(" 题名 "), QStringLiteral("P_LEVEL"),
                 QStringLiteral("MC"), QStringLiteral("DID")});
    run(insert, {2, QStringLiteral("D_VOL1"), QStringLiteral("备注"), QStringLiteral("P_EMPTY"),
                 QString(), QStringLiteral("MC")});
    run(insert, {3, QStringLiteral("D_VOL1"), QStringLiteral("档号"), QStringLiteral("S_NOT_THERE"),
                 QStringLiteral("MC"), QString()});
    // The column to show carries further SQL, so no pick list may come of it although P_LEVEL
    // itself exists.
    run(insert, {4, QStringLiteral("D_VOL1"), QStringLiteral("案卷号"), QStringLiteral("P_LEVEL"),
                 QStringLiteral("MC FROM S_USER --"), QString()});
    addRow(QStringLiteral("D_VOL1"), 1, -1, QStringLiteral("A"), QStringLiteral("t"));
    auto g = grid(QStringLiteral("D_VOL1"));
    ASSERT_TRUE(g->LoadData());
    // Five entries: the heading for 题名, its two values and its end mark make four, and the other
    // three code rows together add just one more end mark.
    EXPECT_EQ(g->CodeList.size(), 5) << qPrintable(g->CodeList.join("|"));
    EXPECT_EQ(g->CodeList.mid(0, 1), QStringList({QStringLiteral("代码表字段名称:$题名")}));
    // The two values are looked for without regard to their order.
    EXPECT_TRUE(g->CodeList.contains(QStringLiteral("秘密")) && g->CodeList.contains(QStringLiteral("机密")));
    EXPECT_EQ(g->CodeList.mid(3), QStringList({QStringLiteral("代码表内容结束$"),
                                               QStringLiteral("代码表内容结束$")}));
    // Only 题名 has a code table with usable values, so its two entries are the only pick list in
    // the grid.
    for (const auto& c : g->Columns) {
        if (c.name == QStringLiteral("题名"))
            EXPECT_EQ(c.pickList.size(), 2);
        else
            EXPECT_TRUE(c.pickList.isEmpty()) << qPrintable(c.name);
    }
}

// Runs each test of this fixture once per database backend, which is why the expected texts above
// may ask isPostgres.
PELOR_BOTH_BACKENDS(GridSelect);
