// SPDX-License-Identifier: GPL-3.0-or-later
// The font size a user's grids take: [FONTINFO] FONTSIZE of the user's settings (S_USER.INI),
// read from the row into memory.
#pragma once

namespace pelor {

struct Session;

// 9 when the user has no settings, no such key, or the row cannot be read.
int UserGridFontSize(const Session& s);

}  // namespace pelor
