// SPDX-License-Identifier: GPL-3.0-or-later
#include "EnginePath.h"

#include <QDir>

namespace pelor {

// Resolves an engine folder written relative to the program, and finds the program folder itself.
QString ExpandEnginePath(const QString& path, const QString& programDir)
{
    if (!path.startsWith(QStringLiteral(".\\")))
        return path;
    // With /opt/app as programDir, ".\dll\" leaves "dll\" here and ends as /opt/app/dll/.
    QString rest = path.mid(2);
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString base = QDir::fromNativeSeparators(programDir);
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + rest;
}

}  // namespace pelor

#include <QCoreApplication>

namespace pelor {

QString DefaultProgramFolder()
{
    // The fallback needs a QCoreApplication to exist already.
    return qEnvironmentVariableIsSet("PELOR_HOME") ? qEnvironmentVariable("PELOR_HOME")
                                                    : QCoreApplication::applicationDirPath();
}

}  // namespace pelor
