// SPDX-License-Identifier: GPL-3.0-or-later
// The spreadsheet control of the annual report windows: a workbook of the cell layer shown as
// one editable table per sheet with the sheets' tabs below, read from and written to files by
// the type codes of the workbook files, and printed, previewed and set up on the print path
// (the current sheet paged to the paper).
#pragma once

#include "platform/exchange/Workbook.h"
#include "reports/forms/SheetPrintable.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <functional>
#include <memory>

class QPrinter;
class QTabWidget;
class QTableView;

namespace pelor {

// A sheet of the control's workbook as a table model; edits become the cells' entries.
class SheetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    SheetModel(Workbook& book, int sheet, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Grows the shown rows and columns after cells were set beyond them.
    void fit();

private:
    Sheet* sheet() const { return m_book.sheet(m_sheet); }
    Workbook& m_book;
    int m_sheet;
    int m_rows = 0;
    int m_columns = 0;
};

// The entry a typed text gives a cell: a number when it reads as one, nothing when it is
// empty, else the text.
void SetCellEntry(Sheet& sheet, int row, int column, const QString& text);

class TF1Booknew : public QWidget {
    Q_OBJECT
public:
    explicit TF1Booknew(QWidget* parent = nullptr);
    ~TF1Booknew() override;

    // Reads a workbook file (our own format or Excel); false, with the error, when it cannot.
    bool Read(const QString& path, QString* error = nullptr);
    // Writes the workbook in the type's format (12, 11, 9, 3).
    bool Write(const QString& path, int type, QString* error = nullptr);
    // Shows a workbook held elsewhere (a copy of it).
    void SetWorkbook(const Workbook& book);
    const Workbook& workbook() const { return m_book; }

    // The current sheet, from 1.
    int CurrentSheet() const;
    void SetCurrentSheet(int sheet);
    // The text of a cell of the current sheet as it is shown, and setting its entry.
    QString TextRC(int row, int column) const;
    void SetEntryRC(int row, int column, const QString& text);
    void Refresh();

    // The print path: printing with the print dialog (or without), the preview and the set-up.
    bool FilePrint(bool showDialog);
    void FilePrintPreview();
    bool FilePrintSetup();
    SheetPrintable& printable() { return m_printable; }
    QPrinter& printer();
    // The set-up dialog (tests answer it themselves); true when confirmed.
    std::function<bool(QPrinter&)> RunSetupDialog;

    QTabWidget* tabs() const { return m_tabs; }
    QTableView* view(int sheet) const;

private:
    void rebuild();

    Workbook m_book;
    QTabWidget* m_tabs;
    SheetPrintable m_printable;
    std::unique_ptr<QPrinter> m_printer;
};

}  // namespace pelor
