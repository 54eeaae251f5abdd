// SPDX-License-Identifier: GPL-3.0-or-later
// The files of the annual report workbooks: the control's own format under the .vts name (a
// magic header and a version, then the whole workbook: values, looks, merges, sizes, text boxes),
// and the files it writes for others by their type codes: 11 .xlsx, 9 an HTML table per sheet,
// 3 the current sheet as TAB-separated text. Every write goes to a temporary file beside the
// target that replaces it only once it is whole, so a failed save keeps the old file.
#pragma once

#include "platform/exchange/Workbook.h"

#include <QString>
#include <optional>

namespace pelor {

enum WorkbookFileType : int {
    kWorkbookOwn = 12,
    kWorkbookExcel = 11,
    kWorkbookHtml = 9,
    kWorkbookText = 3,
};

// True when the file begins with the header of our own format.
bool IsOwnWorkbookFile(const QString& path);

// Reads a workbook: our own format by its header, else an Excel file through the cell layer.
// None with *error when the file is missing or cannot be read whole.
std::optional<Workbook> ReadWorkbookFile(const QString& path, QString* error = nullptr);

// Writes the workbook in the type's format (any unknown type as .xlsx). False with *error; the
// file that was there stays.
bool WriteWorkbookFile(const Workbook& book, const QString& path, int type, QString* error = nullptr);

// Our own format in memory, and back (none for bytes that are not ours or are damaged).
QByteArray OwnWorkbookBytes(const Workbook& book);
std::optional<Workbook> WorkbookFromOwnBytes(const QByteArray& bytes);

// Copies a file over another through a temporary file beside the target. False when the source
// cannot be read or the target cannot be written; the target stays as it was then.
bool CopyFileReplacing(const QString& from, const QString& to);

}  // namespace pelor
