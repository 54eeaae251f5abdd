// SPDX-License-Identifier: GPL-3.0-or-later
// The exchange of a classification table with other programs' files through the table FLB: an
// Access-style database file, a workbook or a dBASE table, one row per class.
#pragma once

#include <QString>

namespace pelor {

class ClassificationTables;
class FileChoice;

// Writes every class of the chosen type to a file the user names; nothing is written when a
// class does not fit FLB. True when written.
bool ExportClassTable(ClassificationTables& tables, FileChoice& files);
// Replaces the type's classes by the rows of a file the user names, in one transaction: a
// failure leaves the old classes. True when imported.
bool ImportClassTable(ClassificationTables& tables, FileChoice& files);

}  // namespace pelor
