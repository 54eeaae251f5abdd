// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramEnd.h"

namespace pelor {

// Only the first request counts until reset(): the flag is set before the hook runs, so a request
// made from inside the hook returns at once.
void ProgramEnd::request(int exitCode)
{
    if (m_requested)
        return;
    m_requested = true;
    m_code = exitCode;
    if (m_hook)
        m_hook(exitCode);
}

}  // namespace pelor
