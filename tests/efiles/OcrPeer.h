// SPDX-License-Identifier: GPL-3.0-or-later
// An OCR server on loopback for the tests, on a thread of its own with plain sockets: it speaks
// the protocol as scripted (answers, a "Busy" at one of its three replies, a dropped connection,
// silence, a hostile block length) and keeps what it received.
#pragma once

#include <QByteArray>
#include <QtEndian>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace pelor::test {

// The constructor and the getters run on the test's thread, the conversation on m_thread. The two
// share the atomics and, under m_mutex, the received bytes.
class OcrPeer {
public:
    // BusySecond and BusyThird take effect after the block has been read, so received() is filled
    // for them; with BusyFirst and DropInBlock it is not.
    enum class Script { Answer, BusyFirst, BusySecond, BusyThird, DropInBlock, Silent, HugeLength, EndlessLine };

    explicit OcrPeer(Script script, QByteArray text = {}) : m_script(script), m_text(std::move(text))
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_listener, 4);
        // The port was left 0, so the system picks a free one; reading the address back tells
        // which.
        socklen_t len = sizeof a;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        // Started last, once the socket listens: a client may connect as soon as the constructor
        // returns and waits in the backlog until accepted.
        m_thread = std::thread([this] { serve(); });
    }
    ~OcrPeer()
    {
        // The loops poll for 50 ms at a time and then look at this flag, which lets the join
        // finish even with a client still connected. The listener is closed only after the join,
        // as serve() uses it until then.
        m_stop = true;
        m_thread.join();
        ::close(m_listener);
    }

    quint16 port() const { return m_port; }
    int connections() const { return m_connections; }
    // The last block that arrived whole, from whichever connection; empty if none did.
    QByteArray received() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_received;
    }
    // The complete lines of all connections in order, each with its "\r\n" as sent; block bytes
    // are not among them.
    QByteArray lines() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }

private:
    // Serves one client at a time: the next is accepted only when talk() has returned.
    void serve()
    {
        while (!m_stop) {
            pollfd p{m_listener, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int c = ::accept(m_listener, nullptr, nullptr);
            if (c < 0)
                continue;
            ++m_connections;
            talk(c);
            ::close(c);
        }
    }

    // Reads exactly n bytes, waiting while the test runs; false when the client went away.
    bool readExactly(int c, char* out, size_t n)
    {
        size_t got = 0;
        while (got < n && !m_stop) {
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const ssize_t r = ::recv(c, out + got, n - got, 0);
            if (r <= 0)
                return false;
            got += size_t(r);
        }
        return got == n;
    }
    // Reads byte by byte so as not to swallow the binary length that follows a line. The '\n' is
    // dropped but a '\r' stays, hence the "\r" in the comparisons in talk().
    bool readLine(int c, QByteArray& line)
    {
        line.clear();
        char ch = 0;
        while (readExactly(c, &ch, 1)) {
            if (ch == '\n') {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_lines += line + '\n';
                return true;
            }
            line += ch;
        }
        return false;
    }
    // Without MSG_NOSIGNAL, writing to a client that has gone would raise SIGPIPE and end the test
    // process.
    void send(int c, const QByteArray& bytes) { ::send(c, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL); }
    void sendLine(int c, const char* line) { send(c, QByteArray(line) + "\r\n"); }
    // Discards input and holds the connection open, so the client has to end it itself.
    void waitForClose(int c)
    {
        char sink[256];
        while (!m_stop) {
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0 && ::recv(c, sink, sizeof sink, 0) <= 0)
                return;
        }
    }

    void talk(int c)
    {
        QByteArray line;
        if (!readLine(c, line) || line != "TifFile\r")
            return;
        if (m_script == Script::Silent)
            return waitForClose(c);
        if (m_script == Script::EndlessLine) {
            send(c, QByteArray(100000, 'R'));  // a reply that never ends its line
            return waitForClose(c);
        }
        if (m_script == Script::BusyFirst) {
            sendLine(c, "Busy");
            return waitForClose(c);
        }
        sendLine(c, "ReadyToReceive");
        char length[4];
        if (!readExactly(c, length, 4))
            return;
        // The length comes high byte first: 00 00 01 2C is 300.
        const quint32 size = qFromBigEndian<quint32>(length);
        if (m_script == Script::DropInBlock)
            return;  // closes the connection while the client sends its block
        QByteArray block(qsizetype(size), '\0');
        if (size > 0 && !readExactly(c, block.data(), size))
            return;
        {
            // Stored before the reply goes out, so a client that has seen the reply finds the
            // block in received().
            std::lock_guard<std::mutex> lock(m_mutex);
            m_received = block;
        }
        sendLine(c, m_script == Script::BusySecond ? "Busy" : "ReadyToReceive");
        sendLine(c, m_script == Script::BusyThird ? "Busy" : "TxtFile");
        if (m_script == Script::BusySecond || m_script == Script::BusyThird)
            return waitForClose(c);
        if (!readLine(c, line) || line != "ReadyToReceive\r")
            return;
        uchar out[4];
        // 1u << 31 is 2147483648, sent as 80 00 00 00: negative when read as a signed 32-bit
        // number. No text follows it.
        qToBigEndian(m_script == Script::HugeLength ? quint32(1u << 31) : quint32(m_text.size()), out);
        send(c, QByteArray(reinterpret_cast<const char*>(out), 4));
        if (m_script == Script::HugeLength)
            return waitForClose(c);
        send(c, m_text);
        readLine(c, line);  // "End"
        waitForClose(c);
    }

    Script m_script;
    QByteArray m_text;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    mutable std::mutex m_mutex;
    QByteArray m_received;
    QByteArray m_lines;
    std::thread m_thread;
};

}  // namespace pelor::test
