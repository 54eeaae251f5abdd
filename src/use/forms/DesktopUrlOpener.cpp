// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/forms/DesktopUrlOpener.h"

#include <QProcess>
#include <QStandardPaths>

namespace pelor {

bool DesktopUrlOpener::open(const QByteArray& encodedAddress)
{
    // Not QDesktopServices: where the platform cannot open addresses it logs the address.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty() || encodedAddress.isEmpty())
        return false;
    return QProcess::startDetached(program, {QString::fromUtf8(encodedAddress)});
}

}  // namespace pelor
