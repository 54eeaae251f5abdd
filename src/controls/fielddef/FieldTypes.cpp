// SPDX-License-Identifier: GPL-3.0-or-later
#include "FieldTypes.h"

#include "core/Text.h"

namespace pelor {

namespace {

// Maps the grid's texts to catalogue numbers and back. The codes pair by position with the names
// in FieldTypeNames, so a new type needs an entry in both and a higher loop bound in
// TypeCodeToName.
const int kTypeCodes[] = {1, 3, 6, 11};

}  // namespace

const QStringList& FieldTypeNames()
{
    static const QStringList names = {QStringLiteral("字符"), QStringLiteral("整数"),
                                      QStringLiteral("实数"), QStringLiteral("日期")};
    return names;
}

int TypeNameToCode(const QString& name)
{
    const int i = FieldTypeNames().indexOf(name.toUpper());
    // 0 is none of the codes, so callers can take it as "no such type".
    return i < 0 ? 0 : kTypeCodes[i];
}

QString TypeCodeToName(int code)
{
    for (int i = 0; i < 4; ++i)
        if (kTypeCodes[i] == code)
            return FieldTypeNames().at(i);
    return {};
}

int NormalizeTypeCode(int code) { return TypeCodeToName(code).isEmpty() ? 0 : code; }

const QStringList& FieldAttrNames()
{
    static const QStringList names = {QStringLiteral("普通字段"), QStringLiteral("文本项字段")};
    return names;
}

int AttrNameToCode(const QString& name)
{
    const int i = FieldAttrNames().indexOf(name);
    // Unlike with types, 0 is a real attribute here: an unknown text becomes 普通字段.
    return i < 0 ? 0 : i;
}

QString AttrCodeToName(int code)
{
    return code >= 0 && code < FieldAttrNames().size() ? FieldAttrNames().at(code) : QString();
}

bool IsFlagText(const QString& text) { return text == QLatin1String("*"); }

QString FlagText(bool set) { return set ? QStringLiteral("*") : QString(); }

int StrToIntOrZero(const QString& text)
{
    // "12" gives 12 and "-3" gives -3; "12a", "1.5" and an empty text give 0.
    bool ok = false;
    const int v = TrimLow(text).toInt(&ok);
    return ok ? v : 0;
}

}  // namespace pelor
