// SPDX-License-Identifier: GPL-3.0-or-later
// 临时排序设置: the fields of the table (ListView1), the sort fields with their directions
// (ListView2), > and < between them, the saved settings (ComboBox1) with 保存排序设置 and
// 删除选择的设置, and 确定, which hands back the ORDER BY text. The rules are TempSortSettings'.
#pragma once

#include "archive/ordering/TempSortSettings.h"

#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QPushButton;
class QTreeWidget;

namespace pelor {

class TfrmSortTemp : public QDialog {
    Q_OBJECT
public:
    // collection: the collection workspace's settings file.
    TfrmSortTemp(Session& session, const QString& table, bool collection, QWidget* parent = nullptr);
    TempSortSettings& logic() { return m_logic; }
    // The ORDER BY text once 确定 closed the dialog.
    QString OrderText() const { return m_order; }

    QTreeWidget* ListView1 = nullptr;
    QTreeWidget* ListView2 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void addSelected();
    void removeSelected();
    void chooseSetting(int index);
    void showSortFields();
    void showNames();
    void enable();

    TempSortSettings m_logic;
    QString m_order;
};

// 临时排序 of a grid's table: the ORDER BY text on 确定.
std::optional<QString> AskTempSortOrder(Session& session, const QString& table, bool collection, QWidget* parent);

}  // namespace pelor
