// SPDX-License-Identifier: GPL-3.0-or-later
// The small dialogs of the image-attach workbench: scan options, moving a page, choosing the
// storage configuration and exporting the pages. In each, Enter acts as 确定 and Escape as 取消.
#pragma once

#include "efiles/scan/ScanExport.h"
#include "efiles/scan/ScanWorkbench.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pelor {

class FileChoice;
class Scanner;
struct Session;

// "扫描设置": processing and rotation of scanned pages; 选择扫描仪 opens the scanner choice.
// Always opens with no processing and no rotation.
class TfrmScaner_Setup : public QDialog {
    Q_OBJECT
public:
    explicit TfrmScaner_Setup(Scanner* scanner, QWidget* parent = nullptr);
    ScanRotation rotation() const;
    int processMask() const;

private:
    Scanner* m_scanner;
    QCheckBox* m_deskew;
    QCheckBox* m_border;
    QCheckBox* m_noise;
    QRadioButton* m_none;
    QRadioButton* m_right;
    QRadioButton* m_left;
    QRadioButton* m_half;
};

// "移动到...": the page number typed.
class TfrmScaner_MoveTo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmScaner_MoveTo(QWidget* parent = nullptr);
    QString text() const;

private:
    QLineEdit* m_edit;
};

// "挂接配置名": the storage configurations of S_FWQPZ in an editable box.
class Tfrm_scaner_PZM : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_scaner_PZM(Session& s, QWidget* parent = nullptr);
    QString name() const;
    QComboBox* box() const { return m_box; }

private:
    QComboBox* m_box;
};

// "图像导出": the name prefix and the folder that follows it.
class Tfrm_scaner_export : public QDialog {
    Q_OBJECT
public:
    Tfrm_scaner_export(Prompter& prompter, FileChoice* choice, QWidget* parent = nullptr);
    QString prefix() const;
    // The folder with a trailing slash, once confirmed.
    QString folder() const { return m_folder; }
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void prefixEdited(const QString& text);
    void folderEdited(const QString& text);
    void browse();
    void updateOk();

    Prompter& m_prompter;
    FileChoice* m_choice;
    ExportTarget m_target;
    QLineEdit* m_name;
    QLineEdit* m_path;
    QPushButton* m_ok;
    QString m_folder;
};

}  // namespace pelor
