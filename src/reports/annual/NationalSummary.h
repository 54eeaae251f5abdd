// SPDX-License-Identifier: GPL-3.0-or-later
// 数据汇总 of the national annual report: the units' workbooks of a year added up, cell by cell
// over the fixed map of summed cells, into the year's summary workbook, each unit checked on the
// way against the relations between rows of the national form.
#pragma once

#include "platform/exchange/Workbook.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace pelor {

struct Session;
class NationalAnnualReport;

// A cell of a sheet (all from 1).
struct SummaryCell {
    int sheet = 1;
    int row = 1;
    int column = 1;
};

// The 122 summed cells, sheet by sheet in the order of the map.
const std::vector<SummaryCell>& SummedCells();

// The value of a cell for the summary: a number cell's number, a text trimmed and read as a
// number; 0 for an empty or blank cell or a missing sheet; none for a text that is not a number.
std::optional<double> SummaryCellValue(const Workbook& book, const SummaryCell& cell);

// The messages of the checks a unit's workbook fails, in the order of the checks; none with
// *bad set when a checked cell is not a number.
std::optional<QStringList> FailedChecks(const Workbook& book, SummaryCell* bad = nullptr);

class NationalSummary {
public:
    NationalSummary(Session& session, NationalAnnualReport& reports);

    // The run for the year and the summary node's text: the template copied over the summary,
    // each unit checked (failures shown, the run goes on) and added, the totals written into
    // the summary and "年报汇总完成". The summary workbook; none when it stopped (its message
    // shown; the summary left as the copy of the template).
    std::optional<Workbook> run(int year, const QString& nodeText);

private:
    Session& m_session;
    NationalAnnualReport& m_reports;
};

}  // namespace pelor
