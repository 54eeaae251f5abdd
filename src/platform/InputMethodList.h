// SPDX-License-Identifier: GPL-3.0-or-later
// The input methods a user may name in his personal settings. A Linux desktop chooses the active
// input method itself; the names are kept so that the entry forms can hand them on.
#pragma once

#include <QStringList>

namespace pelor {

class InputMethodList {
public:
    virtual ~InputMethodList() = default;
    // The names of the installed input methods, in the order the desktop lists them.
    virtual QStringList Names() const = 0;
};

// The engines of IBus (`ibus list-engine --name-only`) while IBus runs; none otherwise.
class DesktopInputMethods : public InputMethodList {
public:
    QStringList Names() const override;
};

// A fixed list (tests, and desktops without an input-method framework).
class FixedInputMethods : public InputMethodList {
public:
    explicit FixedInputMethods(QStringList names = {}) : m_names(std::move(names)) {}
    QStringList Names() const override { return m_names; }

private:
    QStringList m_names;
};

}  // namespace pelor
