// SPDX-License-Identifier: GPL-3.0-or-later
// The read-only mask of one definition row: a set of the grid's column numbers 0-31. A column in
// the mask cannot be edited; column 0 in it makes the row undeletable. Stored as READONLYCOLS.
#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>

namespace pelor {

class TRowParam {
public:
    // A new mask holds column 0.
    TRowParam() : m_bits(1u) {}
    static TRowParam fromBits(std::uint32_t bits)
    {
        TRowParam p;
        p.m_bits = bits;
        return p;
    }
    static TRowParam of(std::initializer_list<int> cols);

    std::uint32_t bits() const { return m_bits; }
    bool contains(int col) const { return col >= 0 && col < 32 && (m_bits >> col) & 1u; }
    bool operator==(const TRowParam& o) const { return m_bits == o.m_bits; }

private:
    std::uint32_t m_bits;
};

// 32 characters, the i-th "1" when column i is in the mask, else "0".
QString MaskToFlags(const TRowParam& mask);
// One member per "1"; characters beyond the 32nd are ignored.
TRowParam FlagsToMask(const QString& flags);

// READONLYCOLS is 16 characters wide.
inline constexpr int kReadOnlyColsWidth = 16;

}  // namespace pelor
