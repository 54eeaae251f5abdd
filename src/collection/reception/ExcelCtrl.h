// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet reader of removable-media reception: the first sheet of an .xls or .xlsx workbook,
// cell by cell from row and column 1 (no header row), read through the workbook cell layer. No
// spreadsheet program is started.
#pragma once

#include "platform/exchange/Workbook.h"

#include <QString>
#include <optional>

namespace pelor {

class tExcelCtrl {
public:
    // Nothing to start: the cell layer reads the file itself.
    tExcelCtrl() = default;

    QString FileName;

    // Reads the workbook at FileName; false with ErrorText() when it cannot be read, or holds
    // no sheet. A workbook open before is closed first.
    bool Open();
    bool Open(const QString& fileName)
    {
        FileName = fileName;
        return Open();
    }
    // The last row of the first sheet that holds a value; 0 when nothing is open.
    int RowCount() const { return m_rowCount; }
    // The cell's text as the workbook shows it: whole numbers without ".0", dates "yyyy-MM-dd";
    // empty for an empty cell, a cell outside the sheet and when nothing is open.
    QString CellValue(int row, int column) const;
    // Lets the workbook go; false with ErrorText() when none was open.
    bool Close();
    bool IsOpen() const { return m_book.has_value(); }

    // The text of the last failure, as the reader gave it.
    QString ErrorText() const { return m_error; }

private:
    std::optional<Workbook> m_book;
    const Sheet* m_sheet = nullptr;
    int m_rowCount = 0;
    QString m_error;
};

}  // namespace pelor
