// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/borrow/Lending.h"

#include "core/Database.h"
#include "core/Messages.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "use/borrow/BorrowerChecks.h"
#include "use/borrow/BorrowerRights.h"

namespace pelor {

namespace {

// Lends a borrow list to one borrower as a single unit, and deletes or closes reservation rows.
// LendBorrowList settles the borrower, name and group first, then lendInTransaction checks rights,
// closes the reservations being lent and inserts the loan rows; a false at any point leaves the
// transaction uncommitted. The reason travels out in a refusal string, because lending shows its
// messages only after the transaction's scope has ended. Statements over lists of DIDs go through
// ExecOverDids, which opens no transaction of its own.
const QString kFailed = QStringLiteral("借阅失败,没有写入借阅记录,请重试!");
const QString kAsk = QStringLiteral("是否真的要进行此操作?");

// A row of level 案卷 with type code 12 gives D_VOL12; any other level text, even an empty one,
// gives D_FILE12.
QString tableOfRow(const BorrowRow& row)
{
    return (row[kLevelText] == QStringLiteral("案卷") ? QStringLiteral("D_VOL") : QStringLiteral("D_FILE"))
           + row[kTypeCode];
}

// Within the transaction: the rights of every row, the reservations and the loan rows. The
// text to tell when it answers false (empty: the failure message).
bool lendInTransaction(Session& session, const BorrowList& list, const LoanEntry& entry, const Borrower* borrower,
                       const QString& name, const QString& group, int& first, QString& refusal)
{
    Database& db = session.db();
    const int rows = list.rowCount();
    // A temporary borrower arrives as null, so no rights are asked for and the work starts with
    // the reservations.
    if (borrower) {
        // The rights of the whole list at once; the first row not granted, in the list's order,
        // is told.
        QList<BorrowerRecord> records;
        for (int i = 0; i < rows; ++i)
            records << BorrowerRecord{list.row(i)[kRecordDid], tableOfRow(list.row(i))};
        const QList<BorrowerAnswer> answers =
            BorrowerRights(session, *borrower, QStringLiteral("原文借阅"), QStringLiteral("0"), false, records);
        for (int i = 0; i < rows; ++i) {
            if (answers[i] == BorrowerAnswer::Granted)
                continue;
            // Only a refusal names its row. Any other answer leaves refusal empty, which
            // LendBorrowList turns into the general failure message and the outcome Failed instead
            // of Refused.
            if (answers[i] == BorrowerAnswer::Refused)
                refusal = QStringLiteral("当前借阅用户对档号:") + list.row(i)[kKeyword] + QStringLiteral("的档案没有借阅权限");
            return false;
        }
    }
    QList<qint64> reservations;
    // Rows holding kNoReservation must stay out of the UPDATE; when no others are left, the
    // statement is skipped.
    for (int i = 0; i < rows; ++i)
        if (list.row(i)[kReservation] != kNoReservation)
            reservations << list.row(i)[kReservation].toLongLong();
    if (!reservations.isEmpty()
        && !ExecOverDids(db, QStringLiteral("UPDATE S_BORROW SET ISYY=0 WHERE DID IN "), {}, reservations))
        return false;
    const QString operatorName = StateOf(session).CurrentUser.UserName;
    // The due time keeps the loan's time of day: lent on 3 May at 14:20 for 30 days, a record is
    // due on 2 June at 14:20.
    const QDateTime due = entry.time.addDays(entry.periodDays);
    // The callback gets the first DID of the block and row i takes did + i, so three rows starting
    // at 501 become 501, 502 and 503. The first insert that fails ends it with false.
    first = InsertNumberedRows(db, QStringLiteral("S_BORROW"), rows, [&](int did) {
        for (int i = 0; i < rows; ++i) {
            const BorrowRow& r = list.row(i);
            if (!db.exec(QStringLiteral("INSERT INTO S_BORROW(DID,PID,KEYWORD,TITLE,JYRDM,JYRXM,JYRQ,WBX,YJGHSJ,OPERATOR,"
                                        "LIBCODE,LIBMC,JYMD,VOLORFILE,XLH,QZH,GNAME,WBXFIELD,BZ) "
                                        "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                         {did + i, r[kRecordDid].toLongLong(), r[kKeyword], r[kTitle], entry.code, name, entry.time,
                          r[kCopyKind], due, operatorName, r[kTypeCode].toInt(), r[kTypeName], entry.purpose,
                          r[kLevelText], r[kSerial], r[kFonds], group, r[kRetention], entry.memo}))
                return false;
        }
        return true;
    });
    return first > 0;
}

}  // namespace

// Each pass starts from a fresh copy of binds and appends its own DIDs, so placeholders in head
// must come before the IN list. 1200 DIDs run as statements of 500, 500 and 200; an empty list
// runs none and returns true.
bool ExecOverDids(Database& db, const QString& head, const QVariantList& binds, const QList<qint64>& dids)
{
    for (qsizetype at = 0; at < dids.size(); at += kDidsPerStatement) {
        QVariantList all = binds;
        QStringList marks;
        for (qint64 did : dids.mid(at, kDidsPerStatement)) {
            all << did;
            marks << QStringLiteral("?");
        }
        if (!db.exec(head + QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')'), all))
            return false;
    }
    return true;
}

LendResult LendBorrowList(Session& session, const BorrowList& list, const LoanEntry& entry)
{
    LendResult result;
    // An empty list returns the default result, Failed with firstDid -1, without a message.
    if (list.isEmpty())
        return result;
    Borrower borrower;
    QString name = entry.name;
    QString group = entry.department;
    if (entry.temporary) {
        name = entry.department + entry.name;
    } else {
        bool ok = true;
        // ok separates a failed read from a code without a borrower; the two give different
        // outcomes, and only the failed read is told here.
        if (!ReadBorrower(session, entry.code, borrower, &ok)) {
            if (!ok)
                MsgInfo(session.prompter, kFailed);
            result.outcome = ok ? LendResult::NoBorrower : LendResult::Failed;
            return result;
        }
        // A registered borrower's group is looked up by code and replaces the department given in
        // the entry.
        group = BorrowerChecks(session, list).groupOf(entry.code);
    }
    QString refusal;
    int first = -1;
    bool lent = false;
    {
        Transaction tx(session.db());
        lent = tx.ok()
               && lendInTransaction(session, list, entry, entry.temporary ? nullptr : &borrower, name, group, first,
                                    refusal)
               && tx.commit();
    }
    if (!lent) {
        MsgInfo(session.prompter, refusal.isEmpty() ? kFailed : refusal);
        result.outcome = refusal.isEmpty() ? LendResult::Failed : LendResult::Refused;
        return result;
    }
    result.outcome = LendResult::Lent;
    // firstDid and count describe an unbroken block, the form LoanSlipStatement needs to select
    // exactly these rows.
    result.firstDid = first;
    result.count = list.rowCount();
    MsgInfo(session.prompter, QStringLiteral("共") + QString::number(result.count) + QStringLiteral(" 个文件,借阅成功."));
    return result;
}

// False covers an empty selection, a declined question and a failed statement alike. The question
// comes before the transaction, so nothing is held open while the user decides.
bool DeleteReservations(Session& session, const QList<qint64>& dids)
{
    if (dids.isEmpty()) {
        MsgInfo(session.prompter, QStringLiteral("请先选择数据!"));
        return false;
    }
    if (!MsgAsk(session.prompter, kAsk))
        return false;
    Database& db = session.db();
    Transaction tx(db);
    if (!tx.ok() || !ExecOverDids(db, QStringLiteral("DELETE FROM S_BORROW WHERE DID IN "), {}, dids) || !tx.commit())
        return false;
    MsgInfo(session.prompter, QStringLiteral("删除完成!"));
    return true;
}

// The test ISYY=1 keeps plain loans, whose ISYY is null, from being turned into finished
// reservations. An empty list runs no UPDATE and still returns true once the commit succeeds.
bool VoidReservationRows(Session& session, const QList<qint64>& dids)
{
    Database& db = session.db();
    Transaction tx(db);
    return tx.ok() && ExecOverDids(db, QStringLiteral("UPDATE S_BORROW SET ISYY=0 WHERE ISYY=1 AND DID IN "), {}, dids)
           && tx.commit();
}

}  // namespace pelor
