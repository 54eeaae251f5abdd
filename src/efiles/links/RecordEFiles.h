// SPDX-License-Identifier: GPL-3.0-or-later
// The live electronic files of one record as the file list shows them, and downloading all
// files of a file record, a volume or a project into a local folder tree named by archival
// codes: <folder>/<TITLE>.<EXT>, <folder>/<file KEYWORD>/…, <folder>/<volume KEYWORD>/….
#pragma once

#include "efiles/store/FetchEFile.h"

#include <QList>
#include <QString>

namespace pelor {

struct Session;

// "SELECT * FROM E_FILE<code> WHERE PID=<did> AND STATUS=0 ORDER BY DID", trimmed; empty
// without a library code. *ok (when given) tells whether the index table could be read.
QList<EFileListItem> ListRecordEFiles(Session& s, const QString& libCode, const QString& recordDid,
                                      bool* ok = nullptr);

// The local name of a downloaded file: TITLE "." EXT, each one path component.
QString DownloadFileName(const QString& title, const QString& ext);

// Every live file of the record into folder (created when missing); an encrypted one arrives
// decrypted. Each failed fetch shows the fetch's message and the loop goes on; true when every
// file arrived. The file-server connections are kept for the whole run (the caller's run, when
// a volume or project download passes one).
bool DownloadRecordEFiles(Session& s, const QString& recordDid, const QString& libCode, const QString& folder,
                          FetchRun* run = nullptr);
// Every file row of the volume with a KEYWORD and ATTACHED 1 into <folder>/<KEYWORD>/, each
// behind the download right (refused: "您没有权限下载该电子文件", the next row). True.
bool DownloadVolumeEFiles(Session& s, const QString& volumeDid, const QString& libCode, const QString& folder,
                          FetchRun* run = nullptr);
// Every volume of the project with a KEYWORD into <folder>/<KEYWORD>/. True.
bool DownloadProjectEFiles(Session& s, const QString& projectDid, const QString& libCode, const QString& folder,
                           FetchRun* run = nullptr);
// Each of the three counts the files it could not bring in the run's failed.

}  // namespace pelor
