// SPDX-License-Identifier: GPL-3.0-or-later
#include "AdminLog.h"

#include "core/DbRoutines.h"
#include "core/OperLog.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"

#include <QStringList>

namespace pelor {

namespace {

// Writes the administrators' operation log and creates further log tables on request.
// WriteAdminLog first has EnsureAdminLogTable make sure of its table, then inserts one numbered
// row. CreateAdminLogTable is a separate path for the tables in kOnDemandLogs and is not called by
// the writer.
const char* const kAdminLog = "S_CREATEAdminLOG";

// The on-demand log tables: six text columns each, only the width of CREATETIME differs.
struct OnDemandLog {
    const char* name;
    const char* caption;
    int createTimeWidth;
    bool nameInCapitals;  // the name is recognised after upper-casing
};
const OnDemandLog kOnDemandLogs[] = {
    {"S_CREATEUSERLOG", "系统管理员创建用户日志", 50, true},
    {"S_QXLOG", "系统管理员给用户赋权", 50, false},
    {"S_DeleteLOG", "日志管理员操作日志", 20, false},
};

// All columns are text, DID and CREATETIME included, so values in them compare as text and not as
// numbers or times.
QList<FieldDef> onDemandColumns(int createTimeWidth)
{
    return {TextField("DID", 50),       TextField("IP", 50),
            TextField("USERCODE", 100), TextField("USERNAME", 200),
            TextField("CREATETIME", createTimeWidth), TextField("CREATENAME", 200)};
}

}  // namespace

// True means the log can be written: the catalogue lists the name, the table exists, or it was
// defined just now. The name is used only for the catalogue look-up; the later steps work on
// kAdminLog.
bool EnsureAdminLogTable(Session& session, const QString& name)
{
    Database& db = session.db();
    Query q(db);
    if (!q.open(QStringLiteral("SELECT DID FROM S_ALL WHERE ")
                    + session.dialect().equalsIgnoringCase(QStringLiteral("TBLENNAME")),
                {name}))
        return false;
    if (!q.eof())
        return true;
    q.close();
    const QString table = QLatin1String(kAdminLog);
    // Making the table anew would drop one that holds rows but lost its catalogue row.
    if (TableExists(db, table))
        return true;
    SchemaBuilder builder(session);
    return DefineAdminLogTable(builder);
}

bool WriteAdminLog(Session& session, const QString& operation, const QString& tableEnName,
                   const QString& tableChName, const QString& content, const QString& userCode,
                   const QString& userName, const QString& remark)
{
    const QString t = QLatin1String(kAdminLog);
    if (!EnsureAdminLogTable(session, t))
        return false;
    Database& db = session.db();
    const QDateTime now = session.clock.now();
    // Drops the milliseconds, so 10:15:30.250 is stored as 10:15:30.
    const QDateTime stamp(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    auto fit = [&](const char* field, const QString& text) {
        return FitToColumn(t, QLatin1String(field), text);
    };
    static const QStringList columns{
        QStringLiteral("DID"),  QStringLiteral("CZLX"), QStringLiteral("CZBYWM"),
        QStringLiteral("CZBZWM"), QStringLiteral("CZNR"), QStringLiteral("CZSJ"),
        QStringLiteral("YHDM"), QStringLiteral("YHMC"), QStringLiteral("BZ")};
    const QString insert = InsertStatement(t, columns);
    // Must keep the order of columns without DID, which is put in front once the number is known;
    // the stamp therefore stands fifth, for CZSJ.
    const QVariantList values{fit("CZLX", operation), fit("CZBYWM", tableEnName),
                              fit("CZBZWM", tableChName), fit("CZNR", content), stamp,
                              fit("YHDM", userCode), fit("YHMC", userName), fit("BZ", remark)};
    // The row number is handed to the callback, which does the insert with it. A negative result
    // counts as failure.
    return InsertNumberedRow(db, t, [&](int did) {
               return db.exec(insert, QVariantList{did} + values);
           }) >= 0;
}

bool CreateAdminLogTable(Session& session, const QString& name)
{
    const OnDemandLog* chosen = nullptr;
    for (const OnDemandLog& log : kOnDemandLogs) {
        const QString n = QLatin1String(log.name);
        // Capitals are ignored for the first entry only: "s_createuserlog" is accepted, "s_qxlog"
        // is not. S_DeleteLOG could not use the upper-cased comparison, since its own name has
        // small letters.
        if (log.nameInCapitals ? name.toUpper() == n : name == n) {
            chosen = &log;
            break;
        }
    }
    if (!chosen)
        return false;
    const QString table = QLatin1String(chosen->name);
    Database& db = session.db();
    // Table and catalogue row belong to one transaction, and each early return below leaves
    // without the commit.
    Transaction tx(db);
    if (!tx.ok())
        return false;
    if (!db.exec(CreateTableStatement(session.dialect(), table,
                                      onDemandColumns(chosen->createTimeWidth), QString())))
        return false;
    SchemaBuilder builder(session);
    // The caption is decoded as UTF-8 because it holds Chinese text; the table name is plain
    // ASCII, for which Latin-1 is enough.
    if (!builder.RegisterCatalogTable(table, QString::fromUtf8(chosen->caption), 0, 0,
                                      QStringLiteral("F_") + table))
        return false;
    return tx.commit();
}

}  // namespace pelor
