// SPDX-License-Identifier: GPL-3.0-or-later
#include "dataexchange/conversion/FileSource.h"

#include "controls/exchange/ExchangeConnections.h"
#include "core/Database.h"
#include "core/WorkFolder.h"
#include "platform/exchange/ExchangeFile.h"

#include <QFile>
#include <QFileInfo>

namespace pelor {

namespace {

// Turns a chosen file into a table the conversion can query. Both listing and loading first settle
// the format through SourceFormat, where a .db counts only if its header is SQLite's. Loading then
// opens a reader on the chosen table and copies its rows in one transaction into a new SQLite work
// file. The caller gets that file's path, or an empty string with the error set.
const QString kConnectFailed = QStringLiteral("连接数据库失败.");

bool IsSqliteFile(const QString& path)
{
    QFile f(path);
    // The explicit length 16 keeps the closing zero byte in the comparison; a file shorter than 16
    // bytes compares unequal.
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// The reader's format of a source file; a .db is read as a database file when it is SQLite.
bool SourceFormat(const QString& path, ExchangeFormat* format)
{
    if (QFileInfo(path).suffix().compare(QLatin1String("db"), Qt::CaseInsensitive) == 0) {
        *format = ExchangeFormat::Database;
        return IsSqliteFile(path);
    }
    return ExchangeFormatOf(path, format);
}

bool IsWorkbook(ExchangeFormat f) { return f == ExchangeFormat::Xls || f == ExchangeFormat::Xlsx; }

QString Quoted(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

}  // namespace

QStringList FileDataSourceNames()
{
    return {QStringLiteral("MS Access Database"), QStringLiteral("dBASE Files"), QStringLiteral("Excel Files")};
}

bool IsFileDataSource(const QString& name) { return FileDataSourceNames().contains(name.trimmed()); }

QStringList FileSourceTables(const QString& path, QString* error)
{
    ExchangeFormat format{};
    QString ignored;
    QStringList tables;
    if (SourceFormat(path, &format))
        tables = ExchangeTableNames(format, path, &ignored);
    if (tables.isEmpty()) {
        *error = kConnectFailed;
        return {};
    }
    if (IsWorkbook(format)) {
        // Sheet "Sheet1" is listed as "Sheet1$"; SnapshotTableName takes the "$" off again before
        // the reader is opened.
        for (QString& t : tables)
            t += QLatin1Char('$');
    }
    return tables;
}

QString SnapshotTableName(const QString& listed)
{
    const int dollar = listed.indexOf(QLatin1Char('$'));
    return dollar < 0 ? listed : listed.left(dollar);
}

QString LoadFileSnapshot(const QString& path, const QString& table, QString* error)
{
    ExchangeFormat format{};
    if (!SourceFormat(path, &format)) {
        *error = kConnectFailed;
        return {};
    }
    const QString name = SnapshotTableName(table);
    auto reader = OpenExchangeReader(format, path, name, error);
    if (!reader)
        return {};
    // Created only after the reader has opened, so an unreadable source leaves no work file
    // behind.
    const QString file = CreateUniqueWorkFile(QStringLiteral("conversion.db"));
    if (file.isEmpty()) {
        *error = kConnectFailed;
        return {};
    }
    bool ok = false;
    {
        Database db;
        ConnectTarget target;
        target.kind = DbKind::Sqlite;
        target.driver = QStringLiteral("QSQLITE");
        target.databaseName = file;
        const QStringList columns = reader->columnNames();
        QStringList defs;
        QStringList marks;
        for (const QString& c : columns) {
            // Columns are declared without a type, so SQLite applies no type conversion to the
            // values stored.
            defs << Quoted(c);
            marks << QStringLiteral("?");
        }
        // The insert names no columns: each row's values must come in the order of columnNames().
        const QString insert = QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(Quoted(name), marks.join(QLatin1Char(',')));
        ok = db.open(target) && !columns.isEmpty()
            && db.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(Quoted(name), defs.join(QLatin1Char(',')))) && db.begin();
        QVariantList values;
        while (ok && reader->next(values))
            ok = db.exec(insert, values);
        // next() also returns false on a read error, so reader->error() decides whether the copy
        // is complete before the commit.
        ok = ok && reader->error().isEmpty() && db.commit();
        if (!ok)
            *error = reader->error().isEmpty() ? db.scrub(db.lastError()) : reader->error();
    }
    if (!ok) {
        QFile::remove(file);
        return {};
    }
    return file;
}

}  // namespace pelor
