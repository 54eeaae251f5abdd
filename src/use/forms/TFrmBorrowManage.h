// SPDX-License-Identifier: GPL-3.0-or-later
// The return-management window 借阅管理: the tree of the fonds the user manages with the
// function nodes 归还管理, 催还管理 and 借阅统计 under each, and one page per function. The
// return page lists the loans out of the chosen fonds; 归还, 续借, 归还查询, the card number and
// the filter work on it. The reminder page lists the overdue loans (催还, 催还查询), the
// statistics page the loans and their counts (统计, 图表统计). The rules are in use/returns.
#pragma once

#include "use/returns/LoanStatistics.h"

#include <QAction>
#include <QWidget>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QStatusBar;
class QTableView;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class CountGridModel;
class FileChoice;
class ModuleHost;
class ModuleRegistry;
class TROVGrid;
struct Session;

class TFrmBorrowManage : public QWidget {
    Q_OBJECT
public:
    TFrmBorrowManage(Session& session, ModuleHost* host, const QString& caption, FileChoice* files = nullptr,
                     QWidget* parent = nullptr);
    ~TFrmBorrowManage() override;

    QToolBar* ActionToolBar1() const { return m_toolBar; }
    QAction* action(const char* name) const;
    // The fonds of the chosen function node; empty otherwise.
    QString currentFonds() const { return m_fonds; }
    // Where 另存为 asks for the file (the program's file dialog when none is given).
    void setFiles(FileChoice* files) { m_files = files; }
    // Where 图表统计 finds the statistics window (the entry Tfrm_tj); without it the action is off.
    void setRegistry(const ModuleRegistry* registry);

    void FormShow();
    void TVManageChange(QTreeWidgetItem* node);
    void btn_GHExecute();
    void btn_XJExecute();
    void btn_FindExecute();
    void CardEntered();
    void FilterEntered();
    void btn_CHExecute();
    void btn_CHCXExecute();
    void btn_CountExecute();
    void actTBTJExecute();

private:
    QAction* addAction(const char* name, const QString& caption, bool onToolBar = true);
    void setUpReturnGrid(const QString& where);
    void showCount();
    void expand(QTreeWidgetItem* item);
    void collapse(QTreeWidgetItem* item);
    QString chosenText() const;
    void refresh();
    void saveAs();
    void print();
    void personalSettings();
    void chooseReminders();
    void chooseStatistics();
    void showCountResult();
    void updateChartAction();

    Session& m_session;
    ModuleHost* m_host;
    FileChoice* m_files;
    QToolBar* m_toolBar;
    QTreeWidget* m_tree;
    QStackedWidget* m_notebook;
    TROVGrid* m_returns;
    TROVGrid* m_reminders;
    TROVGrid* m_loans;
    QTableView* m_count;
    QLineEdit* m_card;
    QLineEdit* m_filter;
    QStatusBar* m_status;
    QString m_fonds;
    QString m_codeList;
    // The count grid's rows (the module query) and the label above it.
    CountResult m_countRows;
    CountGridModel* m_countModel;
    QLabel* m_countLabel;
    const ModuleRegistry* m_registry = nullptr;
    bool m_chartWanted = true;  // before any function node, and on 借阅统计
};

// Opens the window into the host's module area (one at a time); false when it could not be made.
bool ShowBorrowManagement(Session& session, ModuleHost& host, const QString& caption, FileChoice* files = nullptr,
                          const ModuleRegistry* registry = nullptr);

}  // namespace pelor
