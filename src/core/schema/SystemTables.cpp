// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemTables.h"

#include "core/DbRoutines.h"
#include "core/schema/Seeds.h"

namespace pelor {

namespace {

// The definition with its placeholders filled; false (with the creation box) when there is none
// or they cannot be filled, so that no statement is built from an unchecked name.
bool instantiate(SchemaBuilder& b, const QString& name, const TableParams& params, TableDef& out)
{
    const TableDef* def = b.definitions().find(name);
    if (def && Instantiate(*def, params, out))
        return true;
    ReportCreationFailure(b.session().prompter,
                          def ? FillPlaceholders(def->caption, params) : name);
    return false;
}

}  // namespace

bool DefineTable(SchemaBuilder& builder, const QString& name, const TableParams& params)
{
    TableDef def;
    if (!instantiate(builder, name, params, def))
        return false;
    bool made = builder.CreateTable(def);
    const SeedSet* seeds = builder.definitions().seeds(name);
    if (!seeds || seeds->when == SeedWhen::Caller || (seeds->when == SeedWhen::Made && !made))
        return made;
    const bool written = WriteSeedRows(builder.session(), def, *seeds, params);
    if (!written && seeds->onFailure == SeedFailure::Fail)
        made = false;
    return made;
}

bool AdoptTable(SchemaBuilder& builder, const QString& name, const TableParams& params)
{
    TableDef def;
    if (!instantiate(builder, name, params, def))
        return false;
    builder.ClearFieldDefs();
    for (const auto& f : def.fields)
        if (!builder.AddFieldDef(f))
            return false;
    if (!builder.RegisterCatalogTable(def.name, def.caption, def.tblAttr, def.tblType, def.catalogue))
        return false;
    return TableExists(builder.session().db(), def.catalogue)
           || builder.FillFieldDefTable(def.catalogue);
}

bool WriteCallerSeedRows(SchemaBuilder& builder, const QString& name, const TableParams& params)
{
    const SeedSet* seeds = builder.definitions().seeds(name);
    const TableDef* tmpl = builder.definitions().find(name);
    TableDef def;
    if (!seeds || !tmpl || !Instantiate(*tmpl, params, def))
        return false;
    return WriteSeedRows(builder.session(), def, *seeds, params);
}

bool DefineUserTable(SchemaBuilder& builder, const SuperUserPasswordSource& password)
{
    const std::optional<QString> stored =
        InitialSuperUserPassword(builder.session().prompter, password);
    if (!stored)
        return false;
    const QString name = QStringLiteral("S_USER");
    if (!DefineTable(builder, name))
        return false;
    // Without the super user nobody could log in to the new database: that is a failure.
    return WriteCallerSeedRows(builder, name, {{QStringLiteral("password"), *stored}});
}

}  // namespace pelor
