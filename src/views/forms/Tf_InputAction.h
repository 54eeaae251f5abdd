// SPDX-License-Identifier: GPL-3.0-or-later
// The action editor "输入动作": the action lines of one event in a memo, and above it one line
// at a time composed from an action and its page of choices.
#pragma once

#include "views/ViewContext.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace pelor::views {

class ViewDesign;
class Tf_InputExpr;
class Tf_StrRule;

class Tf_InputAction : public QDialog {
public:
    Tf_InputAction(ViewContext& ctx, Tf_InputExpr& expr, Tf_StrRule& rule);

    // The event's lines into the memo, the lists from the design's components; on "确定" the
    // memo's lines without blank ones. True when the lines changed.
    bool Edit(QStringList& lines, ViewDesign* design);
    // Fills the lists and runs the action-change step, as showing the window does.
    void Prepare(ViewDesign* design);

    QPlainTextEdit* Memo() const { return m_memo; }
    QComboBox* ActionList() const { return m_action; }
    QStackedWidget* Pages() const { return m_pages; }
    QLabel* Hint() const { return m_hint; }
    QLabel* JumpCaption() const { return m_jumpCaption; }
    QComboBox* JumpControl() const { return m_jumpControl; }
    QLineEdit* SetValueEdit() const { return m_setValue; }
    QComboBox* IntControl() const { return m_intControl; }
    QLineEdit* IntLength() const { return m_intLength; }
    QComboBox* CopyControl() const { return m_copyControl; }
    QLineEdit* CopyStart() const { return m_copyStart; }
    QLineEdit* CopyLength() const { return m_copyLength; }
    QComboBox* AddControl() const { return m_addControl; }
    QComboBox* LibList() const { return m_lib; }
    QComboBox* LibFieldList() const { return m_libField; }
    QRadioButton* StoreAll() const { return m_storeAll; }
    QRadioButton* StorePart() const { return m_storePart; }
    QLineEdit* AddStart() const { return m_addStart; }
    QLineEdit* AddLength() const { return m_addLength; }
    QComboBox* RuleField() const { return m_ruleField; }
    QLineEdit* RuleEdit() const { return m_rule; }
    QPushButton* AddActionButton() const { return m_addAction; }
    QPushButton* SetValueExprButton() const { return m_setValueExpr; }
    QPushButton* RuleExprButton() const { return m_ruleExpr; }

private:
    QWidget* buildPages();
    void actionChanged();
    void libraryChanged();
    void addAction();

    ViewContext& m_ctx;
    Tf_InputExpr& m_exprDialog;
    Tf_StrRule& m_ruleDialog;
    ViewDesign* m_design = nullptr;
    QString m_viewTable;

    QPlainTextEdit* m_memo = nullptr;
    QComboBox* m_action = nullptr;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_hint = nullptr;
    QLineEdit* m_setValue = nullptr;
    QPushButton* m_setValueExpr = nullptr;
    QLabel* m_jumpCaption = nullptr;
    QComboBox* m_jumpControl = nullptr;
    QComboBox* m_intControl = nullptr;
    QLineEdit* m_intLength = nullptr;
    QComboBox* m_copyControl = nullptr;
    QLineEdit* m_copyStart = nullptr;
    QLineEdit* m_copyLength = nullptr;
    QComboBox* m_addControl = nullptr;
    QComboBox* m_lib = nullptr;
    QComboBox* m_libField = nullptr;
    QRadioButton* m_storeAll = nullptr;
    QRadioButton* m_storePart = nullptr;
    QLineEdit* m_addStart = nullptr;
    QLineEdit* m_addLength = nullptr;
    QComboBox* m_ruleField = nullptr;
    QLineEdit* m_rule = nullptr;
    QPushButton* m_ruleExpr = nullptr;
    QPushButton* m_addAction = nullptr;
};

}  // namespace pelor::views
