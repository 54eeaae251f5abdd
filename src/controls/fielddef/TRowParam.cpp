// SPDX-License-Identifier: GPL-3.0-or-later
#include "TRowParam.h"

namespace pelor {

// Builds a row's column mask from column numbers and converts it to and from text, character i
// standing for bit i: columns 0 and 3 give bits 9 and text starting "1001".
TRowParam TRowParam::of(std::initializer_list<int> cols)
{
    std::uint32_t bits = 0;
    for (int c : cols)
        if (c >= 0 && c < 32)
            bits |= 1u << c;
    return fromBits(bits);
}

QString MaskToFlags(const TRowParam& mask)
{
    QString s(32, QLatin1Char('0'));
    for (int i = 0; i < 32; ++i)
        if (mask.contains(i))
            s[i] = QLatin1Char('1');
    return s;
}

TRowParam FlagsToMask(const QString& flags)
{
    std::uint32_t bits = 0;
    // A shorter text leaves the columns past its end out of the mask.
    const int n = qMin<int>(flags.size(), 32);
    for (int i = 0; i < n; ++i)
        if (flags.at(i) == QLatin1Char('1'))
            bits |= 1u << i;
    return TRowParam::fromBits(bits);
}

}  // namespace pelor
