// SPDX-License-Identifier: GPL-3.0-or-later
// The data sources unixODBC knows (the system file's, then the user's, a name defined in both
// listed twice) and the connection string that opens one through the Qt ODBC driver.
#pragma once

#include <QList>
#include <QString>

namespace pelor {

struct OdbcDataSource {
    QString name;
    QString driver;  // the description unixODBC gives: the driver's name
};

QList<OdbcDataSource> ListOdbcDataSources();

// "DSN=…;UID=…;PWD=…;DATABASE=…", every value braced so that a ";" or "}" in it stays in it;
// psqlODBC is asked for its 7.4 protocol, under which the Qt driver reads its catalogue.
QString OdbcConnectString(const OdbcDataSource& source, const QString& user, const QString& password,
                          const QString& database);

// The kind of server a driver name stands for, as the wizard offers its databases.
enum class OdbcServerKind { Other, SqlServerOrOracle, PostgreSql, Sqlite, FileDriver };
OdbcServerKind OdbcServerKindOf(const QString& driver);

}  // namespace pelor
