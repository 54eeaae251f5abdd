// SPDX-License-Identifier: GPL-3.0-or-later
// Widgets of the field-settings windows: report-style lists, the list that takes fields dragged
// from a neighbouring tree or list and tells which column the mouse pressed, and the drop-down
// laid over one cell of such a list.
#pragma once

#include <QStringList>
#include <QTreeWidget>

#include <QStyle>

class QComboBox;
class QToolButton;

namespace pelor {

class TableFieldList;

// A read-only list with columns, whole-row selection and no tree lines.
void MakeReportList(QTreeWidget* list, const char* name, const QStringList& columns);
QTreeWidget* ReportList(QWidget* parent, const char* name, const QStringList& columns);

// A report list that accepts items dragged from its source.
class DropList : public QTreeWidget {
    Q_OBJECT
public:
    DropList(QWidget* parent, const char* name, const QStringList& columns);
    // The widget whose current item may be dragged here (it is made draggable).
    void setDropSource(QTreeWidget* source);
    // The row of the list at a point of its viewport, -1 beside the rows.
    int rowAt(const QPoint& pos) const;

signals:
    // An item of the source dropped on row Row (-1 beside the rows).
    void dropped(int row, QTreeWidgetItem* sourceItem);
    // The caption of the column under a mouse press.
    void columnPressed(const QString& caption);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QTreeWidget* m_source = nullptr;
};

// Lays the drop-down over the cell of column Column of the list's current row and shows it with
// Text chosen, or hides it when Show is false or there is no current row.
void PlaceCellBox(QComboBox* box, QTreeWidget* list, int column, bool show, const QString& text);

// A flat button with a standard icon and an optional hint.
QToolButton* FlatButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const char* hint);

// The index of the list's current row, -1 for none.
int CurrentRow(const QTreeWidget* list);
void SelectRow(QTreeWidget* list, int row);

// A node of the business tree chosen: a node without children makes its table the logic's current
// one and lists the table's fields; false for a node with children.
bool ChooseTableNode(TableFieldList& logic, QTreeWidgetItem* node, QTreeWidget* fields);
// Shows the logic's rows, row Selected current; with Editable the first column can be edited.
void ShowFieldRows(QTreeWidget* list, const TableFieldList& logic, int selected, bool editable);
// Moves the list's current row one step up (-1) or down (+1) and shows the rows again.
void MoveCurrentRow(TableFieldList& logic, QTreeWidget* list, int step, bool editable);

}  // namespace pelor
