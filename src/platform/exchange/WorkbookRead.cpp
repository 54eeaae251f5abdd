// SPDX-License-Identifier: GPL-3.0-or-later
// Workbooks read whole into cells: Excel 97-2003 files through FreeXL, .xlsx files through the
// package reader the row reader uses too.
#include "ExchangeFormats.h"
#include "ExchangeText.h"
#include "Workbook.h"
#include "XlsxPackage.h"

#include <QHash>

#include <freexl.h>

#include <cmath>

namespace pelor {

namespace {

const QString kUnreadable = QStringLiteral("不是可读的 Excel 文件");

// A value as the .xlsx reader gives it, put into the sheet with a style.
void put(Sheet& sheet, int row, int column, const QVariant& v, int style)
{
    switch (v.typeId()) {
    case QMetaType::QString:
        sheet.setText(row, column, v.toString());
        break;
    case QMetaType::Bool:
        sheet.setText(row, column, v.toBool() ? u"TRUE" : u"FALSE");
        break;
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        sheet.setNumber(row, column, v.toDouble());
        break;
    case QMetaType::QDateTime:
        sheet.setDate(row, column, v.toDateTime());
        break;
    default:
        break;
    }
    // Set whatever the value was, so a blank cell with a number format still keeps its style.
    if (style != 0)
        sheet.setStyle(row, column, style);
}

bool readXls(const QString& path, Workbook& book, QString* error)
{
    const void* handle = nullptr;
    if (freexl_open(exchange::LocalPath(path).constData(), &handle) != FREEXL_OK) {
        // A failed open may still hand back a handle, which has to be closed here because the
        // closer below does not exist yet.
        if (handle)
            freexl_close(handle);
        *error = kUnreadable;
        return false;
    }
    // From here on the handle is closed on every return.
    std::unique_ptr<const void, void (*)(const void*)> closer(handle, [](const void* h) { freexl_close(h); });
    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
        *error = kUnreadable;
        return false;
    }
    for (unsigned short i = 0; i < count; ++i) {
        const char* name = nullptr;
        unsigned int rows = 0;
        unsigned short columns = 0;
        // The order matters: the dimensions, and the cells read further down, are those of the
        // worksheet selected last.
        if (freexl_get_worksheet_name(handle, i, &name) != FREEXL_OK
            || freexl_select_active_worksheet(handle, i) != FREEXL_OK
            || freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
            *error = QStringLiteral("Excel 文件的工作表无法读出");
            return false;
        }
        // This reference serves for one turn of the loop only, as adding the next sheet may move
        // the earlier ones.
        Sheet& sheet = book.addSheet(name ? QString::fromUtf8(name) : QString());
        // fillRow() counts only up to the last filled cell, so the file's own size is set here to
        // keep blank rows and columns at the end.
        sheet.setExtent(int(rows), int(columns));
        sheet.reserve(int(rows));
        exchange::FreexlCell value;
        for (unsigned int r = 0; r < rows; ++r) {
            sheet.fillRow(int(r) + 1, int(columns), [&](int column, Cell& cell, QByteArrayView& text) {
                // fillRow counts columns from 1 and FreeXL from 0. The value is reused for every
                // cell, which works because fillRow copies the text as soon as this function
                // returns, before the next read.
                exchange::ReadFreexlCell(handle, r, (unsigned short)(column - 1), value);
                switch (value.kind) {
                case exchange::FreexlCell::Empty: return false;
                case exchange::FreexlCell::Integer:
                case exchange::FreexlCell::Real:
                    cell.kind = CellKind::Number;
                    cell.number = value.number;
                    return true;
                case exchange::FreexlCell::Text:
                    cell.kind = CellKind::Text;
                    text = QByteArrayView(value.text ? value.text : "");
                    return true;
                case exchange::FreexlCell::Date: {
                    // FreeXL gives dates as text, so they are parsed and turned into a day number.
                    // For a text that is no date the answer is false, and fillRow resets the cell
                    // to empty although its kind was already set.
                    const QDateTime d = exchange::ReadDateTime(QString::fromUtf8(value.text));
                    cell.kind = CellKind::Date;
                    cell.number = d.isValid() ? exchange::SerialOfDate(d) : 0;
                    return d.isValid();
                }
                }
                return false;
            });
        }
    }
    return true;
}

// A column width as the file keeps it (with the cell padding) in characters of the default font.
double widthInCharacters(double stored)
{
    // Rounds to whole pixels first: 9.14 stored gives 64, then 59 / 7 = 8.43 characters. Narrow
    // columns scale evenly instead, so 1 stored gives 7 / 12 = 0.58. The two forms meet at 12
    // pixels, where both give 1.
    const double pixels = std::round(stored * 7);
    const double characters = pixels >= 12 ? (pixels - 5) / 7 : pixels / 12;
    return std::round(characters * 100) / 100;
}

bool readXlsxSheet(exchange::XlsxPackage& pkg, const QString& part, Sheet& sheet)
{
    QXmlStreamReader xml;
    if (!pkg.beginPart(part, xml))
        return false;
    // Filled on first use, so each xf is looked up once per sheet. Two xf with the same format end
    // at the same style number through addStyle().
    QHash<int, int> styles;  // the file's cell styles as this sheet's
    auto styleOf = [&](int xf) {
        const auto known = styles.constFind(xf);
        if (known != styles.constEnd())
            return *known;
        const QString format = pkg.numberFormat(xf);
        CellStyle s;
        s.numberFormat = format;
        // No format means the default look, number 0, and adds no style.
        const int number = format.isEmpty() ? 0 : sheet.addStyle(s);
        styles.insert(xf, number);
        return number;
    };
    // Row and column run along with the elements, because the file may leave out their r
    // attributes; xf is -1 for a cell without a style.
    int row = 0, column = 0, xf = -1;
    QString type, text;
    bool collecting = false, phonetic = false, inCell = false;
    while (pkg.nextToken(xml)) {
        const auto name = xml.name();
        if (xml.isStartElement()) {
            const QXmlStreamAttributes a = xml.attributes();
            if (name == QLatin1String("c")) {
                const QStringView ref = a.value(QLatin1String("r"));
                // A cell without a reference follows the one before it: after C5 comes column 4.
                column = ref.isEmpty() ? column + 1 : exchange::ColumnOfReference(ref) + 1;
                type = a.value(QLatin1String("t")).toString();
                xf = a.hasAttribute(QLatin1String("s")) ? a.value(QLatin1String("s")).toInt() : -1;
                text.clear();
                inCell = true;
            } else if (inCell && (name == QLatin1String("v") || name == QLatin1String("t"))) {
                // Text inside rPh is a reading aid to the cell's text and would otherwise be
                // joined to it, so it is not collected.
                collecting = !phonetic;
            } else if (name == QLatin1String("rPh")) {
                phonetic = true;
            } else if (name == QLatin1String("row")) {
                const int r = a.value(QLatin1String("r")).toInt();
                // A missing r reads as 0, and the row is then the one after the last.
                row = r > 0 ? r : row + 1;
                column = 0;
                if (a.hasAttribute(QLatin1String("ht")))
                    sheet.setRowHeight(row, a.value(QLatin1String("ht")).toDouble());
            } else if (name == QLatin1String("col") && a.hasAttribute(QLatin1String("width"))) {
                const int first = a.value(QLatin1String("min")).toInt();
                // Both ends are held within the sheet, so a huge max cannot make the loop below
                // run on.
                const int last = std::min(a.value(QLatin1String("max")).toInt(), kSheetColumns);
                const double width = widthInCharacters(a.value(QLatin1String("width")).toDouble());
                for (int c = std::max(first, 1); c <= last; ++c)
                    sheet.setColumnWidth(c, width);
            } else if (name == QLatin1String("mergeCell")) {
                // A reference that does not parse is passed over, and so is a merge the sheet
                // refuses, such as one overlapping an earlier range.
                if (const auto range = CellRange::fromReference(a.value(QLatin1String("ref"))))
                    sheet.merge(*range);
            } else if (name == QLatin1String("dimension")) {
                // The size normally stands ahead of the rows, so place() already knows the column
                // count when it reserves room for a new row.
                if (const auto range = CellRange::fromReference(a.value(QLatin1String("ref"))))
                    sheet.setExtent(range->lastRow, range->lastColumn);
            }
        } else if (xml.isCharacters() && collecting) {
            // Appended, not assigned: one text may arrive in several pieces, and an inline string
            // may hold several t elements.
            text += xml.text();
        } else if (xml.isEndElement()) {
            if (name == QLatin1String("v") || name == QLatin1String("t")) {
                collecting = false;
            } else if (name == QLatin1String("rPh")) {
                phonetic = false;
            } else if (name == QLatin1String("c")) {
                inCell = false;
                // Only at the end of the cell are its type, text and style all known.
                if (row >= 1 && column >= 1)
                    put(sheet, row, column, pkg.cellValue(type, text, xf), xf >= 0 ? styleOf(xf) : 0);
            }
        }
    }
    sheet.squeeze();
    // The loop also ends when reading breaks off, so the package's error tells a finished sheet
    // from a broken one.
    return pkg.error().isEmpty();
}

bool readXlsx(const QString& path, Workbook& book, QString* error)
{
    exchange::XlsxPackage pkg;
    if (!pkg.open(path)) {
        *error = pkg.error();
        return false;
    }
    for (const auto& entry : pkg.sheets()) {
        if (!readXlsxSheet(pkg, entry.part, book.addSheet(entry.name))) {
            *error = pkg.error();
            return false;
        }
    }
    // The package counts sheets from 0, the workbook from 1.
    book.setActiveSheet(pkg.activeSheet() + 1);
    return true;
}

}  // namespace

std::optional<Workbook> ReadWorkbook(const QString& path, QString* error)
{
    QString ignored;
    // Gives the readers a string to write to even when the caller passed none; it is emptied so
    // that no old message survives a good read.
    QString& e = error ? *error : ignored;
    e.clear();
    Workbook book;
    // An .xlsx file is a ZIP archive, which begins with "PK"; anything else goes to FreeXL, which
    // refuses what it cannot open.
    const bool read = exchange::FileHead(path, 2) == QByteArray("PK") ? readXlsx(path, book, &e)
                                                                       : readXls(path, book, &e);
    if (!read)
        return std::nullopt;
    return book;
}

}  // namespace pelor
