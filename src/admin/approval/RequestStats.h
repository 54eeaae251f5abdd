// SPDX-License-Identifier: GPL-3.0-or-later
// The request statistics (赋权申请统计): a counting statement over every request in the mode's
// result state, by applicant, by year, or by applicant and year. Names, dates and years are
// bound; the year is the dialect's.
#pragma once

#include "RequestList.h"

#include <QDate>
#include <QVariant>

namespace pelor {

class Dialect;

enum class StatKind { None = -1, ByApplicant = 0, ByYear = 1, ByApplicantYear = 2 };

struct StatStatement {
    StatKind kind = StatKind::None;
    QString sql{};  // empty when none was built
    QVariantList binds{};
};

struct StatInput {
    QString applicant{};
    QDate from{}, to{};      // 按申请人: whole days
    int fromYear = 0, toYear = 0;
};

inline constexpr int kFirstYear = 1900;
inline constexpr int kLastYear = 9999;

StatStatement StatSql(const Dialect& dialect, StatKind kind, ListMode mode, const StatInput& in);

// The statistics grid's columns by result kind: field name and title.
QList<QPair<QString, QString>> StatColumns(StatKind kind);

}  // namespace pelor
