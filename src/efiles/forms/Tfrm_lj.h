// SPDX-License-Identifier: GPL-3.0-or-later
// "数据连接": links the files copied into folders named after the records' archival codes under
// a root folder (存放位置) to the records of a table, under a storage configuration.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace pelor {

class FileChoice;
struct Session;

class Tfrm_lj : public QDialog {
    Q_OBJECT
public:
    Tfrm_lj(Session& s, const QString& recordTable, QWidget* parent = nullptr);
    void setFileChoice(FileChoice* choice) { m_choice = choice; }
    // 确定: the link run; the count of rows made (-1 when the run failed).
    int link();
    QComboBox* configs() const { return m_configs; }
    QLineEdit* root() const { return m_root; }

private:
    void chooseRoot();

    Session& m_s;
    QString m_table;
    FileChoice* m_choice = nullptr;
    QLineEdit* m_root;
    QComboBox* m_configs;
    QProgressBar* m_bar;
    QLabel* m_status;
};

void ShowLinkWindow(Session& s, const QString& recordTable, QWidget* parent = nullptr);

}  // namespace pelor
