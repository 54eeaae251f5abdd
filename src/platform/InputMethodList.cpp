// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/InputMethodList.h"

#include <QProcess>
#include <QStandardPaths>

namespace pelor {

QStringList DesktopInputMethods::Names() const
{
    const QString ibus = QStandardPaths::findExecutable(QStringLiteral("ibus"));
    if (ibus.isEmpty())
        return {};
    QProcess p;
    p.start(ibus, {QStringLiteral("list-engine"), QStringLiteral("--name-only")});
    // A daemon that does not answer must not hold the dialog up.
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    QStringList names;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QString name = line.trimmed();
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names;
}

}  // namespace pelor
