// SPDX-License-Identifier: GPL-3.0-or-later
// "管理信息库管理": the categories and their libraries in a tree, the field grid of the chosen
// library's table, and the library, field and climate-range commands; with the name dialog
// "管理信息库信息" and the range dialog "温湿度范围设定".
#pragma once

#include "archive/infolib/InfoLibraries.h"

#include <QDialog>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class ModuleHost;
class TFD;
struct Session;

namespace infolib {

class TFrm_xxkxx : public QDialog {
    Q_OBJECT
public:
    TFrm_xxkxx(Session& s, QWidget* parent = nullptr);
    QLineEdit* nameEdit() const { return m_name; }
    QComboBox* categoryBox() const { return m_category; }
    QPlainTextEdit* remarkMemo() const { return m_remark; }
    // Read-only for 说明: name and category disabled, the remark grey, no 取消.
    void setReadOnly();
    void confirm();

private:
    Session& m_s;
    QLineEdit* m_name;
    QComboBox* m_category;
    QPlainTextEdit* m_remark;
    QPushButton* m_cancel;
};

// Shows the name dialog with the values; true on 确认 with the trimmed name, the category and
// the remark handed back.
bool ShowInfoLibraryDialog(Session& s, QWidget* parent, QString& name, QString& category, QString& remark);

class Tfrm_zhgl_wdsz : public QDialog {
    Q_OBJECT
public:
    Tfrm_zhgl_wdsz(Session& s, const ClimateRange& start, QWidget* parent = nullptr);
    ClimateRange range() const;
    void confirm();

private:
    Session& m_s;
    QSpinBox *m_se1, *m_se2, *m_se3, *m_se4;
};

class TFrm_xxkgl : public QWidget {
    Q_OBJECT
public:
    TFrm_xxkgl(Session& s, ModuleHost* host, const QString& caption, QWidget* parent = nullptr);
    QToolBar* toolBar() const { return m_bar; }
    QTreeWidget* tree() const { return m_tree; }
    TFD* fieldGrid() const { return m_fd; }
    QAction* action(const char* name) const;
    QLabel* status() const { return m_status; }

    void addLibrary();
    void modifyLibrary();
    void deleteLibrary();
    void saveFields();
    void setRange();
    void cancelRange();

private:
    void fill();
    void chosen();
    QTreeWidgetItem* categoryNode(const QString& category) const;
    QTreeWidgetItem* addNode(const InfoLibrary& lib);
    bool current(InfoLibrary& lib) const;
    Session& m_s;
    ModuleHost* m_host;
    QString m_caption;
    QToolBar* m_bar;
    QTreeWidget* m_tree;
    TFD* m_fd;
    QLabel* m_status;
};

}  // namespace infolib
}  // namespace pelor
