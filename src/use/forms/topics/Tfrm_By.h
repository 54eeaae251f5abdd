// SPDX-License-Identifier: GPL-3.0-or-later
// 档案编研: the topic tree beside the entries of the chosen library or class, with the list
// "电子文件信息" of the electronic files of the current entry's source record, and the actions
// 退出, 检索, 打印, 全选, 删除 and 个性设置 (the main menu also gets 模糊检索 and 编研目录).
// The rules are CompilationWorkspace's.
#pragma once

#include "use/topics/Compilation.h"

#include <QHash>
#include <QIcon>
#include <QTimer>
#include <QWidget>
#include <memory>

class QAction;
class QLabel;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class ModuleHost;
class TROVGrid;

class Tfrm_By : public QWidget {
    Q_OBJECT
public:
    Tfrm_By(Session& session, ModuleHost* host, QWidget* parent = nullptr);
    ~Tfrm_By() override;

    CompilationWorkspace& logic() { return *m_logic; }
    QToolBar* toolBar() const { return m_bar; }
    QTreeWidget* tree() const { return m_tree; }
    TROVGrid* grid() const { return m_grid; }
    QTreeWidget* fileList() const { return m_files; }
    QAction* action(const char* name) const;
    // The type code of the listed files.
    const QString& typeCode() const { return m_code; }

    void UpdateActions();
    void ChooseNode(QTreeWidgetItem* item);
    void Search();
    void Print();
    void SelectAll();
    void Delete();
    void PersonalSettings();
    void ShowEntryFiles();
    // A double click on a listed file: fetched into the cache and shown in the viewer.
    void OpenFile(QTreeWidgetItem* item);
    void Exit();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QIcon iconOf(const QString& ext);

    Session& m_s;
    ModuleHost* m_host;
    QToolBar* m_bar;
    QTreeWidget* m_tree;
    TROVGrid* m_grid;
    QLabel* m_count;
    QTreeWidget* m_files;
    std::unique_ptr<CompilationWorkspace> m_logic;
    QList<CompilationFile> m_listed;
    QString m_code;
    QHash<QString, QIcon> m_icons;
    QTimer m_idle;
    bool m_shown = false;
};

}  // namespace pelor
