// SPDX-License-Identifier: GPL-3.0-or-later
// The node form "目录树管理" of the catalogue tree: an add page with the four kinds, the archive
// types and the fonds, and an edit page. The checks and the save live in NodeFormLogic.
#pragma once

#include "controls/catalogue/NodeForm.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;

namespace pelor {

class TPelorDicFrm : public QDialog {
    Q_OBJECT
public:
    explicit TPelorDicFrm(Session& session, QWidget* parent = nullptr);

    NodeFormLogic& logic() { return m_logic; }

    // Shows the form modally for a showing; the results stay in logic().
    void ShowNodeForm(const NodeFormContext& context);
    // The page of one new fonds node of "复制全宗节点".
    void ShowNodeFormCopyFonds(NodeFormContext context);
    // Sets the widgets for a showing without showing the form (tests and the two above).
    void Prepare(const NodeFormContext& context);

    void SureBtnClick();
    void CancelBtnClick();
    void FillFondsList();
    void FillTypeList();

    QRadioButton* kindRadio(int kind) const { return m_radios[kind]; }

    void reject() override;

private:
    void panelsByKind();
    NodeFormEntry entry() const;

    Session& m_session;
    NodeFormLogic m_logic;
    QLabel* m_title;
    QStackedWidget* m_book;
    QLineEdit* m_name;
    QLineEdit* m_code;
    QLineEdit* m_remark;
    QRadioButton* m_radios[4];
    QWidget* m_sjPanel;
    QListWidget* m_types;
    QWidget* m_qzPanel;
    QComboBox* m_fonds;
    QLabel* m_dalxLabel;
    QLineEdit* m_editQzh;
    QLineEdit* m_editCode;
    QLineEdit* m_editName;
    QLineEdit* m_editRemark;
    QLabel* m_jdLabel;
    QPushButton* m_sure;
    QPushButton* m_cancel;
};

}  // namespace pelor
