// SPDX-License-Identifier: GPL-3.0-or-later
// A filing of incoming and outgoing documents over the listed libraries: the rows that must be
// archived and are not filed yet are copied as files of the chosen archive type (ATTR 55) with
// their electronic-file index rows, the copies are formed into volumes, and then the library
// rows are marked filed and the copies become collection files (ATTR 1); a cancelled forming
// deletes the copies again.
//
// The copy, the finish and the undo are one transaction each. The copies are numbered as one
// block, and every later step names only the rows of that block (the copies by their DIDs, the
// library rows by the copy DID their ATTREX holds), so two clients filing at the same time never
// finish or undo each other's work.
#pragma once

#include "collection/filing/FilingEntries.h"

#include <functional>

namespace pelor {

struct Session;

// The forming step: archive type code, the condition on D_FILE<c> that selects this filing's
// copies, and the code flag ("1" in the 传统 mode); true when the forming ended normally.
using FilingFormVolumes =
    std::function<bool(const QString& typeCode, const QString& fileCondition, const QString& codeFlag)>;

enum class FilingResult {
    Filed,         // "文件立卷成功！": the form closes
    FormingFailed, // "组卷失败！": the copies are gone again, the form stays
    CopyFailed,    // "组卷时倒数据出错！": nothing was copied
    NothingToFile, // "没有需要立卷的数据。": no forming
    Failed,        // "文立卷失败！"
};

struct FilingOutcome {
    FilingResult result = FilingResult::Failed;
    QString typeCode{};
    bool volumes = false;        // the 传统 mode (the type has volumes)
    int copied = 0;              // rows copied before the forming
    int firstDid = 0;            // the copies' block
    int lastDid = -1;
};

// Runs the filing of the listed entries into the archive type named typeName; the messages go
// to the session's prompter, none while a transaction is open.
FilingOutcome RunFiling(Session& session, const QList<TTableNameRec>& entries, const QString& typeName,
                        const FilingFormVolumes& form);

}  // namespace pelor
