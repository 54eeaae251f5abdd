// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreConfig.h"

#include "core/Session.h"

namespace pelor {

// Turns a storage configuration from the settings' form into the TFWQPZ the store routines pass
// around, and back again where a connection string is needed. A failed read leaves the caller's
// TFWQPZ as it was, because it is filled only after the row was found.
bool ReadStorageConfig(Session& s, const QString& name, TFWQPZ& out)
{
    StorageConfig c;
    if (ReadStorageRow(s, name, c) != RowRead::Found)
        return false;
    out = TFWQPZ{};
    out.CCFS = QString::number(c.ccfs);
    out.DBTYPE = c.dbType;
    out.SERVERADDR = c.server;
    out.USERNAME = c.user;
    out.PASSWD = c.password;
    out.SAVEDBNAME = c.dbName;
    out.PORT = c.port;
    out.name = c.name;
    return true;
}

StorageConfig AsStorageConfig(const TFWQPZ& c)
{
    StorageConfig out;
    out.name = c.name;
    // CCFS is text here and may hold anything: only "0" gives the database kind, and even an empty
    // string gives a file server.
    out.ccfs = c.isFileServer() ? kStorageFileServer : kStorageDatabase;
    out.dbType = c.DBTYPE;
    out.server = c.SERVERADDR;
    out.user = c.USERNAME;
    out.password = c.PASSWD;
    out.dbName = c.SAVEDBNAME;
    out.port = c.PORT;
    return out;
}

FtpLogin FileServerLoginOf(const Session& s, const TFWQPZ& c, bool passive)
{
    return FileServerLogin(s.programDir, c.SERVERADDR, c.PORT, c.USERNAME, c.PASSWD, passive);
}

}  // namespace pelor
