// SPDX-License-Identifier: GPL-3.0-or-later
#include "FirstUse.h"

#include "core/DbRoutines.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/schema/ArchiveTypeTables.h"
#include "core/schema/Ensure.h"
#include "core/schema/SchemaSigns.h"
#include "core/schema/SchemaWork.h"
#include "core/schema/SystemTables.h"

namespace pelor {

namespace {

const QString kUserTable = QStringLiteral("S_USER");
const QString kLibraryTable = QStringLiteral("W_WJKGL");
const QString kFirstIndexTable = QStringLiteral("E_FILEQT1");
const QString kLastIndexTable = QStringLiteral("E_FILEQT2");

// Whether a table holds a row; one that cannot be read counts as holding rows, so that it is
// never dropped.
bool holdsRows(Database& db, const QString& name)
{
    bool rows = true;
    TryStep(db, [&] {
        Query q(db);
        if (!q.open(db.dialect().limitRows(QStringLiteral("SELECT * FROM ") + name, 1)))
            return false;
        rows = !q.eof();
        return true;
    });
    return rows;
}

// Whether the run has to make the table (rather than skip it or take it as it stands).
bool toBeMade(Database& db, const QString& name, TableScope scope)
{
    if (scope == TableScope::Dropped)
        return !TableExists(db, name) && IsRegisteredTable(db, name);
    return !IsTableMade(db, name) && !(TableExists(db, name) && holdsRows(db, name));
}

// One table of the set in a step of its own, unless it is made already. A table with rows is
// taken as it stands.
bool makeTable(SchemaBuilder& b, const QString& name, TableScope scope,
               const std::function<bool()>& define, const std::function<bool()>& adopt)
{
    Database& db = b.session().db();
    if (toBeMade(db, name, scope))
        return SchemaStep(db, define);
    if (scope == TableScope::Dropped || IsTableMade(db, name))
        return true;
    return SchemaStep(db, adopt);
}

bool makeDefined(SchemaBuilder& b, const QString& name, TableScope scope)
{
    return makeTable(b, name, scope, [&] { return DefineTable(b, name); },
                     [&] { return AdoptTable(b, name); });
}

bool makeIndexTable(SchemaBuilder& b, const QString& name, TableScope scope)
{
    const TableParams params{{QStringLiteral("table"), name}};
    return makeTable(b, name, scope, [&] { return CreateEFileIndexTable(b, name); },
                     [&] { return AdoptTable(b, QStringLiteral("{table}"), params); });
}

// The document-library rows, written once: a table that holds rows already has them.
bool writeLibraryRows(SchemaBuilder& b)
{
    Database& db = b.session().db();
    bool ok = false;
    const QVariant rows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM W_WJKGL"), {}, &ok);
    if (ok && rows.toInt() > 0)
        return true;
    return WriteCallerSeedRows(b, kLibraryTable);
}

// The document tables; then, whatever they gave, the library rows, and with them, last, the
// signs of a complete first use when signs is set and every table was made.
bool documentTables(SchemaBuilder& b, TableScope scope, bool signs)
{
    Database& db = b.session().db();
    const bool libraryThere = TableExists(db, kLibraryTable);
    bool ok = true;
    for (const QString& name : FirstUseDocumentTables())
        if (!(ok = makeDefined(b, name, scope)))
            break;
    if (ok)
        ok = makeIndexTable(b, kFirstIndexTable, scope) && makeIndexTable(b, kLastIndexTable, scope);
    // A remade library table gets its rows; one that stayed keeps what it holds.
    if (scope == TableScope::Dropped && libraryThere)
        return ok;
    const bool written = SchemaStep(db, [&] {
        if (!writeLibraryRows(b))
            return false;
        return !ok || !signs
               || (WriteSchemaSign(db, kSignFirstRunFunctions)
                   && WriteSchemaSign(db, kSignFirstUseComplete));
    });
    return ok && (written || !signs);
}

// The stored super-user password, when the user table is to be made; asked before the work
// begins (the prompt must not hold the lock). False when it is needed and the user cancels.
bool settlePassword(const Session& session, const SuperUserPasswordSource& password,
                    TableScope scope, std::optional<QString>& stored)
{
    if (!toBeMade(session.db(), kUserTable, scope))
        return true;
    stored = InitialSuperUserPassword(session.prompter, password);
    return stored.has_value();
}

}  // namespace

const QStringList& FirstUseSystemTables()
{
    // S_SHJZHHDY comes twice: the second time it is made already.
    static const QStringList names = {
        "S_DALX", "S_VFM", "S_MLS", "S_MLNODE", "S_QZH", "S_LJF", "S_XTPXZD", "S_TB", "S_FWQPZ",
        "S_ZDDYFZB", "S_DAWJKZDDY", "S_WYFBZD", "S_PATHCONFIG", "S_XTGN", "S_BORROW",
        "S_SetDateInfo", "S_REPORT", "S_DESTORY", "S_XHLC", "S_LOG", "S_LOGIN", "S_HSZ",
        "S_NBTREE", "S_NB", "S_GROUP", "S_USER", "S_ROLE", "S_USERROLE", "S_ROLERIGHT",
        "S_GZOPER", "S_DAOPER", "S_TMPRIGHT", "S_MROPER", "bbtemp", "S_ZTKML", "S_ZDSYFLH",
        "C_CONTENT", "C_URL", "S_TJPROJECT", "S_SHJZHHDY", "SEARCHHISTORY", "S_GL", "S_TBLCODE",
        "S_SHJZHHDY", "S_UPDATECRRP", "S_UPDATEEXP", "S_DEFAULTVALUEDY", "S_REPEATFIELDVALUE"};
    return names;
}

const QStringList& FirstUseParameterTables()
{
    static const QStringList names = {"P_MJ", "P_BGQX", "P_ZTC", "Z_WSDGL", "Z_WSDFW", "Z_ZHKGL"};
    return names;
}

const QStringList& FirstUseDocumentTables()
{
    static const QStringList names = {"W_QT2", "W_QT1", "W_WJKGL", "W_PATHCONFIG"};
    return names;
}

bool IsTableMade(Database& db, const QString& table)
{
    return TableExists(db, table) && IsRegisteredTable(db, table);
}

// Every table of the set, each once.
QStringList allTables()
{
    QStringList all = FirstUseSystemTables() + FirstUseParameterTables() + FirstUseDocumentTables()
                      + QStringList{kFirstIndexTable, kLastIndexTable};
    all.removeDuplicates();
    return all;
}

bool IsFirstUseComplete(Database& db)
{
    if (HasSchemaSign(db, kSignFirstUseComplete))
        return true;
    for (const QString& name : allTables())
        if (!IsTableMade(db, name))
            return false;
    return true;
}

SchemaAtStart ProbeFirstUse(Database& db, QString* cause)
{
    // Only a catalogue that is really not there is a first use; a database that is locked,
    // busy or no database at all must never be taken for an empty one.
    switch (ProbeTable(db, QStringLiteral("S_ALL"), cause)) {
    case TableProbe::Unreadable:
        return SchemaAtStart::Unreadable;
    case TableProbe::Missing:
        for (const QString& name : allTables())
            if (TableExists(db, name))
                return SchemaAtStart::Incomplete;
        return SchemaAtStart::Empty;
    case TableProbe::Present:
        break;
    }
    if (!IsFirstUseComplete(db))
        return SchemaAtStart::Incomplete;
    for (const QString& name : allTables())
        if (!TableExists(db, name) && IsRegisteredTable(db, name))
            return SchemaAtStart::TablesDropped;
    return SchemaAtStart::Complete;
}

bool CreateSystemTables(SchemaBuilder& b, const std::optional<QString>& storedPassword, TableScope scope)
{
    for (const QString& name : FirstUseSystemTables()) {
        bool made = false;
        if (name == kUserTable) {
            made = makeTable(b, name, scope, [&] {
                // Without the super user nobody could log in: the table and its row go together.
                if (!storedPassword) {
                    ReportCreationFailure(b.session().prompter, b.definitions().find(name)->caption);
                    return false;
                }
                return DefineTable(b, name)
                       && WriteCallerSeedRows(b, name, {{QStringLiteral("password"), *storedPassword}});
            }, [&] { return AdoptTable(b, name); });
        } else {
            made = makeDefined(b, name, scope);
        }
        if (!made)
            return false;
    }
    return true;
}

bool CreateParameterTables(SchemaBuilder& b, TableScope scope)
{
    for (const QString& name : FirstUseParameterTables())
        if (!makeDefined(b, name, scope))
            return false;
    return true;
}

bool CreateDocumentTables(SchemaBuilder& b) { return documentTables(b, TableScope::Unmade, false); }

namespace {

// The password settled first (a cancel makes nothing), then the parts in one piece of schema
// work; what was made before a failure stays made.
bool runSchemaWork(const Session& session, const SuperUserPasswordSource& password,
                   TableScope scope,
                   const std::function<bool(SchemaBuilder&, const std::optional<QString>&)>& parts)
{
    std::optional<QString> stored;
    if (!settlePassword(session, password, scope, stored))
        return false;
    SchemaWork work(session);
    if (!work.ok()) {
        MsgInfo(session.prompter, QStringLiteral("系统表信息库创建错！"));
        return false;
    }
    SchemaBuilder builder(work.session());
    const bool ok = parts(builder, stored);
    return work.commit() && ok;
}

}  // namespace

bool CreateSystemDatabase(const Session& session, const SuperUserPasswordSource& password)
{
    // A completion that finds the user table made, or with its users, needs no password.
    return runSchemaWork(session, password, TableScope::Unmade,
                         [](SchemaBuilder& b, const std::optional<QString>& stored) {
                             Database& db = b.session().db();
                             const QString catalogue = QStringLiteral("S_ALL");
                             return (TableExists(db, catalogue)
                                     || SchemaStep(db, [&] { return b.CreateCatalogTable(catalogue); }))
                                    && CreateSystemTables(b, stored) && CreateParameterTables(b)
                                    && documentTables(b, TableScope::Unmade, true);
                         });
}

bool RemakeDroppedTables(const Session& session, const SuperUserPasswordSource& password)
{
    return runSchemaWork(session, password, TableScope::Dropped,
                         [](SchemaBuilder& b, const std::optional<QString>& stored) {
                             return CreateSystemTables(b, stored, TableScope::Dropped)
                                    && CreateParameterTables(b, TableScope::Dropped)
                                    && documentTables(b, TableScope::Dropped, false);
                         });
}

}  // namespace pelor
