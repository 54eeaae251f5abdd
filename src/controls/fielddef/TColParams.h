// SPDX-License-Identifier: GPL-3.0-or-later
// The column descriptor of the field-definition grid: per column its caption, its kind (how the
// cell is shown, edited and stored) and the field catalogue column it maps to.
#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace pelor {

// Thrown for a column index outside the grid; what() is the text shown to the user.
class FieldDefRangeError : public std::runtime_error {
public:
    FieldDefRangeError(const QString& operation);
    QString text() const { return QString::fromUtf8(what()); }
};

// The grid's columns by number, as widths, new-row defaults and moves address them.
enum FdCol {
    kColMark = 0,
    kColFieldName = 1,
    kColChName = 2,
    kColType = 3,
    kColLength = 4,
    kColNotNull = 5,
    kColNotDup = 6,
    kColNotInWeb = 7,
    kColFcAttr = 8,
    kColFmAttr = 9,
    kFdColumnCount = 10,
    kFdFixedCols = 2,
};

class TColParams {
public:
    // The ten columns of the grid.
    TColParams();

    int count() const { return m_names.size(); }
    // Upper-cased caption, upper-cased kind ("NONE", "STRING", "INTEGER", "TYPE", "*", "ATTR"),
    // catalogue column (empty for none). Throw FieldDefRangeError outside 0..count-1.
    QString GetColName(int col) const;
    QString GetColType(int col) const;
    QString GetFieldName(int col) const;
    // The column of a caption (compared upper-cased); -1 when there is none.
    int IndexOfCol(const QString& caption) const;
    // The width the grid gives a column; -1 for a hidden one.
    int width(int col) const;

private:
    void check(int col, const char* operation) const;

    QStringList m_names;
    QStringList m_kinds;
    QStringList m_fields;
};

}  // namespace pelor
