// SPDX-License-Identifier: GPL-3.0-or-later
// Storing one electronic file in the store of a configuration: encrypted first when 设置.ini
// says so ([UPLOAD_EFILE_ENCRYPT] ENCRYPT, 1 unless set otherwise), then into the storage
// database or onto the file server, in the layout of the library's save rule when one applies.
#pragma once

#include <QString>

namespace pelor {

class Database;
struct Session;
struct TFWQPZ;
struct UploadRun;

// Whether 设置.ini in programDir asks for stored files to be encrypted.
bool StoreEncryptionOn(const QString& programDir);

// With a store database: storedName the slot, location "E_DB" + store number. Without one (a
// file server): storedName the file's name there, location its PATHNAME. storedName stays "-1"
// unless the file was stored; false then. A file over 1 GiB fails before anything is written.
// The encryption switch and the record table's save rule are read for the run's first file and
// kept by the run for the others.
bool StoreEFile(Session& s, UploadRun& run, QString& storedName, QString& location, const TFWQPZ& c,
                const QString& localPath, const QString& libCode, const QString& recordDid, Database* store);

}  // namespace pelor
