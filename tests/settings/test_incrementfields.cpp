// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive_rules_fixture.h"
#include "settings/IncrementFieldSetup.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Takes numbering rules through the two-page set-up, into S_ZZZDSZ and back out through the loader
// used for numbering, and checks the index made for a numbered field. SetUp loads the set-up and
// chooses the D_FILE3 node, which fills page one. Next then opens page two for one field, where
// grouping fields and a length are set before Save. A rule is stored as one row per grouping
// field, or as a single row with an empty FIELDNAME when grouping is turned off.
class IncrementDb : public ArchiveRulesDb {
protected:
    void SetUp() override
    {
        ArchiveRulesDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setup = std::make_unique<IncrementFieldSetup>(s());
        setup->Load();
        setup->ChooseNode(3, 1, "D_FILE3");
    }
    // The index is looked up in the fields of the chosen node, so ChooseNode has to come first.
    // Next, DropGroup, Ticks and SetTicked all take this index.
    int field(const QString& chName) { return fieldIndex(setup->Fields(), chName); }
    // Page two of 件号 with these grouping fields, saved with length 4.
    void saveRule(const QStringList& groups, bool noGrouping = false)
    {
        ASSERT_TRUE(setup->Next(field("件号")));
        for (const QString& g : groups)
            setup->DropGroup(field(g));
        setup->SetNoGrouping(noGrouping);
        setup->SetLength(4);
        // After storing the rule, Save asks whether to run the speed analysis; this is a no.
        prompter.queueAnswers({false});
        // The result tells whether the window closes, not whether saving worked: a stored rule
        // gives false here, and a failed one gives true in AFailedSaveKeepsTheFormerRule.
        EXPECT_FALSE(setup->Save());
    }
    QStringList ruleRows(const QString& where = {})
    {
        return rows("S_ZZZDSZ", "QZH,LIBCODE,DLEVEL,TABLENAME,TYPE,FIELDNAME,DESTFIELDNAME,DESTFIELDCHNAME,"
                                "DESTFIELDLENGTH,ALLDATA", where);
    }
    std::unique_ptr<IncrementFieldSetup> setup;
};

}  // namespace

TEST_P(IncrementDb, FondsAndFieldsOfPageOne)
{
    EXPECT_EQ(setup->FondsTexts(), (QStringList{"A01-一分厂", "B02-二分厂"}));
    EXPECT_EQ(setup->Fonds(), "A01");
    QStringList names;
    for (const TColInfo& f : setup->Fields())
        names << f.ChName;
    EXPECT_EQ(names, (QStringList{"全宗号", "件号", "年度", "密级", "页数"}));  // all but 21
    EXPECT_FALSE(setup->Next(-1));
    EXPECT_TRUE(prompter.hasShown("请选中一个字段进行设置。"));
    setup->ChooseNode(3, -100, "");  // a type node
    EXPECT_TRUE(setup->Fields().isEmpty());
}

TEST_P(IncrementDb, GroupingEntriesAreSavedInOrderAndRead)
{
    ASSERT_TRUE(setup->Next(field("件号")));
    for (const char* g : {"全宗号", "年度", "密级", "年度"})
        setup->DropGroup(field(g));
    ASSERT_EQ(setup->Groups().size(), 3);  // dropped twice, added once
    // Position 1 is 年度, the second of three. The entries behind it move up, so 密级 changes from
    // number 3 to 2.
    setup->RemoveGroup(1);
    QStringList entries;
    for (const GroupEntry& g : setup->Groups())
        entries << QString::number(g.number) + g.chName;
    EXPECT_EQ(entries, (QStringList{"1全宗号", "2密级"}));
    // A missing length is caught before anything is written, and the window stays open.
    EXPECT_FALSE(setup->Save());
    EXPECT_TRUE(prompter.hasShown("请选择自增字段长度。"));
    EXPECT_EQ(count("S_ZZZDSZ"), 0);
    setup->SetLength(10);
    setup->SetAllData(true);
    prompter.queueAnswers({false});
    EXPECT_FALSE(setup->Save());
    EXPECT_TRUE(prompter.hasShown("设置保存成功"));
    // Both rows repeat the target field, the length 10 and the all-data flag; only the grouping
    // field differs, in the order of the entries.
    EXPECT_EQ(ruleRows(), (QStringList{"A01|3|D_FILE|D_FILE3|0|QZH|JH|件号|10|1",
                                       "A01|3|D_FILE|D_FILE3|0|MJ|JH|件号|10|1"}));
    // The numbering reads the rules as saved.
    QList<tCtrlZZZDSZRec> read;
    ASSERT_TRUE(tCtrlZZZDSZTbl::LoadRules(s(), 0, "A01", read, "D_FILE3"));
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[1].FIELDNAME, "MJ");
    EXPECT_EQ(read[1].DESTFIELDLENGTH, 10);
    EXPECT_EQ(read[1].ALLDATA, 1);
    EXPECT_EQ(read[1].LIBCODE, 3);
    // Page two shows them again; the page-one tick follows the rule.
    setup->ChooseNode(3, 1, "D_FILE3");
    EXPECT_TRUE(setup->Ticks()[field("件号")]);
    EXPECT_FALSE(setup->Ticks()[field("年度")]);
    ASSERT_TRUE(setup->Next(field("件号")));
    ASSERT_EQ(setup->Groups().size(), 2);
    EXPECT_EQ(setup->Groups()[1].chName, "密级");
    EXPECT_EQ(setup->Length(), 10);
    EXPECT_TRUE(setup->AllData());
    EXPECT_FALSE(setup->NoGrouping());
}

TEST_P(IncrementDb, NoGroupingIsOneRowAndNoEntriesDeleteTheRule)
{
    // 年度 is dropped in first, but turning grouping off overrides it, so it appears neither in the
    // row nor on page two.
    saveRule({"年度"}, true);
    EXPECT_EQ(ruleRows(), QStringList{"A01|3|D_FILE|D_FILE3|0||JH|件号|4|0"});
    ASSERT_TRUE(setup->Next(field("件号")));
    EXPECT_TRUE(setup->NoGrouping());
    EXPECT_TRUE(setup->Groups().isEmpty());
    // With no entries and grouping no longer turned off there is no rule left to describe, so Save
    // deletes the stored row even though a length is set.
    setup->SetNoGrouping(false);
    setup->SetLength(4);
    prompter.queueAnswers({false});
    setup->Save();
    EXPECT_EQ(count("S_ZZZDSZ"), 0);
}

TEST_P(IncrementDb, RulesDifferByFonds)
{
    saveRule({"年度"});
    setup->SelectFonds(1);
    EXPECT_EQ(setup->Fonds(), "B02");
    EXPECT_FALSE(setup->Ticks()[field("件号")]);
    // Saving replaces the rows of the selected fonds only, so the A01 row has to survive.
    saveRule({"全宗号", "密级"});
    EXPECT_EQ(rows("S_ZZZDSZ", "QZH,FIELDNAME"), (QStringList{"A01|ND", "B02|QZH", "B02|MJ"}));
}

TEST_P(IncrementDb, AFailedSaveKeepsTheFormerRule)
{
    saveRule({"年度"});
    // Page two opens with 年度 and the length of the stored rule, and two more fields are added.
    // Only the row for MJ, the last one, is refused, so rows written before it must be undone and
    // the former one restored.
    refuseInsert("S_ZZZDSZ", "FIELDNAME", "MJ");
    ASSERT_TRUE(setup->Next(field("件号")));
    setup->DropGroup(field("全宗号"));
    setup->DropGroup(field("密级"));
    EXPECT_TRUE(setup->Save());  // the window closes
    EXPECT_TRUE(prompter.hasShown("设置失败，请重新尝试或与管理员联系。"));
    EXPECT_EQ(rows("S_ZZZDSZ", "FIELDNAME"), QStringList{"ND"});
}

TEST_P(IncrementDb, TheAnalysisMakesTheIndexOnceAndDeletingTheRuleDropsIt)
{
    ASSERT_TRUE(setup->Next(field("件号")));
    setup->SetNoGrouping(true);
    setup->SetLength(3);
    prompter.queueAnswers({true});
    setup->Save();
    EXPECT_TRUE(prompter.hasShown("速度分析成功。"));
    EXPECT_TRUE(SpeedIndexExists(s(), "D_FILE3", "JH"));
    EXPECT_EQ(text(db().dialect().indexCountStatement(), {"Index_D_FILE3_JH"}), "1");
    // A second analysis makes nothing and still succeeds.
    prompter.clear();
    prompter.queueAnswers({true});
    setup->Save();
    EXPECT_TRUE(prompter.hasShown("速度分析成功。"));
    // Called directly with 0, the analysis returns false if the index is already there, whereas
    // Save treats that as success.
    EXPECT_FALSE(TdestFieldSet::SpeedAnalysis(s(), 0, "D_FILE3", "JH"));
    // Another field taken to page two; the rule of 件号 is deleted from page one.
    setup->ChooseNode(3, 1, "D_FILE3");
    ASSERT_TRUE(setup->Next(field("年度")));
    setup->ChooseNode(3, 1, "D_FILE3");
    prompter.queueAnswers({false});
    // The result is the tick as it stands afterwards, so true means the field stayed ticked and
    // its rule was kept.
    EXPECT_TRUE(setup->SetTicked(field("件号"), false));  // no: ticked again
    EXPECT_EQ(count("S_ZZZDSZ"), 1);
    prompter.queueAnswers({true});
    EXPECT_FALSE(setup->SetTicked(field("件号"), false));
    EXPECT_EQ(count("S_ZZZDSZ"), 0);
    EXPECT_FALSE(SpeedIndexExists(s(), "D_FILE3", "JH"));
    // Ticking a field without a rule does nothing of its own; clearing it asks nothing.
    prompter.clear();
    EXPECT_TRUE(setup->SetTicked(field("年度"), true));
    EXPECT_FALSE(setup->SetTicked(field("年度"), false));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_P(IncrementDb, TheAnalysisTakesOnlyCataloguedNames)
{
    // Table and field names become part of the index statement and cannot be bound as values, so
    // both have to match a catalogued name exactly. Each pair has one name that does not.
    for (const auto& [table, field] : {std::pair{"D_FILE3", "NOSUCH"}, {"D_FILE3", "JH;DROP TABLE S_QZH"},
                                       {"S_NOSUCH", "JH"}, {"D_FILE3 x", "JH"}})
        EXPECT_FALSE(TdestFieldSet::SpeedAnalysis(s(), 0, table, field)) << table << field;
    // The second argument 1 drops the index and 0 makes it. Dropping gives true only when there is
    // an index to drop, as the next two calls show.
    EXPECT_FALSE(TdestFieldSet::SpeedAnalysis(s(), 1, "D_FILE3", "JH"));  // nothing to drop
    EXPECT_TRUE(TdestFieldSet::SpeedAnalysis(s(), 0, "D_FILE3", "ND"));
    EXPECT_TRUE(TdestFieldSet::SpeedAnalysis(s(), 1, "D_FILE3", "ND"));
    EXPECT_FALSE(SpeedIndexExists(s(), "D_FILE3", "ND"));
}

PELOR_BOTH_BACKENDS(IncrementDb);
