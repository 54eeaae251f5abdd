// SPDX-License-Identifier: GPL-3.0-or-later
// The archive-library manager: the tree of live archive types and their levels, the field
// definitions of the chosen level, the level's table and data-entry view. Docked as a module
// form; its archive-type dialog TFrmAddDalx ("档案类型信息").
#pragma once

#include "settings/ArchiveTypes.h"
#include "views/ViewContext.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class FileChoice;
class ModuleHost;
class TFD;
namespace views {
class TDesigner;
}

class TFrmArchiveLibrary : public QWidget {
public:
    TFrmArchiveLibrary(Session& session, ModuleHost* host, FileChoice& files, QWidget* parent = nullptr);
    ~TFrmArchiveLibrary() override;

    QToolBar* toolBar() const { return m_bar; }
    QTreeWidget* tree() const { return m_tree; }
    TFD* grid() const { return m_fd; }
    QMenu* popupMenu() const { return m_menu; }
    QAction* action(const char* name) const;
    views::ViewContext& viewContext() { return m_ctx; }
    views::TDesigner* designer() const { return m_designer.get(); }

    void FillTree();
    // Makes the node current and shows what it stands for.
    void ChooseNode(QTreeWidgetItem* node);
    // The node of a type, or of its level with that text.
    QTreeWidgetItem* findNode(const QString& type, const QString& level = {}) const;

    // The pop-up menu's entries and the tool bar's actions.
    void AddType();
    void ModifyType();
    void DeleteType();
    void CreateLibrary();
    void DesignView();
    void CopyStructure();
    void PasteStructure();
    void ExportView();
    void ImportView();
    void Exit();

    // A type the dialog added, with its level nodes.
    QTreeWidgetItem* AddTypeNode(const ArchiveType& type);

private:
    void setLevelActions(bool on);
    void updateMenu();
    // The type of the chosen level node, read again, and the current library filled from it;
    // false (message shown) when it cannot be read.
    bool fillCurrentLibrary();
    QTreeWidgetItem* levelNode() const;

    Session& m_s;
    ModuleHost* m_host;
    FileChoice& m_files;
    views::ViewContext m_ctx;
    std::unique_ptr<views::TDesigner> m_designer;
    QToolBar* m_bar;
    QTreeWidget* m_tree;
    QMenu* m_menu;
    TFD* m_fd;
    QString m_levelTemplate;
    QString m_copiedTable;
    QString m_copiedTemplate;
};

class TFrmAddDalx : public QDialog {
public:
    // editName empty: add mode with "(无)" chosen; else edit mode on that type.
    TFrmAddDalx(Session& session, const ArchiveType* editing, QWidget* parent = nullptr);
    void accept() override;

    QLineEdit* nameEdit() const { return m_name; }
    QComboBox* modeList() const { return m_mode; }
    QCheckBox* projectBox() const { return m_prj; }
    QCheckBox* volumeBox() const { return m_vol; }
    QCheckBox* classBox() const { return m_cat; }
    QLineEdit* remarkEdit() const { return m_bz; }
    // After an accepted add: the new type.
    const ArchiveType& added() const { return m_added; }

private:
    void modeChanged(int index);
    ArchiveTypeInput input() const;

    Session& m_s;
    QString m_oldName;
    ArchiveType m_added;
    QLineEdit* m_name;
    QComboBox* m_mode;
    QCheckBox* m_prj;
    QCheckBox* m_vol;
    QCheckBox* m_cat;
    QLineEdit* m_bz;
};

}  // namespace pelor
