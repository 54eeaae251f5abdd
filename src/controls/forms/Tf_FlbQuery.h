// SPDX-License-Identifier: GPL-3.0-or-later
// The classification picker "选择分类" of the search and entry views: classes shown two levels
// ahead, a full code joined with one connector per level.
#pragma once

#include "controls/trees/FlbQuery.h"

#include <QDialog>

class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

struct Session;

inline constexpr int FlbClassRole = Qt::UserRole;
inline constexpr int FlbImageRole = Qt::UserRole + 1;
// Set on a node once the sub-classes of its children are loaded.
inline constexpr int FlbGrandchildrenRole = Qt::UserRole + 2;

class Tf_FlbQuery : public QDialog {
    Q_OBJECT
public:
    explicit Tf_FlbQuery(Session& session, QWidget* parent = nullptr);

    QString LibCode;
    // The answer after 确定.
    QString ChosenCode;
    QString ChosenName;

    QTreeWidget* tree() const { return m_tree; }
    const QStringList& connectors() const { return m_connectors; }
    // What showing does: forgets the answer and loads the classes of LibCode anew.
    void LoadClassTree();
    void Btn_OKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void expanded(QTreeWidgetItem* item);
    void addNodes(QTreeWidgetItem* parent, const FlbNodes& nodes);

    Session& m_session;
    QTreeWidget* m_tree;
    QStringList m_connectors;
};

}  // namespace pelor
