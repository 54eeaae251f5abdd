// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the return-management window: the fonds its tree offers the user, the library-code
// list, the conditions of the return list (the node, the return query, the card number and the
// filter) as statement text for the grids, the return of the selected loans and the renewal of
// one loan.
//
// The conditions travel as text to the grids, so every value in them is written as a literal of
// the database kind with its quotes doubled; field names come from the loan table's catalogue.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

struct Session;

// A fonds node of the tree "借阅管理".
struct ManagedFonds {
    QString qzh;
    QString name;      // QZMC, the caption
    bool expandable;   // whether the function nodes may be opened under it
};

// The fonds the logged-in user may manage, in the order of their rows: every fonds for the super
// user, otherwise those named in the BZ of the user's fonds-scope rights. A failure ends the
// reading with the fonds read so far and *ok false.
QList<ManagedFonds> ReadManagedFonds(Session& session, bool* ok = nullptr);

// The function nodes under a fonds node, in their order.
QStringList ReturnFunctionNodes();

// The actions a chosen node enables, by the node's text.
struct NodeActions {
    bool find = false, giveBack = false, renew = false;  // 归还查询, 归还, 续借
    bool remindQuery = false, remind = false;             // 催还查询, 催还
    bool count = false, chart = false;                    // 统计, 图表统计
};
NodeActions ActionsForNode(const QString& nodeText);

// "(9999," then the CODE of every live archive type the user holds a type right on, each with a
// comma, then "9998 )".
QString LibraryCodeList(Session& session);

// The return list of the window before any node: the loans out of the types of the list.
QString ReturnListStartCondition(const Session& session, const QString& codeList);
// The reminder list of the window before any node: every loan out.
QString ReminderListStartCondition(const Session& session);
// The return list of a fonds.
QString ReturnListCondition(const Session& session, const QString& fonds, const QString& codeList);
// A condition of the loan condition dialog narrowed to the loans out of the fonds ("and QZH="
// follows the condition without a blank).
QString ReturnQueryCondition(const Session& session, const QString& condition, const QString& fonds,
                             const QString& codeList);
// The loans out of the fonds borrowed by the user of a card number.
QString CardCondition(const Session& session, const QString& card, const QString& fonds, const QString& codeList);
// " and (...)": some catalogued column of the table (F_<table>) holds the text. Empty when the
// table has no field rows or on a read error (*ok false).
QString FilterCondition(Session& session, const QString& table, const QString& text, bool* ok = nullptr);

enum class ReturnOutcome { Ignored, Returned, Failed };
// Returns the loans of the DIDs on the date-time with the effect text, in one transaction, those
// still out only. A date before today changes nothing (Ignored); any failure rolls all back.
ReturnOutcome ReturnLoans(Session& session, const QStringList& dids, const QDateTime& when, const QString& effect);

// Today advanced by the term: days, or calendar months (the last day of a shorter month).
QDate RenewalDate(const QDate& today, int term, bool months);
enum class RenewOutcome { TooEarly, Renewed, Failed };
// Sets the renewal time of the loan; a date before today (also the null date) is TooEarly.
RenewOutcome RenewLoan(Session& session, const QString& did, const QDate& date);

// The action 归还 on the selected DIDs: "请至少选择一条记录再进行操作." without any, then ReturnLoans
// with "归还成功!" after the commit or "归还失败!" when it was rolled back; nothing when ignored.
ReturnOutcome GiveBackSelected(Session& session, const QStringList& dids, const QDateTime& when, const QString& effect);
// The action 续借 on the current loan: "续借操作失败。" for a date before today, "续借操作成功!" or
// "续借操作失败!".
RenewOutcome RenewCurrent(Session& session, const QString& did, const QDate& date);

}  // namespace pelor
