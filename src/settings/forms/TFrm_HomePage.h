// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog "网页发布字段设置": the published fields of the table chosen in the business tree,
// in order, with their publication names.
#pragma once

#include "settings/WebPublishFields.h"

#include <QDialog>

class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class DropList;

class TFrm_HomePage : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_HomePage(Session& session, QWidget* parent = nullptr);

    WebPublishFields& logic() { return m_logic; }
    void chooseNode(QTreeWidgetItem* node);

private:
    void build();
    void showRows(int selected);

    WebPublishFields m_logic;
    QTreeWidget* tvVw_TableList = nullptr;
    QTreeWidget* LstVw_Field = nullptr;
    DropList* LstVw_FieldPage = nullptr;
};

}  // namespace pelor
