// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConnString.h"

#include "core/Text.h"

#include <QDir>

namespace pelor {

// Takes a connection string apart into key and value pairs, reads the database kind from it and
// builds the driver settings that Database::open works from. DetectDbKind and MakeConnectTarget
// each parse the text anew and share no state, so the caller passes the kind from one to the
// other. MakeConnectTarget then branches by kind: SQLite becomes a file path, ODBC a cleaned-up
// ODBC string or a libpq target, and the other kinds an ODBC string built from scratch. Quotes and
// braces stay on the values through parsing; the builders strip them only where a bare value is
// needed.
ConnPairs ParseConnString(const QString& text)
{
    ConnPairs out;
    QString key, value;
    bool inValue = false;
    QChar quote;
    // Ends the current pair. A blank key adds nothing, so ";;" and a final ";" leave no pair,
    // while a key with an empty value is kept.
    auto flush = [&] {
        const QString k = TrimLow(key);
        if (!k.isEmpty())
            out.append({k, TrimLow(value)});
        key.clear();
        value.clear();
        inValue = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Inside quotes or braces ";" and "=" are plain characters: Extended Properties="A=1;B=2"
        // stays one pair.
        if (!quote.isNull()) {
            // Inside braces a doubled "}" stands for one and ends nothing.
            if (quote == QLatin1Char('}') && c == quote && i + 1 < text.size() && text[i + 1] == quote) {
                // Both braces are kept, so that the value can be written out again unchanged;
                // unbrace halves them later.
                value += c;
                value += c;
                ++i;
                continue;
            }
            value += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char(';')) {
            flush();
        } else if (!inValue && c == QLatin1Char('=')) {
            // Only the first "=" divides: "a=b=c" gives the key "a" and the value "b=c".
            inValue = true;
        } else if (inValue) {
            // A quote or brace opens only at the start of a value, leading blanks aside; the
            // apostrophe in PWD=it's is an ordinary character.
            if (TrimLow(value).isEmpty() && (c == QLatin1Char('\'') || c == QLatin1Char('"')))
                quote = c;
            else if (TrimLow(value).isEmpty() && c == QLatin1Char('{'))
                quote = QLatin1Char('}');
            value += c;
        } else {
            key += c;
        }
    }
    // The last pair needs no ";" after it.
    flush();
    return out;
}

// The first pair with the key wins. A missing key and an empty value give the same empty answer.
QString ConnValue(const ConnPairs& pairs, const QString& key)
{
    for (const auto& p : pairs) {
        if (p.first.compare(key, Qt::CaseInsensitive) == 0)
            return p.second;
    }
    return {};
}

std::optional<DbKind> DetectDbKind(const QString& connString)
{
    // Decided from the parsed pair before the text searches below, so an SQLite file whose path
    // contains "IBM" is not taken for Db2.
    const QString provider = ConnValue(ParseConnString(connString), QStringLiteral("Provider"));
    if (provider.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0)
        return DbKind::Sqlite;
    const QString s = connString.toUpper();
    if (s.contains(QLatin1String("SQLOLEDB.1")))
        return DbKind::SqlServer;
    if (s.contains(QLatin1String("MSDAORA.1")) || s.contains(QLatin1String("ORAOLEDB.ORACLE.1")))
        return DbKind::Oracle;
    if (s.contains(QLatin1String("MSDASQL.1")))
        return DbKind::Odbc;
    // Matches anywhere in the string, even in a server name, so it has to come after the more
    // specific names.
    if (s.contains(QLatin1String("IBM")))
        return DbKind::Db2;
    return std::nullopt;
}

namespace {

QString unquote(QString v)
{
    // The length check keeps a lone quote from counting as both opening and closing. One pair of
    // equal quotes is removed, no more.
    if (v.size() >= 2 && ((v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))
                          || (v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))))
        v = v.mid(1, v.size() - 2);
    return v;
}

QString join(const ConnPairs& pairs)
{
    QString out;
    for (const auto& p : pairs)
        out += p.first + QLatin1Char('=') + p.second + QLatin1Char(';');
    return out;
}

bool isOleDbKey(const QString& k)
{
    static const QStringList keys = {QStringLiteral("Provider"),
                                     QStringLiteral("Persist Security Info"),
                                     QStringLiteral("Extended Properties")};
    return keys.contains(k, Qt::CaseInsensitive);
}

bool namesPostgresDriver(const QString& driver)
{
    return driver.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive)
           || driver.contains(QLatin1String("Kingbase"), Qt::CaseInsensitive);
}

// A braced value holds each "}" doubled.
QString unbrace(QString v)
{
    // "{a}}b}" becomes "a}b".
    if (v.size() >= 2 && v.startsWith(QLatin1Char('{')) && v.endsWith(QLatin1Char('}')))
        v = v.mid(1, v.size() - 2).replace(QLatin1String("}}"), QLatin1String("}"));
    return v;
}

// PostgreSQL's (or KingBase's) own driver named: the server is reached through libpq.
ConnectTarget libpqTarget(const ConnPairs& odbc)
{
    auto value = [&](const char* key) { return unbrace(unquote(ConnValue(odbc, QLatin1String(key)))); };
    ConnectTarget t;
    t.kind = DbKind::Odbc;
    t.driver = QStringLiteral("QPSQL");
    t.host = value("SERVER");
    bool ok = false;
    const int port = value("PORT").toInt(&ok);
    // -1 is Qt's value for no port set, which leaves the choice to the driver.
    t.port = ok ? port : -1;
    t.databaseName = value("DATABASE");
    t.user = value("UID");
    t.password = value("PWD");
    // The bare password, as it is sent, is what Database::scrub blanks out of error texts.
    t.secret = t.password;
    return t;
}

// The shared ODBC database: psqlODBC through unixODBC (or libpq when the string names
// PostgreSQL's driver). Keys it does not know are mapped, and every ODBC connection rolls back
// per statement (Protocol=7.4-2), never the driver's default.
ConnectTarget odbcTarget(const ConnPairs& pairs)
{
    ConnPairs odbc;
    const QString extended = unquote(ConnValue(pairs, QStringLiteral("Extended Properties")));
    // The pairs of Extended Properties come first and so take precedence over the outer ones.
    const ConnPairs source = extended.isEmpty() ? pairs : ParseConnString(extended) + pairs;
    for (const auto& [k0, v0] : source) {
        if (isOleDbKey(k0))
            continue;
        QString k = k0, v = v0;
        // Renaming comes before the duplicate check below, so that "User ID" and "UID" count as
        // the same key.
        if (k.compare(QLatin1String("GID"), Qt::CaseInsensitive) == 0
            || k.compare(QLatin1String("User ID"), Qt::CaseInsensitive) == 0)
            k = QStringLiteral("UID");
        else if (k.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0)
            k = QStringLiteral("PWD");
        else if (k.compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0)
            k = QStringLiteral("DSN");
        else if (k.compare(QLatin1String("Protocol"), Qt::CaseInsensitive) == 0)
            continue;
        // With this name the string passes namesPostgresDriver below and goes to libpq.
        if (k.compare(QLatin1String("DRIVER"), Qt::CaseInsensitive) == 0
            && v.contains(QLatin1String("Kingbase"), Qt::CaseInsensitive))
            v = QStringLiteral("{PostgreSQL Unicode}");
        // With DATABASE=a in Extended Properties, an outer DATABASE=b is dropped here.
        if (!ConnValue(odbc, k).isEmpty() || k.isEmpty())
            continue;
        odbc.append({k, v});
    }
    odbc.append({QStringLiteral("Protocol"), QStringLiteral("7.4-2")});
    if (namesPostgresDriver(ConnValue(odbc, QStringLiteral("DRIVER"))))
        return libpqTarget(odbc);
    ConnectTarget t;
    t.kind = DbKind::Odbc;
    t.driver = QStringLiteral("QODBC");
    t.databaseName = join(odbc);
    // Qt's ODBC driver puts "DSN=" in front of a string that names neither a driver nor a
    // server: such a string leads with the data source's name alone.
    const QString dsn = ConnValue(odbc, QStringLiteral("DSN"));
    // "DSN=shop;UID=u;Protocol=7.4-2;" becomes "shop;UID=u;Protocol=7.4-2;", to which Qt adds the
    // "DSN=" again.
    if (!dsn.isEmpty() && !t.databaseName.contains(QLatin1String("DRIVER="), Qt::CaseInsensitive)
        && !t.databaseName.contains(QLatin1String("SERVER="), Qt::CaseInsensitive)) {
        ConnPairs rest;
        for (const auto& p : odbc) {
            if (p.first.compare(QLatin1String("DSN"), Qt::CaseInsensitive) != 0)
                rest.append(p);
        }
        t.databaseName = dsn + QLatin1Char(';') + join(rest);
    }
    t.secret = ConnValue(odbc, QStringLiteral("PWD"));
    return t;
}

// The server kinds that cannot be reached from here go through ODBC drivers of their makers.
ConnectTarget serverTarget(DbKind kind, const ConnPairs& pairs)
{
    const QString user = ConnValue(pairs, QStringLiteral("User ID"));
    const QString password = ConnValue(pairs, QStringLiteral("Password"));
    const QString source = ConnValue(pairs, QStringLiteral("Data Source"));
    const QString catalog = ConnValue(pairs, QStringLiteral("Initial Catalog"));
    ConnPairs odbc;
    switch (kind) {
    case DbKind::SqlServer:
        odbc = {{QStringLiteral("DRIVER"), QStringLiteral("{ODBC Driver 18 for SQL Server}")},
                {QStringLiteral("SERVER"), source},
                {QStringLiteral("DATABASE"), catalog}};
        break;
    case DbKind::Oracle:
        odbc = {{QStringLiteral("DRIVER"), QStringLiteral("{Oracle}")},
                {QStringLiteral("DBQ"), source}};
        break;
    // Db2 alone arrives here from MakeConnectTarget, which deals with SQLite and ODBC before
    // calling.
    default:
        odbc = {{QStringLiteral("DRIVER"), QStringLiteral("{IBM DB2 ODBC DRIVER}")},
                {QStringLiteral("DATABASE"), catalog.isEmpty() ? source : catalog}};
        break;
    }
    odbc.append({QStringLiteral("UID"), user});
    odbc.append({QStringLiteral("PWD"), password});
    ConnectTarget t;
    t.kind = kind;
    t.driver = QStringLiteral("QODBC");
    t.databaseName = join(odbc);
    t.secret = password;
    return t;
}

}  // namespace

// The kind is taken as given and not checked against the string.
ConnectTarget MakeConnectTarget(DbKind kind, const QString& connString, const QString& programDir)
{
    const ConnPairs pairs = ParseConnString(connString);
    if (kind == DbKind::Sqlite) {
        ConnectTarget t;
        t.kind = DbKind::Sqlite;
        t.driver = QStringLiteral("QSQLITE");
        // Braced as the storage configurations write a file name that holds ";".
        QString file = unbrace(unquote(ConnValue(pairs, QStringLiteral("Data Source"))));
        // An empty name must stay empty, since joining it would give the folder itself, and
        // ":memory:" would turn into a file on disk. With programDir "/opt/app", "data/p.db"
        // becomes "/opt/app/data/p.db".
        if (!file.isEmpty() && QDir::isRelativePath(file) && file != QLatin1String(":memory:"))
            file = QDir(programDir).filePath(file);
        t.databaseName = file;
        return t;
    }
    if (kind == DbKind::Odbc)
        return odbcTarget(pairs);
    return serverTarget(kind, pairs);
}

}  // namespace pelor
