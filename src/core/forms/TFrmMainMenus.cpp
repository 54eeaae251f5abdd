// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menus and tool-bar fitting, its requests from other programs, the reminder
// program and the hidden rebuild of the rights tables.
#include "TFrmMain.h"

#include "core/forms/ActionManager.h"
#include "core/forms/TActionToolBar.h"
#include "core/forms/TMainMenuBar.h"
#include "core/mainwindow/AlertLauncher.h"
#include "core/mainwindow/MainMenuModel.h"
#include "core/mainwindow/RightsRebuild.h"
#include "core/mainwindow/ToolBarFit.h"
#include "platform/LocalRequests.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

namespace pelor {

namespace {

// Renders a node of the navigation menu under menu.
void addMenuNode(TFrmMain* window, QMenu* menu, const MenuNode& node)
{
    if (!node.children.isEmpty()) {
        QMenu* sub = menu->addMenu(node.caption);
        sub->menuAction()->setData(node.tag);
        for (const MenuNode& child : node.children)
            addMenuNode(window, sub, child);
        return;
    }
    QAction* item = menu->addAction(node.caption);
    item->setData(node.tag);
    QObject::connect(item, &QAction::triggered, window, [window, item] { window->HandleClick(item); });
}

// The top item of the menu bar captioned text.
QMenu* topMenu(QMenuBar* bar, const QString& text)
{
    for (QAction* a : bar->actions())
        if (a->menu() && a->text() == text)
            return a->menu();
    return nullptr;
}

// The last item of a menu as a menu of its own, so that it can take items: a plain item is
// replaced by a menu of its caption owned by owner.
QMenu* lastChildMenu(QMenu* menu, QObject* owner)
{
    const QList<QAction*> items = menu->actions();
    if (items.isEmpty())
        return menu;
    QAction* last = items.last();
    if (last->menu())
        return last->menu();
    auto* ownerWidget = qobject_cast<QWidget*>(owner);
    auto* sub = new QMenu(last->text(), ownerWidget ? ownerWidget : menu);
    menu->insertMenu(last, sub);
    menu->removeAction(last);
    return sub;
}

}  // namespace

void TFrmMain::buildNavigationMenu()
{
    auto* bar = new TMainMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu1"));
    setMenuBar(bar);
    const MenuNode tree = NavigationMenu(m_logic.navigation());
    m_navigationMenu = new QMenu(tree.caption, bar);
    m_navigationMenu->setObjectName(QStringLiteral("mnuBusiness"));
    for (const MenuNode& panel : tree.children)
        addMenuNode(this, m_navigationMenu, panel);
    bar->addMenu(m_navigationMenu);
}

bool TFrmMain::BuildMenu()
{
    if (!m_navigationMenu) {
        buildNavigationMenu();
        return true;
    }
    QWidget* form = m_current.data();
    QObject* manager = FindActionManager(form);
    if (!manager)
        return false;
    QMenuBar* bar = menuBar();
    for (QAction* action : ManagerActions(manager)) {
        const QString category = ActionCategory(action);
        if (category.isEmpty())
            continue;
        if (QMenu* top = topMenu(bar, category)) {
            QMenu* target = ActionTag(action) == 1 ? lastChildMenu(top, form) : top;
            target->addAction(action);
            continue;
        }
        // A category of its own: its menu goes with the module form.
        auto* menu = new QMenu(category, form);
        menu->addAction(action);
        bar->addMenu(menu);
    }
    return true;
}

void TFrmMain::HandleClick(QAction* item)
{
    if (!item)
        return;
    if (item->menu() && item->menu()->actions().size() > 1)
        return;
    bool ok = false;
    const int tag = item->data().toInt(&ok);
    if (ok)
        whenNoModal([this, tag] { m_logic.MenuItemClick(tag); });
}

void TFrmMain::FitToolBar(QWidget* toolBar, int mode)
{
    QWidget* docked = toolBar == ATBar ? m_currentToolBar.data() : toolBar;
    if (toolBar && toolBar->isVisible() && docked && mode == 0) {
        const QList<QAbstractButton*> buttons = ToolBarButtons(docked);
        const QList<bool> visible = FitButtons(ButtonWidths(buttons), docked->width());
        // A QToolBar lays its buttons out itself and keeps those that do not fit in its own
        // extension; the overflow menu offers them all the same.
        if (!qobject_cast<QToolBar*>(docked))
            for (int i = 0; i < buttons.size(); ++i)
                buttons.at(i)->setVisible(visible.at(i));
    }
    UpdateOverflowButton();
}

void TFrmMain::clearOverflowMenu()
{
    PopupMenu1->clear();
    for (const QPointer<QAction>& item : m_overflowItems)
        delete item.data();
    m_overflowItems.clear();
}

void TFrmMain::UpdateOverflowButton()
{
    clearOverflowMenu();
    SpeedButton1->setEnabled(false);
    QWidget* docked = m_currentToolBar.data();
    if (!ATBar->isVisible() || !docked)
        return;
    if (OverflowNeeded(ButtonWidths(ToolBarButtons(docked)), docked->width()))
        SpeedButton1->setEnabled(true);
}

void TFrmMain::BuildOverflowMenu()
{
    clearOverflowMenu();
    SpeedButton1->setEnabled(false);
    QWidget* docked = m_currentToolBar.data();
    if (!docked)
        return;
    const QList<QAbstractButton*> buttons = ToolBarButtons(docked);
    const int first = FirstOverflowButton(ButtonWidths(buttons), docked->width());
    if (first < 0)
        return;
    // The items go with the module form, as its buttons do.
    QObject* owner = m_current ? static_cast<QObject*>(m_current.data()) : this;
    for (int i = first; i < buttons.size(); ++i) {
        QAbstractButton* button = buttons.at(i);
        const QString caption = ButtonCaption(button);
        if (caption.isEmpty())
            continue;
        auto* item = new QAction(button->icon(), caption, owner);
        item->setEnabled(button->isEnabled());
        QPointer<QAbstractButton> target(button);
        connect(item, &QAction::triggered, this, [target] {
            if (!target)
                return;
            auto* tool = qobject_cast<QToolButton*>(target.data());
            if (tool && tool->defaultAction())
                tool->defaultAction()->trigger();
            else
                target->click();
        });
        PopupMenu1->addAction(item);
        m_overflowItems << item;
    }
    SpeedButton1->setEnabled(!m_overflowItems.isEmpty());
}

void TFrmMain::SpeedButton1Click()
{
    BuildOverflowMenu();
    if (!PopupMenu1->actions().isEmpty())
        PopupMenu1->popup(SpeedButton1->mapToGlobal(SpeedButton1->rect().center()));
}

void TFrmMain::LaunchAlert()
{
    m_alert->Launch(m_logic.session());
}

void TFrmMain::Image1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                             const QPoint& pos)
{
    if (!IsRightsRebuildGesture(button == Qt::LeftButton, modifiers.testFlag(Qt::ControlModifier),
                                modifiers.testFlag(Qt::AltModifier), pos.x(), pos.y()))
        return;
    RebuildRightsTables(m_logic.session());
}

void TFrmMain::setLocalRequests(LocalRequestServer* server)
{
    if (m_requests)
        disconnect(m_requests, nullptr, this, nullptr);
    m_requests = server;
    if (!server)
        return;
    connect(server, &LocalRequestServer::requestReceived, this,
            [this](quint32 code, const QString& text) {
                if (isVisible())
                    WMCopyData(code, text);
            });
}

void TFrmMain::WMCopyData(quint32 code, const QString& text)
{
    // During the re-login its window answers; nothing is kept for later.
    if (m_logic.Relogging())
        return;
    whenNoModal([this, code, text] { m_logic.WMCopyData(code, text); });
}

bool TFrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        const auto* e = static_cast<QMouseEvent*>(event);
        Image1MouseUp(e->button(), e->modifiers(), e->position().toPoint());
    } else if (watched == m_currentToolBar.data() && event->type() == QEvent::Resize) {
        FitToolBar(ATBar, 0);
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace pelor
