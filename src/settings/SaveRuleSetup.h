// SPDX-License-Identifier: GPL-3.0-or-later
// The save-rule window's rules: its entries, the field list of the chosen one, and saving.
#pragma once

#include "settings/SaveRules.h"

namespace pelor {

struct Session;

class SaveRuleSetup {
public:
    explicit SaveRuleSetup(Session& session) : m_s(session) {}

    // Makes the rule table when it is missing and fills the entries; shows the list's messages.
    void Load();
    const QList<TDalx>& Entries() const { return m_entries; }
    int Current() const { return m_current; }

    // Chooses an entry; the Chinese names of its table's user fields.
    QStringList Choose(int index);
    // Saves the edited rule into the chosen entry and its row; nothing without a chosen entry.
    void Save(const EFileSaveRule& edited);

private:
    Session& m_s;
    QList<TDalx> m_entries;
    int m_current = -1;
};

}  // namespace pelor
