// SPDX-License-Identifier: GPL-3.0-or-later
// The logic of the borrower dialog: the loan terms it proposes (the default period of the
// list's type, the values of the reservation being lent), finding the borrower by name, picker
// or card, and the checks of 确定 (name, department of a temporary borrower, overdue loans, the
// card rule and the copy limit of every listed type), each refusal told as the borrowing tells
// it. Codes, names and cards are bound; "now" is the server's time.
#pragma once

#include "use/borrow/BorrowList.h"

#include <QList>
#include <QString>
#include <optional>

namespace pelor {

struct Session;

// The borrower as the dialog holds it.
struct BorrowerEntry {
    QString name;
    QString code;
    QString department;
    bool temporary = false;  // 临时借阅用户
};

// What a reservation being lent proposes.
struct ReservationTerms {
    QString name, code, department, purpose, memo;
    int periodDays = -1;  // the whole days from YYSJ to YJGHSJ; -1 when either is unset
};

class BorrowerChecks {
public:
    BorrowerChecks(Session& session, const BorrowList& list);

    // The type whose period and overdue rule the loan follows: the first row's (0 when empty).
    int settingsTypeCode() const;
    // MRJYSJ of that type in days; 1 when unset or when the type has no settings table.
    int defaultPeriod() const;
    // The reservation row of S_BORROW; none when it is missing or cannot be read.
    std::optional<ReservationTerms> reservation(qint64 did) const;

    // The group name of a registered borrower; with inOperatorsFonds (the picker) only a group
    // of the operator's fonds, unless the operator has none or administers all fonds.
    QString groupOf(const QString& code, bool inOperatorsFonds = false) const;
    // The user of a card: name, code and group into the entry. An unknown card tells
    // "卡号:<card> 在用户库中未登记,请重新确认卡号!" and answers false.
    bool findByCard(const QString& card, BorrowerEntry& entry) const;

    // 确定's checks in order; the first refusal (or a no to the overdue question) answers
    // false after its message.
    bool confirm(const BorrowerEntry& entry) const;

    // The texts of the refusals.
    static QString cardMessage(const QString& typeName);
    static QString listLimitMessage(const QString& typeName, int rows, int limit);
    static QString sumLimitMessage(const QString& typeName, int sum, int limit);

private:
    bool overdueAllowed(const BorrowerEntry& entry) const;
    bool cardsAllowed(const BorrowerEntry& entry) const;
    bool limitsAllowed(const BorrowerEntry& entry) const;

    Session& m_session;
    const BorrowList& m_list;
};

// A loan of a record as 借阅去向 lists it: borrower, group, lent, due, returned, as text.
struct RecordLoan {
    QString borrower, group, lent, due, returned;
};
// The S_BORROW rows of the record (by PID) with its trimmed title; empty on an error.
QList<RecordLoan> LoansOfRecord(Session& session, const QString& did, const QString& title);

}  // namespace pelor
