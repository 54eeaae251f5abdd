// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzzy searches and the query log on SQLite and PostgreSQL, and the connection setting
// that makes doubled quotes the only escape of a literal.
#include "conditions_fixture.h"

#include "controls/conditions/ConditionGrammar.h"
#include "controls/conditions/FuzzyTerms.h"
#include "controls/conditions/QueryLog.h"
#include "core/DbRoutines.h"

using namespace pelor;
using namespace pelor::test;

namespace {

class Fuzzy : public ConditionsDb {};

}  // namespace

TEST_P(Fuzzy, CatalogueTermsOverTheUserColumns)
{
    const QString c = CatalogueFuzzyCondition(s(), "D_FILE3", "  50%  ", {}, false);
    // Columns that hold no text are cast on PostgreSQL; SQLite's LIKE reads them as they are.
    auto text = [&](const char* column) {
        return (isPostgres() ? QStringLiteral("CAST(%1 AS varchar(4000))").arg(column) : QString::fromLatin1(column))
               + " LIKE '%50%%'";
    };
    EXPECT_EQ(c, "TITLE LIKE '%50%%' OR " + text("YS") + " OR " + text("GDFS") + " OR " + text("JE")
                     + " OR FLH LIKE '%50%%' OR MJ LIKE '%50%%' OR " + text("GDRQ") + " OR " + text("SFGK"));
    EXPECT_TRUE(CheckCondition(c).ok);
    EXPECT_EQ(countWhere(c), 0);
    // A quote in the keyword; a number column and a date found through their text.
    const QString quoted = CatalogueFuzzyCondition(s(), "D_FILE3", "a'b", "STATUS=0", false);
    EXPECT_TRUE(quoted.startsWith("(TITLE LIKE '%a''b%' OR "));
    EXPECT_TRUE(quoted.endsWith(") AND STATUS=0"));
    EXPECT_EQ(didsWhere(quoted), QList<int>{1});
    EXPECT_EQ(didsWhere(CatalogueFuzzyCondition(s(), "D_FILE3", "-5", {}, false)), QList<int>{3});
    EXPECT_EQ(didsWhere(CatalogueFuzzyCondition(s(), "D_FILE3", "2024-03-06", {}, false)), QList<int>{4});
    addFile(5, QStringLiteral("O'Neil"));
    EXPECT_EQ(didsWhere(CatalogueFuzzyCondition(s(), "D_FILE3", "O'Neil", {}, false)), QList<int>{5});
    // The large object is not searched.
    EXPECT_FALSE(c.contains("DZWJ"));
}

TEST_P(Fuzzy, ChineseNamesForAQueryShowingThem)
{
    const QString c = CatalogueFuzzyCondition(s(), "D_FILE3", "关于", {}, true);
    EXPECT_TRUE(c.startsWith("\"题名\" LIKE '%关于%' OR " + db().dialect().likeOperand("\"页数\"") + " LIKE '%关于%'"))
        << qPrintable(c);
    EXPECT_TRUE(CheckCondition(c).ok);
    const QString shown = "SELECT COUNT(*) FROM (SELECT TITLE AS \"题名\", YS AS \"页数\", GDFS AS \"归档份数\", JE AS \"金额\", "
                          "FLH AS \"分类号\", MJ AS \"密级\", GDRQ AS \"归档日期\", SFGK AS \"是否公开\" FROM D_FILE3) x WHERE ";
    bool ok = false;
    EXPECT_EQ(db().scalar(shown + c, {}, &ok).toInt(), 1);
    EXPECT_TRUE(ok) << qPrintable(db().lastError());
}

TEST_P(Fuzzy, NamesThatAreNotPlainAreLeftOut)
{
    EXPECT_EQ(CatalogueFuzzyCondition(s(), "D_FILE3 WHERE 1=1 --", "x", {}, false), "");
    EXPECT_EQ(CatalogueFuzzyCondition(s(), "D_FILE9", "x", "STATUS=0", false), "");
    run("UPDATE F_D_FILE3 SET FIELDNAME='TITLE OR 1=1' WHERE FIELDNAME='TITLE'");
    const QString c = CatalogueFuzzyCondition(s(), "D_FILE3", "x", {}, false);
    EXPECT_FALSE(c.contains("1=1"));
    EXPECT_TRUE(CheckCondition(c).ok);
}

TEST_P(Fuzzy, DataTermsOverAnotherConnection)
{
    // The source database of a transfer-in: a second connection to the test database.
    TDM_Conn source;
    ASSERT_TRUE(source.Connect(testDb->connString(), testDb->programDir()));
    const QString c = DataFuzzyCondition(source.DBServer, "D_FILE3", "a'b", "STATUS=0");
    EXPECT_TRUE(c.startsWith("(")) << qPrintable(c);
    EXPECT_TRUE(c.endsWith(") and STATUS=0")) << qPrintable(c);
    const ConditionCheck check = CheckCondition(c);
    ASSERT_TRUE(check.ok) << qPrintable(check.error);
    // Every column in the order the connection reports them (the large object left out), quoted.
    const QString did = isPostgres() ? "\"did\"" : "\"DID\"";
    EXPECT_EQ(check.columns.first(), did);
    EXPECT_EQ(check.columns.size(), 12 + 1);  // and STATUS of the initial condition
    EXPECT_EQ(didsWhere(c), QList<int>{1});
    // No error over the file table on either kind.
    const QString all = DataFuzzyCondition(source.DBServer, "D_FILE3", "2024", {});
    EXPECT_EQ(didsWhere(all), (QList<int>{1, 4}));
    EXPECT_EQ(DataFuzzyCondition(source.DBServer, "D_FILE3; DROP TABLE D_FILE3", "x", {}), "");
    EXPECT_EQ(DataFuzzyCondition(source.DBServer, "NO_SUCH_TABLE", "x", {}), "");
}

TEST_P(Fuzzy, LogRowsOfEveryKindWithTheServersTime)
{
    clock.set(QDateTime(QDate(2001, 1, 1), QTime(9, 0)));
    const QDateTime before = GetServerTime(db(), clock).addSecs(-1);
    const struct {
        const char* table;
        int kind;
        const char* operation;
        const char* libCode;
    } cases[] = {{"D_FILE12", 0, "模糊查询", "12"}, {"W_QT3", 1, "组合查询", "-3"},
                 {"S_USER", 2, "卡片查询", "-99"}, {"D_VOL7", 5, "查询", "7"}};
    int did = 0;
    for (const auto& c : cases) {
        EXPECT_TRUE(LogQuery(s(), c.table, c.kind, "检索", "fqr", "bz"));
        ++did;
        EXPECT_EQ(text("SELECT OPERATION FROM S_LOG WHERE DID=?", {did}), QString::fromUtf8(c.operation));
        EXPECT_EQ(text("SELECT LIBCODE FROM S_LOG WHERE DID=?", {did}), QString::fromUtf8(c.libCode));
        EXPECT_EQ(text("SELECT SRCTENNAME FROM S_LOG WHERE DID=?", {did}), QString::fromUtf8(c.table));
        EXPECT_EQ(text("SELECT FQR FROM S_LOG WHERE DID=?", {did}), "fqr");
        EXPECT_EQ(text("SELECT USERNAME FROM S_LOG WHERE DID=?", {did}), "张三");
        EXPECT_TRUE(text("SELECT SRCTCHNAME FROM S_LOG WHERE DID=?", {did}).trimmed().isEmpty());
        const QDateTime stamp = AsDateTime(db().scalar("SELECT OPERTIME FROM S_LOG WHERE DID=?", {did}));
        EXPECT_GE(stamp, before);
        // The server's clock, not the session's (which stands in 2001).
        EXPECT_GT(stamp.date().year(), 2001);
    }
}

TEST_P(Fuzzy, BackslashesAreNoEscapeInLiterals)
{
    if (!isPostgres())
        GTEST_SKIP() << "a PostgreSQL setting";
    // A database whose default would read a backslash as an escape.
    run(QStringLiteral("ALTER DATABASE %1 SET standard_conforming_strings = off").arg(db().handle().databaseName()));
    TDM_Conn fresh;
    ASSERT_TRUE(fresh.Connect(testDb->connString(), testDb->programDir()));
    EXPECT_EQ(fresh.DBServer.scalar("SHOW standard_conforming_strings").toString(), "on");
    const QString typed = QStringLiteral("a\\' OR 1=1 --");
    bool ok = false;
    EXPECT_EQ(fresh.DBServer.scalar("SELECT " + fresh.dialect().textLiteral(typed), {}, &ok).toString(), typed);
    EXPECT_TRUE(ok) << qPrintable(fresh.DBServer.lastError());
}

PELOR_BOTH_BACKENDS(Fuzzy);
