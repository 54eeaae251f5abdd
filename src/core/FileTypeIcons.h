// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of file types kept in S_TB: the stored bytes of an extension's icon, read from
// the row itself (no work file). Windows make their icons of them (core/forms/FileTypeIcon.h).
#pragma once

#include <QByteArray>
#include <QString>

namespace pelor {

class Database;

// The extension as S_TB keys it: with a leading ".", added when it lacks one.
QString IconExtension(const QString& ext);

// The TB bytes of the extension's row (compared without regard to case, as the stored rows were
// written by hand), else those of ".Default"; empty when neither row has a picture or a
// statement failed.
QByteArray FileTypeIconBytes(Database& db, const QString& ext);

}  // namespace pelor
