// SPDX-License-Identifier: GPL-3.0-or-later
// A field-definition grid over a fresh database of each kind, and probes of what the server
// made of a table.
#pragma once

#include "controls/fielddef/FieldDefGrid.h"
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/schema/SchemaBuilder.h"
#include "fielddef_helpers.h"
#include "schema_probe.h"
#include "support/TestDatabase.h"

#include <memory>

namespace pelor::test {

class FieldDefDbTest : public DbTest {
protected:
    // A new grid on the table, as an owning window sets it up (ClearRows before loading).
    FieldDefGrid& grid(const QString& table, std::function<void(FieldDefGrid&)> onNew = {},
                       int mode = 0)
    {
        m_grid = std::make_unique<FieldDefGrid>(session());
        m_grid->Connection = &db();
        m_grid->TableName = table;
        m_grid->ManagementMode = mode;
        m_grid->OnNewTable = std::move(onNew);
        m_grid->ClearRows();
        m_grid->LoadDefinition();
        return *m_grid;
    }
    bool hasIndex(const QString& index)
    {
        return db().scalar(db().dialect().indexCountStatement(), {index}).toInt() > 0;
    }
    QStringList columnNames(const QString& table)
    {
        QStringList out;
        for (const ColumnInfo& c : ReadColumns(db(), table))
            out.append(c.name.toUpper());
        return out;
    }
    ColumnInfo column(const QString& table, const QString& name)
    {
        for (const ColumnInfo& c : ReadColumns(db(), table))
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                return c;
        return {};
    }
    QString shown() const { return prompter.texts().join(" | "); }

    std::unique_ptr<FieldDefGrid> m_grid;
};

}  // namespace pelor::test
