// SPDX-License-Identifier: GPL-3.0-or-later
// The FTP client of file servers (libcurl). Credentials travel only to the server: they are not
// put into the address, the client never runs verbose, and no error text carries them.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace pelor {

struct FtpLogin {
    QString host;
    int port = 21;
    QString user;
    QString password;
    bool passive = true;
    // Names on the wire: UTF-8, or GBK as the file servers of older installations expect.
    bool utf8Names = true;
};

// The port of a configuration as the FTP client takes it: the number the text spells, 21 when it
// is not one (or not a valid port).
int FtpPortOf(const QString& text);

// The segments of a folder on the server: "\" is read as "/", empty segments are left out.
QStringList FtpFolderSegments(const QString& folder);

// Connects, logs in and, when the folder has segments, changes into it one segment at a time.
// False when any step fails, with a reason in *error that names no credential.
bool FtpProbeFolder(const FtpLogin& login, const QString& folder, QString* error = nullptr);

// One connection to a file server, kept open from login to disconnect, standing in a folder as
// a client that changes folder by folder does. Transfers stream through the client: no file is
// held in memory. Every call answers false (or an empty result) on failure, with lastError().
class FtpClient {
public:
    explicit FtpClient(const FtpLogin& login);
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    // Connects and logs in; the client then stands in the login folder.
    bool connect();
    void disconnect();
    bool connected() const { return m_connected; }
    // Changes into the folder below the current one ("\" read as "/", one step per segment);
    // an empty path goes back to the login folder. The client stays where it was on failure.
    bool changeDir(const QString& path);
    // The names in the current folder (NLST); no value on failure.
    std::optional<QStringList> listNames();
    bool makeDir(const QString& name);
    // Sends the local file under name into the current folder, reporting bytes sent; it is sent
    // when the server confirmed the transfer of every byte of the local file. A failed send
    // removes what the server kept of it where it still can.
    using ByteProgress = std::function<void(qint64 done, qint64 total)>;
    bool put(const QString& localPath, const QString& name, const ByteProgress& progress = {});
    // Fetches name of the current folder into "<localPath>.part" and renames it to localPath
    // (replacing it) once whole; nothing is left at either name on failure.
    bool get(const QString& name, const QString& localPath, const ByteProgress& progress = {});
    // The size the server gives (SIZE), -1 on failure.
    qint64 size(const QString& name);
    bool remove(const QString& name);

    // The current folder below the login folder.
    QStringList folder() const { return m_folder; }
    QString lastError() const { return m_error; }

private:
    struct Curl;
    QByteArray urlOf(const QStringList& segments, const QString& name = {}) const;
    QByteArray wireName(const QString& name) const;
    QString fromWire(const QByteArray& bytes) const;
    // Runs the prepared transfer; false with the reason kept.
    bool perform();
    // Prepares the handle for a request on url (the options every request shares).
    void prepare(const QByteArray& url);
    // Runs FTP commands after changing into segments.
    bool command(const QStringList& segments, const QList<QByteArray>& commands);
    bool fail(const QString& why);

    FtpLogin m_login;
    std::unique_ptr<Curl> m_curl;
    QStringList m_folder;
    QString m_error;
    bool m_connected = false;
};

}  // namespace pelor
