// SPDX-License-Identifier: GPL-3.0-or-later
// The code-library manager TFrm_Dmkgl ("代码库管理"): the list of libraries in four view styles,
// the data page with held changes and the structure page; its dialog TFrm_dmkxx.
#pragma once

#include "settings/CodeLibraries.h"

#include <QDialog>
#include <QWidget>

class QAction;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QStatusBar;
class QTableWidget;
class QTabWidget;
class QToolBar;

namespace pelor {

class ModuleHost;
class TFD;

class TFrm_Dmkgl : public QWidget {
public:
    TFrm_Dmkgl(Session& session, ModuleHost* host, QWidget* parent = nullptr);

    QToolBar* toolBar() const { return m_bar; }
    QAction* action(const char* name) const;
    QListWidget* list() const { return m_list; }
    QTableWidget* details() const { return m_details; }
    QTableWidget* dataGrid() const { return m_data; }
    QTabWidget* pages() const { return m_pages; }
    TFD* grid() const { return m_fd; }
    CodeRows& rows() { return m_rows; }

    void FillList();
    void Choose(int index);
    // 0 大图标, 1 小图标, 2 列表, 3 详细资料.
    void SetViewStyle(int style);
    int ViewStyle() const { return m_style; }
    void UpdateActions();
    void AddLibrary();
    void ModifyLibrary();
    void DeleteLibrary();
    void AddData();
    void DeleteData();
    void SaveData();
    void CreateCodeLibrary();
    void Exit();
    int current() const;

private:
    void showRows();

    Session& m_s;
    ModuleHost* m_host;
    CodeRows m_rows;
    QList<CodeLibrary> m_libs;
    QToolBar* m_bar;
    QStackedWidget* m_views;
    QListWidget* m_list;
    QTableWidget* m_details;
    QTabWidget* m_pages;
    QTableWidget* m_data;
    TFD* m_fd;
    QStatusBar* m_status;
    int m_style = 0;
    bool m_filling = false;
};

class TFrm_dmkxx : public QDialog {
public:
    // mode 0 add, 1 edit the library.
    TFrm_dmkxx(Session& session, const QString& caption, int mode, const CodeLibrary& editing, QWidget* parent = nullptr);
    void accept() override;
    QLineEdit* nameEdit() const { return m_mc; }
    QLineEdit* remarkEdit() const { return m_bz; }
    CodeLibrary result() const;

private:
    Session& m_s;
    int m_mode;
    QString m_oldName;
    QLineEdit* m_mc;
    QLineEdit* m_bz;
};

// Shows the dialog modally; true when it saved (the list's entry is then in *entry).
bool ShowCodeLibraryDialog(Session& session, const QString& caption, int mode, CodeLibrary& entry,
                           QWidget* parent = nullptr);

}  // namespace pelor
