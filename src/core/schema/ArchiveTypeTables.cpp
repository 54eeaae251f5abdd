// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchiveTypeTables.h"

#include "core/DbRoutines.h"
#include "core/schema/SchemaWork.h"
#include "core/schema/SystemTables.h"

#include <QRegularExpression>

namespace pelor {

namespace {

// The support tables of an archive type as the definitions name them, in the order they are made.
const char* const kArchiveTypeTables[] = {"D_PATHCONFIG{code}", "D_WBX{code}", "D_CLASSIFY{code}",
                                          "D_DHGZ{code}",       "D_PXZD{code}", "D_FZZD{code}"};

// A table outside the catalogue, from its definition with the types of kind.
QString uncataloguedStatement(DbKind kind, const QString& name, const TableParams& params)
{
    const TableDef* def = TableDefs::builtIn().find(name);
    TableDef t;
    if (!def || !Instantiate(*def, params, t))
        return {};
    return CreateTableStatement(Dialect::forKind(kind), t.name, t.fields, t.key);
}

// Runs a statement that makes a table; no drop first, so an existing table makes it fail.
bool createTable(Database& db, const QString& statement)
{
    return !statement.isEmpty() && db.exec(statement);
}

}  // namespace

bool CreateArchiveTypeTables(const Session& session, const QString& code, const QString& typeName)
{
    SchemaWork work(session);
    if (!work.ok())
        return false;
    SchemaBuilder builder(work.session());
    Database& db = work.session().db();
    const TableParams params = {{QStringLiteral("code"), code},
                                {QStringLiteral("typename"), typeName}};
    bool ok = true;
    for (const char* name : kArchiveTypeTables) {
        ok = SchemaStep(db, [&] { return DefineTable(builder, QLatin1String(name), params); });
        if (!ok)
            break;
    }
    if (ok)
        ok = SchemaStep(db, [&] {
            return CreateEFileIndexTable(builder, QStringLiteral("E_FILE") + code);
        });
    // The tables made before a failure stay made.
    return work.commit() && ok;
}

QString EFileParentIndexName(const QString& table)
{
    return QStringLiteral("IX_") + table + QStringLiteral("_PID");
}

bool CreateEFileIndexTable(SchemaBuilder& builder, const QString& table)
{
    if (!DefineTable(builder, QStringLiteral("{table}"), {{QStringLiteral("table"), table}}))
        return false;
    // A record's files are read by PID everywhere: lists, attach checks, clearing, purges.
    Database& db = builder.session().db();
    return db.exec(db.dialect().createIndex(EFileParentIndexName(table), table, {QStringLiteral("PID")}));
}

QString EFileStoreTableStatement(const QString& number, DbKind kind)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(number).hasMatch())
        return {};
    return uncataloguedStatement(kind, QStringLiteral("E_DB{number}"),
                                 {{QStringLiteral("number"), number}});
}

QString EFileStoreIndexStatement(DbKind kind)
{
    return uncataloguedStatement(kind, QStringLiteral("E_DBINDEX"), {});
}

bool CreateEFileStoreTable(Database& db, const QString& number, DbKind kind)
{
    return createTable(db, EFileStoreTableStatement(number, kind));
}

bool CreateEFileStoreIndex(Database& db, DbKind kind)
{
    return createTable(db, EFileStoreIndexStatement(kind));
}

bool CreateStoreroomLinkTable(const Session& session, const QString& code)
{
    SchemaWork work(session);
    if (!work.ok())
        return false;
    Database& db = work.session().db();
    const QString table = QStringLiteral("S_KFDADUIYING") + code;
    if (!IsPlainIdentifier(table) || TableExists(db, table))
        return false;
    SchemaBuilder builder(work.session());
    if (!DefineTable(builder, QStringLiteral("S_KFDADUIYING{code}"), {{QStringLiteral("code"), code}}))
        return false;
    const QString index = QStringLiteral("IX_S_KFDADUIYING") + code;
    SchemaStep(db, [&] {
        return db.exec(db.dialect().createIndex(index, table, {QStringLiteral("PID")}));
    });
    return work.commit();
}

}  // namespace pelor
