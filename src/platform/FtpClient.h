// SPDX-License-Identifier: GPL-3.0-or-later
// The FTP client of file servers (libcurl). Credentials travel only to the server: they are not
// put into the address, the client never runs verbose, and no error text carries them.
#pragma once

#include <QString>
#include <QStringList>

namespace pelor {

struct FtpLogin {
    QString host;
    int port = 21;
    QString user;
    QString password;
    bool passive = true;
};

// The port of a configuration as the FTP client takes it: the number the text spells, 21 when it
// is not one (or not a valid port).
int FtpPortOf(const QString& text);

// The segments of a folder on the server: "\" is read as "/", empty segments are left out.
QStringList FtpFolderSegments(const QString& folder);

// Connects, logs in and, when the folder has segments, changes into it one segment at a time.
// False when any step fails, with a reason in *error that names no credential.
bool FtpProbeFolder(const FtpLogin& login, const QString& folder, QString* error = nullptr);

}  // namespace pelor
