// SPDX-License-Identifier: GPL-3.0-or-later
// BillDesigner: the modal window in which a table report is designed. It edits a hidden copy of
// the report on the designer surface and offers tool bars and menus for fonts, alignment, lines
// and diagonals, merging, fixed texts, sum functions, band texts, row heights and column widths,
// the cells' statements and a replace in them. In the header and footer bands (mode smNone) the
// font, alignment and fixed-text commands go to the band's labels.
#pragma once

#include "platform/report/forms/TBill.h"
#include "platform/report/forms/TBillFrame.h"

#include <QDialog>

#include <memory>

class QAction;
class QComboBox;
class QFontComboBox;
class QMenuBar;
class QToolBar;
class QToolButton;

namespace pelor {

class Prompter;
class TDummyLabel;
class TfrmProgress1;

class TBillDesigner : public QDialog {
    Q_OBJECT
public:
    // screenPpi: the pixels per inch its report is kept in (0: the screen's; tests: 96).
    explicit TBillDesigner(QWidget* parent = nullptr, int screenPpi = 0);
    ~TBillDesigner() override;

    // The window's report takes a copy of the given one, the surface its band texts.
    void LoadBill(const bill::TCustomBill& source);
    // The boxes of the window and of its report (none: the window's own message boxes).
    void SetPrompter(Prompter* prompter);

    TBill& Bill() { return *m_bill; }
    TBillFrame& Frame() { return *m_frame; }
    TfrmProgress1& ProgressWindow() { return *m_progressWindow; }

    QMenuBar* MainMenu = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolBar* ToolBar2 = nullptr;
    QToolBar* ToolBar3 = nullptr;
    QWidget* Panel = nullptr;
    QFontComboBox* ComFontName = nullptr;
    QComboBox* ComFontSize = nullptr;
    QToolButton* btnBold = nullptr;
    QToolButton* btnItalic = nullptr;
    QToolButton* btnUnderline = nullptr;
    QToolButton* btnLeft = nullptr;
    QToolButton* btnCenter = nullptr;
    QToolButton* btnRight = nullptr;
    QToolButton* btnFixed = nullptr;
    QToolButton* btnFunc = nullptr;
    QToolButton* btnHeadFooter = nullptr;
    QToolButton* btnTailFooter = nullptr;
    QToolButton* ToolButton14 = nullptr;
    QToolButton* btnDel = nullptr;
    QToolButton* btnInsColRow = nullptr;
    QToolButton* btnGrid = nullptr;
    QToolButton* btn1 = nullptr;
    QToolButton* btnUnite = nullptr;
    QToolButton* btnSplit = nullptr;
    QList<QToolButton*> LineButtons;   // tags 0 to 13
    QList<QToolButton*> AlignButtons;  // tags 0 to 9

    QAction* actPrint = nullptr;
    QAction* actPreview = nullptr;
    QAction* actCut = nullptr;
    QAction* actCopy = nullptr;
    QAction* actPaste = nullptr;
    QAction* actDelete = nullptr;
    QAction* actInsRowCol = nullptr;
    QAction* actUnite = nullptr;
    QAction* actSplit = nullptr;
    QAction* actFixed = nullptr;
    QAction* actFunc = nullptr;
    QAction* ActReplaceStr = nullptr;
    QAction* actExit = nullptr;
    QAction* actCancel = nullptr;
    QAction* actRowHeight = nullptr;  // 设置行高, tag 1
    QAction* actColWidth = nullptr;   // 设置列宽, tag 0

    // The enabling of the actions from the selection (also run after every key and mouse use
    // of the surface).
    void UpdateActions();

    // The commands, as the buttons and menus call them.
    void FontNameChanged(const QString& name);
    void ApplyFontSize();
    void FontStyleClicked(int style, bool on);
    void AlignmentClicked(int alignment);
    void FixedClicked(bool fixed);
    void LineButtonClicked(int tag);
    void AlignLabelsClicked(int tag);
    void ThickLines();
    void Merge();
    void Split();
    void SetSizes(bool rows);
    void SetFunction();
    void EditStatement();
    void ReplaceStatements();
    void Cut();
    void Copy();
    void Paste();
    void ToggleGrid();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    // Closing without 保存退出 asks first; the window stays open unless the answer is OK.
    void done(int r) override;

private:
    void buildActions();
    void buildMenus();
    void buildToolBars();
    QToolButton* toolButton(QToolBar* bar, const QString& name, const QString& text, const QString& hint,
                            int tag, bool checkable);
    void currentMoved(int col, int row);
    void dummyChanged(TDummyLabel* label);
    void loadFromCell(int col, int row);
    // The selection in a cell mode, or none in the bands.
    bool cellMode() const;
    TLabelPanel* labels() const;
    void afterCellCommand();
    void deferUpdateActions();
    Prompter& prompter();

    std::unique_ptr<TBill> m_bill;
    TBillFrame* m_frame = nullptr;
    std::unique_ptr<TfrmProgress1> m_progressWindow;
    std::unique_ptr<Prompter> m_ownPrompter;
    Prompter* m_prompter = nullptr;
    bool m_updating = false;
    bool m_typing = false;
    bool m_leavingSize = false;
    int m_focusSize = 9;
    bool m_updatePending = false;
};

// Designs a report in the window: shown modally over the report's form, its changes copied back
// on 保存退出(&X).
void DesignBill(bill::TCustomBill& report);
// Makes Design of every report open the window.
void InstallBillDesigner();

}  // namespace pelor
