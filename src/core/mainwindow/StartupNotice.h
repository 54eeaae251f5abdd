// SPDX-License-Identifier: GPL-3.0-or-later
// The notice of pending work shown after the login: overdue loans, the user's open requests
// for temporary rights and reservations not yet lent. From it the user may jump to the return
// management, the temporary-right approval or the borrowing registration.
#pragma once

#include "core/mainwindow/ModuleRegistry.h"

#include <QString>
#include <functional>

namespace pelor {

struct Session;

struct StartupNoticeCounts {
    int overdue = 0;       // loans past their due return time
    int requests = 0;      // this user's requests for temporary rights not yet handled
    int reservations = 0;  // reservations not yet lent
    bool any() const { return overdue > 0 || requests > 0 || reservations > 0; }
};

struct StartupNoticeTexts {
    QString overdue;       // Labelgh
    QString requests;      // Labelfq
    QString reservations;  // Labelyy
};

// Which line of the notice was chosen (none when it was closed).
enum class NoticeChoice { None, Overdue, Requests, Reservations };

// Shows the notice modally and answers the chosen line.
using NoticePresenter = std::function<NoticeChoice(const StartupNoticeTexts&)>;

// The three counts; a count that cannot be read counts 0.
StartupNoticeCounts CountStartupNotice(Session& session);
StartupNoticeTexts StartupNoticeTextsOf(const StartupNoticeCounts& counts);

// Counts and, when any count is above 0, shows the notice; a chosen line opens its module
// through the registry ("归还管理" or "借阅登记" in the borrowing registration, or the approval).
void ShowStartupNotice(Session& session, const NoticePresenter& present,
                       const ModuleRegistry& registry, ModuleHost& host);

}  // namespace pelor
