// SPDX-License-Identifier: GPL-3.0-or-later
// One storage configuration as the store routines hold it, read from its S_FWQPZ row.
#pragma once

#include "platform/FtpClient.h"
#include "settings/StorageConfig.h"

#include <QString>

namespace pelor {

struct Session;

struct TFWQPZ {
    QString CCFS;        // "0" a storage database, anything else a file server
    int DBTYPE = kStoreNone;
    QString SERVERADDR;
    QString USERNAME;
    QString PASSWD;      // in clear
    QString SAVEDBNAME;  // the database (a file for DBTYPE 4), or the root folder on the server
    QString PORT;
    QString name;        // PZNAME, which names the kept store connection

    bool isFileServer() const { return CCFS != QLatin1String("0"); }
};

// The row of the name (bound), the password opened; false when there is none or it cannot be read.
bool ReadStorageConfig(Session& s, const QString& name, TFWQPZ& out);

// The configuration in the settings' form (for its connection string).
StorageConfig AsStorageConfig(const TFWQPZ& c);

// The login of a file-server configuration.
FtpLogin FileServerLoginOf(const Session& s, const TFWQPZ& c, bool passive);

}  // namespace pelor
