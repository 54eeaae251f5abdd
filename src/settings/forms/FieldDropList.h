// SPDX-License-Identifier: GPL-3.0-or-later
// A list that takes the current entry of one source widget dragged onto it, for the windows whose
// field lists fill by dragging from a field list or tree.
#pragma once

#include <QListWidget>
#include <functional>

namespace pelor {

class FieldDropList : public QListWidget {
public:
    // Drop is called for each drop that comes from Source (it reads the source's current entry).
    FieldDropList(QWidget* source, std::function<void()> drop, QWidget* parent);

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    QWidget* m_source;
    std::function<void()> m_drop;
};

}  // namespace pelor
