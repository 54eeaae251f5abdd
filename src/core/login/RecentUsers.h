// SPDX-License-Identifier: GPL-3.0-or-later
// The recent users of the login window: FILEWHENRUNCREATE/USERNAMELOGIN.txt in the program
// folder, one user code per line, the most recent first.
#pragma once

#include <QString>
#include <QStringList>

namespace pelor {

QString RecentUsersFile(const QString& programDir);

// The codes of the file in order (blank lines skipped); empty when the folder or the file is
// missing.
QStringList LoadRecentUsers(const QString& programDir);
// Writes items with current moved to the front (an earlier entry of it removed, compared by
// the given rule); creates the folder when missing. False when the file cannot be written.
bool SaveRecentUsers(const QString& programDir, const QStringList& items, const QString& current,
                     Qt::CaseSensitivity codeCase);
// Deletes the file; true when it is gone afterwards.
bool ClearRecentUsers(const QString& programDir);

}  // namespace pelor
