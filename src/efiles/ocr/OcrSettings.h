// SPDX-License-Identifier: GPL-3.0-or-later
// Where the OCR server is: the S_PATHCONFIG rows OCRSERVERIP and OCRSERVERPORT (names compared
// upper-cased, the last row of a name counts), shared by every client; what a row leaves open
// comes from 设置.ini, section "OCR服务器": "默认地址" (127.0.0.1) and "读取超时" in seconds (60).
#pragma once

#include <QString>

#include <stdexcept>

namespace pelor {

struct Session;

// Raised when S_PATHCONFIG cannot be read, and by ReadOcrServerPort for a port that is no number.
class OcrSettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr int kDefaultOcrPort = 2500;

QString ReadOcrServerAddress(Session& s);
int ReadOcrServerPort(Session& s);
// The port row's text as stored; "2500" without a row.
QString ReadOcrServerPortText(Session& s);
// The read time-out of the exchange in milliseconds.
int ReadOcrReadTimeoutMs(Session& s);

// Writes both rows in one transaction: a row that exists gets the value, a missing one is
// numbered and inserted. False (nothing written) when a statement fails.
bool SaveOcrServerSettings(Session& s, const QString& address, const QString& port);

}  // namespace pelor
