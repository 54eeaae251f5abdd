// SPDX-License-Identifier: GPL-3.0-or-later
// The data-rights mask of S_DAOPER, S_GZOPER, S_MROPER: five digits, one per right, in the order
// 条目浏览, 电子文件浏览, 电子文件下载, 原文借阅, 原文打印; "1" grants, "2" refuses, "0" says nothing.
// Masks written before the print right existed have four digits and read as saying nothing about
// printing. The evaluation matches masks with five-character LIKE patterns, so any other length
// never takes effect.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace pelor {

inline constexpr int kMaskLength = 5;

// What one position of a mask says.
enum class MaskFlag { None = 0, Grant = 1, Refuse = 2 };

using MaskFlags = std::array<MaskFlag, kMaskLength>;

// The names of the rights in mask order.
const QStringList& RightNames();
// The 1-based position of a right by its name; 0 for a name that is no right of the mask.
int RightPosition(const QString& name);

// The mask of five flags: the decimal digits concatenated.
QString MaskText(const MaskFlags& flags);
// The flags of a stored mask, a four-character one read with "0" appended; nothing for a mask of
// any other length or with a character other than 0, 1 or 2 (such a mask matches nothing).
std::optional<MaskFlags> ReadMask(const QString& mask);
// The LIKE pattern that matches a mask saying flag at position (1-based): "_1___" and the like.
QString MaskPattern(int position, MaskFlag flag);

}  // namespace pelor
