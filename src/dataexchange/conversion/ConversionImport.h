// SPDX-License-Identifier: GPL-3.0-or-later
// The data-conversion import: source rows appended to the target grid's table one by one through
// the grid's dataset (its new-row values, checks and archival code as for a row typed in), all of
// them in one transaction that commits only after the last row, with a progress box that can
// cancel. Three kinds: the grid import (from the source grid), the plain import (from the source
// statement), where any failing row undoes the whole import, and the logged import, where a
// failing row is written to DateError.ini and the others go on.
#pragma once

#include "dataexchange/conversion/ConversionTargets.h"
#include "dataexchange/conversion/FieldMapping.h"

#include <QList>
#include <QString>

#include <optional>

namespace pelor {

class ArchiveGrid;
class ConversionRows;
class Database;
class Progress;
struct Session;

enum class ImportKind { Grid, Plain, Logged };

struct ImportOptions {
    ImportKind kind = ImportKind::Plain;
    TNodeInfo target;              // the chosen target node: the log rows' library code and name
    MappingPairs pairs;            // (source field, target CHNAME)
    std::optional<int> range;      // 数据范围: 0 归档后库, 1 归档前库; none when not chosen
    QString fonds;                 // the fonds chosen in the wizard (the grid's Aqzh)
    bool stamp = false;            // stamp CREATOR, CREATETIME, BMID and QZH
    QString creator;
    QString bmid;
    QString qzh;
    bool selectedOnly = false;
    // The grid import's source table and connection, where a source field missing from the
    // source grid is looked for by its Chinese name.
    QString sourceTable;
    Database* source = nullptr;
};

struct ImportOutcome {
    enum class Result { Committed, Failed, Cancelled, NothingSelected };
    Result result = Result::Failed;
    int imported = 0;
    QList<qint64> dids;      // of the rows committed, in row order
    QList<int> failedRows;   // logged import: the positions (from 1) of the rows left out
    bool committed() const { return result == Result::Committed; }
};

// The name of the bad-row file of the logged import, in the program folder.
inline QString DateErrorFileName() { return QStringLiteral("DateError.ini"); }

// Runs one import into the grid's table (the grid loaded on it). Tells what the import tells
// ("成功导入 …", "导入数据失败,请重试.", the roll-back question of the grid import) once no
// transaction is open, and writes its log rows.
ImportOutcome RunConversionImport(Session& session, ArchiveGrid& target, ConversionRows& rows, Progress& progress,
                                  const ImportOptions& options);

}  // namespace pelor
