// SPDX-License-Identifier: GPL-3.0-or-later
// Export of the grid's marked rows: the file kind by its extension, the columns typed by their
// field types, the rows read a page at a time as the result reads them.
#include "GridExchange.h"

#include "ExchangeConnections.h"

#include <QFileInfo>

namespace pelor {

namespace {

// Writes grid rows to a file the user picks. ExportData asks the questions and chooses between two
// paths: exportRows for the marked rows with a leading counter column, and exportWhole for an XML
// file of the entire result. Both create the table in a writer and hand over to writeRows, which
// walks the positions given by ExportRows and fetches each value from the grid's dataset. The
// dataset's controls are disabled for the duration, and finish has to run on every path after that
// to enable them again.
const char* kExportFilter = "Access文件 (*.mdb);;Excel文件 (*.xlsx);;dbf文件 (*.dbf);;Xml 文件 (*.xml)";

ExchangeType typeOf(int fieldType)
{
    switch (fieldType) {
    case 3: return ExchangeType::Integer;
    case 6: return ExchangeType::Float;
    case 11: return ExchangeType::DateTime;
    default: return ExchangeType::Text;  // text, and every other kind written as its text
    }
}

}  // namespace

GridExchange::GridExchange(ArchiveGrid& grid, FileChoice& files, Progress& progress, ImportQuestions& questions)
    : m_grid(grid), m_files(files), m_progress(progress), m_questions(questions)
{
}

// The counterpart of disableControls in ExportData. The row is restored before the controls come
// back on, so attached views do not follow the jump; a negative bookmark or a closed dataset skips
// the move.
void GridExchange::finish(GridDataSet::Bookmark remembered)
{
    GridDataSet& q = m_grid.Adq();
    if (q.isOpen() && remembered >= 0 && q.bookmark() != remembered)
        q.gotoBookmark(remembered);
    q.enableControls();
    m_progress.finish();
}

// The counter always comes first, which moves every data column up by one; writeRows is told of
// this through its numbered argument. In dBASE the counter is named after the table. Widths are
// set only for dBASE text, 254 for 题名 and 120 for the rest; 0 stands everywhere else.
QList<ExchangeColumn> GridExchange::layout(ExchangeFormat format, const QList<int>& columns) const
{
    const GridDataSet& q = m_grid.Adq();
    QList<ExchangeColumn> out;
    if (format == ExchangeFormat::Dbase)
        out.append({m_grid.Tbname(), ExchangeType::Counter, 0});
    else
        out.append({QStringLiteral("排列顺序号"), ExchangeType::Counter, 0});
    for (int c : columns) {
        ExchangeColumn col{q.column(c).name, typeOf(q.column(c).fieldType), 0};
        if (format == ExchangeFormat::Dbase && col.type == ExchangeType::Text)
            col.width = col.name == QStringLiteral("题名") ? 254 : 120;
        out.append(col);
    }
    return out;
}

// The walk keeps a reference to the marks, not a copy, so they must outlive the returned object.
ExportRows ExportRows::marked(const GridMarks& marks)
{
    return {marks.count(), [&marks](const std::function<bool(int)>& step) { return marks.forEachRow(step); }};
}

ExportRows ExportRows::all(int count)
{
    return {count, [count](const std::function<bool(int)>& step) {
                for (int row = 0; row < count; ++row) {
                    if (!step(row))
                        return false;
                }
                return true;
            }};
}

bool GridExchange::ExportData(const ExportRows& markedRows)
{
    Prompter& prompter = m_grid.session().prompter;
    // An empty std::function throws when called, so a missing walk is turned away here together
    // with an empty selection. Nothing has been disabled yet, so this return needs no finish.
    if (markedRows.count <= 0 || !markedRows.forEach) {
        prompter.message(QStringLiteral("提示"), QStringLiteral("请先选择要转出的条目"), BoxIcon::Information);
        return false;
    }
    GridDataSet& q = m_grid.Adq();
    const GridDataSet::Bookmark remembered = q.bookmark();
    q.disableControls();
    bool written = false;
    const auto file = m_files.saveFileName(QStringLiteral("导出数据"), QString::fromUtf8(kExportFilter));
    ExchangeFormat format;
    // The order matters: the optional is tested before it is dereferenced, and format has no value
    // until ExchangeFormatOf answers true. A cancelled dialog or an unknown extension falls
    // through to finish and false.
    if (file && ExchangeFormatOf(*file, &format)) {
        if (format == ExchangeFormat::XmlRowset) {
            if (prompter.question(QStringLiteral("询问"), QStringLiteral("XML格式导出暂不支持多选，是否导出所有数据？"))
                && exportWhole(*file)) {
                // Runs before the message, so the grid is usable and the progress closed while the
                // box is showing. Declining the question or a failed export leaves through the
                // shared finish below.
                finish(remembered);
                prompter.message(QStringLiteral("完成"), QStringLiteral("转出完成"), BoxIcon::Information);
                return true;
            }
        } else {
            const bool visibleOnly = prompter.question(QStringLiteral("询问"), QStringLiteral("是否只导出可见字段？"));
            QList<int> columns;
            for (int c = 0; c < q.columnCount(); ++c) {
                // A column that has no entry in the grid's Columns counts as visible and is
                // exported in either case.
                bool visible = true;
                for (const auto& state : std::as_const(m_grid.Columns)) {
                    if (state.name.compare(q.columnName(c), Qt::CaseInsensitive) == 0)
                        visible = state.visible;
                }
                if (visible || !visibleOnly)
                    columns.append(c);
            }
            // An .xls choice is passed on as Xlsx, so exportRows gets no Xls from here.
            written = exportRows(*file, format == ExchangeFormat::Xls ? ExchangeFormat::Xlsx : format,
                                 markedRows, columns);
        }
    }
    finish(remembered);
    return written;
}

bool GridExchange::writeRows(ExchangeWriter& writer, const ExportRows& rows, const QList<int>& columns,
                             bool numbered)
{
    GridDataSet& q = m_grid.Adq();
    const int total = rows.count;
    // With numbered set and three columns, values has four slots: slot 0 stays a null variant
    // opposite the counter column, and the data goes to slots 1 to 3. The flag must match the
    // layout given to createTable, or values land in the wrong columns.
    const int first = numbered ? 1 : 0;
    m_progress.start(QStringLiteral("正在处理数据，请耐心等待。。。。"), total);
    QVariantList values(columns.size() + first);
    int n = 0;
    QString error;
    // The walk ends early for two reasons, a failed write or a false from the progress. Only the
    // first fills error, which is how the code below tells a fault that needs a message from a
    // stop by the user.
    const bool walked = rows.forEach([&](int row) {
        ++n;
        m_progress.setDetail(QStringLiteral("%1/%2").arg(n).arg(total));
        for (int k = 0; k < columns.size(); ++k)
            values[k + first] = q.valueAt(row, columns[k]);
        if (!writer.appendRow(values)) {
            error = writer.error();
            return false;
        }
        return m_progress.update(n);
    });
    if (!walked) {
        // Drops the partial output; close is reached only after a complete walk.
        writer.discard();
        if (!error.isEmpty())
            m_grid.session().prompter.message(QStringLiteral("提示"), error, BoxIcon::Information);
        return false;
    }
    if (!writer.close()) {
        m_grid.session().prompter.message(QStringLiteral("提示"), writer.error(), BoxIcon::Information);
        return false;
    }
    return true;
}

bool GridExchange::exportRows(const QString& fileName, ExchangeFormat format, const ExportRows& rows,
                              const QList<int>& columns)
{
    // Serves the checks of the Connect functions only; the writer below is given the file name,
    // not this connection.
    ExchangeConnection connection;
    QString error;
    // A target that cannot be made or opened ends the export without a word.
    if (format == ExchangeFormat::Database
        && !(CreateMdbFile(fileName) && ConnectMdb(&connection, fileName, error)))
        return false;
    if (format == ExchangeFormat::Dbase && !ConnectDbfNew(&connection, fileName, error))
        return false;
    auto writer = CreateExchangeWriter(format, fileName);
    // A dBASE table takes the chosen file's name, extension included; the other formats use the
    // grid's table name.
    const QString table = format == ExchangeFormat::Dbase ? QFileInfo(fileName).fileName() : m_grid.Tbname();
    if (!writer || !writer->createTable(table, layout(format, columns))) {
        if (writer) {
            error = writer->error();
            writer->discard();
            m_grid.session().prompter.message(QStringLiteral("提示"), error, BoxIcon::Information);
        }
        return false;
    }
    m_grid.Adq().recordCount();
    return writeRows(*writer, rows, columns, true);
}

// Takes all columns in result order, hidden ones too, and puts no counter in front, hence the
// false for numbered at the end. The user's marks play no part.
bool GridExchange::exportWhole(const QString& fileName)
{
    GridDataSet& q = m_grid.Adq();
    QList<ExchangeColumn> layout;
    QList<int> columns;
    for (int c = 0; c < q.columnCount(); ++c) {
        layout.append({q.columnName(c), typeOf(q.column(c).fieldType), 0});
        columns.append(c);
    }
    auto writer = CreateExchangeWriter(ExchangeFormat::XmlRowset, fileName);
    if (!writer->createTable(m_grid.Tbname(), layout)) {
        writer->discard();
        return false;
    }
    // A negative record count is treated as zero rows, which still produces a file with its table
    // but no data.
    return writeRows(*writer, ExportRows::all(std::max(0, q.recordCount())), columns, false);
}

}  // namespace pelor
