// SPDX-License-Identifier: GPL-3.0-or-later
// 全国标准年报: the tree of years and units left of the selected workbook, with the actions that
// make and delete reports, save, print, hand workbooks over and receive them, and summarise a
// year. The rules are NationalAnnualReport's and NationalSummary's.
#pragma once

#include "reports/annual/NationalAnnualReport.h"

#include <QWidget>

#include <memory>

class QAction;
class QMenu;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class FileChoice;
class ModuleHost;
class TF1Booknew;

class Tfrm_nb_local : public QWidget {
    Q_OBJECT
public:
    // files may be null: the program's file dialogs.
    Tfrm_nb_local(Session& session, ModuleHost* host, FileChoice* files = nullptr, QWidget* parent = nullptr);
    ~Tfrm_nb_local() override;

    QToolBar* toolBar() const { return acttb1; }
    QTreeWidget* tree() const { return tv1; }
    TF1Booknew* book() const { return F1Book1; }
    QMenu* popup() const { return m_popup; }
    QAction* action(const char* name) const;
    // The file and folder choices the actions ask through (tests give their own).
    void setFiles(FileChoice* files) { m_files = files; }
    NationalAnnualReport& logic() { return m_logic; }
    // The path of the workbook shown; empty when none.
    QString shownPath() const { return m_shownPath; }

    // Fills the tree from S_QGNB: the root, the summaries, their units.
    void fillTree();
    void selectNode(QTreeWidgetItem* item);
    void newReport();
    void deleteReport();
    void save();
    void saveAs();
    void print();
    void preview();
    void printSetup();
    void handOver();
    void receive();
    void summarise();
    void readStandardReport();
    void exit();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildActions();
    NationalNodeKind kindOf(const QTreeWidgetItem* item) const;
    void showWorkbook(const QString& fileName);

    Session& m_session;
    ModuleHost* m_host;
    FileChoice* m_files;
    std::unique_ptr<FileChoice> m_ownFiles;
    NationalAnnualReport m_logic;
    QToolBar* acttb1 = nullptr;
    QTreeWidget* tv1 = nullptr;
    QMenu* m_popup = nullptr;
    TF1Booknew* F1Book1 = nullptr;
    QString m_year;        // of the node selected last
    QString m_name;        // the trimmed text of that node
    QString m_shownPath;   // the workbook shown
    bool m_filled = false;
};

// The entry of 全国标准年报: the form docked on the main window itself with its caption.
bool ShowNationalAnnualReport(Session& session, ModuleHost& host, FileChoice* files = nullptr);

}  // namespace pelor
