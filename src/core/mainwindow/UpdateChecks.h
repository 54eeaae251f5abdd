// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a newer program has been published: the version stamp that clients announce in
// S_PATHCONFIG (UPDATEVER) and the published version in S_AUTOUPDATE. When the user takes the
// update, an updater program is started and the client ends at once.
#pragma once

#include <QString>

namespace pelor {

class CompanionLauncher;
struct Session;

struct UpdateContext {
    Session& session;
    CompanionLauncher& launcher;
    // The program file, whose last-write time dates this build.
    QString programFile;
};

// Compares this build's stamp with the newest one any client announced: a newer build
// announces itself; an older one offers the update through "AutoUpdate.exe"; an equal one
// offers it when S_AUTOUPDATE publishes a version later than the program file. Errors end the
// check silently.
void CheckUpdateVersion(UpdateContext& context, const QString& stamp);

// Offers the update through "AutoUpdateFTP.exe" when S_AUTOUPDATE has automatic updates on and
// publishes a version later than the program file.
void CheckAutoUpdate(UpdateContext& context);

}  // namespace pelor
