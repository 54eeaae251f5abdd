// SPDX-License-Identifier: GPL-3.0-or-later
// Saving rows through the workspace's grids on both databases: the archival code composed from
// the rule parts, the question about a code already taken (asked before the save's transaction),
// and the "增加" log row of a new row.
#include "archive/saving/ArchivalCode.h"
#include "saving_fixture.h"

#include "core/Query.h"

using namespace pelor;
using namespace pelor::test;

namespace {

const QString kTaken = QStringLiteral("输入的档号已经存在, 是否保存此记录?");

class SavingCodes : public SavingDb {
protected:
    void SetUp() override
    {
        SavingDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addFonds(3, "Z1", "Z1全宗");
        // Every question is asked outside a transaction.
        prompter.whileShown = [this](const ShownBox&) { EXPECT_FALSE(db().inTransaction()); };
    }

    QString keywordOf(const QString& table, const QString& where)
    {
        return text(QStringLiteral("SELECT KEYWORD FROM %1 WHERE %2").arg(table, where));
    }

    // A code table P_MJC (代码 DM, 名称 MC) bound to 密级 of D_FILE3.
    void codeTable()
    {
        defineCatalogedTable("P_MJC", {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
                                       {"DM", "代码", 1, 8, 0, 0, 0, 0, 0},
                                       {"MC", "名称", 1, 16, 0, 0, 0, 0, 0}});
        run("INSERT INTO P_MJC(DID,DM,MC) VALUES(1,'M2','机密')");
        run("INSERT INTO S_TBLCODE(DID,TBLNAME,SRCFIELDNAME,CODETBL,DESCODE,DESSHOW) "
            "VALUES(1,'D_FILE3','密级','P_MJC','MC','MC')");
    }
};

}  // namespace

TEST_P(SavingCodes, TheRulePartsComposeTheCode)
{
    codeTable();
    struct Case {
        QStringList rule;
        QString qzh, year, item, level;
        QString code;
        bool fault;
    } cases[] = {
        {{"QZH|全部", "-", "ND|全部", "-", "JIANH|copy,2,3"}, "Z1", "2009", "A12", "", "Z1-2009-012", false},
        {{"ND|全部", "JIANH|COPY,1,2"}, "Z1", "2010", " 7 ", "", "201007", false},
        {{"ND|全部", "/", "JIANH|copy,x"}, "Z1", "2011", "A12", "", "2011/", true},
        {{"MJ|代码", "-", "ND|全部"}, "Z1", "2012", "", "机密", "M2-2012", false},
        // A value without a row of the code table stands for itself.
        {{"MJ|代码", "-", "ND|全部"}, "Z1", "2013", "", "秘密", "秘密-2013", false},
    };
    int did = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        run("DELETE FROM D_DHGZ3");
        codeRule(3, "D_FILE3", c.rule);
        open("00", "D_FILE3", 3, "Z1");
        prompter.clear();
        ASSERT_TRUE(append(*file, {{"全宗号", c.qzh}, {"年度", c.year}, {"件号", c.item}, {"密级", c.level}}))
            << qPrintable(prompter.texts().join('|'));
        ++did;
        EXPECT_EQ(keywordOf("D_FILE3", QStringLiteral("ND='%1'").arg(c.year.trimmed())), c.code);
        EXPECT_EQ(prompter.hasShown("档号规则设置有误"), c.fault);
    }
    EXPECT_EQ(count("D_FILE3"), did);
}

TEST_P(SavingCodes, VolumeAndProjectPartsTakeTheParentRows)
{
    addRow("D_VOL2", 7, -1, "001", "ROOT");
    run("UPDATE D_VOL2 SET AJH='V07'");
    codeRule(2, "D_FILE2", {"D_VOL.AJH|全部", "-", "JIANH|全部"});
    addRow("D_PRJ1", 1, -1, "001", "ROOT");
    run("UPDATE D_PRJ1 SET PRJCODE='P9'");
    codeRule(1, "D_VOL1", {"D_PRJ.PRJCODE|全部", ".", "AJH|全部"});
    open("01", "D_VOL2", 2);
    ASSERT_TRUE(append(*file, {{"件号", "5"}}));
    EXPECT_EQ(keywordOf("D_FILE2", "PID=7"), "V07-5");
    open("11", "D_PRJ1", 1);
    ASSERT_TRUE(append(*vol, {{"案卷号", "3"}}));
    EXPECT_EQ(keywordOf("D_VOL1", "PID=1"), "P9.3");
}

TEST_P(SavingCodes, ACodeAlreadyTakenIsAskedAbout)
{
    addRow("D_VOL2", 7, -1, "001", "ROOT");
    codeRule(2, "D_FILE2", {"ND|全部", "-", "JIANH|全部"});
    codeRule(3, "D_FILE3", {"QZH|全部", "-", "JIANH|全部"});
    addRow("D_FILE2", 70, 7, "001", "ROOT");
    run("UPDATE D_FILE2 SET KEYWORD='2009-1'");
    addRow("D_FILE3", 30, -1, "001", "ROOT");
    run("UPDATE D_FILE3 SET KEYWORD='0''1-1', QZH='0''1'");
    addRow("D_FILE3", 31, -1, "001", "ROOT", 1);  // deleted: not counted
    run("UPDATE D_FILE3 SET KEYWORD='001-9' WHERE DID=31");

    // showmessage 0: a file of a volume is never asked about.
    open("01", "D_VOL2", 2);
    ASSERT_TRUE(append(*file, {{"年度", "2009"}, {"件号", "1"}}));
    EXPECT_FALSE(prompter.hasShown(kTaken));
    EXPECT_EQ(count("D_FILE2", "KEYWORD='2009-1'"), 2);

    // showmessage 1: asked; no leaves the new row in edit with nothing written, yes saves.
    setting("二级以上结构文件级档号重复提示", "showmessage", "1");
    open("01", "D_VOL2", 2);
    prompter.queueAnswers({false});
    ASSERT_TRUE(file->Adq().append());
    file->Adq().setValue("年度", "2009");
    file->Adq().setValue("件号", "1");
    EXPECT_FALSE(file->Adq().post());
    EXPECT_TRUE(prompter.hasShown(kTaken));
    EXPECT_TRUE(file->Adq().inserting());
    EXPECT_EQ(count("D_FILE2"), 2);
    prompter.clear();
    prompter.queueAnswers({true});
    EXPECT_TRUE(file->Adq().post());
    EXPECT_EQ(count("D_FILE2", "KEYWORD='2009-1'"), 3);

    // During manual ordering nobody is asked.
    ws->SortMode = true;
    prompter.clear();
    ASSERT_TRUE(append(*file, {{"年度", "2009"}, {"件号", "1"}}));
    EXPECT_TRUE(prompter.texts().isEmpty());
    ws->SortMode = false;

    // A loose file table asks whatever the switch says; a quote is counted as typed; a deleted
    // row holds no code.
    setting("二级以上结构文件级档号重复提示", "showmessage", "0");
    open("00", "D_FILE3", 3, "0'1");
    prompter.clear();
    EXPECT_FALSE(append(*file, {{"全宗号", "0'1"}, {"件号", "1"}}));  // no answer queued: no
    EXPECT_TRUE(prompter.hasShown(kTaken));
    EXPECT_EQ(count("D_FILE3"), 2);
    file->Adq().cancel();
    prompter.clear();
    open("00", "D_FILE3", 3);
    ASSERT_TRUE(append(*file, {{"全宗号", "001"}, {"件号", "9"}}));
    EXPECT_FALSE(prompter.hasShown(kTaken));
    EXPECT_EQ(count("D_FILE3"), 3);
}

TEST_P(SavingCodes, AnUnchangedCodeIsAskedAboutAgainAndNoBringsTheOldValuesBack)
{
    codeRule(3, "D_FILE3", {"JIANH|全部"});
    for (int did : {1, 2})
        addRow("D_FILE3", did, -1, "001", "ROOT");
    run("UPDATE D_FILE3 SET KEYWORD='5', JIANH='5', TITLE='旧'");
    open("00", "D_FILE3", 3);
    ASSERT_TRUE(file->Adq().setRecNo(1));
    file->Adq().edit();
    file->Adq().setValue("题名", "新");
    EXPECT_FALSE(file->Adq().post());
    EXPECT_TRUE(prompter.hasShown(kTaken));
    EXPECT_TRUE(file->Adq().editing());
    EXPECT_EQ(file->Adq().value("题名").toString(), "旧");
    EXPECT_EQ(count("D_FILE3", "TITLE='新'"), 0);
}

TEST_P(SavingCodes, AFileCodeColumnEqualToTheComposedCodeIsNotAskedAbout)
{
    // A table whose code column is 文件档号 (WJDH) instead of 档号.
    run("UPDATE F_D_FILE3 SET CHNAME='编号' WHERE FIELDNAME='KEYWORD'");
    addField("D_FILE3", "WJDH", "文件档号", 24);
    codeRule(3, "D_FILE3", {"JIANH|全部"});
    for (int did : {1, 2})
        addRow("D_FILE3", did, -1, "001", "ROOT");
    run("UPDATE D_FILE3 SET WJDH='5', JIANH='5'");
    open("00", "D_FILE3", 3);
    ASSERT_TRUE(file->Adq().setRecNo(1));
    file->Adq().edit();
    file->Adq().setValue("题名", "新");
    EXPECT_TRUE(file->Adq().post());
    EXPECT_TRUE(prompter.texts().isEmpty());
    // A new row with the same code is asked about under the file code's own text.
    EXPECT_FALSE(append(*file, {{"件号", "5"}}));
    EXPECT_TRUE(prompter.hasShown("输入的文件档号已经存在, 是否保存此记录?"));
}

TEST_P(SavingCodes, ANewRowWritesOneLogRowAndEditsOrVetoedSavesNone)
{
    codeRule(3, "D_FILE3", {"JIANH|全部"});
    open("00", "D_FILE3", 3);
    const int before = count("S_LOG");
    ASSERT_TRUE(append(*file, {{"件号", "8"}, {"题名", "总平面图"}}));
    EXPECT_EQ(count("S_LOG"), before + 1);
    EXPECT_EQ(count("S_LOG", "OPERATION='增加' AND DETAIL='增加' AND KEYWORD='8' AND TITLE='总平面图' AND "
                             "SRCTENNAME='D_FILE3' AND LIBCODE='3'"),
              1);
    file->Adq().edit();
    file->Adq().setValue("题名", "改");
    ASSERT_TRUE(file->Adq().post());
    EXPECT_EQ(count("S_LOG"), before + 1);
    // A required field left empty vetoes the save: no log row.
    markField("D_FILE3", "ZRZ", 1, 0);
    EXPECT_FALSE(append(*file, {{"件号", "9"}}));
    EXPECT_EQ(count("S_LOG"), before + 1);
    EXPECT_EQ(count("D_FILE3"), 1);
}

TEST_P(SavingCodes, ACodeTableOutsideTheCataloguesIsNeverQueriedAndAFailingRuleStopsTheSave)
{
    // A code-table row naming a table or column the catalogues do not list: the value stands.
    codeTable();
    run("UPDATE S_TBLCODE SET CODETBL='P_MJC WHERE 1=1; DROP TABLE S_LOG; --'");
    codeRule(3, "D_FILE3", {"MJ|代码"});
    open("00", "D_FILE3", 3);
    ASSERT_TRUE(append(*file, {{"密级", "机密"}}));
    EXPECT_EQ(keywordOf("D_FILE3", "MJ='机密'"), "机密");
    run("UPDATE S_TBLCODE SET CODETBL='P_MJC', DESCODE='NOSUCH'");
    prompter.queueAnswers({true});  // the same code again: saved all the same
    ASSERT_TRUE(append(*file, {{"密级", "机密"}, {"题名", "二"}}));
    EXPECT_EQ(count("D_FILE3", "KEYWORD='机密'"), 2);
    EXPECT_EQ(count("S_LOG", "OPERATION='增加'"), 2);
    // Rules that cannot be read: the save fails with the database's message, nothing written.
    run("DROP TABLE D_DHGZ3");
    prompter.clear();
    EXPECT_FALSE(append(*file, {{"密级", "机密"}, {"题名", "三"}}));
    EXPECT_EQ(prompter.texts().size(), 1);
    EXPECT_TRUE(file->Adq().inserting());
    EXPECT_EQ(count("D_FILE3"), 2);
}

PELOR_BOTH_BACKENDS(SavingCodes);
