// SPDX-License-Identifier: GPL-3.0-or-later
// File association: keywords, the automatic list on a worker connection, forced links and the
// keyword search, on both databases.
#include "archive/related/FileAssociation.h"
#include "core/Database.h"
#include "related_fixture.h"

#include <gtest/gtest.h>

using namespace pelor;
using namespace pelor::test;

// Follows the association feature from title to result. A title is cut into keywords, a background
// job counts them against the titles of each library, and a threshold decides which rows are kept.
// Links made by hand are stored separately in S_GL and read from either end. The keyword search
// returns one node per library with its own SELECT, which can be opened or narrowed further.
TEST(AssociationKeywords, StopWordsGoAtTheirFirstOccurrenceThenTheTitleSplits)
{
    // In the first title 关于, 霁川, 的 and 报告 go, and the five characters left become one keyword
    // each. A run of Latin letters and digits such as GB2312 stays whole. A remainder of a single
    // character yields no keyword.
    const struct {
        const char* title;
        QStringList words;
    } cases[] = {
        {"关于霁川省档案工作的报告", {"省", "档", "案", "工", "作"}},
        {"GB2312", {"GB2312"}},
        {"关于GB2312 编码的通知", {"GB2312", "编", "码"}},
        {"的的", {}},            // one character left
        {"报告", {}},
        {"档案 档案", {"档", "案", "档", "案"}},  // duplicates stay, blanks go
    };
    for (const auto& c : cases)
        EXPECT_EQ(TitleKeywords(QString::fromUtf8(c.title)), c.words) << c.title;
    EXPECT_EQ(RemoveStopWords("的报告的"), QString("的"));
    // Half the number of keywords, rounded up: 5 gives 3 and 4 gives 2.
    EXPECT_EQ(StartThreshold(5), 3);
    EXPECT_EQ(StartThreshold(4), 2);
}

class Association : public RelatedDb {
protected:
    // The job receives the connection's target rather than the open connection, because it works
    // on another thread. The rows are taken after wait(), when the list is complete.
    QList<AutomaticRow> automatic(const QStringList& keywords, int threshold)
    {
        AutomaticListJob job(db().target(), RelatedLibraries(db()), keywords, threshold);
        job.start();
        job.wait();
        EXPECT_FALSE(job.failed());
        return job.takeRows();
    }
};

TEST_P(Association, LibrariesInOrderAndTheAutomaticListCountsKeywords)
{
    const QList<RelatedLibrary> libs = RelatedLibraries(db());
    QStringList labels;
    for (const auto& l : libs)
        labels << l.table + "|" + l.label;
    // Types come in code order with volumes before files, and the document libraries follow.
    EXPECT_EQ(labels, (QStringList{"D_VOL1|文书档案-案卷", "D_FILE1|文书档案-文件", "D_FILE2|照片档案-文件",
                                   "D_FILE9|人名索引-文件", "W_QT5|文件库-通知库"}));

    addTitle("D_FILE1", 1, "关于霁川省档案工作的报告");  // the record's own title
    addTitle("D_FILE1", 2, "省档案局");                  // 省 档 案: 3 of 5
    addTitle("D_FILE1", 3, "工作总结");                  // 2 of 5: below the threshold
    addTitle("D_FILE1", 4, "省档案馆", 1);               // deleted
    addTitle("D_VOL1", 1, "档案工作卷");                 // 档 案 工 作
    addTitle("W_QT5", 1, "省档案工作通知");
    const QStringList words = TitleKeywords("关于霁川省档案工作的报告");
    ASSERT_EQ(words.size(), 5);
    QList<AutomaticRow> rows = automatic(words, 3);
    QStringList seen;
    for (const auto& r : rows)
        seen << QString("%1|%2|%3|%4%").arg(r.title, r.label, r.table).arg(r.percent);
    // Sorted on both sides, since the order of the rows is not what is checked here. The
    // percentage is matched keywords over all keywords: 省档案局 has 3 of 5, so 60%; 档案工作卷 has 4 of 5,
    // so 80%.
    seen.sort();
    QStringList expected{"关于霁川省档案工作的报告|文书档案-文件|D_FILE1|100%", "省档案局|文书档案-文件|D_FILE1|60%",
                         "省档案工作通知|文件库-通知库|W_QT5|100%", "档案工作卷|文书档案-案卷|D_VOL1|80%"};
    expected.sort();
    EXPECT_EQ(seen, expected);
    // No keywords gives no rows, even with a threshold of 0 that any title would reach.
    EXPECT_TRUE(automatic({}, 0).isEmpty());
}

TEST_P(Association, KeywordsEnterThePatternEscaped)
{
    // Pairs that differ in one character: taken as a wildcard, '_' would also find "axb" and '%'
    // would find all five titles. The quote must not end the SQL text.
    addTitle("D_FILE2", 1, "100%完成");
    addTitle("D_FILE2", 2, "100分完成");
    addTitle("D_FILE2", 3, "a_b");
    addTitle("D_FILE2", 4, "axb");
    addTitle("D_FILE2", 5, "it's");
    for (const auto& [word, expected] : std::vector<std::pair<QString, QString>>{
             {"%", "100%完成"}, {"_", "a_b"}, {"'", "it's"}}) {
        const QList<AutomaticRow> rows = automatic({word}, 1);
        ASSERT_EQ(rows.size(), 1) << word.toStdString();
        EXPECT_EQ(rows[0].title, expected);
    }
    // The interactive search needs the same escaping; unescaped, the count would be 5.
    const QList<HitNode> nodes = KeywordSearch(db(), "%", {});
    ASSERT_EQ(nodes.size(), 1);
    EXPECT_EQ(nodes[0].count, 1);
}

TEST_P(Association, ACancelAfterTheFirstLibraryKeepsItsRows)
{
    addTitle("D_VOL1", 1, "档案");
    addTitle("D_FILE1", 1, "档案");
    // Each library is one statement; the job is cancelled once the first one's rows are in.
    AutomaticListJob job(db().target(), RelatedLibraries(db()), {"档", "案"}, 1);
    job.start();
    QList<AutomaticRow> rows;
    // Polls until the first rows arrive. The finished() test ends the loop if the job stops
    // without any.
    while (rows.isEmpty() && !job.finished())
        rows += job.takeRows();
    job.cancel();
    job.wait();
    // Picks up rows added between the last poll and the stop. The job may have finished before the
    // cancel reached it, so the test checks the first row's table and not the number of rows.
    rows += job.takeRows();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows[0].table, "D_VOL1");
    EXPECT_TRUE(job.finished());
    // Against the whole run, which also lists the file table.
    QList<AutomaticRow> all;
    ASSERT_TRUE(RunAutomaticList(db(), RelatedLibraries(db()), {"档", "案"}, 1, all));
    EXPECT_EQ(all.size(), 2);
    // With the flag set from the start, not even the first library is read.
    std::atomic_bool stop{true};
    QList<AutomaticRow> none;
    RunAutomaticList(db(), RelatedLibraries(db()), {"档"}, 1, none, &stop);
    EXPECT_TRUE(none.isEmpty());
}

TEST_P(Association, ForcedLinksShowFromBothEndsAndTwiceIsRefused)
{
    const RelatedRecord a{"D_FILE1", 1, "文书档案-文件", "甲"}, b{"D_FILE2", 7, "照片档案-文件", "乙"};
    QList<ForcedLink> fromA = ForcedLinks(db(), a.table, a.did);
    EXPECT_TRUE(fromA.isEmpty());
    ASSERT_EQ(AddForcedLink(db(), a, b, fromA), AddLinkResult::Added);
    // The list is not reloaded between the two calls, yet the second is refused and S_GL keeps one
    // row.
    EXPECT_EQ(AddForcedLink(db(), a, b, fromA), AddLinkResult::AlreadyChosen);
    EXPECT_EQ(count("S_GL"), 1);
    const QList<ForcedLink> fromB = ForcedLinks(db(), b.table, b.did);
    ASSERT_EQ(fromB.size(), 1);
    // One stored row serves both ends: seen from b, "other" is a, and seen from a it is b.
    EXPECT_EQ(fromB[0].other.table, "D_FILE1");
    EXPECT_EQ(fromB[0].other.did, 1);
    EXPECT_EQ(fromB[0].other.title, "甲");
    EXPECT_EQ(fromB[0].glid, 1);
    const QList<ForcedLink> again = ForcedLinks(db(), a.table, a.did);
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again[0].other.did, 7);
    ASSERT_TRUE(RemoveForcedLink(db(), fromB[0].glid));
    EXPECT_TRUE(ForcedLinks(db(), b.table, b.did).isEmpty());
    // The whole name has to match: 正题名 contains 题名 and stands before it, but is passed over.
    EXPECT_EQ(FirstTitleField({"编号", "正题名", "题名"}), "题名");
    EXPECT_EQ(FirstTitleField({"编号"}), "");
}

TEST_P(Association, KeywordSearchNodesAndSearchWithinResults)
{
    run("UPDATE S_DALX SET STATUS=0");
    addTitle("D_FILE1", 1, "档案工作");
    addTitle("D_FILE1", 2, "档案移交");
    addTitle("D_VOL1", 1, "档案卷");
    addTitle("D_FILE2", 1, "照片档案");
    addTitle("W_QT5", 1, "无关");
    // Gives one record a fonds; the others have none, so the search limited to Q1 at the end finds
    // exactly this one.
    run("UPDATE D_FILE1 SET QZH='Q1' WHERE DID=1");
    QList<HitNode> nodes = KeywordSearch(db(), "档案", {});
    QStringList seen;
    for (const auto& n : nodes)
        seen << QString("%1|%2|%3").arg(n.table, n.linkName()).arg(n.count);
    // A library without a hit gets no node: W_QT5 holds a title that does not match, and D_FILE9
    // is empty.
    EXPECT_EQ(seen, (QStringList{"D_VOL1|文书档案-案卷|1", "D_FILE1|文书档案-文件|2", "D_FILE2|照片档案-文件|1"}));
    // The node's rows open by its own SELECT and condition.
    Query q(db());
    ASSERT_TRUE(q.open(nodes[1].select + " where " + nodes[1].condition + " ORDER BY DID", nodes[1].binds))
        << q.lastError().toStdString();
    ASSERT_FALSE(q.eof());
    // The SELECT names its columns by display name but keeps DID under its own, so a row can still
    // be traced to its record.
    EXPECT_EQ(q.text("题名"), "档案工作");
    EXPECT_TRUE(q.hasColumn("DID"));

    // Narrows the list in place: D_FILE1 drops from 2 hits to 1, because 档案移交 lacks the new word,
    // and the two nodes left without hits disappear.
    ASSERT_TRUE(SearchWithinResults(db(), nodes, "工作"));
    ASSERT_EQ(nodes.size(), 1);
    EXPECT_EQ(nodes[0].table, "D_FILE1");
    EXPECT_EQ(nodes[0].count, 1);

    // The user's fonds limits the archive libraries.
    const QList<HitNode> fonds = KeywordSearch(db(), "档案", "Q1");
    ASSERT_EQ(fonds.size(), 1);
    EXPECT_EQ(fonds[0].count, 1);
}

// Runs the TEST_P cases on both databases; the plain keyword test needs none and runs once.
PELOR_BOTH_BACKENDS(Association);
