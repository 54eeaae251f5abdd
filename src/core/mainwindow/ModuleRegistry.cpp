// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModuleRegistry.h"

namespace pelor {

// Maps names to callables: Register fills the table, and Call looks a name up, bundles its
// arguments and runs the entry synchronously.
bool ModuleRegistry::Register(const QString& name, ModuleEntry entry)
{
    if (name.trimmed().isEmpty() || !entry)
        return false;
    m_entries.insert(name, std::move(entry));
    return true;
}

bool ModuleRegistry::Call(const QString& name, Session& session, ModuleHost& host,
                          const QString& argument, QObject* subject) const
{
    const auto it = m_entries.constFind(name);
    if (it == m_entries.constEnd())
        return false;
    // Lives only for this call, so an entry must not keep the reference after it returns.
    ModuleCall call{session, host, argument, subject};
    try {
        it.value()(call);
    } catch (...) {
        host.FreeCurrentModule();
        throw;
    }
    return true;
}

}  // namespace pelor
