// SPDX-License-Identifier: GPL-3.0-or-later
// unixODBC files written by the tests: the drivers of psqlODBC and libsqliteodbc, "srcpg" on the
// test PostgreSQL server, "srclite" over a SQLite file, and "dup" in the system and user files.
#pragma once

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pelor::test {

// Writes the driver file and the system and user data-source files, and points unixODBC at them
// (each test runs in a process of its own, so nothing has read them before).
class OdbcFiles {
public:
    OdbcFiles()
    {
        const QString pg = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so");
        const QString lite = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so");
        liteFile = dir.filePath(QStringLiteral("lite.db"));
        write(QStringLiteral("odbcinst.ini"),
              QStringLiteral("[PostgreSQL Unicode]\nDriver=%1\n\n[SQLite3]\nDriver=%2\n").arg(pg, lite));
        write(QStringLiteral("odbc.ini"),
              QStringLiteral("[srcpg]\nDriver=PostgreSQL Unicode\nServername=%1\nPort=%2\nDatabase=postgres\n\n"
                             "[srclite]\nDriver=SQLite3\nDatabase=%3\n\n[dup]\nDriver=SQLite3\nDatabase=%3\n")
                  .arg(qEnvironmentVariable("PELOR_PG_HOST"), qEnvironmentVariable("PELOR_PG_PORT"), liteFile));
        write(QStringLiteral("user.ini"), QStringLiteral("[dup]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\n"));
        qputenv("ODBCSYSINI", dir.path().toUtf8());
        qputenv("ODBCINI", dir.filePath(QStringLiteral("user.ini")).toUtf8());
    }
    void write(const QString& name, const QString& text)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    QTemporaryDir dir;
    QString liteFile;
};

}  // namespace pelor::test
