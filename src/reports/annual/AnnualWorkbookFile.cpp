// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/annual/AnnualWorkbookFile.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QStringConverter>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

namespace pelor {

namespace {

// The header: eight bytes of magic and a format version.
constexpr char kMagic[8] = {'P', 'E', 'L', 'O', 'R', 'V', 'T', 'S'};
// The reader accepts this number alone, so a change to the order or type of any written field
// needs a new one.
constexpr quint16 kVersion = 1;
// Fixes how Qt encodes strings, doubles and maps. Writer and reader both set it, so files stay
// readable under a later Qt.
constexpr auto kStreamVersion = QDataStream::Qt_6_0;

// The stream carries no field names; readFont must take the same fields in the same order.
void writeFont(QDataStream& out, const CellFont& f)
{
    out << f.name << f.size << f.bold << f.italic << f.underline;
}

void readFont(QDataStream& in, CellFont& f)
{
    in >> f.name >> f.size >> f.bold >> f.italic >> f.underline;
}

void writeStyle(QDataStream& out, const CellStyle& s)
{
    writeFont(out, s.font);
    out << quint8(s.horizontal) << quint8(s.vertical) << s.wrap << s.top << s.bottom << s.left << s.right
        << s.diagonal << s.numberFormat;
}

void readStyle(QDataStream& in, CellStyle& s)
{
    readFont(in, s.font);
    quint8 h = 0, v = 0;
    in >> h >> v >> s.wrap >> s.top >> s.bottom >> s.left >> s.right >> s.diagonal >> s.numberFormat;
    // A byte above the last accepted value falls back to a default, so no invalid enum value gets
    // into a style. An alignment added after Right or Top has to be named in these checks, or it
    // reads back as the default.
    s.horizontal = h <= quint8(HorizontalAlign::Right) ? HorizontalAlign(h) : HorizontalAlign::General;
    s.vertical = v <= quint8(VerticalAlign::Top) ? VerticalAlign(v) : VerticalAlign::Bottom;
}

// Writes name, extent, styles, cells, merges, sizes and text boxes in the order readSheet takes
// them. Nothing marks where a section starts, so one field out of step shifts all that follows.
void writeSheet(QDataStream& out, const Sheet& sheet)
{
    out << sheet.name() << qint32(sheet.rowCount()) << qint32(sheet.columnCount());
    // Style 0 is implied and not written: a sheet with four styles stores the count 3 and then
    // styles 1 to 3.
    out << qint32(sheet.styleCount() - 1);
    for (int i = 1; i < sheet.styleCount(); ++i)
        writeStyle(out, sheet.styleAt(i));
    // The count has to stand before the cells, so one pass counts and a second one writes.
    qint32 cells = 0;
    sheet.forEachCell([&](int, int, const Cell&) { ++cells; });
    out << cells;
    sheet.forEachCell([&](int row, int column, const Cell& cell) {
        out << qint32(row) << qint32(column) << quint8(cell.kind) << qint32(cell.style);
        if (cell.kind == CellKind::Text) {
            const QByteArrayView text = sheet.textBytes(cell);
            out.writeBytes(text.data(), uint(text.size()));
        } else if (cell.kind != CellKind::Empty) {
            // Numbers and dates both travel as the cell's number; the kind byte tells them apart.
            // An empty cell ends after its style.
            out << cell.number;
        }
    });
    out << qint32(sheet.merges().size());
    for (const CellRange& r : sheet.merges())
        out << qint32(r.firstRow) << qint32(r.firstColumn) << qint32(r.lastRow) << qint32(r.lastColumn);
    out << sheet.rowHeights() << sheet.columnWidths();
    out << qint32(sheet.textBoxes().size());
    for (const TextBox& box : sheet.textBoxes()) {
        out << box.left << box.top << box.width << box.height << box.text;
        writeFont(out, box.font);
    }
}

// Rebuilds a sheet through its setters and gives up at the first value they refuse. After false
// the sheet may be half filled, so the caller has to drop the workbook.
bool readSheet(QDataStream& in, Sheet& sheet)
{
    QString name;
    qint32 rows = 0, columns = 0, styles = 0;
    in >> name >> rows >> columns >> styles;
    if (in.status() != QDataStream::Ok || styles < 0 || rows < 0 || columns < 0)
        return false;
    sheet.setName(name);
    // Maps style numbers in the file to those addStyle hands out here. Slot 0 stands for the style
    // that is not stored.
    std::vector<int> styleNumbers{0};
    for (qint32 i = 0; i < styles && in.status() == QDataStream::Ok; ++i) {
        CellStyle s;
        readStyle(in, s);
        styleNumbers.push_back(sheet.addStyle(s));
    }
    qint32 cells = 0;
    in >> cells;
    if (in.status() != QDataStream::Ok || cells < 0)
        return false;
    for (qint32 i = 0; i < cells; ++i) {
        qint32 row = 0, column = 0, style = 0;
        quint8 kind = 0;
        in >> row >> column >> kind >> style;
        // With three stored styles the table has four slots, so style 3 passes and 4 is refused.
        // The kind is checked before the cast in the switch below.
        if (in.status() != QDataStream::Ok || style < 0 || size_t(style) >= styleNumbers.size()
            || kind > quint8(CellKind::Date))
            return false;
        if (style != 0 && !sheet.setStyle(row, column, styleNumbers[size_t(style)]))
            return false;
        switch (CellKind(kind)) {
        case CellKind::Empty:
            break;
        case CellKind::Text: {
            char* bytes = nullptr;
            uint size = 0;
            in.readBytes(bytes, size);
            // readBytes allocates with new[] and leaves null for an empty or failed read.
            // fromRawData wraps that buffer without copying, so delete[] waits until setText has
            // returned and then runs on success and failure alike.
            const QByteArray text = QByteArray::fromRawData(bytes ? bytes : "", qsizetype(size));
            const bool set = in.status() == QDataStream::Ok && sheet.setText(row, column, QUtf8StringView(text));
            delete[] bytes;
            if (!set)
                return false;
            break;
        }
        case CellKind::Number: {
            double n = 0;
            in >> n;
            if (!sheet.setNumber(row, column, n))
                return false;
            break;
        }
        case CellKind::Date: {
            // A temporary cell turns the stored number back into a date, which is what setDate
            // takes.
            Cell date;
            date.kind = CellKind::Date;
            in >> date.number;
            if (!sheet.setDate(row, column, date.date()))
                return false;
            break;
        }
        }
    }
    qint32 merges = 0;
    in >> merges;
    for (qint32 i = 0; i < merges && in.status() == QDataStream::Ok; ++i) {
        CellRange r;
        in >> r.firstRow >> r.firstColumn >> r.lastRow >> r.lastColumn;
        sheet.merge(r);
    }
    QMap<int, double> heights, widths;
    in >> heights >> widths;
    for (auto it = heights.cbegin(); it != heights.cend(); ++it)
        sheet.setRowHeight(it.key(), it.value());
    for (auto it = widths.cbegin(); it != widths.cend(); ++it)
        sheet.setColumnWidth(it.key(), it.value());
    qint32 boxes = 0;
    in >> boxes;
    for (qint32 i = 0; i < boxes && in.status() == QDataStream::Ok; ++i) {
        TextBox box;
        in >> box.left >> box.top >> box.width >> box.height >> box.text;
        readFont(in, box.font);
        sheet.addTextBox(box);
    }
    // The loops above just stop on a stream error; this check turns a file cut short in its
    // merges, sizes or boxes into a failure.
    if (in.status() != QDataStream::Ok)
        return false;
    sheet.setExtent(rows, columns);
    return true;
}

QString htmlEscaped(const QString& text)
{
    // Escaping comes first; the other way round the inserted tags would be escaped too. "a<b", a
    // line break and "c" become "a&lt;b<br>c".
    QString out = text.toHtmlEscaped();
    out.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return out;
}

QByteArray htmlBytes(const Workbook& book)
{
    QString out = QStringLiteral("<html>\n<head><meta charset=\"utf-8\"></head>\n<body>\n");
    for (int s = 1; s <= book.sheetCount(); ++s) {
        const Sheet& sheet = *book.sheet(s);
        out += QStringLiteral("<h3>") + htmlEscaped(sheet.name()) + QStringLiteral("</h3>\n<table border=\"1\">\n");
        for (int r = 1; r <= sheet.rowCount(); ++r) {
            out += QStringLiteral("<tr>");
            for (int c = 1; c <= sheet.columnCount(); ++c) {
                const CellRange* merge = sheet.mergeAt(r, c);
                if (merge && (merge->firstRow != r || merge->firstColumn != c))
                    continue;  // covered by the merged cell at its corner
                out += QStringLiteral("<td");
                if (merge) {
                    // Only the top left cell of a merge is written, and it spans the rest: rows 2
                    // to 3 and columns 1 to 4 give rowspan 2 and colspan 4.
                    out += QStringLiteral(" rowspan=\"%1\" colspan=\"%2\"")
                               .arg(merge->lastRow - merge->firstRow + 1)
                               .arg(merge->lastColumn - merge->firstColumn + 1);
                }
                out += QLatin1Char('>') + htmlEscaped(sheet.text(r, c)) + QStringLiteral("</td>");
            }
            out += QStringLiteral("</tr>\n");
        }
        out += QStringLiteral("</table>\n");
    }
    out += QStringLiteral("</body>\n</html>\n");
    return out.toUtf8();
}

// Takes the active sheet, or the first when the active number finds none. A workbook without
// sheets gives empty bytes.
QByteArray textBytes(const Workbook& book)
{
    const Sheet* sheet = book.sheet(book.activeSheet());
    if (!sheet)
        sheet = book.sheet(1);
    QString out;
    if (sheet) {
        for (int r = 1; r <= sheet->rowCount(); ++r) {
            QStringList cells;
            for (int c = 1; c <= sheet->columnCount(); ++c) {
                QString t = sheet->text(r, c);
                // A TAB or a line break inside a cell would move the cells after it.
                t.replace(QLatin1Char('\t'), QLatin1Char(' '));
                // Each character is replaced on its own, so a CR LF pair becomes two spaces.
                t.replace(QLatin1Char('\r'), QLatin1Char(' '));
                t.replace(QLatin1Char('\n'), QLatin1Char(' '));
                cells << t;
            }
            // Empty cells are joined as well, so every line has the same number of TABs: two for
            // three columns.
            out += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
    }
    return out.toUtf8();
}

// Writes a file beside the target and renames it over the target once it is whole. The rename
// replaces the old file in one step, so a failed write leaves it as it was. (No sync to disk
// for each save: a summary writes two workbooks per run.)
bool replaceFile(const QString& path, const std::function<bool(QFile&)>& write, QString* error)
{
    const QFileInfo info(path);
    // The temporary file lies in the target's own folder because a rename cannot cross file
    // systems. Qt fills the X's with a unique part.
    QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    temp.setAutoRemove(true);
    if (!temp.open()) {
        if (error)
            *error = temp.errorString();
        return false;
    }
    // The flush pushes buffered bytes out now, so that a full disk is noticed before the old file
    // is replaced.
    if (!write(temp) || !temp.flush()) {
        if (error)
            *error = temp.errorString();
        return false;
    }
    temp.close();
    // The file keeps the permissions it had; a new one gets those of a file the user makes.
    const QFileDevice::Permissions kept = QFileInfo::exists(path)
                                              ? QFile::permissions(path)
                                              : QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                    | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // QTemporaryFile creates its file for the owner alone; without this each save would shut out
    // other readers.
    temp.setPermissions(kept);
    // The system call is used because QFile::rename refuses a target that already exists.
    if (::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(info.absoluteFilePath()).constData())
        != 0) {
        if (error)
            *error = QString::fromLocal8Bit(strerror(errno));
        return false;
    }
    // Up to here every early return lets the destructor delete the temporary file. Now the data
    // lives under the target's name, and there is nothing left to remove.
    temp.setAutoRemove(false);
    return true;
}

bool saveBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    // write() returns the bytes taken or -1, so a short write also counts as a failure.
    return replaceFile(path, [&](QFile& f) { return f.write(bytes) == bytes.size(); }, error);
}

}  // namespace

QByteArray OwnWorkbookBytes(const Workbook& book)
{
    QByteArray bytes(kMagic, sizeof kMagic);
    // Append keeps the magic already in the array; plain WriteOnly would lose it.
    QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
    out.setVersion(kStreamVersion);
    out << kVersion << qint32(book.sheetCount()) << qint32(book.activeSheet());
    for (int s = 1; s <= book.sheetCount(); ++s)
        writeSheet(out, *book.sheet(s));
    return bytes;
}

std::optional<Workbook> WorkbookFromOwnBytes(const QByteArray& bytes)
{
    if (!bytes.startsWith(QByteArrayView(kMagic, sizeof kMagic)))
        return std::nullopt;
    QDataStream in(bytes.sliced(sizeof kMagic));
    in.setVersion(kStreamVersion);
    quint16 version = 0;
    qint32 sheets = 0, active = 1;
    in >> version >> sheets >> active;
    // The sheet count is bounded before the loop, so a damaged header cannot ask for millions of
    // sheets.
    if (in.status() != QDataStream::Ok || version != kVersion || sheets < 0 || sheets > 4096)
        return std::nullopt;
    Workbook book;
    for (qint32 s = 0; s < sheets; ++s) {
        if (!readSheet(in, book.addSheet(QString())))
            return std::nullopt;
    }
    // An active number outside the sheets becomes 1: with three sheets, both 0 and 4 do.
    book.setActiveSheet(active >= 1 && active <= sheets ? active : 1);
    return book;
}

bool IsOwnWorkbookFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A file shorter than the magic yields fewer bytes, so the comparison fails and the answer is
    // false.
    return file.read(sizeof kMagic) == QByteArrayView(kMagic, sizeof kMagic);
}

std::optional<Workbook> ReadWorkbookFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    // peek leaves the position at the start, so readAll below still delivers the magic, which
    // WorkbookFromOwnBytes checks again.
    if (file.peek(sizeof kMagic) != QByteArrayView(kMagic, sizeof kMagic)) {
        file.close();
        return ReadWorkbook(path, error);
    }
    std::optional<Workbook> book = WorkbookFromOwnBytes(file.readAll());
    if (!book && error)
        *error = QStringLiteral("damaged workbook file");
    return book;
}

bool WriteWorkbookFile(const Workbook& book, const QString& path, int type, QString* error)
{
    switch (type) {
    case kWorkbookOwn:
        return saveBytes(path, OwnWorkbookBytes(book), error);
    case kWorkbookHtml:
        return saveBytes(path, htmlBytes(book), error);
    case kWorkbookText:
        return saveBytes(path, textBytes(book), error);
    default:
        return WriteXlsxWorkbook(book, path, error);
    }
}

bool CopyFileReplacing(const QString& from, const QString& to)
{
    // Copying a file onto itself is already done, also when the two names meet through a link.
    // canonicalFilePath is empty for a missing file, so without the exists test two missing files
    // would compare equal and count as copied.
    if (QFileInfo::exists(to) && QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath())
        return true;
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    return replaceFile(
        to,
        [&](QFile& target) {
            char buffer[65536];
            for (;;) {
                // read() gives 0 at the end and -1 on an error, so only a source read to its end
                // lets the replacement go ahead.
                const qint64 n = source.read(buffer, sizeof buffer);
                if (n <= 0)
                    return n == 0;
                if (target.write(buffer, n) != n)
                    return false;
            }
        },
        nullptr);
}

}  // namespace pelor
