// SPDX-License-Identifier: GPL-3.0-or-later
// Bringing stored electronic files back: one file of an index row to a local path, the same
// without messages, the local cache of fetched files, and the deletion of one file on a file
// server. A fetched file appears at its path only whole; an encrypted one is recognised by its
// header wherever it was stored.
#pragma once

#include "efiles/store/StoreConfig.h"

#include <QString>

#include <map>
#include <memory>

namespace pelor {

class FtpClient;
class Query;
struct Session;

// What a fetch needs of an index row.
struct StoredFileRow {
    QString pzm, efileDb, efileId, efileName, pathName;
};

// The file-server connections of a run of fetches (a download of many files): one per storage
// configuration, kept from the first file to the end of the run. The run also keeps the storage
// configurations it has read, and index rows its caller has read ahead by one set query (by
// DID), so that a file of the run costs no statement of its own.
struct FetchRun {
    FetchRun();
    ~FetchRun();
    std::map<QString, std::unique_ptr<FtpClient>> clients;
    std::map<QString, QString> folders;  // the remote folder each client stands in
    std::map<QString, TFWQPZ> configs;
    std::map<QString, StoredFileRow> rows;
    // Files a download of the run meant to bring and did not (a failed fetch, a folder that
    // could not be made, an index that could not be read counts one).
    int failed = 0;
};

// The fields a fetch reads of an index row in a query's current row (SELECT * of E_FILE<code>).
StoredFileRow StoredFileRowOf(const Query& q);

// Fetches the file of the E_FILE<libCode> row DID to localPath. An encrypted file is written
// still encrypted to <folder of the path>ENCRYPT_<file name of the path>, and localPath is
// changed to that: the caller decrypts. Shows its own messages; false on any failure.
// With a run, the file server's connection is taken from it and left in it for the next file.
bool FetchEFile(Session& s, const QString& libCode, const QString& did, QString& localPath, FetchRun* run = nullptr);

// Codes of the quiet fetch.
enum FetchCode { kFetched = 0, kNoIndexRow = 1, kServerUnreachable = 2, kTransferFailed = 3 };

// The same without messages and without the ENCRYPT_ renaming: an encrypted file is decrypted
// in place. No index row answers true with code 1; a file server that cannot be reached gives
// code 2, a missing folder or a failed transfer code 3; failures of a storage database leave
// the code as the caller set it.
bool FetchEFileQuiet(Session& s, const QString& libCode, const QString& did, const QString& localPath, int& code);

// One line of a record's file list as the cache needs it.
struct EFileListItem {
    QString title;
    QString ext;  // with or without its dot
    QString pzm;
    QString did;
};

// The cached local copy, fetched and decrypted when missing: <work folder>/Efile/<code>_<DID>
// and the extension. Empty when it cannot be had.
QString FetchEFileToCache(Session& s, const EFileListItem* item, const QString& libCode);

// The cache folder (made when missing); empty when it cannot be made.
QString EFileCacheDir();

// Deletes every file (not folders) of the cache; errors are passed over.
void ClearEFileCache();

// Deletes <root>\<path>\<fileName> on the configuration's file server.
bool DeleteServerFile(Session& s, const QString& configName, const QString& fileName, const QString& path);

// The remote folder of a stored file: root and PATHNAME joined by one "\".
QString RemoteFolder(const QString& root, const QString& pathName);

}  // namespace pelor
