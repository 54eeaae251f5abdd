// SPDX-License-Identifier: GPL-3.0-or-later
// Acting on a modal window from a test: the window only exists once its event loop runs.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace pelor::test {

// Acts on the modal window once it is shown.
inline void whenModal(std::function<void(QWidget*)> act)
{
    QTimer::singleShot(0, [act] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            whenModal(act);
            return;
        }
        act(w);
    });
}

}  // namespace pelor::test
