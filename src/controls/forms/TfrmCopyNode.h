// SPDX-License-Identifier: GPL-3.0-or-later
// The copy form "复制节点": the top entries of the copy list with check boxes; 确定 keeps the
// ticked ones (their descendants stay in the list all the same).
#pragma once

#include "controls/catalogue/CatalogueNodes.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTreeWidget;

namespace pelor {

class TfrmCopyNode : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCopyNode(QWidget* parent = nullptr);

    // The list shown; after 确定 the list less the unticked top entries.
    void setList(const TreeRecs& list);
    const TreeRecs& list() const { return m_list; }

    void lstCopyNodeClick();
    void chkSelectAllClick();
    void btnOKClick();

    QTreeWidget* listView() const { return m_view; }
    QCheckBox* selectAll() const { return m_all; }
    QPushButton* okButton() const { return m_ok; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fill();

    TreeRecs m_list;
    QTreeWidget* m_view;
    QCheckBox* m_all;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

}  // namespace pelor
