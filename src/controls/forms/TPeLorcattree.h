// SPDX-License-Identifier: GPL-3.0-or-later
// The classification tree that pages place beside their grids to filter records by class. Classes
// are read once per load and shown level by level as nodes are expanded; each node carries its
// class record (ClassNodeRole), so codes never depend on the node text.
#pragma once

#include "controls/trees/ClassScheme.h"

#include <QTreeWidget>

namespace pelor {

struct Session;

inline constexpr int ClassNodeRole = Qt::UserRole;
inline constexpr int ClassImageRole = Qt::UserRole + 1;
inline constexpr int ClassSelectedImageRole = Qt::UserRole + 2;

class TPeLorcattree : public QTreeWidget {
    Q_OBJECT
public:
    explicit TPeLorcattree(QWidget* parent = nullptr);

    void setConnecttion(Session* session) { m_session = session; }
    Session* Connecttion() const { return m_session; }
    void setDalxcode(int code) { m_dalxcode = code; }
    int Dalxcode() const { return m_dalxcode; }

    // (Re)builds the tree of the type: the root and the top classes.
    void LoadTree();
    // Adds the sub-classes of a node the first time it opens.
    void ExpandNode(QTreeWidgetItem* node);
    // Sets the selection's codes and names and raises Oncatchange.
    void Change(QTreeWidgetItem* node);

    const QString& allflh() const { return m_sel.allflh; }
    const QString& currentflh() const { return m_sel.currentflh; }
    const QString& AllFLName() const { return m_sel.AllFLName; }
    const ClassScheme& scheme() const { return m_scheme; }

signals:
    // The full code and the connector that joins sub-classes to it (empty for the root and a top
    // class).
    void Oncatchange(const QString& allflh, const QString& connector);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void BuildTree();
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const ClassNode& node);

    Session* m_session = nullptr;
    int m_dalxcode = 0;
    ClassScheme m_scheme;
    ClassSelection m_sel;
};

}  // namespace pelor
