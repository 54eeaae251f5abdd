// SPDX-License-Identifier: GPL-3.0-or-later
// The disc-package browser, docked in the main window: the catalogue and classification trees
// beside three read-only archive grids, the data range and the searches, over which records
// are added to the disc set. It owns the wizard's working database and deletes it on closing.
#pragma once

#include "core/Session.h"
#include "dataexchange/discs/DiscAdd.h"
#include "dataexchange/discs/DiscBrowser.h"

#include <QString>
#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QTreeWidgetItem;

namespace pelor {

class ArchiveGrid;
class ModuleHost;
class TPeLorcattree;
class TROVGrid;
class tPeLorDicTree;

class Tfrm_DAGLMakeCD : public QWidget {
    Q_OBJECT
public:
    Tfrm_DAGLMakeCD(Session& session, ModuleHost* host, QWidget* parent = nullptr);
    ~Tfrm_DAGLMakeCD() override;

    // From the wizard: the working database (its connection string and file), the export
    // folder and the disc capacity in MB.
    void HandOver(const QString& connection, const QString& workFile, const QString& exportDir, double capacity);
    QString connection() const { return m_connection; }
    QString workFile() const { return m_workFile; }
    QString exportDir() const { return m_exportDir; }
    double capacity() const { return m_capacity; }
    QToolBar* toolBar() const { return ActionToolBar1; }

    // The browser's state, as the add-to-disc step reads it.
    QString showMode() const { return m_filters.showMode(); }
    int typeCode() const { return m_typeCode; }
    TROVGrid* currentGrid() const { return m_current; }
    const DiscBrowserFilters& filters() const { return m_filters; }
    int discNumber() const { return m_exportState.discNumber; }
    QString discName() const { return m_exportState.discName; }
    // The export state of the runs of 加入光盘, kept as long as the browser.
    const DiscExportState& exportState() const { return m_exportState; }
    // 加入光盘: the records shown (and on request their files) onto the disc set.
    void AddToCDExecute();
    // What the browser shows, as 加入光盘 copies it.
    DiscRecordSource recordSource() const;

    void ApplyFilters();
    QAction* action(const char* name) const;

    QTabWidget* PageControl3 = nullptr;
    tPeLorDicTree* tPeLorDicTree1 = nullptr;
    TPeLorcattree* PeLorcattree1 = nullptr;
    TROVGrid* ROVGridPro = nullptr;
    TROVGrid* ROVGridVol = nullptr;
    TROVGrid* ROVGridFile = nullptr;
    QLabel* LabelPro = nullptr;
    QLabel* LabelVol = nullptr;
    QLabel* LabelFile = nullptr;
    QWidget* PanelPro = nullptr;
    QWidget* PanelVol = nullptr;
    QWidget* PanelFile = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QToolBar* ActionToolBar1 = nullptr;
    QMenu* PopupMenu1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanels();
    void buildActions();
    void RovChange(const QString& mode, const QString& table, const QString& awhere, const QString& fonds, int code);
    void treeChanged(QTreeWidgetItem* node);
    void treeExpanded(QTreeWidgetItem* node);
    void pageChanged(int index);
    void catchange(const QString& code);
    void actDataRangeExecute(DataRange range);
    void Search();
    void enterGrid(TROVGrid* grid);
    void cellClicked(TROVGrid* grid);
    void setLimits(const DiscGridLimits& limits);
    // The limits set and the top grid reloaded; it becomes the current grid.
    void reload(const DiscGridLimits& limits);
    QString rowFilter(const QString& table) const;
    void UpdateActions();
    void Exit();

    Session& m_session;
    ModuleHost* m_host;
    QSplitter* m_spl4 = nullptr;
    QSplitter* m_spl3 = nullptr;
    TROVGrid* m_current = nullptr;
    DiscBrowserFilters m_filters;
    int m_typeCode = -99;
    QString m_fonds;
    QString m_lastSearch;
    int m_classTreeCode = -1;
    bool m_shown = false;
    QString m_connection;
    QString m_workFile;
    QString m_exportDir;
    double m_capacity = 0;
    DiscExportState m_exportState;
};

// Creates the browser, docks it into the main window as the current module and shows it; null
// when the main window refused it (the form is freed then).
Tfrm_DAGLMakeCD* ShowMakeCdBrowser(Session& session, ModuleHost& host);

}  // namespace pelor
