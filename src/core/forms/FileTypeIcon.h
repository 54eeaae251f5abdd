// SPDX-License-Identifier: GPL-3.0-or-later
// The icon of a file type made from the picture S_TB keeps for it (core/FileTypeIcons.h).
#pragma once

#include <QIcon>
#include <QString>

namespace pelor {

class Database;

// The icon of the extension (or of ".Default"); a null icon when there is no readable picture.
QIcon FileTypeIcon(Database& db, const QString& ext);

}  // namespace pelor
