// SPDX-License-Identifier: GPL-3.0-or-later
// "检索", the cross-library search window: keywords over every library, the result tree with a
// hit count per table, the hits of the chosen table in the archive data grid, refinement within
// the result, the first electronic file of a file row in the viewer, and the companion's
// full-text search page. The search itself is use/search's KeywordSearch.
//
// One window is recorded at a time: 档案检索 always makes a new one (docked), the record
// editor's 跨库检索 restores the recorded one or makes it free-standing. The record is cleared
// however the window ends.
#pragma once

#include "use/search/KeywordSearch.h"

#include <QIcon>
#include <QList>
#include <QWidget>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class ModuleHost;
class TROVGrid;
class UrlOpener;
struct Session;

class Tfrm_kkjs : public QWidget {
    Q_OBJECT
public:
    // The data role of a tree item that holds its image index (selected image: role + 1).
    static constexpr int kImageRole = Qt::UserRole + 1;

    Tfrm_kkjs(Session& s, ModuleHost* host, QWidget* parent = nullptr);
    ~Tfrm_kkjs() override;

    QToolBar* ActionToolBar1() const { return m_toolBar; }
    QAction* action(const char* name) const;
    KeywordSearch& search() { return m_search; }
    TROVGrid* grid() const { return m_grid; }
    // Where 全文检索 sends the address (the desktop's browser unless a test sets another).
    void setUrlOpener(UrlOpener* opener) { m_opener = opener; }

    void FormCreate();
    void FormShow();
    void actexitExecute();
    void ACtrejsExecute();
    void actjsExecute();
    void Action2Execute();
    void Action3Execute();
    void Action1Execute();
    void tv1Change(QTreeWidgetItem* node);

private:
    QAction* addAction(const char* name, const QString& caption);
    // tv1 made again from the search's tree, expanded.
    void showTree();
    void addItems(QTreeWidgetItem* parentItem, const ResultNode* node);
    QIcon nodeIcon(int image, int selectedImage) const;

    Session& m_s;
    ModuleHost* m_host;
    KeywordSearch m_search;
    QToolBar* m_toolBar;
    QTreeWidget* m_tree;
    QLineEdit* m_edit;
    TROVGrid* m_grid;
    QWidget* m_web;
    QTreeWidget* m_filePreview;
    QList<QIcon> m_images;
    // ImageList_FilePreview: the icons of the listed electronic files.
    QList<QIcon> m_filePreviewImages;
    UrlOpener* m_opener = nullptr;
    std::unique_ptr<UrlOpener> m_ownOpener;
    bool m_busy = false;
    bool m_filling = false;
};

// The recorded window; null once it ended.
Tfrm_kkjs* SearchFormInstance();

// 档案检索: a new window docked into the host's module area and recorded; false (nothing left
// open) when it could not be made.
bool ShowSearchForm(Session& s, ModuleHost& host);

// The record editor's 跨库检索: the recorded window restored to its normal size, or a new one
// recorded and shown free-standing.
Tfrm_kkjs* ShowSearchFormFreeStanding(Session& s, ModuleHost* host);

}  // namespace pelor
