// SPDX-License-Identifier: GPL-3.0-or-later
// An .xlsx file opened for reading: the zip through minizip, the sheets the workbook names, the
// shared strings and the number formats of the cell styles. The row reader of the exchange files
// and the cell layer of the workbooks read their sheets through it.
#pragma once

#include <QString>
#include <QVariant>
#include <QXmlStreamReader>

#include <vector>

namespace pelor::exchange {

class XlsxPackage {
public:
    struct SheetEntry {
        QString name;
        QString part;  // the sheet's part in the zip, "xl/worksheets/sheet1.xml"
    };

    XlsxPackage() = default;
    ~XlsxPackage();
    XlsxPackage(const XlsxPackage&) = delete;
    XlsxPackage& operator=(const XlsxPackage&) = delete;

    // Opens the zip and reads the workbook, its sheets, strings and styles; false with error().
    bool open(const QString& path);
    QString error() const { return m_error; }

    const std::vector<SheetEntry>& sheets() const { return m_sheets; }
    // The sheet of this name without regard to case; -1 when none.
    int findSheet(const QString& name) const;
    // The sheet the workbook opens on (0-based).
    int activeSheet() const { return m_active; }

    // Starts reading a part as a stream of XML tokens into xml (cleared first).
    bool beginPart(const QString& part, QXmlStreamReader& xml);
    // The next token of the part begun, unpacking more of it as the reader runs dry. False at
    // the end of the part and on a fault; a fault (damaged zip, cut-off or broken XML) sets error().
    bool nextToken(QXmlStreamReader& xml);

    // The value of a cell as the sheet stores it (type "t", the text of "v" or "t", style "s"):
    // a shared or inline text, a number (whole numbers as qlonglong), a date-time for numbers
    // in a date format, a bool; null for an empty cell.
    QVariant cellValue(const QString& type, const QString& text, int style) const;
    // The number format code of a cell style ("0.00", "yyyy-mm-dd"); empty for General.
    QString numberFormat(int style) const;
    bool isDateStyle(int style) const;

private:
    bool readWhole(const QString& part, QByteArray& out);
    void readSharedStrings(const QByteArray& data);
    void readStyles(const QByteArray& data);
    void closePart();

    void* m_zip = nullptr;
    bool m_partOpen = false;
    QString m_error;
    std::vector<SheetEntry> m_sheets;
    int m_active = 0;
    std::vector<QString> m_strings;
    struct Style {
        QString format;
        bool date = false;
    };
    std::vector<Style> m_styles;
};

// The zero-based column of a cell reference ("C12" is 2); -1 when it has none.
int ColumnOfReference(QStringView ref);
// The one-based row of a cell reference ("C12" is 12); 0 when it has none.
int RowOfReference(QStringView ref);
// Whether a number format (its id and code) shows a date or time.
bool IsDateFormat(int id, const QString& code);
// The format code of a built-in number format id; empty for General and unknown ids.
QString BuiltInNumberFormat(int id);
// Excel's day number (days since 1899-12-30, the time of day as the fraction) and back.
QDateTime DateOfSerial(double serial);
double SerialOfDate(const QDateTime& date);

}  // namespace pelor::exchange
