// SPDX-License-Identifier: GPL-3.0-or-later
// The data-conversion wizard's form: the pages 源库和目标库, 字段对应 and 数据转换 shown one at a
// time, the source and target choices, the mapping lists, the source and target grids, and the
// tool bar of its actions. Its rules live in ConversionWizard.
#pragma once

#include "core/Session.h"
#include "dataexchange/conversion/ConversionWizard.h"
#include "platform/ScriptedPrompter.h"

#include <QWidget>

#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class ModuleHost;
class PreviewRows;
class TROVGrid;
class TfrmSetUserInfoCovert;
struct ModuleCall;

class TFrm_SJZC : public QWidget {
    Q_OBJECT
public:
    TFrm_SJZC(Session& session, ModuleHost* host, const QString& caption, QWidget* parent = nullptr);
    ~TFrm_SJZC() override;

    ConversionWizard& wizard() { return m_wizard; }
    // The form of a wizard (the import bound to the wizard's actions reads its grids); null when
    // no form holds it.
    static TFrm_SJZC* OfWizard(const ConversionWizard& wizard);
    // Whether the source rows show in the source grid (else in the plain grid), and the statement
    // the plain grid shows.
    bool gridMode() const { return m_gridMode; }
    QString plainStatement() const { return m_plainStatement; }
    QToolBar* toolBar() const { return ActionToolBar1; }

    QToolBar* ActionToolBar1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet4 = nullptr;
    QWidget* TabSheet5 = nullptr;
    QGroupBox* RadioGroup_yksx = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QComboBox* cmbTable = nullptr;
    QPushButton* SbtnDB = nullptr;
    QPushButton* btnTest = nullptr;
    QPushButton* btnPreview = nullptr;
    QTreeWidget* TVDA = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    QRadioButton* rbAfter = nullptr;
    QRadioButton* rbBefore = nullptr;
    QComboBox* cbb1 = nullptr;
    QRadioButton* rbCurrentUser = nullptr;
    QRadioButton* rbOtherUser = nullptr;
    QRadioButton* rbUnchanged = nullptr;
    QPushButton* btnSetUser = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QTreeWidget* ListView2 = nullptr;
    QTreeWidget* ListView3 = nullptr;
    QPushButton* btnMap = nullptr;
    QPushButton* btnUnmap = nullptr;
    QLabel* lblSource = nullptr;
    TROVGrid* rovGridSrc = nullptr;
    QTableView* DBGrid2 = nullptr;
    TROVGrid* DBGrid1 = nullptr;
    QPushButton* btnPrev = nullptr;
    QPushButton* btnNext = nullptr;
    QAction* Act_in = nullptr;
    QAction* btn_SelectAll = nullptr;
    QAction* btn_zrFind = nullptr;
    QAction* btn_ZC = nullptr;
    QAction* btn_Find = nullptr;
    QAction* Act_ZHJS = nullptr;
    QAction* btn_exit = nullptr;

    // The file the file button would have chosen (tests); unset opens the file dialog.
    std::function<QString()> chooseFile;

    void NextClick();
    void PrevClick();
    void ChooseTargetItem(QTreeWidgetItem* item);
    void SetUserClick();

    QLineEdit* edtDefault = nullptr;  // the default value of the picked row of ListView2

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSourceAndTarget();
    void buildMapping();
    void buildConversion();
    void buildActions();
    void fillTree();
    void showStep();
    void fillSources();
    void dataSourceChanged(int index);
    void databaseChanged(const QString& database);
    void tableChanged(const QString& table);
    void fileClick();
    void testClick();
    void previewClick();
    void showMapping();
    void exportClick();
    void searchClick();
    void tell(const SourceOutcome& outcome);
    StepOneInput stepOneInput() const;

    Session& m_session;
    // The source grid tells nothing: a source without this system's catalogue falls back to the
    // plain grid silently.
    ScriptedPrompter m_quiet;
    Session m_quietSession;
    ModuleHost* m_host;
    ConversionWizard m_wizard;
    TfrmSetUserInfoCovert* m_userDialog = nullptr;
    PreviewRows* m_plainRows = nullptr;
    bool m_gridMode = true;
    QString m_plainStatement;
    QString m_carried;       // the field name carried with the mouse
    int m_carriedFrom = -1;  // the ListView2 row it was taken from, -1 for a source field
    int m_pickedColumn = -1;  // the ListView2 column picked last
    void showDefaultEditor();
};

// The navigation item 数据转换: the wizard docked in the module area, one at a time.
void ShowDataConversion(ModuleCall& call);

}  // namespace pelor
