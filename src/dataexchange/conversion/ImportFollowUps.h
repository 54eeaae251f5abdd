// SPDX-License-Identifier: GPL-3.0-or-later
// What runs after a data-conversion import has committed: the imported volume and file rows
// linked to their parent rows by the link pairs of the mapping, and the roll-up of the files'
// values into the volumes that received files. Each statement runs on its own, outside the
// import's transaction.
#pragma once

#include "dataexchange/conversion/FieldMapping.h"

#include <QList>
#include <QString>

namespace pelor {

class Database;
class Progress;
struct Session;

struct LinkOptions {
    QString childTable;   // the import's target
    QString parentTable;  // empty: the target has no parent level
    MappingPairs links;   // (child FIELDNAME, parent FIELDNAME)
    int range = 0;        // the parents' ATTR: 0 归档后库, 1 归档前库
    QString fonds;        // the parents' QZH
    QList<qint64> dids;   // the rows this import committed
};

// Links each imported row still without a parent (PID -1) to the one live parent of the range
// and fonds whose link fields hold the row's values; a row that matches none, or several, keeps
// -1. True after "数据关联上级完成!"; false without a parent level or link pair (nothing told)
// and after "数据关联更新失败!" when a field is not catalogued or a statement failed.
bool LinkImportedRows(Session& session, const LinkOptions& options);

// Whether a file target's type has volumes to roll up into.
bool HasVolumeLevel(Session& session, const QString& fileTable);

// Rolls the files' values up into the volumes of the imported file rows by the type's
// correspondence rules, with each volume's count of live files in its 文件件数 field, in lists
// of 500 volumes; a list whose statement failed gets no count. The busy window shows while it
// runs; "根据字段对应关系设定执行更新完成！" once done. Nothing happens (and nothing is told) when
// no imported row has a volume or the type has no rules. False when a statement failed.
bool RollUpImportedVolumes(Session& session, const QString& fileTable, const QList<qint64>& dids, Progress& busy);

// The roll-up rules of the type evaluated over these volumes: the one place the import calls
// the shared set evaluator (RollUpVolumes), with the import's rule words.
bool RecomputeImportedVolumes(Database& db, int typeCode, const QList<int>& volumes);

}  // namespace pelor
