// SPDX-License-Identifier: GPL-3.0-or-later
// The one way the logic ends the program. It records the request so that start-up code can
// return at once and tests can see that (and with which code) the program would have ended;
// the running application installs a hook that leaves its event loop.
#pragma once

#include <functional>

namespace pelor {

class ProgramEnd {
public:
    void request(int exitCode = 0);
    bool requested() const { return m_requested; }
    int exitCode() const { return m_code; }
    void setHook(std::function<void(int)> hook) { m_hook = std::move(hook); }
    void reset() { m_requested = false; m_code = 0; }

private:
    bool m_requested = false;
    int m_code = 0;
    std::function<void(int)> m_hook;
};

}  // namespace pelor
