// SPDX-License-Identifier: GPL-3.0-or-later
// The values of a table report: the text each cell and band text shows, the figures filled in from
// the cells' statements, and the figures added from another report or a workbook, or written to
// one. Every operation visits the grid column by column, each column from the top row down, and
// acts on a merged cell (and a body column's one template cell) once, where it is first met: a
// figure added, or a text replaced, once for every position it covers would be counted again.
#include "platform/report/bill/BillReport.h"

#include "platform/FileChoice.h"
#include "platform/Progress.h"
#include "platform/Prompter.h"
#include "platform/exchange/Workbook.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <array>
#include <charconv>
#include <cmath>
#include <unordered_set>

namespace pelor::bill {

namespace {

const QString kHint = QStringLiteral("提示");
const QString kError = QStringLiteral("错误");
const QString kWarning = QStringLiteral("警告");
const QString kNoConnection = QStringLiteral("没有连接数据库");

// A value put into a statement inside its quotes: single quotes doubled.
QString quoted(const QString& value)
{
    QString out = value;
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return out;
}

// A whole number written in decimal, as a report keeps its figures.
std::optional<qint64> integerOf(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

// A value rounded to 15 significant digits, as sums are shown.
double significant15(double v)
{
    if (v == 0 || !std::isfinite(v))
        return v;
    return QString::number(v, 'g', 15).toDouble();
}

// A report's points from its pixels: rounded up.
double points(int pixels, int ppi) { return std::ceil(double(pixels) * 72.0 / ppi); }

// The standard font size of the workbooks the report writes.
constexpr int kStandardFontSize = 11;

}  // namespace

// Calls f(col, row, cell) for every grid position whose cell is met there for the first time; the
// progress steps at every position. False when the user stopped it.
template <class F>
static bool visitGrid(TCustomBill& bill, Progress& progress, bool detail, F f)
{
    std::unordered_set<const TCell*> met;
    int step = 0;
    for (int col = 0; col < bill.ColCount(); ++col) {
        for (int row = 1; row <= bill.RowCount() - 2; ++row) {
            if (detail)
                progress.setDetail(QStringLiteral("第%1列,第%2行").arg(col).arg(row));
            if (!progress.update(++step))
                return false;
            TCell* cell = bill.GetCellAt(col, row);
            if (met.insert(cell).second)
                f(col, row, cell);
        }
    }
    return true;
}

namespace {

// The progress a report's operation reports to: the report's own, or a silent one.
class StepsOf {
public:
    explicit StepsOf(TCustomBill& bill)
        : m_progress(bill.progress ? *bill.progress : m_silent)
    {
        m_progress.start(QString(), bill.ColCount() * (bill.RowCount() - 2) + 2);
    }
    ~StepsOf() { m_progress.finish(); }
    Progress& operator*() { return m_progress; }

private:
    SilentProgress m_silent;
    Progress& m_progress;
};

}  // namespace

QString TCustomBill::GetCellText(TCell* cell, int col, int page, int row)
{
    QString text;
    if (BodyBlock->GetRect().contains(col, row)) {
        const int record = (page - 1) * RowCountBody() + cell->Row;
        if (m_showRowNumber && cell->Col == 0) {
            text = QString::number(record + 1);
        } else if (Active()) {
            if (record >= 0 && record < m_dataSet->RecordCount()) {
                const int field = BodyBlock->DataIndex.value(cell->Col) - (m_showRowNumber ? 1 : 0);
                if (field >= 0 && field < m_dataSet->FieldCount())
                    text = m_dataSet->DisplayText(record, field);
            }
        } else {
            text = cell->Text;
        }
        if (OnGetBodyCellText)
            OnGetBodyCellText(*this, cell->Col, cell->Row, page, text);
    } else if (cell->FuncKind != 0) {
        const int field = cell->FuncColumn;
        if (Active() && field >= 0 && field < m_dataSet->FieldCount() && m_dataSet->IsNumeric(field)
            && m_dataSet->RecordCount() > 0) {
            const int body = RowCountBody();
            int first = 0;
            int end = -1;  // an unknown kind sums nothing and shows nothing
            switch (cell->FuncKind) {
            case 1: first = (page - 1) * body; end = first + body; break;
            case 2: end = page * body; break;
            case 3: end = m_dataSet->RecordCount(); break;
            default: break;
            }
            if (end >= 0) {
                end = std::min(end, m_dataSet->RecordCount());
                double sum = 0;
                for (int r = std::max(first, 0); r < end; ++r)
                    sum += m_dataSet->Number(r, field);
                const QString format = m_dataSet->DisplayFormat(field);
                if (!format.isEmpty())
                    text = ShownNumber(sum, format);
                else if (m_dataSet->IsCurrency(field))
                    text = CurrencyLocale.toCurrencyString(significant15(sum), CurrencyLocale.currencySymbol(),
                                                           CurrencyDecimals);
                else
                    text = ShownNumber(significant15(sum), QString());
            }
        }
    } else {
        text = cell->Text;
    }
    if (!cell->Fixed && OnGetCellText)
        OnGetCellText(*this, GetName(col, row), page, text);
    return text;
}

QString TCustomBill::GetFooterText(const TFooter* item, int page)
{
    QString text = item->Text;
    if (OnGetFooterText)
        OnGetFooterText(*this, page, text);
    return text;
}

void TCustomBill::GenerateData()
{
    if (!prompter
        || !prompter->question(kHint, QStringLiteral("重新生成数据将会覆盖现有数据，您确定要重新生成吗？")))
        return;
    if (!COnn) {
        prompter->message(kError, kNoConnection, BoxIcon::Stop);
        return;
    }
    StepsOf steps(*this);
    visitGrid(*this, *steps, true, [&](int, int, TCell* cell) {
        if (cell->SqlText.isEmpty())
            return;
        QString sql = cell->SqlText;
        sql.replace(QStringLiteral("年度值"), quoted(Caption));
        sql.replace(QStringLiteral("全宗号值"), quoted(Qzh));
        sql.replace(QStringLiteral("部门名称值"), quoted(Bmmc));
        // A statement that fails with the values in place is run once more as it stands, then
        // left: the cell keeps its text.
        std::optional<QVariant> value = COnn->FirstValue(sql);
        if (!value)
            value = COnn->FirstValue(cell->SqlText);
        if (value)
            cell->Text = value->toString();
    });
}

void TCustomBill::ReplaceInSql(const QString& findText, const QString& replaceText)
{
    if (!prompter || !prompter->question(kHint, QStringLiteral("确认要进行替换吗？")))
        return;
    if (!COnn) {
        prompter->message(kError, kNoConnection, BoxIcon::Stop);
        return;
    }
    StepsOf steps(*this);
    visitGrid(*this, *steps, true,
              [&](int, int, TCell* cell) { cell->SqlText.replace(findText, replaceText, Qt::CaseSensitive); });
}

void TCustomBill::MergeReportFile(const QString& path)
{
    TCustomBill other(m_screenPpi);
    try {
        other.LoadFromFile(path);
    } catch (const std::exception&) {
        if (prompter)
            prompter->message(kWarning, QStringLiteral("不是合法的报表文件"), BoxIcon::Warning);
        return;
    }
    if (other.RowCount() != RowCount()) {
        if (prompter)
            prompter->message(kWarning, QStringLiteral("不是同一类报表"), BoxIcon::Warning);
        return;
    }
    SilentProgress silent;
    visitGrid(*this, silent, false, [&](int col, int row, TCell* cell) {
        if (cell->Fixed || col >= other.ColCount())
            return;
        const QString theirs = other.GetCellAt(col, row)->Text;
        if (cell->Text.isEmpty()) {
            cell->Text = theirs;
            return;
        }
        const auto mine = integerOf(cell->Text);
        const auto added = integerOf(theirs);
        if (mine && added)
            cell->Text = QString::number(*mine + *added);
    });
}

namespace {

// The sheet range of a report cell: report rows one lower, report columns from sheet column 1.
CellRange sheetRange(const TCell* cell)
{
    const BillRange r = cell->GetBillRange();
    return {r.Top + 1, r.Left + 1, r.Bottom + 1, r.Right + 1};
}

CellFont fontOf(const TBasicUnit& unit)
{
    CellFont font;
    font.name = unit.FontName;
    font.size = unit.FontSize;
    font.bold = unit.FontStyle & fsBold;
    font.italic = unit.FontStyle & fsItalic;
    font.underline = unit.FontStyle & fsUnderline;
    return font;
}

// The number of a figure as a report writes one: an optional minus, a whole part without leading
// zeros, a fraction without trailing ones, no more digits than a number keeps exactly; none for
// any other text.
std::optional<double> figureOf(const QString& text)
{
    if (text.size() > 17)
        return std::nullopt;
    const QChar* p = text.constData();
    const QChar* end = p + text.size();
    if (p != end && *p == QLatin1Char('-'))
        ++p;
    const QChar* whole = p;
    while (p != end && p->isDigit() && p->unicode() < 128)
        ++p;
    const qsizetype wholeDigits = p - whole;
    if (wholeDigits == 0 || (wholeDigits > 1 && *whole == QLatin1Char('0')))
        return std::nullopt;
    qsizetype fraction = 0;
    if (p != end && *p == QLatin1Char('.')) {
        const QChar* first = ++p;
        while (p != end && p->isDigit() && p->unicode() < 128)
            ++p;
        fraction = p - first;
        if (fraction == 0 || *(p - 1) == QLatin1Char('0'))
            return std::nullopt;
    }
    if (p != end || wholeDigits + fraction > 15)
        return std::nullopt;
    char bytes[18];
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = char(text[i].unicode());
    double v = 0;
    std::from_chars(bytes, bytes + text.size(), v);
    return v;
}

// A figure goes into the sheet as a number; any other text (a code such as "001" too) as it is.
void setValue(Sheet& sheet, int row, int col, const QString& text)
{
    if (const auto figure = figureOf(text))
        sheet.setNumber(row, col, *figure);
    else if (!text.isEmpty())
        sheet.setText(row, col, QStringView(text));
}

enum Edge { kTop = 1, kLeft = 2, kBottom = 4, kRight = 8 };

// The sheet's style numbers of the cells' looks with each set of edges; neighbouring cells mostly
// look alike, so the last look is kept at hand.
class Looks {
public:
    explicit Looks(Sheet& sheet) : m_sheet(sheet) {}
    int of(const TCell& cell, int edges)
    {
        CellStyle look;
        look.font = fontOf(cell);
        look.wrap = true;
        look.vertical = cell.Layout == 0 ? VerticalAlign::Top : cell.Layout == 2 ? VerticalAlign::Bottom : VerticalAlign::Centre;
        look.horizontal = cell.Alignment == 1   ? HorizontalAlign::Right
                          : cell.Alignment == 2 ? HorizontalAlign::Centre
                                                : HorizontalAlign::Left;
        look.diagonal = cell.Diagonal;
        if (m_last < 0 || !(look == m_looks[size_t(m_last)])) {
            auto found = m_numbers.constFind(look);
            if (found == m_numbers.cend()) {
                found = m_numbers.insert(look, int(m_looks.size()));
                m_looks.push_back(look);
                m_styles.push_back({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1});
            }
            m_last = *found;
        }
        int& number = m_styles[size_t(m_last)][size_t(edges)];
        if (number < 0) {
            look.top = edges & kTop;
            look.left = edges & kLeft;
            look.bottom = edges & kBottom;
            look.right = edges & kRight;
            number = m_sheet.addStyle(look);
        }
        return number;
    }

private:
    Sheet& m_sheet;
    std::vector<CellStyle> m_looks;  // without edges
    QHash<CellStyle, int> m_numbers;
    std::vector<std::array<int, 16>> m_styles;  // by look and edges
    int m_last = -1;
};

}  // namespace

void TCustomBill::ExportToExcel()
{
    if (!fileChoice)
        return;
    std::optional<QString> chosen = fileChoice->saveFileNameAs(
        QString(), QStringLiteral("Excel文件(*.xlsx);;所有文件(*.*)"), Caption);
    if (!chosen)
        return;
    QString path = *chosen;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".xlsx");
    // The file there is replaced only once the new one is whole (the workbook's writer does so).
    if (QFileInfo::exists(path)
        && (!prompter || !prompter->question(QStringLiteral("文件已存在"), QStringLiteral("是否替换原有的“%1”").arg(path))))
        return;

    StepsOf steps(*this);
    Workbook book;
    Sheet& sheet = book.addSheet(QStringLiteral("Sheet1"));
    const int ppi = m_screenPpi;
    for (int i = 0; i < RowCount(); ++i)
        sheet.setRowHeight(i + 1, points(RowHeights.GetSize(i), ppi));
    for (int i = 0; i < ColCount(); ++i)
        sheet.setColumnWidth(
            i + 1, std::ceil(double(ColWidths.GetSize(i)) * 128.0 / (kStandardFontSize * ppi)) + 1);

    // Each position of a cell gives its sheet cell the cell's look and the edges the report draws
    // on the outside of the cell (lines inside a merged cell are not drawn).
    std::unordered_set<const TCell*> met;  // merged cells whose value is written
    Looks looks(sheet);
    int step = 0;
    for (int col = 0; col < ColCount(); ++col) {
        for (int row = 1; row <= RowCount() - 2; ++row) {
            if (!(*steps).update(++step))
                return;
            TCell* cell = GetCellAt(col, row);
            const CellRange range = sheetRange(cell);
            const bool merged = range.firstRow != range.lastRow || range.firstColumn != range.lastColumn;
            if (!merged || met.insert(cell).second) {
                if (merged)
                    sheet.merge(range);
                setValue(sheet, range.firstRow, range.firstColumn, GetCellText(cell, col, 1, row));
            }
            const int sr = row + 1;
            const int sc = col + 1;
            const int edges = (sr == range.firstRow && GetTopLine(col, row) ? kTop : 0)
                              | (sc == range.firstColumn && GetLeftLine(col, row) ? kLeft : 0)
                              | (sr == range.lastRow && GetTopLine(col, row + 1) ? kBottom : 0)
                              | (sc == range.lastColumn && GetLeftLine(col + 1, row) ? kRight : 0);
            sheet.setStyle(sr, sc, looks.of(*cell, edges));
        }
    }

    // Band texts lie over the sheet: the head band's from the top of sheet row 1, the foot band's
    // from the top of the sheet row that holds it.
    double footTop = 0;
    for (int i = 0; i + 1 < RowCount(); ++i)
        footTop += points(RowHeights.GetSize(i), ppi);
    auto addBoxes = [&](const std::vector<std::unique_ptr<TFooter>>& items, double top) {
        for (const auto& item : items) {
            TextBox box;
            box.left = points(item->Rect.Left, ppi);
            box.top = top + points(item->Rect.Top, ppi);
            box.width = points(item->Rect.Right, ppi) - points(item->Rect.Left, ppi) + 1;
            box.height = points(item->Rect.Bottom, ppi) - points(item->Rect.Top, ppi) + 1;
            box.text = GetFooterText(item.get(), 0);
            box.font = fontOf(*item);
            sheet.addTextBox(box);
        }
    };
    addBoxes(HeadItems, 0);
    addBoxes(FootItems, footTop);

    QString error;
    if (!WriteXlsxWorkbook(book, path, &error) && prompter)
        prompter->message(ApplicationTitle.isEmpty() ? QCoreApplication::applicationName() : ApplicationTitle, error,
                          BoxIcon::Information);
}

void TCustomBill::ImportFromExcel(const QString& path)
{
    QString error;
    const std::optional<Workbook> book = ReadWorkbook(path, &error);
    if (!book || book->sheetCount() == 0) {
        if (prompter)
            prompter->message(ApplicationTitle.isEmpty() ? QCoreApplication::applicationName() : ApplicationTitle,
                              error, BoxIcon::Information);
        return;
    }
    const Sheet& sheet = *book->sheet(1);
    StepsOf steps(*this);
    visitGrid(*this, *steps, false, [&](int, int, TCell* cell) {
        if (cell->Fixed)
            return;
        const CellRange range = sheetRange(cell);
        const Cell& found = sheet.cell(range.firstRow, range.firstColumn);
        std::optional<double> value;
        if (found.kind == CellKind::Number || found.kind == CellKind::Date) {
            value = found.number;
        } else if (found.kind == CellKind::Text) {
            bool ok = false;
            const double v = sheet.textOf(found).trimmed().toDouble(&ok);
            if (ok && std::isfinite(v))
                value = v;
        }
        if (!value)
            return;
        if (cell->Text.isEmpty()) {
            cell->Text = QString::number(*value, 'g', 15);
        } else if (const auto mine = integerOf(cell->Text)) {
            cell->Text = QString::number(std::llround(double(*mine) + *value));
        }
    });
}

}  // namespace pelor::bill
