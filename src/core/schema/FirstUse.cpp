// SPDX-License-Identifier: GPL-3.0-or-later
#include "FirstUse.h"

#include "core/DbRoutines.h"
#include "core/Messages.h"
#include "core/schema/ArchiveTypeTables.h"
#include "core/schema/Ensure.h"
#include "core/schema/SchemaWork.h"
#include "core/schema/SystemTables.h"

namespace pelor {

namespace {

const QString kUserTable = QStringLiteral("S_USER");
const QString kLibraryTable = QStringLiteral("W_WJKGL");
const QString kFirstIndexTable = QStringLiteral("E_FILEQT1");
const QString kLastIndexTable = QStringLiteral("E_FILEQT2");

// One table of the set in a step of its own, unless it is made already.
bool makeTable(SchemaBuilder& b, const QString& name, const std::function<bool()>& define)
{
    Database& db = b.session().db();
    if (IsTableMade(db, name))
        return true;
    return SchemaStep(db, define);
}

bool makeDefined(SchemaBuilder& b, const QString& name)
{
    return makeTable(b, name, [&] { return DefineTable(b, name); });
}

bool makeIndexTable(SchemaBuilder& b, const QString& name)
{
    return makeTable(b, name, [&] { return CreateEFileIndexTable(b, name); });
}

// The document-library rows, written once: a table that holds rows already has them.
bool writeLibraryRows(SchemaBuilder& b)
{
    Database& db = b.session().db();
    bool ok = false;
    const QVariant rows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM W_WJKGL"), {}, &ok);
    if (ok && rows.toInt() > 0)
        return true;
    return SchemaStep(db, [&] { return WriteCallerSeedRows(b, kLibraryTable); });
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

bool IsFirstUseComplete(Database& db) { return IsTableMade(db, kLastIndexTable); }

bool CreateSystemTables(SchemaBuilder& b, const std::optional<QString>& storedPassword)
{
    for (const QString& name : FirstUseSystemTables()) {
        bool made = false;
        if (name == kUserTable) {
            made = makeTable(b, name, [&] {
                // Without the super user nobody could log in: the table and its row go together.
                if (!storedPassword) {
                    ReportCreationFailure(b.session().prompter, b.definitions().find(name)->caption);
                    return false;
                }
                return DefineTable(b, name)
                       && WriteCallerSeedRows(b, name, {{QStringLiteral("password"), *storedPassword}});
            });
        } else {
            made = makeDefined(b, name);
        }
        if (!made)
            return false;
    }
    return true;
}

bool CreateParameterTables(SchemaBuilder& b)
{
    for (const QString& name : FirstUseParameterTables())
        if (!makeDefined(b, name))
            return false;
    return true;
}

bool CreateDocumentTables(SchemaBuilder& b)
{
    bool ok = true;
    for (const QString& name : FirstUseDocumentTables())
        if (!(ok = makeDefined(b, name)))
            break;
    if (ok)
        ok = makeIndexTable(b, kFirstIndexTable);
    if (!ok) {
        // Whatever the tables gave; the chain has failed already.
        writeLibraryRows(b);
        return false;
    }
    // The sign of a complete first use is made together with the library rows, so that it never
    // stands without them.
    return SchemaStep(b.session().db(),
                      [&] { return makeIndexTable(b, kLastIndexTable) && writeLibraryRows(b); });
}

bool CreateSystemDatabase(const Session& session, const SuperUserPasswordSource& password)
{
    // Settled before the work begins: the prompt must not hold the lock, and a cancel makes
    // nothing. A completion that finds the user table made needs no password.
    std::optional<QString> stored;
    if (!IsTableMade(session.db(), kUserTable)) {
        stored = InitialSuperUserPassword(session.prompter, password);
        if (!stored)
            return false;
    }

    SchemaWork work(session);
    if (!work.ok()) {
        MsgInfo(session.prompter, QStringLiteral("系统表信息库创建错！"));
        return false;
    }
    SchemaBuilder builder(work.session());
    Database& db = work.session().db();
    const QString catalogue = QStringLiteral("S_ALL");
    const bool ok = (TableExists(db, catalogue)
                     || SchemaStep(db, [&] { return builder.CreateCatalogTable(catalogue); }))
                    && CreateSystemTables(builder, stored) && CreateParameterTables(builder)
                    && CreateDocumentTables(builder);
    // What was made before a failure stays made.
    return work.commit() && ok;
}

}  // namespace pelor
