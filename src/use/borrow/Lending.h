// SPDX-License-Identifier: GPL-3.0-or-later
// 借阅 of a borrow list as one unit of work: the borrower is read first (its message before any
// transaction); then the borrower's right on every row (with the use of temporary grants it
// takes), the lent reservations' ISYY 0 and the loan rows, numbered as one block, are one
// transaction, so that the batch is whole or absent and 打印's DID range is exactly it. Also
// 删除 and 作废预约 of the reservation view, one statement over the marked rows each.
#pragma once

#include "use/borrow/BorrowList.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>

namespace pelor {

class Database;
struct Session;

// Longer lists of marked rows go in statements of this many DIDs each.
inline constexpr int kDidsPerStatement = 500;
// Runs head + "(?,?,…)" over the DIDs, kDidsPerStatement at a time, the binds before them; the
// caller holds the transaction. False at the first failing statement.
bool ExecOverDids(Database& db, const QString& head, const QVariantList& binds, const QList<qint64>& dids);

// What the borrower dialog answered.
struct LoanEntry {
    QString code;
    QString name;
    QString department;  // a temporary borrower's
    bool temporary = false;
    QDateTime time;
    int periodDays = 0;
    QString purpose;
    QString memo;
};

struct LendResult {
    enum Outcome { Lent, NoBorrower, Refused, Failed } outcome = Failed;
    int firstDid = -1;
    int count = 0;
};

// Lends the list's rows to the borrower. Every refusal or failure rolls everything back and is
// told after the rollback: the borrower's message, "当前借阅用户对档号:<code>的档案没有借阅权限",
// or "借阅失败,没有写入借阅记录,请重试!"; success tells "共<n> 个文件,借阅成功.".
LendResult LendBorrowList(Session& session, const BorrowList& list, const LoanEntry& entry);

// 删除: after "是否真的要进行此操作?" the rows of the DIDs are deleted in one transaction and
// "删除完成!" is told. "请先选择数据!" without DIDs. False when nothing was deleted.
bool DeleteReservations(Session& session, const QList<qint64>& dids);

// ISYY 0 on the waiting reservations among the DIDs, in one transaction; false when it failed.
bool VoidReservationRows(Session& session, const QList<qint64>& dids);

}  // namespace pelor
