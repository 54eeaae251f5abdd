// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocalRequests.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>
#include <QtDebug>
#include <memory>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace pelor {

namespace {

constexpr int kHeaderBytes = 8;

QByteArray toGbk(const QString& text)
{
    QStringEncoder enc("GBK");
    return enc.isValid() ? QByteArray(enc(text)) : text.toLocal8Bit();
}

QString fromGbk(const QByteArray& bytes)
{
    QStringDecoder dec("GBK");
    return dec.isValid() ? QString(dec(bytes)) : QString::fromLocal8Bit(bytes);
}

// Where a local socket name lives on this system.
QString socketPath(const QString& name)
{
    if (name.startsWith(QLatin1Char('/')))
        return name;
    return QDir(QDir::tempPath()).filePath(name);
}

// True when the program at the other end of a connection runs as this user. The socket's
// user-only access already keeps other users out where the system honours the permissions of
// socket files; this holds where it does not, and against a socket opened up afterwards.
bool peerIsThisUser(const QLocalSocket& socket)
{
    const int fd = int(socket.socketDescriptor());
    if (fd < 0)
        return false;
#if defined(Q_OS_LINUX)
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || length != sizeof peer)
        return false;
    return peer.uid == ::geteuid();
#elif defined(Q_OS_UNIX)
    uid_t uid = 0;
    gid_t gid = 0;
    if (::getpeereid(fd, &uid, &gid) != 0)
        return false;
    return uid == ::geteuid();
#else
    return true;
#endif
}

}  // namespace

QString LocalRequestServerName(const QString& userName)
{
    return QStringLiteral("pelor-") + userName;
}

QString AlertServerName(const QString& userName)
{
    return QStringLiteral("pelor-alert-") + userName;
}

QByteArray EncodeLocalRequest(quint32 code, const QString& text)
{
    QByteArray body = toGbk(text);
    // The text ends at its first zero, as the receiver reads it.
    const qsizetype zero = body.indexOf('\0');
    if (zero >= 0)
        body.truncate(zero);
    body.append('\0');
    QByteArray out(kHeaderBytes, Qt::Uninitialized);
    qToLittleEndian<quint32>(code, out.data());
    qToLittleEndian<quint32>(quint32(body.size()), out.data() + 4);
    return out + body;
}

bool LocalRequestDecoder::next(quint32& code, QString& text)
{
    if (m_failed || m_buffer.size() < kHeaderBytes)
        return false;
    const quint32 length = qFromLittleEndian<quint32>(m_buffer.constData() + 4);
    if (length > quint32(kLocalRequestMaxBytes)) {
        m_failed = true;
        m_buffer.clear();
        return false;
    }
    if (m_buffer.size() < kHeaderBytes + qsizetype(length))
        return false;
    code = qFromLittleEndian<quint32>(m_buffer.constData());
    QByteArray body = m_buffer.mid(kHeaderBytes, length);
    m_buffer.remove(0, kHeaderBytes + length);
    const qsizetype zero = body.indexOf('\0');
    if (zero >= 0)
        body.truncate(zero);
    text = fromGbk(body);
    return true;
}

LocalRequestServer::LocalRequestServer(QString name, QObject* parent)
    : QObject(parent), m_name(std::move(name)), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &LocalRequestServer::accept);
}

LocalRequestServer::~LocalRequestServer() = default;

bool LocalRequestServer::listen()
{
    if (m_server->isListening())
        return true;
    // With user-only access the new socket is renamed into place, which would silently take
    // the name from a live listener: ask first whether somebody answers on it.
    QLocalSocket probe;
    probe.connectToServer(m_name);
    if (probe.waitForConnected(500)) {
        probe.abort();
        return false;
    }
    // Left behind by a program that ended without removing it.
    QLocalServer::removeServer(m_name);
    return m_server->listen(m_name);
}

bool LocalRequestServer::isListening() const { return m_server->isListening(); }

void LocalRequestServer::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (!peerIsThisUser(*socket)) {
            qWarning("pelor: a local request from another user was refused");
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // One decoder per connection, living as long as the connection's handler.
        auto decoder = std::make_shared<LocalRequestDecoder>();
        connect(socket, &QLocalSocket::readyRead, socket,
                [this, socket, decoder] { read(*socket, *decoder); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->bytesAvailable() > 0)
            read(*socket, *decoder);
    }
}

void LocalRequestServer::read(QLocalSocket& socket, LocalRequestDecoder& decoder)
{
    decoder.feed(socket.readAll());
    quint32 code = 0;
    QString text;
    // A request is handled only once this handler has returned: a box shown for it runs an
    // event loop in which the sender may close, and its socket and decoder go with it.
    while (decoder.next(code, text))
        QMetaObject::invokeMethod(
            this, [this, code, text] { emit requestReceived(code, text); }, Qt::QueuedConnection);
    if (decoder.failed()) {
        qWarning("pelor: a local request beyond the size limit was dropped");
        socket.abort();
    }
}

bool SendLocalRequest(const QString& serverName, quint32 code, const QString& text, int timeoutMs)
{
    // A socket of another user at our name is a trap: the text may carry a password.
    const QFileInfo info(socketPath(serverName));
    if (!info.exists() || info.ownerId() != uint(geteuid()))
        return false;
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    const QByteArray message = EncodeLocalRequest(code, text);
    if (socket.write(message) != message.size())
        return false;
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(timeoutMs))
            return false;
    }
    socket.disconnectFromServer();
    return true;
}

}  // namespace pelor
