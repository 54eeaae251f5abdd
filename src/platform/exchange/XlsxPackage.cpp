// SPDX-License-Identifier: GPL-3.0-or-later
#include "XlsxPackage.h"

#include "ExchangeText.h"

#include <QHash>
#include <QRegularExpression>

#include <minizip/unzip.h>

#include <cmath>

namespace pelor::exchange {

namespace {

const QString kUnreadable = QStringLiteral("不是可读的 Excel 文件");
const QString kDamaged = QStringLiteral("Excel 文件已损坏");

unzFile zipOf(void* p) { return static_cast<unzFile>(p); }

}  // namespace

int ColumnOfReference(QStringView ref)
{
    // The letters are digits of base 26 running from A = 1 to Z = 26: "AB7" gives 1, then 1 * 26 +
    // 2 = 28, and 27 is returned. The first character that is not a capital letter ends the
    // reading.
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

int RowOfReference(QStringView ref)
{
    // Steps over the column letters; what follows must be a whole positive number, so "C", "C0"
    // and "C1x" all give 0, while "12" without letters gives 12.
    qsizetype i = 0;
    while (i < ref.size() && ref[i] >= QLatin1Char('A') && ref[i] <= QLatin1Char('Z'))
        ++i;
    bool ok = false;
    const int row = ref.mid(i).toInt(&ok);
    return ok && row > 0 ? row : 0;
}

bool IsDateFormat(int id, const QString& code)
{
    // 27-36 and 50-58 are the East Asian date formats (yyyy"年"m"月"d"日" and the like).
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
        return true;
    if (code.isEmpty())
        return false;
    // Bracketed parts, quoted text and escaped characters are taken out first, as their letters
    // are no date fields: "[Red]0.00" would otherwise pass for a date by its d.
    QString c = code;
    c.remove(QRegularExpression(QStringLiteral("\\[[^\\]]*\\]|\"[^\"]*\"|\\\\.")));
    // The m is left out because it stands for months and minutes alike; "mm:ss" is still known by
    // its s.
    return c.contains(QRegularExpression(QStringLiteral("[yYdDhHsS]")));
}

QString BuiltInNumberFormat(int id)
{
    static const QHash<int, QString> codes = {
        {1, QStringLiteral("0")},           {2, QStringLiteral("0.00")},
        {3, QStringLiteral("#,##0")},       {4, QStringLiteral("#,##0.00")},
        {9, QStringLiteral("0%")},          {10, QStringLiteral("0.00%")},
        {11, QStringLiteral("0.00E+00")},   {14, QStringLiteral("yyyy-mm-dd")},
        {20, QStringLiteral("h:mm")},       {21, QStringLiteral("h:mm:ss")},
        {22, QStringLiteral("yyyy-mm-dd h:mm")},
        {37, QStringLiteral("#,##0 ;(#,##0)")},
        {39, QStringLiteral("#,##0.00;(#,##0.00)")},
        {48, QStringLiteral("##0.0E+0")},   {49, QStringLiteral("@")},
    };
    // An id without an entry gives an empty code. That does not make it a plain number: 15 has no
    // code here, yet IsDateFormat() takes it as a date by its id.
    return codes.value(id);
}

QDateTime DateOfSerial(double serial)
{
    // Rounded to whole milliseconds, since most times of day have no exact fraction in binary and
    // cutting off could lose a millisecond. Half a day, 0.5, gives 43200000.
    const qint64 ms = qint64(std::llround(serial * 86400000.0));
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(ms);
}

double SerialOfDate(const QDateTime& date)
{
    const QDateTime origin(QDate(1899, 12, 30), QTime(0, 0));
    return double(origin.msecsTo(QDateTime(date.date(), date.time()))) / 86400000.0;
}

XlsxPackage::~XlsxPackage()
{
    if (m_zip) {
        // The part still being read must be closed before the zip that holds it.
        closePart();
        unzClose(zipOf(m_zip));
    }
}

bool XlsxPackage::open(const QString& path)
{
    m_zip = unzOpen64(LocalPath(path).constData());
    if (!m_zip) {
        m_error = kUnreadable;
        return false;
    }
    QByteArray book, rels;
    // These two parts are required: the first names the sheets, the second tells where each one
    // lies. The strings and styles further down may be missing.
    if (!readWhole(QStringLiteral("xl/workbook.xml"), book)
        || !readWhole(QStringLiteral("xl/_rels/workbook.xml.rels"), rels)) {
        m_error = kUnreadable;
        return false;
    }
    QHash<QString, QString> targets;
    QXmlStreamReader r(rels);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("Relationship")) {
            // Targets are relative to "xl/" unless they start with a slash:
            // "worksheets/sheet1.xml" and "/xl/worksheets/sheet1.xml" both end as
            // "xl/worksheets/sheet1.xml", the way the zip names the part.
            const QString target = r.attributes().value(QLatin1String("Target")).toString();
            targets.insert(r.attributes().value(QLatin1String("Id")).toString(),
                           target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target);
        }
    }
    QXmlStreamReader x(book);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == QLatin1String("workbookView")) {
            m_active = x.attributes().value(QLatin1String("activeTab")).toInt();
        } else if (x.name() == QLatin1String("sheet")) {
            QString rid;
            // The attribute is written with a namespace prefix, usually "r:id"; name() leaves the
            // prefix out, so whichever one the file uses will do.
            for (const auto& a : x.attributes()) {
                if (a.name() == QLatin1String("id"))
                    rid = a.value().toString();
            }
            // A sheet whose relation is not found is still listed, with an empty part; beginPart()
            // refuses it when it is to be read.
            m_sheets.push_back({x.attributes().value(QLatin1String("name")).toString(), targets.value(rid)});
        }
    }
    // Both readers stop at broken XML without a word, so faults in either part come to light here.
    if (x.hasError() || r.hasError()) {
        m_error = kDamaged;
        return false;
    }
    // A tab number outside the list falls back to the first sheet. With no sheets at all it is 0
    // too, so check sheets() before using it as an index.
    if (m_active < 0 || size_t(m_active) >= m_sheets.size())
        m_active = 0;
    QByteArray strings, styles;
    // Read whole before any sheet, as cellValue() looks up texts and date styles by index. A
    // workbook without these parts still opens.
    if (readWhole(QStringLiteral("xl/sharedStrings.xml"), strings))
        readSharedStrings(strings);
    if (readWhole(QStringLiteral("xl/styles.xml"), styles))
        readStyles(styles);
    return true;
}

int XlsxPackage::findSheet(const QString& name) const
{
    for (size_t i = 0; i < m_sheets.size(); ++i) {
        if (m_sheets[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

void XlsxPackage::closePart()
{
    if (m_partOpen)
        unzCloseCurrentFile(zipOf(m_zip));
    m_partOpen = false;
}

bool XlsxPackage::readWhole(const QString& part, QByteArray& out)
{
    // minizip has one current part at a time, so reading a whole part ends the stream begun by
    // beginPart().
    closePart();
    unzFile zip = zipOf(m_zip);
    if (unzLocateFile(zip, part.toUtf8().constData(), 0) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK)
        return false;
    char buffer[65536];
    int n = 0;
    // The read returns 0 at the end and a negative number on damage, which is why n is tested
    // again after the loop.
    while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
        out.append(buffer, n);
    // Closing checks the part's CRC.
    return unzCloseCurrentFile(zip) == UNZ_OK && n == 0;
}

bool XlsxPackage::beginPart(const QString& part, QXmlStreamReader& xml)
{
    closePart();
    // Drops text and errors left from the part before, so one reader can serve several sheets.
    xml.clear();
    unzFile zip = zipOf(m_zip);
    if (part.isEmpty() || unzLocateFile(zip, part.toUtf8().constData(), 0) != UNZ_OK
        || unzOpenCurrentFile(zip) != UNZ_OK) {
        m_error = QStringLiteral("Excel 文件的工作表无法读出");
        return false;
    }
    m_partOpen = true;
    return true;
}

bool XlsxPackage::nextToken(QXmlStreamReader& xml)
{
    for (;;) {
        xml.readNext();
        // Running out of data is the one error that can be mended: more text is added below and
        // the reader goes on where it stopped. Any other error is final.
        if (xml.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
            if (xml.hasError())
                m_error = kDamaged + QStringLiteral(": ") + xml.errorString();
            return !xml.hasError() && !xml.atEnd();
        }
        // No part is being read, because none was begun or the last one was cut off; there is
        // nothing to add.
        if (!m_partOpen)
            return false;
        char buffer[65536];
        const int n = unzReadCurrentFile(zipOf(m_zip), buffer, sizeof buffer);
        if (n <= 0) {
            // Damaged, or the part ended inside its XML: cut off.
            closePart();
            m_error = kDamaged;
            return false;
        }
        xml.addData(QByteArray(buffer, n));
    }
}

void XlsxPackage::readSharedStrings(const QByteArray& data)
{
    // Cells refer to a text by its position, so each "si" adds exactly one entry, even an empty
    // one. A text in several formatted runs has several "t" elements, and they are joined: "ab"
    // and "cd" become "abcd".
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
                m_strings.push_back(current);
                inSi = false;
            } else if (x.name() == QLatin1String("t")) {
                inT = false;
            } else if (x.name() == QLatin1String("rPh")) {
                inRun = false;
            }
        } else if (x.isCharacters() && inT && !inRun) {
            current += x.text();
        }
    }
}

void XlsxPackage::readStyles(const QByteArray& data)
{
    QXmlStreamReader x(data);
    QHash<int, QString> codes;
    // Other lists in the styles part hold "xf" elements too, but the style number of a cell counts
    // those of "cellXfs"; taking in others would shift every index.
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
                // A code given in the file wins over the built-in one of the same id. The lookup
                // relies on the "numFmt" elements coming before "cellXfs".
                const QString code = codes.contains(id) ? codes.value(id) : BuiltInNumberFormat(id);
                m_styles.push_back({code, IsDateFormat(id, codes.value(id))});
            }
        } else if (x.isEndElement() && x.name() == QLatin1String("cellXfs")) {
            inXfs = false;
        }
    }
}

QString XlsxPackage::numberFormat(int style) const
{
    // A cell without a style, or with one beyond the list, counts as General.
    return style >= 0 && size_t(style) < m_styles.size() ? m_styles[size_t(style)].format : QString();
}

bool XlsxPackage::isDateStyle(int style) const
{
    return style >= 0 && size_t(style) < m_styles.size() && m_styles[size_t(style)].date;
}

QVariant XlsxPackage::cellValue(const QString& type, const QString& text, int style) const
{
    // The text is an index into the shared strings; one out of range gives null.
    if (type == QLatin1String("s")) {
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
    // What does not read as a number is handed on as it stands, such as the "#N/A" of an error
    // cell.
    if (!ok)
        return text;
    // Must come before the test for whole numbers, or a date without a time, such as 45000, would
    // come out as an integer.
    if (isDateStyle(style))
        return DateOfSerial(d);
    // A double holds whole numbers exactly up to about 9.007e15, so below 9e15 the conversion
    // loses nothing: 12.0 becomes 12, while 12.5 and 1e16 stay doubles.
    if (d == std::floor(d) && std::fabs(d) < 9e15)
        return qlonglong(d);
    return d;
}

}  // namespace pelor::exchange
