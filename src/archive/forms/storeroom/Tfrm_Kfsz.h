// SPDX-License-Identifier: GPL-3.0-or-later
// "库房设置": the storeroom tree, the sides of the chosen storeroom in a grid and a drawing, and
// the commands to make and delete storerooms. The dialog "新建库房" collects a new storeroom.
#pragma once

#include "archive/storeroom/Storerooms.h"

#include <QDialog>
#include <QWidget>

class QAction;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QToolBar;
class QTreeWidget;

namespace pelor {

class ModuleHost;
struct Session;

namespace storeroom {

class SideOverview;

class TFrm_NewKufang : public QDialog {
    Q_OBJECT
public:
    TFrm_NewKufang(Session& s, QWidget* parent = nullptr);
    // The values after a successful "确定".
    const NewStoreroom& values() const { return m_values; }
    QString typeName() const;
    bool typeHasVol() const;
    // "确定": checks and, for a type without a location field, the message; closes with OK.
    void confirm();

private:
    void collect();
    Session& m_s;
    NewStoreroom m_values;
    QComboBox* m_type;
    QLineEdit *m_name, *m_code, *m_left, *m_right;
    QSpinBox *m_rows, *m_layers, *m_cells, *m_boxes, *m_cellWidth, *m_boxWidth;
    QRadioButton *m_numbers, *m_letters, *m_fixed, *m_loose;
    QList<bool> m_hasVol;
    QList<int> m_codes;
};

class Tfrm_Kfsz : public QWidget {
    Q_OBJECT
public:
    Tfrm_Kfsz(Session& s, ModuleHost* host, QWidget* parent = nullptr);
    QToolBar* toolBar() const { return m_bar; }
    QTreeWidget* tree() const { return m_tree; }
    QTableWidget* sidesGrid() const { return m_grid; }
    SideOverview* drawing() const { return m_draw; }
    QAction* deleteAction() const { return m_delete; }
    // The commands, also reachable from the tool bar.
    void newStoreroom();
    void deleteStoreroom();

private:
    void chooseEntry();
    void sideEdited(int row, int column);
    Session& m_s;
    ModuleHost* m_host;
    QToolBar* m_bar;
    QTreeWidget* m_tree;
    QTableWidget* m_grid;
    SideOverview* m_draw;
    QAction *m_new, *m_delete, *m_exit;
    bool m_filling = false;
};

}  // namespace storeroom
}  // namespace pelor
