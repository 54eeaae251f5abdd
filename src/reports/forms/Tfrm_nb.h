// SPDX-License-Identifier: GPL-3.0-or-later
// 统计年报 (the navigation item 自定义年报): the tree of folders and reports on the left, the
// chosen report on the right, and the actions on it. The rows and the actions' order of work are
// in reports/annual/CustomAnnualReports.h.
#pragma once

#include "reports/annual/CustomAnnualReports.h"

#include <QWidget>
#include <memory>

class QAction;
class QMenu;
class QScrollArea;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class DatabaseBillConnection;
class FileChoice;
class ModuleHost;
class TActionManager;
class TActionToolBar;
class TBill;
class TfrmProgress1;
struct ModuleCall;

class Tfrm_nb : public QWidget {
    Q_OBJECT
public:
    Tfrm_nb(Session& session, ModuleHost* host, QWidget* parent = nullptr);
    ~Tfrm_nb() override;

    TActionToolBar* acttb1() const { return m_bar; }
    TActionManager* actmgr1() const { return m_actions; }
    QTreeWidget* tv1() const { return m_tree; }
    QScrollArea* tsb11() const { return m_scroll; }
    QMenu* pm1() const { return m_menu; }
    // The shown report (null when none) and its row's DID (-1 when none).
    TBill* shownReport() const { return m_bill; }
    int shownDid() const { return m_shownDid; }
    QAction* action(const char* name) const;
    // The file dialogs (the program's own unless a test gives its own).
    void setFileChoice(FileChoice* files);

    void FillTree();
    void NewFolder();
    void EditFolder();
    void DeleteFolder();
    void NewReport();
    void DeleteReport();

    void Edit();
    void Preview();
    void Print();
    void ExportFile();
    void ImportFile();
    void Generate();
    void ReceiveFile();
    void ExportWorkbook();
    void ReceiveWorkbook();
    void ReadStandardReport();
    void Exit();

private:
    QAction* addAction(const char* name, const QString& caption, const QString& category, int icon);
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, bool report, int did, const QString& name);
    void nodeChosen(QTreeWidgetItem* item);
    void showReport(int did);
    void freeReport();
    TBill* makeReport();
    void saveShown();
    void repaintShown();
    void showError(const QString& text);

    Session& m_session;
    ModuleHost* m_host;
    CustomAnnualReports m_logic;
    TActionManager* m_actions;
    TActionToolBar* m_bar;
    QTreeWidget* m_tree;
    QScrollArea* m_scroll;
    QMenu* m_menu;
    TBill* m_bill = nullptr;
    int m_shownDid = -1;
    std::unique_ptr<FileChoice> m_ownFiles;
    FileChoice* m_files;
    // The shown report's statements run on the session's connection.
    std::unique_ptr<DatabaseBillConnection> m_conn;
    std::unique_ptr<TfrmProgress1> m_progress;
};

// The entry of 自定义年报: the form docked on the main window, which takes its caption.
bool ShowCustomAnnualReport(ModuleCall& call);

}  // namespace pelor
