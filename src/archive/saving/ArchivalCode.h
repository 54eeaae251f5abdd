// SPDX-License-Identifier: GPL-3.0-or-later
// The archival code (档号, or 文件档号 where a table has that column instead) of a volume or file
// row being saved, composed from the type's rule rows D_DHGZ<c>: connectors, whole fields,
// parts of fields and columns of a field's code table, from the row itself or from its volume's
// or project's current row. When another stored row holds the code the user is asked whether to
// save all the same. The texts and which rows count as holding a code are the caller's: the
// archived-data workspace and the collection share this composer.
#pragma once

#include "settings/ArchiveCodeRules.h"

#include <QString>

namespace pelor {

class ArchiveGrid;
struct Session;

struct ArchivalCodeTexts {
    QString ruleFault = QStringLiteral("档号规则设置有误");
    QString keywordTaken = QStringLiteral("输入的档号已经存在, 是否保存此记录?");
    QString fileCodeTaken = QStringLiteral("输入的文件档号已经存在, 是否保存此记录?");
};

struct ArchivalCodeOptions {
    ArchivalCodeTexts texts;
    // The stored rows whose code counts as taken: a condition of fixed names and literals.
    QString duplicateScope = QStringLiteral("status=0 and attr=0");
    // The grids whose current rows are the row's volume and project (for D_VOL. and D_PRJ.
    // parts); null where there is none.
    ArchiveGrid* volumes = nullptr;
    ArchiveGrid* projects = nullptr;
    // Manual ordering: the duplicate question is not asked.
    bool ordering = false;
    // Parts of a field padded with "0" to their length.
    bool padParts = true;
    // A part whose positions cannot be read takes those of the previous part of the same
    // composition (none yet: an empty part).
    bool previousPositions = false;
    // A code the row already holds is neither written nor tested.
    bool storedCodeAsksNothing = false;
    // Where set, the question is asked only while 设置.ini [key] key reads "1" (the default "1"),
    // and a file shown under its volume is never tested. Unset: the archive's own switch.
    QString askSetting;
};

// The code the rules give for the grid's row (empty when the rules give none). Throws
// std::runtime_error with the database's message when a rule or code-table statement fails.
QString ComposeCode(Session& session, ArchiveGrid& grid, const ArchivalCodeOptions& options);
// The same by a rule the caller read once (an import composes every row by one rule).
QString ComposeCode(Session& session, ArchiveGrid& grid, const ArchiveCodeRule& rule,
                    const ArchivalCodeOptions& options);

// Composes the code of the grid's row being saved, stores it in the row and asks about a code
// already taken. Runs before the save's transaction opens. False when the user chose not to save
// (the row stays in edit; an edited row has its former values back). Throws std::runtime_error
// when a statement fails.
bool ComposeArchivalCode(Session& session, ArchiveGrid& grid, const ArchivalCodeOptions& options);

}  // namespace pelor
