// SPDX-License-Identifier: GPL-3.0-or-later
// The help of the special edits: the classification number picked and indexed from the title,
// subject terms placed on the title, the storeroom location picker and the edits' hints.
#include "core/Query.h"
#include "hint_fixture.h"
#include "settings/statement_counter.h"

using namespace pelor;
using namespace pelor::views;
using namespace pelor::test;

namespace {

TEST_P(FormHints, SpecialEditsShowTheirHintAndTheHelpCursor)
{
    form();
    EXPECT_EQ(ctl(QStringLiteral("EDT_分类号")).hint, QStringLiteral("双击选取分类号,回车自动索引分类号"));
    EXPECT_EQ(ctl(QStringLiteral("EDT_主题词")).hint, QStringLiteral("双击可进行自动标引"));
    EXPECT_EQ(ctl(QStringLiteral("EDT_库房位置")).hint, QStringLiteral("双击可查看库房"));
    for (const char* name : {"EDT_分类号", "EDT_主题词", "EDT_库房位置"})
        EXPECT_TRUE(ctl(QString::fromUtf8(name)).helpCursor) << name;
    EXPECT_TRUE(ctl(QStringLiteral("EDT_库房位置")).readOnly);
    EXPECT_FALSE(ctl(QStringLiteral("EDT_分类号")).readOnly);
    EXPECT_FALSE(ctl(QStringLiteral("EDT_分类名称")).helpCursor);
    EXPECT_FALSE(ctl(QStringLiteral("EDT_题名")).helpCursor);
}

TEST_P(FormHints, DoubleClickPicksTheClassIntoTheEditAndFlname)
{
    form();
    // The component's own double-click actions do not run for the special edit (this one
    // would raise).
    loader->ComponentsList()[size_t(loader->ComponentIndex(QStringLiteral("EDT_分类号")))]->OnDblClickParams() =
        QStringList{QStringLiteral("COPY @无此组件 @@1 @@@1")};
    loader->DblClick(&ctl(QStringLiteral("EDT_分类号")));
    EXPECT_EQ(picker.asked, QStringList{QStringLiteral("2")});
    EXPECT_EQ(ctl(QStringLiteral("EDT_分类号")).text, QStringLiteral("A-A1"));
    EXPECT_EQ(ctl(QStringLiteral("EDT_分类名称")).text, QStringLiteral("甲一"));

    picker.answer = false;
    ctl(QStringLiteral("EDT_分类号")).text = QStringLiteral("old");
    loader->DblClick(&ctl(QStringLiteral("EDT_分类号")));
    EXPECT_EQ(ctl(QStringLiteral("EDT_分类号")).text, QStringLiteral("old"));
}

TEST_P(FormHints, DocumentViewsPickFromTheFirstLiveDocumentType)
{
    run("INSERT INTO S_DALX(DID,CODE,CHNAME,GLMS,STATUS,HASPRJ,HASVOL,HASCATTABLE) VALUES(1,7,'科技',2,0,0,0,0)");
    run("INSERT INTO S_DALX(DID,CODE,CHNAME,GLMS,STATUS,HASPRJ,HASVOL,HASCATTABLE) VALUES(2,8,'旧文书',0,1,0,0,0)");
    run("INSERT INTO S_DALX(DID,CODE,CHNAME,GLMS,STATUS,HASPRJ,HASVOL,HASCATTABLE) VALUES(3,9,'文书',1,0,0,0,0)");
    loader->LibType = ltLibSw;
    form();
    loader->DblClick(&ctl(QStringLiteral("EDT_分类号")));
    EXPECT_EQ(picker.asked, QStringList{QStringLiteral("9")});
}

TEST_P(FormHints, ReturnIndexesTheClassFromTheTitle)
{
    form();
    addWord(10, 3, QStringLiteral("档案"));
    title(QStringLiteral("关于档案工作"));
    struct Case {
        QStringList connectors;
        const char* number;
    };
    const Case cases[] = {
        {{}, "AA1A11"},
        {{QStringLiteral("-"), QStringLiteral(".")}, "A-A1.A11"},
        {{QStringLiteral("-")}, "A-A1A11"},  // one connector joins only the first two levels
    };
    int did = 1;
    for (const Case& c : cases) {
        run("DELETE FROM S_LJF");
        for (const QString& l : c.connectors)
            addConnector(did++, l);
        ctl(QStringLiteral("EDT_分类名称")).text.clear();
        EXPECT_EQ(indexClass(), QString::fromUtf8(c.number));
        EXPECT_EQ(ctl(QStringLiteral("EDT_分类名称")).text, QStringLiteral("甲一一"));
    }
    EXPECT_EQ(loader->ClassPath, QStringLiteral("A.A1.A11"));
    EXPECT_EQ(loader->BuildClassPath(2), QStringLiteral("A.A1"));
    EXPECT_EQ(loader->BuildClassPath(4), QStringLiteral("B"));
}

TEST_P(FormHints, TopClassGivesItsCodeAloneAndNoMatchLeavesTheEdit)
{
    form();
    addConnector(1, QStringLiteral("-"));
    addWord(10, 4, QStringLiteral("乙类"));
    addWord(11, 3, QStringLiteral("乙类"), QStringLiteral("3"));  // another archive type
    title(QStringLiteral("乙类文件"));
    EXPECT_EQ(indexClass(), QStringLiteral("B"));
    EXPECT_EQ(ctl(QStringLiteral("EDT_分类名称")).text, QStringLiteral("乙"));

    ctl(QStringLiteral("EDT_分类号")).text = QStringLiteral("keep");
    title(QStringLiteral("无关"));
    EXPECT_EQ(indexClass(), QStringLiteral("keep"));
    title(QStringLiteral("   "));
    EXPECT_EQ(indexClass(), QStringLiteral("keep"));
    // A word whose class row is gone.
    addWord(12, 99, QStringLiteral("无关"));
    title(QStringLiteral("无关"));
    EXPECT_EQ(indexClass(), QStringLiteral("keep"));
}

TEST_P(FormHints, AllSubstringsOfAFourteenCharacterTitleTakePartInOneStatement)
{
    form();
    const QString t = QStringLiteral("一二三四五六七八九十甲乙丙丁");
    ASSERT_EQ(t.size(), 14);
    // The whole title is the only word and the only term: only the substring of 14 finds them.
    addWord(10, 2, t);
    addTerm(t);
    title(t);
    EXPECT_EQ(indexClass(), QStringLiteral("AA1"));
    addTerm(QStringLiteral("丁"));  // the last substring of one character
    // The term indexing reads every term in one statement.
    StatementCounter counter(db());
    EXPECT_EQ(indexTerms(), t + QLatin1Char(' '));
    EXPECT_EQ(counter.count(), 1);
    // Without the whole title the other is placed.
    run("DELETE FROM P_ZTC WHERE ZTCMC=?", {t});
    EXPECT_EQ(indexTerms(), QStringLiteral("丁 "));
}

TEST_P(FormHints, SubjectTermsArePlacedLongestFirstWithoutOverlaps)
{
    form();
    struct Case {
        const char* title;
        QStringList terms;
        const char* result;
    };
    const Case cases[] = {
        // The shorter term starting inside the longer one is not placed there.
        {"档案管理制度", {QStringLiteral("档案管理"), QStringLiteral("管理制度"), QStringLiteral("制度")}, "档案管理 制度 "},
        // A shorter term starting before a longer one and overlapping it replaces it.
        {"甲乙丙丁", {QStringLiteral("乙丙丁"), QStringLiteral("甲乙")}, "甲乙 "},
        // Every term once, in the order of its first place.
        {"会议纪要与会议", {QStringLiteral("纪要"), QStringLiteral("会议")}, "会议 纪要 "},
        // Bytes across two characters are no occurrence ("中国" holds the bytes of "泄").
        {"中国", {QStringLiteral("泄")}, ""},
        {"ab中国", {QStringLiteral("b"), QStringLiteral("中国")}, "b 中国 "},
    };
    for (const Case& c : cases) {
        run("DELETE FROM P_ZTC");
        for (const QString& term : c.terms)
            addTerm(term);
        title(QString::fromUtf8(c.title));
        EXPECT_EQ(indexTerms(), QString::fromUtf8(c.result)) << c.title;
    }
}

TEST_P(FormHints, TheTitleMemoFeedsTheIndexingBeforeTheTitleEdit)
{
    form(true);
    addTerm(QStringLiteral("会议"));
    addTerm(QStringLiteral("档案"));
    ASSERT_TRUE(loader->TitleMemo);
    title(QStringLiteral("档案"));
    loader->TitleMemo->text = QStringLiteral("  会议  ");
    EXPECT_EQ(indexTerms(), QStringLiteral("会议 "));
    EXPECT_EQ(loader->TitleText(), QStringLiteral("会议"));
}

TEST_P(FormHints, AFailingTermQueryLeavesTheEdit)
{
    form();
    title(QStringLiteral("会议"));
    run("DROP TABLE P_ZTC");
    ctl(QStringLiteral("EDT_主题词")).text = QStringLiteral("kept");
    EXPECT_EQ(indexTerms(), QStringLiteral("kept"));
}

TEST_P(FormHints, StoreroomPickerRefusesUnsavedRowsAndEmptyTitles)
{
    addFile(5, 0, QStringLiteral("DA-5"), QString());
    KeyedSelect s;
    s.list = QStringLiteral("DID AS \"DID\",TITLE AS \"题名\",KFWZ AS \"库房位置\"");
    s.table = QStringLiteral("D_FILE2");
    s.where = QStringLiteral(" WHERE 1=1 ");
    s.orderBy = QStringLiteral("DID");
    ASSERT_TRUE(grid->open(s, {{QStringLiteral("DID"), QStringLiteral("DID"), 3},
                               {QStringLiteral("题名"), QStringLiteral("TITLE"), 1},
                               {QStringLiteral("库房位置"), QStringLiteral("KFWZ"), 1}}))
        << qPrintable(grid->lastError());
    loader->Query = rows.get();
    form();
    FormControl& place = ctl(QStringLiteral("EDT_库房位置"));
    loader->DblClick(&place);
    EXPECT_EQ(boxesShown(QStringLiteral("请先输入题名")), 1);
    EXPECT_TRUE(storeroom.given.isEmpty());

    title(QStringLiteral("题"));
    place.text = QStringLiteral("K0-A-1-1");
    loader->DblClick(&place);
    EXPECT_EQ(storeroom.given, (QStringList{QStringLiteral("2"), QStringLiteral("K0-A-1-1"), QStringLiteral("5"),
                                            QStringLiteral("题")}));
    EXPECT_EQ(place.text, QStringLiteral("K1-A-2-3"));
    storeroom.answer.clear();
    loader->DblClick(&place);
    EXPECT_EQ(place.text, QStringLiteral("K1-A-2-3"));

    ASSERT_TRUE(grid->append());
    storeroom.given.clear();
    loader->DblClick(&place);
    EXPECT_EQ(boxesShown(QStringLiteral("请先保存此条目")), 1);
    EXPECT_TRUE(storeroom.given.isEmpty());
}

PELOR_BOTH_BACKENDS(FormHints);

}  // namespace
