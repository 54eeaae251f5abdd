// SPDX-License-Identifier: GPL-3.0-or-later
// Requests between the programs of one user: another program asks the running client to log in
// and open a navigation item (code 2258), the client hands the reminder program its user (code
// 1124). Each listener owns a local socket named after the user that only this user may reach.
//
// A message is the code as a 4-byte little-endian integer, the byte length of the text that
// follows (its terminating zero included) as a 4-byte little-endian integer, then the text in
// GBK, zero-terminated. One connection may carry several messages.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace pelor {

inline constexpr quint32 kLoginRequestCode = 2258;
inline constexpr quint32 kAlertRequestCode = 1124;
// A longer message is refused and its connection dropped.
inline constexpr int kLocalRequestMaxBytes = 64 * 1024;

// "pelor-<user>": the client's own listener; "pelor-alert-<user>": the reminder program's.
QString LocalRequestServerName(const QString& userName);
QString AlertServerName(const QString& userName);

QByteArray EncodeLocalRequest(quint32 code, const QString& text);

// Takes messages out of the bytes of one connection as they arrive.
class LocalRequestDecoder {
public:
    void feed(const QByteArray& bytes) { m_buffer += bytes; }
    // The next whole message; false while it is incomplete or after a malformed one.
    bool next(quint32& code, QString& text);
    // A length beyond the limit was announced: the connection is no partner of ours.
    bool failed() const { return m_failed; }

private:
    QByteArray m_buffer;
    bool m_failed = false;
};

// The listener of one name. Only the user who runs the program can connect (the socket is
// created with user-only access). A name held by a live listener (a second client of the same
// user) is left to it: listen() answers false and this client runs without one. A name left
// behind by a program that ended is taken over.
class LocalRequestServer : public QObject {
    Q_OBJECT
public:
    explicit LocalRequestServer(QString name, QObject* parent = nullptr);
    ~LocalRequestServer() override;

    bool listen();
    bool isListening() const;
    QString name() const { return m_name; }

signals:
    // A whole message, emitted from the event loop after the connection's handler returned, so
    // that a receiver may show a box while its sender goes away.
    void requestReceived(quint32 code, const QString& text);

private:
    void accept();
    void read(QLocalSocket& socket, LocalRequestDecoder& decoder);

    QString m_name;
    QLocalServer* m_server = nullptr;
};

// Sends one message to the listener of a name and waits until it has been written. False when
// nobody listens, the socket belongs to another user, or writing failed.
bool SendLocalRequest(const QString& serverName, quint32 code, const QString& text,
                      int timeoutMs = 3000);

}  // namespace pelor
