// SPDX-License-Identifier: GPL-3.0-or-later
#include "FlowTables.h"

#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/Session.h"
#include "core/schema/SchemaBuilder.h"
#include "workflow/flows/FlowPublic.h"

namespace pelor {

namespace {

// Describes the flow tables in one list and derives from it both the statements that create them
// and the length limits that are checked before writing. tableRows holds the raw rows,
// FlowTableDefs turns them into definitions, and FlowTableLengths builds the limits from those.
// EnsureFlowTable creates a table that is not there yet. The derived lists are function-local
// statics, so each is built on first use, after the one it depends on, whichever function is
// called first.
constexpr int kText = 1;
constexpr int kInt = 3;
constexpr int kDateTime = 11;
constexpr int kLargeObject = 15;

// The length is 0 for numbers, dates and large objects; only text columns give one.
struct ColumnRow {
    const char* name;
    int type;
    int length;
    bool notNull;
};

// The key is empty for FLOWUSERLIST, where no single column identifies a row: a flow and an
// activity repeat for each approver.
struct TableRow {
    const char* name;
    const char* key;
    const char* failureText;
    QList<ColumnRow> columns;
};

// The columns in creation order: name, field-type code, length, NOT NULL.
const QList<TableRow>& tableRows()
{
    // A length changed here reaches both the create statement and the length checks, but not a
    // table that already exists, since EnsureFlowTable leaves that one as it is. The GUID columns
    // have room for exactly the 32 digits NewGuidKey makes.
    static const QList<TableRow> rows = {
        {"FLOWDEF", "GUID", "创建流程表出错，请重新登录系统！",
         {{"GUID", kText, 32, true}, {"QZH", kText, 32, true}, {"CODE", kText, 32, true},
          {"NAME", kText, 32, true}, {"LIBCODE", kInt, 0, true}, {"SORTID", kInt, 0, true},
          {"INI", kLargeObject, 0, false}, {"FILTERSQL", kText, 2000, false},
          {"FILTERCHNSQL", kText, 2000, false}, {"KIND", kText, 16, true}}},
        {"FLOWUNITDEF", "GUID", "创建流程环节表出错，请重新登录系统！",
         {{"GUID", kText, 32, true}, {"PARENTGUID", kText, 32, true}, {"NEXTGUID", kText, 32, true},
          {"NAME", kText, 32, true}, {"KIND", kText, 10, true}, {"OWNERGUID", kText, 32, true},
          {"FLOWSTYLE", kInt, 0, true}, {"CANENDFLOW", kInt, 0, true}, {"DATADEPT", kInt, 0, true},
          {"USERDEPT", kInt, 0, true}}},
        {"FLOWUSERLIST", "", "创建流程审批用户表出错，请重新登录系统！",
         {{"FLOWGUID", kText, 32, true}, {"TASKGUID", kText, 32, true}, {"USERCODE", kText, 32, true}}},
        {"S_TMPFLOW", "GUID", "创建赋权申请流程表出错，请重新登录系统！",
         {{"GUID", kText, 32, true}, {"PID", kInt, 0, true}, {"QZH", kText, 32, true},
          {"FLOWGUID", kText, 32, true}, {"STATUS", kText, 16, true}, {"USERCODE", kText, 32, false},
          {"OPERDATE", kDateTime, 0, false}, {"DT", kDateTime, 0, true}}},
        {"S_TMPFLOWUNIT", "GUID", "创建赋权申请环节表出错，请重新登录系统！",
         {{"GUID", kText, 32, true}, {"PID", kInt, 0, true}, {"FLOWGUID", kText, 32, true},
          {"TASKGUID", kText, 32, true}, {"STATUS", kText, 16, true}, {"DT", kDateTime, 0, true}}},
        {"S_TMPMSG", "GUID", "创建赋权信息表出错，请重新登录系统！",
         {{"GUID", kText, 32, true}, {"PID", kInt, 0, true}, {"TASKGUID", kText, 32, true},
          {"USERCODE", kText, 32, false}, {"RESULT", kInt, 0, false}, {"PS", kText, 256, false},
          {"PSDATE", kDateTime, 0, false}, {"DT", kDateTime, 0, false}, {"ISVALID", kInt, 0, true}}},
    };
    return rows;
}

FlowTableDef fromRow(const TableRow& row)
{
    FlowTableDef def;
    def.name = QLatin1String(row.name);
    def.key = QLatin1String(row.key);
    // The messages are Chinese and need decoding from UTF-8; the table and column names are plain
    // ASCII.
    def.failureText = QString::fromUtf8(row.failureText);
    for (const ColumnRow& c : row.columns) {
        FieldDef f = TextField(c.name, c.length);
        // Replaces the type TextField gave, so numbers, dates and large objects can be built by
        // the same call as texts.
        f.fieldType = c.type;
        f.notNull = c.notNull ? 1 : 0;
        def.columns.append(f);
    }
    return def;
}

// A name that is not in the list answers false without a box, since there is no definition to take
// a message from.
bool ensureNamed(Session& session, const char* name)
{
    const FlowTableDef* def = FindFlowTable(QLatin1String(name));
    return def && EnsureFlowTable(session, *def);
}

}  // namespace

// The list is constant once built, so the pointers FindFlowTable hands out into it stay valid
// until the program ends.
const QList<FlowTableDef>& FlowTableDefs()
{
    static const QList<FlowTableDef> defs = [] {
        QList<FlowTableDef> out;
        for (const TableRow& row : tableRows())
            out.append(fromRow(row));
        return out;
    }();
    return defs;
}

// Ignores case, so flowdef finds FLOWDEF. The result is null for an unknown name and otherwise
// belongs to the static list; callers must not delete it.
const FlowTableDef* FindFlowTable(const QString& name)
{
    for (const FlowTableDef& def : FlowTableDefs())
        if (def.name.compare(name, Qt::CaseInsensitive) == 0)
            return &def;
    return nullptr;
}

// True means the table is there, whether it was found or has just been made. The columns of a
// table that is found are not compared with the definition.
bool EnsureFlowTable(Session& session, const FlowTableDef& table)
{
    Database& db = session.db();
    if (TableExists(db, table.name))
        return true;
    // Run alone, outside any transaction: the message below is shown with nothing held.
    if (db.exec(CreateTableStatement(session.dialect(), table.name, table.columns, table.key)))
        return true;
    PlainBox(session, table.failureText);
    return false;
}

bool EnsureFlowDefTable(Session& session) { return ensureNamed(session, "FLOWDEF"); }
bool EnsureFlowUnitDefTable(Session& session) { return ensureNamed(session, "FLOWUNITDEF"); }
bool EnsureFlowUserListTable(Session& session) { return ensureNamed(session, "FLOWUSERLIST"); }
bool EnsureTmpFlowTable(Session& session) { return ensureNamed(session, "S_TMPFLOW"); }
bool EnsureTmpFlowUnitTable(Session& session) { return ensureNamed(session, "S_TMPFLOWUNIT"); }
bool EnsureTmpMsgTable(Session& session) { return ensureNamed(session, "S_TMPMSG"); }

// The results are not looked at, so one table that cannot be created does not keep the later ones
// from being tried; each failure shows its own box.
void EnsureFlowTables(Session& session)
{
    EnsureFlowDefTable(session);
    EnsureFlowUnitDefTable(session);
    EnsureFlowUserListTable(session);
    EnsureTmpFlowTable(session);
    EnsureTmpFlowUnitTable(session);
    EnsureTmpMsgTable(session);
}

const FieldLengths& FlowDefLengths() { return FlowTableLengths(QStringLiteral("FLOWDEF")); }

// An unknown name gets an empty set of limits, not an error, so callers can use the result without
// a test. Both results are static, and the reference may be kept, as fitsColumns in FlowSave does
// while it goes through its rows.
const FieldLengths& FlowTableLengths(const QString& name)
{
    // One per table, made on first use from its definition.
    static const QList<FieldLengths> all = [] {
        QList<FieldLengths> out;
        for (const FlowTableDef& def : FlowTableDefs()) {
            FieldLengths l;
            l.start(def.name);
            for (const FieldDef& f : def.columns)
                l.addColumn(f.fieldName, f.fieldName, f.fieldType, f.length);
            out.append(l);
        }
        return out;
    }();
    for (const FieldLengths& l : all)
        if (l.table().compare(name, Qt::CaseInsensitive) == 0)
            return l;
    static const FieldLengths none;
    return none;
}

}  // namespace pelor
