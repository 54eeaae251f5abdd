// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/forms/TF1Booknew.h"

#include "core/Text.h"
#include "platform/report/forms/PrintPath.h"
#include "platform/report/forms/TFormPreview.h"
#include "reports/annual/AnnualWorkbookFile.h"

#include <QFont>
#include <QHeaderView>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Room to type beyond the used range.
constexpr int kSpareRows = 20;
constexpr int kSpareColumns = 6;
// The least size of the grid. An empty sheet shows 50 rows and 16 columns; one with 45 used rows
// shows 65, as the spare rows then exceed the minimum.
constexpr int kLeastRows = 50;
constexpr int kLeastColumns = 16;

// Letters have no zero digit, hence the c - 1 in each step. Column 26 gives Z and ends; column 28
// gives B, goes on with 27 / 26 = 1 and puts A before it: AB.
QString columnLetters(int column)
{
    QString out;
    for (int c = column; c > 0; c = (c - 1) / 26)
        out.prepend(QChar(u'A' + (c - 1) % 26));
    return out;
}

}  // namespace

// Both typing in the grid and SetEntryRC end here, so they read an entry alike. A blank text
// clears the cell.
void SetCellEntry(Sheet& sheet, int row, int column, const QString& text)
{
    const QString trimmed = TrimLow(text);
    if (trimmed.isEmpty()) {
        sheet.clear(row, column);
        return;
    }
    // A text that reads as a number is one; other spaces than blanks at its ends keep it a text.
    bool number = false;
    const double value = trimmed.front().isSpace() || trimmed.back().isSpace() ? 0 : trimmed.toDouble(&number);
    if (number)
        sheet.setNumber(row, column, value);
    else
        sheet.setText(row, column, QStringView(text));
}

// The model keeps a reference to the book and the sheet's number from 1, so the book must outlive
// it.
SheetModel::SheetModel(Workbook& book, int sheet, QObject* parent)
    : QAbstractTableModel(parent), m_book(book), m_sheet(sheet)
{
    fit();
}

// Only grows the grid, never shrinks it. An entry in row 50 takes it from 50 rows to 70. The
// counts change between the begin and end calls, as attached views require.
void SheetModel::fit()
{
    const Sheet* s = sheet();
    const int rows = std::max(kLeastRows, (s ? s->rowCount() : 0) + kSpareRows);
    const int columns = std::max(kLeastColumns, (s ? s->columnCount() : 0) + kSpareColumns);
    if (rows > m_rows) {
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    }
    if (columns > m_columns) {
        beginInsertColumns({}, m_columns, columns - 1);
        m_columns = columns;
        endInsertColumns();
    }
}

// A table has no children, so a valid parent has none to count.
int SheetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }
int SheetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_columns; }

QVariant SheetModel::data(const QModelIndex& index, int role) const
{
    const Sheet* s = sheet();
    if (!s || !index.isValid())
        return {};
    // Model indexes start at 0, the sheet's rows and columns at 1.
    const int r = index.row() + 1, c = index.column() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return s->text(r, c);
    case Qt::TextAlignmentRole: {
        const CellStyle& st = s->style(r, c);
        Qt::Alignment a = Qt::AlignVCenter;
        if (st.horizontal == HorizontalAlign::Centre)
            a |= Qt::AlignHCenter;
        else if (st.horizontal == HorizontalAlign::Right
                 || (st.horizontal == HorizontalAlign::General && s->cell(r, c).kind == CellKind::Number))
            a |= Qt::AlignRight;
        else
            a |= Qt::AlignLeft;
        return QVariant::fromValue(a);
    }
    case Qt::FontRole: {
        const CellStyle& st = s->style(r, c);
        // A cell with the default style returns no font, which leaves it in the view's own.
        if (st == CellStyle())
            return {};
        QFont f;
        if (!st.font.name.isEmpty())
            f.setFamily(st.font.name);
        if (st.font.size > 0)
            f.setPointSizeF(st.font.size);
        f.setBold(st.font.bold);
        f.setItalic(st.font.italic);
        f.setUnderline(st.font.underline);
        return f;
    }
    default:
        return {};
    }
}

// Writes straight into the book's sheet; the model holds no copy of the texts. Roles other than
// editing are refused.
bool SheetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Sheet* s = sheet();
    if (!s || !index.isValid() || role != Qt::EditRole)
        return false;
    SetCellEntry(*s, index.row() + 1, index.column() + 1, value.toString());
    emit dataChanged(index, index);
    // Comes after the write, because the entry may have extended the used range and so call for
    // more spare rows or columns.
    fit();
    return true;
}

Qt::ItemFlags SheetModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    return orientation == Qt::Horizontal ? QVariant(columnLetters(section + 1)) : QVariant(section + 1);
}

// The printable asks for the sheet through this function each time, so it follows the current tab
// and a replaced workbook without being told.
TF1Booknew::TF1Booknew(QWidget* parent)
    : QWidget(parent),
      m_printable([this]() -> const pelor::Sheet* { return m_book.sheet(CurrentSheet()); })
{
    setObjectName(QStringLiteral("F1Book1"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SheetTabs"));
    m_tabs->setTabPosition(QTabWidget::South);
    m_tabs->setDocumentMode(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
    // The book has at least one sheet from the start, and SetWorkbook keeps it so; the tabs are
    // then made from it.
    m_book.addSheet(QStringLiteral("Sheet1"));
    rebuild();
}

TF1Booknew::~TF1Booknew() = default;

// Makes a view and a model for each sheet anew. It must follow a replacement of the book, since
// the number of sheets, widths, heights and spans are only taken over here.
void TF1Booknew::rebuild()
{
    while (m_tabs->count() > 0) {
        QWidget* page = m_tabs->widget(0);
        // Removing a tab does not delete its page. Deleting the view also deletes the model, which
        // is its child.
        m_tabs->removeTab(0);
        delete page;
    }
    for (int s = 1; s <= m_book.sheetCount(); ++s) {
        const pelor::Sheet& sheet = *m_book.sheet(s);
        auto* view = new QTableView(m_tabs);
        view->setObjectName(QStringLiteral("Sheet%1").arg(s));
        view->setModel(new SheetModel(m_book, s, view));
        // The defaults are measured on an empty sheet by the functions the printing uses, so
        // screen and paper agree; the sheet's own sizes are then set over them.
        view->verticalHeader()->setDefaultSectionSize(SheetPrintable::RowPixels(pelor::Sheet(), 1));
        view->horizontalHeader()->setDefaultSectionSize(SheetPrintable::ColumnPixels(pelor::Sheet(), 1));
        for (auto it = sheet.columnWidths().cbegin(); it != sheet.columnWidths().cend(); ++it)
            view->setColumnWidth(it.key() - 1, SheetPrintable::ColumnPixels(sheet, it.key()));
        for (auto it = sheet.rowHeights().cbegin(); it != sheet.rowHeights().cend(); ++it)
            view->setRowHeight(it.key() - 1, SheetPrintable::RowPixels(sheet, it.key()));
        // Ranges include both ends, while a span is a count: rows 2 to 4 start at index 1 and span
        // 3.
        for (const CellRange& m : sheet.merges())
            view->setSpan(m.firstRow - 1, m.firstColumn - 1, m.lastRow - m.firstRow + 1,
                          m.lastColumn - m.firstColumn + 1);
        m_tabs->addTab(view, sheet.name().isEmpty() ? QStringLiteral("Sheet%1").arg(s) : sheet.name());
    }
    const int active = m_book.activeSheet();
    // An active sheet number outside the book falls back to the first tab.
    m_tabs->setCurrentIndex(active >= 1 && active <= m_book.sheetCount() ? active - 1 : 0);
}

// The file is read into a separate workbook first, so a failed read leaves the shown one as it
// was.
bool TF1Booknew::Read(const QString& path, QString* error)
{
    std::optional<Workbook> book = ReadWorkbookFile(path, error);
    if (!book)
        return false;
    SetWorkbook(*book);
    return true;
}

void TF1Booknew::SetWorkbook(const Workbook& book)
{
    m_book = book;
    if (m_book.sheetCount() == 0)
        m_book.addSheet(QStringLiteral("Sheet1"));
    rebuild();
}

bool TF1Booknew::Write(const QString& path, int type, QString* error)
{
    // The current tab lives in the tab widget, so it is put into the book before writing; rebuild
    // selects the tab from that number.
    m_book.setActiveSheet(CurrentSheet());
    return WriteWorkbookFile(m_book, path, type, error);
}

// Counts from 1 like the book's sheets, and gives 0 when there is no tab.
int TF1Booknew::CurrentSheet() const { return m_tabs->currentIndex() + 1; }

void TF1Booknew::SetCurrentSheet(int sheet)
{
    if (sheet >= 1 && sheet <= m_tabs->count())
        m_tabs->setCurrentIndex(sheet - 1);
}

// Null for a number without a tab, which the callers here check for.
QTableView* TF1Booknew::view(int sheet) const { return qobject_cast<QTableView*>(m_tabs->widget(sheet - 1)); }

QString TF1Booknew::TextRC(int row, int column) const
{
    const pelor::Sheet* sheet = m_book.sheet(CurrentSheet());
    return sheet ? sheet->text(row, column) : QString();
}

void TF1Booknew::SetEntryRC(int row, int column, const QString& text)
{
    pelor::Sheet* sheet = m_book.sheet(CurrentSheet());
    if (!sheet)
        return;
    SetCellEntry(*sheet, row, column, text);
    if (QTableView* v = view(CurrentSheet())) {
        auto* model = static_cast<SheetModel*>(v->model());
        // The write bypasses the model, so the grid must grow before the index is made. An entry
        // in row 200 would otherwise lie outside 50 rows, and its index would be invalid.
        model->fit();
        const QModelIndex at = model->index(row - 1, column - 1);
        emit model->dataChanged(at, at);
    }
}

// Only repaints the cells. Changed widths, heights or merges need a rebuild.
void TF1Booknew::Refresh()
{
    for (int s = 1; s <= m_tabs->count(); ++s)
        if (QTableView* v = view(s))
            v->viewport()->update();
}

// Made at first use and kept, so what the page setup sets on it still holds for a later print.
QPrinter& TF1Booknew::printer()
{
    if (!m_printer)
        m_printer = DefaultPrinter();
    return *m_printer;
}

// The caption is taken from the current tab just before printing, as both tab and sheet name may
// have changed since the last time.
bool TF1Booknew::FilePrint(bool showDialog)
{
    m_printable.SetCaption(m_tabs->tabText(m_tabs->currentIndex()));
    return showDialog ? PrintDocumentWithDialog(m_printable, printer(), this) : PrintDocument(m_printable, printer());
}

void TF1Booknew::FilePrintPreview()
{
    m_printable.SetCaption(m_tabs->tabText(m_tabs->currentIndex()));
    TFormPreview::ShowPreview(window(), m_printable, true, true);
}

bool TF1Booknew::FilePrintSetup()
{
    QPrinter& p = printer();
    // Puts the printable's present paper on the printer first, so the dialog opens with it.
    ApplyPaper(m_printable, p);
    // RunSetupDialog, when set, stands in for the real dialog. If the setup is not confirmed, the
    // printable keeps its paper and orientation.
    const bool confirmed = RunSetupDialog ? RunSetupDialog(p) : QPageSetupDialog(&p, this).exec() == QDialog::Accepted;
    if (!confirmed)
        return false;
    const PaperCode code = PaperCodeOf(p.pageLayout().pageSize());
    m_printable.SetPaperSize(code.code);
    // Length and width are carried over only with code 256; other codes set them to 0, so no
    // measures from an earlier choice remain.
    m_printable.SetPaperLength(code.code == 256 ? code.length : 0);
    m_printable.SetPaperWidth(code.code == 256 ? code.width : 0);
    m_printable.SetOrientation(p.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0);
    return true;
}

}  // namespace pelor
