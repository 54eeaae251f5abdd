// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/workspace/WorkspaceProfile.h"

#include "archive/workspace/WorkspaceTexts.h"

namespace pelor {

// Describes the archived-data workspace as one constant profile, built on first use, and holds the
// rule that locks its rows. The profile carries ArchiveRowReadOnly as a function, so code that
// knows only the profile can apply it. State marks are looked up by exact text; a value outside
// the scale gives nullptr, and a found pointer lives as long as the profile's list.
const StateMark* WorkspaceProfile::markOf(const QString& attrex) const
{
    for (const StateMark& m : states) {
        if (m.value == attrex)
            return &m;
    }
    return nullptr;
}

// With typeEdit and ownData but not maintain, a user's own row in state 3 is writable at once. In
// state 1 it is locked, unless editTransferred lets it through to the last line, where the
// matching creator frees it.
bool ArchiveRowReadOnly(const WorkspaceRights& r, const RowFacts& row)
{
    if (!r.typeEdit)
        return true;
    if (r.maintain)
        return false;
    const QString& a = row.attrex;
    if (r.ownData && a != QLatin1String("1") && a != QLatin1String("0") && row.creator == row.user)
        return false;
    if (r.ownData && a != QLatin1String("1") && row.creator.isEmpty())
        return false;
    if (!r.editTransferred && !a.isEmpty() && a != QLatin1String("2"))
        return true;
    if (a == QLatin1String("2"))
        return true;
    return row.creator != row.user;
}

const WorkspaceProfile& ArchiveProfile()
{
    static const WorkspaceProfile p = [] {
        WorkspaceProfile w;
        w.moduleText = workspacetexts::kModuleText;
        w.stateTerm = QStringLiteral("STATUS=0 AND ATTR=0");
        w.rowFilterBz = QStringLiteral("0");
        // In SQL a null ATTREX compared with 10 is neither true nor false, so without the second
        // half rows with no state could not be deleted.
        w.deleteTerm = QStringLiteral(" And (ATTREX<>10 OR ATTREX IS NULL)");
        w.states = {
            {QStringLiteral("2"), QStringLiteral("-未移交"), true, 0xFFFF28},
            {QStringLiteral("1"), QStringLiteral("-已移交"), true, 0x00FF00},
            {QStringLiteral("0"), QStringLiteral("-已接收"), false, 0},
            {QStringLiteral("3"), QString(), true, 0x969664},
        };
        w.appendRefused = workspacetexts::kAppendRefused;
        w.parentMissing = workspacetexts::kChooseParentFirst;
        w.addRefused = workspacetexts::kAddRefused;
        w.readOnly = ArchiveRowReadOnly;
        return w;
    }();
    return p;
}

}  // namespace pelor
