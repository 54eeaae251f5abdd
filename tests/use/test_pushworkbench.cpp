// SPDX-License-Identifier: GPL-3.0-or-later
// The push workbench's logic: the requests addressed to the archivist, the limits of its grids by
// show mode, the catalogue tree's fonds, and the emptying of the push store in one transaction.
#include "push_fixture.h"

#include "use/push/PushTargets.h"
#include "use/pushdesk/PushWorkbench.h"

#include <gtest/gtest.h>

namespace pelor::test {
namespace {

// Compares whole condition strings, blanks included, so a change in the wording or order of the
// parts fails here even where the SQL would mean the same.
TEST(PushWorkbenchLimits, EachModeLimitsItsGridsToTheNodesLiveArchivedRows)
{
    const Dialect& d = Dialect::forKind(DbKind::Sqlite);
    // The quote in the fonds 0'1 is doubled inside the literal, giving '0''1'.
    const QString base = QStringLiteral("(STATUS=0 AND ATTR=0 AND QZH='0''1')");
    PushNodeInput in{QString(), QStringLiteral("0'1"), QStringLiteral("(ND='2024')"), QStringLiteral("PF"),
                     QStringLiteral("VF"), QStringLiteral("FF")};
    // The first digit of the mode stands for the project grid, the second for the volume grid. The
    // topmost grid in use takes the tree node's condition; those below it get the base condition
    // and their own filter. A grid not in use gets an empty text.
    const struct {
        const char* mode;
        QString project, volume, file;
    } cases[] = {
        {"11", base + " And 1=1 And (ND='2024') And PF", base + " And VF", base + " And FF"},
        {"10", base + " And 1=1 And (ND='2024') And PF", {}, base + " And FF"},
        {"01", {}, base + " And 1=1 And (ND='2024') And VF", base + " And FF"},
        {"00", {}, {}, base + " And 1=1 And (ND='2024') And FF"},
    };
    for (const auto& c : cases) {
        in.mode = QString::fromLatin1(c.mode);
        const GridLimits l = PushNodeLimits(d, in);
        EXPECT_EQ(l.project, c.project) << c.mode;
        EXPECT_EQ(l.volume, c.volume) << c.mode;
        EXPECT_EQ(l.file, c.file) << c.mode;
    }
    // No node condition and no filters: "(1=1)" and "1=1".
    in = {QStringLiteral("00"), QStringLiteral("001"), {}, {}, {}, {}};
    // Empty inputs become conditions that are true for every row, so the parts joined by And stay
    // valid SQL.
    EXPECT_EQ(PushNodeLimits(d, in).file, "(STATUS=0 AND ATTR=0 AND QZH='001') And 1=1 And (1=1) And 1=1");
    EXPECT_TRUE(PushProfile().browseOnly);
    EXPECT_TRUE(PushProfile().readOnly({}, {}));
}

TEST(PushWorkbenchLimits, LabelsByModeAndBoxes)
{
    EXPECT_EQ(PushModeLabels("11", false).volume, "项目内案卷");
    EXPECT_EQ(PushModeLabels("11", false).file, "案卷内文件");
    EXPECT_EQ(PushModeLabels("10", false).project, "项目");
    EXPECT_EQ(PushModeLabels("10", false).file, "项目内文件");
    EXPECT_EQ(PushModeLabels("01", false).volume, "案卷");
    // The box flag changes 案卷 to 盒 and carries over into the file label. Mode 00 has no volumes,
    // so its label stays 文件 even with the flag on.
    EXPECT_EQ(PushModeLabels("01", true).volume, "盒");
    EXPECT_EQ(PushModeLabels("01", true).file, "盒内文件");
    EXPECT_EQ(PushModeLabels("00", true).file, "文件");
    const Dialect& d = Dialect::forKind(DbKind::Sqlite);
    EXPECT_EQ(PushTreeLimit(d, "001"), "QZH='001' AND STATUS=0 AND ATTR=0 ");
    // A fonds of blanks counts as none: the QZH condition is dropped while the two status
    // conditions remain.
    EXPECT_EQ(PushTreeLimit(d, "  "), " STATUS=0 AND ATTR=0 ");
}

using PushWorkbenchDb = PushDb;

TEST_P(PushWorkbenchDb, RequestListShowsOnlyThoseAddressedToTheUser)
{
    const int mine = peerRequest("c", "丙", "请推送五月的发文");
    ASSERT_GT(mine, 0);
    // One for another archivist, with a quote in the code.
    ASSERT_TRUE(peer({"request", "c", "丙", "o'x", "别人的", "缓"}).toInt() > 0);
    QList<PushRequestItem> list;
    ASSERT_TRUE(LoadPushRequests(s(), state.CurrentUser.UserCode, list)) << qPrintable(db().lastError());
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].did, mine);
    EXPECT_EQ(list[0].requester, "丙");
    EXPECT_EQ(list[0].date, "2024-05-02");
    EXPECT_EQ(list[0].urgency, "急");
    EXPECT_EQ(RequestDetail(s(), mine), "请推送五月的发文");
    // The same list is passed a second time and must hold one entry, not two, so loading replaces
    // what was there. The quote in the code must not break the query.
    ASSERT_TRUE(LoadPushRequests(s(), "o'x", list));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].requester, "丙");
}

TEST_P(PushWorkbenchDb, TreeFondsComesFromTheRoleRightAfterItsFirstComma)
{
    const QString user = state.CurrentUser.UserCode;
    EXPECT_EQ(PushTreeFonds(s(), "001", "", user), "001");
    // With this role text the limit to one fonds is lifted, and an empty string is how that is
    // reported.
    EXPECT_EQ(PushTreeFonds(s(), "001", "(多全宗管理员)", user), "");
    const int uid = db().scalar("SELECT DID FROM S_USER WHERE USERCODE=?", {user}).toInt();
    // The user's own roles are removed first, so that the right added below is the one that
    // decides.
    run("DELETE FROM S_USERROLE WHERE YHID=?", {uid});
    addRole(901, "多全宗");
    giveRole(uid, 901);
    // From m,001,002, everything after the first comma is taken, trailing comma included. The
    // result 001,002, replaces the 003 passed in.
    addRoleRight(901, 99998, 0, 0, "m,001,002,");
    EXPECT_EQ(PushTreeFonds(s(), "003", "", user), "001,002,");
}

TEST_P(PushWorkbenchDb, EmptyingKeepsOnlyReceivedSetsAndFailsWhole)
{
    const int request = peerRequest("c", "丙", "要");
    basket.add(item(1));
    ASSERT_TRUE(basket.SendBasket(s(), "$a$", "一", 0, -1, "甲"));
    // Taken now, because the next pushes make setDid() name their own sets.
    const int received = basket.setDid();
    EXPECT_EQ(peer({"received", QString::number(received)}), "1");
    basket.add(item(2));
    ASSERT_TRUE(basket.SendBasket(s(), "$b$", "二", 0, -1, "乙"));
    basket.add(item(3));
    ASSERT_TRUE(basket.SendBasket(s(), "c", "三", 1, request));
    ASSERT_EQ(count("S_TBLSENDINFOSET"), 3);
    ASSERT_EQ(count("S_TBLREQUESTINFO"), 1);
    // Three pushes of one item each, so three rows. The count is kept to compare after the failed
    // emptying.
    const int rows = count("S_TBLSENDINFO");

    // A failure on the third delete leaves all three tables as they were.
    failOn("DELETE", "S_TBLSENDINFOSET", "1=1");
    EXPECT_FALSE(ClearPushStore(s()));
    EXPECT_EQ(count("S_TBLSENDINFOSET"), 3);
    EXPECT_EQ(count("S_TBLSENDINFO"), rows);
    EXPECT_EQ(count("S_TBLREQUESTINFO"), 1);
    // PostgreSQL wants the table named when a trigger is dropped, SQLite takes the trigger's name
    // alone. Left in place, the trigger would refuse the second attempt too.
    if (isPostgres())
        run("DROP TRIGGER refuse ON S_TBLSENDINFOSET");
    else
        run("DROP TRIGGER refuse");

    ASSERT_TRUE(ClearPushStore(s())) << qPrintable(db().lastError());
    // Of the three sets the one marked received survives; the unreceived active push and the
    // unreceived answer both go.
    EXPECT_EQ(count("S_TBLSENDINFOSET"), 1);
    EXPECT_EQ(count("S_TBLSENDINFOSET", QString("DID=%1").arg(received)), 1);
    // The total equals the count for the received set, so no row is left pointing to a deleted
    // set.
    EXPECT_EQ(count("S_TBLSENDINFO"), count("S_TBLSENDINFO", QString("TBLSENDINFOSETDID=%1").arg(received)));
    EXPECT_EQ(count("S_TBLSENDINFO"), 1);
    // Requests are not spared: the one answered by the third push is gone as well.
    EXPECT_EQ(count("S_TBLREQUESTINFO"), 0);
}

PELOR_BOTH_BACKENDS(PushWorkbenchDb);

}  // namespace
}  // namespace pelor::test
