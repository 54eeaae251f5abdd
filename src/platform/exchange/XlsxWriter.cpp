// SPDX-License-Identifier: GPL-3.0-or-later
// Excel workbooks, written as .xlsx by libxlsxwriter: one sheet named after the table, the
// column names in the first row. Rows go out as they come (constant memory), so a million rows
// never stand in memory at once.
#include "ExchangeFormats.h"
#include "ExchangeText.h"

#include <QFile>

#include <xlsxwriter.h>

namespace pelor::exchange {

// Excel allows 31 characters in a sheet name and none of []:*?/\.
QString XlsxSheetName(const QString& table)
{
    // Forbidden characters are swapped one for one, so the length only changes at the cut:
    // "2024/05 [draft]" becomes "2024_05 _draft_".
    QString name;
    for (const QChar c : table)
        name += QStringLiteral("[]:*?/\\").contains(c) ? QLatin1Char('_') : c;
    name = name.left(31);
    return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

namespace {

// Drives one libxlsxwriter workbook through createTable(), then appendRow() per row, then close()
// or discard(). m_book is non-null exactly while a workbook is open and must be given back to the
// library; m_sheet and m_dateFormat belong to it and die with it.
class XlsxWriter : public ExchangeWriter {
public:
    explicit XlsxWriter(const QString& path) : m_path(path) {}
    // A writer dropped without close() leaves no file behind, including after createTable() failed
    // once the workbook was made.
    ~XlsxWriter() override
    {
        if (m_book)
            discard();
    }

    bool createTable(const QString& table, const QList<ExchangeColumn>& columns) override
    {
        if (QFile::exists(m_path) && !QFile::remove(m_path)) {
            m_error = QStringLiteral("删除原文件出错.");
            return false;
        }
        lxw_workbook_options options{};
        // In this mode the library flushes a row when a later one starts, so cells must be written
        // in rising row order. The header goes first for that reason, and m_row only ever grows.
        options.constant_memory = LXW_TRUE;
        options.use_zip64 = LXW_TRUE;
        m_book = workbook_new_opt(LocalPath(m_path).constData(), &options);
        if (!m_book) {
            m_error = QStringLiteral("无法建立文件 ") + m_path;
            return false;
        }
        m_sheet = workbook_add_worksheet(m_book, XlsxSheetName(table).toUtf8().constData());
        if (!m_sheet) {
            m_error = QStringLiteral("无法建立工作表 ") + table;
            return false;
        }
        m_dateFormat = workbook_add_format(m_book);
        format_set_num_format(m_dateFormat, "yyyy-mm-dd hh:mm:ss");
        m_columns = columns;
        for (int i = 0; i < columns.size(); ++i) {
            worksheet_write_string(m_sheet, 0, lxw_col_t(i), columns[i].name.toUtf8().constData(), nullptr);
            // 19 is the length of a date in the format above, as in "2024-03-05 14:07:09"; a
            // narrower column would show hash marks.
            if (columns[i].type == ExchangeType::DateTime)
                worksheet_set_column(m_sheet, lxw_col_t(i), lxw_col_t(i), 19, nullptr);
        }
        return true;
    }

    bool appendRow(const QVariantList& values) override
    {
        if (!m_sheet)
            return false;
        // Row indexes run from 0 to LXW_ROW_MAX - 1 and m_row is the last one used. With a maximum
        // of 1048576, the check passes at 1048574, the row lands on 1048575, and the next call is
        // refused.
        if (m_row >= LXW_ROW_MAX - 1) {
            m_error = QStringLiteral("行数超过工作表的上限");
            return false;
        }
        ++m_row;
        for (int i = 0; i < m_columns.size(); ++i) {
            const lxw_col_t col = lxw_col_t(i);
            // A list shorter than the columns yields invalid values here, which leave their cells
            // empty; surplus values are ignored.
            const QVariant v = values.value(i);
            lxw_error e = LXW_NO_ERROR;
            switch (m_columns[i].type) {
            // The number comes from the row position, 1 for the first row under the header, and
            // the value passed in is not used.
            case ExchangeType::Counter:
                e = worksheet_write_number(m_sheet, m_row, col, double(m_row), nullptr);
                break;
            case ExchangeType::Integer:
            case ExchangeType::Float: {
                // Text that does not parse as a number is kept as a string cell, so "n/a" survives
                // in a numeric column. Null and empty text write nothing.
                bool ok = false;
                const double d = v.toDouble(&ok);
                if (!v.isNull() && ok)
                    e = worksheet_write_number(m_sheet, m_row, col, d, nullptr);
                else if (!v.isNull() && !v.toString().isEmpty())
                    e = worksheet_write_string(m_sheet, m_row, col, v.toString().toUtf8().constData(), nullptr);
                break;
            }
            case ExchangeType::DateTime: {
                // A bare date becomes midnight of that day, and other types go through their text.
                // What still gives no valid date is written as that text below.
                const QDateTime d = v.metaType().id() == QMetaType::QDateTime ? v.toDateTime()
                                    : v.metaType().id() == QMetaType::QDate  ? v.toDate().startOfDay()
                                                                              : ReadDateTime(v.toString());
                if (d.isValid()) {
                    lxw_datetime t{d.date().year(), d.date().month(), d.date().day(),
                                   d.time().hour(), d.time().minute(), double(d.time().second())};
                    e = worksheet_write_datetime(m_sheet, m_row, col, &t, m_dateFormat);
                } else if (!v.isNull() && !v.toString().isEmpty()) {
                    e = worksheet_write_string(m_sheet, m_row, col, v.toString().toUtf8().constData(), nullptr);
                }
                break;
            }
            case ExchangeType::Text:
                // 32767 is the most characters Excel holds in one cell; longer text is cut so that
                // the library does not reject the row.
                if (!v.isNull())
                    e = worksheet_write_string(m_sheet, m_row, col, v.toString().left(32767).toUtf8().constData(),
                                               nullptr);
                break;
            }
            if (e != LXW_NO_ERROR) {
                m_error = QString::fromUtf8(lxw_strerror(e));
                return false;
            }
        }
        return true;
    }

    bool close() override
    {
        // With no open workbook, the answer repeats whether an error was recorded earlier, so a
        // second call after success is true again.
        if (!m_book)
            return m_error.isEmpty();
        const lxw_error e = workbook_close(m_book);
        // workbook_close() frees the workbook even when it fails, so the pointers are cleared
        // before the result is looked at.
        m_book = nullptr;
        m_sheet = nullptr;
        if (e != LXW_NO_ERROR) {
            m_error = QString::fromUtf8(lxw_strerror(e));
            QFile::remove(m_path);
            return false;
        }
        return true;
    }

    void discard() override
    {
        // Closing is how the library releases the workbook, and it writes the file while doing so;
        // the removal therefore has to come last. After a successful close() this deletes the
        // finished file.
        if (m_book)
            workbook_close(m_book);
        m_book = nullptr;
        m_sheet = nullptr;
        QFile::remove(m_path);
    }

private:
    QString m_path;
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_dateFormat = nullptr;
    QList<ExchangeColumn> m_columns;
    // Index of the last row written; 0 is the header.
    lxw_row_t m_row = 0;
};

}  // namespace

std::unique_ptr<ExchangeWriter> MakeXlsxWriter(const QString& path)
{
    return std::make_unique<XlsxWriter>(path);
}

}  // namespace pelor::exchange
