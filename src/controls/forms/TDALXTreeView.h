// SPDX-License-Identifier: GPL-3.0-or-later
// The archive-type tree of the settings pages: the types a user may work with and their levels;
// every node carries its tDALXTreeRec (Qt::UserRole).
#pragma once

#include "controls/trees/TypeTree.h"

#include <QTreeWidget>

namespace pelor {

struct Session;

class TDALXTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TDALXTreeView(QWidget* parent = nullptr);

    void setConnection(Session* session) { m_session = session; }
    // Appends the types user Did sees after the nodes there (hosts clear first).
    void Fill(int userDid);
    void HandleChange(QTreeWidgetItem* node);

signals:
    // The node's type code, its level (-100 for a type node) and its table (empty for a type node).
    void OnDALXTreeChange(int iCode, int iType, const QString& sTableName);

private:
    Session* m_session = nullptr;
};

}  // namespace pelor
