// SPDX-License-Identifier: GPL-3.0-or-later
// Storage configurations (S_FWQPZ): the places electronic files are kept, a storage database or
// an FTP file server, each a named row. The rows as the window edits them, with the password in
// clear; in the table it is sealed (platform/SecretBox.h).
#pragma once

#include "platform/FtpClient.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace pelor {

struct Session;

// CCFS
enum StorageKind { kStorageDatabase = 0, kStorageFileServer = 1 };
// DBTYPE of a storage database: positions of the window's list, their own codes (not DbKind).
// kStoreSqlite is a file of a workstation without a server, named by SAVEDBNAME (relative to the
// program folder).
enum StoreDbType {
    kStoreNone = -1,
    kStoreSqlServer = 0,
    kStoreOracle = 1,
    kStoreKingBase = 2,
    kStoreDb2 = 3,
    kStoreSqlite = 4
};

struct StorageConfig {
    QString name;
    int ccfs = kStorageDatabase;
    int dbType = kStoreNone;
    QString server;
    QString user;
    QString password;  // in clear
    QString dbName;    // the database, or the virtual directory of a file server
    QString port;
    QString remark;
    bool isDefault = false;
};

// The longest password the window takes: its sealed form must fit the widened column.
inline constexpr int kStoragePasswordChars = 64;

// A value as an ODBC attribute takes it: braced, a "}" doubled, when it holds a character that
// would end or open an attribute; as it is otherwise.
QString BraceOdbcValue(const QString& value);

// The connection string of a storage database by its DBTYPE; empty for another kind.
QString StorageConnString(const StorageConfig& c);

// The login of a file server: the port as the configuration spells it, names on the wire in GBK
// unless [FTP文件名UTF8] FTP文件名UTF8 of 设置.ini in programDir is "有效".
FtpLogin FileServerLogin(const QString& programDir, const QString& server, const QString& port,
                         const QString& user, const QString& password, bool passive = true);

// The trimmed names of every row in DID order; no value when the table cannot be read.
std::optional<QStringList> ListStorageNames(Session& s);

enum class RowRead { Found, Missing, Error };
// The row of a name (bound). A sealed password that cannot be opened reads as empty.
RowRead ReadStorageRow(Session& s, const QString& name, StorageConfig& out);

enum class StorageWrite { Done, NameTaken, Missing, ReadError, NoNumber, InUse, WriteFailed };
// Adds the row: the name checked again under a work lock, every ISDEFAULT cleared first when it
// is the default, all in one transaction, so a refused or failed add changes nothing.
StorageWrite AddStorageRow(Session& s, const StorageConfig& c);
// Overwrites the row of oldName with c (PZNAME taking c.name) the same way; a rename is refused
// while electronic files name the configuration.
StorageWrite ChangeStorageRow(Session& s, const QString& oldName, const StorageConfig& c);
// Deletes the row of name, unless electronic files name it.
StorageWrite DeleteStorageRow(Session& s, const QString& name);

// Whether an electronic-file index table of the catalogue (E_FILE…) has a row naming the
// configuration; also true when one of them cannot be read.
bool StorageNameInUse(Session& s, const QString& name);

}  // namespace pelor
