// SPDX-License-Identifier: GPL-3.0-or-later
#include "OcrClient.h"

#include <QIODevice>
#include <QTcpSocket>
#include <QtEndian>

namespace pelor {

namespace {

// Longest reply line taken: the replies are single words.
constexpr qint64 kLineCap = 4096;
// The TIFF goes out in pieces of this size; no more than a few are queued at a time.
constexpr qint64 kPiece = 1 << 20;

// Sends one TIFF over a blocking TCP connection and receives the recognised text, using CRLF-ended
// words as signals and blocks that start with a 4-byte big-endian length. run drives a fixed
// sequence: announce the file, wait for readiness, send the block, wait for the text's
// announcement, answer, read the block and say End. A helper returns false to stop the sequence,
// and the outcome passed to most of them takes the reason. Timeouts apply to each wait on the
// socket, not to the whole exchange.
class Exchange {
public:
    explicit Exchange(const OcrServer& server) : m_server(server) {}

    OcrOutcome run(QIODevice& tif, qint64 size, QByteArray* text)
    {
        // The length goes out in 32 bits, so 4294967295 bytes is the largest file.
        if (size < 0 || size > 0xFFFFFFFFll)
            return OcrOutcome::FileTooLarge;
        m_socket.connectToHost(m_server.host, m_server.port);
        if (!m_socket.waitForConnected(m_server.connectTimeoutMs))
            return OcrOutcome::NotConnected;
        // Recognised also stands for no reason recorded yet: sendLine sets none, so a failed line
        // write falls through to lost().
        OcrOutcome o = OcrOutcome::Recognised;
        if (!sendLine("TifFile") || !expect("ReadyToReceive", o) || !sendBlock(tif, size, o)
            || !expect("ReadyToReceive", o) || !expect("TxtFile", o) || !sendLine("ReadyToReceive")
            || !readBlock(text, o) || !sendLine("End")) {
            m_socket.abort();
            return o == OcrOutcome::Recognised ? lost() : o;
        }
        m_socket.disconnectFromHost();
        // The text is already here, so the result of this closing wait does not matter.
        if (m_socket.state() != QAbstractSocket::UnconnectedState)
            m_socket.waitForDisconnected(1000);
        return OcrOutcome::Recognised;
    }

private:
    // Why the connection ended where a write failed.
    OcrOutcome lost() const
    {
        return m_socket.error() == QAbstractSocket::SocketTimeoutError ? OcrOutcome::TimedOut : OcrOutcome::Dropped;
    }

    bool flush()
    {
        while (m_socket.bytesToWrite() > 0)
            if (!m_socket.waitForBytesWritten(m_server.readTimeoutMs))
                return false;
        return true;
    }

    bool sendLine(const char* line)
    {
        m_socket.write(line);
        m_socket.write("\r\n");
        return flush();
    }

    // Waits until want bytes are buffered (or a line is complete, want 0).
    bool waitFor(qint64 want, OcrOutcome& o)
    {
        while (want > 0 ? m_socket.bytesAvailable() < want : !m_socket.canReadLine()) {
            // Without this bound a peer that sends no line end would keep the buffer growing.
            if (want == 0 && m_socket.bytesAvailable() > kLineCap) {
                o = OcrOutcome::OutOfOrder;
                return false;
            }
            if (!m_socket.waitForReadyRead(m_server.readTimeoutMs)) {
                o = m_socket.state() == QAbstractSocket::ConnectedState
                            && m_socket.error() == QAbstractSocket::SocketTimeoutError
                        ? OcrOutcome::TimedOut
                        : OcrOutcome::Dropped;
                return false;
            }
        }
        return true;
    }

    bool expect(const char* reply, OcrOutcome& o)
    {
        if (!waitFor(0, o))
            return false;
        QByteArray line = m_socket.readLine(kLineCap + 1);
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line != reply) {
            o = OcrOutcome::OutOfOrder;
            return false;
        }
        return true;
    }

    // A size of 258 goes out as the bytes 0, 0, 1, 2. Exactly size bytes must follow, read from
    // tif's current position.
    bool sendBlock(QIODevice& tif, qint64 size, OcrOutcome& o)
    {
        uchar length[4];
        qToBigEndian(quint32(size), length);
        m_socket.write(reinterpret_cast<const char*>(length), 4);
        QByteArray piece;
        for (qint64 sent = 0; sent < size;) {
            piece = tif.read(qMin(kPiece, size - sent));
            if (piece.isEmpty()) {
                o = OcrOutcome::Dropped;  // the file ended early: the block cannot be whole
                return false;
            }
            m_socket.write(piece);
            sent += piece.size();
            // Lets the queue drain to 4 MiB before the next read, so a large file is not held in
            // memory whole.
            while (m_socket.bytesToWrite() > 4 * kPiece)
                if (!m_socket.waitForBytesWritten(m_server.readTimeoutMs)) {
                    o = lost();
                    return false;
                }
        }
        if (!flush()) {
            o = lost();
            return false;
        }
        return true;
    }

    bool readBlock(QByteArray* text, OcrOutcome& o)
    {
        if (!waitFor(4, o))
            return false;
        uchar length[4];
        m_socket.read(reinterpret_cast<char*>(length), 4);
        const qint64 size = qFromBigEndian<quint32>(length);
        // Checked before reserve, so the announced length cannot claim more memory than the cap
        // allows.
        if (size > m_server.blockCap) {
            o = OcrOutcome::BlockTooLarge;
            return false;
        }
        QByteArray block;
        block.reserve(size);
        while (block.size() < size) {
            if (m_socket.bytesAvailable() == 0 && !waitFor(1, o))
                return false;
            // Takes whatever has arrived, but no more than the block still lacks.
            block += m_socket.read(size - block.size());
        }
        // Written once the block is whole; it stays filled even when sending End fails and run
        // reports an error.
        if (text)
            *text = block;
        return true;
    }

    // Held by reference, so the server settings must outlive the exchange.
    const OcrServer& m_server;
    QTcpSocket m_socket;
};

}  // namespace

OcrOutcome ExchangeTifForText(const OcrServer& server, QIODevice& tif, qint64 size, QByteArray* text)
{
    Exchange exchange(server);
    return exchange.run(tif, size, text);
}

}  // namespace pelor
