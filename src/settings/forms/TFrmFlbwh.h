// SPDX-License-Identifier: GPL-3.0-or-later
// The classification window TFrmFlbwh ("分类表维护"), docked as a module form.
#pragma once

#include "settings/ClassificationTables.h"

#include <QWidget>

class QAction;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class FileChoice;
class ModuleHost;

class TFrmFlbwh : public QWidget {
public:
    TFrmFlbwh(Session& session, ModuleHost* host, const QString& caption, FileChoice& files,
              QWidget* parent = nullptr);

    ClassificationTables& logic() { return m_logic; }
    QToolBar* toolBar() const { return m_bar; }
    QTreeWidget* tree() const { return m_tree; }
    QComboBox* types() const { return m_types; }
    QAction* action(const char* name) const;
    const QList<int>& typeCodes() const { return m_codes; }

    void ShowTypes();
    void ChooseType(int index);
    void AddNode();
    void AddChildNode();
    void ModifyNode();
    void DeleteNode();
    void TestConnectors();
    void ClearConnectors();
    void SaveConnectors();
    void ExportClassTable();
    void ImportClassTable();
    void Exit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addNodes(QTreeWidgetItem* parent, const QList<ClassTreeNode>& nodes);
    void selected(QTreeWidgetItem* item);
    // The codes of the node's path from the top.
    QStringList pathOf(QTreeWidgetItem* item) const;
    int addClass(QTreeWidgetItem* parentItem, int parentDid);
    void updateActions();
    void clearFields();

    ClassificationTables m_logic;
    ModuleHost* m_host;
    FileChoice& m_files;
    QString m_caption;
    QList<int> m_codes;
    QToolBar* m_bar;
    QWidget* m_left;
    QComboBox* m_types;
    QTreeWidget* m_tree;
    QTabWidget* m_pages;
    QLineEdit* m_code;
    QLineEdit* m_name;
    QPlainTextEdit* m_connectors;
    QLineEdit* m_words;
    QStatusBar* m_status;
};

}  // namespace pelor
