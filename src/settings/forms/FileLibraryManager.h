// SPDX-License-Identifier: GPL-3.0-or-later
// The document-library manager TFrmwjkgl ("文件库管理"): the libraries with their categories, the
// field definitions of a library's table and its data-entry view; its dialog TFrmWjkxx.
#pragma once

#include "settings/FileLibraries.h"
#include "views/ViewContext.h"

#include <QDialog>
#include <QWidget>
#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QStatusBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class ModuleHost;
class TFD;
namespace views {
class TDesigner;
}

class TFrmwjkgl : public QWidget {
public:
    TFrmwjkgl(Session& session, ModuleHost* host, QWidget* parent = nullptr);
    ~TFrmwjkgl() override;

    QToolBar* toolBar() const { return m_bar; }
    QTreeWidget* tree() const { return m_tree; }
    TFD* grid() const { return m_fd; }
    QAction* action(const char* name) const;
    views::TDesigner* designer() const { return m_designer.get(); }
    QTreeWidgetItem* findNode(const QString& name, const QString& category = {}) const;
    static FileLibraryRow rowOf(const QTreeWidgetItem* node);

    void FillTree();
    void ChooseNode(QTreeWidgetItem* node);
    void AddLibrary();
    void AddCategory();
    void Modify();
    void Remove();
    void CreateLibrary();
    void DesignView();
    void Exit();

    // The node of a row the dialog added or changed.
    void PlaceAdded(const FileLibraryRow& row);
    static void SetNode(QTreeWidgetItem* node, const FileLibraryRow& row);

private:
    void setLibraryActions(bool on);
    bool fillCurrentLibrary();
    QTreeWidgetItem* libraryNode() const;

    Session& m_s;
    ModuleHost* m_host;
    views::ViewContext m_ctx;
    std::unique_ptr<views::TDesigner> m_designer;
    QToolBar* m_bar;
    QTreeWidget* m_tree;
    QMenu* m_menu;
    TFD* m_fd;
    QStatusBar* m_status;
};

class TFrmWjkxx : public QDialog {
public:
    // editing null: add mode for a row of that TBLTYPE.
    TFrmWjkxx(Session& session, int tblType, const FileLibraryRow* editing, QWidget* parent = nullptr);
    void accept() override;
    QLineEdit* nameEdit() const { return m_mc; }
    QLineEdit* remarkEdit() const { return m_bz; }
    const FileLibraryRow& row() const { return m_row; }

private:
    Session& m_s;
    bool m_edit;
    QString m_oldName;
    FileLibraryRow m_row;
    QLineEdit* m_mc;
    QLineEdit* m_bz;
};

}  // namespace pelor
