// SPDX-License-Identifier: GPL-3.0-or-later
// An FTP server for one test: pyftpdlib under Debian's own python3 (the one its package installs
// into), on a free loopback port, with one user whose home is a temporary folder. The test's
// CMake passes the script as PELOR_FTP_SERVER_SCRIPT.
#pragma once

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace pelor::test {

class FtpTestServer {
public:
    // encoding: of names on the wire, "utf8" or "gbk".
    FtpTestServer(const QString& user, const QString& password,
                  const QString& encoding = QStringLiteral("utf8"))
    {
        if (!m_root.isValid())
            return;
        m_process.setProgram(QStringLiteral("/usr/bin/python3"));
        m_process.setArguments({QStringLiteral(PELOR_FTP_SERVER_SCRIPT), m_root.path(), user, password, encoding});
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        // Nobody reads the server's complaints: a full pipe would stop it in the middle of a
        // long run of transfers.
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start();
        if (!m_process.waitForStarted(10000))
            return;
        while (!m_process.canReadLine() && m_process.waitForReadyRead(15000)) {
        }
        m_port = m_process.readLine().trimmed().toInt();
    }
    ~FtpTestServer() { stop(); }

    // Stops the server as a crash would; its files stay.
    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    bool ok() const { return m_port > 0; }
    int port() const { return m_port; }
    QString root() const { return m_root.path(); }
    // The control connections made to the server so far.
    int connections()
    {
        while (m_process.waitForReadyRead(200)) {
        }
        for (const QByteArray& line : m_process.readAllStandardOutput().split('\n'))
            if (line.trimmed() == "connect")
                ++m_connections;
        return m_connections;
    }
    // Makes a folder (and its parents) below the user's home.
    bool makeFolder(const QString& relative) const { return QDir(m_root.path()).mkpath(relative); }

private:
    QTemporaryDir m_root;
    QProcess m_process;
    int m_port = 0;
    int m_connections = 0;
};

}  // namespace pelor::test
