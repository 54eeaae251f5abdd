// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of the search, borrowing and use windows in the module registry, and their openers.
#pragma once

#include <QString>

class QWidget;

namespace pelor {

class ModuleRegistry;
struct Session;

// ShowBorrowSettings (借阅设定), modal; ShowBorrowRegistration (借阅登记) and its reservation view.
// ShowSearchForm (档案检索), docked; the named entry Tfrm_kkjs (跨库检索), free-standing.
void RegisterUseModules(ModuleRegistry& registry);

// "借阅设定" titled with the navigation caption, on its first page, modal; true once it closed,
// false when it could not be made.
bool ShowBorrowSettings(Session& session, const QString& caption, QWidget* parent = nullptr);

}  // namespace pelor
