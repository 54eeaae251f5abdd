// SPDX-License-Identifier: GPL-3.0-or-later
// The default rights of one archive type and library kind (S_MROPER, DBTYPE 1 pre-filing, 2
// post-filing): what the five boxes show, how download and print pull browsing with them, and
// the one row that confirming writes. A default always grants or refuses every position.
#pragma once

#include "admin/rights/RightsMask.h"

#include <QString>

#include <array>

namespace pelor {

struct Session;

// The library kinds as S_MROPER numbers them.
inline constexpr int kPreFilingDefault = 1;
inline constexpr int kPostFilingDefault = 2;

class DefaultRights {
public:
    // typeCode as the workbench hands it (text); kind 1 or 2.
    DefaultRights(Session& session, const QString& typeCode, int kind);

    // The type's name and the boxes of the stored row; all clear without a row or mask. False
    // when a statement failed or the type code is no number (the boxes stay clear).
    bool Load();

    const QString& TypeName() const { return m_typeName; }
    // Box by 1-based mask position.
    bool Ticked(int position) const { return m_ticked.at(position - 1); }
    // 电子文件浏览 may be changed only while neither download nor print is ticked.
    bool BrowseEnabled() const;
    // A box changed by the user; ticking download or print ticks browsing with it.
    void SetTicked(int position, bool ticked);

    // "1" for each ticked box, "2" for each clear one.
    QString Mask() const;
    // Replaces the type's row of this kind by one with Mask(), in one transaction: a failure
    // keeps the old row. False on failure (the database's error is on the connection).
    bool Save();

private:
    Session& m_session;
    QString m_code;
    int m_kind;
    QString m_typeName;
    std::array<bool, kMaskLength> m_ticked{};
};

}  // namespace pelor
