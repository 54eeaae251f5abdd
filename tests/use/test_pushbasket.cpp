// SPDX-License-Identifier: GPL-3.0-or-later
// The push basket's rights and period texts, the push store it writes as the companion reads it,
// the requests it answers, the receivers it offers, and pushes of two clients at once.
#include "push_fixture.h"

#include "use/push/PushTargets.h"

#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

namespace pelor::test {
namespace {

// The number is built from the words in the text: download counts 1, print counts 2, and the sum
// goes out. Browse alone gives 0.
TEST(PushRights, TextsGiveTheCompanionsNumbers)
{
    // The last case swaps the two words and still expects 3, so the text is searched for its words
    // and not compared with the fixed spellings that RightsText produces.
    const struct {
        const char* rights;
        int efile;
    } cases[] = {{"浏览下载", 1}, {"浏览打印", 2}, {"浏览下载打印", 3}, {"浏览", 0}, {"浏览打印下载", 3}};
    for (const auto& c : cases)
        EXPECT_EQ(EFileRightOf(QString::fromUtf8(c.rights)), c.efile) << c.rights;
    EXPECT_EQ(ReservationRightOf(QStringLiteral("有")), 1);
    EXPECT_EQ(ReservationRightOf(QStringLiteral("无")), 0);
    // The first argument stands for download and the second for print. Both are bool, so a swapped
    // call would still compile; these single-right cases are what would catch it.
    EXPECT_EQ(RightsText(false, true), QStringLiteral("浏览打印"));
    EXPECT_EQ(RightsText(true, false), QStringLiteral("浏览下载"));
    EXPECT_EQ(RightsText(true, true), QStringLiteral("浏览下载打印"));
    EXPECT_EQ(ReserveText(false), QStringLiteral("无"));
    EXPECT_EQ(PushItem().rights, QStringLiteral("浏览下载打印"));
    EXPECT_EQ(PushItem().reserve, QStringLiteral("有"));
}

TEST(PushRights, PeriodPanelText)
{
    PushPeriod p;
    EXPECT_EQ(PeriodPanelText(p), QStringLiteral(" 未设置有效权限时间，请点击“设置权限时间”功能进入设置"));
    // The third member marks the period as set. The default period above lacks it, so the panel
    // shows the hint instead of dates. Both texts begin with a space that is part of the
    // comparison.
    p = {QDate(2024, 5, 1), QDate(2024, 5, 31), true};
    EXPECT_EQ(PeriodPanelText(p), QStringLiteral(" 临时权限时间为:2024/05/01 至 2024/05/31"));
    EXPECT_EQ(ZeroDate(), QDate(1899, 12, 30));
}

TEST(PushRights, BasketRemovesRowsAndSetsRights)
{
    // A local basket keeps these rows out of the shared one that Instance() returns.
    PushBasket b;
    for (int i = 0; i < 4; ++i) {
        PushItem it;
        it.did = i;
        b.add(it);
    }
    // The positions are unsorted, 2 is given twice, and they count against the list as it was
    // before the call. Of the rows 0,1,2,3 the rows 0 and 2 go, leaving did 1 and 3; the repeated
    // 2 must not cost a further row.
    b.removeAt({2, 0, 2});
    ASSERT_EQ(b.items().size(), 2);
    EXPECT_EQ(b.items()[0].did, 1);
    EXPECT_EQ(b.items()[1].did, 3);
    b.setRights(1, QStringLiteral("浏览打印"), QStringLiteral("无"));
    EXPECT_EQ(b.items()[1].rights, QStringLiteral("浏览打印"));
    EXPECT_EQ(b.items()[1].reserve, QStringLiteral("无"));
    EXPECT_EQ(&PushBasket::Instance(), &PushBasket::Instance());
}

using PushStore = PushDb;

// Follows one active push through the set, its rows and the log, then reads it back through the
// companion. Each of the three items gets different rights, so a value written to the wrong row
// shows up.
TEST_P(PushStore, ActivePushWritesOneSetItsRowsAndTheLog)
{
    basket.setPeriod(QDate(2024, 5, 1), QDate(2024, 5, 31));
    basket.add(item(1));
    basket.add(item(2));
    basket.add(item(3, QStringLiteral("O'Neil")));
    basket.setRights(0, QStringLiteral("浏览下载"), QStringLiteral("有"));
    basket.setRights(1, QStringLiteral("浏览打印"), QStringLiteral("无"));
    basket.setRights(2, QStringLiteral("浏览"), QStringLiteral("有"));
    // The codes between dollar signs go into the set, while the names in the last argument go into
    // the log. Type 0 with request -1 marks a push that answers no request.
    ASSERT_TRUE(basket.SendBasket(s(), "$a,b$", "五月推送", 0, -1, "甲,乙")) << qPrintable(db().lastError());
    // A successful push empties the basket but leaves the period standing, so the next push from
    // the same basket carries the same dates unless they are set again.
    EXPECT_TRUE(basket.isEmpty());
    EXPECT_TRUE(basket.period().set);

    ASSERT_EQ(count("S_TBLSENDINFOSET"), 1);
    const QVariantList set = db().row("SELECT DID,TMPRIGHTBEGINDATE,TMPRIGHTENDDATE,SENDUSERCODE,RECEIVEUSERCODE,"
                                      "SENDTYPE,ISRECEIVE,SENDTOPIC FROM S_TBLSENDINFOSET");
    ASSERT_EQ(set.size(), 8);
    // setDid() still names the written set after the basket has been emptied; later checks use it
    // to find the set's rows.
    EXPECT_EQ(set[0].toInt(), basket.setDid());
    EXPECT_EQ(AsDateTime(set[1]), QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
    EXPECT_EQ(AsDateTime(set[2]), QDateTime(QDate(2024, 5, 31), QTime(0, 0)));
    EXPECT_EQ(set[3].toString(), "u1");
    EXPECT_EQ(set[4].toString(), "$a,b$");
    EXPECT_EQ(set[5].toInt(), 0);
    EXPECT_EQ(set[6].toInt(), 0);
    EXPECT_EQ(set[7].toString(), "五月推送");

    EXPECT_EQ(count("S_TBLSENDINFO", QStringLiteral("TBLREQUESTINFODID=-1 AND TBLSENDINFOSETDID=%1")
                                         .arg(basket.setDid())), 3);
    // DIDs rise in the order the items were added, so sorting by DID lines the numbers up with the
    // three setRights calls: download 1, print 2, browse 0.
    EXPECT_EQ(dids("SELECT EFILERIGHT FROM S_TBLSENDINFO ORDER BY DID"), (QList<int>{1, 2, 0}));
    EXPECT_EQ(dids("SELECT YYRIGHT FROM S_TBLSENDINFO ORDER BY DID"), (QList<int>{1, 0, 1}));
    EXPECT_EQ(text("SELECT MIN(DID) FROM S_TBLSENDINFO").toInt(), basket.firstDid());
    EXPECT_EQ(count("S_SetDateInfo", "TSMBR='甲,乙' AND TSR='档案员' AND YXKSRQ='2024-05-01' AND YXJSRQ='2024-05-31'"),
              3);
    // The log keeps the rights as the user's own text, where S_TBLSENDINFO holds numbers: the
    // second item is 浏览打印 and 无 here, but 2 and 0 there.
    EXPECT_EQ(text("SELECT EFILEQX FROM S_SetDateInfo WHERE DH='001-WS-1-2'"), "浏览打印");
    EXPECT_EQ(text("SELECT YYQX FROM S_SetDateInfo WHERE DH='001-WS-1-2'"), "无");
    // The quote in the title has to arrive unchanged in both tables, which it would not if the
    // title were pasted raw into the SQL.
    EXPECT_EQ(text("SELECT ARCHIVETITLE FROM S_TBLSENDINFO WHERE ARCHIVEDID=3"), "O'Neil");
    EXPECT_EQ(text("SELECT TITLE FROM S_SetDateInfo WHERE DH='001-WS-1-3'"), "O'Neil");

    // The companion shows the same three records to a and to b, none to c.
    for (const char* code : {"a", "b"}) {
        const QJsonArray sets = peerRead(code);
        ASSERT_EQ(sets.size(), 1) << code;
        const QJsonObject s = sets[0].toObject();
        EXPECT_EQ(s["begin"].toString(), "2024-05-01");
        EXPECT_EQ(s["end"].toString(), "2024-05-31");
        // The default of -1 matters wherever 0 is the expected value: with a plain toInt() a
        // missing field would read as 0 and the check would pass.
        EXPECT_EQ(s["type"].toInt(-1), 0);
        const QJsonArray rows = s["rows"].toArray();
        ASSERT_EQ(rows.size(), 3) << code;
        EXPECT_EQ(rows[0].toObject()["efile"].toInt(-1), 1);
        EXPECT_EQ(rows[1].toObject()["reserve"].toInt(-1), 0);
        EXPECT_EQ(rows[2].toObject()["title"].toString(), "O'Neil");
        EXPECT_EQ(rows[2].toObject()["record"].toInt(), 3);
        EXPECT_EQ(rows[0].toObject()["table"].toString(), "D_FILE3");
    }
    EXPECT_TRUE(peerRead("c").isEmpty());
    // Marking the set received is the companion's side of the exchange. It answers with the text
    // 1, and the next line confirms that the flag reached the store.
    EXPECT_EQ(peer({"received", QString::number(basket.setDid())}), "1");
    EXPECT_EQ(count("S_TBLSENDINFOSET", "ISRECEIVE=1"), 1);
}

// Without setPeriod the date columns are still filled: the set gets ZeroDate() at midnight for
// both ends, and the log gets the same day as the text 1899-12-30.
TEST_P(PushStore, PushWithoutPeriodWritesTheZeroDate)
{
    basket.add(item(1));
    ASSERT_TRUE(basket.SendBasket(s(), "$a$", "", 0, -1, "甲"));
    const QVariantList set = db().row("SELECT TMPRIGHTBEGINDATE,TMPRIGHTENDDATE FROM S_TBLSENDINFOSET");
    ASSERT_EQ(set.size(), 2);
    EXPECT_EQ(AsDateTime(set[0]), QDateTime(ZeroDate(), QTime(0, 0)));
    EXPECT_EQ(AsDateTime(set[1]), QDateTime(ZeroDate(), QTime(0, 0)));
    EXPECT_EQ(count("S_SetDateInfo", "YXKSRQ='1899-12-30' AND YXJSRQ='1899-12-30'"), 1);
    EXPECT_EQ(peerRead("a")[0].toObject()["begin"].toString(), "1899-12-30");
}

TEST_P(PushStore, AnsweringARequestMarksItSent)
{
    const int request = peerRequest("c", "丙", "请推送五月的发文");
    ASSERT_GT(request, 0);
    QList<PushRequest> pending;
    ASSERT_TRUE(LoadPendingRequests(s(), pending));
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending[0].did, request);
    EXPECT_EQ(pending[0].name, "丙");
    EXPECT_EQ(pending[0].code, "c");
    EXPECT_EQ(pending[0].date, QDateTime(QDate(2024, 5, 2), QTime(9, 30)));
    EXPECT_EQ(pending[0].urgency, "急");
    // The request's full text is fetched by its DID, apart from the pending list. It serves below
    // as the topic of the answering push.
    const QString detail = RequestDetail(s(), request);
    EXPECT_EQ(detail, "请推送五月的发文");

    basket.add(item(1));
    basket.add(item(2));
    // An answer differs from an active push in three arguments: the receiver's code stands without
    // dollar signs, the type is 1, and the request's DID replaces -1. No names are passed, so the
    // log's TSMBR stays empty.
    ASSERT_TRUE(basket.SendBasket(s(), "c", detail, 1, request));
    EXPECT_EQ(text("SELECT RECEIVEUSERCODE FROM S_TBLSENDINFOSET"), "c");
    EXPECT_EQ(text("SELECT SENDTYPE FROM S_TBLSENDINFOSET"), "1");
    EXPECT_EQ(text("SELECT SENDTOPIC FROM S_TBLSENDINFOSET"), detail);
    EXPECT_EQ(count("S_TBLSENDINFO", QStringLiteral("TBLREQUESTINFODID=%1").arg(request)), 2);
    EXPECT_EQ(count("S_SetDateInfo", "TSMBR IS NULL OR TSMBR=''"), 2);
    EXPECT_EQ(text("SELECT ISSEND FROM S_TBLREQUESTINFO WHERE DID=?", {request}), "1");
    // The push sets ISSEND to 1, which takes the request off the pending list. The list passed in
    // still holds the earlier entry, so an empty result also shows that loading replaces its
    // contents.
    ASSERT_TRUE(LoadPendingRequests(s(), pending));
    EXPECT_TRUE(pending.isEmpty());
    const QJsonArray sets = peerRead("c");
    ASSERT_EQ(sets.size(), 1);
    EXPECT_EQ(sets[0].toObject()["type"].toInt(-1), 1);
    EXPECT_EQ(sets[0].toObject()["rows"].toArray().size(), 2);
}

TEST_P(PushStore, AFailedItemLeavesNothingOfThePush)
{
    // The second of three items is the one refused, so the set and the first item's row have to be
    // undone, not just left unwritten.
    failOn("INSERT", "S_TBLSENDINFO", "NEW.ARCHIVEDID=2");
    const int request = peerRequest("c", "丙", "要");
    basket.add(item(1));
    basket.add(item(2));
    basket.add(item(3));
    EXPECT_FALSE(basket.SendBasket(s(), "c", "要", 1, request));
    EXPECT_EQ(count("S_TBLSENDINFOSET"), 0);
    EXPECT_EQ(count("S_TBLSENDINFO"), 0);
    EXPECT_EQ(count("S_SetDateInfo"), 0);
    EXPECT_EQ(text("SELECT ISSEND FROM S_TBLREQUESTINFO WHERE DID=?", {request}), "0");
    // The basket keeps all three items after a failure, so the user can push again without
    // collecting them anew.
    EXPECT_EQ(basket.items().size(), 3);
    // A transaction left open here would swallow the statements of whatever used the connection
    // next.
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(PushStore, OverLongValues)
{
    // A caption longer than the log's 20 characters loses only its log row.
    PushItem longCaption = item(2);
    // 25 characters against the log's 20. The push itself succeeds and S_TBLSENDINFO stores the
    // whole caption; the log ends with the two other rows.
    longCaption.caption = QString(25, QChar(u'档'));
    basket.add(item(1));
    basket.add(longCaption);
    basket.add(item(3));
    ASSERT_TRUE(basket.SendBasket(s(), "$a$", "", 0, -1, "甲"));
    EXPECT_EQ(count("S_TBLSENDINFO"), 3);
    EXPECT_EQ(text("SELECT ARCHIVETBLNAMECH FROM S_TBLSENDINFO WHERE ARCHIVEDID=2"), longCaption.caption);
    EXPECT_EQ(dids("SELECT DID FROM S_SetDateInfo WHERE DH IN ('001-WS-1-1','001-WS-1-3') ORDER BY DID").size(), 2);
    EXPECT_EQ(count("S_SetDateInfo"), 2);

    // A receivers' text longer than 200 characters fails the push.
    basket.add(item(1));
    // Two dollar signs around 199 letters make 201 characters, one too many. The last call takes
    // the first 199 characters, which are the opening sign and 198 letters, and adds a closing
    // sign to reach exactly 200.
    const QString receivers = QLatin1Char('$') + QString(199, QLatin1Char('a')) + QLatin1Char('$');
    ASSERT_EQ(receivers.size(), 201);
    // The refused push leaves item 1 in the basket, and that is the item the last call sends.
    EXPECT_FALSE(basket.SendBasket(s(), receivers, "", 0, -1, "甲"));
    EXPECT_EQ(count("S_TBLSENDINFOSET"), 1);
    EXPECT_EQ(count("S_TBLSENDINFO"), 3);
    // Exactly 200 goes through.
    EXPECT_TRUE(basket.SendBasket(s(), receivers.left(199) + QLatin1Char('$'), "", 0, -1, "甲"));
}

TEST_P(PushStore, ALogRowRefusedByTheDatabaseIsLostAlone)
{
    // More records than go in one statement, the refused one in the second block.
    failOn("INSERT", "S_SetDateInfo", "NEW.DH='001-WS-1-55'");
    // Sixty items give sixty log rows, of which 55 is refused. The pushed rows in S_TBLSENDINFO
    // must all be there, since a lost log row does not undo the push.
    for (int i = 1; i <= 60; ++i)
        basket.add(item(i));
    ASSERT_TRUE(basket.SendBasket(s(), "$a$", "", 0, -1, "甲"));
    EXPECT_EQ(count("S_TBLSENDINFO"), 60);
    EXPECT_EQ(count("S_SetDateInfo"), 59);
    EXPECT_EQ(count("S_SetDateInfo", "DH='001-WS-1-55'"), 0);
    // Rows 54 and 56 are the neighbours of the refused one, so they show that the rest of its
    // block was still written. Rows 1 and 60 check both ends.
    EXPECT_EQ(count("S_SetDateInfo", "DH IN ('001-WS-1-54','001-WS-1-56','001-WS-1-1','001-WS-1-60')"), 4);
}

TEST_P(PushStore, ReceiversWithGroupPaths)
{
    QList<PushReceiver> all;
    ASSERT_TRUE(LoadPushReceivers(s(), all));
    QHash<QString, QString> groupOf;
    for (const PushReceiver& r : all)
        groupOf.insert(r.code, r.group);
    EXPECT_FALSE(groupOf.contains("ROOT"));
    EXPECT_EQ(groupOf.value("a"), "总部-行政部-办公室");
    EXPECT_EQ(groupOf.value("b"), "总部-行政部");
    EXPECT_EQ(groupOf.value("u1"), "总部-档案室");
    // value() returns an empty string for an unknown key as well, so contains() is needed to tell
    // a user without a group from a user who is not offered at all.
    EXPECT_TRUE(groupOf.contains("c"));
    EXPECT_EQ(groupOf.value("c"), "");

    QSet<QString> found;
    // FindReceivers returns positions in the list passed to it, not receivers. The blanks around
    // the text are ignored and the group path is searched too, so 办公 finds the users under 办公室. A
    // blank text finds everyone.
    for (int i : FindReceivers(all, QStringLiteral(" 办公 ")))
        found.insert(all[i].code);
    EXPECT_EQ(found, (QSet<QString>{"a", "u2", "u'2"}));
    EXPECT_EQ(FindReceivers(all, QStringLiteral("乙")).size(), 1);
    EXPECT_EQ(FindReceivers(all, QStringLiteral("  ")).size(), all.size());

    // Codes and names keep the same order, so the first code in the set belongs to the first name
    // in the log. Only the codes are wrapped in dollar signs.
    const ChosenReceivers chosen = JoinReceivers({all[FindReceivers(all, "甲")[0]], all[FindReceivers(all, "乙")[0]]});
    EXPECT_EQ(chosen.codes, "$a,b$");
    EXPECT_EQ(chosen.names, "甲,乙");
}

// A second client of the same store.
QProcess* startWorker(TestDatabase& t, const QString& receiver, int pushes, int items)
{
    // The process has no parent, so the caller owns it; the tests hold it in a unique_ptr.
    auto* p = new QProcess;
    // start() returns without waiting for the worker to end. That lets two workers overlap, and it
    // obliges the caller to wait before reading the output or the tables.
    p->start(QStringLiteral(PELOR_PUSH_WORKER),
             {t.connString(), t.programDir(), receiver, QString::number(pushes), QString::number(items)});
    return p;
}

// Places another client's rows both before and after this basket's last push, so a print range
// open at either end would pick up foreign rows.
TEST_P(PushStore, PrintListsOnlyTheLastPushsRows)
{
    basket.add(item(1));
    basket.add(item(2));
    ASSERT_TRUE(basket.SendBasket(s(), "$a$", "", 0, -1, "甲"));
    std::unique_ptr<QProcess> other(startWorker(*testDb, "b", 1, 2));
    // Waiting here fixes the order of the DIDs: the worker's rows lie between the two pushes of
    // this basket.
    ASSERT_TRUE(other->waitForFinished(60000));
    ASSERT_FALSE(QString::fromUtf8(other->readAllStandardOutput()).contains("failed"));
    basket.add(item(3));
    ASSERT_TRUE(basket.SendBasket(s(), "$a$", "", 0, -1, "甲"));
    std::unique_ptr<QProcess> after(startWorker(*testDb, "b", 1, 2));
    ASSERT_TRUE(after->waitForFinished(60000));
    // Two rows from the first push, two from the worker, one from the second push and two from the
    // later worker make 7. The print statement must pick the single row of item 3.
    ASSERT_EQ(count("S_TBLSENDINFO"), 7);
    EXPECT_EQ(dids("SELECT ARCHIVEDID FROM (" + basket.printStatement() + ") t"), (QList<int>{3}));
}

TEST_P(PushStore, TwoClientsPushingAtOnce)
{
    // Both workers are started before either is waited for, so that their pushes compete for new
    // DIDs.
    std::unique_ptr<QProcess> first(startWorker(*testDb, "a", 50, 3));
    std::unique_ptr<QProcess> second(startWorker(*testDb, "b", 50, 2));
    ASSERT_TRUE(first->waitForFinished(240000));
    ASSERT_TRUE(second->waitForFinished(240000));
    const QString out = QString::fromUtf8(first->readAllStandardOutput() + second->readAllStandardOutput());
    EXPECT_FALSE(out.contains("failed")) << qPrintable(out);
    EXPECT_EQ(count("S_TBLSENDINFOSET"), 100);
    EXPECT_EQ(text("SELECT COUNT(DISTINCT DID) FROM S_TBLSENDINFOSET"), "100");
    // 50 pushes of 3 items and 50 of 2 make 250 rows. Counting distinct DIDs shows that no number
    // was handed out twice among them.
    EXPECT_EQ(text("SELECT COUNT(DISTINCT DID) FROM S_TBLSENDINFO"), "250");
    EXPECT_EQ(text("SELECT COUNT(DISTINCT DID) FROM S_SetDateInfo"), "250");
    // Every set has its own rows: three for a's sets, two for b's.
    EXPECT_EQ(count("S_TBLSENDINFOSET", "RECEIVEUSERCODE='$a$' AND (SELECT COUNT(*) FROM S_TBLSENDINFO r "
                                        "WHERE r.TBLSENDINFOSETDID=S_TBLSENDINFOSET.DID)=3"), 50);
    EXPECT_EQ(count("S_TBLSENDINFOSET", "RECEIVEUSERCODE='$b$' AND (SELECT COUNT(*) FROM S_TBLSENDINFO r "
                                        "WHERE r.TBLSENDINFOSETDID=S_TBLSENDINFOSET.DID)=2"), 50);
    EXPECT_EQ(peerRead("a").size(), 50);
}

// GoogleTest runs TEST_P bodies only for an instantiated suite, so a new parameterised suite needs
// a line like this one.
PELOR_BOTH_BACKENDS(PushStore);

}  // namespace
}  // namespace pelor::test
