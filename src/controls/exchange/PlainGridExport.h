// SPDX-License-Identifier: GPL-3.0-or-later
// Saving what a plain data grid shows as a file: its visible columns and all its rows, as one
// table of a new database file or as a workbook.
#pragma once

#include "ExchangeConnections.h"
#include "platform/FileChoice.h"
#include "platform/Progress.h"

#include <QString>
#include <QVariant>

namespace pelor {

// What the export reads of a grid: its columns (field name, FIELDTYPE code, shown or hidden)
// and the values of its rows.
class PlainGrid {
public:
    virtual ~PlainGrid() = default;
    virtual int columnCount() const = 0;
    virtual QString fieldName(int column) const = 0;
    // 1 text, 3 integer, 6 float, 11 date and time; any other code for other kinds.
    virtual int fieldType(int column) const = 0;
    virtual bool columnVisible(int column) const = 0;
    virtual int rowCount() const = 0;
    virtual QVariant value(int row, int column) const = 0;
    // The grid stops redrawing while its rows are read (and starts again).
    virtual void suspendUpdates(bool suspend) { (void)suspend; }
};

// Asks for the file and writes the grid's visible columns and rows into the table tableName:
// a database file (".mdb"), a workbook (".xlsx"); under any other name the rows go to a private
// work file that is deleted at the end. 1 when the dialog was cancelled or the export finished,
// 0 when the file could not be made or opened, -1 when the table could not be made or a row not
// written (the reason in *error) or the user stopped it (error empty), the file deleted then.
// options is not read.
int ExportGridToFile(PlainGrid& grid, const QString& options, const QString& tableName, FileChoice& files,
                     Progress& progress, QString* error = nullptr);

// An empty database file in place of any file of that name; false on any error.
bool CreateAccessFile(const QString& fileName);
// A connection to a database file; false with the reason in message.
bool OpenAccessConnection(ExchangeConnection* connection, const QString& fileName, QString& message);

}  // namespace pelor
