// SPDX-License-Identifier: GPL-3.0-or-later
// Small text files beside the program and elsewhere: one-line files, appended logs, a file's
// date and the window title.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace pelor {

// The bytes of a settings file. Only a regular file is read: a pipe or a device standing at its
// name would block the reader or never end, so it reads as no file.
std::optional<QByteArray> ReadRegularFile(const QString& path);

// Afterwards the file holds exactly one line, text (an existing file is replaced). False when
// it cannot be written.
bool WriteTextFile(const QString& file, const QString& text);

// Appends line as a new last line of the file name in programDir, only when that file exists.
// True when the line was appended.
bool AppendLineToFile(const QString& programDir, const QString& name, const QString& line);

// Appends line as a new last line of path; a missing file is created when create is set.
// Line breaks inside line become blanks so that one call stays one line.
bool AppendLine(const QString& path, const QString& line, bool create);

// The file's last-write time in local time, to the two seconds that DOS file dates keep; an
// invalid date-time when the file is not found.
QDateTime GetFileDateTime(const QString& path);

// The lines of title.txt in programDir joined without separators; the default title when the
// file is missing.
QString ReadWindowTitle(const QString& programDir);

}  // namespace pelor
