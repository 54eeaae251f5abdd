// SPDX-License-Identifier: GPL-3.0-or-later
// 查询向导: page 1 chooses a table from the tree of archive types and document libraries, page 2
// takes its fields dragged into the 统计字段/统计方式 list with an aggregate each (menu: 删除, 求和, 计数,
// 求平均值, 求最大值, 求最小值), page 3 shows the statement for editing; 完成 returns it.
#pragma once

#include "platform/report/forms/SqlWizard.h"

#include <QDialog>

class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class Tfrm_sqlbuild : public QDialog {
    Q_OBJECT
public:
    Tfrm_sqlbuild(bill::BillConnection* conn, QWidget* parent = nullptr);

    QStackedWidget* Pages = nullptr;
    QTreeWidget* TreeView1 = nullptr;   // page 1: the tables
    QTreeWidget* TreeFields = nullptr;  // page 2: the chosen table's fields
    QTreeWidget* ListView1 = nullptr;   // page 2: 统计字段, 统计方式
    QMenu* PopupMenu1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;    // page 3: the statement
    QPushButton* btnPrior = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnFinish = nullptr;
    QPushButton* btnCancel = nullptr;

    // The page shown, from 1.
    int Page() const;
    QString Table() const { return m_table; }
    // A field of the table dropped on the list (by name); false when the table has no such field.
    bool AddField(const QString& fieldName);
    // The aggregate of the list's current row (the menu's items).
    void SetAggregate(sqlwizard::Aggregate a);
    void DeleteCurrent();
    QList<sqlwizard::Choice> Choices() const { return m_choices; }
    // The statement the wizard returns (page 3's memo).
    QString Statement() const;

    void Next();
    void Prior();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillTables();
    void nodeClicked(QTreeWidgetItem* item);
    void showPage(int page);
    void refreshList();
    void updateButtons();

    bill::BillConnection* m_conn;
    QString m_table;
    QList<sqlwizard::Field> m_fields;
    QList<sqlwizard::Choice> m_choices;
    bool m_filled = false;
};

}  // namespace pelor
