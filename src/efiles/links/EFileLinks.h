// SPDX-License-Identifier: GPL-3.0-or-later
// Linking files that were copied by other means into folders named after the records'
// archival codes: <root>/<first 8 characters of KEYWORD>/<files>. Each file becomes an index
// row of the record without being uploaded again; text files (.TXT) are passed over.
#pragma once

#include <QString>

namespace pelor {

struct Session;
class Progress;

// The sequence text of a JNSXH value: at least 3 digits, "0" on the left; empty gives "001",
// a text that is no number "001".
QString SequenceText(const QString& jnsxh);

// The index table of a record table: D_FILE3 gives E_FILE3 (upper-cased).
QString IndexTableOf(const QString& recordTable);

// The folder name of a record: the first 8 characters of its KEYWORD, as the index rows'
// PATHNAME holds them (followed there by "\").
QString LinkFolderKey(const QString& keyword);

struct LinkResult {
    bool ok = true;
    int rowsMade = 0;
    QString error;  // the database's message when ok is false
};

// Links every live record (STATUS=0) of recordTable from its folder under root, with PZM
// configName. Records are read in pages by DID; a file already indexed under the same PATHNAME
// and EFILENAME is not added again, so a second run adds nothing. Records whose folder held a
// file get ATTACHED 1. Each page is one transaction; a database error ends the run.
LinkResult LinkRecordFolders(Session& s, const QString& recordTable, const QString& configName, const QString& root,
                             Progress& progress);

}  // namespace pelor
