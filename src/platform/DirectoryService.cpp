// SPDX-License-Identifier: GPL-3.0-or-later
#include "DirectoryService.h"

#include <QRegularExpression>

namespace pelor {

// Prepares text for directory calls: DirectoryHostOfPath returns the rest of a path only when all
// of it fits the pattern, so a slash or inner blank gives an empty string, and EscapeDnValue
// escapes character by character.
QString DirectoryHostOfPath(const QString& path)
{
    const QString host = path.mid(7).trimmed();
    static const QRegularExpression plain(
        QStringLiteral(R"(^([A-Za-z0-9]([A-Za-z0-9_.-]*[A-Za-z0-9])?|\[[0-9A-Fa-f:.]+\])(:[0-9]{1,5})?$)"));
    return plain.match(host).hasMatch() ? host : QString();
}

QString EscapeDnValue(const QString& value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // Blanks need a backslash only at the ends: "#a b" followed by a blank gets one before the
        // # and one before the last blank.
        const bool edgeBlank = c == QLatin1Char(' ') && (i == 0 || i == value.size() - 1);
        const bool leadingHash = c == QLatin1Char('#') && i == 0;
        if (c == QChar(0)) {
            out += QStringLiteral("\\00");
        } else if (QStringLiteral("\"+,;<>\\=").contains(c) || edgeBlank || leadingHash) {
            out += QLatin1Char('\\');
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace pelor
