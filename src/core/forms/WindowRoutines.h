// SPDX-License-Identifier: GPL-3.0-or-later
// Window routines every module calls: the shared skin and tool-bar colour, the copy of a
// module's action images into the main window, the marking of tree nodes, and the group box
// that the user moves and resizes like a window.
#pragma once

#include "core/GroupBoxZones.h"

#include <QIcon>
#include <QList>
#include <QStringList>
#include <Qt>

class QAction;
class QObject;
class QTreeWidget;
class QWidget;

namespace pelor {

// Moves the focus into a box and selects its text, as a box entered from the keyboard does, so
// that what the user types next replaces what stands there (a line edit or an editable combo
// box; other widgets only get the focus).
void FocusAndSelect(QWidget* box);

// The tool bar takes the colour all tool bars share; with useSkin the form is skinned too.
void ApplySkin(bool useSkin, QWidget* form, QWidget* toolBar);
// With useSkin the form gets the skin (nothing to do when the application carries it already).
void ApplyFormSkin(bool useSkin, QWidget* form);

// Replaces the images of imageList with the icons of the manager's actions that have one, in
// the actions' order.
void CopyActionImages(QList<QIcon>& imageList, const QObject* actionManager);
void CopyActionImages(QList<QIcon>& imageList, const QList<QAction*>& actions);

// The item data role that holds a node's overlay image (1 once marked).
inline constexpr int kTreeOverlayRole = Qt::UserRole + 0x100;
// For every position i where keys[i] equals key, lists[i] names node texts: every node of the
// tree whose text is one of them is selected and given overlay image 1.
void MarkTreeNodesByKey(const QString& key, const QStringList& keys,
                        const QList<QStringList>& lists, QTreeWidget* tree);

// The mouse-move handler of a group box that behaves like a movable, resizable window: the
// box's cursor becomes that of the zone under the mouse at (x, y), and with exactly the left
// button held (no key) the box follows the mouse, moved or resized by that zone, until the
// button is released. Answers the zone.
BoxZone IsGroupBoxResizeHit(QWidget* box, Qt::MouseButtons buttons,
                            Qt::KeyboardModifiers modifiers, int x, int y, int margin);
// The box is being moved or resized.
bool IsGroupBoxDragging(const QWidget* box);

}  // namespace pelor
