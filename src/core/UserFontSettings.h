// SPDX-License-Identifier: GPL-3.0-or-later
// The grid font of a user, read from the personal settings (S_USER.INI) that are staged in a
// work file of its own (FieldWidth-<unique>.ini) in the user's work folder.
#pragma once

#include <QString>

namespace pelor {

struct Session;

struct GridFont {
    int size = 9;
    QString name = QStringLiteral("宋体");
};

// Reads [FONTINFO] FONTSIZE (default 9) and FONTNAME (default "宋体") from the work file,
// staging it from the user's INI when it is missing, and deletes the work file in every case.
// The font becomes the state's GridFontSize and GridFontName.
GridFont LoadUserFontSettings(const Session& session, const QString& userDid);

}  // namespace pelor
