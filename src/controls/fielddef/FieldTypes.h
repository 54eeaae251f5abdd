// SPDX-License-Identifier: GPL-3.0-or-later
// The texts the field-definition grid shows for a column's type, flags and field attribute, and
// the codes the field catalogue stores for them.
#pragma once

#include <QString>
#include <QStringList>

namespace pelor {

// The four type names in the order the type list offers them: 字符 1, 整数 3, 实数 6, 日期 11.
const QStringList& FieldTypeNames();
// 0 when the upper-cased text is none of the names.
int TypeNameToCode(const QString& name);
// Empty for a code without a name.
QString TypeCodeToName(int code);
// Passes 1, 3, 6 and 11 through; any other code becomes 0 (an empty type).
int NormalizeTypeCode(int code);

// The two field attributes: 普通字段 0, 文本项字段 1.
const QStringList& FieldAttrNames();
int AttrNameToCode(const QString& name);
QString AttrCodeToName(int code);

// A flag cell: "*" set, empty clear.
bool IsFlagText(const QString& text);
QString FlagText(bool set);

// The integer a text reads as, 0 for any text that is not an integer.
int StrToIntOrZero(const QString& text);

}  // namespace pelor
