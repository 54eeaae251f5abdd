// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pelor {

// The engine folder a box is given: ".\" at its start stands for the program folder
// (".\dll\" is the program folder's dll/); any other path is used as it is.
QString ExpandEnginePath(const QString& path, const QString& programDir);

}  // namespace pelor

namespace pelor {

// The program folder as the program takes it: PELOR_HOME when set, else the executable's folder.
QString DefaultProgramFolder();

}  // namespace pelor
