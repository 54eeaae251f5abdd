// SPDX-License-Identifier: GPL-3.0-or-later
// The data-entry view of a library's table after its structure changed, and the view file that
// the archive-library manager exports and imports. The caller fills the context's current
// library first.
#pragma once

#include "views/ViewContext.h"

#include <QByteArray>
#include <QString>

namespace pelor {

// After 创建库: no stored view builds the default one; a stored one is regenerated when the user
// answers yes to "要重新生成录入界面吗？" (no is the default), else its query block is rewritten
// and its fields refreshed. False when a step failed.
bool BringViewInLine(views::ViewContext& ctx);

enum class ViewExport { Written, NoView, Failed };
// The stored view text of the current library's table, byte for byte (empty when it is null).
ViewExport ExportLibraryView(views::ViewContext& ctx, QByteArray& bytes);
// The largest view file read. A view text is small: a line for each of its components, a few
// hundred of them in a large view, some tens of kilobytes in all.
inline constexpr qint64 kMaxViewFileBytes = 4 * 1024 * 1024;

// Reads a view file for ImportLibraryView. Before the file is read whole, its size must be
// within kMaxViewFileBytes and its head must begin a view text (VERSION or DIALOG): a file of
// another kind is never read into memory. False with *reason (a text for the user) when not.
bool ReadViewFile(const QString& path, QByteArray& bytes, QString* reason);

// Stores a view text for the current library's table and rewrites its query block from the
// table's catalogue, as one unit. A text that is not a view text is refused and nothing changes.
// False with *reason when given.
bool ImportLibraryView(views::ViewContext& ctx, const QByteArray& bytes, QString* reason = nullptr);

}  // namespace pelor
