// SPDX-License-Identifier: GPL-3.0-or-later
// The data-rights mask, the default rights and their effect on the row filter and the file
// rights, on both kinds of database.
#include "datarights_fixture.h"

#include "admin/rights/DefaultRights.h"
#include "admin/rights/RightsMask.h"
#include "core/EFileRights.h"
#include "core/Query.h"
#include "core/RowFilter.h"

#include <gtest/gtest.h>

namespace pelor::test {
namespace {

using F = MaskFlag;

// A mask is five characters, one for each right: 1 grants, 2 refuses, 0 says nothing. Reading
// trims blanks and fills a missing fifth character with 0, so "1202" becomes "12020". Three or six
// characters, or a character other than 0, 1 and 2, make the whole mask unreadable.
TEST(RightsMask, FlagsTextAndBack)
{
    EXPECT_EQ(MaskText({F::Grant, F::Refuse, F::None, F::Refuse, F::None}), "12020");
    struct Case {
        const char* stored;
        const char* reads;  // "" reads as nothing (matches nothing)
    } cases[] = {
        {"12020", "12020"}, {"1202", "12020"},  // four characters say nothing about printing
        {" 2221 ", "22210"}, {"1202x1", ""},     {"12021x", ""}, {"1202x", ""},
        {"123", ""},         {"", ""},           {"13020", ""},
    };
    for (const Case& c : cases) {
        const auto flags = ReadMask(QString::fromLatin1(c.stored));
        // An unreadable mask gives a null QString, which compares equal to the empty text of the
        // case.
        EXPECT_EQ(flags ? MaskText(*flags) : QString(), QString::fromLatin1(c.reads)) << c.stored;
    }
}

TEST(RightsMask, PositionsAndPatterns)
{
    const char* names[] = {"条目浏览", "电子文件浏览", "电子文件下载", "原文借阅", "原文打印"};
    // Positions count from 1, because 0 is the answer for a name that has no place in the mask.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(RightPosition(QString::fromUtf8(names[i])), i + 1) << names[i];
    EXPECT_EQ(RightPosition(QStringLiteral("查看所有部门数据")), 0);
    // A LIKE pattern in which "_" leaves the other four positions open: position 2 granted is
    // "_1___".
    EXPECT_EQ(MaskPattern(2, F::Grant), "_1___");
    EXPECT_EQ(MaskPattern(5, F::Refuse), "____2");
}

class DefaultRightsTest : public DataRightsDb {};

// Archive type 5 has no stored default. Loading still succeeds with nothing ticked, and saving
// writes explicit refusals, 22222, for the chosen kind only; the "-" shows that the other kind has
// no row.
TEST_P(DefaultRightsTest, TypeWithoutRowShowsClearAndWritesRefusals)
{
    DefaultRights d(s(), "5", kPreFilingDefault);
    ASSERT_TRUE(d.Load());
    EXPECT_EQ(d.TypeName(), "科技档案");
    for (int p = 1; p <= 5; ++p)
        EXPECT_FALSE(d.Ticked(p)) << p;
    EXPECT_TRUE(d.BrowseEnabled());
    ASSERT_TRUE(d.Save()) << qPrintable(db().lastError());
    EXPECT_EQ(defaultMask(5, 1), "22222");
    EXPECT_EQ(defaultMask(5, 2), "-");
}

// Downloading and printing need the file to be browsable, so ticking either one ticks position 2
// and locks it.
TEST_P(DefaultRightsTest, DownloadAndPrintCarryBrowsing)
{
    DefaultRights d(s(), "5", kPostFilingDefault);
    ASSERT_TRUE(d.Load());
    d.SetTicked(5, true);
    EXPECT_TRUE(d.Ticked(2));
    EXPECT_FALSE(d.BrowseEnabled());
    d.SetTicked(2, false);  // refused while print needs it
    EXPECT_TRUE(d.Ticked(2));
    // Positions 2 and 5 are granted and the other three refused, which gives 21221.
    EXPECT_EQ(d.Mask(), "21221");
    ASSERT_TRUE(d.Save());
    EXPECT_EQ(defaultMask(5, 2), "21221");

    // Browsing is free again only when neither download nor print is ticked.
    d.SetTicked(3, true);
    // Print goes, but download still holds browsing locked.
    d.SetTicked(5, false);
    EXPECT_FALSE(d.BrowseEnabled());
    d.SetTicked(3, false);
    EXPECT_TRUE(d.BrowseEnabled());
    // Unlocking does not clear the tick; browsing stays granted until it is cleared itself.
    EXPECT_TRUE(d.Ticked(2));
    d.SetTicked(2, false);
    EXPECT_EQ(d.Mask(), "22222");
}

// A stored mask of four characters has no print position. It shows as not ticked, and the mask to
// be written spells it out as a refusal: 1111 becomes 11112.
TEST_P(DefaultRightsTest, OldFourCharacterMaskReadsPrintClear)
{
    run("UPDATE S_MROPER SET QX='1111' WHERE LIBCODE=3 AND DBTYPE=1");
    DefaultRights d(s(), "3", kPreFilingDefault);
    ASSERT_TRUE(d.Load());
    for (int p = 1; p <= 4; ++p)
        EXPECT_TRUE(d.Ticked(p)) << p;
    EXPECT_FALSE(d.Ticked(5));
    EXPECT_FALSE(d.BrowseEnabled());  // download is ticked
    EXPECT_EQ(d.Mask(), "11112");
}

// The pre-filing and post-filing defaults of a type are separate rows, so saving one must leave
// the other's mask and row count alone.
TEST_P(DefaultRightsTest, KindsAreIndependent)
{
    DefaultRights post(s(), "3", kPostFilingDefault);
    ASSERT_TRUE(post.Load());
    post.SetTicked(1, true);
    ASSERT_TRUE(post.Save());
    ASSERT_TRUE(post.Save());  // saving again keeps one row
    EXPECT_EQ(defaultMask(3, 2), "12222");
    EXPECT_EQ(defaultRows(3, 2), 1);
    EXPECT_EQ(defaultMask(3, 1), "22222");
    EXPECT_EQ(defaultRows(3, 1), 1);

    DefaultRights pre(s(), "3", kPreFilingDefault);
    ASSERT_TRUE(pre.Load());
    EXPECT_FALSE(pre.Ticked(1));
}

// A save that cannot insert its new row must leave the old one in place, otherwise the type would
// lose its default.
TEST_P(DefaultRightsTest, FailedInsertKeepsTheOldRow)
{
    failInserts("S_MROPER");
    DefaultRights d(s(), "3", kPreFilingDefault);
    ASSERT_TRUE(d.Load());
    d.SetTicked(1, true);
    EXPECT_FALSE(d.Save());
    EXPECT_EQ(defaultMask(3, 1), "22222");
    EXPECT_EQ(defaultRows(3, 1), 1);
}

// The code must be a plain number. Put into SQL as text, "3 OR 1=1" would match rows of other
// types too, so loading and saving both refuse it and the two rows remain.
TEST_P(DefaultRightsTest, TypeCodeIsANumber)
{
    DefaultRights d(s(), "3 OR 1=1", kPreFilingDefault);
    EXPECT_FALSE(d.Load());
    EXPECT_FALSE(d.Save());
    EXPECT_EQ(count("SELECT COUNT(*) FROM S_MROPER"), 2);
}

// What a default saved here does to the rows and files u2 (办公室, no role, no rules) may see.
class DefaultRightsTakeEffect : public DataRightsDb {
protected:
    void SetUp() override
    {
        DataRightsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        logIn(6);
    }
    // The D_FILE3 rows the row filter of the kind lets u2 see.
    QList<int> visible(const QString& bz)
    {
        QString filter;
        EXPECT_TRUE(BuildRowFilter(s(), 6, "D_FILE3", filter, bz, false)) << qPrintable(db().lastError());
        Query q(db());
        EXPECT_TRUE(q.open(QStringLiteral("SELECT DID FROM D_FILE3 WHERE ") + filter + QStringLiteral(" ORDER BY DID")))
            << qPrintable(q.lastError());
        QList<int> dids;
        for (; !q.eof(); q.next())
            dids << q.integer(QStringLiteral("DID"));
        return dids;
    }
    // Starts from the stored default, so ticks of an earlier save remain unless listed in clears.
    // It returns void because ASSERT_TRUE can only be used in such a function.
    void save(int kind, const QList<int>& ticks, const QList<int>& clears = {})
    {
        DefaultRights d(s(), "3", kind);
        ASSERT_TRUE(d.Load());
        for (int p : ticks)
            d.SetTicked(p, true);
        for (int p : clears)
            d.SetTicked(p, false);
        ASSERT_TRUE(d.Save()) << qPrintable(db().lastError());
    }
};

const QList<int> kAll{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
// What u2 still sees when the default refuses position 1; granting it opens all ten rows.
const QList<int> kOffice{5, 6, 7, 9};

TEST_P(DefaultRightsTakeEffect, EachKindReadsItsOwnDefault)
{
    EXPECT_EQ(visible("0"), kOffice);
    save(kPostFilingDefault, {1});
    EXPECT_EQ(visible("0"), kAll);
    EXPECT_EQ(visible("1"), kOffice);

    // Saving the pre-filing default unchanged gives its row a larger DID and changes nothing.
    save(kPreFilingDefault, {});
    EXPECT_EQ(defaultMask(3, 1), "22222");
    EXPECT_EQ(visible("0"), kAll);
    EXPECT_EQ(visible("1"), kOffice);
}

// With only the post-filing row left, the pre-filing filter falls back on it and shows everything,
// where its own 22222 row had limited u2 to kOffice.
TEST_P(DefaultRightsTakeEffect, OneRowOfEitherKindServesBoth)
{
    save(kPostFilingDefault, {1});
    run("DELETE FROM S_MROPER WHERE DBTYPE=1");
    EXPECT_EQ(visible("1"), kAll);
    EXPECT_EQ(visible("0"), kAll);
}

TEST_P(DefaultRightsTakeEffect, BrowsingTheFileFollowsTheDefault)
{
    // The ok flag tells a refusal from a lookup that failed; without it a database error would
    // pass as "no right".
    auto browse = [&] {
        bool ok = false;
        const bool yes = HasEFileRight(s(), QStringLiteral("电子文件浏览"), "D_FILE3", "9", true, "0", &ok);
        EXPECT_TRUE(ok) << qPrintable(db().lastError());
        return yes;
    };
    save(kPostFilingDefault, {1, 2});
    EXPECT_EQ(defaultMask(3, 2), "11222");
    EXPECT_TRUE(browse());
    // Only position 2 is cleared. Position 1 stays granted, so the refusal concerns the file and
    // not the record's visibility.
    save(kPostFilingDefault, {}, {2});
    EXPECT_EQ(defaultMask(3, 2), "12222");
    EXPECT_FALSE(browse());
}

// A TEST_P suite runs only for the values given here, once for each backend.
INSTANTIATE_TEST_SUITE_P(Backends, DefaultRightsTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);
INSTANTIATE_TEST_SUITE_P(Backends, DefaultRightsTakeEffect,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
}  // namespace pelor::test
