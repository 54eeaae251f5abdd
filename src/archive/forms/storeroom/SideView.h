// SPDX-License-Identifier: GPL-3.0-or-later
// The single view of one side: per layer a header row and a box row, a column per centimetre
// (7 pixels, a cell's first 3 wider and its last 2 wider). Only the part that shows is painted.
#pragma once

#include "archive/storeroom/SideMap.h"

#include <QWidget>

namespace pelor::storeroom {

class SideView : public QWidget {
    Q_OBJECT
public:
    explicit SideView(QWidget* parent = nullptr);
    // The side to show; the lines and map stay owned by the caller and must outlive the view's use.
    void setSide(const OpenedSide* side, bool left, const QString& sideCode, const QString& sideTitle);
    const SlotRun& selection() const { return m_sel; }
    // Selects as a click on a box row does; false outside the side.
    bool selectAt(int layer, int cell, int position);
    void clearSelection();

    static constexpr int kHeaderHeight = 20, kBoxHeight = 120, kColumn = 7;
    int cellPixels() const;
    int xOf(int cell, int position) const;

signals:
    void selectionChanged();
    void opened();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool hit(const QPoint& p, int& layer, int& cell, int& position) const;
    const OpenedSide* m_side = nullptr;
    bool m_left = true;
    QString m_code, m_title;
    SlotRun m_sel;
};

}  // namespace pelor::storeroom
