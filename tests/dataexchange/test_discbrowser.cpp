// SPDX-License-Identifier: GPL-3.0-or-later
// The disc-package browser's rules: grids and labels by show mode, and the limits of a node, the
// data range, the classification and the searches, run against real rows on both databases.
#include "dataexchange/discs/DiscBrowser.h"
#include "support/TestDatabase.h"

#include "core/Query.h"

#include <gtest/gtest.h>

using namespace pelor;
using namespace pelor::test;

namespace {

TEST(DiscBrowserViews, GridsAndLabelsByShowMode)
{
    const struct {
        const char* mode; int glms; bool pro, vol; const char* upper; const char* file;
    } cases[] = {
        {"11", 0, true, true, "项目内案卷", "案卷内文件"}, {"10", 0, true, false, "项目", "项目内文件"},
        {"01", 0, false, true, "案卷", "案卷内文件"},     {"01", 1, false, true, "盒", "盒内文件"},
        {"11", 1, true, true, "项目内案卷", "案卷内文件"}, {"00", 1, false, false, "", "文件"}};
    for (const auto& c : cases) {
        const DiscBrowserView v = DiscBrowserViewOf(QString::fromLatin1(c.mode), 4, c.glms);
        ASSERT_TRUE(v.valid) << c.mode;
        EXPECT_EQ(v.project, c.pro) << c.mode;
        EXPECT_EQ(v.volume, c.vol) << c.mode;
        EXPECT_TRUE(v.file);
        EXPECT_EQ(v.upperLabel, QString::fromUtf8(c.upper)) << c.mode << c.glms;
        EXPECT_EQ(v.fileLabel, QString::fromUtf8(c.file)) << c.mode << c.glms;
        EXPECT_EQ(v.fileTable, QStringLiteral("D_FILE4"));
    }
    EXPECT_EQ(DiscBrowserViewOf(QStringLiteral("11"), 4, 0).projectTable, QStringLiteral("D_PRJ4"));
    EXPECT_EQ(DiscBrowserViewOf(QStringLiteral("01"), 4, 0).volumeTable, QStringLiteral("D_VOL4"));
    EXPECT_FALSE(DiscBrowserViewOf(QStringLiteral("x"), 4, 0).valid);
}

TEST(DiscBrowserSearch, WithinResultsAndAll)
{
    EXPECT_EQ(DiscBrowserFilters::SearchCondition(QStringLiteral("A=1"), QStringLiteral("B=2"), false),
              QStringLiteral("(A=1) AND B=2"));
    EXPECT_EQ(DiscBrowserFilters::SearchCondition(QStringLiteral("A=1"), QStringLiteral("B=2"), true), QStringLiteral("B=2"));
    EXPECT_EQ(DiscBrowserFilters::SearchCondition(QString(), QStringLiteral("B=2"), false), QStringLiteral("B=2"));
}

class DiscBrowserLimits : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        run(QStringLiteral("CREATE TABLE D_FILE1 (DID int, STATUS int, ATTR int, QZH varchar(10), BMID varchar(10), "
                           "CREATOR varchar(10), FLH varchar(10))"));
        // 1-3 fonds 0'1; 4 a fonds a quote would confuse with it; 5 deleted.
        run(QStringLiteral("INSERT INTO D_FILE1 VALUES (1,0,0,'0''1','a_b','zhang','A1'), (2,0,0,'0''1','axb','li','A_2'), "
                           "(3,0,0,'0''1','a_b01','li','B1'), (4,0,0,'01','a_b','zhang','A1'), (5,1,0,'0''1','a_b','zhang','A1')"));
    }
    QList<int> rows(const QString& limit)
    {
        QList<int> out;
        Query q(db());
        EXPECT_TRUE(q.open(QStringLiteral("SELECT DID FROM D_FILE1 WHERE ") + limit + QStringLiteral(" ORDER BY DID")))
            << qPrintable(limit) << qPrintable(q.lastError());
        for (; !q.eof(); q.next())
            out << q.integer(QStringLiteral("DID"));
        return out;
    }
};

TEST_P(DiscBrowserLimits, NodeRangeAndClassSelectOnlyTheirOwnRows)
{
    DiscBrowserFilters f(db().dialect());
    DiscGridLimits l = f.ChooseNode(QStringLiteral("00"), QStringLiteral("0'1"), QString(), {}, {}, QString());
    EXPECT_EQ(rows(l.file), (QList<int>{1, 2, 3}));
    EXPECT_TRUE(l.project.isEmpty());

    ASSERT_TRUE(f.ChooseRange(DataRange::OwnDepartment, QStringLiteral("a_b"), QStringLiteral("zhang"), l));
    EXPECT_EQ(rows(l.file), (QList<int>{1, 3}));
    EXPECT_EQ(f.rangeCondition(), QStringLiteral("1=1"));
    ASSERT_TRUE(f.ChooseRange(DataRange::Own, QStringLiteral("a_b"), QStringLiteral("zhang"), l));
    EXPECT_EQ(rows(l.file), (QList<int>{1}));
    // The range was for once: the next application (a class, a node) shows all rows again.
    l = f.ChooseNode(QStringLiteral("00"), QStringLiteral("0'1"), QStringLiteral("(DID<3)"), {}, {}, {});
    EXPECT_EQ(rows(l.file), (QList<int>{1, 2}));

    f.setClassTabShowing(true);
    ASSERT_TRUE(f.ChooseClass(QStringLiteral("A_"), l.file, l));
    EXPECT_EQ(rows(l.file), (QList<int>{2}));
    // The root removes the class term because the file grid carries one...
    ASSERT_TRUE(f.ChooseClass(QStringLiteral("%"), l.file, l));
    EXPECT_EQ(rows(l.file), (QList<int>{1, 2}));
    // ...and changes nothing when it carries none.
    EXPECT_FALSE(f.ChooseClass(QString(), l.file, l));
    ASSERT_TRUE(f.ChooseClass(QStringLiteral("A"), l.file, l));
    EXPECT_EQ(rows(l.file), (QList<int>{1, 2}));
    ASSERT_TRUE(f.ChooseClass(QStringLiteral("B"), l.file, l));
    EXPECT_TRUE(rows(l.file).isEmpty());
    // Back to the catalogue: the filters again without the class.
    ASSERT_TRUE(f.LeaveClassTab(l));
    EXPECT_EQ(rows(l.file), (QList<int>{1, 2}));
    EXPECT_FALSE(f.LeaveClassTab(l));
}

TEST_P(DiscBrowserLimits, ModesChainTheirLimits)
{
    DiscBrowserFilters f(db().dialect());
    const DiscGridLimits l = f.ChooseNode(QStringLiteral("11"), QStringLiteral("0'1"), QStringLiteral("(DID=1)"),
                                          QStringLiteral("DID>0"), QString(), QStringLiteral("DID<>3"));
    // The node limits the top grid only; each grid carries its own row filter.
    EXPECT_EQ(rows(l.project), (QList<int>{1}));
    EXPECT_EQ(rows(l.volume), (QList<int>{1, 2, 3}));
    EXPECT_EQ(rows(l.file), (QList<int>{1, 2}));
    DiscGridLimits r;
    f.setClassTabShowing(true);
    ASSERT_TRUE(f.ChooseClass(QStringLiteral("A"), l.file, r));
    EXPECT_EQ(rows(r.project), (QList<int>{1}));
    EXPECT_EQ(rows(r.volume), (QList<int>{1}));
    EXPECT_EQ(rows(r.file), (QList<int>{1, 2}));

    // Mode 10: neither range nor class changes anything.
    DiscBrowserFilters ten(db().dialect());
    ten.ChooseNode(QStringLiteral("10"), QStringLiteral("0'1"), {}, {}, {}, {});
    ten.setClassTabShowing(true);
    EXPECT_FALSE(ten.ChooseRange(DataRange::Own, {}, QStringLiteral("zhang"), r));
    EXPECT_FALSE(ten.ChooseClass(QStringLiteral("A"), {}, r));
    // Before any node nothing is applied.
    EXPECT_FALSE(DiscBrowserFilters(db().dialect()).ApplyFilters(r));
}

PELOR_BOTH_BACKENDS(DiscBrowserLimits);

}  // namespace
