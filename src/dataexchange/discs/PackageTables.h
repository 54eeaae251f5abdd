// SPDX-License-Identifier: GPL-3.0-or-later
// The tables of a disc's exchange database and which rows each step brings: the disc-package
// wizard writes the structure of the set, the browser adds the chosen records. Kept as data; the
// wizard's list is turned into the statements its table copy runs.
#pragma once

#include "core/Database.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace pelor {

// For which tables an entry stands.
enum class PackageScope {
    Once,          // the table named
    PerType,       // name with %1 for each archive type code
    WithProjects,  // the same, for the types with projects (S_DALX.HASPRJ = 1)
    WithVolumes,   // the same, for the types with volumes (HASVOL = 1)
    CodeTables,    // every TBLENNAME of S_ALL with TBLTYPE=2 except P_ZTC; name: %1 or F_%1
};

// Which rows a step copies.
enum class PackageRows {
    Not,             // the step leaves the table alone
    All,             // every row
    Structure,       // none: the table's columns only
    CurrentUser,     // the current user's row (USERCODE)
    ChosenNode,      // the chosen catalogue node and its ancestors
    ChosenRecords,   // the records chosen in the browser
    ChosenEfiles,    // the live electronic files (STATUS=0) of the chosen file records
};

struct PackageTable {
    const char* name;
    PackageScope scope;
    PackageRows wizard;
    PackageRows browser;
};

// Every entry, in the order the wizard copies them.
const QList<PackageTable>& PackageTables();

// One statement of the wizard's table copy.
struct PackageStatement {
    QString sql;
    QVariantList binds;
};

// The wizard's statements over the archive types of "SELECT CODE FROM S_DALX WHERE STATUS=0"
// and the code tables of S_ALL. False with error when the catalogue cannot be read.
bool WizardStatements(Database& db, const QString& userCode, QList<PackageStatement>& out, QString& error);

}  // namespace pelor
