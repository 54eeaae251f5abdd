// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserFontSettings.h"

#include "core/IniFile.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/Text.h"
#include "core/UserState.h"
#include "core/WorkFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pelor {

namespace {

// Writes the user's INI into the work file; false when the user has none or it cannot be read.
bool stageUserIni(const Session& session, const QString& userDid, const QString& path)
{
    bool numeric = false;
    const int did = TrimLow(userDid).toInt(&numeric);
    if (!numeric)
        return false;
    Query q(session.db());
    if (!q.open(QStringLiteral("Select INI From S_USER Where DID=?"), {did}) || q.eof())
        return false;
    const QVariant ini = q.value(QStringLiteral("INI"));
    if (ini.isNull())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(ini.toByteArray()) >= 0;
}

}  // namespace

GridFont LoadUserFontSettings(const Session& session, const QString& userDid)
{
    GridFont font;
    // A work file of this call alone: another client of the same user stages and deletes its own.
    const QString path = CreateUniqueWorkFile(QStringLiteral("FieldWidth.ini"));
    if (!path.isEmpty()) {
        stageUserIni(session, userDid, path);
        const IniFile ini(path);
        const int size = ini.readInteger(QStringLiteral("FONTINFO"), QStringLiteral("FONTSIZE"), 9);
        // A size that no font has keeps the default.
        if (size > 0)
            font.size = size;
        font.name = ini.readString(QStringLiteral("FONTINFO"), QStringLiteral("FONTNAME"),
                                   font.name);
        if (font.name.isEmpty())
            font.name = GridFont().name;
        QFile::remove(path);
    }
    if (session.state) {
        session.state->GridFontSize = font.size;
        session.state->GridFontName = font.name;
    }
    return font;
}

}  // namespace pelor
