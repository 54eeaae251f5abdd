// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse wheel over an archive data grid moves its current row, as the arrow keys do, instead
// of scrolling the view. The grid implements GridWheelTarget; the program's message hook finds it
// as the focused control of the active window and sends it the arrow keys that WheelSteps counts.
#pragma once

class QObject;

namespace pelor {

class GridWheelTarget {
public:
    virtual ~GridWheelTarget() = default;
    // The object the arrow keys are posted to (the grid's own widget).
    virtual QObject* ArrowKeyReceiver() = 0;
};

// Turns wheel deltas (eighths of a degree, 120 per notch; positive away from the user) into row
// steps: one step per whole notch, so that fine-grained wheels and touch pads do not race
// through the rows. Positive steps go down (the wheel turned towards the user).
class WheelSteps {
public:
    static constexpr int kNotch = 120;

    // The steps a delta completes; the rest is kept for the next one.
    int add(int delta)
    {
        // A turn the other way starts afresh.
        if ((delta > 0 && m_rest < 0) || (delta < 0 && m_rest > 0))
            m_rest = 0;
        m_rest += delta;
        const int notches = m_rest / kNotch;
        m_rest -= notches * kNotch;
        return -notches;
    }
    void reset() { m_rest = 0; }

private:
    int m_rest = 0;
};

}  // namespace pelor
