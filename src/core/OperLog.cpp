// SPDX-License-Identifier: GPL-3.0-or-later
#include "OperLog.h"

#include "core/DbRoutines.h"
#include "core/GridAccess.h"
#include "core/Lookups.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/SqlBinds.h"
#include "core/UserState.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/TableDefs.h"

#include <QStringList>

namespace pelor {

// Document libraries become negative numbers, which keeps them apart from archive types in the
// same column: QT12 is stored as -12, while the archive code 12 stays 12. A code such as SW passes
// unchanged and becomes null in LogNumber.
QString StoredLibCode(const QString& code)
{
    if (code.startsWith(QLatin1Char('Q')))
        return QStringLiteral("-") + code.mid(2);
    return code;
}

QVariant LogNumber(const QString& text)
{
    // The number columns of the logs take integers only; a code that spells none (an empty one,
    // or a register's "SW") is stored as null rather than losing the whole row.
    return IntBind(text);
}

// 0 means no known limit: the table or field is missing from the built-in definitions, its
// fieldType is not 1, or it has no length. The width comes from those definitions, not from the
// live database.
int TextColumnWidth(const QString& table, const QString& field)
{
    const TableDef* def = TableDefs::builtIn().find(table);
    const FieldDef* f = def ? def->field(field) : nullptr;
    return f && f->fieldType == 1 && f->length > 0 ? f->length : 0;
}

QString FitToColumn(const QString& table, const QString& field, const QString& text)
{
    const int width = TextColumnWidth(table, field);
    return width > 0 ? text.left(width) : text;
}

RecordColumns RecordColumnsOf(Session& session, const QString& table)
{
    RecordColumns c{GetFieldChName(session, table, QStringLiteral("TITLE"), 2),
                    GetFieldChName(session, table, QStringLiteral("KEYWORD"), 2)};
    // The project pair is tried only when both columns are missing. With one of the two found, the
    // other stays empty, and WriteGridOperLog then logs an empty text for it.
    if (c.title.isEmpty() && c.keyword.isEmpty())
        c = {GetFieldChName(session, table, QStringLiteral("PRJNAME"), 2),
             GetFieldChName(session, table, QStringLiteral("PRJCODE"), 2)};
    return c;
}

bool WriteOperLog(Session& session, const OperLogRow& row)
{
    Database& db = session.db();
    const QDateTime when = row.OperTime.isValid() ? row.OperTime : GetServerTime(db, session.clock);
    const TCurrentUser& user = StateOf(session).CurrentUser;
    const QString t = QStringLiteral("S_LOG");
    auto fit = [&](const char* field, const QString& text) {
        return FitToColumn(t, QLatin1String(field), text);
    };
    // The values below follow this order without DID, which the insert step puts in front once the
    // number is known; a column added here needs its value at the same place there.
    static const QStringList columns{
        QStringLiteral("DID"),      QStringLiteral("LIBCODE"),  QStringLiteral("SRCTENNAME"),
        QStringLiteral("SRCTCHNAME"), QStringLiteral("DETAIL"), QStringLiteral("KEYWORD"),
        QStringLiteral("TITLE"),    QStringLiteral("USERCODE"), QStringLiteral("USERNAME"),
        QStringLiteral("OPERTIME"), QStringLiteral("OPERATION"), QStringLiteral("FQR"),
        QStringLiteral("BZ")};
    const QString insert = InsertStatement(t, columns);
    // User code and user name are both chosen by whether UserCode is empty, so the current user's
    // code is not paired with a name from the row; a UserName given without a code is ignored.
    const QVariantList values{LogNumber(StoredLibCode(row.LibCode)),
                              fit("SRCTENNAME", row.SrcTEnName),
                              fit("SRCTCHNAME", row.SrcTChName),
                              fit("DETAIL", row.Detail),
                              fit("KEYWORD", row.Keyword),
                              fit("TITLE", row.Title),
                              fit("USERCODE", row.UserCode.isEmpty() ? user.UserCode : row.UserCode),
                              fit("USERNAME", row.UserCode.isEmpty() ? user.UserName : row.UserName),
                              when,
                              fit("OPERATION", row.Operation),
                              fit("FQR", row.Fqr),
                              fit("BZ", row.Bz)};
    return InsertNumberedRow(db, t, [&](int did) {
               return db.exec(insert, QVariantList{did} + values);
           }) >= 0;
}

bool WriteGridOperLog(Session& session, GridAccess* grid, const QString& libCode,
                      const QString& tableEn, const QString& tableCh, const QString& detail,
                      const QString& operation, const QString& fqr, const QString& bz)
{
    // An empty selection answers false, just as a failed write does.
    if (!grid || grid->SelectedCount() < 1)
        return false;
    const RecordColumns cols = RecordColumnsOf(session, tableEn);
    // One time for the whole selection.
    const QDateTime when = GetServerTime(session.db(), session.clock);
    // Reads the grid's current row, so it belongs inside the ForEachSelected callback; an empty
    // column name gives an empty text without asking the grid.
    auto valueOf = [&](const QString& column) {
        return column.isEmpty() ? QString() : grid->CurrentValue(column).toString();
    };
    return ForEachSelected(*grid, [&](int) {
        return WriteOperLog(session, {libCode, tableEn, tableCh, detail, valueOf(cols.keyword),
                                      valueOf(cols.title), operation, fqr, bz, when});
    });
}

}  // namespace pelor
