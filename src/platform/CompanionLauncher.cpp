// SPDX-License-Identifier: GPL-3.0-or-later
#include "CompanionLauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtDebug>

namespace pelor {

namespace {

// Finds a companion inside the program folder and runs it detached. start passes the name through
// locate and only a found file on to the virtual launch, so an override of launch receives an
// absolute path. A companion that is not found gives a silent false, a failed launch also a
// warning.
const QLatin1String kExe(".exe");

}  // namespace

QString CompanionLauncher::locate(const QString& name) const
{
    QString relative = name.trimmed();
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relative.isEmpty() || m_programDir.isEmpty() || QDir::isAbsolutePath(relative))
        return {};
    // Backslashes are slashes by now, so both spellings are caught. Only a whole segment counts:
    // "a/../b" is refused, "a..b" is not.
    if (relative.split(QLatin1Char('/')).contains(QLatin1String("..")))
        return {};

    QString bare = relative;
    if (bare.endsWith(kExe, Qt::CaseInsensitive))
        bare.chop(kExe.size());
    const QDir dir(m_programDir);
    for (const QString& candidate : {bare, bare + kExe}) {
        const QFileInfo info(dir.filePath(candidate));
        if (info.isFile() && info.isExecutable())
            return info.absoluteFilePath();
    }
    return {};
}

bool CompanionLauncher::start(const QString& name, const QStringList& arguments)
{
    const QString program = locate(name);
    if (program.isEmpty())
        return false;
    if (launch(program, arguments, m_programDir))
        return true;
    qWarning().noquote() << "pelor: could not start" << program;
    return false;
}

bool CompanionLauncher::launch(const QString& program, const QStringList& arguments,
                               const QString& workingDir)
{
    return QProcess::startDetached(program, arguments, workingDir);
}

}  // namespace pelor
