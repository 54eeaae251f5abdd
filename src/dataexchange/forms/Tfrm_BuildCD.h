// SPDX-License-Identifier: GPL-3.0-or-later
// The disc-package wizard "制作光盘": the export folder and the disc size; "继续" writes the set's
// structure (DiscStructure) and opens the disc-package browser on it.
#pragma once

#include "core/Session.h"

#include <QDialog>

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace pelor {

class FileChoice;
class ModuleHost;
struct ModuleCall;

class Tfrm_BuildCD : public QDialog {
    Q_OBJECT
public:
    Tfrm_BuildCD(Session& session, ModuleHost* host, QWidget* parent = nullptr);
    ~Tfrm_BuildCD() override;

    void setFileChoice(FileChoice* files) { m_files = files; }
    QString exportFolder() const { return m_folder; }

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edt_Dir = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* rb1 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QLineEdit* EditSize = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Btn_Privor = nullptr;
    QPushButton* Btn_Cancel = nullptr;

    void SpeedButton1Click();
    void Btn_PrivorClick();

private:
    Session& m_session;
    ModuleHost* m_host;
    FileChoice* m_files = nullptr;
    std::unique_ptr<FileChoice> m_ownFiles;
    // The folder chosen with the button (the home folder at first); Edt_Dir only shows it.
    QString m_folder;
};

// 光盘制作: the wizard, modal, freed afterwards.
void ShowBuildCd(ModuleCall& call);

}  // namespace pelor
