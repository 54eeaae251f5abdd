// SPDX-License-Identifier: GPL-3.0-or-later
// The connection settings kept beside the program: PelorDbConf.ini (the connection string,
// plain or scrambled), the scrambling switch of 设置.ini, dbset.ini (the Oracle password line)
// and the key file.
#pragma once

#include "core/DbKind.h"
#include "platform/Prompter.h"

#include <QString>

namespace pelor {

struct ConnFileResult {
    bool ok = false;
    DbKind kind = DbKind::Sqlite;
    // The string to connect with; it may hold a password and is never shown or logged.
    QString connString;
    // Why it failed, for the program's diagnostics; never holds a password.
    QString problem;
};

// True when 设置.ini in programDir says the connection files are scrambled.
bool ConnFilesScrambled(const QString& programDir);

// The final connection string the files in programDir name, with its kind. Fails when
// PelorDbConf.ini (or for Oracle dbset.ini) is missing, cannot be unscrambled, or names no
// known provider. An odd-length scrambled text shows "密文错误！".
ConnFileResult ComposeConnString(const QString& programDir, Prompter& prompter);

}  // namespace pelor
