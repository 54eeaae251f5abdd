// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FileTypeIcons.h"

#include "core/Database.h"
#include "core/Query.h"

namespace pelor {

// Finds the picture stored for a file extension by giving the extension its leading dot, asking
// StoredPicture for it and, when no bytes come back, asking again for ".Default".
QString IconExtension(const QString& ext)
{
    const QString e = ext.trimmed();
    return e.startsWith(QLatin1Char('.')) ? e : QLatin1Char('.') + e;
}

namespace {

// The picture of the first row of the extension; empty when none has one.
QByteArray StoredPicture(Database& db, const QString& ext)
{
    Query q(db);
    if (!q.open(QStringLiteral("SELECT TB FROM S_TB WHERE ") + db.dialect().equalsIgnoringCase(QStringLiteral("EXT"))
                    + QStringLiteral(" ORDER BY DID"),
                {ext}))
        return {};
    // Rows whose TB is null are passed over; where several rows share an extension, the lowest DID
    // with a picture wins.
    for (; !q.eof(); q.next()) {
        const QVariant tb = q.value(0);
        if (!tb.isNull())
            return tb.toByteArray();
    }
    return {};
}

}  // namespace

QByteArray FileTypeIconBytes(Database& db, const QString& ext)
{
    QByteArray bytes = StoredPicture(db, IconExtension(ext));
    if (bytes.isEmpty())
        bytes = StoredPicture(db, QStringLiteral(".Default"));
    return bytes;
}

}  // namespace pelor
