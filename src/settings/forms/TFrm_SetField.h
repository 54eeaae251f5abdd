// SPDX-License-Identifier: GPL-3.0-or-later
// The wizard "字段对应关系设置": page 1 the table pairs, page 2 the rules of the chosen pair.
#pragma once

#include "settings/FieldCorrespondence.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class DropList;

class TFrm_SetField : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_SetField(Session& session, QWidget* parent = nullptr);

    FieldCorrespondence& logic() { return m_logic; }

private:
    void build();
    void showPairs();
    void showRules();
    void showState();
    void add();
    void next();
    void placeRuleBox();

    Session& m_session;
    FieldCorrespondence m_logic;
    QLabel* lblTitle = nullptr;
    QStackedWidget* Ntbk_Field = nullptr;
    QTreeWidget* LstVw_Field = nullptr;
    QTreeWidget* TrVw_Field = nullptr;
    DropList* LstVw_vol = nullptr;
    QComboBox* CmBx_Dygz = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnPrev = nullptr;
    QPushButton* btnNext = nullptr;
};

}  // namespace pelor
