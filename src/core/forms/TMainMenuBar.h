// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu bar, drawn by the window itself: every top item on sky blue with its
// caption in black, the last item's colour reaching to the right end of the window.
#pragma once

#include <QMenuBar>

class QPainter;

namespace pelor {

class TMainMenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit TMainMenuBar(QWidget* parent = nullptr);

    // The sky blue of the items (RGB 166, 202, 240).
    static QColor ItemColour();
    // Draws one top item: rect filled with the item colour, the caption with its first "&"
    // removed in black, 3 pixels from the left and centred vertically.
    static void DrawMenuBarItem(QPainter& painter, const QRect& rect, const QString& caption);
    // Where an item is drawn: its own rectangle, and for the last item from its left edge to the
    // window's width less 4.
    QRect ItemDrawRect(QAction* action) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace pelor
