// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyRangeFilter.h"

#include "workflow/flows/FlowPublic.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace pelor {

// Checks typed characters for a line edit or spin box before the widget sees them. The event
// filter passes the current text, the selection or cursor position and the limits to IsKeyInRange,
// and returns true to swallow a refused key. The filter is a child of the widget it watches and
// goes away with it.
KeyRangeFilter::KeyRangeFilter(QLineEdit* edit, qint64 min, qint64 max)
    : QObject(edit), m_watched(edit), m_edit(edit), m_min(min), m_max(max)
{
    edit->installEventFilter(this);
}

KeyRangeFilter::KeyRangeFilter(QAbstractSpinBox* box, qint64 min, qint64 max)
    : QObject(box), m_watched(box), m_edit(box->findChild<QLineEdit*>()), m_min(min), m_max(max)
{
    box->installEventFilter(this);
}

bool KeyRangeFilter::eventFilter(QObject* watched, QEvent* event)
{
    // If the spin box had no line edit to find, m_edit is null and every key passes.
    if (watched != m_watched || !m_edit || event->type() != QEvent::KeyPress)
        return false;
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    // Only keys that type a character are checked (arrows, Delete and the like type none).
    if (typed.size() != 1 || (typed.at(0).unicode() >= 32 && !typed.at(0).isPrint()))
        return false;
    // A selection counts as text to be replaced: with "23" selected in "1234", start is 1 and
    // length 2. Without one, the key is an insertion of length 0 at the cursor.
    const int start = m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
    const int length = m_edit->hasSelectedText() ? int(m_edit->selectedText().size()) : 0;
    return !IsKeyInRange(m_edit->text(), start, length, typed.at(0), m_min, m_max);
}

}  // namespace pelor
