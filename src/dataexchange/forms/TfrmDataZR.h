// SPDX-License-Identifier: GPL-3.0-or-later
// The transfer-in wizard for stand-alone data ("单机版数据转入"): the first page with the package,
// the target and the update mode, one mapping page per level, and the data page with the
// package's rows; one page shown at a time. Its rules live in TransferInWizard.
#pragma once

#include "core/Session.h"
#include "dataexchange/transferin/TransferInWizard.h"
#include "platform/ScriptedPrompter.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolBar;
class QTreeWidget;

namespace pelor {

class FileChoice;
class ModuleHost;
class TROVGrid;
class TfrmSetUserInfoCovert;
struct ModuleCall;

class TfrmDataZR : public QWidget {
    Q_OBJECT
public:
    TfrmDataZR(Session& session, ModuleHost* host, const QString& caption, FileChoice* files = nullptr,
               QWidget* parent = nullptr);
    ~TfrmDataZR() override;

    TransferInWizard& wizard() { return m_wizard; }
    QToolBar* toolBar() const { return ActionToolBar1; }

    QToolBar* ActionToolBar1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* Tab1 = nullptr;
    QWidget* Tab2 = nullptr;
    QWidget* Tab3 = nullptr;
    QWidget* Tab4 = nullptr;
    QWidget* Tab5 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QPushButton* SbtnDB = nullptr;
    QPushButton* Button1 = nullptr;
    QComboBox* ComSourQZ = nullptr;
    QComboBox* ComSourType = nullptr;
    QComboBox* cbb1 = nullptr;
    QComboBox* TVDA = nullptr;
    QComboBox* FAImPZ = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    QRadioButton* rbAfter = nullptr;
    QRadioButton* rbBefore = nullptr;
    QRadioButton* RadCovertOrignal = nullptr;
    QRadioButton* RadupdatebyCurrentuser = nullptr;
    QRadioButton* RadupdatebyOtherUser = nullptr;
    QPushButton* btnSetUserinfo = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QTreeWidget* ListView2 = nullptr;
    QTreeWidget* ListView3 = nullptr;
    QTreeWidget* ListView4 = nullptr;
    QTreeWidget* ListView5 = nullptr;
    QTreeWidget* ListView6 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QPushButton* SpeedButton3 = nullptr;
    QPushButton* SpeedButton4 = nullptr;
    QPushButton* SpeedButton5 = nullptr;
    QPushButton* SpeedButton6 = nullptr;
    QLabel* Label12 = nullptr;
    TROVGrid* DBGrid1 = nullptr;
    QPushButton* btn_pre = nullptr;
    QPushButton* btn_next = nullptr;
    QAction* Act_in = nullptr;
    QAction* btn_SelectAll = nullptr;
    QAction* btn_zrFind = nullptr;
    QAction* btn_exit = nullptr;

    // The fuzzy search's condition (tests); unset shows 模糊检索 over the package's table.
    std::function<bool(QString& condition)> askCondition;
    // The progress box of an import (tests); unset: Tfrm_DataOutProcess, shown without being modal.
    std::function<std::unique_ptr<Progress>()> makeProgress;
    void setFileChoice(FileChoice* files) { m_files = files; }

    void SbtnDBClick();
    void Button1Click();
    void btn_nextClick();
    void btn_preClick();
    void btnSetUserinfoClick();
    // The lists of each level as the wizard holds them.
    void showLists();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFirstPage();
    QWidget* buildMappingPage(const char* name, TransferLevel level, QTreeWidget*& source, QTreeWidget*& target,
                              QPushButton*& map, QPushButton*& unmap, const char* mapName, const char* unmapName);
    void buildDataPage();
    void buildActions();
    void fillTargets();
    void showPage();
    void searchClick();
    void importClick(bool allRows);
    QTreeWidget* sourceList(TransferLevel level) const;
    QTreeWidget* targetList(TransferLevel level) const;

    Session& m_session;
    // The data grid tells nothing of its own: the wizard reports a table it cannot open.
    ScriptedPrompter m_quiet;
    Session m_quietSession;
    ModuleHost* m_host;
    std::unique_ptr<FileChoice> m_ownFiles;
    FileChoice* m_files = nullptr;
    TransferInWizard m_wizard;
    TfrmSetUserInfoCovert* m_userDialog = nullptr;
    bool m_dragging = false;
};

// The navigation item 单机版数据转入: the wizard docked in the module area, one at a time.
bool ShowStandaloneImport(ModuleCall& call, FileChoice* files = nullptr);

}  // namespace pelor
