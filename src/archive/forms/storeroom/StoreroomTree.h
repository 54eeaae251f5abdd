// SPDX-License-Identifier: GPL-3.0-or-later
// The storeroom tree both storeroom windows show: a top entry per storeroom name, under it an
// entry per storeroom code carrying the storeroom's data; and the overview of a storeroom's
// sides, one column per side.
#pragma once

#include "archive/storeroom/Storerooms.h"

#include <QMetaType>
#include <QTreeWidget>
#include <QWidget>

Q_DECLARE_METATYPE(pelor::storeroom::TKuFangNodeData)

namespace pelor::storeroom {

// Fills the tree with the live storerooms the user may see, of one type when libCode is given.
void LoadStoreroomTree(QTreeWidget& tree, Session& s, const QString& libCode = {});
// Adds a storeroom under its name entry (made when new); the code entry.
QTreeWidgetItem* AddStoreroomEntry(QTreeWidget& tree, const TKuFangNodeData& room);
// The storeroom data of a code entry; false for any other entry.
bool RoomOf(const QTreeWidgetItem* item, TKuFangNodeData& room);
// The code entry of a storeroom code, or null.
QTreeWidgetItem* FindStoreroomEntry(QTreeWidget& tree, const QString& code);

// One column per side: the left-side picture for even columns and "左", the right-side one for
// odd columns and "右", the code at 60/389 of the height and the title one character per line.
class SideOverview : public QWidget {
    Q_OBJECT
public:
    explicit SideOverview(QWidget* parent = nullptr);
    void setSides(const QList<Side>& sides);
    const QList<Side>& sides() const { return m_sides; }
    int current() const { return m_current; }
    void setCurrent(int column);
    static constexpr int kColumnWidth = 44;

signals:
    void columnChosen(int column);
    void columnOpened(int column);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QList<Side> m_sides;
    int m_current = -1;
};

}  // namespace pelor::storeroom
