// SPDX-License-Identifier: GPL-3.0-or-later
// 查看档案详情: the archives of a box in the archive data grids, with the user's grid settings:
// the volumes linked to the box over their files for a type with volumes, else the files linked
// to it. Rows on loan are drawn red.
#pragma once

#include "archive/storeroom/BoxArchives.h"

#include <QDialog>

namespace pelor {

class TROVGrid;
struct Session;

namespace storeroom {

class TFrm_BoxArchives : public QDialog {
    Q_OBJECT
public:
    TFrm_BoxArchives(Session& s, const TKuFangNodeData& room, int boxDid, QWidget* parent = nullptr);
    // Null for a type without volumes.
    TROVGrid* volumeGrid() const { return m_volumes; }
    TROVGrid* fileGrid() const { return m_files; }
    const BoxArchives& archives() const { return m_box; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TROVGrid* makeGrid(const QString& name, const QString& caption, const QString& table);
    Session& m_s;
    TKuFangNodeData m_room;
    BoxArchives m_box;
    TROVGrid* m_volumes = nullptr;
    TROVGrid* m_files = nullptr;
    bool m_loaded = false;
};

}  // namespace storeroom
}  // namespace pelor
