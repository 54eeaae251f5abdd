// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiscLayout.h"

#include "controls/exchange/ExchangeConnections.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pelor {

namespace {

// Turns a disc folder and the values of a row into paths, in two flavours that share one
// case-insensitive lookup. The writers' paths reuse a folder already there under another case and
// otherwise fall back to the layout's own spelling, so they can name something that does not exist
// yet. The readers' lookups go down level by level and answer empty as soon as one level is
// missing. Asking for a path creates nothing: a writer calls MakeDiscFolders first and makes the
// folder of a code under "file" itself.
const QString kMdb = QStringLiteral("mdb");
const QString kFile = QStringLiteral("file");
const QString kDatabase = QStringLiteral("data.mdb");

// One name of a path made from a row's value: not empty, no separator, not "." or "..".
bool plainPart(const QString& part)
{
    // Only a whole part of "." or ".." is refused, so a name with dots inside it, such as "a..b",
    // still passes.
    return !part.isEmpty() && !part.contains(QLatin1Char('/')) && !part.contains(QLatin1Char('\\'))
           && part != QLatin1String(".") && part != QLatin1String("..");
}

// The entry of dir named name without regard to case (the exact spelling first); empty when none.
QString findEntry(const QString& dir, const QString& name, QDir::Filters filter)
{
    const QDir d(dir);
    // The entry must also be of the kind asked for: a file named "mdb" does not count when a
    // folder is wanted.
    if (d.exists(name) && QFileInfo(d.filePath(name)).isDir() == (filter == QDir::Dirs))
        return d.filePath(name);
    const QStringList entries = d.entryList(filter | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& e : entries) {
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return d.filePath(e);
    }
    return {};
}

// QFile::copy does not overwrite, so the target is removed first. The source is checked before
// that, so a missing one leaves the old target in place.
bool copyReplacing(const QString& from, const QString& to)
{
    if (!QFileInfo(from).isFile())
        return false;
    QFile::remove(to);
    return QFile::copy(from, to);
}

}  // namespace

QString DiscFolderName(int disc) { return QStringLiteral("DISK%1").arg(disc); }

QString DiscFolder(const QString& exportDir, int disc) { return QDir(exportDir).filePath(DiscFolderName(disc)); }

bool MakeDiscFolders(const QString& discFolder)
{
    QDir d(discFolder);
    if (!d.mkpath(QStringLiteral(".")))
        return false;
    // A folder already there under another case is the same folder on the disc's file system.
    for (const QString& name : {kMdb, kFile, QString::fromLatin1(kDiscViewerFolder)}) {
        if (findEntry(discFolder, name, QDir::Dirs).isEmpty() && !d.mkpath(name))
            return false;
    }
    return true;
}

QString DiscDatabasePath(const QString& discFolder)
{
    const QString mdb = findEntry(discFolder, kMdb, QDir::Dirs);
    return QDir(mdb.isEmpty() ? QDir(discFolder).filePath(kMdb) : mdb).filePath(kDatabase);
}

QString DiscFilePath(const QString& discFolder, const QString& code, const QString& did, const QString& ext)
{
    // The extension is tested for separators only, because it is joined behind the DID and a dot
    // and can never be a path part of its own.
    if (!plainPart(code) || !plainPart(did) || ext.contains(QLatin1Char('/')) || ext.contains(QLatin1Char('\\')))
        return {};
    const QString files = findEntry(discFolder, kFile, QDir::Dirs);
    const QString base = files.isEmpty() ? QDir(discFolder).filePath(kFile) : files;
    return QDir(base).filePath(code + QLatin1Char('/') + did + QLatin1Char('.') + ext);
}

QString FindPackageDatabase(const QString& packageRoot)
{
    const QString mdb = findEntry(packageRoot, kMdb, QDir::Dirs);
    return mdb.isEmpty() ? QString() : findEntry(mdb, kDatabase, QDir::Files);
}

QString FindPackageFile(const QString& packageRoot, const QString& code, const QString& did, const QString& ext)
{
    if (!plainPart(code) || !plainPart(did) || ext.contains(QLatin1Char('/')) || ext.contains(QLatin1Char('\\')))
        return {};
    const QString files = findEntry(packageRoot, kFile, QDir::Dirs);
    // Each level is matched separately, so code "AB", DID "12" and extension "PDF" also find
    // FILE/ab/12.pdf.
    const QString type = files.isEmpty() ? QString() : findEntry(files, code, QDir::Dirs);
    return type.isEmpty() ? QString() : findEntry(type, did + QLatin1Char('.') + ext, QDir::Files);
}

QString PackageRootOfDatabase(const QString& databasePath)
{
    // Paths chosen on a disc made elsewhere may come with backslashes.
    QString path = databasePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The last match counts: "D:\mdb\DISK1\MDB\data.mdb" gives "D:/mdb/DISK1". The slash before
    // the folder is part of the pattern, so a bare "mdb/data.mdb" gives an empty root.
    const qsizetype at = path.lastIndexOf(QLatin1String("/mdb/"), -1, Qt::CaseInsensitive);
    return at < 0 ? QString() : path.left(at);
}

bool CopyTemplateDatabase(const QString& programDir, const QString& target)
{
    // Neither QFile::copy nor opening a file makes missing parent folders.
    QDir().mkpath(QFileInfo(target).absolutePath());
    const QString templ = QDir(programDir).filePath(QStringLiteral("db1.mdb"));
    QFile head(templ);
    // A real Access template cannot be written here: an empty exchange database stands in.
    if (head.open(QIODevice::ReadOnly) && head.read(16) == QByteArray("SQLite format 3\0", 16)) {
        head.close();
        if (copyReplacing(templ, target))
            return true;
    }
    // Reached also when the template is usable but copying it failed.
    return CreateMdbFile(target);
}

QStringList DiscViewerFiles()
{
    return {QStringLiteral("autorun.exe"), QStringLiteral("cdv.exe"),      QStringLiteral("autorun.inf"),
            QStringLiteral("autorun.ico"), QStringLiteral("rovEfile.dll"), QStringLiteral("borlndmm.dll")};
}

}  // namespace pelor
