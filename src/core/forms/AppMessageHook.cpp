// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppMessageHook.h"

#include "core/mainwindow/InputLanguage.h"

#include <QApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

namespace pelor {

namespace {

// The focused control of the active window, when it is an archive data grid.
GridWheelTarget* focusedGrid()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return nullptr;
    const QWidget* active = QApplication::activeWindow();
    // When no window is active the focus widget is accepted as it is.
    if (active && focus->window() != active)
        return nullptr;
    // A cast across from QWidget: null for a widget that does not implement the interface.
    return dynamic_cast<GridWheelTarget*>(focus);
}

}  // namespace

AppMessageHook::AppMessageHook(QObject* parent) : QObject(parent) {}

AppMessageHook::~AppMessageHook()
{
    uninstall();
}

bool AppMessageHook::install()
{
    // A second connect would run InputLanguageChanged twice for each switch.
    if (m_installed)
        return true;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return false;
    app->installEventFilter(this);
    connect(QGuiApplication::inputMethod(), &QInputMethod::localeChanged, this,
            &AppMessageHook::InputLanguageChanged);
    m_installed = true;
    return true;
}

void AppMessageHook::uninstall()
{
    if (!m_installed)
        return;
    // The hook may be destroyed after the application object, so the instance is fetched again and
    // tested rather than remembered.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        disconnect(QGuiApplication::inputMethod(), nullptr, this, nullptr);
    m_installed = false;
}

void AppMessageHook::InputLanguageChanged()
{
    RecordInputLanguage(QGuiApplication::inputMethod()->locale().name());
}

bool AppMessageHook::WheelToGrid(int angleDeltaY)
{
    GridWheelTarget* grid = focusedGrid();
    if (!grid) {
        // Movement gathered over one grid is dropped here, so that it does not count toward the
        // next grid that gets the focus.
        m_steps.reset();
        return false;
    }
    QObject* receiver = grid->ArrowKeyReceiver();
    // Without a receiver the delta is not added to the steps, and the wheel event goes on its
    // normal way.
    if (!receiver)
        return false;
    // The sign gives the key and the size gives the count: 3 posts three Down presses with their
    // releases, -2 posts two Up pairs, and 0 posts nothing although the wheel still counts as
    // taken.
    const int steps = m_steps.add(angleDeltaY);
    const Qt::Key key = steps > 0 ? Qt::Key_Down : Qt::Key_Up;
    for (int i = 0; i < qAbs(steps); ++i) {
        // postEvent takes ownership, so each event must be a new heap object. The keys are
        // delivered later from the event loop, after the wheel event is finished.
        QCoreApplication::postEvent(receiver,
                                    new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
        QCoreApplication::postEvent(receiver,
                                    new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
    }
    return true;
}

bool AppMessageHook::eventFilter(QObject* watched, QEvent* event)
{
    // Widgets only: the window hands the wheel on to the widget under the mouse, which comes
    // here in its turn.
    if (event->type() == QEvent::Wheel && watched->isWidgetType()) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const int dy = wheel->angleDelta().y();
        // A purely horizontal wheel has a delta of 0 and is passed on; answering true stops the
        // event, so the widget under the mouse does not scroll as well.
        if (dy != 0 && WheelToGrid(dy))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace pelor
