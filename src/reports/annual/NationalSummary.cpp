// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/annual/NationalSummary.h"

#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/Text.h"
#include "reports/annual/AnnualWorkbookFile.h"
#include "reports/annual/NationalAnnualReport.h"

#include <QFile>

#include <initializer_list>

namespace pelor {

namespace {

// The summed cells: per sheet and column, the runs of rows (first, last).
struct SummedColumn {
    // Sheet, row and column numbers go to the workbook as they stand here, and notNumberText shows
    // the same numbers to the user.
    int sheet;
    int column;
    // Both ends count: {8, 11} is rows 8, 9, 10 and 11. The list only refers to its values, which
    // last because the entries are constants at namespace scope; one filled in from a function's
    // local list would be left dangling.
    std::initializer_list<std::pair<int, int>> rows;
};

// 122 cells in all. Rows in the gaps, such as row 12 of sheet 1, column 6, are not summed, and the
// summary keeps there whatever the template holds.
const SummedColumn kSummedColumns[] = {
    {1, 6, {{8, 11}, {13, 32}}},
    {1, 12, {{8, 13}, {15, 22}, {24, 26}, {28, 32}}},
    {2, 6, {{4, 5}, {7, 11}, {13, 15}, {17, 21}, {23, 27}}},
    {2, 13, {{5, 16}, {18, 26}}},
    {3, 5, {{4, 6}, {8, 11}, {13, 24}}},
    {3, 12, {{4, 6}, {8, 13}, {16, 20}, {22, 23}}},
};

// A check: the left cell against the sum of the right ones.
struct RowCheck {
    SummaryCell left;
    std::initializer_list<SummaryCell> right;
    const char* message;
};

// The first entry asks that row 10 of sheet 1, column 6, equal rows 13, 14 and 15 together. A
// check may reach across sheets, and one left cell may stand in several checks, each with its own
// message.
const RowCheck kChecks[] = {
    {{1, 10, 6}, {{1, 13, 6}, {1, 14, 6}, {1, 15, 6}}, "3、5、6、7行数据有错误,请更正!"},
    {{1, 10, 6},
     {{1, 16, 6}, {1, 17, 6}, {1, 18, 6}, {1, 19, 6}, {1, 20, 6}, {1, 21, 6}, {1, 22, 6}, {1, 23, 6}, {1, 24, 6}},
     "3--5--16行数据有错误,请更正!"},
    {{1, 16, 12}, {{2, 5, 13}, {2, 14, 13}}, "32-67-76行数据有错误,请更正!"},
    {{1, 18, 12}, {{2, 6, 13}, {2, 15, 13}}, "32-67-76行数据有错误,请更正!"},
    {{2, 5, 13}, {{2, 8, 13}, {2, 10, 13}, {2, 12, 13}}, "67-70-72-74行数据有错误,请更正!"},
    {{2, 6, 13}, {{2, 7, 13}, {2, 9, 13}, {2, 12, 13}, {2, 13, 13}}, "69-71-73-75行数据有错误,请更正!"},
    {{3, 5, 5}, {{3, 8, 5}, {3, 10, 5}}, "89-91-93行数据有错误,请更正!"},
    {{3, 5, 5}, {{3, 13, 5}, {3, 15, 5}, {3, 17, 5}, {3, 19, 5}, {3, 21, 5}, {3, 23, 5}},
     "95-97-99-101-103-105行数据有错误,请更正!"},
    {{3, 6, 5}, {{3, 9, 5}, {3, 11, 5}}, "90-92-94行数据有错误,请更正!"},
    {{3, 6, 5}, {{3, 14, 5}, {3, 16, 5}, {3, 18, 5}, {3, 20, 5}, {3, 22, 5}, {3, 24, 5}},
     "96-98-100-102-104-106行数据有错误,请更正!"},
};

QString notNumberText(const QString& unit, const SummaryCell& c)
{
    return unit + QStringLiteral("年报第%1页第%2行第%3列数据不是数字").arg(c.sheet).arg(c.row).arg(c.column);
}

}  // namespace

// Built on the first call and kept. The order is fixed, sheet by sheet as in the table, and run
// relies on it to match its totals to the cells by index.
const std::vector<SummaryCell>& SummedCells()
{
    static const std::vector<SummaryCell> cells = [] {
        std::vector<SummaryCell> out;
        for (const SummedColumn& col : kSummedColumns)
            for (const auto& [first, last] : col.rows)
                for (int r = first; r <= last; ++r)
                    out.push_back({col.sheet, r, col.column});
        return out;
    }();
    return cells;
}

// None means only that the cell holds something that is not a number. A missing sheet, an empty
// cell and a text of blanks all count as 0, so a form partly filled in can still be summed.
std::optional<double> SummaryCellValue(const Workbook& book, const SummaryCell& cell)
{
    const Sheet* sheet = book.sheet(cell.sheet);
    if (!sheet)
        return 0.0;
    const Cell& c = sheet->cell(cell.row, cell.column);
    // A number cell counts by its number, whatever its format shows.
    if (c.kind == CellKind::Number)
        return c.number;
    if (c.kind == CellKind::Empty)
        return 0.0;
    // A text cell gives its text; the remaining kinds are judged by what the sheet shows for them.
    const QString text = TrimLow(c.kind == CellKind::Text ? sheet->textOf(c) : sheet->text(cell.row, cell.column));
    if (text.isEmpty())
        return 0.0;
    // Only blanks up to U+0020 are cut; any other space left at an end makes it no number.
    if (text.front().isSpace() || text.back().isSpace())
        return std::nullopt;
    bool ok = false;
    // Read by the rules of the C locale whatever the user's settings: "1234.5" is a number,
    // "1,234.5" is not.
    const double value = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// Three outcomes: an empty list when every check holds, the messages of those that do not, or none
// at the first cell that is no number. Only in the last case is bad filled in.
std::optional<QStringList> FailedChecks(const Workbook& book, SummaryCell* bad)
{
    QStringList failed;
    for (const RowCheck& check : kChecks) {
        const std::optional<double> left = SummaryCellValue(book, check.left);
        if (!left) {
            if (bad)
                *bad = check.left;
            return std::nullopt;
        }
        double sum = 0;
        for (const SummaryCell& c : check.right) {
            const std::optional<double> v = SummaryCellValue(book, c);
            if (!v) {
                if (bad)
                    *bad = c;
                return std::nullopt;
            }
            sum += *v;
        }
        if (*left != sum)
            failed << QString::fromUtf8(check.message);
    }
    return failed;
}

NationalSummary::NationalSummary(Session& session, NationalAnnualReport& reports)
    : m_session(session), m_reports(reports)
{
}

// Reads the template, checks and adds up every unit in memory, and writes the summary at the end.
// A query or template that fails returns before stop exists, so an earlier summary file is then
// left alone.
std::optional<Workbook> NationalSummary::run(int year, const QString& nodeText)
{
    Prompter& p = m_session.prompter;
    QStringList units;
    {
        // The block ends the query before the work on files and messages starts. The units' order
        // is also the order in which their messages come up.
        Query q(m_session.db());
        const QString sql = QStringLiteral("select dwmc from S_QGNB where nd = ? and zt <> 'b' order by ")
                            + m_session.dialect().orderText(QStringLiteral("dwmc"));
        if (!q.open(sql, {year})) {
            MsgWarn(p, q.lastError());
            return std::nullopt;
        }
        for (; !q.eof(); q.next())
            units << TrimLow(q.value(0).toString());
    }
    QString error;
    const QString summaryPath = m_reports.pathOf(NationalAnnualReport::summaryFile(nodeText));
    std::optional<Workbook> summary;
    QByteArray fresh;
    if (m_reports.ensureTemplate(&error)) {
        QFile file(m_reports.templatePath());
        if (file.open(QIODevice::ReadOnly))
            fresh = file.readAll();
        summary = WorkbookFromOwnBytes(fresh);
    }
    if (!summary) {
        MsgWarn(p, QStringLiteral("找不到年报模板文件 ") + m_reports.templatePath());
        return std::nullopt;
    }
    // A run starts from an empty summary: where it stops, the summary is the template's copy. (It
    // is written then rather than first, so that a finished run writes the summary once.)
    auto stop = [&](const QString& message) {
        CopyFileReplacing(m_reports.templatePath(), summaryPath);
        MsgWarn(p, message);
        return std::nullopt;
    };
    const std::vector<SummaryCell>& cells = SummedCells();
    // totals[i] belongs to cells[i] throughout. A year without units leaves them all at 0, and the
    // run still finishes and writes a summary.
    std::vector<double> totals(cells.size(), 0.0);
    for (const QString& unit : units) {
        // Opening may also convert: a unit that has only its .xls gets its .vts here and loses the
        // Excel file.
        const std::optional<Workbook> book = m_reports.openWorkbook(NationalAnnualReport::unitFile(year, unit));
        if (!book)
            return stop(QStringLiteral("找不到") + unit + QStringLiteral("的年报文件"));
        SummaryCell bad;
        const std::optional<QStringList> failed = FailedChecks(*book, &bad);
        if (!failed)
            return stop(notNumberText(unit, bad));
        // A failed check only informs. The unit's figures are still added, unlike a cell that is
        // no number, which ends the run.
        for (const QString& message : *failed)
            MsgInfo(p, message);
        for (size_t i = 0; i < cells.size(); ++i) {
            // Asked again although the checks have passed, because they read only some of the
            // summed cells.
            const std::optional<double> v = SummaryCellValue(*book, cells[i]);
            if (!v)
                return stop(notNumberText(unit, cells[i]));
            totals[i] += *v;
        }
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        Sheet* sheet = summary->sheet(cells[i].sheet);
        if (!sheet)
            continue;
        // Written as a general number of at most 15 significant digits; a total of 0 as an empty entry.
        if (totals[i] == 0)
            sheet->clear(cells[i].row, cells[i].column);
        else
            sheet->setNumber(cells[i].row, cells[i].column, QString::number(totals[i], 'g', 15).toDouble());
    }
    if (!WriteWorkbookFile(*summary, summaryPath, kWorkbookOwn, &error))
        return stop(error);
    MsgInfo(p, QStringLiteral("年报汇总完成"));
    return summary;
}

}  // namespace pelor
