// SPDX-License-Identifier: GPL-3.0-or-later
// The writers and readers of each format, behind the one interface of ExchangeFile.h.
#pragma once

#include "ExchangeFile.h"

namespace pelor::exchange {

std::unique_ptr<ExchangeWriter> MakeDatabaseWriter(const QString& path);
std::unique_ptr<ExchangeWriter> MakeXlsxWriter(const QString& path);
std::unique_ptr<ExchangeWriter> MakeDbaseWriter(const QString& path);
std::unique_ptr<ExchangeWriter> MakeXmlWriter(const QString& path);

std::unique_ptr<ExchangeReader> OpenSqliteReader(const QString& path, const QString& table, QString* error);
std::unique_ptr<ExchangeReader> OpenAccessReader(const QString& path, const QString& table, QString* error);
std::unique_ptr<ExchangeReader> OpenXlsxReader(const QString& path, const QString& table, QString* error);
std::unique_ptr<ExchangeReader> OpenXlsReader(const QString& path, const QString& table, QString* error);
std::unique_ptr<ExchangeReader> OpenDbaseReader(const QString& path, QString* error);
std::unique_ptr<ExchangeReader> OpenXmlReader(const QString& path, QString* error);

// A table's name as a sheet may be named: at most 31 characters, none of []:*?/\ ("Sheet1" for none).
QString XlsxSheetName(const QString& table);
// One cell of the active sheet of an open FreeXL workbook (zero-based), as FreeXL gives it.
struct FreexlCell {
    enum Kind { Empty, Integer, Real, Text, Date } kind = Empty;
    double number = 0;  // Integer, Real
    // Text (times of day too) and Date (as FreeXL writes it: "yyyy-mm-dd[ hh:mm:ss]"), in UTF-8,
    // held by FreeXL until the workbook is closed.
    const char* text = nullptr;
};
// False (the cell empty) when FreeXL cannot read it: a damaged file, not an empty cell.
bool ReadFreexlCell(const void* handle, unsigned int row, unsigned short column, FreexlCell& out);
// The same as a value: a whole number as qlonglong, a real, a text, a date-time; null for an
// empty cell.
// *ok, when given, is false when the cell could not be read.
QVariant FreexlCellValue(const void* handle, unsigned int row, unsigned short column, bool* ok = nullptr);

}  // namespace pelor::exchange
