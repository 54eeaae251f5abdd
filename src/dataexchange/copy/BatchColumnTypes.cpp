// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchColumnTypes.h"

#include "core/ConnString.h"
#include "core/Dialect.h"

namespace pelor {

// Maps a copied table's columns to the type words of the destination. The provider kind read from
// the connection string and the field kind read from the Qt type meet in BatchColumnType, which
// gives the text for a create statement. SQLite is tested before the provider names, which are
// matched as upper-case substrings. An unrecognised provider or field kind is not an error here
// but ends as an empty type text.
int DetectBatchProvider(const QString& connString)
{
    // The exchange databases of this client are named "Provider=SQLite;Data Source=<file>".
    if (DetectDbKind(connString) == DbKind::Sqlite)
        return kBatchSqlite;
    const QString s = connString.toUpper();
    if (s.contains(QLatin1String("SQLOLEDB.1")))
        return kBatchSqlServer;
    if (s.contains(QLatin1String("MSDAORA.1")) || s.contains(QLatin1String("ORAOLEDB.ORACLE.1")))
        return kBatchOracle;
    if (s.contains(QLatin1String("MICROSOFT.JET.OLEDB.4.0")))
        return kBatchAccess;
    return kBatchUnknownProvider;
}

BatchFieldKind BatchFieldKindOf(QMetaType::Type type)
{
    switch (type) {
    case QMetaType::QString:
    case QMetaType::QChar:
        return BatchFieldKind::String;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    // Char is the C++ char, a number here; QChar above is the text character.
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return BatchFieldKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return BatchFieldKind::Float;
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return BatchFieldKind::DateTime;
    case QMetaType::QByteArray:
        return BatchFieldKind::Blob;
    // Bool and QUuid, among others, land here and so get no column type.
    default:
        return BatchFieldKind::Other;
    }
}

QString BatchColumnType(int kind, BatchFieldKind field, int size)
{
    // Tested first because the fallbacks below would otherwise give an unknown provider a type
    // such as " varchar(40)".
    if (kind != kBatchSqlServer && kind != kBatchOracle && kind != kBatchAccess && kind != kBatchSqlite)
        return {};
    switch (field) {
    case BatchFieldKind::String:
        // Size 255 gives " Text(255)", size 256 " LONGCHAR".
        if (kind == kBatchAccess)
            return size >= 256 ? QStringLiteral(" LONGCHAR") : QStringLiteral(" Text(%1)").arg(size);
        // Size 40 gives " varchar(40)"; 0 or 300 gives " text". BatchSource reads these
        // declarations back as strings of size 40 and 0.
        if (kind == kBatchSqlite)
            return size >= 1 && size <= 255 ? QStringLiteral(" varchar(%1)").arg(size) : QStringLiteral(" text");
        return QStringLiteral(" varchar(%1)").arg(size <= 0 ? 4000 : size);
    case BatchFieldKind::Integer:
        return QStringLiteral(" int");
    case BatchFieldKind::Float:
        return QStringLiteral(" float");
    case BatchFieldKind::DateTime:
        return kind == kBatchOracle ? QStringLiteral(" date") : QStringLiteral(" datetime");
    case BatchFieldKind::Blob:
        switch (kind) {
        case kBatchSqlServer: return QStringLiteral(" image");
        case kBatchAccess: return QStringLiteral(" OLEOBJECT");
        default: return QStringLiteral(" blob");
        }
    case BatchFieldKind::Other:
        break;
    }
    return {};
}

QString BatchQuotedName(int kind, const QString& name)
{
    if (kind == kBatchAccess)
        return QLatin1Char(' ') + name + QLatin1Char(' ');
    // Every kind but Access, the unknown one included, takes SQLite's quoting.
    return Dialect::forKind(DbKind::Sqlite).quoteIdentifier(name);
}

QString BatchTableOfQuery(const QString& sql)
{
    const QString s = sql.toUpper();
    const qsizetype from = s.indexOf(QLatin1String("FROM"));
    if (from < 0)
        return {};
    const qsizetype start = from + 4;
    const qsizetype where = s.indexOf(QLatin1String("WHERE"), start);
    // For "select * from d_vol1 where did=1" start is 13 and where is 21, so 8 characters are cut
    // and trimmed to "D_VOL1". A length of -1 takes the rest of the text.
    return s.mid(start, where < 0 ? -1 : where - start).trimmed();
}

}  // namespace pelor
