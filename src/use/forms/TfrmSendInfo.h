// SPDX-License-Identifier: GPL-3.0-or-later
// The data push workbench 数据推送: the requests addressed to the archivist, the archived records
// by catalogue and the topic libraries, each record grid read-only; chosen rows go to the push
// basket. The rules are in use/pushdesk.
#pragma once

#include <QPointer>
#include <QWidget>

class QAction;
class QLabel;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class ModuleHost;
class TROVGrid;
class tPeLorDicTree;
struct Session;

class TfrmSendInfo : public QWidget {
    Q_OBJECT
public:
    TfrmSendInfo(Session& session, ModuleHost* host, QWidget* parent = nullptr);
    ~TfrmSendInfo() override;

    QToolBar* ActionToolBar1() const { return m_toolBar; }
    QAction* action(const char* name) const;
    // The one workbench of the program; null when none is shown.
    static TfrmSendInfo* Instance();

    // The show mode of the chosen catalogue node and the grid last entered or loaded.
    QString ShowMode;
    TROVGrid* CurrentGrid = nullptr;

    void FormShow();
    void LoadRequests();
    void RequestChosen(QTreeWidgetItem* item);
    void RovChange(const QString& mode, const QString& table, const QString& awhere, const QString& fonds,
                   int code);
    void TopicChosen(QTreeWidgetItem* item);
    void popAddSendInfoClick();
    void actSearchExecute();
    void actDetailExecute();
    void actSetShowFieldExecute();
    void actClearDBExecute();
    void actCLoseExecute();
    void GridDblClick();

    tPeLorDicTree* tPeLorDicTree1 = nullptr;
    QTreeWidget* treeTopic = nullptr;
    QTreeWidget* lstRequestInfo = nullptr;
    QPlainTextEdit* memRequestInfo = nullptr;
    QTabWidget* PageCon = nullptr;
    QTabWidget* PageTree = nullptr;
    TROVGrid* ROVGridPro = nullptr;
    TROVGrid* ROVGridVol = nullptr;
    TROVGrid* ROVGridFile = nullptr;
    TROVGrid* ROVGrid1 = nullptr;
    QLabel* LabelPro = nullptr;
    QLabel* LabelVol = nullptr;
    QLabel* LabelFile = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanels();
    void buildActions();
    // Shows only the data tab of the tree tab (1 档案信息, 2 专题信息).
    void showDataTab(int index);
    QString rowFilter(const QString& table) const;
    void treeExpanded(QTreeWidgetItem* node);

    Session& m_session;
    ModuleHost* m_host;
    QToolBar* m_toolBar = nullptr;
    QWidget* PanelPro = nullptr;
    QWidget* PanelVol = nullptr;
    QWidget* PanelFile = nullptr;
    QSplitter* m_spl4 = nullptr;
    QSplitter* m_spl3 = nullptr;
    bool m_shown = false;
    bool m_showing = false;  // FormShow runs: the tabs change without choosing
};

// Opens the workbench into the host's module area (one at a time).
bool ShowDataPush(Session& session, ModuleHost& host);

}  // namespace pelor
