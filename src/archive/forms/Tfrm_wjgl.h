// SPDX-License-Identifier: GPL-3.0-or-later
// 文件关联: the records related to one record, automatically by the keywords of its title and
// forcibly through S_GL, with the keyword search that adds forced links.
#pragma once

#include "archive/related/FileAssociation.h"

#include <QDialog>
#include <QTreeWidget>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QSlider;
class QSplitter;
class QStackedWidget;
class QTableWidget;
class QTimer;
class QWidget;

namespace pelor {

struct Session;

// The list view of both result lists: a header click sorts by that column, the same column
// again reverses the direction (descending first), compared as locale text.
class TListViewEx : public QTreeWidget {
    Q_OBJECT
public:
    explicit TListViewEx(QWidget* parent = nullptr);
    void sortByColumnClick(int column);
    int sortColumnIndex() const { return m_column; }
    Qt::SortOrder direction() const { return m_order; }

private:
    int m_column = -1;
    Qt::SortOrder m_order = Qt::DescendingOrder;
};

class Tfrm_wjgl : public QDialog {
    Q_OBJECT
public:
    Tfrm_wjgl(Session& s, const RelatedRecord& record, QWidget* parent = nullptr);
    ~Tfrm_wjgl() override;

    // The automatic list, run on a worker connection; the window polls it every 30 ms.
    void refreshAutomatic();
    bool automaticRunning() const { return m_job != nullptr; }
    void cancelAutomatic();
    void search();          // 检索 / 结果中检索
    void searchAgain();     // 重新检索
    void addLink();         // 添加↑
    void removeLink();      // 取消关联
    void showDetails();     // 详细信息
    void chooseNode(QTreeWidgetItem* node);
    void setThreshold(int value);
    QStringList keywords() const { return m_keywords; }

private:
    void loadForced();
    void poll();
    void openHits(QTreeWidgetItem* node);
    void fillResultTree();

    Session& m_s;
    RelatedRecord m_record;
    QStringList m_keywords;
    int m_threshold = 0;
    QList<RelatedLibrary> m_libraries;
    QList<ForcedLink> m_links;
    QList<HitNode> m_hits;
    int m_openHit = -1;
    int m_automaticTotal = 0;
    std::unique_ptr<AutomaticListJob> m_job;
    QTimer* m_poll;
    QTreeWidget* m_tree;
    QTreeWidgetItem *m_autoNode, *m_forcedNode;
    TListViewEx *m_auto, *m_forced;
    QStackedWidget* m_lists;
    QSplitter* m_splitter;
    QWidget* m_trackPanel;
    QSlider* m_track;
    QLabel *m_status, *m_count;
    QWidget* m_searchPanel;
    QLineEdit* m_keyword;
    QTreeWidget* m_results;
    QTableWidget* m_grid;
    QAction *m_actjs, *m_actrejs, *m_btn4, *m_act1, *m_actaddgl, *m_actEdit, *m_actdel, *m_actexit;
};

// Shows the window modally for the record and frees it.
void ShowFileAssociation(Session& s, const QString& title, const QString& libraryCaption, const QString& table,
                         int did, QWidget* parent = nullptr);

}  // namespace pelor
