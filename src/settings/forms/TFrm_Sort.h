// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog "排序": the default sort fields of the table chosen in the business tree.
#pragma once

#include "settings/SortFieldSettings.h"

#include <QDialog>

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class DropList;

class TFrm_Sort : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Sort(Session& session, QWidget* parent = nullptr);

    SortFieldSettings& logic() { return m_logic; }
    void chooseNode(QTreeWidgetItem* node);

private:
    void build();
    void showRows(int selected);
    void placeStateBox();

    SortFieldSettings m_logic;
    QTreeWidget* TrVw_Sort = nullptr;
    QTreeWidget* LstVw_Field = nullptr;
    DropList* LstVw_Sort = nullptr;
    QComboBox* CmBx_Sort = nullptr;
};

}  // namespace pelor
