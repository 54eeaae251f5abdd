// SPDX-License-Identifier: GPL-3.0-or-later
// The order form "排序" opened from the personal-settings form: the preview's shown columns moved
// up and down, their positions saved into the same settings text.
#pragma once

#include <QDialog>

class QTableView;
class QTreeWidget;
class QPushButton;

namespace pelor {

class GridSettingsEditor;

class TFrm_PelorSetFieldSort : public QDialog {
    Q_OBJECT
public:
    TFrm_PelorSetFieldSort(GridSettingsEditor& editor, QTableView& preview, QWidget* parent = nullptr);

    QTreeWidget* LstVw_Sort() const { return m_list; }
    void MoveUp();
    void MoveDown();
    void Save();
    QStringList titles() const;

private:
    void move(int by);

    GridSettingsEditor& m_editor;
    QTreeWidget* m_list;
};

void ShowFieldOrderForm(GridSettingsEditor& editor, QTableView& preview, QWidget* parent = nullptr);

}  // namespace pelor
