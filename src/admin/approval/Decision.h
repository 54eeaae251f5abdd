// SPDX-License-Identifier: GPL-3.0-or-later
// Deciding temporary-right requests (赋权审批): each selected request is decided and logged in one
// transaction of its own, and only while it is still pending, so two approvers never decide one
// request twice and a decision never stands without its log row.
#pragma once

#include <QList>
#include <QString>

namespace pelor {

struct Session;

enum class DecisionChoice { None, Approve, Reject };

struct DecisionOutcome {
    int decided = 0;   // requests decided and logged
    int skipped = 0;   // requests decided meanwhile by someone else (left as they are)
    bool failed = false;  // a database error ended the loop; the failing request stays pending
    QString error{};
};

// The longest remark the decision keeps.
inline constexpr int kRemarkLength = 100;

// Decides the requests of the S_TMPRIGHT numbers in the given order. With no choice nothing is
// changed. The log row names the applicant as its user and the approver in FQR.
DecisionOutcome DecideRequests(Session& session, const QList<qint64>& requestDids,
                               DecisionChoice choice, const QString& remark);

// The log's detail text of a request.
QString DecisionDetail(const QString& pid, const QString& kindWord, const QString& from,
                       const QString& to);

}  // namespace pelor
