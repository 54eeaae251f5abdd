// SPDX-License-Identifier: GPL-3.0-or-later
// 设置分组字段: the grouping fields of a volume or file table for the registration's tree, chosen
// from the table's fields, ordered by moving them up and down, and saved for the table.
#pragma once

#include <QDialog>

class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

struct Session;

class TFrm_NodeConfig : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_NodeConfig(Session& session, QWidget* parent = nullptr);

    // The table whose grouping fields are edited; empty until a level node is chosen.
    QString table() const { return m_table; }

    void FormShow();
    void TrVw_SortChange(QTreeWidgetItem* node);
    // Appends a field of LstVw_Field to LstVw_Sort unless it is there already.
    void AddField(QTreeWidgetItem* field);
    void Btn_PriorClick();
    void Btn_NextClick();
    void Btn_SaveClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void expand(QTreeWidgetItem* item);
    void collapse(QTreeWidgetItem* item);
    void move(int step);

    Session& m_session;
    QTreeWidget* m_tree;
    QTreeWidget* m_fields;
    QTreeWidget* m_sort;
    QString m_table;
};

// Shows the dialog modally.
void ShowGroupingFieldSettings(Session& session, QWidget* parent = nullptr);

}  // namespace pelor
