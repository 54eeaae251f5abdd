// SPDX-License-Identifier: GPL-3.0-or-later
// A database with the tables the archive data grid reads (the table catalogue, the users, code
// fields, sort fields and roll-up rules) and a volume table D_VOL1 and a file table D_FILE1 shaped
// as the templates of new archive tables make them.
#pragma once

#include "controls/grid/ArchiveGrid.h"
#include "core/schema/SchemaBuilder.h"
#include "support/TestDatabase.h"

#include <memory>

namespace pelor::test {

class GridDb : public DbTest {
protected:
    void SetUp() override;

    // Makes a catalogued table from (FIELDNAME, CHNAME, FIELDTYPE, FCATTR) rows, DID its key.
    void makeTable(const QString& name, const QList<FieldDef>& fields);
    // The system columns every archive table carries, then the given user columns.
    static QList<FieldDef> archiveColumns(const QList<FieldDef>& user, bool attached);
    static FieldDef column(const char* name, const char* chName, int type, int length = 0,
                           int fcAttr = 0);
    // A volume or file row.
    void addRow(const QString& table, int did, int pid, const QString& qzh, const QString& title,
                const QString& keyword = {}, int status = 0);
    // The tables a save of a row reads (roll-up rules, secrecy and retention codes).
    void defineSaveTables();
    // A switch in 设置.ini.
    void setting(const QString& section, const QString& key, const QString& value);
    // A grid on a table, logged in as user.
    std::unique_ptr<ArchiveGrid> grid(const QString& table, const QString& user = QStringLiteral("ROOT"));

    std::unique_ptr<SchemaBuilder> builder;
};

}  // namespace pelor::test
