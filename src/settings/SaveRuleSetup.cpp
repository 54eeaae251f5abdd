// SPDX-License-Identifier: GPL-3.0-or-later
#include "SaveRuleSetup.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "core/schema/Ensure.h"
#include "settings/SettingsTexts.h"

namespace pelor {

namespace t = settingstexts;

// Holds the list of rule owners and the current index that ties choosing to saving. Load refills
// the list and resets the index, Choose sets it, and Save writes through it, so after a Load
// nothing is saved until an entry is chosen again.
void SaveRuleSetup::Load()
{
    m_entries.clear();
    m_current = -1;
    // A table that cannot be made leaves every entry without a rule.
    EnsureEFileSaveRuleTable(m_s);
    switch (ReadSaveRuleOwners(m_s, m_entries)) {
    case OwnersRead::ArchivesUnreadable:
        MsgInfo(m_s.prompter, QString::fromUtf8(t::kArchivesUnreadable));
        break;
    case OwnersRead::NoArchives:
        MsgInfo(m_s.prompter, QString::fromUtf8(t::kNoArchives));
        break;
    case OwnersRead::Ok:
        break;
    }
}

QStringList SaveRuleSetup::Choose(int index)
{
    // A bad index gives no names and leaves the earlier choice standing.
    if (index < 0 || index >= m_entries.size())
        return {};
    m_current = index;
    return SaveRuleFieldNames(m_s, m_entries[index].tableKey);
}

void SaveRuleSetup::Save(const EFileSaveRule& edited)
{
    if (m_current < 0)
        return;
    TDalx& entry = m_entries[m_current];
    // WriteEFileSaveRule takes the rule from the entry, so the edit goes in there first.
    entry.rule = edited;
    const bool ok = WriteEFileSaveRule(m_s, entry);
    if (ok)
        MsgInfo(m_s.prompter, QString::fromUtf8(t::kRuleSaved));
    else
        MsgWarn(m_s.prompter, QString::fromUtf8(t::kRuleFailed));
}

}  // namespace pelor
