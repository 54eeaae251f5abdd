// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreConnection.h"

#include "core/ConnString.h"
#include "core/Session.h"
#include "core/TDM_Conn.h"
#include "efiles/store/StoreConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <memory>

namespace pelor {

namespace {

// Kept connections by configuration and connection string: a changed configuration opens anew.
QHash<QString, std::shared_ptr<TDM_Conn>>& kept()
{
    // Made on the first call and shared by opening and closing. The hash holds pointers, so a
    // TDM_Conn stays at its address when the hash grows, and the Database pointers already handed
    // out stay good.
    static QHash<QString, std::shared_ptr<TDM_Conn>> connections;
    return connections;
}

QString normalHost(const QString& host)
{
    // Only spelling is compared and no name is looked up: "LOCALHOST." and an empty host both give
    // "localhost", but two names of one remote server stay different.
    QString h = host.trimmed().toLower();
    if (h.endsWith(QLatin1Char('.')))
        h.chop(1);
    if (h.isEmpty() || h == QLatin1String("localhost") || h == QLatin1String("127.0.0.1")
        || h == QLatin1String("::1"))
        return QStringLiteral("localhost");
    return h;
}

QString normalFile(const QString& path)
{
    const QFileInfo f(path);
    // The canonical path follows links, but is empty for a file that does not exist; the cleaned
    // absolute path then takes its place.
    const QString canonical = f.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(f.absoluteFilePath()) : canonical;
}

bool sameTarget(const ConnectTarget& a, const ConnectTarget& b)
{
    if (a.driver != b.driver)
        return false;
    if (a.driver == QLatin1String("QSQLITE"))
        return !a.databaseName.isEmpty() && normalFile(a.databaseName) == normalFile(b.databaseName);
    // A negative port means none was given, so it equals an explicit 5432, the PostgreSQL default.
    // The database name is compared with its case.
    if (a.driver == QLatin1String("QPSQL"))
        return normalHost(a.host) == normalHost(b.host) && (a.port < 0 ? 5432 : a.port) == (b.port < 0 ? 5432 : b.port)
               && a.databaseName.trimmed() == b.databaseName.trimmed();
    // An ODBC string: the same text but for case and blanks.
    auto squeeze = [](QString s) { return s.remove(QLatin1Char(' ')).toLower(); };
    return !a.databaseName.isEmpty() && squeeze(a.databaseName) == squeeze(b.databaseName);
}

}  // namespace

bool IsMainDatabase(const Session& s, const TFWQPZ& c)
{
    const QString conn = StorageConnString(AsStorageConfig(c));
    const auto kind = DetectDbKind(conn);
    if (conn.isEmpty() || !kind)
        return false;
    return sameTarget(MakeConnectTarget(*kind, conn, s.programDir), s.db().target());
}

Database* OpenStoreDatabase(Session& s, const TFWQPZ& c)
{
    // The session's own connection is used when both are one database; a second connection to the
    // same SQLite file would compete with it for the write lock.
    if (IsMainDatabase(s, c))
        return &s.db();
    const QString conn = StorageConnString(AsStorageConfig(c));
    const auto kind = DetectDbKind(conn);
    if (conn.isEmpty() || !kind)
        return nullptr;
    const ConnectTarget target = MakeConnectTarget(*kind, conn, s.programDir);
    // A store file is made where its folder is, never a folder for it.
    if (target.driver == QLatin1String("QSQLITE") && !QFileInfo(target.databaseName).absoluteDir().exists())
        return nullptr;
    // The program folder belongs to the key because the target is built from it. After a change of
    // the connection string the old entry stays open beside the new one until
    // CloseStoreConnections.
    const QString key = c.name + QLatin1Char('\n') + conn + QLatin1Char('\n') + s.programDir;
    auto& connections = kept();
    if (auto it = connections.constFind(key); it != connections.constEnd())
        return &(*it)->DBServer;
    auto dm = std::make_shared<TDM_Conn>();
    // A refused connection is not kept, so the next call tries again.
    if (!dm->Connect(conn, s.programDir))
        return nullptr;
    // The initializer of the static runs once, at the first kept connection. It has the
    // connections closed when the application object goes, before the static hash itself is
    // destroyed, when Qt's SQL drivers may no longer be there.
    static const bool closedAtEnd = [] {
        qAddPostRoutine(CloseStoreConnections);
        return true;
    }();
    (void)closedAtEnd;
    connections.insert(key, dm);
    return &dm->DBServer;
}

void CloseStoreConnections()
{
    // The databases are closed before their owners are dropped. Pointers to kept connections from
    // OpenStoreDatabase must not be used after this.
    for (const auto& dm : std::as_const(kept()))
        dm->DBServer.close();
    kept().clear();
}

}  // namespace pelor
