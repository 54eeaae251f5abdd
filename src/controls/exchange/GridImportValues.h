// SPDX-License-Identifier: GPL-3.0-or-later
// File values as the grid's columns take them and as the duplicate check compares them.
#pragma once

#include <QString>
#include <QVariant>

namespace pelor::importvalues {

// The progress window's text while the rows are read and written.
inline constexpr const char* kWorking = "正在处理数据，请耐心等待。。。。";

// A file value as a column of the field type takes it; *ok false when it does not read as one.
QVariant converted(const QVariant& v, int fieldType, bool* ok);
// Null, or text that is empty after trimming.
bool blank(const QVariant& v);
// A value as the duplicate check compares it.
QString keyText(const QVariant& v, int fieldType);

}  // namespace pelor::importvalues
