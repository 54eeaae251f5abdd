// SPDX-License-Identifier: GPL-3.0-or-later
#include "RequestStats.h"

#include "core/Dialect.h"

namespace pelor {

// Returns the statement together with its binds, whose order must follow the question marks in the
// text. The mode adds the same result test as QueryLimit, so the figures count pending or
// processed requests, not both.
StatStatement StatSql(const Dialect& d, StatKind kind, ListMode mode, const StatInput& in)
{
    const QString r = mode == ListMode::Processed ? QStringLiteral(" And ((cljg=1) or (cljg=2)) ")
                                                  : QStringLiteral(" And cljg=0 ");
    const QString year = d.yearText(QStringLiteral("SQSJ"));
    // Shared by the two yearly statistics. Both end years are included, and requests without SQSJ
    // are left out.
    const QString years = QStringLiteral(" Where ") + year + QStringLiteral(">=? and ") + year
                          + QStringLiteral("<=? and SQSJ is not Null") + r;
    // The year is compared as text, so it needs four digits: 987 becomes "0987", which sorts
    // before "2024", while "987" would sort after it.
    const QVariantList yearBinds{QString::number(in.fromYear).rightJustified(4, QLatin1Char('0')),
                                 QString::number(in.toYear).rightJustified(4, QLatin1Char('0'))};
    switch (kind) {
    case StatKind::ByApplicant:
        // The period runs from midnight of the first day to 23:59:59 of the last, so requests made
        // during the last day are counted. Grouping by SQRDM as well keeps applicants with the
        // same name apart.
        return {kind,
                QStringLiteral("Select SQRXM, SQRDM, count(SQRXM) as TJ From S_TMPRIGHT Where SQRXM=? "
                               "And SQSJ>=? and SQSJ<=?")
                    + r + QStringLiteral(" Group by SQRXM, SQRDM"),
                {in.applicant, QDateTime(in.from, QTime(0, 0)), QDateTime(in.to, QTime(23, 59, 59))}};
    case StatKind::ByYear:
        // The result column SQSJ holds the year, not the full date. GROUP BY repeats the year
        // expression instead of the alias, which has the same name as the date column.
        return {kind,
                QStringLiteral("Select ") + year + QStringLiteral(" as SQSJ, count(*) as TJ From S_TMPRIGHT")
                    + years + QStringLiteral(" GROUP BY ") + year,
                yearBinds};
    case StatKind::ByApplicantYear:
        return {kind,
                QStringLiteral("Select ") + year
                    + QStringLiteral(" as SQSJ, SQRXM, SQRDM, count(*) as TJ From S_TMPRIGHT") + years
                    + QStringLiteral(" GROUP BY ") + year + QStringLiteral(", SQRXM, SQRDM"),
                yearBinds};
    case StatKind::None:
        break;
    }
    return {};
}

// The headings for the result of StatSql. The first text of each pair is a column or alias of the
// statement of the same kind, so renaming TJ or SQSJ there requires the change here too. None
// gives no columns, as it gives no statement.
QList<QPair<QString, QString>> StatColumns(StatKind kind)
{
    switch (kind) {
    case StatKind::ByApplicant:
        return {{QStringLiteral("sqrxm"), QStringLiteral("申请人姓名")},
                {QStringLiteral("SQRDM"), QStringLiteral("申请人代码")},
                {QStringLiteral("TJ"), QStringLiteral("统计")}};
    case StatKind::ByYear:
        return {{QStringLiteral("SQSJ"), QStringLiteral("申请年度")}, {QStringLiteral("TJ"), QStringLiteral("统计")}};
    case StatKind::ByApplicantYear:
        return {{QStringLiteral("SQSJ"), QStringLiteral("申请时间")},
                {QStringLiteral("SQRDM"), QStringLiteral("申请人代码")},
                {QStringLiteral("SQRXM"), QStringLiteral("申请人姓名")},
                {QStringLiteral("TJ"), QStringLiteral("统计")}};
    case StatKind::None:
        break;
    }
    return {};
}

}  // namespace pelor
