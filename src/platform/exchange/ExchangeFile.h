// SPDX-License-Identifier: GPL-3.0-or-later
// Files of other programs that rows are exchanged through: a database file (written as SQLite,
// read as SQLite or as a real Access file), an Excel workbook (.xlsx written; .xls and .xlsx
// read), a dBASE table and an XML persisted rowset. Every kind is one table of typed columns:
// a writer makes it and appends rows, a reader tells its column names and hands out its rows in
// order, so the callers never know which kind they talk to.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace pelor {

enum class ExchangeType {
    Counter,   // numbered 1, 2, … by the writer; the value given is not read
    Text,
    Integer,
    Float,
    DateTime,  // a dBASE file keeps the date only
};

struct ExchangeColumn {
    QString name;
    ExchangeType type = ExchangeType::Text;
    // Text: the longest value (characters; dBASE: GBK bytes), 0 for unbounded text.
    int width = 0;
};

enum class ExchangeFormat { Database, Xlsx, Xls, Dbase, XmlRowset };

class ExchangeWriter {
public:
    virtual ~ExchangeWriter() = default;
    // Makes the table (a workbook's sheet) in the new file; false with error().
    virtual bool createTable(const QString& table, const QList<ExchangeColumn>& columns) = 0;
    // One value per column, in their order; a null value leaves the cell empty.
    virtual bool appendRow(const QVariantList& values) = 0;
    // Finishes the file; false (with error()) when it could not be written whole.
    virtual bool close() = 0;
    // Gives the file up: closed and deleted.
    virtual void discard() = 0;
    QString error() const { return m_error; }

protected:
    QString m_error;
};

class ExchangeReader {
public:
    virtual ~ExchangeReader() = default;
    virtual QStringList columnNames() const = 0;
    // The number of rows, -1 when the kind cannot tell without reading them.
    virtual int rowCount() const = 0;
    // The next row into values (one per column); false at the end or on a fault (error() set).
    virtual bool next(QVariantList& values) = 0;
    // Back before the first row.
    virtual bool rewind() = 0;
    QString error() const { return m_error; }

protected:
    QString m_error;
};

// A new file of the format at path: an existing workbook, dBASE or XML file is replaced when the
// table is made; a database file gets the table beside the ones it holds.
// Database, Xlsx, Dbase and XmlRowset are written.
std::unique_ptr<ExchangeWriter> CreateExchangeWriter(ExchangeFormat format, const QString& path);

// Opens the table of a file for reading: a database file's table of that name (SQLite, or an
// Access file through mdbtools), a workbook's sheet of that name, a dBASE file (the table is the
// file), an XML rowset (the table is not read). Null with *error set when it cannot be opened.
std::unique_ptr<ExchangeReader> OpenExchangeReader(ExchangeFormat format, const QString& path,
                                                   const QString& table, QString* error);

// The tables a file holds, in the file's order: the user tables of a database file (SQLite by its
// catalogue, a real Access file through mdbtools; system tables left out), the sheets of a
// workbook, the one table of a dBASE file or XML rowset (its base name). Empty with *error set
// when the file cannot be read as the format.
QStringList ExchangeTableNames(ExchangeFormat format, const QString& path, QString* error);

// Field names as a dBASE file keeps them: at most 10 GBK bytes, cut at a character boundary.
QString DbaseFieldName(const QString& name);

}  // namespace pelor
