// SPDX-License-Identifier: GPL-3.0-or-later
// The change marks of the flow property dialogs: a dialog fills its controls from the first
// selected item, marks each control the user edits (by the control's name), and writes back only
// what is marked, so that the other selected items keep their own values.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace pelor {

class ChangeMarks {
public:
    void Mark(const QString& control) { m_marked.insert(control); }
    bool IsMarked(const QString& control) const { return m_marked.contains(control); }
    bool AnyMarked(const QStringList& controls) const
    {
        for (const QString& c : controls)
            if (m_marked.contains(c))
                return true;
        return false;
    }
    void Clear() { m_marked.clear(); }
    bool IsEmpty() const { return m_marked.isEmpty(); }

private:
    QSet<QString> m_marked;
};

}  // namespace pelor
