// SPDX-License-Identifier: GPL-3.0-or-later
// The text of a login and navigation request (code 2258) that another program sends: user code
// "%" password "$" command "#" panel "/" group digit "-" item "@" options.
#pragma once

#include <QString>

namespace pelor {

struct LoginRequest {
    QString userCode;  // before the first "%"
    QString password;  // between the first "%" and the first "$" after it, as typed
    QString navCaption;  // everything before the first "#"
    int navPanel = -1;
    int navGroup = -1;  // one digit: groups 0 to 9
    int navItem = -1;
    // False when a delimiter is missing or a number does not read: nothing is to be done.
    bool ok = false;
};

LoginRequest ParseLoginRequest(const QString& text);

}  // namespace pelor
