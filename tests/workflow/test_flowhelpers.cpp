// SPDX-License-Identifier: GPL-3.0-or-later
// Flow keys, the next number of a column, opening a query and the key check of numeric edits.
#include "flow_fixture.h"
#include "workflow/flows/FlowPublic.h"

#include "core/Query.h"

#include <QRegularExpression>

namespace pelor::test {
namespace {

TEST(FlowKeys, NewKeysAreFreshUpperCaseHexadecimal)
{
    const QString a = NewGuidKey(), b = NewGuidKey();
    EXPECT_NE(a, b);
    const QRegularExpression form(QStringLiteral("^[0-9A-F]{32}$"));
    for (const QString& key : {a, b}) {
        EXPECT_TRUE(form.match(key).hasMatch()) << qPrintable(key);
        for (const char* c : {"-", "{", "}"})
            EXPECT_FALSE(key.contains(QLatin1String(c))) << qPrintable(key);
    }
}

TEST(FlowKeys, KeyInRangeJudgesTheTextTheKeyWouldMake)
{
    const struct {
        const char* text;
        int selStart, selLength;
        QChar key;
        qint64 min, max;
        bool accepted;
    } cases[] = {
        {"", 0, 0, QChar(8), 1, 9999999, true},           // Backspace on an empty edit: counts as 1
        {"12", 1, 1, QChar('3'), 1, 9999999, true},       // "2" replaced: 13
        {"99", 2, 0, QChar('a'), 1, 9999999, false},      // 99a is no number
        {"9999999", 7, 0, QChar('1'), 1, 9999999, false}, // 99999991 above the limit
        {"", 0, 0, QChar(8), 2, 10, false},               // the empty text is 1, below 2
        {"0", 1, 0, QChar(13), 1, 9999999, false},        // a control key judges the text as it is
        {"1234567", 0, 7, QChar('9'), 1, 9999999, true},  // the whole text replaced
        {"5", 0, 1, QChar('0'), 1, 9999999, false},       // 0 below the limit
        {"12", 0, 0, QChar('3'), 1, 9999999, true},       // nothing selected: the key goes last (123)
        {"1", 1, 0, QChar(' '), 1, 9999999, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsKeyInRange(QString::fromLatin1(c.text), c.selStart, c.selLength, c.key, c.min, c.max),
                  c.accepted)
            << c.text << " + " << int(c.key.unicode());
}

class FlowHelpersDb : public FlowDb {};

TEST_P(FlowHelpersDb, NextIdIsOneAboveTheLargestAndTellsAFailure)
{
    run("CREATE TABLE SCRATCH(DID INT NOT NULL, N INT)");
    run("INSERT INTO SCRATCH(DID,N) VALUES(1,NULL),(2,NULL)");
    const struct {
        const char* name;
        const char* table;
        const char* field;
        const char* fill;  // run first when set
        int id;
        bool failed;
    } cases[] = {
        {"empty flow list", "FLOWDEF", "SORTID", nullptr, 1, false},
        {"null in every row", "SCRATCH", "N", nullptr, 1, false},
        {"missing table", "NO_SUCH_TABLE", "SORTID", nullptr, 1, true},
        {"name with a statement", "FLOWDEF; DELETE FROM FLOWDEF", "SORTID", nullptr, 1, true},
        {"rows 3 and 7", "FLOWDEF", "SORTID",
         "INSERT INTO FLOWDEF(GUID,QZH,CODE,NAME,LIBCODE,SORTID,KIND) VALUES"
         "('A','1','a','a',3,3,'D_FILE'),('B','1','b','b',3,7,'D_FILE')",
         8, false},
    };
    for (const auto& c : cases) {
        if (c.fill)
            run(QString::fromUtf8(c.fill));
        bool failed = !c.failed;
        EXPECT_EQ(NextId(db(), QString::fromLatin1(c.table), QString::fromLatin1(c.field), &failed), c.id) << c.name;
        EXPECT_EQ(failed, c.failed) << c.name;
    }
    EXPECT_EQ(count("FLOWDEF"), 2);
}

TEST_P(FlowHelpersDb, AFailedNumberLeavesTheCallersTransactionWhole)
{
    // On PostgreSQL a failing statement would abort the whole transaction around it.
    ASSERT_TRUE(db().begin());
    bool failed = false;
    EXPECT_EQ(NextId(db(), QStringLiteral("NO_SUCH_TABLE"), QStringLiteral("SORTID"), &failed), 1);
    EXPECT_TRUE(failed);
    const int id = NextId(db(), QStringLiteral("FLOWDEF"), QStringLiteral("SORTID"), &failed);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(db().exec(QStringLiteral("INSERT INTO FLOWDEF(GUID,QZH,CODE,NAME,LIBCODE,SORTID,KIND) "
                                         "VALUES(?,'1','c','n',3,?,'D_FILE')"),
                          {NewGuidKey(), id}))
        << qPrintable(db().lastError());
    EXPECT_TRUE(db().commit());
    EXPECT_EQ(count("FLOWDEF", "SORTID=1"), 1);
}

TEST_P(FlowHelpersDb, OpenQueryReopensTheQueryOnTheConnection)
{
    run("INSERT INTO FLOWDEF(GUID,QZH,CODE,NAME,LIBCODE,SORTID,KIND) VALUES('K1','1','c1','n1',3,1,'D_FILE')");
    Query& q = context->DmMain.QryTemp;
    ASSERT_TRUE(OpenQuery(db(), q, QStringLiteral("SELECT CODE FROM FLOWDEF WHERE GUID=?"), {QStringLiteral("K1")}));
    EXPECT_EQ(q.text(QStringLiteral("CODE")), QStringLiteral("c1"));
    // A select that cannot run answers false and raises nothing; the query is closed.
    EXPECT_FALSE(OpenQuery(db(), q, QStringLiteral("SELECT * FROM NO_SUCH_TABLE")));
    EXPECT_FALSE(q.isOpen());
    // An empty result opens.
    ASSERT_TRUE(OpenQuery(db(), q, QStringLiteral("SELECT NAME FROM FLOWDEF WHERE GUID='none'")));
    EXPECT_TRUE(q.eof());
}

PELOR_BOTH_BACKENDS(FlowHelpersDb);

}  // namespace
}  // namespace pelor::test
