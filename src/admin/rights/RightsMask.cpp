// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/rights/RightsMask.h"

namespace pelor {

const QStringList& RightNames()
{
    // Built on the first call and then shared. The order defines the mask positions, so it must
    // not change while masks are stored.
    static const QStringList names{QStringLiteral("条目浏览"), QStringLiteral("电子文件浏览"),
                                   QStringLiteral("电子文件下载"), QStringLiteral("原文借阅"),
                                   QStringLiteral("原文打印")};
    return names;
}

int RightPosition(const QString& name)
{
    // A missing name gives index -1 and so 0; 电子文件下载 has index 2 and gives 3.
    return static_cast<int>(RightNames().indexOf(name)) + 1;
}

QString MaskText(const MaskFlags& flags)
{
    QString out;
    for (MaskFlag f : flags)
        out += QChar(QLatin1Char('0' + static_cast<int>(f)));
    return out;
}

std::optional<MaskFlags> ReadMask(const QString& mask)
{
    QString m = mask.trimmed();
    // "1211" is read as "12110"; three or six characters are rejected below.
    if (m.size() == kMaskLength - 1)
        m += QLatin1Char('0');
    if (m.size() != kMaskLength)
        return std::nullopt;
    MaskFlags flags{};
    for (int i = 0; i < kMaskLength; ++i) {
        const QChar c = m.at(i);
        // Tested before the cast, so no value outside MaskFlag can arise.
        if (c < QLatin1Char('0') || c > QLatin1Char('2'))
            return std::nullopt;
        flags[i] = static_cast<MaskFlag>(c.unicode() - '0');
    }
    return flags;
}

QString MaskPattern(int position, MaskFlag flag)
{
    // In LIKE an underscore matches any one character, so an out-of-range position gives a pattern
    // that fits every five-character mask.
    QString p(kMaskLength, QLatin1Char('_'));
    if (position >= 1 && position <= kMaskLength)
        p[position - 1] = QChar(QLatin1Char('0' + static_cast<int>(flag)));
    return p;
}

}  // namespace pelor
