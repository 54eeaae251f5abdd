// SPDX-License-Identifier: GPL-3.0-or-later
// The program's message hook, installed by the main window when it shows: it records each
// switch of the input language for the modules, and turns the mouse wheel into the arrow keys
// of the archive data grid that has the focus in the active window.
#pragma once

#include "core/GridWheel.h"

#include <QObject>

namespace pelor {

class AppMessageHook : public QObject {
    Q_OBJECT
public:
    explicit AppMessageHook(QObject* parent = nullptr);
    ~AppMessageHook() override;

    // Listens to the application; false when there is no application object.
    bool install();
    void uninstall();

    // The input language changed: records the input method's current locale.
    void InputLanguageChanged();
    // A wheel delta while a grid has the focus: posts it the arrow keys. True when the wheel
    // was taken (a grid has the focus).
    bool WheelToGrid(int angleDeltaY);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_installed = false;
    WheelSteps m_steps;
};

}  // namespace pelor
