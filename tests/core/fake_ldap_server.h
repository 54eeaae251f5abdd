// SPDX-License-Identifier: GPL-3.0-or-later
// A directory server on loopback that answers each request it reads with the next scripted
// reply, and keeps what it was sent; enough LDAP (BER) to drive the client library.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

namespace pelor::test {

// BER pieces of LDAP messages.
QByteArray Tlv(quint8 tag, const QByteArray& content);
QByteArray LdapMessage(int id, const QByteArray& protocolOp);
// An LDAPResult of the given application tag (SearchResultDone 0x65, BindResponse 0x61,
// ExtendedResponse 0x78).
QByteArray LdapResult(quint8 tag, int resultCode);
// A SearchResultEntry with one attribute.
QByteArray LdapEntry(const QByteArray& dn, const QByteArray& attribute, const QList<QByteArray>& values);

class FakeLdapServer {
public:
    // Each reply is what the server sends after reading one request (several messages may be
    // joined in one reply).
    explicit FakeLdapServer(QList<QByteArray> replies);
    ~FakeLdapServer();

    int port() const { return m_port; }
    // Everything received, once the client has closed the connection.
    QByteArray received();
    // The protocol-operation tags of the requests read, in order.
    QList<quint8> requestTags();

private:
    void serve();

    QList<QByteArray> m_replies;
    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    QByteArray m_received;
    QList<quint8> m_tags;
};

}  // namespace pelor::test
