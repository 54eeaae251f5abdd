// SPDX-License-Identifier: GPL-3.0-or-later
// The folders and files of a disc set: one folder "DISK" + n per disc under the export folder,
// each with the exchange database at mdb/data.mdb, the electronic files at file/<code>/<DID>.<EXT>,
// auto.ini, the export log and (on the discs that take it) the viewer. Writers make the folders
// as named here; readers find "mdb" and "file" without regard to case, as discs made on other
// file systems spell them.
#pragma once

#include <QString>
#include <QStringList>

namespace pelor {

// "DISK" + n, and that folder under the export folder.
QString DiscFolderName(int disc);
QString DiscFolder(const QString& exportDir, int disc);
// Makes the disc folder with its folders "mdb", "file" and "DLL" (a split's "MDB", "FILE" and
// "DLL" are the same folders); false when one cannot be made.
bool MakeDiscFolders(const QString& discFolder);

// Where a writer puts the database and an electronic file of a disc. The code, DID and extension
// come from rows: a part that would leave its folder (a separator, "..") gives an empty path.
QString DiscDatabasePath(const QString& discFolder);
QString DiscFilePath(const QString& discFolder, const QString& code, const QString& did, const QString& ext);

// A reader's view of a package root (a disc folder, or a stand-alone installation's folder of
// the same shape): the database and an electronic file as they stand there, found without regard
// to case; empty when missing.
QString FindPackageDatabase(const QString& packageRoot);
QString FindPackageFile(const QString& packageRoot, const QString& code, const QString& did, const QString& ext);
// The package root of a chosen database path: the part before its folder "mdb"; empty when the
// path lies in no such folder.
QString PackageRootOfDatabase(const QString& databasePath);

// The new data.mdb of a disc: the template db1.mdb of the program folder when it is an exchange
// database this client can write, else an empty one. False when neither could be made (the
// writers then find no database to open).
bool CopyTemplateDatabase(const QString& programDir, const QString& target);

// The viewer files that go with a disc, in the program folder beside this program.
QStringList DiscViewerFiles();
inline constexpr const char* kDiscViewerFolder = "DLL";

}  // namespace pelor
