// SPDX-License-Identifier: GPL-3.0-or-later
// Excel .xlsx workbooks read by our own reader: the zip opened by minizip, the parts read with
// Qt's XML stream reader. The sheet is read as it is unpacked, a chunk at a time; only the
// shared strings stand in memory.
#include "ExchangeFormats.h"
#include "ExchangeText.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <minizip/unzip.h>

#include <cmath>
#include <vector>

namespace pelor::exchange {

namespace {

// The zero-based column of a cell reference ("C12" is 2); -1 when it has none.
int columnOfReference(QStringView ref)
{
    // Builds the number as a sum in base 26 with A as 1, and takes one off at the end: "Z9" gives
    // 25 and "AA9" gives 1 * 26 + 1 - 1 = 26.
    int col = 0;
    int letters = 0;
    for (const QChar c : ref) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            col = col * 26 + (c.unicode() - 'A' + 1);
            ++letters;
        } else {
            break;
        }
    }
    return letters == 0 ? -1 : col - 1;
}

bool isDateFormat(int id, const QString& code)
{
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47))
        return true;
    if (code.isEmpty())
        return false;
    // Drops bracketed parts, quoted text and escaped characters before looking for date letters,
    // so that 0.00"days" is left as 0.00 and counts as a number.
    QString c = code;
    c.remove(QRegularExpression(QStringLiteral("\\[[^\\]]*\\]|\"[^\"]*\"|\\\\.")));
    return c.contains(QRegularExpression(QStringLiteral("[yYdDhHsS]")));
}

QDateTime fromSerial(double serial)
{
    // The nearest millisecond is taken, as the product seldom comes out whole: a third of a day is
    // 28800000 ms, but its double is not exactly a third.
    const qint64 ms = qint64(std::llround(serial * 86400000.0));
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(ms);
}

// Streams one sheet of a workbook. open() finds the sheet's part, loads strings and styles and
// takes the first row as column names; next() and rewind() then work on the one part left open in
// the zip. The state of the zip and of the XML reader belong together, so they must be reset
// together, as rewind() does.
class XlsxReader : public ExchangeReader {
public:
    ~XlsxReader() override { closeZip(); }

    bool open(const QString& path, const QString& table)
    {
        m_zip = unzOpen64(LocalPath(path).constData());
        if (!m_zip) {
            m_error = QStringLiteral("不是可读的 Excel 文件");
            return false;
        }
        QByteArray book, rels;
        if (!readEntry("xl/workbook.xml", book) || !readEntry("xl/_rels/workbook.xml.rels", rels)) {
            m_error = QStringLiteral("不是可读的 Excel 文件");
            return false;
        }
        QString rid;
        QXmlStreamReader x(book);
        // Leaves the loop at the first sheet whose name matches; the rest of the workbook part is
        // not parsed.
        while (!x.atEnd() && !x.hasError()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("sheet")
                && x.attributes().value(QLatin1String("name")).compare(table, Qt::CaseInsensitive) == 0) {
                for (const auto& a : x.attributes()) {
                    // name() is the attribute without its prefix, so "r:id" matches, whereas
                    // "sheetId" does not.
                    if (a.name() == QLatin1String("id"))
                        rid = a.value().toString();
                }
                break;
            }
        }
        // Empty when no sheet has the name, or when the one found carries no relation id.
        if (rid.isEmpty()) {
            m_error = QStringLiteral("Excel 文件中没有工作表 ") + table;
            return false;
        }
        QXmlStreamReader r(rels);
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == QLatin1String("Relationship")
                && r.attributes().value(QLatin1String("Id")) == rid) {
                QString target = r.attributes().value(QLatin1String("Target")).toString();
                // A leading slash marks a path from the root of the zip; other targets start from
                // "xl/".
                m_sheetPath = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
            }
        }
        if (m_sheetPath.isEmpty()) {
            m_error = QStringLiteral("不是可读的 Excel 文件");
            return false;
        }
        // Both must be read before rewind() opens the sheet: minizip reads one part at a time, and
        // the header row may already need the shared strings. A workbook may lack either part.
        QByteArray strings, styles;
        if (readEntry("xl/sharedStrings.xml", strings))
            readSharedStrings(strings);
        if (readEntry("xl/styles.xml", styles))
            readStyles(styles);
        // No column names are known yet, so this opens the sheet without skipping a row, and the
        // header is read just below.
        if (!rewind())
            return false;
        QVariantList header;
        // A sheet without any row opens with no column names; a fault while looking for the row
        // fails the open.
        if (!readRow(header))
            return m_error.isEmpty();
        for (const auto& v : std::as_const(header))
            m_names << v.toString();
        return true;
    }

    QStringList columnNames() const override { return m_names; }
    // Stays -1, for unknown, unless the sheet states its dimension; it is what the file claims,
    // not a count of the rows read.
    int rowCount() const override { return m_rows; }

    bool next(QVariantList& values) override
    {
        if (!readRow(values))
            return false;
        // Fits the row to the header: trailing cells missing from the file become null, and cells
        // beyond the last named column are dropped.
        values.resize(m_names.size());
        return true;
    }

    bool rewind() override
    {
        // A packed part cannot be read backwards, so it is closed and opened anew. With no part
        // open this call does no harm, and its result is not needed.
        unzCloseCurrentFile(m_zip);
        m_entryOpen = false;
        if (unzLocateFile(m_zip, m_sheetPath.toUtf8().constData(), 0) != UNZ_OK
            || unzOpenCurrentFile(m_zip) != UNZ_OK) {
            m_error = QStringLiteral("Excel 文件的工作表无法读出");
            return false;
        }
        m_entryOpen = true;
        m_sheetClosed = false;
        m_error.clear();
        // Text of the first pass still held by the reader would otherwise be mixed with the start
        // of the sheet.
        m_xml.clear();
        m_started = !m_names.isEmpty();
        if (m_started) {
            // Past the header row again.
            QVariantList header;
            // Set back so that readRow() treats this as the start of the sheet; it sets the flag
            // again at the end of the header.
            m_started = false;
            return readRow(header);
        }
        return true;
    }

private:
    void closeZip()
    {
        // Null when the zip could not be opened; the destructor runs in that case as well.
        if (m_zip) {
            if (m_entryOpen)
                unzCloseCurrentFile(m_zip);
            unzClose(m_zip);
            m_zip = nullptr;
        }
    }

    bool readEntry(const char* name, QByteArray& out)
    {
        if (unzLocateFile(m_zip, name, 0) != UNZ_OK || unzOpenCurrentFile(m_zip) != UNZ_OK)
            return false;
        char buffer[65536];
        int n = 0;
        while ((n = unzReadCurrentFile(m_zip, buffer, sizeof buffer)) > 0)
            out.append(buffer, n);
        unzCloseCurrentFile(m_zip);
        // A negative count means damaged data, so what was gathered up to there is refused.
        return n == 0;
    }

    void readSharedStrings(const QByteArray& data)
    {
        QXmlStreamReader x(data);
        QString current;
        bool inSi = false, inT = false, inRun = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                if (x.name() == QLatin1String("si")) {
                    inSi = true;
                    current.clear();
                } else if (x.name() == QLatin1String("t") && inSi) {
                    inT = true;
                } else if (x.name() == QLatin1String("rPh")) {
                    inRun = true;  // phonetic runs are not part of the text
                }
            } else if (x.isEndElement()) {
                if (x.name() == QLatin1String("si")) {
                    // One entry for each "si", empty ones too, because cells name their text by
                    // its position in this list.
                    m_strings.push_back(current);
                    inSi = false;
                } else if (x.name() == QLatin1String("t")) {
                    inT = false;
                } else if (x.name() == QLatin1String("rPh")) {
                    inRun = false;
                }
            } else if (x.isCharacters() && inT && !inRun) {
                // Appended, not assigned: the text may arrive in pieces, and formatted runs spread
                // it over several "t" elements.
                current += x.text();
            }
        }
    }

    void readStyles(const QByteArray& data)
    {
        QXmlStreamReader x(data);
        QHash<int, QString> codes;
        // Only entries inside "cellXfs" are counted, since the "s" of a cell is an index into that
        // list.
        bool inXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                if (x.name() == QLatin1String("numFmt"))
                    codes.insert(x.attributes().value(QLatin1String("numFmtId")).toInt(),
                                 x.attributes().value(QLatin1String("formatCode")).toString());
                else if (x.name() == QLatin1String("cellXfs"))
                    inXfs = true;
                else if (x.name() == QLatin1String("xf") && inXfs) {
                    const int id = x.attributes().value(QLatin1String("numFmtId")).toInt();
                    // For an id the file does not define, the code is empty and the id alone
                    // decides.
                    m_dateStyles.push_back(isDateFormat(id, codes.value(id)));
                }
            } else if (x.isEndElement() && x.name() == QLatin1String("cellXfs")) {
                inXfs = false;
            }
        }
    }

    // The next token of the sheet, unpacking more of it when the reader runs dry.
    bool nextToken()
    {
        // Turns once for each chunk of up to 65536 bytes that is needed; a tag cut in two by the
        // end of a chunk is completed by the next.
        for (;;) {
            m_xml.readNext();
            if (m_xml.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
                // Noted so that running out of data after this point counts as the end of the
                // sheet and not as damage.
                if (m_xml.isEndElement() && m_xml.name() == QLatin1String("worksheet"))
                    m_sheetClosed = true;
                return !m_xml.hasError() && !m_xml.atEnd();
            }
            char buffer[65536];
            const int n = unzReadCurrentFile(m_zip, buffer, sizeof buffer);
            if (n < 0) {
                m_error = QStringLiteral("Excel 文件已损坏");
                return false;
            }
            if (n == 0) {
                // The sheet's text ends before the sheet does: a cut file, not the last row.
                if (!m_sheetClosed)
                    m_error = QStringLiteral("Excel 文件已损坏: 工作表不完整");
                return false;
            }
            m_xml.addData(QByteArray(buffer, n));
        }
    }

    // The next row of cells (missing cells null); false at the end of the sheet.
    bool readRow(QVariantList& values)
    {
        // Stops at the end of a row and leaves the XML reader there, so the next call goes on with
        // the following row. A row element without cells gives an empty list and still returns
        // true.
        values.clear();
        bool inRow = false;
        int col = -1;
        QString type, text;
        int style = -1;
        bool collecting = false;
        while (nextToken()) {
            if (m_xml.isStartElement()) {
                const auto name = m_xml.name();
                // The dimension stands ahead of the rows and gives the range in use: "A1:D120"
                // ends in row 120, which makes 119 rows without the header. A single cell such as
                // "A1" has no colon and leaves the count as it was.
                if (name == QLatin1String("dimension") && !m_started) {
                    const QString ref = m_xml.attributes().value(QLatin1String("ref")).toString();
                    const int colon = ref.indexOf(QLatin1Char(':'));
                    if (colon > 0) {
                        static const QRegularExpression digits(QStringLiteral("\\d+$"));
                        const int last = digits.match(ref.mid(colon + 1)).captured().toInt();
                        if (last > 1)
                            m_rows = last - 1;
                    }
                } else if (name == QLatin1String("row")) {
                    inRow = true;
                    col = -1;
                } else if (name == QLatin1String("c") && inRow) {
                    const QString ref = m_xml.attributes().value(QLatin1String("r")).toString();
                    const int at = columnOfReference(ref);
                    // Cells may come without a reference; such a cell takes the column after the
                    // one before it, the first of a row column 0.
                    col = at >= 0 ? at : col + 1;
                    type = m_xml.attributes().value(QLatin1String("t")).toString();
                    style = m_xml.attributes().hasAttribute(QLatin1String("s"))
                                ? m_xml.attributes().value(QLatin1String("s")).toInt()
                                : -1;
                    // An empty cell has no "v", and without this it would take over the text of
                    // the cell before.
                    text.clear();
                } else if (name == QLatin1String("v") || name == QLatin1String("t")) {
                    // Formulas stand in an element of their own and are passed over; the "v"
                    // beside them holds the last result.
                    collecting = true;
                }
            } else if (m_xml.isCharacters() && collecting) {
                text += m_xml.text();
            } else if (m_xml.isEndElement()) {
                const auto name = m_xml.name();
                if (name == QLatin1String("v") || name == QLatin1String("t")) {
                    collecting = false;
                } else if (name == QLatin1String("c") && col >= 0) {
                    // Cells left out of the file are filled with null: a row with cells in A and D
                    // only gets four values, the middle two null.
                    if (values.size() <= col)
                        values.resize(col + 1);
                    values[col] = cellValue(type, text, style);
                } else if (name == QLatin1String("row")) {
                    m_started = true;
                    return true;
                }
            }
        }
        // nextToken() has already dealt with text that ran out, so that error is left aside; any
        // other error of the XML reader gets its message here.
        if (m_xml.hasError() && m_xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            m_error = QStringLiteral("Excel 文件已损坏: ") + m_xml.errorString();
        return false;
    }

    QVariant cellValue(const QString& type, const QString& text, int style) const
    {
        if (type == QLatin1String("s")) {
            // Index into the shared strings; a cell pointing past the list reads as null.
            const int i = text.toInt();
            return i >= 0 && size_t(i) < m_strings.size() ? QVariant(m_strings[size_t(i)]) : QVariant();
        }
        if (type == QLatin1String("inlineStr") || type == QLatin1String("str"))
            return text;
        if (type == QLatin1String("b"))
            return text == QLatin1String("1");
        if (type == QLatin1String("d"))
            return ReadDateTime(text);
        if (text.isEmpty())
            return {};
        bool ok = false;
        const double d = text.toDouble(&ok);
        // Texts that are no number, like the "#DIV/0!" of an error cell, are returned unchanged.
        if (!ok)
            return text;
        // Asked ahead of the whole-number test, which would turn a date at midnight into an
        // integer.
        if (style >= 0 && size_t(style) < m_dateStyles.size() && m_dateStyles[size_t(style)])
            return fromSerial(d);
        // Within 9e15 a double still tells neighbouring whole numbers apart, so 7.0 can become the
        // integer 7; 7.5 and larger values stay doubles.
        if (d == std::floor(d) && std::fabs(d) < 9e15)
            return qlonglong(d);
        return d;
    }

    unzFile m_zip = nullptr;
    bool m_entryOpen = false;
    QString m_sheetPath;
    std::vector<QString> m_strings;
    // One flag for each cell style, in the order of the file.
    std::vector<bool> m_dateStyles;
    QXmlStreamReader m_xml;
    // Empty until open() has read the header; rewind() takes that as the sign that there is no
    // header to skip.
    QStringList m_names;
    // Set once a row has been read since the start of the sheet; from then on a dimension element
    // is ignored.
    bool m_started = false;
    bool m_sheetClosed = false;  // the sheet's root element has ended
    int m_rows = -1;
};

}  // namespace

std::unique_ptr<ExchangeReader> OpenXlsxReader(const QString& path, const QString& table, QString* error)
{
    auto r = std::make_unique<XlsxReader>();
    // The message is copied before the reader is destroyed, which closes the zip. The caller must
    // pass a valid error pointer.
    if (!r->open(path, table)) {
        *error = r->error();
        return nullptr;
    }
    return r;
}

}  // namespace pelor::exchange
