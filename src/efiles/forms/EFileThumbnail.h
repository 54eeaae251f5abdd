// SPDX-License-Identifier: GPL-3.0-or-later
// The thumbnail of a file for SWT: its first page drawn by the viewer engine, fitted into
// 600 × 300 and kept as JPEG bytes, made in memory without a work file.
#pragma once
#include <QByteArray>
#include <QString>

namespace pelor {

// Empty when the engine cannot open the file.
QByteArray MakeEFileThumbnail(const QString& path);

}  // namespace pelor
