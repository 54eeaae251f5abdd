// SPDX-License-Identifier: GPL-3.0-or-later
// New rows of the archive data grid: the next number of a field by the auto-number rules, the
// default values, the repeat-check fields, the user and field-name lookups and the labels of a
// deletion.
#include "controls/grid/Numbering.h"
#include "test_gridposts_fixture.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Checks what an archive grid puts into a new row and what it looks up on the way, against rule
// rows that each test writes itself. SetUp adds the rule tables and one user in one group, which
// the user lookups and the default values share. next asks the numbering code directly, while the
// other tests go through a grid: they load it, append or delete a row and read the values or
// labels back. Rule rows must be in the tables before the load that is to pick them up.
class GridNewRows : public GridPosts {
protected:
    void SetUp() override
    {
        GridPosts::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* t : {"S_ZZZDSZ", "S_DEFAULTVALUEDY", "S_REPEATFIELDVALUE", "S_GROUP"})
            ASSERT_TRUE(DefineTable(*builder, QString::fromUtf8(t))) << t;
        run(QStringLiteral("INSERT INTO S_GROUP(DID,PID,GNAME) VALUES(7,0,'档案室')"));
        // PID 7 ties the user to the group inserted above; the group name expected for ROOT is
        // found through this link.
        run(QStringLiteral("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME) VALUES(1,7,'ROOT','管理员')"));
    }

    // Writes one default-value row; source says where the value comes from and value holds the
    // text for a fixed one. The table defaults to D_FILE2, so a rule for another table has to name
    // it.
    void defaultRule(int did, const char* source, const char* dest, const char* value,
                     const char* table = "D_FILE2")
    {
        run(QStringLiteral("INSERT INTO S_DEFAULTVALUEDY(DID,SRCTBLNAME,DESTTBLNAME,DESTFIELDNAME,DEFAULTVALUE) "
                           "VALUES(?,?,?,?,?)"),
            {did, QString::fromUtf8(source), QString::fromUtf8(table), QString::fromUtf8(dest),
             QString::fromUtf8(value)});
    }

    QString next(int width, const char* field, const QString& where, const QStringList& conditions = {})
    {
        Session s = session();
        // Starting from a text no numbering gives, a call that leaves the value untouched shows up
        // as a mismatch.
        QString value = QStringLiteral("unset");
        tControlData::GetNextValue(s, width, QStringLiteral("D_FILE2"), QString::fromUtf8(field), where,
                                   conditions, value);
        return value;
    }
};

}  // namespace

TEST_P(GridNewRows, TheNextValueRanksTextByLengthAndNumbersByValue)
{
    // The width is a least length filled with zeros, never a cut: 10 with width 1 gives 11, and 99
    // with width 4 gives 0100. For text the longer value ranks higher, so 1000 beats 999 and the
    // next is 1001, where plain text order would pick 999. An empty table starts at 1, and -1
    // reports that the top value cannot be counted on.
    struct Case {
        QStringList stored;
        const char* field;
        int width;
        const char* want;
    } cases[] = {
        {{}, "JH", 3, "001"},
        {{"0099", "0042"}, "JH", 4, "0100"},
        {{"007"}, "JH", 3, "008"},
        {{"999", "1000"}, "JH", 0, "1001"},
        {{"9", "10"}, "JH", 1, "11"},
        {{"12", "abc"}, "JH", 0, "-1"},   // the longest value is no number
        {{"9", "10"}, "YS", 3, "011"},    // an integer column by value
        {{"2023-015"}, "JH", 0, "-1"},
    };
    for (const Case& c : cases) {
        run(QStringLiteral("DELETE FROM D_FILE2"));
        int did = 0;
        for (const QString& v : c.stored) {
            ++did;
            // Only the column under test gets a value and the other stays null, so a number read
            // from the wrong column would not match.
            run(QStringLiteral("INSERT INTO D_FILE2(DID,PID,STATUS,JH,YS) VALUES(?,42,0,?,?)"),
                {did, QString::fromUtf8(c.field) == QLatin1String("JH") ? QVariant(v) : QVariant(),
                 QString::fromUtf8(c.field) == QLatin1String("YS") ? QVariant(v.toInt()) : QVariant()});
        }
        EXPECT_EQ(next(c.width, c.field, QStringLiteral("PID=42")).toStdString(), c.want)
            << c.stored.join(QLatin1Char(',')).toStdString() << " " << c.field;
    }
}

TEST_P(GridNewRows, TheNextValueCountsOnlyTheGroupOfItsConditions)
{
    // The first row stores the level as the code 3 and the next two as shown names; the code-table
    // step at the end of the test depends on this mix.
    file(1, "0007", 1, "it's", 0, QStringLiteral("3"));
    file(2, "0050", 1, "b", 0, QStringLiteral("机密"));
    file(3, "0900", 1, "c", 0, QStringLiteral("秘密"));
    // Another volume's rows stand outside the Where text.
    run(QStringLiteral("INSERT INTO D_FILE2(DID,PID,STATUS,JH,MJ) VALUES(4,43,0,'5000','机密')"));
    const QString where = QStringLiteral("PID=42");
    // Without conditions the highest number of volume 42 counts, 0900, whatever its level; with
    // the level 机密 only 0050 is left and the next is 0051.
    EXPECT_EQ(next(4, "JH", where), QStringLiteral("0901"));
    EXPECT_EQ(next(4, "JH", where, {QStringLiteral("密级=机密")}), QStringLiteral("0051"));
    // A quote in a value is only a character of it.
    EXPECT_EQ(next(4, "JH", where, {QStringLiteral("题名=it's")}), QStringLiteral("0008"));
    // A blank name part adds nothing; a name the catalogue lacks fails the numbering.
    EXPECT_EQ(next(4, "JH", where, {QStringLiteral(" =x")}), QStringLiteral("0901"));
    EXPECT_EQ(next(4, "JH", where, {QStringLiteral("没有=x")}), QStringLiteral("-1"));
    // A field name carrying a second statement is refused with -1, and the count below shows that
    // all four rows are still there.
    EXPECT_EQ(next(4, "JH; DELETE FROM D_FILE2", where), QStringLiteral("-1"));
    EXPECT_EQ(count(QStringLiteral("D_FILE2")), 4);

    // Bound to a code table, the shown level is compared by the code the rows store.
    run(QStringLiteral("INSERT INTO S_TBLCODE(DID,TBLNAME,SRCFIELDNAME,CODETBL,DESCODE,DESSHOW) "
                       "VALUES(1,'d_file2','MJ','P_MJ','MJDM','MJMC')"));
    // 机密 is now turned into its code 3, which only the first row stores, so 0007 leads to 0008.
    // Before the binding the same condition matched the row holding the name and gave 0051. The
    // binding is found although it spells the table in lower case.
    EXPECT_EQ(next(4, "JH", where, {QStringLiteral("密级=机密")}), QStringLiteral("0008"));
    Session s = session();
    tTblRec rec;
    tCrtlTblCode::Lookup(s, QStringLiteral("D_FILE2"), QStringLiteral("MJ"), rec);
    EXPECT_FALSE(rec.NotFound);
    EXPECT_EQ(rec.CODETBL, QStringLiteral("P_MJ"));
    EXPECT_EQ(rec.DESSHOW, QStringLiteral("MJMC"));
    // The same record is used again on purpose: a lookup that finds nothing must set NotFound even
    // after an earlier hit.
    tCrtlTblCode::Lookup(s, QStringLiteral("D_FILE2"), QStringLiteral("JH"), rec);
    EXPECT_TRUE(rec.NotFound);
}

// A save handler numbering the row by the rules, in the order the record editor calls the
// numbering classes: every rule row of one numbered field is one group, handled once.
TEST_P(GridNewRows, ASaveHandlerNumbersTheRowByTheRules)
{
    // Only the first two rows fit type 0 and fonds Q1; the third differs by its type and the
    // fourth by its fonds. Both that remain number JH, one by level and one by volume number, so
    // together they form one group.
    run(QStringLiteral("INSERT INTO S_ZZZDSZ(DID,QZH,TABLENAME,TYPE,FIELDNAME,DESTFIELDNAME,DESTFIELDCHNAME,"
                       "DESTFIELDLENGTH,ALLDATA) VALUES(1,'Q1','D_FILE2',0,'密级','JH','件号','4',0),"
                       "(2,'Q1','D_FILE2',0,'案卷号','JH','件号','4',0),(3,'Q1','D_FILE2',1,'','YS','页数','2',0),"
                       "(4,'Q2','D_FILE2',0,'','YS','页数','2',0)"));
    // Both rows get volume number A7 below and differ by level, so the two conditions together
    // leave only 0007. Ignoring the level would count from 0020 and give 0021.
    file(1, "0007", 1, "a", 0, QStringLiteral("机密"));
    file(2, "0020", 1, "b", 0, QStringLiteral("公开"));
    run(QStringLiteral("UPDATE D_FILE2 SET AJH='A7'"));
    Session s = session();
    // This list hides the fixture's counter of the same name within this test.
    QList<tCtrlZZZDSZRec> rules;
    ASSERT_TRUE(tCtrlZZZDSZTbl::LoadRules(s, 0, QStringLiteral("Q1"), rules, QStringLiteral("D_FILE2")));
    ASSERT_EQ(rules.size(), 2);
    EXPECT_EQ(rules[0].DESTFIELDLENGTH, 4);
    EXPECT_EQ(rules[0].Handled, 0);

    auto g = loaded(QStringLiteral("D_FILE2"));
    g->Aqzh = QStringLiteral("Q1");
    int groups = 0;
    g->Ondbbeforepost = [&](ArchiveGrid& grid) {
        Session hs = session();
        QList<tCtrlZZZDSZRec> list;
        // The rules are loaded afresh for each save, so the Handled marks of one save do not carry
        // over to the next.
        tCtrlZZZDSZTbl::LoadRules(hs, 0, grid.Aqzh, list, grid.Tbname());
        for (tCtrlZZZDSZRec& r : list) {
            if (r.Handled)
                continue;
            QStringList conditions;
            // The inner loop starts at the head of the list and meets r as well, so r is marked
            // with its group. The reference matters, since marks set on copies would be lost and
            // the second rule would number the field again.
            for (tCtrlZZZDSZRec& same : list) {
                if (same.DESTFIELDNAME != r.DESTFIELDNAME)
                    continue;
                conditions.append(same.FIELDNAME + QLatin1Char('=')
                                  + grid.Adq().value(same.FIELDNAME).toString());
                same.SetHandled(1);
            }
            QString value;
            // The numbering takes the column name, here JH, while the row is read and written
            // under the Chinese names of the result columns.
            tControlData::GetNextValue(hs, r.DESTFIELDLENGTH, grid.Tbname(), r.DESTFIELDNAME,
                                       QStringLiteral("STATUS=0"), conditions, value);
            grid.Adq().setValue(r.DESTFIELDCHNAME, value);
            ++groups;
        }
        // Both checks are switched off so that the save is not refused because of them.
        grid.NotNullValueCheck = false;
        grid.RepeatValueCheck = false;
    };
    ASSERT_TRUE(g->Adq().append());
    g->Adq().setValue(QStringLiteral("密级"), QStringLiteral("机密"));
    g->Adq().setValue(QStringLiteral("案卷号"), QStringLiteral("A7"));
    ASSERT_TRUE(g->Adq().post()) << qPrintable(g->Adq().lastError());
    EXPECT_EQ(groups, 1);
    EXPECT_EQ(count(QStringLiteral("D_FILE2"), QStringLiteral("JH='0008' AND MJ='机密'")), 1);
}

TEST_P(GridNewRows, DefaultRulesWinOverEverythingTheNewRowTookAndStayWhenNotCatalogued)
{
    // The two user sources fill in names, not numbers: the user's name for CurrentUser.DID and the
    // group's name for CurrentUser.GROUPID.
    defaultRule(1, "CurrentUser.DID", "BZ", "");
    defaultRule(2, "CurrentUser.GROUPID", "TITLE", "");
    defaultRule(3, "固定值", "QZH", " Q9 ");
    // A rule for a column the table lacks is still loaded and counted, but it must not stop the
    // new row from being appended.
    defaultRule(4, "固定值", "NOSUCH", "x");
    defaultRule(5, "固定值", "BZ", "volume", "D_VOL2");
    auto files = loaded(QStringLiteral("D_FILE2"));
    // Four of the five rules name D_FILE2; the fifth belongs to D_VOL2 and waits for the table
    // change further down.
    ASSERT_EQ(files->DefaultRules.DESTFIELDNAME.size(), 4);
    EXPECT_EQ(files->DefaultRules.DEFAULTVALUE[2], QStringLiteral("Q9"));
    // The fonds Q1 competes with the fixed value for the same field, and Q9 in the new row shows
    // that the default rule has the last word.
    files->Aqzh = QStringLiteral("Q1");
    files->RepeatRecord = true;
    files->RepeatField = QStringList{QStringLiteral("件号")};
    files->RepeatFieldOp = QStringList{QStringLiteral("自增")};
    files->EditingField = QStringLiteral("全宗号");
    int selected = 0;
    files->SelectOnlyNewRow = [&] { ++selected; };
    GridDataSet& q = files->Adq();
    ASSERT_TRUE(q.append());
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(q.value(QStringLiteral("备注")).toString(), QStringLiteral("管理员"));
    EXPECT_EQ(q.value(QStringLiteral("题名")).toString(), QStringLiteral("档案室"));
    // The field being typed into was left by the fonds step, not by its default rule.
    EXPECT_EQ(q.value(QStringLiteral("全宗号")).toString(), QStringLiteral("Q9"));
    // No file row is stored yet, so the counted-up number starts at 1; the cancel that follows
    // keeps it that way for the next append.
    EXPECT_EQ(q.value(QStringLiteral("件号")).toString(), QStringLiteral("1"));
    q.cancel();
    // Typing into the numbered field, the new row leaves it empty.
    files->EditingField = QStringLiteral("件号");
    ASSERT_TRUE(q.append());
    EXPECT_TRUE(q.value(QStringLiteral("件号")).toString().isEmpty());
    q.cancel();

    // With the rules table no longer catalogued, a grid showing another table keeps its rules.
    run(QStringLiteral("DELETE FROM S_ALL WHERE TBLENNAME='S_DEFAULTVALUEDY'"));
    // Changing the table does not drop the old rules, and the load after it cannot replace them
    // while the rules table is missing from S_ALL.
    ASSERT_TRUE(files->SetTbname(QStringLiteral("D_VOL2")));
    ASSERT_TRUE(files->LoadData());
    EXPECT_EQ(files->DefaultRules.DESTTBLNAME.value(0), QStringLiteral("D_FILE2"));
    EXPECT_EQ(files->DefaultRules.DESTFIELDNAME.size(), 4);
    run(QStringLiteral("INSERT INTO S_ALL(DID,TBLENNAME,TBLCHNAME,TBLATTR,TBLTYPE,FIELDTBL) "
                       "VALUES(900,'S_DEFAULTVALUEDY','默认值',0,0,'F_S_DEFAULTVALUEDY')"));
    ASSERT_TRUE(files->LoadData());
    // Once the catalogue row is back, the next load replaces the whole list, leaving the single
    // rule of D_VOL2.
    EXPECT_EQ(files->DefaultRules.DEFAULTVALUE, QStringList{QStringLiteral("volume")});
}

TEST_P(GridNewRows, RepeatCheckFieldsAreReadAtEveryLoad)
{
    // The blanks around JH are trimmed on reading, and the AJH row belongs to another table, so
    // two names remain.
    run(QStringLiteral("INSERT INTO S_REPEATFIELDVALUE(DID,TBLNAME,FIELDNAME) VALUES(1,'D_FILE2',' JH '),"
                       "(2,'D_FILE2','TITLE'),(3,'D_VOL2','AJH')"));
    auto g = loaded(QStringLiteral("D_FILE2"));
    EXPECT_EQ(g->RepeatCheckFields, (QStringList{QStringLiteral("JH"), QStringLiteral("TITLE")}));
    run(QStringLiteral("DELETE FROM S_REPEATFIELDVALUE WHERE DID=2"));
    ASSERT_TRUE(g->LoadData());
    // A second load must rebuild the list; adding to it would leave the deleted TITLE in place.
    EXPECT_EQ(g->RepeatCheckFields, QStringList{QStringLiteral("JH")});
}

TEST_P(GridNewRows, UserTextsAndFieldNames)
{
    auto g = loaded(QStringLiteral("D_FILE2"));
    // Mode 0 gives the user's name and mode 1 the name of the user's group; an unknown user or
    // another mode gives an empty text.
    EXPECT_EQ(g->GetUserText(QStringLiteral("ROOT"), 0), QStringLiteral("管理员"));
    EXPECT_EQ(g->GetUserText(QStringLiteral("ROOT"), 1), QStringLiteral("档案室"));
    EXPECT_EQ(g->GetUserText(QStringLiteral("O'Brien"), 0), QString());
    EXPECT_EQ(g->GetUserText(QStringLiteral("ROOT"), 2), QString());

    // Mode 9 drops a prefix before the lookup: 案卷 takes four GBK bytes and the dot one, which
    // leaves 题名 and so TITLE. Outer blanks go first, or the byte count would be off by one.
    // Anything that does not lead to a field gives an empty text, including a table name with more
    // SQL behind it.
    struct Case {
        const char* chName;
        const char* table;
        int mode;
        const char* want;
    } cases[] = {
        {"题名", "F_D_FILE2", 2, "TITLE"},
        {"案卷.题名", "F_D_FILE2", 9, "TITLE"},   // five GBK bytes of prefix
        {" 案卷.题名 ", "F_D_FILE2", 9, "TITLE"},
        {"案卷号", "F_D_FILE2", 9, ""},
        {"题名", "F_D_FILE2", 1, ""},             // the catalogue has no FCHNAME
        {"", "F_D_FILE2", 2, ""},
        {"题名", "", 2, ""},
        {"题名", "F_D_FILE2 WHERE 1=1 --", 2, ""},
        {"没有", "F_D_FILE2", 2, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(g->LookupFieldName(QString::fromUtf8(c.chName), QString::fromUtf8(c.table), c.mode).toStdString(),
                  c.want)
            << c.chName << " " << c.mode;
}

TEST_P(GridNewRows, ADeletedRowLowersBothCounts)
{
    file(1, "1", 1, "a");
    file(2, "2", 1, "b");
    file(3, "3", 1, "c");
    // grid is used instead of loaded because the label switches have to be set before the load.
    auto g = grid(QStringLiteral("D_FILE2"));
    g->DAlxdm = 2;
    g->HasShowlabel = true;
    g->HasLinkControl = true;
    g->ShowOnOpen = true;
    ASSERT_TRUE(g->LoadData());
    EXPECT_EQ(g->CountLabel.text, QStringLiteral("共有 3条数据"));
    int told = 0;
    // Hooked up after the load, the counter sees only the notices caused by the deletion.
    g->labelsChanged = [&] { ++told; };
    ASSERT_TRUE(g->Adq().setRecNo(2));
    ASSERT_TRUE(g->Adq().deleteRow());
    // The two labels word the count differently, one with a blank before the number, so each is
    // compared in full.
    EXPECT_EQ(g->Showlabel.text, QStringLiteral("共有2条"));
    EXPECT_EQ(g->CountLabel.text, QStringLiteral("共有 2条数据"));
    EXPECT_GT(told, 0);
}

PELOR_BOTH_BACKENDS(GridNewRows);
