// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog "添加内容": the business tree and the two tables chosen from it for a new pair.
#pragma once

#include "settings/AddTablePair.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class DropList;

class TFrm_AddTableName : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_AddTableName(Session& session, QWidget* parent = nullptr);

    AddTablePair& logic() { return m_logic; }
    // The pair of a 保存; empty names otherwise.
    TablePair result() const { return m_result; }
    // A tree node chosen by a double click or a drop.
    void chooseNode(QTreeWidgetItem* node);

private:
    void build();
    void showChosen();

    AddTablePair m_logic;
    TablePair m_result;
    QTreeWidget* TrVw_TableName = nullptr;
    DropList* LstVw_TableName = nullptr;
};

// Shows the dialog modally: the two display names and tables, all empty without a 保存.
TablePair ShowAddTablePair(Session& session, QWidget* parent = nullptr);

}  // namespace pelor
