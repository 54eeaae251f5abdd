// SPDX-License-Identifier: GPL-3.0-or-later
#include "TActionToolBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QToolBar>
#include <QToolButton>

namespace pelor {

// Keeps a row of action buttons packed to the left by a stretch that stays its last item, and
// reads buttons, widths and captions back from this or another kind of tool bar.
TActionToolBar::TActionToolBar(QWidget* parent) : QWidget(parent), m_row(new QHBoxLayout(this))
{
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    m_row->addStretch(1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QToolButton* TActionToolBar::AddAction(QAction* action)
{
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    if (action && !action->objectName().isEmpty())
        button->setObjectName(QStringLiteral("btn") + action->objectName());
    // With two buttons and the stretch count() is 3, so the new button goes in at index 2, before
    // the stretch.
    m_row->insertWidget(m_row->count() - 1, button);
    return button;
}

void TActionToolBar::AddActions(const QList<QAction*>& actions)
{
    for (QAction* a : actions)
        AddAction(a);
}

void TActionToolBar::AddSeparator()
{
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    m_row->insertWidget(m_row->count() - 1, line);
}

QList<QAbstractButton*> TActionToolBar::Buttons() const
{
    QList<QAbstractButton*> buttons;
    // The stretch has no widget and the lines are no buttons, so the cast passes over both.
    for (int i = 0; i < m_row->count(); ++i)
        if (auto* b = qobject_cast<QAbstractButton*>(m_row->itemAt(i)->widget()))
            buttons << b;
    return buttons;
}

QList<QAbstractButton*> ToolBarButtons(QWidget* toolBar)
{
    QList<QAbstractButton*> buttons;
    if (!toolBar)
        return buttons;
    // The known kinds are tested first, as they have layouts too and would otherwise end in the
    // general branch below.
    if (auto* own = qobject_cast<TActionToolBar*>(toolBar))
        return own->Buttons();
    if (auto* qt = qobject_cast<QToolBar*>(toolBar)) {
        for (QAction* a : qt->actions())
            if (auto* b = qobject_cast<QAbstractButton*>(qt->widgetForAction(a)))
                buttons << b;
        return buttons;
    }
    if (QLayout* layout = toolBar->layout()) {
        for (int i = 0; i < layout->count(); ++i)
            if (auto* b = qobject_cast<QAbstractButton*>(layout->itemAt(i)->widget()))
                buttons << b;
        return buttons;
    }
    for (QObject* child : toolBar->children())
        if (auto* b = qobject_cast<QAbstractButton*>(child))
            buttons << b;
    return buttons;
}

QList<int> ButtonWidths(const QList<QAbstractButton*>& buttons)
{
    QList<int> widths;
    // The size hint does not follow the current geometry, so a squeezed button still reports its
    // full width.
    for (const QAbstractButton* b : buttons)
        widths << b->sizeHint().width();
    return widths;
}

QString ButtonCaption(const QAbstractButton* button)
{
    if (!button)
        return {};
    // setDefaultAction gives the button the action's icon text, which by default lacks the & mark;
    // the action's own text keeps it.
    if (const auto* tool = qobject_cast<const QToolButton*>(button); tool && tool->defaultAction())
        return tool->defaultAction()->text();
    return button->text();
}

}  // namespace pelor
