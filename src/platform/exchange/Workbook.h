// SPDX-License-Identifier: GPL-3.0-or-later
// Workbooks by cell: sheets whose cells are addressed by row and column from 1, as spreadsheet
// users count them, each cell a text, a number or a date with its look (font, alignment, wrap,
// edges, number format), and per sheet its merged ranges, row heights, column widths and text
// boxes. ReadWorkbook reads .xls (FreeXL: values and the sheets' sizes only, FreeXL reads no
// formats) and .xlsx (values, number formats, merges, heights and widths); WriteXlsxWorkbook
// writes every attribute as .xlsx.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringView>
#include <QUtf8StringView>
#include <QVariant>

#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace pelor {

enum class CellKind : quint8 { Empty, Text, Number, Date };
enum class HorizontalAlign : quint8 { General, Left, Centre, Right };
enum class VerticalAlign : quint8 { Bottom, Centre, Top };

struct CellFont {
    QString name;      // empty: the workbook's default font
    double size = 0;   // points; 0: the default size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const CellFont&) const = default;
};

// The look of a cell. Edges are thin lines.
struct CellStyle {
    CellFont font;
    HorizontalAlign horizontal = HorizontalAlign::General;
    VerticalAlign vertical = VerticalAlign::Bottom;
    bool wrap = false;
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;
    bool diagonal = false;  // from the top-left corner down to the bottom-right one
    QString numberFormat;   // an Excel number format code ("0.00", "#,##0"); empty for General
    bool operator==(const CellStyle&) const = default;
};
size_t qHash(const CellStyle& style, size_t seed = 0);

// A cell of a sheet. Its text is kept by the sheet (Sheet::text), so that a sheet holds its texts
// in one block rather than one allocation per cell.
struct Cell {
    CellKind kind = CellKind::Empty;
    int style = 0;      // the number of its style in the sheet; 0 is the default look
    double number = 0;  // a number; a date as Excel's day number (days from 1899-12-30)
    bool isEmpty() const { return kind == CellKind::Empty; }
    QDateTime date() const;

private:
    friend class Sheet;
    qint32 m_textAt = 0;  // a text's place in the sheet's block of texts
    qint32 m_textSize = 0;
};

// A block of cells, its corners included.
struct CellRange {
    int firstRow = 1;
    int firstColumn = 1;
    int lastRow = 1;
    int lastColumn = 1;
    bool contains(int row, int column) const
    {
        return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
    }
    bool intersects(const CellRange& o) const
    {
        return firstRow <= o.lastRow && o.firstRow <= lastRow && firstColumn <= o.lastColumn
               && o.firstColumn <= lastColumn;
    }
    // "A2:B3"; a single cell "C4".
    QString reference() const;
    // From "A2:B3" or "C4"; none for anything else.
    static std::optional<CellRange> fromReference(QStringView ref);
    bool operator==(const CellRange&) const = default;
};

// Text laid over the sheet: its place in points from the sheet's top-left corner.
struct TextBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    QString text;
    CellFont font;
};

// The largest sheet a workbook holds.
inline constexpr int kSheetRows = 1048576;
inline constexpr int kSheetColumns = 16384;

class Sheet {
public:
    explicit Sheet(const QString& name = {});

    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    // The used range: the last row and column that hold a cell (or that the file names as its
    // size, when larger).
    int rowCount() const { return m_rowCount; }
    int columnCount() const { return m_columnCount; }
    void setExtent(int rows, int columns);

    // The cell at (row, column); an empty cell outside the sheet and where none was set.
    const Cell& cell(int row, int column) const;
    // The cell's text as the workbook shows it: a text as it is, a number in its number format
    // (General: up to 15 significant digits), a date "yyyy-MM-dd" (with " HH:mm:ss" when it has a
    // time of day; a time alone "HH:mm:ss"); empty for an empty cell.
    QString text(int row, int column) const;
    // A QString, a double, a QDateTime, or null for an empty cell.
    QVariant value(int row, int column) const;

    // Values, each keeping the cell's style; false outside the sheet.
    bool setText(int row, int column, QStringView text);
    bool setText(int row, int column, QUtf8StringView text);  // valid UTF-8
    bool setNumber(int row, int column, double number);
    bool setDate(int row, int column, const QDateTime& date);
    // An empty cell again (its style stays).
    bool clear(int row, int column);
    // The text of a cell of this sheet; empty for other kinds. As UTF-8 (followed by a NUL), valid
    // until the sheet changes.
    QString textOf(const Cell& cell) const;
    QByteArrayView textBytes(const Cell& cell) const;

    // The style of a cell, and styles by number (0 the default one).
    const CellStyle& style(int row, int column) const { return styleAt(cell(row, column).style); }
    bool setStyle(int row, int column, const CellStyle& style);
    // By the number addStyle() gave; false for an unknown number.
    bool setStyle(int row, int column, int style);
    // The number of a style in this sheet, added when it is new.
    int addStyle(const CellStyle& style);
    const CellStyle& styleAt(int number) const;
    int styleCount() const { return int(m_styles.size()); }

    // Merged ranges, in the order they were made. A range of one cell, one outside the sheet or
    // one that overlaps another is refused.
    bool merge(const CellRange& range);
    const std::vector<CellRange>& merges() const { return m_merges; }
    // The merged range holding the cell, or null.
    const CellRange* mergeAt(int row, int column) const;

    // Row heights in points and column widths in characters of the default font; 0 where the
    // sheet keeps the default.
    double rowHeight(int row) const { return m_heights.value(row); }
    double columnWidth(int column) const { return m_widths.value(column); }
    void setRowHeight(int row, double points);
    void setColumnWidth(int column, double characters);
    const QMap<int, double>& rowHeights() const { return m_heights; }
    const QMap<int, double>& columnWidths() const { return m_widths; }

    void addTextBox(const TextBox& box) { m_boxes.push_back(box); }
    const std::vector<TextBox>& textBoxes() const { return m_boxes; }

    // The cells that hold a value or a style of their own, row by row: f(row, column, cell).
    template <class F>
    void forEachCell(F f) const
    {
        for (size_t r = 0; r < m_cells.size(); ++r) {
            const auto& line = m_cells[r];
            for (size_t c = 0; c < line.size(); ++c) {
                if (!line[c].isEmpty() || line[c].style != 0)
                    f(int(r) + 1, int(c) + 1, line[c]);
            }
        }
    }

    // A whole row at once, from column 1, as the readers fill sheets: next(column, cell, text)
    // sets the cell (a text's valid UTF-8 into text) and answers false for an empty one. The row
    // is replaced.
    template <class Next>
    void fillRow(int row, int columns, Next next);
    // Room for this many rows, before the sheet is filled row by row; and the room rows left
    // unused given back, once it is filled.
    void reserve(int rows);
    void squeeze();

private:
    Cell* place(int row, int column);
    // Keeps a text's bytes in the block for the cell; false when the block is full.
    bool keepText(Cell& cell, QByteArrayView text)
    {
        const qsizetype at = m_texts.size();
        const qsizetype size = at + text.size() + 1;
        if (size > std::numeric_limits<qint32>::max())
            return false;
        if (size > m_texts.capacity())
            m_texts.reserve(std::max(size, 2 * m_texts.capacity()));
        m_texts.resize(size);
        char* out = m_texts.data() + at;
        if (!text.isEmpty())
            memcpy(out, text.data(), size_t(text.size()));
        out[text.size()] = '\0';
        cell.m_textAt = qint32(at);
        cell.m_textSize = qint32(text.size());
        return true;
    }

    QString m_name;
    int m_rowCount = 0;
    int m_columnCount = 0;
    std::vector<std::vector<Cell>> m_cells;  // by row, then column, from 0
    // Every text of the sheet in UTF-8, one after the other, each ended by a NUL (as they come
    // from the files and go to them); a text replaced leaves its old bytes.
    QByteArray m_texts;
    std::vector<CellStyle> m_styles;
    QHash<CellStyle, int> m_styleNumbers;
    std::vector<CellRange> m_merges;
    QMap<int, double> m_heights;
    QMap<int, double> m_widths;
    std::vector<TextBox> m_boxes;
};

template <class Next>
void Sheet::fillRow(int row, int columns, Next next)
{
    if (row < 1 || row > kSheetRows || columns < 1)
        return;
    columns = std::min(columns, kSheetColumns);
    if (m_cells.size() < size_t(row))
        m_cells.resize(size_t(row));
    auto& line = m_cells[size_t(row) - 1];
    line.assign(size_t(columns), Cell{});
    int used = 0;
    for (int c = 0; c < columns; ++c) {
        Cell& cell = line[size_t(c)];
        QByteArrayView text;
        if (!next(c + 1, cell, text) || (cell.kind == CellKind::Text && !keepText(cell, text)))
            cell = Cell{};
        else if (cell.kind != CellKind::Empty)
            used = c + 1;
    }
    line.resize(size_t(used));
    if (line.capacity() > 2 * line.size() + 8)
        line.shrink_to_fit();
    if (used > 0) {
        m_rowCount = std::max(m_rowCount, row);
        m_columnCount = std::max(m_columnCount, used);
    }
}

class Workbook {
public:
    int sheetCount() const { return int(m_sheets.size()); }
    // Sheets by number from 1; null outside.
    Sheet* sheet(int number);
    const Sheet* sheet(int number) const;
    // A new last sheet (references to sheets taken before may not stay valid).
    Sheet& addSheet(const QString& name);
    // The sheet the workbook opens on, from 1.
    int activeSheet() const { return m_active; }
    void setActiveSheet(int number) { m_active = number; }

private:
    std::vector<Sheet> m_sheets;
    int m_active = 1;
};

// Reads a whole workbook: an Excel 97-2003 file through FreeXL, or an .xlsx file (told by its
// content, whatever its name). A file that cannot be read whole gives none, with *error set.
std::optional<Workbook> ReadWorkbook(const QString& path, QString* error = nullptr);

// Writes the workbook as .xlsx at path, replacing a file there only once the new one is whole.
// A text box becomes the text of the cell at its top-left corner, merged over the cells it
// covers (the writing library has no text boxes). False with *error when it cannot be written.
bool WriteXlsxWorkbook(const Workbook& book, const QString& path, QString* error = nullptr);

// A number as a number format shows it.
QString ShownNumber(double value, const QString& format);

}  // namespace pelor
