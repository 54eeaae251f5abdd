// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_ldap_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pelor::test {

namespace {

// Builds BER-encoded LDAP replies and plays them back to one client over a loopback socket. The
// builders nest from the inside out, wrapping finished content in a tag and a length. The
// constructor opens the port and starts serve on a thread, which reads a message, records it under
// the mutex and sends the reply of the same index. The accessors join that thread before they read
// the record.
QByteArray lengthBytes(int n)
{
    if (n < 0x80)
        return QByteArray(1, char(n));
    // Long form: the length bytes go high byte first behind a count byte, so 300 (0x12C) becomes
    // 82 01 2C.
    QByteArray out;
    while (n > 0) {
        out.prepend(char(n & 0xff));
        n >>= 8;
    }
    return QByteArray(1, char(0x80 | out.size())) + out;
}

bool readExactly(int fd, char* buf, int n)
{
    // recv may deliver part of what was asked, so it repeats; a closed connection, an error or a
    // timeout gives false.
    while (n > 0) {
        const ssize_t got = ::recv(fd, buf, size_t(n), 0);
        if (got <= 0)
            return false;
        buf += got;
        n -= int(got);
    }
    return true;
}

// One whole BER message (a SEQUENCE), or empty at the end of the connection.
QByteArray readMessage(int fd)
{
    char head[2];
    if (!readExactly(fd, head, 2))
        return {};
    QByteArray msg(head, 2);
    int length = quint8(head[1]);
    if (length & 0x80) {
        const int count = length & 0x7f;
        QByteArray more(count, '\0');
        if (count > 4 || !readExactly(fd, more.data(), count))
            return {};
        msg += more;
        length = 0;
        for (char c : more)
            length = (length << 8) | quint8(c);
    }
    QByteArray body(length, '\0');
    if (!readExactly(fd, body.data(), length))
        return {};
    return msg + body;
}

// The tag of the protocol operation: after the sequence header and the message id.
quint8 operationTag(const QByteArray& msg)
{
    // In 30 0C 02 01 01 60 the index goes from 1 to 2 past the short length, then 2 + 1 further to
    // the 60 at 5.
    int i = 1;
    const quint8 l = quint8(msg.at(i));
    i += (l & 0x80) ? 1 + (l & 0x7f) : 1;
    // messageID INTEGER
    const int idLength = quint8(msg.at(i + 1));
    i += 2 + idLength;
    return i < msg.size() ? quint8(msg.at(i)) : 0;
}

}  // namespace

QByteArray Tlv(quint8 tag, const QByteArray& content)
{
    return QByteArray(1, char(tag)) + lengthBytes(int(content.size())) + content;
}

QByteArray LdapMessage(int id, const QByteArray& protocolOp)
{
    // The id fills a single content byte, so ids from 0 to 127 are encoded as themselves.
    return Tlv(0x30, Tlv(0x02, QByteArray(1, char(id))) + protocolOp);
}

QByteArray LdapResult(quint8 tag, int resultCode)
{
    return Tlv(tag, Tlv(0x0a, QByteArray(1, char(resultCode))) + Tlv(0x04, {}) + Tlv(0x04, {}));
}

QByteArray LdapEntry(const QByteArray& dn, const QByteArray& attribute, const QList<QByteArray>& values)
{
    QByteArray set;
    for (const QByteArray& v : values)
        set += Tlv(0x04, v);
    const QByteArray partial = Tlv(0x30, Tlv(0x04, attribute) + Tlv(0x31, set));
    return Tlv(0x64, Tlv(0x04, dn) + Tlv(0x30, partial));
}

FakeLdapServer::FakeLdapServer(QList<QByteArray> replies) : m_replies(std::move(replies))
{
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname reads back for port().
    addr.sin_port = 0;
    ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(m_listen, 1);
    socklen_t len = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { serve(); });
}

FakeLdapServer::~FakeLdapServer()
{
    ::shutdown(m_listen, SHUT_RDWR);
    ::close(m_listen);
    // The shutdown wakes a serve still waiting in accept; destroying a joinable thread would end
    // the program.
    if (m_thread.joinable())
        m_thread.join();
}

void FakeLdapServer::serve()
{
    const int fd = ::accept(m_listen, nullptr, nullptr);
    if (fd < 0)
        return;
    timeval tv{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    for (int i = 0;; ++i) {
        const QByteArray msg = readMessage(fd);
        if (msg.isEmpty())
            break;
        {
            std::lock_guard lock(m_mutex);
            m_received += msg;
            m_tags << operationTag(msg);
        }
        // Requests beyond the last reply are recorded but get no answer.
        if (i < m_replies.size())
            ::send(fd, m_replies.at(i).constData(), size_t(m_replies.at(i).size()), MSG_NOSIGNAL);
    }
    ::close(fd);
}

QByteArray FakeLdapServer::received()
{
    // Waits until serve returns, so the client must have connected and then closed, or been silent
    // for five seconds.
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard lock(m_mutex);
    return m_received;
}

QList<quint8> FakeLdapServer::requestTags()
{
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard lock(m_mutex);
    return m_tags;
}

}  // namespace pelor::test
