// SPDX-License-Identifier: GPL-3.0-or-later
// What the transfer-in wizard reads of an archive type on either side: its levels, the tables a
// level's code names, and the field catalogue of a level. A package is outside data: its type
// codes go into table names only when they are plain digits.
#pragma once

#include <QList>
#include <QString>

namespace pelor {

class Database;

// The three levels of an archive type, in the order of the mapping pages.
enum class TransferLevel { Project = 0, Volume = 1, File = 2 };

// "D_Prj", "D_Vol" or "D_File" followed by the code: the level's data table.
QString LevelTable(TransferLevel level, const QString& code);

// A type code that may become part of a table name: digits only.
bool IsTypeCode(const QString& code);

// The archive types of a database: "SELECT * FROM S_DALX" of the types not deleted, ordered by
// CODE. A table with a DELTOR column keeps the rows without one; otherwise the live rows
// (STATUS=0). CHNAME and CODE, item for item.
struct ArchiveTypeList {
    QList<QString> names;
    QList<QString> codes;
};
bool ReadArchiveTypes(Database& db, ArchiveTypeList& out, QString* error = nullptr);

// The levels of one archive type by its CODE; false when the code is no plain code, or the row
// cannot be read.
struct TypeLevels {
    int hasPrj = 0;
    int hasVol = 0;
};
bool ReadTypeLevels(Database& db, const QString& code, TypeLevels& out);

// One row of a field catalogue: FIELDNAME and CHNAME, trimmed.
struct CatalogueField {
    QString fieldName;
    QString chName;
};
// Every row of F_<level table>, in the order the catalogue returns them; false when the table
// cannot be read.
bool ReadLevelCatalogue(Database& db, TransferLevel level, const QString& code, QList<CatalogueField>& out);

}  // namespace pelor
