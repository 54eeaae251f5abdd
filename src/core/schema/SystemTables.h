// SPDX-License-Identifier: GPL-3.0-or-later
// Definition routines of the tables in the data: each makes its table with its catalogue rows
// and writes the table's standard rows, and answers whether the table was made. Running one
// again drops and recreates its table empty.
#pragma once

#include "core/schema/SchemaBuilder.h"
#include "core/schema/SuperUser.h"
#include "core/schema/TableDefs.h"

namespace pelor {

// Any table by its name as the data writes it ("S_MLS", "D_DHGZ{code}" with "code" and
// "typename"); standard rows that the data leaves to the caller are not written here.
bool DefineTable(SchemaBuilder& builder, const QString& name, const TableParams& params = {});
// Takes a table that exists with its rows into the catalogue as it stands: its S_ALL row, and
// its field catalogue when that is missing. The table itself is not touched.
bool AdoptTable(SchemaBuilder& builder, const QString& name, const TableParams& params = {});
// The standard rows that the data leaves to the caller (the document-library list after all
// document tables). True when every row was written.
bool WriteCallerSeedRows(SchemaBuilder& builder, const QString& name,
                         const TableParams& params = {});

// The user table with the super user ROOT. The initial password is settled first: when it is
// missing and the user cancels the ask, nothing is touched and the answer is false; the answer is
// also false when the super user cannot be written.
bool DefineUserTable(SchemaBuilder& builder, const SuperUserPasswordSource& password);

// The routines other modules call by name.
inline bool DefineCodeFieldTable(SchemaBuilder& b)
{
    return DefineTable(b, QStringLiteral("S_TBLCODE"));
}
inline bool DefineIndexWordTable(SchemaBuilder& b)
{
    return DefineTable(b, QStringLiteral("S_ZDSYFLH"));
}
inline bool DefineRoleTable(SchemaBuilder& b)
{
    return DefineTable(b, QStringLiteral("S_ROLE"));
}
inline bool DefineUserRoleTable(SchemaBuilder& b)
{
    return DefineTable(b, QStringLiteral("S_USERROLE"));
}
inline bool DefineRoleRightTable(SchemaBuilder& b)
{
    return DefineTable(b, QStringLiteral("S_ROLERIGHT"));
}
inline bool DefineFunctionTable(SchemaBuilder& b)
{
    return DefineTable(b, QStringLiteral("S_XTGN"));
}
inline bool DefineFixedRightTable(SchemaBuilder& b)
{
    return DefineTable(b, QStringLiteral("S_DAOPER"));
}
inline bool DefineRuleRightTable(SchemaBuilder& b)
{
    return DefineTable(b, QStringLiteral("S_GZOPER"));
}
inline bool DefineDefaultRightTable(SchemaBuilder& b)
{
    return DefineTable(b, QStringLiteral("S_MROPER"));
}
inline bool DefineTempRightTable(SchemaBuilder& b)
{
    return DefineTable(b, QStringLiteral("S_TMPRIGHT"));
}
inline bool DefineAdminLogTable(SchemaBuilder& b)
{
    return DefineTable(b, QStringLiteral("S_CREATEAdminLOG"));
}
inline bool DefinePushLogTable(SchemaBuilder& b)
{
    return DefineTable(b, QStringLiteral("S_SetDateInfo"));
}
inline bool DefineInfoLibraryTable(SchemaBuilder& b)
{
    return DefineTable(b, QStringLiteral("Z_ZHKGL"));
}

}  // namespace pelor
