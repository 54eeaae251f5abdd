// SPDX-License-Identifier: GPL-3.0-or-later
// The one table of module entries. Each subsystem, as it is built, registers its entry routines
// under the names the main window's navigation table calls (ShowArchiveManagement, …); an item
// whose entry is not registered opens nothing.
#pragma once

#include "core/mainwindow/ModuleHost.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace pelor {

struct Session;

// What an entry is called with: the session, the main window and the entry's argument (the
// navigation item's caption, or the text the table or the caller names; empty for entries
// without one), and what a caller hands to the entry beside it (the grid whose rows 加入专题
// adds; null for navigation calls).
struct ModuleCall {
    Session& session;
    ModuleHost& host;
    QString argument;
    QObject* subject = nullptr;
};

using ModuleEntry = std::function<void(ModuleCall&)>;

class ModuleRegistry {
public:
    // Registers an entry, replacing one of the same name. False for an empty name or entry.
    bool Register(const QString& name, ModuleEntry entry);
    bool Has(const QString& name) const { return m_entries.contains(name); }
    QStringList Names() const { return m_entries.keys(); }

    // Calls the entry; false when none is registered under the name. When the entry throws,
    // the module form it may have recorded is freed and the exception goes on to the caller,
    // so a failing entry leaves no module open.
    bool Call(const QString& name, Session& session, ModuleHost& host,
              const QString& argument = {}, QObject* subject = nullptr) const;

private:
    QHash<QString, ModuleEntry> m_entries;
};

}  // namespace pelor
