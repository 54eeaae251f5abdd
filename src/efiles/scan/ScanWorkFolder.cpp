// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScanWorkFolder.h"

#include "core/WorkFolder.h"

#include <QDir>
#include <QTemporaryDir>

namespace pelor {

// Makes a uniquely named folder for the object's lifetime; an empty path marks failure and is
// checked before anything is deleted.
ScanWorkFolder::ScanWorkFolder()
{
    const QString root = EnsureWorkTempSubDir(QStringLiteral("Img"));
    if (root.isEmpty())
        return;
    QTemporaryDir dir(QDir(root).filePath(QStringLiteral("bench-XXXXXX")));
    if (!dir.isValid())
        return;
    // Otherwise the QTemporaryDir would delete the folder when this constructor ends.
    dir.setAutoRemove(false);
    m_path = QDir::cleanPath(dir.path()) + QLatin1Char('/');
}

ScanWorkFolder::~ScanWorkFolder()
{
    // QDir takes an empty path as the current directory.
    if (!m_path.isEmpty())
        QDir(m_path).removeRecursively();
}

void ScanWorkFolder::clearFiles() const
{
    if (m_path.isEmpty())
        return;
    QDir dir(m_path);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(name);
}

}  // namespace pelor
