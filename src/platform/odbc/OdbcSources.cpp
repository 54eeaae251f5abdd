// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/odbc/OdbcSources.h"

#include <sql.h>
#include <sqlext.h>

namespace pelor {

namespace {

void ListDirection(SQLHENV env, SQLUSMALLINT first, QList<OdbcDataSource>& out)
{
    SQLCHAR name[SQL_MAX_DSN_LENGTH + 1];
    SQLCHAR description[512];
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT descriptionLength = 0;
    SQLUSMALLINT direction = first;
    while (SQL_SUCCEEDED(SQLDataSources(env, direction, name, sizeof name, &nameLength, description,
                                        sizeof description, &descriptionLength))) {
        out.append({QString::fromUtf8(reinterpret_cast<const char*>(name)).trimmed(),
                    QString::fromUtf8(reinterpret_cast<const char*>(description)).trimmed()});
        direction = SQL_FETCH_NEXT;
    }
}

// Braced only where the value would otherwise end early or be trimmed: the drivers here take
// a plain value as it stands but not every one of them strips braces it does not need.
QString Braced(const QString& value)
{
    if (!value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('{')) && !value.contains(QLatin1Char('}'))
        && value.trimmed() == value)
        return value;
    QString v = value;
    v.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

}  // namespace

QList<OdbcDataSource> ListOdbcDataSources()
{
    QList<OdbcDataSource> out;
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return out;
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    ListDirection(env, SQL_FETCH_FIRST_SYSTEM, out);
    ListDirection(env, SQL_FETCH_FIRST_USER, out);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return out;
}

QString OdbcConnectString(const OdbcDataSource& source, const QString& user, const QString& password,
                          const QString& database)
{
    // A data-source name holds none of ";{}=" (unixODBC refuses them), and drivers look it up
    // unbraced.
    QString s = QStringLiteral("DSN=") + source.name.trimmed() + QStringLiteral(";UID=") + Braced(user)
        + QStringLiteral(";PWD=") + Braced(password);
    // Without a database the data source's own is used.
    if (!database.isEmpty())
        s += QStringLiteral(";DATABASE=") + Braced(database);
    if (OdbcServerKindOf(source.driver) == OdbcServerKind::PostgreSql)
        s += QStringLiteral(";Protocol=7.4-2");
    return s;
}

OdbcServerKind OdbcServerKindOf(const QString& driver)
{
    const QString d = driver.toUpper();
    if (d.contains(QLatin1String("SQL SERVER")) || d.contains(QLatin1String("ORACLE")))
        return OdbcServerKind::SqlServerOrOracle;
    if (d.contains(QLatin1String("POSTGRES")) || d.contains(QLatin1String("PSQL")))
        return OdbcServerKind::PostgreSql;
    if (d.contains(QLatin1String("SQLITE")))
        return OdbcServerKind::Sqlite;
    if (d.contains(QLatin1String("ACCESS")) || d.contains(QLatin1String("DBASE")) || d.contains(QLatin1String("FOXPRO"))
        || d.contains(QLatin1String("EXCEL")))
        return OdbcServerKind::FileDriver;
    return OdbcServerKind::Other;
}

}  // namespace pelor
