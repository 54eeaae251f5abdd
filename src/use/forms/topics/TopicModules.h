// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of the topic-library windows in the module registry: ShowTopicLibraryManager
// (编研库管理) and ShowCompilationForm (档案编研), docked; ShowCebConverter (转化到ceb), modal; and
// the named entry AddToTopicLibrary, called with the grid whose marked rows it adds.
#pragma once

class QObject;

namespace pelor {

class FileChoice;
class ModuleHost;
class ModuleRegistry;
struct Session;

void RegisterTopicModules(ModuleRegistry& registry);

// The two docked windows; false (nothing left open) when they could not be made or docked.
bool ShowTopicLibraryManager(Session& session, ModuleHost& host);
bool ShowCompilationForm(Session& session, ModuleHost& host);

// The named entry's work: subject is the archive grid widget (TROVGrid) of the caller; anything
// else is passed over. The picker opens over the grid's window.
void AddToTopicLibraryEntry(Session& session, QObject* subject);

}  // namespace pelor
