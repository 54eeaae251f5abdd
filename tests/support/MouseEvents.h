// SPDX-License-Identifier: GPL-3.0-or-later
// Real mouse events sent straight to a widget, for GUI tests that drive a surface as a user would.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace pelor::test {

// A press or release of the left button, or a move with the buttons held.
inline void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held,
                  Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, mods);
    QApplication::sendEvent(w, &e);
}

// Press at from, move through the middle to to, release there.
inline void drag(QWidget* w, QPoint from, QPoint to)
{
    mouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(w, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    mouse(w, QEvent::MouseMove, to, Qt::LeftButton);
    mouse(w, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

inline void click(QWidget* w, QPoint at = {5, 5})
{
    mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

}  // namespace pelor::test
