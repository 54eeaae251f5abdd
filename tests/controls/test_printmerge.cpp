// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/print/PrintMerge.h"
#include "controls/print/SqlScan.h"
#include "core/Dialect.h"

#include <QHash>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace pelor {
namespace {

// Statements compared with their blanks collapsed, printed readably when they differ.
std::string Collapsed(const QString& s) { return s.simplified().toStdString(); }

// Under this dialect text columns are ordered without a collation, so an expected text has COLLATE
// PINYIN just where the input brings it. The Sqlite dialect adds it.
const Dialect& Postgres() { return Dialect::forKind(DbKind::Odbc); }

// Several entries sit inside other words, so a match by substring would show: NO is in NOT, ND is
// in AND, and the title 度 is in 年度. The 3 on NO sets it apart from the text columns, which take a
// collation for sorting under Sqlite.
QList<CatalogueName> File3()
{
    return {{QStringLiteral("DID"), QStringLiteral("ID")},      {QStringLiteral("PID"), QStringLiteral("父ID")},
            {QStringLiteral("STATUS"), QStringLiteral("状态")}, {QStringLiteral("TITLE"), QStringLiteral("题名")},
            {QStringLiteral("NO"), QStringLiteral("编号"), 3},     {QStringLiteral("DU"), QStringLiteral("度")},
            {QStringLiteral("ND"), QStringLiteral("年度")},     {QStringLiteral("BGQX"), QStringLiteral("保管期限")}};
}

// The window of the archive data grid of D_FILE3 as ShowCommonPrint hands it on.
const QString kWindow = QStringLiteral(
    "SELECT D_FILE3.DID, D_FILE3.TITLE AS 题名 FROM D_FILE3 WHERE 1=1 AND D_FILE3.STATUS=0");

// Runs the window's query through the grid's print preparation with no sort and no marks. That
// step appends ORDER BY D_FILE3.DID, which is where this order in the merged texts comes from, as
// kWindow has none.
QString Window(const QString& query = kWindow)
{
    return PrepareGridPrintStatement(query, QStringLiteral("D_FILE3"), {}, {}, File3(), Postgres(), true,
                                     false, {});
}

TEST(PrintMerge, TheReportStatementTakesTheWindowsConditionAndOrder)
{
    // The four items for D_VOL3 yield three parts, AJH ASC, ND DESC and KEYWORD ASC, with the
    // lower-case asc written in capitals.
    const QHash<QString, QList<SortItem>> sorts = {
        {QStringLiteral("D_VOL3"),
         {{QStringLiteral("D_VOL3"), QStringLiteral("AJH"), QStringLiteral("asc")},
          {QStringLiteral("D_VOL3"), QStringLiteral("ND"), QStringLiteral("DESC")},
          // Values of the sort table never reach the statement unchecked: a name that is no
          // plain identifier is left out, a direction other than DESC is ASC.
          {QStringLiteral("D_VOL3"), QStringLiteral("BZ; DROP TABLE S_USER"), QStringLiteral("ASC")},
          {QStringLiteral("D_VOL3"), QStringLiteral("KEYWORD"), QStringLiteral("ASC; DROP TABLE S_USER")}}},
        {QStringLiteral("D_PRJ3"), {{QStringLiteral("D_PRJ3"), QStringLiteral("XMH"), QStringLiteral("ASC")}}},
        {QStringLiteral("D_FILE5"), {{QStringLiteral("D_FILE5"), QStringLiteral("WJH"), QStringLiteral("ASC")}}},
    };
    // How the expected texts come about: the window's 1=1 turns into D_FILE3.DID>0, so a window
    // without it, such as one with marked keys or a plain WHERE STATUS=0, brings no such part. A
    // report without WHERE gets WHERE 1=1 first. A joined D_VOL3 or D_FILE5 adds its STATUS=0
    // ahead of the window's condition. Sort items of D_VOL3 and D_PRJ3 are appended after the
    // window's order, while those of the file table D_FILE5 take its place.
    const struct {
        const char* name;
        // Comes from one of the two Prepare functions, so capitals and an added order are settled
        // before the merge.
        QString window;
        QString report;
        // The blank after an opening parenthesis, as in IN ( '1','2'), is part of the result:
        // Collapsed reduces runs of blanks to one but does not remove a single one.
        QString merged;
    } cases[] = {
        {"plain report", Window(),
         QStringLiteral("select D_FILE3.TITLE as \"文件_题名\" from D_FILE3 where 1=1 "),
         QStringLiteral("select D_FILE3.TITLE as \"文件_题名\" from D_FILE3 where 1=1 AND "
                        "D_FILE3.DID>0 AND D_FILE3.STATUS=0 ORDER BY D_FILE3.DID")},
        {"totals keep the condition and have no order", Window(),
         QStringLiteral("select count(*) as 件数, sum(YS) as 页数 from D_FILE3 where 1=1"),
         QStringLiteral("select count(*) as 件数, sum(YS) as 页数 from D_FILE3 where 1=1 AND "
                        "D_FILE3.DID>0 AND D_FILE3.STATUS=0")},
        {"a report without WHERE gets one", Window(), QStringLiteral("select TITLE from D_FILE3"),
         QStringLiteral("select TITLE from D_FILE3 WHERE 1=1 AND D_FILE3.DID>0 AND "
                        "D_FILE3.STATUS=0 ORDER BY D_FILE3.DID")},
        {"a long condition is kept whole",
         Window(kWindow + QStringLiteral(" AND D_FILE3.TITLE LIKE '%") + QString(220, QChar(0x901A)) +
                QStringLiteral("%' AND D_FILE3.ND='2020'")),
         QStringLiteral("select TITLE from D_FILE3 where 1=1"),
         QStringLiteral("select TITLE from D_FILE3 where 1=1 AND D_FILE3.DID>0 AND D_FILE3.STATUS=0 "
                        "AND D_FILE3.TITLE LIKE '%") + QString(220, QChar(0x901A)) +
             QStringLiteral("%' AND D_FILE3.ND='2020' ORDER BY D_FILE3.DID")},
        {"a long condition without order is kept whole",
         PrepareSqlPrintStatement(QStringLiteral("select * from D_FILE3 where STATUS=0 and TITLE like '%") +
                                      QString(220, QChar(0x901A)) + QStringLiteral("%' and ND='2020'"),
                                  QStringLiteral("D_FILE3"), false, false, {}),
         QStringLiteral("select TITLE from D_FILE3 where 1=1"),
         QStringLiteral("select TITLE from D_FILE3 where 1=1 AND D_FILE3.STATUS=0 AND D_FILE3.TITLE LIKE '%") +
             QString(220, QChar(0x901A)) + QStringLiteral("%' AND D_FILE3.ND='2020'")},
        {"literals are left as typed",
         Window(kWindow + QStringLiteral(" AND TITLE LIKE '%order by 1=1 (where) title%'")),
         QStringLiteral("select TITLE from D_FILE3 where 1=1"),
         QStringLiteral("select TITLE from D_FILE3 where 1=1 AND D_FILE3.DID>0 AND D_FILE3.STATUS=0 "
                        "AND D_FILE3.TITLE LIKE '%order by 1=1 (where) title%' ORDER BY D_FILE3.DID")},
        {"names are qualified as whole words",
         Window(kWindow + QStringLiteral(" AND NO=1 AND TITLE IS NOT NULL AND DU=2 AND (ND IN ('1','2'))")),
         QStringLiteral("select TITLE from D_FILE3 where 1=1"),
         QStringLiteral("select TITLE from D_FILE3 where 1=1 AND D_FILE3.DID>0 AND D_FILE3.STATUS=0 "
                        "AND D_FILE3.NO=1 AND D_FILE3.TITLE IS NOT NULL AND D_FILE3.DU=2 AND ( "
                        "D_FILE3.ND IN ( '1','2')) ORDER BY D_FILE3.DID")},
        {"11=1 is not 1=1", Window(kWindow + QStringLiteral(" AND YS11=1")),
         QStringLiteral("select TITLE from D_FILE3 where 1=1"),
         QStringLiteral("select TITLE from D_FILE3 where 1=1 AND D_FILE3.DID>0 AND D_FILE3.STATUS=0 "
                        "AND YS11=1 ORDER BY D_FILE3.DID")},
        {"a joined table's sort items follow the file order", Window(),
         QStringLiteral("select D_FILE3.TITLE from D_FILE3 left join D_VOL3 on D_FILE3.PID=D_VOL3.DID "
                        "where 1=1"),
         QStringLiteral("select D_FILE3.TITLE from D_FILE3 left join D_VOL3 on D_FILE3.PID=D_VOL3.DID "
                        "where 1=1 AND D_VOL3.STATUS=0 AND D_FILE3.DID>0 AND D_FILE3.STATUS=0 "
                        "ORDER BY D_FILE3.DID,D_VOL3.AJH ASC ,D_VOL3.ND DESC ,D_VOL3.KEYWORD ASC")},
        {"a second joined table's items come after", Window(),
         QStringLiteral("select D_FILE3.TITLE from D_FILE3 join D_VOL3 on D_FILE3.PID=D_VOL3.DID join "
                        "D_PRJ3 on D_VOL3.PID=D_PRJ3.DID where 1=1"),
         QStringLiteral("select D_FILE3.TITLE from D_FILE3 join D_VOL3 on D_FILE3.PID=D_VOL3.DID join "
                        "D_PRJ3 on D_VOL3.PID=D_PRJ3.DID where 1=1 AND D_VOL3.STATUS=0 AND D_FILE3.DID>0 "
                        "AND D_FILE3.STATUS=0 ORDER BY D_FILE3.DID,D_VOL3.AJH ASC ,D_VOL3.ND DESC "
                        ",D_VOL3.KEYWORD ASC ,D_PRJ3.XMH ASC")},
        {"a joined file table's items replace the window's order", Window(),
         QStringLiteral("select D_FILE3.TITLE from D_FILE3 JOIN D_FILE5 ON D_FILE3.DID=D_FILE5.PID"),
         QStringLiteral("select D_FILE3.TITLE from D_FILE3 JOIN D_FILE5 ON D_FILE3.DID=D_FILE5.PID "
                        "WHERE 1=1 AND D_FILE5.STATUS=0 AND D_FILE3.DID>0 AND D_FILE3.STATUS=0 "
                        "ORDER BY D_FILE5.WJH ASC")},
        {"a window without condition or order leaves the report as it is",
         PrepareSqlPrintStatement(QStringLiteral("select * from D_FILE3"), QStringLiteral("D_FILE3"), false,
                                  false, {}),
         QStringLiteral("select TITLE from D_FILE3 where STATUS=0"),
         QStringLiteral("select TITLE from D_FILE3 where STATUS=0")},
        {"the marked rows' keys", Window() .replace(QStringLiteral("WHERE 1=1 AND D_FILE3.STATUS=0"),
                                                    QStringLiteral("WHERE DID IN (3,5)")),
         QStringLiteral("select TITLE from D_FILE3 where 1=1"),
         QStringLiteral("select TITLE from D_FILE3 where 1=1 AND D_FILE3.DID IN ( 3,5) ORDER BY D_FILE3.DID")},
    };
    for (const auto& c : cases) {
        MergeInput in;
        in.table = QStringLiteral("D_FILE3");
        in.windowStatement = c.window;
        in.reportStatement = c.report;
        in.catalogue = File3();
        // QHash::value gives an empty list for a table without an entry, so the callback needs no
        // check of its own.
        in.sortItems = [&](const QString& t) { return sorts.value(t); };
        EXPECT_EQ(Collapsed(MergeReportStatement(in).statement), Collapsed(c.merged)) << c.name;
    }
}

TEST(PrintMerge, TheProcedureConditionIsTheMergedCondition)
{
    // The report statement and sortItems are left unset here: the condition is worked out from the
    // window alone.
    MergeInput in;
    in.table = QStringLiteral("D_FILE3");
    in.windowStatement = Window();
    in.catalogue = File3();
    const MergeResult r = MergeReportStatement(in);
    // The condition starts with AND and carries no ORDER BY, so whoever uses it must put a
    // complete condition such as 1=1 in front.
    EXPECT_EQ(Collapsed(QStringLiteral(" 1=1 ") + r.condition),
              "1=1 AND D_FILE3.DID>0 AND D_FILE3.STATUS=0");
}

// Without marks the query keeps its condition and gets an order if it has none. When marks are
// used, DID IN (...) replaces the whole condition, so both 1=1 and the test on TITLE go. Marks are
// used when the query has DID and the selected-only flag is set.
TEST(PrintStatements, TheGridsQueryIsOrderedByItsSortAndNarrowedToItsMarks)
{
    QList<qint64> many;
    for (int i = 1; i <= 2000; ++i)
        many << i;
    // The two lists sit on either side of the limit: 1999 marks still become an IN list, while
    // 2000 leave the condition as it was.
    const QList<qint64> below(many.begin(), many.begin() + 1999);
    // The text has no ORDER BY. Cases that need an existing one append it, to show that order or
    // sort replaces it and that it is kept when both are empty.
    const QString base = QStringLiteral("SELECT  D_FILE3.DID AS DID, D_FILE3.TITLE AS \"题名\" FROM "
                                        "D_FILE3 WHERE 1=1  AND D_FILE3.TITLE<>'abc'");
    const struct {
        const char* name;
        QString query;
        // An SQL order by column names. The table name is put in front of each column and the
        // rest, here COLLATE PINYIN DESC, is kept.
        QString order;
        // A sort text by titles: 年度 DESC, 题名 gives D_FILE3.ND DESC,D_FILE3.TITLE ASC, so a missing
        // direction means ASC.
        QString sort;
        bool hasDid;
        bool selectedOnly;
        QList<qint64> marked;
        QString expected;
    } cases[] = {
        {"ordered by DID when unordered", base, {}, {}, true, true, {},
         QStringLiteral("SELECT D_FILE3.DID AS DID, D_FILE3.TITLE AS \"题名\" FROM D_FILE3 WHERE 1=1 "
                        "AND D_FILE3.TITLE<>'abc' ORDER BY D_FILE3.DID")},
        {"an order of its own is kept", base + QStringLiteral(" order by D_FILE3.TITLE"), {}, {}, true, true, {},
         QStringLiteral("SELECT D_FILE3.DID AS DID, D_FILE3.TITLE AS \"题名\" FROM D_FILE3 WHERE 1=1 "
                        "AND D_FILE3.TITLE<>'abc' ORDER BY D_FILE3.TITLE")},
        {"the grid's title sort", base + QStringLiteral(" ORDER BY D_FILE3.DID"),
         QStringLiteral("TITLE COLLATE PINYIN DESC,DID"), {}, true, true, {},
         QStringLiteral("SELECT D_FILE3.DID AS DID, D_FILE3.TITLE AS \"题名\" FROM D_FILE3 WHERE 1=1 "
                        "AND D_FILE3.TITLE<>'abc' ORDER BY D_FILE3.TITLE COLLATE PINYIN DESC,D_FILE3.DID")},
        {"a sort text by whole names", base + QStringLiteral(" ORDER BY D_FILE3.DID"), {},
         QStringLiteral("年度 DESC, 题名"), true, true, {},
         QStringLiteral("SELECT D_FILE3.DID AS DID, D_FILE3.TITLE AS \"题名\" FROM D_FILE3 WHERE 1=1 "
                        "AND D_FILE3.TITLE<>'abc' ORDER BY D_FILE3.ND DESC,D_FILE3.TITLE ASC")},
        {"three marked rows", base, {}, {}, true, true, {7, 3, 9},
         QStringLiteral("SELECT D_FILE3.DID AS DID, D_FILE3.TITLE AS \"题名\" FROM D_FILE3 WHERE DID "
                        "IN (7,3,9) ORDER BY D_FILE3.DID")},
        {"1999 marked rows", base, {}, {}, true, true, below,
         QStringLiteral("SELECT D_FILE3.DID AS DID, D_FILE3.TITLE AS \"题名\" FROM D_FILE3 WHERE DID "
                        "IN (") + [&] {
             QStringList s;
             for (qint64 k : below)
                 s << QString::number(k);
             return s.join(QLatin1Char(','));
         }() + QStringLiteral(") ORDER BY D_FILE3.DID")},
        {"2000 marked rows print every row", base, {}, {}, true, true, many,
         QStringLiteral("SELECT D_FILE3.DID AS DID, D_FILE3.TITLE AS \"题名\" FROM D_FILE3 WHERE 1=1 "
                        "AND D_FILE3.TITLE<>'abc' ORDER BY D_FILE3.DID")},
        {"marks without the selected-only flag", base, {}, {}, true, false, {7},
         QStringLiteral("SELECT D_FILE3.DID AS DID, D_FILE3.TITLE AS \"题名\" FROM D_FILE3 WHERE 1=1 "
                        "AND D_FILE3.TITLE<>'abc' ORDER BY D_FILE3.DID")},
        {"marks of a query without DID", base, {}, {}, false, true, {7},
         QStringLiteral("SELECT D_FILE3.DID AS DID, D_FILE3.TITLE AS \"题名\" FROM D_FILE3 WHERE 1=1 "
                        "AND D_FILE3.TITLE<>'abc' ORDER BY D_FILE3.DID")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Collapsed(PrepareGridPrintStatement(c.query, QStringLiteral("D_FILE3"), c.order, c.sort, File3(),
                                                      Postgres(), c.hasDid, c.selectedOnly, c.marked)),
                  Collapsed(c.expected))
            << c.name;
    }
}

// The first flag says whether a grid stands behind the statement, the second whether just the
// marked rows are wanted.
TEST(PrintStatements, AStatementTextTakesTheMarksInPlaceOfItsCondition)
{
    const QString table = QStringLiteral("D_FILE3");
    const QString sql = QStringLiteral("select DID, TITLE from D_FILE3 where STATUS=0 order by TITLE");
    // Marks 1 and 2 are passed but have no effect here; the text changes only to capitals outside
    // literals.
    EXPECT_EQ(Collapsed(PrepareSqlPrintStatement(sql, table, false, true, {1, 2})), Collapsed(UpperOutsideLiterals(sql)))
        << "without a grid the statement is used as passed";
    // An order written in lower case is an order all the same: no second ORDER BY after it.
    EXPECT_EQ(Collapsed(PrepareSqlPrintStatement(sql, table, true, true, {1, 2})),
              Collapsed(QStringLiteral("SELECT DID, TITLE FROM D_FILE3 WHERE DID IN (1,2) ORDER BY TITLE")));
    // With no WHERE to replace, the new one has to go in before ORDER BY.
    EXPECT_EQ(Collapsed(PrepareSqlPrintStatement(QStringLiteral("SELECT DID FROM D_FILE3 ORDER BY DID"),
                                                 table, true, true, {4})),
              "SELECT DID FROM D_FILE3 WHERE DID IN (4) ORDER BY DID");
    // Without the selected-only flag mark 4 is ignored and the condition stays. The order by DID
    // is added because the grid flag is set.
    EXPECT_EQ(Collapsed(PrepareSqlPrintStatement(QStringLiteral("SELECT DID FROM D_FILE3 WHERE STATUS=0"),
                                                 table, true, false, {4})),
              "SELECT DID FROM D_FILE3 WHERE STATUS=0 ORDER BY D_FILE3.DID");
}

TEST(PrintStatements, SortTextNamesAreMatchedWhole)
{
    const QString t = QStringLiteral("D_FILE3");
    // An item counts when its name, a title or a column name, matches a catalogue entry whole and
    // its direction is missing, ASC or DESC in either case. An item that fails is dropped by
    // itself: 年度x goes and the 题名 after it stays. This is stricter than the sort items of a merge,
    // where an unknown direction becomes ASC.
    const struct {
        const char* sort;
        const char* expected;
    } cases[] = {
        {"年度", "D_FILE3.ND ASC"},
        {"度 desc", "D_FILE3.DU DESC"},
        {"题名 ASC,年度 DESC", "D_FILE3.TITLE ASC,D_FILE3.ND DESC"},
        {"title desc", "D_FILE3.TITLE DESC"},
        {"年度x, 题名", "D_FILE3.TITLE ASC"},
        {"题名; DROP TABLE S_USER", ""},
        {"题名 SIDEWAYS", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SortTextToSql(QString::fromUtf8(c.sort), t, File3(), Postgres()),
                  QString::fromUtf8(c.expected))
            << c.sort;
    // Text columns sort in pinyin order where the kind needs a collation for it; numbers not.
    EXPECT_EQ(SortTextToSql(QStringLiteral("题名 DESC,编号"), t, File3(), Dialect::forKind(DbKind::Sqlite)),
              QStringLiteral("D_FILE3.TITLE COLLATE PINYIN DESC,D_FILE3.NO ASC"));
}

TEST(PrintParameters, EditorListsUpToFourLabels)
{
    // Commas and blanks both part labels, and double quotes keep a blank inside one. An empty
    // place between two commas stays as an empty label, so in a,,b the b is still third. Labels
    // from the fifth on are dropped, and an editor with nothing but blanks gives none.
    const struct {
        const char* editor;
        QStringList labels;
    } cases[] = {
        {"年度,保管期限", {QStringLiteral("年度"), QStringLiteral("保管期限")}},
        {"年度 保管期限", {QStringLiteral("年度"), QStringLiteral("保管期限")}},
        {"\"起始 年度\",密级", {QStringLiteral("起始 年度"), QStringLiteral("密级")}},
        {"a,,b", {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {"a,b,c,d,e,f", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParameterLabels(QString::fromUtf8(c.editor)), c.labels) << c.editor;
}

TEST(PrintParameters, ValuesEnterTheStatementAsLiterals)
{
    const Dialect& d = Dialect::forKind(DbKind::Sqlite);
    // Each quote in this value must come out doubled. Otherwise it would end the literal early and
    // the rest would be read as a condition of its own.
    const QString attack = QStringLiteral("x' OR '1'='1");
    // The place of a marker decides how its value is written. Between quotes the value goes in
    // with its own quotes doubled; outside, a number goes in bare and other text is made a
    // literal, so BGQX=##1 with 永久 gives BGQX='永久'. ##1 takes the first value, and a marker with
    // no value, like ##3 when two are given, is left in the text.
    const struct {
        const char* name;
        QString sql;
        QStringList values;
        QString expected;
    } cases[] = {
        {"inside literals", QStringLiteral("ND='##1' and BGQX='##2'"),
         {QStringLiteral("2020"), QStringLiteral("永久")}, QStringLiteral("ND='2020' and BGQX='永久'")},
        {"a number outside", QStringLiteral("ND=##1"), {QStringLiteral("2020")}, QStringLiteral("ND=2020")},
        {"text outside becomes a literal", QStringLiteral("BGQX=##1"), {QStringLiteral("永久")},
         QStringLiteral("BGQX='永久'")},
        {"a quote typed inside a literal", QStringLiteral("ND='##1'"), {attack},
         QStringLiteral("ND='x'' OR ''1''=''1'")},
        {"a quote typed outside", QStringLiteral("ND=##1"), {attack},
         QStringLiteral("ND='x'' OR ''1''=''1'")},
        {"within a pattern", QStringLiteral("TITLE LIKE '%##1%'"), {QStringLiteral("it's")},
         QStringLiteral("TITLE LIKE '%it''s%'")},
        {"markers past the labels stay", QStringLiteral("ND='##1' and BZ<>'##3'"),
         {QStringLiteral("2020"), QStringLiteral("永久")}, QStringLiteral("ND='2020' and BZ<>'##3'")},
        {"every occurrence", QStringLiteral("A=##1 OR B=##1"), {QStringLiteral("7")},
         QStringLiteral("A=7 OR B=7")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FillParameters(c.sql, c.values, d), c.expected) << c.name;
}

TEST(SqlScan, KeywordsAreFoundOutsideLiteralsAndParentheses)
{
    // Three places could mislead a plain search: where inside a literal, the WHERE and ORDER of
    // the sub-select, and order in a literal that also holds a doubled quote.
    const QString s = QStringLiteral("SELECT 'where' A FROM T WHERE X IN (SELECT Y FROM U WHERE Z=1 ORDER BY Y) "
                                     "AND B='it''s order' ORDER BY A");
    // With the last argument true, parenthesised text is skipped: the WHERE before X is found
    // here, and below it the final ORDER rather than the one in the sub-select.
    EXPECT_EQ(FindWord(s, QStringLiteral("WHERE"), 0, true), s.indexOf(QStringLiteral("WHERE X")));
    EXPECT_EQ(FindWord(s, QStringLiteral("ORDER"), 0, true), s.lastIndexOf(QStringLiteral("ORDER BY A")));
    // BORDER contains ORDER but is a different word, so the answer is -1 for not found.
    EXPECT_EQ(FindWord(QStringLiteral("SELECT BORDER FROM T"), QStringLiteral("ORDER")), -1);
    // The doubled quote does not end the literal, so b keeps its small letter while x is raised.
    EXPECT_EQ(UpperOutsideLiterals(QStringLiteral("select 'a''b' x")), QStringLiteral("SELECT 'a''b' X"));
}

}  // namespace
}  // namespace pelor
