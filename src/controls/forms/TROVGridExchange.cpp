// SPDX-License-Identifier: GPL-3.0-or-later
#include "TROVGridExchange.h"

#include "TFrmglsj.h"
#include "TROVGrid.h"
#include "Tfrm_rovImportOverrideAsk.h"
#include "Tfrm_rovprocess.h"
#include "controls/exchange/PlainGridExport.h"
#include "core/forms/Tf_process.h"
#include "platform/forms/QtFileChoice.h"

#include <QDateTime>
#include <QHeaderView>
#include <QTableView>

namespace pelor {

// Connects the exchange logic to the screen. For an archive grid, each call builds a progress
// window, a file chooser and a question asker on the stack, hands them to a GridExchange over the
// grid's logic and returns its result. Any other item view is wrapped in ViewGrid, which lets the
// plain-grid export read its model column by column. The dialogs take the grid's or view's window
// as owner.
QString QtImportQuestions::fieldMapping(const QStringList& importColumns, const QStringList& parentColumns)
{
    // The result of exec is not looked at: whatever mapping() holds once the form closes is the
    // answer, however it was closed.
    TFrmglsj form(m_owner);
    form.FillLists(importColumns, parentColumns);
    form.exec();
    return form.mapping();
}

int QtImportQuestions::overrideAnswer()
{
    // The dialog's result code is passed on unchanged as the answer, so its codes and those the
    // import expects must stay the same.
    Tfrm_rovImportOverrideAsk form(m_owner);
    return form.exec();
}

bool ExportGridRows(TROVGrid& grid)
{
    // The helpers are declared before the exchange and so outlive it, as locals are destroyed in
    // reverse order.
    Tfrm_rovprocess progress(grid.window());
    QtFileChoice files(grid.window());
    QtImportQuestions questions(grid.window());
    GridExchange exchange(grid.logic(), files, progress, questions);
    return exchange.ExportData();
}

bool ImportGridRows(TROVGrid& grid, bool useTransaction)
{
    Tfrm_rovprocess progress(grid.window());
    QtFileChoice files(grid.window());
    QtImportQuestions questions(grid.window());
    GridExchange exchange(grid.logic(), files, progress, questions);
    return exchange.ImportData(useTransaction);
}

namespace {

// A view and its model as the plain-grid export reads them: the field name is the model's
// header (its user-role value when it gives one), the type that of the column's values.
class ViewGrid : public PlainGrid {
public:
    // Dereferences the model at once, so the view must have one; ExportGridToFile checks that
    // first.
    explicit ViewGrid(QAbstractItemView& view) : m_view(view), m_model(*view.model()) {}
    int columnCount() const override { return m_model.columnCount(); }
    QString fieldName(int c) const override
    {
        const QVariant named = m_model.headerData(c, Qt::Horizontal, Qt::UserRole);
        return named.isValid() ? named.toString() : m_model.headerData(c, Qt::Horizontal).toString();
    }
    int fieldType(int c) const override
    {
        // The first non-null value decides for the whole column: nulls in rows 0 and 1 and an int
        // in row 2 give 3. A column with no values at all falls through to 1, the same as text.
        for (int r = 0; r < m_model.rowCount(); ++r) {
            const QVariant v = m_model.index(r, c).data(Qt::EditRole);
            if (v.isNull())
                continue;
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UInt:
                return 3;
            case QMetaType::Double:
            case QMetaType::Float:
                return 6;
            case QMetaType::QDate:
            case QMetaType::QDateTime:
            case QMetaType::QTime:
                return 11;
            default:
                return 1;
            }
        }
        return 1;
    }
    bool columnVisible(int c) const override
    {
        // Only a table view can hide columns here; for any other view the cast gives null and
        // every column counts as visible.
        const auto* table = qobject_cast<const QTableView*>(&m_view);
        return !table || !table->isColumnHidden(c);
    }
    int rowCount() const override { return m_model.rowCount(); }
    QVariant value(int r, int c) const override { return m_model.index(r, c).data(Qt::EditRole); }
    // The flag is inverted: suspending means updates off.
    void suspendUpdates(bool suspend) override { m_view.setUpdatesEnabled(!suspend); }

private:
    QAbstractItemView& m_view;
    QAbstractItemModel& m_model;
};

}  // namespace

int ExportGridToFile(QAbstractItemView& view, const QString& options, const QString& tableName, Prompter& prompter,
                     FileChoice* files)
{
    if (!view.model())
        return 0;
    ViewGrid grid(view);
    QtFileChoice dialogs(view.window());
    Tf_process progress(view.window());
    QString error;
    // Passing a ViewGrid picks the overload for plain grids, so this is not a recursion.
    const int result = ExportGridToFile(grid, options, tableName, files ? *files : dialogs, progress, &error);
    // The message depends on the error text alone; the result is returned either way.
    if (!error.isEmpty())
        prompter.message(QStringLiteral("提示"), error, BoxIcon::Information);
    return result;
}

}  // namespace pelor
