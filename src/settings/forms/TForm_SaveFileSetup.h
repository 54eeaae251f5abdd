// SPDX-License-Identifier: GPL-3.0-or-later
// The window "原文存储设置": the archive types and document libraries, the fields of the chosen
// one, and its folder and file-name rules.
#pragma once

#include "settings/SaveRuleSetup.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace pelor {

class TForm_SaveFileSetup : public QDialog {
    Q_OBJECT
public:
    explicit TForm_SaveFileSetup(Session& session, QWidget* parent = nullptr);

    SaveRuleSetup& logic() { return m_logic; }

private:
    void build();
    void choose(int index);
    void fieldDoubleClicked(QListWidgetItem* item);
    EFileSaveRule edited() const;

    SaveRuleSetup m_logic;

    QTreeWidget* lvArchives = nullptr;
    QListWidget* lstFields = nullptr;
    QCheckBox* chkFolderRule = nullptr;
    QLineEdit* edFolderRule = nullptr;
    QCheckBox* chkMainDir = nullptr;
    QCheckBox* chkFileRule = nullptr;
    QLineEdit* edFileRule = nullptr;
    QRadioButton* rbFolderTarget = nullptr;
    QRadioButton* rbFileTarget = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnExit = nullptr;
};

}  // namespace pelor
