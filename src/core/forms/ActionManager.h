// SPDX-License-Identifier: GPL-3.0-or-later
// The actions of a module form, as the main window reads them: an action manager holds the
// form's actions; each action may name the category (the top menu item of the main menu it goes
// under) and carry a tag (1: under the last item of its category's menu). The main menu and the
// overflow menu are built from them; the module's tool bar shows them as buttons.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QIcon;

namespace pelor {

// An action's category and tag, kept as properties of the action so that actions made
// anywhere (code, designer files) can carry them.
void SetActionCategory(QAction* action, const QString& category);
QString ActionCategory(const QAction* action);
void SetActionTag(QAction* action, int tag);
int ActionTag(const QAction* action);

class TActionManager : public QObject {
    Q_OBJECT
public:
    explicit TActionManager(QObject* parent = nullptr);

    // A new action of the manager.
    QAction* AddAction(const QString& objectName, const QString& caption,
                       const QString& category = {}, int tag = 0);
    QAction* AddAction(const QString& objectName, const QString& caption, const QIcon& icon,
                       const QString& category = {}, int tag = 0);
};

// The actions of a manager: its own action children, in the order they were made.
QList<QAction*> ManagerActions(const QObject* manager);

// The first action manager among the objects of a form, in the order of its object tree: a
// TActionManager, or an object named "ActionManager…" holding actions. Null when there is none.
QObject* FindActionManager(const QObject* form);

}  // namespace pelor
