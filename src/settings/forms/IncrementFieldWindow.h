// SPDX-License-Identifier: GPL-3.0-or-later
// The window "目标字段选择": page one chooses the fonds, the table and the numbered field; page two
// its grouping fields, length and whole-table counting.
#pragma once

#include "settings/IncrementFieldSetup.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QStackedWidget;

namespace pelor {

class TDALXTreeView;

class TfrmDestFieldSet : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDestFieldSet(Session& session, QWidget* parent = nullptr);

    IncrementFieldSetup& logic() { return m_logic; }
    // A candidate dropped onto the grouping list (the drop handler and tests call it).
    void dropCandidate(int candidate);

private:
    void build();
    void showFields();
    void showPageTwo();
    void showGroups();
    void tickChanged(QListWidgetItem* item);

    IncrementFieldSetup m_logic;
    bool m_filling = false;

    QStackedWidget* pages = nullptr;
    QComboBox* cmbFonds = nullptr;
    TDALXTreeView* tvTypes = nullptr;
    QListWidget* lstFields = nullptr;
    QListWidget* lstCandidates = nullptr;
    QListWidget* lstGroups = nullptr;
    QCheckBox* chkNoGroup = nullptr;
    QComboBox* cmbLength = nullptr;
    QCheckBox* chkAllData = nullptr;
};

}  // namespace pelor
