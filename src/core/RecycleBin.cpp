// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecycleBin.h"

#include "core/DbRoutines.h"
#include "core/GridAccess.h"
#include "core/OperLog.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/schema/SchemaBuilder.h"

#include <QStringList>

namespace pelor {

bool WriteRecycleBin(Session& session, const RecycleBinRow& row)
{
    Database& db = session.db();
    const QDateTime when = row.DelTime.isValid() ? row.DelTime : GetServerTime(db, session.clock);
    const QString t = QStringLiteral("S_HSZ");
    auto fit = [&](const char* field, const QString& text) {
        return FitToColumn(t, QLatin1String(field), text);
    };
    static const QStringList columns{
        QStringLiteral("DID"),        QStringLiteral("LB"),         QStringLiteral("LIBCODE"),
        QStringLiteral("LIBNAME"),    QStringLiteral("KEYWORD"),    QStringLiteral("TITLE"),
        QStringLiteral("SRCID"),      QStringLiteral("SRCTCHNAME"), QStringLiteral("SRCTENNAME"),
        QStringLiteral("DELTOR"),     QStringLiteral("BZ"),         QStringLiteral("DELTIME")};
    const QString insert = InsertStatement(t, columns);
    const QVariantList values{fit("LB", row.Kind),
                              LogNumber(StoredLibCode(row.LibCode)),
                              fit("LIBNAME", row.LibName),
                              fit("KEYWORD", row.Keyword),
                              fit("TITLE", row.Title),
                              LogNumber(row.SrcId),
                              fit("SRCTCHNAME", row.SrcTChName),
                              fit("SRCTENNAME", row.SrcTEnName),
                              fit("DELTOR", row.Deletor),
                              fit("BZ", row.Bz),
                              when};
    return InsertNumberedRow(db, t, [&](int did) {
               return db.exec(insert, QVariantList{did} + values);
           }) >= 0;
}

bool WriteGridRecycleBin(Session& session, GridAccess* grid, const QString& kind,
                         const QString& libCode, const QString& libName, const QString& tableCh,
                         const QString& tableEn, const QString& deletor, const QString& bz,
                         const QDateTime& delTime)
{
    if (!grid || grid->SelectedCount() < 1)
        return false;
    if (grid->IsReadOnly())
        return true;
    const RecordColumns cols = RecordColumnsOf(session, tableEn);
    const QDateTime when = delTime.isValid() ? delTime : GetServerTime(session.db(), session.clock);
    auto valueOf = [&](const QString& column) {
        return column.isEmpty() ? QString() : grid->CurrentValue(column).toString();
    };
    return ForEachSelected(*grid, [&](int) {
        const int did = grid->CurrentDid();
        return WriteRecycleBin(session, {kind, libCode, libName, valueOf(cols.keyword),
                                         valueOf(cols.title),
                                         did < 0 ? QString() : QString::number(did), tableCh,
                                         tableEn, deletor, bz, when});
    });
}

}  // namespace pelor
