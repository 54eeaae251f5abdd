// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExcelCtrl.h"

namespace pelor {

namespace {

// The sheet's size may name rows past the last value (a file's stored dimension, styled empty
// rows); the reception reads up to the last row a user sees filled.
int lastRowWithValue(const Sheet& sheet)
{
    for (int row = sheet.rowCount(); row > 0; --row)
        for (int column = 1; column <= sheet.columnCount(); ++column)
            if (!sheet.cell(row, column).isEmpty())
                return row;
    return 0;
}

}  // namespace

bool tExcelCtrl::Open()
{
    m_book.reset();
    m_sheet = nullptr;
    m_rowCount = 0;
    m_error.clear();
    QString error;
    std::optional<Workbook> book = ReadWorkbook(FileName, &error);
    if (!book) {
        m_error = error.isEmpty() ? QStringLiteral("不是可读的 Excel 文件") : error;
        return false;
    }
    if (book->sheetCount() < 1) {
        m_error = QStringLiteral("Excel 文件中没有工作表");
        return false;
    }
    m_book = std::move(book);
    m_sheet = m_book->sheet(1);
    m_rowCount = lastRowWithValue(*m_sheet);
    return true;
}

QString tExcelCtrl::CellValue(int row, int column) const
{
    return m_sheet ? m_sheet->text(row, column) : QString();
}

bool tExcelCtrl::Close()
{
    if (!m_book) {
        m_error = QStringLiteral("没有打开的 Excel 文件");
        return false;
    }
    m_book.reset();
    m_sheet = nullptr;
    m_rowCount = 0;
    return true;
}

}  // namespace pelor
