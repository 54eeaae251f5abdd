// SPDX-License-Identifier: GPL-3.0-or-later
// The window "档案档号设置": the archive types with their levels, the fields of the chosen level,
// and the rule being composed, shown in "档号".
#pragma once

#include "settings/ArchiveCodeSetup.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class TfrmArchiveCodeSet : public QDialog {
    Q_OBJECT
public:
    TfrmArchiveCodeSet(Session& session, const QString& caption, QWidget* parent = nullptr);
    ~TfrmArchiveCodeSet() override;

    ArchiveCodeSetup& logic() { return m_logic; }
    // The picker of code columns (TfrmCodeSelect unless a test gives another).
    void setPicker(CodeColumnPicker pick) { m_pick = std::move(pick); }

private:
    void build();
    void choose(QTreeWidgetItem* item);
    void addField(QListWidgetItem* item);
    void showState();

    Session& m_session;
    ArchiveCodeSetup m_logic;
    CodeColumnPicker m_pick;

    QTreeWidget* tvArchives = nullptr;
    QLineEdit* edCode = nullptr;
    QListWidget* lstFields = nullptr;
    QRadioButton* rbWhole = nullptr;
    QRadioButton* rbPart = nullptr;
    QSpinBox* seStart = nullptr;
    QSpinBox* seLength = nullptr;
    QLineEdit* edConnector = nullptr;
};

}  // namespace pelor
