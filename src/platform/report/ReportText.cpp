// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/ReportText.h"

#include "platform/report/RowSource.h"

#include <QDateTime>

namespace pelor::report {

// Prepares cell text in stages. The constructor cuts it once into pieces, bind() ties each field
// piece to a column number, fill() joins the pieces for the current row, and FillPageMarks() puts
// numbers in place of the marks once the page count is known. bind() must come before fill(),
// since an unbound field prints nothing, and again whenever the columns change.
CellText::CellText(const QString& text)
{
    // Joins neighbouring plain text into one piece, so that a stray bracket does not defeat the
    // shortcut in fill().
    auto plain = [this](const QString& s) {
        if (s.isEmpty())
            return;
        if (!m_pieces.isEmpty() && m_pieces.last().kind == Piece::Kind::Text)
            m_pieces.last().text += s;
        else
            m_pieces.append({Piece::Kind::Text, s, -1});
    };
    int i = 0;
    while (i < text.size()) {
        const int open = text.indexOf(QLatin1Char('['), i);
        if (open < 0) {
            plain(text.mid(i));
            break;
        }
        plain(text.mid(i, open - i));
        if (text.mid(open, 2) == QLatin1String("[\"")) {
            const int close = text.indexOf(QLatin1String("\"]"), open + 2);
            // Wants a closing mark and at least one character between: ["a"] has close = 3 and
            // gives a, while [""] has close = 2 and stays plain text.
            if (close > open + 2) {
                m_pieces.append({Piece::Kind::Field, text.mid(open + 2, close - open - 2), -1});
                m_hasFields = true;
                i = close + 2;
                continue;
            }
        } else if (text.mid(open, 7).compare(QLatin1String("[PAGE#]"), Qt::CaseInsensitive) == 0) {
            m_pieces.append({Piece::Kind::Page, {}, -1});
            m_hasPageMarks = true;
            i = open + 7;
            continue;
        } else if (text.mid(open, 12).compare(QLatin1String("[TOTALPAGES]"), Qt::CaseInsensitive) ==
                   0) {
            m_pieces.append({Piece::Kind::TotalPages, {}, -1});
            m_hasPageMarks = true;
            i = open + 12;
            continue;
        }
        // Only the bracket is taken as text, so the scan still finds the mark inside "[x[PAGE#]".
        plain(QStringLiteral("["));
        i = open + 1;
    }
}

void CellText::bind(const QStringList& columns)
{
    for (Piece& p : m_pieces) {
        if (p.kind != Piece::Kind::Field)
            continue;
        // Clears an earlier binding; of columns with the same name the first wins.
        p.column = -1;
        for (int c = 0; c < columns.size(); ++c) {
            if (columns[c].compare(p.text, Qt::CaseInsensitive) == 0) {
                p.column = c;
                break;
            }
        }
    }
}

QStringList CellText::fieldNames() const
{
    QStringList out;
    for (const Piece& p : m_pieces) {
        if (p.kind == Piece::Kind::Field)
            out << p.text;
    }
    return out;
}

QString CellText::fill(const RowSource* row) const
{
    // Text without references needs no joining and is returned as it is.
    if (m_pieces.size() == 1 && m_pieces[0].kind == Piece::Kind::Text)
        return m_pieces[0].text;
    QString out;
    for (const Piece& p : m_pieces) {
        switch (p.kind) {
        case Piece::Kind::Text: out += p.text; break;
        case Piece::Kind::Field:
            if (row && p.column >= 0)
                out += ValueText(row->value(p.column));
            break;
        case Piece::Kind::Page: out += kPageMark; break;
        case Piece::Kind::TotalPages: out += kTotalPagesMark; break;
        }
    }
    return out;
}

QString ValueText(const QVariant& v)
{
    // Must come before the switch: a null value can still carry a type, and a null number would
    // print as 0.
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        // A time of exactly midnight counts as no time, so only the day is printed.
        return t.time() == QTime(0, 0) ? t.toString(QStringLiteral("yyyy-MM-dd"))
                                       : t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::Double:
    // Fifteen digits hide binary noise: 0.1 + 0.2 prints as 0.3.
    case QMetaType::Float: return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QByteArray: return {};
    default: return v.toString();
    }
}

QString FillPageMarks(const QString& text, int page, int pageCount)
{
    QString out = text;
    out.replace(kPageMark, QString::number(page));
    out.replace(kTotalPagesMark, QString::number(pageCount));
    return out;
}

}  // namespace pelor::report
