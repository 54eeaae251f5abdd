// SPDX-License-Identifier: GPL-3.0-or-later
// The user's private work folder: what other installations keep in one fixed temporary
// folder shared by every user lives here in a folder of the user's own under the system temp
// folder (mode 0700), with the same sub-folders (Efile, thumbnail, …).
#pragma once

#include <QString>

namespace pelor {

// The folder, created when missing. Empty when it cannot be made or what stands at its place
// is not a folder of this user's own (another user's folder, a link): nothing is written then.
QString EnsureWorkTempDir();
// A sub-folder of it (for example "Efile"), created when missing; empty on failure.
QString EnsureWorkTempSubDir(const QString& name);
// A new, empty work file of the folder, named after name ("FieldWidth.ini" gives
// "FieldWidth-<unique>.ini") so that two clients of one user never share one; readable by the
// user only. The caller removes it. Empty when it cannot be made.
QString CreateUniqueWorkFile(const QString& name);

}  // namespace pelor
