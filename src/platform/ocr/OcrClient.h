// SPDX-License-Identifier: GPL-3.0-or-later
// The OCR server's exchange over TCP, one connection per file: "TifFile", "ReadyToReceive",
// the TIFF as a block, "ReadyToReceive", "TxtFile", "ReadyToReceive", the text as a block,
// "End". Lines end in CR LF (a CR before the LF is dropped on reading); a block is a 4-byte
// big-endian length and that many bytes. Every read waits at most the read time-out, and a
// block longer than the cap is refused before anything is allocated for it.
#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace pelor {

struct OcrServer {
    QString host;
    quint16 port = 2500;
    int connectTimeoutMs = 5000;
    int readTimeoutMs = 60000;
    qint64 blockCap = 64ll * 1024 * 1024;
};

enum class OcrOutcome {
    Recognised,
    NotConnected,   // no connection within the connect time-out
    OutOfOrder,     // a reply other than the one expected
    TimedOut,       // the server was silent for longer than the read time-out
    Dropped,        // the server closed the connection during the exchange
    BlockTooLarge,  // a block announced longer than the cap
    FileTooLarge,   // the TIFF is longer than a block can announce
};

// Sends size bytes of tif (from its current position) and answers the text block in text.
OcrOutcome ExchangeTifForText(const OcrServer& server, QIODevice& tif, qint64 size, QByteArray* text);

}  // namespace pelor
