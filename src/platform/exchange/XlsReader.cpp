// SPDX-License-Identifier: GPL-3.0-or-later
// Excel 97-2003 workbooks (.xls), read through FreeXL: the sheet named after the table, the
// column names in its first row.
#include "ExchangeFormats.h"
#include "ExchangeText.h"

#include <freexl.h>

namespace pelor::exchange {

namespace {

// Reads one sheet through FreeXL. open() must succeed before the rows are read; it takes row 0 as
// the column names, and next() then hands out the rows from 1 on. The reader owns the FreeXL
// handle.
class XlsReader : public ExchangeReader {
public:
    ~XlsReader() override
    {
        if (m_handle)
            freexl_close(m_handle);
    }

    bool open(const QString& path, const QString& table)
    {
        if (freexl_open(LocalPath(path).constData(), &m_handle) != FREEXL_OK) {
            // Null again, so that the destructor has nothing to close.
            m_handle = nullptr;
            m_error = QStringLiteral("不是可读的 Excel 文件");
            return false;
        }
        unsigned int sheets = 0;
        freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
        int found = -1;
        // Stops at the first sheet whose name matches without regard to case; a sheet whose name
        // cannot be read is passed over.
        for (unsigned short i = 0; i < sheets && found < 0; ++i) {
            const char* name = nullptr;
            if (freexl_get_worksheet_name(m_handle, i, &name) == FREEXL_OK && name
                && QString::fromUtf8(name).compare(table, Qt::CaseInsensitive) == 0)
                found = i;
        }
        // The sheet has to be made active first, since FreeXL takes the dimensions and the cell
        // values from the active one.
        if (found < 0 || freexl_select_active_worksheet(m_handle, (unsigned short)found) != FREEXL_OK
            || freexl_worksheet_dimensions(m_handle, &m_lastRow, &m_columns) != FREEXL_OK) {
            m_error = QStringLiteral("Excel 文件中没有工作表 ") + table;
            return false;
        }
        // A sheet without rows is no error: it has no column names, and next() ends at once.
        if (m_lastRow > 0) {
            QVariantList header;
            cells(0, header);
            for (const auto& v : std::as_const(header))
                m_names << v.toString();
        }
        return rewind();
    }

    QStringList columnNames() const override { return m_names; }
    // The header is not counted: 5 rows in the sheet give 4, and an empty sheet gives 0 rather
    // than -1.
    int rowCount() const override { return m_lastRow > 0 ? int(m_lastRow) - 1 : 0; }
    bool next(QVariantList& values) override
    {
        if (m_row >= m_lastRow)
            return false;
        // The row number goes up before the message is made, so the zero-based row 4 is reported
        // as row 5, as Excel numbers it.
        if (!cells(m_row++, values)) {
            m_error = QStringLiteral("Excel 文件已损坏: 第%1行无法读出").arg(m_row);
            return false;
        }
        return true;
    }
    bool rewind() override
    {
        m_row = 1;
        return true;
    }

private:
    // False when a cell cannot be read (an empty cell reads as null).
    bool cells(unsigned int row, QVariantList& values) const
    {
        // Every row has the full width of the sheet, and each place is assigned below, null
        // included, so a list used again keeps no values of the row before.
        values.resize(m_columns);
        for (unsigned short c = 0; c < m_columns; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(m_handle, row, c, &v) != FREEXL_OK)
                return false;
            switch (v.type) {
            case FREEXL_CELL_INT: values[c] = qlonglong(v.value.int_value); break;
            case FREEXL_CELL_DOUBLE: values[c] = v.value.double_value; break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_TIME: values[c] = QString::fromUtf8(v.value.text_value); break;
            case FREEXL_CELL_DATE:
            // FreeXL gives dates as text, so they are parsed here; a time alone stays text.
            case FREEXL_CELL_DATETIME: values[c] = ReadDateTime(QString::fromUtf8(v.value.text_value)); break;
            default: values[c] = QVariant();
            }
        }
        return true;
    }

    const void* m_handle = nullptr;
    // A count of rows, header included, so the last row to read is one less.
    unsigned int m_lastRow = 0;
    unsigned short m_columns = 0;
    unsigned int m_row = 1;
    QStringList m_names;
};

}  // namespace

std::unique_ptr<ExchangeReader> OpenXlsReader(const QString& path, const QString& table, QString* error)
{
    auto r = std::make_unique<XlsReader>();
    // On failure the reader goes out of scope and closes what it opened. The error pointer must
    // not be null here.
    if (!r->open(path, table)) {
        *error = r->error();
        return nullptr;
    }
    return r;
}

}  // namespace pelor::exchange
