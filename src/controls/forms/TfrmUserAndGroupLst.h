// SPDX-License-Identifier: GPL-3.0-or-later
// The person picker "人员选择": fonds, groups and users; users are marked by a click (one, or
// several with MultiSelect) and 确定 answers the marked users in tree order.
#pragma once

#include "controls/trees/UserPickers.h"

#include <QDialog>

class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

struct Session;

inline constexpr int UserGroupRole = Qt::UserRole;
// True on a marked user (the check-mark overlay).
inline constexpr int UserMarkRole = Qt::UserRole + 1;

class TfrmUserAndGroupLst : public QDialog {
    Q_OBJECT
public:
    enum Result { kChosen = 1, kCancelled = 2 };

    explicit TfrmUserAndGroupLst(Session& session, QWidget* parent = nullptr);

    bool MultiSelect = false;
    // The answer after 确定 (modal result 1): copies, valid after the dialog is gone.
    QList<tUserAndGroupRecord> UserLst;
    int LastChecked() const { return m_marks.LastChecked(); }

    QTreeWidget* tree() const { return m_tree; }
    // What showing does: an empty answer, no marks, the tree read anew.
    void FillTree();
    // A click on a node: marks or unmarks a user.
    void tTreeUserClick(QTreeWidgetItem* node);
    void btnOKClick();
    // The node at a tree index (depth first), and the index of a node.
    QTreeWidgetItem* nodeAt(int treeIndex) const;
    int treeIndexOf(QTreeWidgetItem* node) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refreshMarks(const QList<int>& indexes);

    Session& m_session;
    QTabWidget* m_pages;
    QTreeWidget* m_tree;
    UserMarks m_marks;
    QList<QTreeWidgetItem*> m_order;
};

}  // namespace pelor
