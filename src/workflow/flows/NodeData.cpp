// SPDX-License-Identifier: GPL-3.0-or-later
#include "NodeData.h"

#include "core/Text.h"

namespace pelor {

QString CheckNodeData(const QString& code, const QString& name)
{
    // The code is checked first, so when both are blank only the message about the code shows.
    if (TrimLow(code).isEmpty())
        return kNodeCodeEmpty;
    if (TrimLow(name).isEmpty())
        return kNodeNameEmpty;
    return {};
}

}  // namespace pelor
