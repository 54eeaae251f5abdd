// SPDX-License-Identifier: GPL-3.0-or-later
// The text of a cell taken apart once into pieces: plain text, field references ["name"], the
// page number [PAGE#] and the page count [TOTALPAGES]; filled per row without parsing again.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace pelor::report {

class RowSource;

// Where a page number or count stands in a prepared text, filled in once the pages are counted.
inline constexpr QChar kPageMark = QChar(0xE000);
inline constexpr QChar kTotalPagesMark = QChar(0xE001);

class CellText {
public:
    CellText() = default;
    explicit CellText(const QString& text);

    // Resolves the field names against a result's columns (without regard to case); a name the
    // result lacks prints empty.
    void bind(const QStringList& columns);
    // The text for the current row; page numbers as marks.
    QString fill(const RowSource* row) const;
    bool hasFields() const { return m_hasFields; }
    bool hasPageMarks() const { return m_hasPageMarks; }
    QStringList fieldNames() const;

private:
    struct Piece {
        enum class Kind { Text, Field, Page, TotalPages } kind = Kind::Text;
        QString text;  // the text, or the field's name
        int column = -1;
    };
    QList<Piece> m_pieces;
    bool m_hasFields = false;
    bool m_hasPageMarks = false;
};

// A field value as a report prints it: null as empty, a date without time as its day.
QString ValueText(const QVariant& v);
// The prepared text with its page marks filled in.
QString FillPageMarks(const QString& text, int page, int pageCount);

}  // namespace pelor::report
