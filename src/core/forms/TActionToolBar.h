// SPDX-License-Identifier: GPL-3.0-or-later
// A module's action tool bar: one button per action, side by side without gaps, so that the
// main window can fit it into its tool bar by the buttons' widths and offer the buttons that do
// not fit in its overflow menu. Module forms give the main window one of these.
#pragma once

#include <QList>
#include <QWidget>

class QAbstractButton;
class QAction;
class QHBoxLayout;
class QToolButton;

namespace pelor {

class TActionToolBar : public QWidget {
    Q_OBJECT
public:
    explicit TActionToolBar(QWidget* parent = nullptr);

    // A button showing the action (icon with its caption beside it).
    QToolButton* AddAction(QAction* action);
    void AddActions(const QList<QAction*>& actions);
    // A thin upright line between groups of buttons (no button: the overflow counts none).
    void AddSeparator();
    // The buttons from the left.
    QList<QAbstractButton*> Buttons() const;

private:
    QHBoxLayout* m_row;
};

// The buttons of a docked tool bar from the left: those of a TActionToolBar, the action buttons
// of a QToolBar (without its own extension button), otherwise the bar's child buttons in the
// order of its layout.
QList<QAbstractButton*> ToolBarButtons(QWidget* toolBar);
// The width each button asks for, visible or not.
QList<int> ButtonWidths(const QList<QAbstractButton*>& buttons);
// The caption a button shows; the caption of its action when it has one.
QString ButtonCaption(const QAbstractButton* button);

}  // namespace pelor
