// SPDX-License-Identifier: GPL-3.0-or-later
// Uploads to a file server. An attach run keeps one FTP client for its dated uploads: the
// first upload connects and prepares the library's day folder, the following ones of the run
// send into it on the same connection. The rule layout connects for each file.
#pragma once

#include "core/IniFile.h"
#include "platform/FtpClient.h"
#include "settings/SaveRules.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>

namespace pelor {

struct Session;
struct TFWQPZ;

// The shared client of one attach run; the attach routines end the run when its files are done.
struct UploadRun {
    std::unique_ptr<FtpClient> client;
    // The day folder the client stands in ("E_File<c>\<day>"), for the dated layout.
    QString datedFolder;
    // The per-file bar: bytes sent of the file's size.
    FtpClient::ByteProgress progress;
    // What every file of the run reads alike, read for its first file: the encryption switch and
    // the save rule of each record table.
    std::optional<bool> encrypted;
    QHash<QString, EFileSaveRule> saveRules;
    // The upload trace as the run last wrote it (read from the work folder at its first step).
    std::optional<IniFile> trace;

    // Ends the client; what was read for the run stays.
    void end()
    {
        client.reset();
        datedFolder.clear();
    }
};

// Connects the run's client to the configuration's server (passive), logged in. False, with
// the client kept, when the server cannot be reached or refuses the login.
bool ConnectFileServer(const Session& s, UploadRun& run, const TFWQPZ& c);

// Sends the file into <root>\<folder>\<day folder>; folder comes in as "E_File" + library code
// and goes out with the day folder added. storedName: a new GUID and the file's extension,
// "ENCRYPT_" in front when encrypted. Each step leaves its trace in the work folder's
// ftperror.ini (steps with nothing between them that could fail in one write). A failure ends the run's client, so the next file connects afresh.
bool UploadToDatedFolder(const Session& s, UploadRun& run, const QString& localPath, const TFWQPZ& c,
                         QString& folder, QString& storedName, bool encrypted);

// Sends the file into <root>\<folderPath> (each "\"-separated part one folder, made when
// missing): as nameBase and the extension with the rule name, else as a GUID. The client is
// ended afterwards either way.
bool UploadToRulePath(const Session& s, UploadRun& run, const QString& localPath, const QString& folderPath,
                      const QString& nameBase, bool useRuleName, QString& storedName, const TFWQPZ& c,
                      bool encrypted);

// The extension of a file name with its dot (the last one), empty for none.
QString FileExtension(const QString& path);
// A new GUID in its braced upper-case text.
QString NewGuidText();

}  // namespace pelor
