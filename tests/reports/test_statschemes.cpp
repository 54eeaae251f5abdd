// SPDX-License-Identifier: GPL-3.0-or-later
// Statistics schemes: the items text and its parsing, the grouped statement a scheme gives and
// its rows, the refusal of names the catalogue lacks, the naming, renaming, deleting and the
// length check of stored schemes, two clients naming at once, and the trees the wizard offers.
#include "reports/statistics/StatSchemes.h"
#include "statistics_fixture.h"

#include <QFile>
#include <QProcess>
#include <QThread>

using namespace pelor;
using namespace pelor::test;

namespace {

// These tests run schemes through a database made ready by StatisticsDb. A StatScheme built in
// memory takes one of two paths: ComposeSchemeStatement turns it into the pieces of a query, which
// the tests join and run, or SchemeTableText and SchemeItemsText turn it into the entry text that
// is stored under a name and read back through ParseSchemeEntry. Most tests start from example()
// and change a copy, while names() reads back what is stored. Fixture members such as prompter
// collect the messages shown, so a refusal is checked both by its result and by its text.
class StatSchemes : public StatisticsDb {
protected:
    // The scheme over d_file3 grouped by 年度 (ascending) and 密级 (descending) counting rows.
    static StatScheme example()
    {
        StatScheme s;
        s.tableCaption = QStringLiteral("文书");
        s.table = QStringLiteral("d_file3");
        // The last number of an item goes into the entry text and also picks the aggregates on
        // offer: AggregatesFor(3) gives counting alone, AggregatesFor(2) gives five.
        s.groups = {{QStringLiteral("年度"), QStringLiteral("ND"), QStringLiteral("升序"), 3},
                    {QStringLiteral("密级"), QStringLiteral("MJ"), QStringLiteral("降序"), 3}};
        s.stats = {{QStringLiteral("计数"), QStringLiteral("DID"), QStringLiteral("计数"), 2}};
        return s;
    }
    QStringList names()
    {
        // A gtest ASSERT returns without a value, so it cannot be used in a helper that returns a
        // list. A failed read is recorded here and the test goes on.
        QList<StoredScheme> list;
        EXPECT_TRUE(ReadStatSchemes(s(), list));
        QStringList out;
        for (const StoredScheme& r : list)
            out << r.name;
        // Sorted so that callers can compare without relying on the order in which the schemes are
        // read.
        out.sort();
        return out;
    }
};

TEST_P(StatSchemes, TheExampleSchemeGivesItsStatementAndRows)
{
    // Each row needs its own DID. Braced initialisers are evaluated from left to right, so did++
    // takes effect once per row, giving 1 to 6.
    int did = 1;
    for (const auto& [nd, mj] : QList<QPair<const char*, const char*>>{{"2008", "秘密"}, {"2008", "秘密"},
                                                                          {"2008", "秘密"}, {"2008", "公开"},
                                                                          {"2008", "公开"}, {"2009", "公开"}})
        run(QStringLiteral("INSERT INTO D_FILE3(DID,STATUS,ND,MJ) VALUES(?,0,?,?)"),
            {did++, QString::fromUtf8(nd), QString::fromUtf8(mj)});
    // This row matches ND='2008', so only the STATUS=0 term keeps it out; without that term 公开
    // would count 3 and not 2.
    run("INSERT INTO D_FILE3(DID,STATUS,ND,MJ) VALUES(99,1,'2008','公开')");  // deleted: not counted

    // The caller's condition comes first in the Where clause and the table's own terms are added
    // after it with AND. Here it drops the 2009 row.
    const auto st = ComposeSchemeStatement(s(), example(), QStringLiteral("ND='2008'"));
    ASSERT_TRUE(st);
    EXPECT_EQ(st->select, QStringLiteral("Select ND As \"年度\", MJ As \"密级\", count(*) As \"计数\" From d_file3 "));
    // Grouping names the fields, while ordering names the quoted captions given as column aliases
    // in the select list.
    EXPECT_EQ(st->group, QStringLiteral(" Group by ND,MJ"));
    EXPECT_EQ(st->order, QStringLiteral(" Order by \"年度\",\"密级\" desc "));
    EXPECT_EQ(st->condition, QStringLiteral(" Where ND='2008' AND STATUS=0 "));
    EXPECT_EQ(st->table, QStringLiteral("d_file3"));
    EXPECT_EQ(st->title, QStringLiteral("文书"));

    Query q(db());
    // The pieces carry their own blanks, so they are joined without separators, but the order must
    // stay select, condition, group, order to give valid SQL.
    ASSERT_TRUE(q.open(st->select + st->condition + st->group + st->order)) << qPrintable(q.lastError());
    QStringList rows;
    for (; !q.eof(); q.next())
        rows << q.value(0).toString() + '|' + q.value(1).toString() + '|' + q.value(2).toString();
    // 密级 is descending, so 秘密 comes before 公开 within 2008.
    EXPECT_EQ(rows, (QStringList{"2008|秘密|3", "2008|公开|2"}));
}

TEST_P(StatSchemes, AggregatesAndTheTermsEachTableGets)
{
    StatScheme s1 = example();
    // With 年度 as the only group, both rows inserted below fall into a single result row.
    s1.groups = {s1.groups[0]};
    // Four items share one caption, so the alias needs a prefix for each aggregate to keep the
    // columns apart: 求和 on 页数 becomes 总和_页数.
    s1.stats = {{QStringLiteral("页数"), QStringLiteral("YS"), QStringLiteral("求和"), 2},
                {QStringLiteral("页数"), QStringLiteral("YS"), QStringLiteral("求平均值"), 2},
                {QStringLiteral("页数"), QStringLiteral("YS"), QStringLiteral("求最大值"), 2},
                {QStringLiteral("页数"), QStringLiteral("YS"), QStringLiteral("求最小值"), 2}};
    // Pages of 4 and 8 give sum 12, average 6, maximum 8 and minimum 4, all different, so swapped
    // columns would show.
    run("INSERT INTO D_FILE3(DID,STATUS,ND,YS) VALUES(1,0,'2008',4)");
    run("INSERT INTO D_FILE3(DID,STATUS,ND,YS) VALUES(2,0,'2008',8)");
    const auto st = ComposeSchemeStatement(s(), s1, QStringLiteral("1=1"));
    ASSERT_TRUE(st);
    EXPECT_EQ(st->select, QStringLiteral("Select ND As \"年度\", sum(YS) As \"总和_页数\",avg(YS) As \"平均值_页数\","
                                         "max(YS) As \"最大值_页数\",min(YS) As \"最小值_页数\" From d_file3 "));
    Query q(db());
    ASSERT_TRUE(q.open(st->select + st->condition + st->group + st->order)) << qPrintable(q.lastError());
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.value(1).toInt(), 12);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 6.0);
    EXPECT_EQ(q.value(3).toInt(), 8);
    EXPECT_EQ(q.value(4).toInt(), 4);

    // The log, the loans and the logins have no STATUS; a document library counts only what is
    // to be archived and not yet filed.
    DefineTable(*std::make_unique<SchemaBuilder>(s()), QStringLiteral("S_LOGIN"));
    // The expected conditions are compared as exact text, doubled and trailing blanks included.
    const struct {
        const char* table;
        const char* field;
        const char* condition;
    } cases[] = {
        {"s_log", "USERCODE", " Where 1=1"},
        {"w_qt2", "ND", " Where 1=1 AND STATUS=0  AND SFXYGD=1 AND SFYLJ=0 "},
        {"d_file3", "ND", " Where 1=1 AND STATUS=0 "},
    };
    for (const auto& c : cases) {
        StatScheme t;
        t.tableCaption = QStringLiteral("表");
        t.table = QLatin1String(c.table);
        t.groups = {{QStringLiteral("分组"), QLatin1String(c.field), QStringLiteral("升序"), 3}};
        t.stats = {{QStringLiteral("计数"), QStringLiteral("DID"), QStringLiteral("计数"), 2}};
        const auto r = ComposeSchemeStatement(s(), t, QStringLiteral("1=1"));
        ASSERT_TRUE(r) << c.table;
        EXPECT_EQ(r->condition, QLatin1String(c.condition)) << c.table;
        // Running the statement shows that the columns named in the added terms exist in that
        // table. An empty result passes too, since only open() is checked. The local name hides
        // the fixture's run() inside this loop.
        Query run(db());
        EXPECT_TRUE(run.open(r->select + r->condition + r->group + r->order)) << c.table << qPrintable(run.lastError());
    }
}

TEST_P(StatSchemes, NamesTheCatalogueLacksNeverEnterTheStatement)
{
    // The last member is the caption expected back: that of the refused item when a field is
    // unknown, or the table's caption when the table is. A field the catalogue knows with more
    // text behind it, such as "YS)--", is refused like an unknown one.
    struct Case {
        const char* table;
        const char* groupField;
        const char* statField;
        const char* bad;
    } cases[] = {
        {"d_file3", "ND; DROP TABLE S_LOG", "YS", "年度"},
        {"d_file3", "NOSUCH", "YS", "年度"},
        {"d_file3", "ND", "YS)--", "页数"},
        {"d_file9", "ND", "YS", "文书"},
        {"S_LOG; x", "ND", "YS", "文书"},
    };
    for (const Case& c : cases) {
        StatScheme t = example();
        t.table = QLatin1String(c.table);
        t.groups[0].field = QLatin1String(c.groupField);
        // The statistic gets the caption 页数, which differs from the group's 年度, so the caption
        // reported tells which of the two was refused.
        t.stats = {{QStringLiteral("页数"), QLatin1String(c.statField), QStringLiteral("求和"), 2}};
        QString bad;
        EXPECT_FALSE(ComposeSchemeStatement(s(), t, QStringLiteral("1=1"), &bad)) << c.groupField;
        EXPECT_EQ(bad, QString::fromUtf8(c.bad)) << c.table << c.groupField << c.statField;
    }
}

TEST_P(StatSchemes, ItemsTextRoundTripsWithSortAggregateAndImage)
{
    StatScheme a = example();
    a.stats << SchemeItem{QStringLiteral("页数"), QStringLiteral("YS"), QStringLiteral("求最大值"), 2};
    EXPECT_EQ(SchemeTableText(a), QStringLiteral("文书#d_file3"));
    // Round brackets hold a group and square brackets a statistic, each as
    // caption#field$mode%image. The items follow each other without separators and keep their
    // order.
    EXPECT_EQ(SchemeItemsText(a), QStringLiteral("(年度#ND$升序%3)(密级#MJ$降序%3)[计数#DID$计数%2][页数#YS$求最大值%2]"));
    // The table text is put straight in front of the items, so the first bracket is what ends the
    // table name.
    const StatScheme b = ParseSchemeEntry(SchemeTableText(a) + SchemeItemsText(a));
    EXPECT_EQ(b.tableCaption, a.tableCaption);
    EXPECT_EQ(b.table, a.table);
    // The sizes are asserted first because the lines below index into both lists.
    ASSERT_EQ(b.groups.size(), 2);
    ASSERT_EQ(b.stats.size(), 2);
    EXPECT_EQ(b.groups[1].mode, QStringLiteral("降序"));
    EXPECT_EQ(b.groups[1].field, QStringLiteral("MJ"));
    EXPECT_EQ(b.stats[1].mode, QStringLiteral("求最大值"));
    EXPECT_EQ(b.stats[1].image, 2);
    EXPECT_EQ(b.groups[0].image, 3);
    // The description shows captions only: an arrow stands for the sort direction, the aggregate
    // follows in brackets, and empty strings part the sections.
    EXPECT_EQ(SchemeDescription(b),
              (QStringList{"统计数据表:", "    文书", "", "分类项:", "    年度 ↑", "    密级 ↓", "", "统计项:",
                           "    计数 (计数)", "    页数 (求最大值)"}));
}

TEST_P(StatSchemes, NewSchemesTakeTheSmallestFreeNumber)
{
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(InsertStatScheme(s(), example()), QStringLiteral("新建统计方案%1").arg(i));
    // Removing the middle one of three leaves 1 and 3 in use, so the next insert must fill the gap
    // with 2 and not go on to 4.
    ASSERT_TRUE(DeleteStatScheme(s(), QStringLiteral("新建统计方案2")));
    EXPECT_EQ(InsertStatScheme(s(), example()), QStringLiteral("新建统计方案2"));
    QList<StoredScheme> list;
    ASSERT_TRUE(ReadStatSchemes(s(), list));
    ASSERT_EQ(list.size(), 3);
    // All three stored schemes are copies of example(), so this holds whichever of them is read
    // first.
    EXPECT_EQ(list[0].entry, SchemeTableText(example()) + SchemeItemsText(example()));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_P(StatSchemes, RenamingRefusesAnExistingNameAndKeepsQuotes)
{
    ASSERT_TRUE(InsertStatScheme(s(), example()));
    ASSERT_TRUE(InsertStatScheme(s(), example()));
    EXPECT_FALSE(RenameStatScheme(s(), QStringLiteral("新建统计方案2"), QStringLiteral("新建统计方案1")));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("无法重命名，指定的方案与现有方案重复，请指定另一方案名")));
    EXPECT_EQ(names(), (QStringList{"新建统计方案1", "新建统计方案2"}));

    // A single and a double quote in the name must both come back unchanged, and later calls must
    // still find the scheme by that name.
    const QString quoted = QStringLiteral("年度'统计\"");
    EXPECT_TRUE(RenameStatScheme(s(), QStringLiteral("新建统计方案2"), quoted));
    QStringList expected{"新建统计方案1", quoted};
    expected.sort();
    EXPECT_EQ(names(), expected);
    // Renaming to its own name is no clash.
    EXPECT_TRUE(RenameStatScheme(s(), quoted, quoted));

    StatScheme changed = example();
    // Dropping 密级 leaves one group, so the size read back below tells the updated entry from the
    // original one.
    changed.groups.removeLast();
    ASSERT_TRUE(UpdateStatScheme(s(), quoted, changed));
    QList<StoredScheme> list;
    ASSERT_TRUE(ReadStatSchemes(s(), list));
    for (const StoredScheme& r : list)
        if (r.name == quoted)
            EXPECT_EQ(ParseSchemeEntry(r.entry).groups.size(), 1);
}

TEST_P(StatSchemes, AnOverlongSchemeIsRefusedOnEveryKind)
{
    // A valid scheme is stored first, so that the update below has a target and its entry can be
    // checked for change.
    ASSERT_TRUE(InsertStatScheme(s(), example()));
    StatScheme longer = example();
    // The example's items take 37 characters and each pass adds 12, so the loop ends after 22
    // passes at 301. SQLite does not enforce a declared VARCHAR length, so a refusal there cannot
    // rest on the column alone.
    while (SchemeItemsText(longer).size() < 300)
        longer.stats << SchemeItem{QStringLiteral("页数"), QStringLiteral("YS"), QStringLiteral("求和"), 2};
    EXPECT_FALSE(InsertStatScheme(s(), longer));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("新建统计方案出错")));
    EXPECT_FALSE(UpdateStatScheme(s(), QStringLiteral("新建统计方案1"), longer));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("修改统计方案出错")));
    QList<StoredScheme> list;
    ASSERT_TRUE(ReadStatSchemes(s(), list));
    ASSERT_EQ(list.size(), 1);
    // Both refusals must leave the table as it was: one row, with its first entry intact.
    EXPECT_EQ(list[0].entry, SchemeTableText(example()) + SchemeItemsText(example()));
}

TEST_P(StatSchemes, TwoClientsNamingAtOnceTakeDifferentNumbers)
{
    // All the signal files share this path: the test waits for it with 0 and 1 appended, then
    // creates the bare path itself.
    const QString gate = testDb->programDir() + QStringLiteral("/gate");
    QList<QProcess*> workers;
    for (int i = 0; i < 2; ++i) {
        auto* p = new QProcess;
        p->start(QStringLiteral(PELOR_STATSCHEME_WORKER),
                 {testDb->connString(), testDb->programDir(), gate, QString::number(i)});
        workers << p;
    }
    // Waits at most 3000 times 10 ms, about 30 seconds, then goes on even if a file has not
    // appeared.
    for (int i = 0; i < 3000 && !(QFile::exists(gate + "0") && QFile::exists(gate + "1")); ++i)
        QThread::msleep(10);
    QFile g(gate);
    // Opening for writing creates the file; it stays empty, since its existence is the signal.
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.close();
    for (QProcess* p : workers) {
        EXPECT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        // The process objects have no parent, so they are deleted here. Destroying a QProcess also
        // kills a child that is still running after the wait.
        delete p;
    }
    EXPECT_EQ(names(), (QStringList{"新建统计方案1", "新建统计方案2"}));
}

TEST_P(StatSchemes, TheTableTreeAndTheFieldsOffered)
{
    TreeNodes nodes;
    ASSERT_TRUE(FillStatTableTree(s(), nodes));
    QStringList top;
    for (const TreeNode& n : nodes)
        top << n.caption + '/' + QString::number(n.children.size());
    // Each entry is a caption and its number of children. 科技 has one child for volumes and one for
    // files, while 文书 has none and carries its table itself.
    EXPECT_EQ(top, (QStringList{"文书/0", "科技/2", "照片/0", "专题库/1", "借阅库/0", "登录库/0", "日志库/0", "收文库/0"}));
    // std::get throws if a node holds another kind of data, so this is used only on nodes that
    // stand for a table.
    auto table = [](const TreeNode& n) { return std::get<TSFWRec>(n.data).TableName; };
    EXPECT_EQ(table(nodes[0]), QStringLiteral("d_file3"));
    EXPECT_EQ(nodes[1].children[0].caption, QStringLiteral("科技(案卷级)"));
    EXPECT_EQ(table(nodes[1].children[0]), QStringLiteral("d_vol5"));
    EXPECT_EQ(table(nodes[1].children[1]), QStringLiteral("d_file5"));
    EXPECT_EQ(nodes[3].children[0].caption, QStringLiteral("名人"));
    EXPECT_EQ(table(nodes[3].children[0]), QStringLiteral("T_ZTK4"));
    EXPECT_EQ(table(nodes[6]), QStringLiteral("s_log"));
    EXPECT_EQ(table(nodes[7]), QStringLiteral("w_qt2"));
    // Brackets delimit the groups in the entry text, so the caption form has a blank in place of
    // each one, the closing one included.
    EXPECT_EQ(SchemeTableCaption(QStringLiteral("科技(案卷级)")), QStringLiteral("科技 案卷级 "));

    QList<SchemeItem> fields;
    ASSERT_TRUE(ReadSchemeFields(s(), QStringLiteral("d_file3"), fields));
    QStringList listed;
    for (const SchemeItem& f : fields)
        listed << f.caption + '#' + f.field + '%' + QString::number(f.image);
    // DID is not offered here, although a scheme may count it, as example() does.
    EXPECT_EQ(listed, (QStringList{"年度#ND%3", "密级#MJ%3", "页数#YS%2", "金额#JE%3"}));
    EXPECT_EQ(AggregatesFor(3), QStringList{"计数"});
    EXPECT_EQ(AggregatesFor(2).size(), 5);
}

}  // namespace

// A TEST_P suite runs nothing until it is instantiated with parameters, which is done here.
PELOR_BOTH_BACKENDS(StatSchemes);
