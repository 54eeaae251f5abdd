// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecentUsers.h"

#include "core/Text.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace pelor {

namespace {

const QString kFolder = QStringLiteral("FILEWHENRUNCREATE");
const QString kFile = QStringLiteral("USERNAMELOGIN.txt");

}  // namespace

QString RecentUsersFile(const QString& programDir)
{
    return QDir(programDir).filePath(kFolder + QLatin1Char('/') + kFile);
}

QStringList LoadRecentUsers(const QString& programDir)
{
    QFile file(RecentUsersFile(programDir));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    const QString text = DecodeLocalText(file.readAll());
    for (QString line : text.split(QLatin1Char('\n'))) {
        // SaveRecentUsers ends lines with "\r\n", so after the split at "\n" a line still carries
        // its "\r", which must go before the code is compared or shown.
        line = TrimLow(line);
        if (!line.isEmpty())
            out << line;
    }
    return out;
}

// With items A, B, C and current B the file becomes B, A, C. A blank current adds nothing and
// leaves the order as it was.
bool SaveRecentUsers(const QString& programDir, const QStringList& items, const QString& current,
                     Qt::CaseSensitivity codeCase)
{
    if (!QDir(programDir).mkpath(kFolder))
        return false;
    QStringList list;
    const QString code = TrimLow(current);
    if (!code.isEmpty())
        list << code;
    for (const QString& item : items) {
        if (!item.isEmpty() && item.compare(code, codeCase) != 0)
            list << item;
    }
    // QSaveFile writes to a temporary file and replaces the real one only on commit, so a failed
    // save keeps the previous list.
    QSaveFile file(RecentUsersFile(programDir));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString& item : list)
        bytes += item.toUtf8() + "\r\n";
    file.write(bytes);
    // An earlier write error makes commit return false, so the result of write needs no check of
    // its own.
    return file.commit();
}

bool ClearRecentUsers(const QString& programDir)
{
    const QString path = RecentUsersFile(programDir);
    // A file that was never there counts as cleared.
    return !QFile::exists(path) || QFile::remove(path);
}

}  // namespace pelor
