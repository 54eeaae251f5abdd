// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExchangeConnections.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace pelor {

namespace {

// Prepares the files that an export or import works on and records the outcome in an
// ExchangeConnection. No file is held open here: connected means that the checks on the path
// passed, and reading or writing happens elsewhere. Each Connect function first calls point, which
// clears connected, so a failure after that leaves the connection marked as closed although it
// already carries the new file name and format. CreateMdbFile produces the empty database that
// ConnectMdb expects to find.
const char* kNoConnection = "所需 TADOConnection 控件不存在";

bool point(ExchangeConnection* c, ExchangeFormat format, const QString& fileName, bool readOnly,
           QString& errorText)
{
    // This is the only null check; the callers use the pointer freely once point has answered
    // true.
    if (!c) {
        errorText = QString::fromUtf8(kNoConnection);
        return false;
    }
    c->connected = false;
    c->format = format;
    c->fileName = fileName;
    c->readOnly = readOnly;
    return true;
}

}  // namespace

bool ConnectMdb(ExchangeConnection* connection, const QString& fileName, QString& errorText)
{
    if (!point(connection, ExchangeFormat::Database, fileName, false, errorText))
        return false;
    if (!QFileInfo(fileName).isFile()) {
        errorText = QStringLiteral("找不到文件 ") + fileName;
        return false;
    }
    connection->connected = true;
    return true;
}

bool ConnectXls(ExchangeConnection* connection, const QString& fileName, QString& errorText)
{
    // Every name that does not end in .xlsx is taken as Xls, whatever its extension.
    const bool xlsx = fileName.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive);
    if (!point(connection, xlsx ? ExchangeFormat::Xlsx : ExchangeFormat::Xls, fileName, true, errorText))
        return false;
    if (!QFileInfo(fileName).isFile()) {
        errorText = QStringLiteral("找不到文件 ") + fileName;
        return false;
    }
    connection->connected = true;
    return true;
}

bool ConnectDbfNew(ExchangeConnection* connection, const QString& fileName, QString& errorText)
{
    if (!point(connection, ExchangeFormat::Dbase, fileName, false, errorText))
        return false;
    // Deletion comes before the folder check; in a missing folder exists() is false, nothing is
    // deleted, and the folder message is the one reported.
    if (QFileInfo::exists(fileName) && !QFile::remove(fileName)) {
        errorText = QStringLiteral("删除原文件出错.");
        return false;
    }
    if (!QFileInfo(fileName).absoluteDir().exists()) {
        errorText = QStringLiteral("找不到文件夹 ") + QFileInfo(fileName).absolutePath();
        return false;
    }
    connection->connected = true;
    return true;
}

// Checks only the folder, so a missing table file still answers true here.
bool ConnectDbf(ExchangeConnection* connection, const QString& fileName, QString& errorText)
{
    if (!point(connection, ExchangeFormat::Dbase, fileName, true, errorText))
        return false;
    if (!QFileInfo(fileName).absoluteDir().exists()) {
        errorText = QStringLiteral("找不到文件夹 ") + QFileInfo(fileName).absolutePath();
        return false;
    }
    connection->connected = true;
    return true;
}

bool CreateMdbFile(const QString& fileName)
{
    if (QFileInfo::exists(fileName) && !QFile::remove(fileName))
        return false;
    // Qt keeps connections in a registry by name, and adding a name already in use replaces that
    // connection; the random part keeps this temporary one apart from others.
    const QString name = QStringLiteral("pelor-create-") + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(fileName);
        // Opening makes the file; the first statement gives it its header.
        ok = db.open() && db.exec(QStringLiteral("PRAGMA user_version = 1")).lastError().type() == QSqlError::NoError;
        db.close();
    }
    // Must stay outside the block above: Qt wants every QSqlDatabase copy destroyed before its
    // connection is removed, and db ends with that block.
    QSqlDatabase::removeDatabase(name);
    return ok && QFileInfo(fileName).isFile();
}

// Only the part after the last dot counts, so "a.b.XLSX" is Xlsx. When the answer is false,
// *format is left untouched and must not be read.
bool ExchangeFormatOf(const QString& fileName, ExchangeFormat* format)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("mdb"))
        *format = ExchangeFormat::Database;
    else if (suffix == QLatin1String("xls"))
        *format = ExchangeFormat::Xls;
    else if (suffix == QLatin1String("xlsx"))
        *format = ExchangeFormat::Xlsx;
    else if (suffix == QLatin1String("dbf"))
        *format = ExchangeFormat::Dbase;
    else if (suffix == QLatin1String("xml"))
        *format = ExchangeFormat::XmlRowset;
    else
        return false;
    return true;
}

}  // namespace pelor
