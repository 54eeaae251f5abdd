// SPDX-License-Identifier: GPL-3.0-or-later
#include "ActionManager.h"

#include <QAction>
#include <QIcon>

namespace pelor {

namespace {

// Keeps category and tag as dynamic properties on the actions and finds actions through the
// QObject tree. An action made by AddAction becomes a child of its manager, and that parent link
// is all ManagerActions goes by, so a plain object accepted by its name works the same way.
constexpr char kCategory[] = "pelorCategory";
constexpr char kTag[] = "pelorTag";

bool isManager(const QObject* o)
{
    return qobject_cast<const TActionManager*>(o)
           || o->objectName().startsWith(QLatin1String("ActionManager"));
}

// Depth first, in the order the objects were made.
QObject* findManager(const QObject* parent)
{
    // A child's whole subtree is searched before the next child: a manager inside the first panel
    // wins over one that is the form's second direct child.
    for (QObject* child : parent->children()) {
        if (isManager(child))
            return child;
        if (QObject* inner = findManager(child))
            return inner;
    }
    return nullptr;
}

}  // namespace

void SetActionCategory(QAction* action, const QString& category)
{
    if (action)
        action->setProperty(kCategory, category);
}

QString ActionCategory(const QAction* action)
{
    return action ? action->property(kCategory).toString() : QString();
}

void SetActionTag(QAction* action, int tag)
{
    if (action)
        action->setProperty(kTag, tag);
}

int ActionTag(const QAction* action)
{
    // An action that never got a tag has an invalid property value, which also converts to 0.
    return action ? action->property(kTag).toInt() : 0;
}

TActionManager::TActionManager(QObject* parent) : QObject(parent) {}

QAction* TActionManager::AddAction(const QString& objectName, const QString& caption,
                                   const QString& category, int tag)
{
    return AddAction(objectName, caption, QIcon(), category, tag);
}

QAction* TActionManager::AddAction(const QString& objectName, const QString& caption,
                                   const QIcon& icon, const QString& category, int tag)
{
    // The manager as parent both lists the action and deletes it along with the manager.
    auto* action = new QAction(icon, caption, this);
    action->setObjectName(objectName);
    SetActionCategory(action, category);
    SetActionTag(action, tag);
    return action;
}

QList<QAction*> ManagerActions(const QObject* manager)
{
    QList<QAction*> actions;
    if (!manager)
        return actions;
    // Direct children only; an action deeper in the tree is not listed.
    for (QObject* child : manager->children())
        if (auto* a = qobject_cast<QAction*>(child))
            actions << a;
    return actions;
}

QObject* FindActionManager(const QObject* form)
{
    return form ? findManager(form) : nullptr;
}

}  // namespace pelor
