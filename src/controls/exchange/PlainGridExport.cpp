// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlainGridExport.h"

#include "core/WorkFolder.h"

#include <QFile>
#include <QFileInfo>

namespace pelor {

namespace {

// Asks for a target file, turns the grid's visible columns into a column list and passes the rows
// one by one to an ExchangeWriter. The variable result steers the run: it starts at 1, becomes 0
// when the file cannot be made or opened and -1 when the table or a row fails or the user stops,
// and any value but 1 ends the row loop. Once the grid's updates are suspended there is no early
// return, so every path passes the clean-up at the end.
const char* kFilter = "Access文件 (*.mdb);;Excel文件 (*.xlsx)";

ExchangeColumn columnOf(const QString& name, int fieldType)
{
    switch (fieldType) {
    case 3: return {name, ExchangeType::Integer, 0};
    case 6: return {name, ExchangeType::Float, 0};
    case 11: return {name, ExchangeType::DateTime, 0};
    default: return {name, ExchangeType::Text, 100};  // text, and every other kind as its text
    }
}

}  // namespace

bool CreateAccessFile(const QString& fileName) { return CreateMdbFile(fileName); }

bool OpenAccessConnection(ExchangeConnection* connection, const QString& fileName, QString& message)
{
    return ConnectMdb(connection, fileName, message);
}

int ExportGridToFile(PlainGrid& grid, const QString& options, const QString& tableName, FileChoice& files,
                     Progress& progress, QString* error)
{
    (void)options;
    QString ignored;
    // The caller may pass no error string; the reasons then go to a local one. Clearing it first
    // leaves it empty for a cancel or a stop.
    QString& fault = error ? *error : ignored;
    fault.clear();
    const auto file = files.saveFileName(QStringLiteral("导出数据"), QString::fromUtf8(kFilter));
    if (!file)
        return 1;
    const int total = grid.rowCount();
    grid.suspendUpdates(true);
    // Only these two extensions, written so, make a file; under any other name the rows go to
    // a work file of the user's own.
    const QString suffix = QFileInfo(*file).suffix();
    const bool excel = suffix == QLatin1String("xlsx");
    QString target = *file;
    QString workFile;
    if (!excel && suffix != QLatin1String("mdb")) {
        workFile = CreateUniqueWorkFile(QStringLiteral("temp.mdb"));
        target = workFile;
    }
    int result = 1;
    std::unique_ptr<ExchangeWriter> writer;
    // Three steps of preparation and one for each row: row r reports r + 4, so the last of 10 rows
    // (r = 9) reports 13, the total.
    progress.start(QString(), total + 3);
    ExchangeConnection connection;
    QString message;
    const bool made = !target.isEmpty() && (excel || CreateAccessFile(target));
    if (made)
        progress.update(1);
    if (!made || (!excel && !OpenAccessConnection(&connection, target, message))) {
        result = 0;
    } else {
        progress.update(2);
        writer = CreateExchangeWriter(excel ? ExchangeFormat::Xlsx : ExchangeFormat::Database, target);
        // The counter column comes first and has no grid column behind it, so columns is one
        // longer than shown. Grid column shown[k] goes to values[k + 1], and values[0] stays null.
        QList<ExchangeColumn> columns{{QStringLiteral("序号"), ExchangeType::Counter, 0}};
        QList<int> shown;
        for (int c = 0; c < grid.columnCount(); ++c) {
            if (grid.columnVisible(c)) {
                columns.append(columnOf(grid.fieldName(c), grid.fieldType(c)));
                shown.append(c);
            }
        }
        if (!writer->createTable(tableName, columns)) {
            fault = writer->error();
            result = -1;
        } else {
            progress.update(3);
            QVariantList values(columns.size());
            for (int r = 0; r < total && result == 1; ++r) {
                progress.setDetail(QStringLiteral("%1/%2").arg(r + 1).arg(total));
                for (int k = 0; k < shown.size(); ++k)
                    values[k + 1] = grid.value(r, shown[k]);
                if (!writer->appendRow(values)) {
                    fault = writer->error();
                    // A stop by the user gives -1 like a failed write, but leaves fault empty;
                    // that is how the caller tells them apart.
                    result = -1;
                } else if (!progress.update(r + 4)) {
                    result = -1;
                }
            }
            // The export counts as finished only when close succeeds too; a failed close is
            // discarded like a failed row.
            if (result == 1 && !writer->close()) {
                fault = writer->error();
                result = -1;
            }
        }
        if (result != 1)
            writer->discard();
    }
    // Clean up in every case.
    progress.finish();
    grid.suspendUpdates(false);
    if (!workFile.isEmpty())
        QFile::remove(workFile);
    return result;
}

}  // namespace pelor
