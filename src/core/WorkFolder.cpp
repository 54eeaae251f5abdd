// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorkFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtDebug>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace pelor {

namespace {

// Makes owner-only folders under the system temp folder and hands out paths inside them. Both
// folder functions rely on makeOwnerOnly, which creates, checks and then sets the mode. The
// sub-folder and file functions ask for the base folder again on each call, so an unusable base
// stops them as well.
constexpr QFileDevice::Permissions kOwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
    | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;

QString userTag()
{
#ifdef Q_OS_UNIX
    return QString::number(::getuid());
#else
    return qEnvironmentVariable("USERNAME", QStringLiteral("user"));
#endif
}

bool ownedFolder(const QString& path)
{
    const QFileInfo info(path);
    // isDir() follows a link to its target, so the link has to be tested by itself.
    if (info.isSymLink() || !info.isDir())
        return false;
#ifdef Q_OS_UNIX
    if (info.ownerId() != ::getuid())
        return false;
#endif
    return true;
}

bool makeOwnerOnly(const QString& path)
{
    if (!QFileInfo::exists(path) && !QDir().mkdir(path, kOwnerOnly))
        return false;
    // Runs for a folder that was already there too, and before setPermissions, which would change
    // the target of a link.
    if (!ownedFolder(path))
        return false;
    return QFile::setPermissions(path, kOwnerOnly);
}

}  // namespace

QString EnsureWorkTempDir()
{
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("pelor-") + userTag());
    if (makeOwnerOnly(path))
        return path;
    qWarning().noquote() << "pelor: the work folder" << path << "is not usable";
    return {};
}

QString EnsureWorkTempSubDir(const QString& name)
{
    const QString base = EnsureWorkTempDir();
    if (base.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/'))
        || name == QLatin1String("..") || name == QLatin1String("."))
        return {};
    const QString path = QDir(base).filePath(name);
    return makeOwnerOnly(path) ? path : QString();
}

QString CreateUniqueWorkFile(const QString& name)
{
    const QString base = EnsureWorkTempDir();
    if (base.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/')))
        return {};
    const QFileInfo parts(name);
    // "a.tar.gz" splits into "a" and "tar.gz", so the random part goes before the first dot.
    const QString suffix = parts.completeSuffix();
    QTemporaryFile file(QDir(base).filePath(parts.baseName() + QStringLiteral("-XXXXXX")
                                            + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix)));
    // Otherwise the destructor would delete the file on return and leave the caller a name without
    // a file.
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    return file.fileName();
}

}  // namespace pelor
