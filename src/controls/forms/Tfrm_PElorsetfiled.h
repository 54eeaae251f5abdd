// SPDX-License-Identifier: GPL-3.0-or-later
// The personal-settings form "个性设置" of an archive data grid: which fields show, which repeat
// or count up on a new row, which a file takes from its volume (first page), and the order and
// widths of the columns in a preview of the grid's rows (second page). The rules are
// GridSettingsEditor's (controls/grid).
#pragma once

#include "controls/grid/GridSettingsEditor.h"

#include <QDialog>

class QAction;
class QComboBox;
class QTabWidget;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class TROVGrid;

class Tfrm_PElorsetfiled : public QDialog {
    Q_OBJECT
public:
    // The form over grid's rows for the user and table (the grid's own unless given).
    Tfrm_PElorsetfiled(const Session& session, TROVGrid& grid, const QString& user, const QString& table,
                       int volType, int modeType, QWidget* parent = nullptr);

    GridSettingsEditor& editor() { return m_editor; }
    QTreeWidget* yLstVw() const { return m_list; }
    QTableView* DBGrid1() const { return m_preview; }
    QComboBox* ComboBox1() const { return m_combo; }
    QTabWidget* PageControl1() const { return m_pages; }
    int ReadSetting(const QString& section, const QString& key) const { return m_editor.ReadSetting(section, key); }

    // The toolbar's actions.
    void Save();
    void SelectAllFields(bool on);
    void AdjustOrder();
    // The preview's columns in their current order (title, width, shown).
    QList<GridSettingsEditor::PreviewColumn> previewColumns() const;
    // Opens the list's 新增条目时 drop-down over an item.
    void EditNewRow(QTreeWidgetItem* item);

private:
    void PreparePreview();
    void fillList();
    void itemTicked(QTreeWidgetItem* item, int column);
    void itemClicked(QTreeWidgetItem* item, int column);
    void pageChanged(int page);

    GridSettingsEditor m_editor;
    TROVGrid& m_grid;
    QTabWidget* m_pages;
    QTreeWidget* m_list;
    QComboBox* m_combo;
    QTableView* m_preview;
    QAction* m_selectAll;
    QAction* m_selectNone;
    QTreeWidgetItem* m_comboItem = nullptr;
    bool m_filling = false;
};

// Shows the form modally for the user's settings of the grid's table.
void ShowGridSettingsForm(const Session& session, const QString& user, const QString& table, TROVGrid& grid,
                          int volType, int modeType, QWidget* parent = nullptr);

}  // namespace pelor
