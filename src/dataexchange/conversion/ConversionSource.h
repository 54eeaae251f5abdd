// SPDX-License-Identifier: GPL-3.0-or-later
// The source side of the conversion wizard: the data sources (unixODBC's, then the three file
// sources), the databases of the chosen one, its tables, the test of the connection, and the
// chosen table opened as the source connection the grids and the import read. A file's table is
// read once into a SQLite snapshot that stands for the source from then on.
#pragma once

#include "platform/odbc/OdbcSources.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace pelor {

class Database;
struct Session;

struct SourceOutcome {
    QString message;     // empty when it went well
    bool warning = false;  // shown as a warning rather than an information
    bool ok() const { return message.isEmpty(); }
};

class ConversionSource {
public:
    explicit ConversionSource(Session& session);
    ~ConversionSource();

    // ComboBox1: the ODBC data sources, then "MS Access Database", "dBASE Files", "Excel Files".
    void listDataSources();
    const QList<OdbcDataSource>& dataSources() const { return m_sources; }
    QStringList dataSourceNames() const;

    // Choosing a data source empties the databases and tables and offers the databases of a
    // server driver, or the file button of a file driver.
    SourceOutcome chooseDataSource(int index);
    bool fileButtonShown() const { return m_fileButton; }
    const QStringList& databases() const { return m_databases; }

    // Choosing a database connects to it and lists its tables.
    SourceOutcome chooseDatabase(const QString& database);
    // The file button's choice: a SQLite file into DATABASE for a SQLite driver, otherwise a
    // file read through the exchange readers; a .dbf gives its folder and its name.
    SourceOutcome chooseFile(const QString& path);
    const QStringList& tables() const { return m_tables; }
    QString database() const { return m_database; }

    SourceOutcome testConnection();

    // Opens the table as the source: its fields, its row count, and whether it carries this
    // system's field catalogue (the grid mode).
    SourceOutcome openTable(const QString& table);
    QString table() const { return m_table; }
    QStringList fieldNames() const { return m_fields; }
    int rowCount() const { return m_rowCount; }
    bool carriesCatalogue() const { return m_catalogue; }
    // "源数据 共 n 条" while a table is open, else "源数据".
    QString rowsLabel() const;
    // "select * from" the table quoted by the source's driver (a worksheet up to its "$").
    QString selectStatement() const;
    QString quotedTable() const;
    // The preview's connection string, statement and "[db].[t] 表" (empty without a database).
    QString previewConnString() const;
    QString previewName() const;

    Database* source() { return m_db.get(); }
    // The driver's text of the last failed connection, the password scrubbed from it.
    QString lastError() const { return m_lastError; }
    // The source connection's project connection string (the grids and the preview open it).
    QString sourceConnString() const;

private:
    bool connect(const QString& connString);
    QString odbcString(const QString& database) const;
    void closeSource();
    QString selectTableName() const;

    Session& m_session;
    QList<OdbcDataSource> m_sources;
    int m_index = -1;
    bool m_fileButton = false;
    QStringList m_databases;
    QStringList m_tables;
    QString m_database;
    QString m_file;      // the file of a file source
    QString m_snapshot;  // the SQLite snapshot of a file source's table
    QString m_table;
    QStringList m_fields;
    int m_rowCount = -1;
    bool m_catalogue = false;
    std::unique_ptr<Database> m_db;
    QString m_lastError;
};

}  // namespace pelor
