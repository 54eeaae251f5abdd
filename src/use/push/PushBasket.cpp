// SPDX-License-Identifier: GPL-3.0-or-later
#include "PushBasket.h"

#include "core/Database.h"
#include "core/FieldLengths.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/UserState.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <exception>
#include <functional>

namespace pelor {

// Keeps the chosen records and writes them to the database as one push: a set row, a row per item,
// log rows, and the mark on the answered request. SendBasket resets the outcome of the last push,
// runs write, and empties the basket only when write returns true. Write checks text lengths
// before it opens its transaction, so a push refused for length has touched no table. The items
// hold their rights as display texts; the item rows store them as the numbers made here, while the
// log rows keep the texts.
int EFileRightOf(const QString& rights)
{
    // Later tests override earlier ones, as the companion was told.
    int right = 0;
    if (rights.contains(QStringLiteral("下载")))
        right = 1;
    if (rights.contains(QStringLiteral("打印")))
        right = 2;
    // For "浏览下载打印" the value goes from 1 to 2 to 3; "浏览打印" ends at 2, and "浏览" alone stays at 0.
    if (rights.contains(QStringLiteral("打印")) && rights.contains(QStringLiteral("下载")))
        right = 3;
    return right;
}

// Looks for the character anywhere in the text; "无" and an empty text both give 0.
int ReservationRightOf(const QString& reserve) { return reserve.contains(QStringLiteral("有")) ? 1 : 0; }

// The texts made here are the ones EFileRightOf can read back: download without print gives
// "浏览下载", which maps to 1. "浏览" is in every result and adds nothing to the number.
QString RightsText(bool download, bool print)
{
    return QStringLiteral("浏览") + (download ? QStringLiteral("下载") : QString())
           + (print ? QStringLiteral("打印") : QString());
}

QString ReserveText(bool reserve) { return reserve ? QStringLiteral("有") : QStringLiteral("无"); }

// This is day zero of OLE Automation dates. It is a valid QDate, so an unset period is formatted
// and bound in write like any other and needs no branch there.
QDate ZeroDate() { return QDate(1899, 12, 30); }

QString PeriodPanelText(const PushPeriod& period)
{
    // The flag decides, not the dates, since the unset dates are valid ones and would otherwise be
    // shown as a period.
    if (!period.set)
        return QStringLiteral(" 未设置有效权限时间，请点击“设置权限时间”功能进入设置");
    // The slash stands for the system's date separator; this platform's is "/".
    const QString format = QStringLiteral("yyyy/MM/dd");
    return QStringLiteral(" 临时权限时间为:") + period.begin.toString(format) + QStringLiteral(" 至 ")
           + period.end.toString(format);
}

PushBasket& PushBasket::Instance()
{
    static PushBasket basket;
    return basket;
}

void PushBasket::removeAt(QList<int> rows)
{
    // Rows go from the highest down, so that a removal does not shift the ones still to go: {1, 3,
    // 3} becomes {3, 1}. Without the unique step the second 3 would remove the item that had just
    // moved up into row 3. The list is the function's own copy, so the caller's order is not
    // disturbed.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int r : rows)
        if (r >= 0 && r < m_items.size())
            m_items.removeAt(r);
}

void PushBasket::setRights(int row, const QString& rights, const QString& reserve)
{
    // A row outside the list, such as -1 for no selection, changes nothing.
    if (row < 0 || row >= m_items.size())
        return;
    m_items[row].rights = rights;
    m_items[row].reserve = reserve;
}

QString PushBasket::printStatement() const
{
    // The caller gets a finished statement without binds; the number is an int, so it needs no
    // quoting. It is -1 until a push has succeeded.
    return QStringLiteral("Select * From S_TBLSENDINFO Where TBLSENDINFOSETDID=") + QString::number(m_setDid)
           + QStringLiteral(" Order by DID");
}

bool PushBasket::SendBasket(Session& session, const QString& receivers, const QString& topic, int sendType,
                            int requestDid, const QString& targetNames)
{
    // Set before the work, so that a failed push counts as attempted too. The numbers of the
    // previous push are dropped here so that they cannot pass for this one's.
    m_attempted = true;
    m_firstDid = -1;
    m_setDid = -1;
    bool sent = false;
    try {
        sent = write(session, receivers, topic, sendType, requestDid, targetNames);
    } catch (const std::exception&) {
        // An exception counts as an ordinary failure: the caller sees false, and the items stay in
        // the basket for another try.
        sent = false;
    }
    if (sent)
        m_items.clear();
    return sent;
}

namespace {

const QStringList kSetFields{QStringLiteral("SENDUSERCODE"), QStringLiteral("RECEIVEUSERCODE"),
                             QStringLiteral("SENDTOPIC")};
// Same order as rowValues, because the length check pairs names with values by position.
const QStringList kRowFields{QStringLiteral("ARCHIVETBLNAMEEN"), QStringLiteral("SENDUSERNAME"),
                             QStringLiteral("ARCHIVEKEYWORD"), QStringLiteral("ARCHIVETITLE"),
                             QStringLiteral("ARCHIVETBLNAMECH")};
// Same order as logValues and as the columns of kLogHead after did, since logValues feeds both the
// length check and the insert.
const QStringList kLogFields{QStringLiteral("YXKSRQ"), QStringLiteral("YXJSRQ"), QStringLiteral("TSMBR"),
                             QStringLiteral("TSR"),    QStringLiteral("TITLE"),  QStringLiteral("EFILEQX"),
                             QStringLiteral("YYQX"),   QStringLiteral("SSDA"),   QStringLiteral("DH")};

// Rows go to the database in statements of this many rows.
constexpr int kBlock = 50;

const QString kRowHead = QStringLiteral(
    "Insert into S_TBLSENDINFO(DID, ArchiveTBLNameEn, ArchiveDid, SendUserName, ArchiveKeyword, ArchiveTitle, "
    "ArchiveTBLNameCh, TBLREQUESTINFODID, TBLSENDINFOSETDID, EFILERIGHT, YYRIGHT) Values");
const QString kLogHead =
    QStringLiteral("insert into S_SetDateInfo(did,YXKSRQ,YXJSRQ,TSMBR,TSR,TITLE,EFILEQX,YYQX,SSDA,DH) values");

// Inserts count rows of the given number of columns, values(i) binding row i, in statements of
// up to kBlock rows each.
bool insertBlocks(Database& db, const QString& head, int columns, int count,
                  const std::function<QVariantList(int)>& values)
{
    // The placeholder group of one row, "(?,?,?)" for three columns. A full block binds 550 values
    // for item rows (11 columns) and 500 for log rows (10), which matters for a database's limit
    // on binds when kBlock or the columns grow.
    const QString one = QLatin1Char('(') + QStringList(columns, QStringLiteral("?")).join(QLatin1Char(','))
                        + QLatin1Char(')');
    // 120 rows go out as statements of 50, 50 and 20; a count of 0 runs no statement and returns
    // true.
    for (int from = 0; from < count; from += kBlock) {
        const int size = std::min(kBlock, count - from);
        QVariantList binds;
        binds.reserve(size * columns);
        for (int i = from; i < from + size; ++i)
            binds << values(i);
        // Blocks that went in before the refused one are not taken back here; that is left to the
        // transaction or savepoint around the call.
        if (!db.exec(head + QStringList(size, one).join(QLatin1Char(',')), binds))
            return false;
    }
    return true;
}

QVariantList rowValues(const PushItem& item, const QString& sender)
{
    return {item.table, sender, item.keyword, item.title, item.caption};
}

QVariantList logValues(const PushItem& item, const QString& begin, const QString& end, const QString& targets,
                       const QString& sender)
{
    return {begin, end, targets, sender, item.title, item.rights, item.reserve, item.caption, item.keyword};
}

}  // namespace

bool PushBasket::write(Session& session, const QString& receivers, const QString& topic, int sendType,
                       int requestDid, const QString& targetNames)
{
    Database& db = session.db();
    const QString senderCode = session.state ? session.state->CurrentUser.UserCode : QString();
    const QString senderName = session.state ? session.state->CurrentUser.UserName : QString();
    // The set row takes the period as date-times at midnight, the log rows as yyyy-MM-dd text.
    const QDateTime beginTime(m_period.begin, QTime(0, 0));
    const QDateTime endTime(m_period.end, QTime(0, 0));
    const QString beginText = m_period.begin.toString(QStringLiteral("yyyy-MM-dd"));
    const QString endText = m_period.end.toString(QStringLiteral("yyyy-MM-dd"));

    // Lengths first: SQLite keeps over-long text that PostgreSQL refuses.
    FieldLengths setLengths, rowLengths, logLengths;
    if (!setLengths.read(db, QStringLiteral("S_TBLSENDINFOSET"))
        || !rowLengths.read(db, QStringLiteral("S_TBLSENDINFO"))
        || !logLengths.read(db, QStringLiteral("S_SetDateInfo")))
        return false;
    // A true result from check ends the push. The same holds for any single item below, whereas a
    // log row that fails its check is merely left out.
    if (setLengths.check(kSetFields, {senderCode, receivers, topic}))
        return false;
    for (const PushItem& item : m_items)
        if (rowLengths.check(kRowFields, rowValues(item, senderName)))
            return false;

    Transaction tx(db);
    if (!tx.ok())
        return false;
    // The number returned ties the item rows to this set. ISRECEIVE starts as 0, the value by
    // which ClearPushStore picks the sets it deletes.
    const int setDid = InsertNumberedRow(db, QStringLiteral("S_TBLSENDINFOSET"), [&](int did) {
        return db.exec(QStringLiteral("Insert into S_TBLSENDINFOSET(DID, TMPRIGHTBEGINDATE, TMPRIGHTENDDATE, "
                                      "SENDUSERCODE, RECEIVEUSERCODE, SENDTYPE, ISRECEIVE, SENDTOPIC) "
                                      "Values(?,?,?,?,?,?,0,?)"),
                       {did, beginTime, endTime, senderCode, receivers, sendType, topic});
    });
    if (setDid < 0)
        return false;
    const int count = int(m_items.size());
    // An empty basket skips the item and log rows, but its set row is still written and the
    // request still marked.
    if (count > 0) {
        // One run of numbers serves all items, item i taking did + i: with did 200, three items
        // get 200, 201 and 202.
        const int first = InsertNumberedRows(db, QStringLiteral("S_TBLSENDINFO"), count, [&](int did) {
            return insertBlocks(db, kRowHead, 11, count, [&](int i) {
                const PushItem& item = m_items[i];
                return QVariantList{did + i,     item.table, item.did,  senderName,
                                    item.keyword, item.title, item.caption, requestDid,
                                    setDid,       EFileRightOf(item.rights), ReservationRightOf(item.reserve)};
            });
        });
        if (first < 0)
            return false;
        m_firstDid = first;
        // A log row that cannot be written is lost alone; the push goes on. The rows go in blocks,
        // a block refused going again row by row, each in a savepoint of its own.
        QList<int> logged;
        // Collects the indexes of the items whose log texts fit their columns; the others get no
        // log row.
        for (int i = 0; i < count; ++i)
            if (!logLengths.check(kLogFields, logValues(m_items[i], beginText, endText, targetNames, senderName)))
                logged.append(i);
        // Numbers are asked for all items, not just the logged ones, because the row's number
        // follows the item's index. If items 0 and 2 of three are logged from 500, they take 500
        // and 502, and 501 stays unused.
        const int logFirst = InsertNumberedRows(db, QStringLiteral("S_SetDateInfo"), count, [&](int did) {
            const auto values = [&](int n) {
                const int i = logged[n];
                return QVariantList{did + i} + logValues(m_items[i], beginText, endText, targetNames, senderName);
            };
            for (int from = 0; from < logged.size(); from += kBlock) {
                const int size = std::min(kBlock, int(logged.size()) - from);
                if (TryStep(db, [&] {
                        return insertBlocks(db, kLogHead, 10, size, [&](int n) { return values(from + n); });
                    }))
                    continue;
                // One refused row fails its whole statement, so going again singly lets the other
                // 49 of a full block still be written. The results are not looked at, as a row
                // refused here is given up.
                for (int n = from; n < from + size; ++n)
                    TryStep(db, [&] { return insertBlocks(db, kLogHead, 10, 1, [&](int) { return values(n); }); });
            }
            return true;
        });
        if (logFirst < 0)
            return false;
    }
    // Shares the transaction with the rows, so the request leaves the pending lists, which select
    // ISSEND=0, only if the push itself is kept.
    if (!db.exec(QStringLiteral("Update S_TBLREQUESTINFO Set ISSEND=1 Where DID=?"), {requestDid}))
        return false;
    if (!tx.commit())
        return false;
    // Taken over only after the commit, so printStatement cannot name a set that was not kept.
    m_setDid = setDid;
    return true;
}

}  // namespace pelor
