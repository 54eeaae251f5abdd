// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs whose entry routine uses one that exists already (neither making nor freeing it):
// each such form class keeps the list of its live forms.
#pragma once

#include <QList>
#include <memory>

namespace pelor {

template <class Form>
class LiveForms {
public:
    static void add(Form* f) { forms().append(f); }
    static void remove(Form* f) { forms().removeAll(f); }
    // The most recently made one that still exists.
    static Form* last() { return forms().isEmpty() ? nullptr : forms().last(); }
    // The existing form, or one made by make and held by made until the caller returns.
    template <class Make>
    static Form* existingOr(std::unique_ptr<Form>& made, Make make)
    {
        if (Form* f = last())
            return f;
        made = make();
        return made.get();
    }

private:
    static QList<Form*>& forms()
    {
        static QList<Form*> list;
        return list;
    }
};

}  // namespace pelor
