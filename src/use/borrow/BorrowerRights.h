// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a borrower (not the logged-in operator) may borrow, view, download or print volume
// or file rows, from the temporary grants, the rule and per-record rights of the
// borrower and the borrower's group chain, and the archive type's default. The first step that
// decides ends the evaluation; refusals are tested before grants. Counted temporary grants are
// used up as they answer, by one conditional update each, so that two clients never both take
// the last use. A whole list is answered at once, each step over the rows no earlier step
// decided, so that a list costs a few statements rather than some twenty per row.
//
// The evaluation runs inside the caller's transaction when one is open: the steps whose errors
// let it go on run in savepoints of their own. Reading the borrower is a step of its own, so
// that its message can be shown before the caller opens a transaction.
#pragma once

#include <QList>
#include <QString>

namespace pelor {

struct Session;

// The borrower as the evaluation uses it.
struct Borrower {
    QString did;    // the S_USER row number
    QString group;  // the user's group (S_USER.PID)
    QString code;   // the code as typed
    QString fonds;  // the group's QZH
    QString chain;  // the group and its ancestors within the fonds, "12,3,1"; empty without a group
};

// The borrower of a code (bound as typed). No row: "借阅人代码不正确,请确认输入了借阅人代码"
// and false; a database error: false with *ok false and no message.
bool ReadBorrower(Session& session, const QString& code, Borrower& borrower, bool* ok = nullptr);

enum class BorrowerAnswer { Granted, Refused, Failed };

// One row of a list to ask about: its DID and table (D_VOL<c> or D_FILE<c>, catalogued).
struct BorrowerRecord {
    QString did;
    QString table;
};

// The right ("电子文件浏览", "电子文件下载", "原文借阅", "原文打印") of a read borrower on every
// row of a list, in the list's order, as if each row were asked alone one after another: the
// counted grants are used up row by row in that order. RuleMark is the rule rows' BZ ("0"
// archived data); with keepUses counted grants are neither used up nor expired and a counted
// grant on the row answers no. The rules, per-record rights and defaults are read for the whole
// list in a few statements (of at most 500 rows each); only rows with a temporary grant read it
// alone. A row that cannot be asked (unknown right or table, no DID) or whose evaluation failed
// answers Failed; a stored condition that fails fails only the rows it is asked for.
QList<BorrowerAnswer> BorrowerRights(Session& session, const Borrower& borrower, const QString& right,
                                     const QString& ruleMark, bool keepUses, const QList<BorrowerRecord>& records);

// BorrowerRights of the one row DID of Table: Granted answers true; Failed answers false with
// *ok false.
bool HasBorrowerRight(Session& session, const Borrower& borrower, const QString& right,
                      const QString& ruleMark, bool keepUses, const QString& did, const QString& table,
                      bool* ok = nullptr);

// ReadBorrower, then HasBorrowerRight.
bool HasBorrowerEFileRight(Session& session, const QString& right, const QString& borrowerCode,
                           const QString& ruleMark, bool keepUses, const QString& did, const QString& table,
                           bool* ok = nullptr);

// Whether one of the roles of the user row holds the function named (of the library code when
// the function is one per library). No super-user shortcut; a name that is not exactly one
// function answers false. A database error answers false with *ok false.
bool HasBorrowerFunctionRight(Session& session, const QString& userDid, int libCode, const QString& name,
                              bool* ok = nullptr);

}  // namespace pelor
