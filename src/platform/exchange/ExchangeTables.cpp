// SPDX-License-Identifier: GPL-3.0-or-later
// The tables of an exchange file, so that a reader can offer or walk them before opening one.
#include "ExchangeFile.h"

#include "ExchangeText.h"
#include "XlsxPackage.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <freexl.h>
#include <mdbtools.h>

namespace pelor {

namespace {

// Lists table names by opening the file, copying the names out and closing it again before
// returning. ExchangeTableNames checks that the file exists, then picks a helper by format and
// leading bytes, with the same tests OpenExchangeReader uses, so a listed name goes to the
// matching reader. Each helper reports a failure through the error text it is handed.
QStringList sqliteTables(const QString& path, QString& error)
{
    static QAtomicInt counter;
    // Qt keeps connections in a registry by name, and adding a name twice replaces the earlier
    // connection. The atomic counter gives each call its own.
    const QString name = QStringLiteral("pelor-exchange-tables-%1").arg(counter.fetchAndAddRelaxed(1));
    QStringList out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // Listing must not change the file, nor create one if it vanishes after the existence
        // check.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            // The underscore is a wildcard in LIKE, hence the escape: sqlite_sequence is left out,
            // while a user table named sqlite2 stays. After a failed exec, next() is false and the
            // list stays empty.
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                                       "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid")))
                error = q.lastError().text();
            while (q.next())
                out << q.value(0).toString();
        }
        db.close();
    }
    // Must come after the block above: Qt warns that a connection is still in use if a
    // QSqlDatabase or QSqlQuery on it is alive.
    QSqlDatabase::removeDatabase(name);
    return out;
}

QStringList accessTables(const QString& path, QString& error)
{
    MdbHandle* mdb = mdb_open(exchange::LocalPath(path).constData(), MDB_NOFLAGS);
    if (!mdb) {
        error = QStringLiteral("不是可读的 Access 文件");
        return {};
    }
    QStringList out;
    if (!mdb_read_catalog(mdb, MDB_TABLE)) {
        error = QStringLiteral("Access 文件的目录无法读出");
    } else {
        for (unsigned i = 0; i < mdb->num_catalog; ++i) {
            // The entry belongs to the handle, so its name is copied into a QString before
            // mdb_close.
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
            if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
                out << QString::fromUtf8(entry->object_name);
        }
    }
    mdb_close(mdb);
    return out;
}

QStringList xlsSheets(const QString& path, QString& error)
{
    const void* handle = nullptr;
    if (freexl_open(exchange::LocalPath(path).constData(), &handle) != FREEXL_OK) {
        error = QStringLiteral("不是可读的 Excel 文件");
        return {};
    }
    unsigned int sheets = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    QStringList out;
    for (unsigned short i = 0; i < sheets; ++i) {
        // The name stays FreeXL's memory and is copied before the workbook is closed. A sheet
        // whose name cannot be read is left out.
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle, i, &name) == FREEXL_OK && name)
            out << QString::fromUtf8(name);
    }
    freexl_close(handle);
    return out;
}

QStringList xlsxSheets(const QString& path, QString& error)
{
    exchange::XlsxPackage pkg;
    if (!pkg.open(path)) {
        error = pkg.error();
        return {};
    }
    QStringList out;
    for (const auto& s : pkg.sheets())
        out << s.name;
    return out;
}

}  // namespace

QStringList ExchangeTableNames(ExchangeFormat format, const QString& path, QString* error)
{
    QString ignored;
    QString& e = error ? *error : ignored;
    // The helpers write the text only on failure, so a message from an earlier call would
    // otherwise look like a fault of this one.
    e.clear();
    if (!QFileInfo(path).isFile()) {
        e = QStringLiteral("文件不存在: ") + path;
        return {};
    }
    switch (format) {
    case ExchangeFormat::Database:
        if (exchange::FileHead(path, 16) == QByteArray("SQLite format 3\0", 16))
            return sqliteTables(path, e);
        return accessTables(path, e);
    case ExchangeFormat::Xlsx: return xlsxSheets(path, e);
    case ExchangeFormat::Xls:
        // A workbook saved as .xlsx under an .xls name is read all the same.
        if (exchange::FileHead(path, 2) == QByteArray("PK"))
            return xlsxSheets(path, e);
        return xlsSheets(path, e);
    // The name comes from the path, without opening the file. Only the last suffix is dropped:
    // roads.2020.dbf gives roads.2020.
    case ExchangeFormat::Dbase:
    case ExchangeFormat::XmlRowset:
        // The file is the one table.
        return {QFileInfo(path).completeBaseName()};
    }
    return {};
}

}  // namespace pelor
