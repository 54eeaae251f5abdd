// SPDX-License-Identifier: GPL-3.0-or-later
// The local socket answers only programs of the user who runs the client: a program of another
// user that reaches the socket (here through a socket file opened to everyone) is refused.
#include "platform/LocalRequests.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QUuid>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pelor;

namespace {

constexpr uid_t kNobody = 65534;

// Sends bytes to the socket at path from a child process running as uid; the exit status tells
// whether the child could connect and write.
int sendAs(uid_t uid, const QByteArray& path, const QByteArray& bytes)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (uid != ::geteuid() && (::setgid(kNobody) != 0 || ::setuid(uid) != 0))
            ::_exit(10);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        ::strncpy(addr.sun_path, path.constData(), sizeof addr.sun_path - 1);
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
            ::_exit(11);
        if (::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
            ::_exit(12);
        ::usleep(300 * 1000);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Lets the server read for ms milliseconds; answers the requests received so far.
int receivedWithin(int ms, const int& count)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return count;
}

}  // namespace

TEST(LocalRequestPeers, AnotherUsersProgramIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs the right to run a program as another user";
    const QString name = "pelor-peer-" + QUuid::createUuid().toString(QUuid::Id128);
    LocalRequestServer server(name);
    ASSERT_TRUE(server.listen());
    int count = 0;
    QObject::connect(&server, &LocalRequestServer::requestReceived, [&](quint32, const QString&) { ++count; });
    const QByteArray path = QFile::encodeName(QDir(QDir::tempPath()).filePath(name));
    // Opened to everyone, so that only the check of the peer stands in the way.
    ASSERT_TRUE(QFile::setPermissions(QString::fromLocal8Bit(path),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ReadOther | QFileDevice::WriteOther
                                          | QFileDevice::ReadGroup | QFileDevice::WriteGroup));
    const QByteArray message = EncodeLocalRequest(2258, "root%pw$cmd#3/5-6@x");

    // The child writes and lingers while the server is busy here; the server reads afterwards.
    ASSERT_EQ(sendAs(kNobody, path, message), 0) << "the other user could not reach the socket";
    EXPECT_EQ(receivedWithin(300, count), 0);

    ASSERT_EQ(sendAs(::geteuid(), path, message), 0);
    EXPECT_EQ(receivedWithin(300, count), 1);
}
