// SPDX-License-Identifier: GPL-3.0-or-later
// The archive types of S_DALX as the archive-library manager defines them: the live types and
// their levels, adding (the lowest free CODE, taken with the row under one work lock), renaming
// and the logical deletion.
#pragma once

#include "core/Session.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

// The management modes by index, then "(无)".
const QStringList& GlmsNames();
// The name of a stored mode; any value outside 0 to 4 (200 in particular) names "(无)".
QString GetGlmsName(int glms);
inline constexpr int kNoGlms = 200;

struct ArchiveType {
    int Did = 0;
    int Code = 0;
    QString ChName;
    int Glms = kNoGlms;
    bool HasPrj = false;
    bool HasVol = false;
    bool HasCatTable = false;
    QString Bz;
};

// A level of a type: its node text, table, library kind and template of a new table.
struct ArchiveLevel {
    QString Text;
    QString Table;
    int Kind = 0;
    QString Template;  // "ProjectTemplate", "VolumeTemplate", "BoxTemplate", "FileTemplate"
};
// The levels the tree shows under a type, top down.
QList<ArchiveLevel> TypeLevels(const ArchiveType& type);
// The level of a node text of the type ("项目"; "案卷" or "盒"; otherwise "文件").
ArchiveLevel LevelOf(const ArchiveType& type, const QString& nodeText);

// The live types by DID; false when the query failed.
bool LiveArchiveTypes(Database& db, QList<ArchiveType>& types);
enum class TypeRead { Found, Missing, Failed };
TypeRead ReadArchiveType(Database& db, const QString& name, ArchiveType& type);

// The lowest code not held by any row, deleted ones included; -1 when the query fails.
int LowestFreeCode(Database& db);

// What the archive-type dialog hands in. GlmsIndex is the list index (5 is "(无)"), -1 none.
struct ArchiveTypeInput {
    QString Name;
    int GlmsIndex = -1;
    bool HasPrj = false;
    bool HasVol = false;
    bool HasCatTable = false;
    QString Bz;
};

// "确定" of the dialog in add mode: checks, the row with its code, then the per-type tables.
// False (message shown) keeps the dialog open; a failure of the tables leaves the row and
// answers true with *tablesMade false.
bool AddArchiveType(Session& s, const ArchiveTypeInput& in, ArchiveType& added, bool* tablesMade = nullptr);
// "确定" in edit mode: the name and the remark of the type now called oldName.
bool RenameArchiveType(Session& s, const QString& oldName, const ArchiveTypeInput& in);
// Asks, then marks the type deleted, drops its catalogue-tree rows and writes its recycle-bin
// row, all or nothing. False when it was not deleted (asked no, or failed with its message).
bool DeleteArchiveType(Session& s, const QString& name);

}  // namespace pelor
