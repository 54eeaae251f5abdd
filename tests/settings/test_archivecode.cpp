// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive_rules_fixture.h"
#include "settings/ArchiveCodeSetup.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// The tests compose an archive code from fields and connectors, save it and compare the shown text
// with the rows in D_DHGZ3. A level is chosen first, since that decides whose rule is edited;
// AddField and AddConnector then extend the rule, Save stores it, and choosing the level again
// reads it back.
class ArchiveCodeDb : public ArchiveRulesDb {
protected:
    void SetUp() override
    {
        ArchiveRulesDb::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it is checked
        // again before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        setup = std::make_unique<ArchiveCodeSetup>(s());
        setup->Load();
    }
    // The node "文件库" (or another level caption) of type index Type.
    void chooseLevel(int type, const QString& caption)
    {
        // The type is a position in the tree, not a code: 1 is the second type, whose code is 4.
        const TreeNode& t = setup->Nodes().first().children[type];
        for (int i = 0; i < t.children.size(); ++i)
            if (t.children[i].caption == caption)
                return setup->Choose(type, i);
        // Reached when no caption matched; the test goes on with the level chosen before.
        ADD_FAILURE() << "no level " << qPrintable(caption);
    }
    // 全宗号, "-", 件号(2,3).
    void composeDoneRule()
    {
        // The blanks after the name and around the dash are there on purpose: the expected text
        // "全宗号-件号(2,3)" shows that they are trimmed. With true the whole field is taken and the
        // digits 1, 1 do not appear; with false they do.
        setup->AddField("全宗号  ", true, 1, 1, {});
        setup->AddConnector(" - ");
        setup->AddField("件号", false, 2, 3, {});
    }
    std::unique_ptr<ArchiveCodeSetup> setup;
};

const CodeColumnPicker kNoPicker;

}  // namespace

TEST_P(ArchiveCodeDb, TheTreeHoldsLiveTypesWithTheirLevels)
{
    ASSERT_EQ(setup->Nodes().size(), 1);
    const TreeNode& root = setup->Nodes().first();
    EXPECT_EQ(root.caption, "档案数据");
    ASSERT_EQ(root.children.size(), 2);
    EXPECT_EQ(root.children[0].caption, "文书档案");
    QStringList levels;
    for (const TreeNode& n : root.children[0].children)
        levels << n.caption + ":" + std::get<TSFWRec>(n.data).TableName;
    EXPECT_EQ(levels, (QStringList{"项目库:D_PRJ3", "案卷库:D_VOL3", "文件库:D_FILE3"}));
    // The second type has a file level alone, so the number of levels differs between types.
    ASSERT_EQ(root.children[1].children.size(), 1);
    EXPECT_EQ(root.children[1].children[0].caption, "文件库");
    const auto& type = std::get<TSFWRec>(root.children[1].data);
    EXPECT_EQ(type.Code, 4);
    EXPECT_EQ(type.GLMS, 1);
}

TEST_P(ArchiveCodeDb, ARuleIsStoredPartByPartWithItsLogRow)
{
    chooseLevel(0, "文件库");
    QStringList names;
    for (const TColInfo& f : setup->Fields())
        names << f.ChName;
    EXPECT_EQ(names, (QStringList{"全宗号", "件号", "年度", "密级"}));  // below 21 only
    EXPECT_EQ(setup->CodeFields(), QStringList{"密级"});
    composeDoneRule();
    EXPECT_EQ(setup->CodeText(), "全宗号-件号(2,3)");
    setup->Save();
    EXPECT_TRUE(prompter.hasShown("保存成功！"));
    // One row is stored for a part, in the order of the rule. XCFSSX is 0 for a field and 1 for a
    // connector; XCHS is "全部" for a whole field, "copy," with the two digits for a piece of one,
    // and empty for a connector.
    EXPECT_EQ(rows("D_DHGZ3", "TBLNAME,XCFSSX,XCFS,XCHS"),
              (QStringList{"D_FILE3|0|QZH|全部", "D_FILE3|1|-|", "D_FILE3|0|JH|copy,2,3"}));
    EXPECT_EQ(rows("S_LOG", "LIBCODE,SRCTENNAME,SRCTCHNAME,DETAIL,TITLE"),
              QStringList{"3|D_FILE3|文书档案(文件库)|系统所有档案的档号设置|档号设置"});
    // The saved code stays shown; the next addition starts a new rule.
    EXPECT_EQ(setup->CodeText(), "全宗号-件号(2,3)");
    EXPECT_TRUE(setup->Rule().isEmpty());
    setup->AddField("年度", true, 1, 1, {});
    EXPECT_EQ(setup->CodeText(), "年度");

    // Saving again replaces the set.
    setup->Choose(0, 2);
    EXPECT_EQ(setup->CodeText(), "全宗号-件号(2,3)");
    setup->Clear();
    composeDoneRule();
    setup->Save();
    // Three rows and not six, because the second save removed those of the first; the log keeps a
    // row for both.
    EXPECT_EQ(rows("D_DHGZ3", "XCFS"), (QStringList{"QZH", "-", "JH"}));
    EXPECT_EQ(count("S_LOG"), 2);
}

TEST_P(ArchiveCodeDb, TwoLevelsKeepTheirOwnRulesInOrder)
{
    chooseLevel(0, "文件库");
    composeDoneRule();
    setup->Save();
    chooseLevel(0, "案卷库");
    setup->AddField("案卷号", true, 1, 1, {});
    setup->Save();
    chooseLevel(0, "文件库");
    EXPECT_EQ(setup->CodeText(), "全宗号-件号(2,3)");
    chooseLevel(0, "案卷库");
    EXPECT_EQ(setup->CodeText(), "案卷号");
    // An empty rule deletes that level's rule alone.
    setup->Clear();
    setup->Save();
    // Both levels store their rules in this one table, told apart by TBLNAME, so the save of the
    // empty rule must leave the D_FILE3 rows alone.
    EXPECT_EQ(rows("D_DHGZ3", "TBLNAME,XCFS"), (QStringList{"D_FILE3|QZH", "D_FILE3|-", "D_FILE3|JH"}));
}

TEST_P(ArchiveCodeDb, AFailingInsertKeepsTheFormerRule)
{
    chooseLevel(0, "文件库");
    setup->AddField("年度", true, 1, 1, {});
    setup->Save();
    // JH is the last of the three parts, so the failure comes after QZH and "-" were due to be
    // written. That only the ND row is found at the end shows that the save is undone as a whole.
    refuseInsert("D_DHGZ3", "XCFS", "JH");
    chooseLevel(0, "文件库");
    setup->Clear();
    composeDoneRule();
    // Drops the messages of the first save, so that the check below sees those of the second.
    prompter.clear();
    setup->Save();
    EXPECT_TRUE(prompter.hasShown("保存失败！"));
    // The composed code is no longer shown after the failure, although the former rule is still
    // stored.
    EXPECT_EQ(setup->CodeText(), "");
    EXPECT_EQ(rows("D_DHGZ3", "XCFS,XCHS"), QStringList{"ND|全部"});
    EXPECT_EQ(count("S_LOG"), 1);  // only the first save's
}

TEST_P(ArchiveCodeDb, ParentFieldsShowTheirLevelAndSaveBackTheSame)
{
    run("INSERT INTO D_DHGZ3(DID,TBLNAME,XCFSSX,XCFS,XCHS) VALUES(1,'D_FILE3',0,'D_VOL.AJH','全部')");
    run("INSERT INTO D_DHGZ3(DID,TBLNAME,XCFSSX,XCFS,XCHS) VALUES(2,'D_FILE3',1,'-','')");
    run("INSERT INTO D_DHGZ3(DID,TBLNAME,XCFSSX,XCFS,XCHS) VALUES(3,'D_FILE3',0,'D_PRJ.XMH','COPY,1,4')");
    // A row whose XCFSSX is neither 0 nor 1 is left out of the text, and the save below does not
    // write it back: five rows go in and four remain.
    run("INSERT INTO D_DHGZ3(DID,TBLNAME,XCFSSX,XCFS,XCHS) VALUES(4,'D_FILE3',7,'xx','')");
    run("INSERT INTO D_DHGZ3(DID,TBLNAME,XCFSSX,XCFS,XCHS) VALUES(5,'D_FILE3',0,'MJ','名称')");
    chooseLevel(0, "文件库");
    EXPECT_EQ(setup->CodeText(), "案卷.案卷号-项目.项目号(1,4)密级[名称]");
    setup->Save();
    // The parent prefixes D_VOL and D_PRJ survive the round trip, while the upper-case COPY comes
    // back in lower case.
    EXPECT_EQ(rows("D_DHGZ3", "XCFSSX,XCFS,XCHS"),
              (QStringList{"0|D_VOL.AJH|全部", "1|-|", "0|D_PRJ.XMH|copy,1,4", "0|MJ|名称"}));
}

TEST_P(ArchiveCodeDb, ACodeFieldGoesThroughThePicker)
{
    const QList<TcodeSelectRecord> choices = CodeSelectChoices(s(), "D_FILE3", "密级");
    ASSERT_EQ(choices.size(), 3);
    EXPECT_EQ(choices[1].ChName, "代码");
    EXPECT_EQ(choices[1].FieldName, "DM");
    EXPECT_TRUE(CodeSelectChoices(s(), "D_FILE3", "年度").isEmpty());

    chooseLevel(0, "文件库");
    QStringList asked;
    setup->AddField("密级", true, 1, 1, [&](const QString& table, const QString& name) {
        asked << table + ":" + name;
        // An empty optional means that nothing was picked, and the field is then not added.
        return std::optional<TcodeSelectRecord>{};
    });
    EXPECT_EQ(asked, QStringList{"D_FILE3:密级"});
    EXPECT_TRUE(setup->Rule().isEmpty());
    setup->AddField("密级", true, 1, 1, [&](const QString&, const QString&) {
        return std::optional<TcodeSelectRecord>{TcodeSelectRecord{"名称", "MC"}};
    });
    // The brackets hold the ChName of the picked record, here "名称".
    EXPECT_EQ(setup->CodeText(), "密级[名称]");
    // Taking a part of a code field needs no picker.
    setup->AddField("密级", false, 1, 2, kNoPicker);
    EXPECT_EQ(setup->CodeText(), "密级[名称]密级(1,2)");
}

TEST_P(ArchiveCodeDb, ConnectorsAndDigits)
{
    chooseLevel(0, "文件库");
    setup->AddConnector("-");
    EXPECT_TRUE(setup->Rule().isEmpty());  // a rule begins with a field
    // Digits are held within 0 to 9: 12 becomes 9 and -3 becomes 0, giving "(9,0)".
    setup->AddField("件号", false, 12, -3, {});
    // A connector of blanks adds no part, which is why two rows are stored below and not three.
    setup->AddConnector("   ");
    setup->AddConnector("(a)[b]@");
    EXPECT_EQ(setup->CodeText(), "件号(9,0)(a)[b]@");
    setup->Save();
    EXPECT_EQ(rows("D_DHGZ3", "XCFSSX,XCFS,XCHS"), (QStringList{"0|JH|copy,9,0", "1|(a)[b]@|"}));
    chooseLevel(0, "文件库");
    // The brackets inside the connector are plain text: after reloading it is still one part
    // beside the field.
    ASSERT_EQ(setup->Rule().size(), 2);
    EXPECT_EQ(setup->Rule()[1].kind, CodePartKind::Connector);
    EXPECT_EQ(setup->Rule()[0].start, 9);
}

TEST_P(ArchiveCodeDb, NodesWithoutARuleWriteNothing)
{
    // Index -1 chooses no level of the type, so Save asks for an archive library instead of
    // writing.
    setup->Choose(0, -1);
    setup->AddConnector("x");
    setup->Save();
    EXPECT_TRUE(prompter.hasShown("请选则档案库！"));
    // The project level can be chosen but offers no fields, and saving there leaves neither a rule
    // nor a log row.
    chooseLevel(0, "项目库");
    EXPECT_TRUE(setup->Fields().isEmpty());
    setup->Save();
    EXPECT_EQ(count("D_DHGZ3"), 0);
    EXPECT_EQ(count("S_LOG"), 0);
}

// TEST_P bodies run only once their suite is instantiated, so a new fixture needs a line like this
// of its own.
PELOR_BOTH_BACKENDS(ArchiveCodeDb);
