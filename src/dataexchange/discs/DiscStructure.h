// SPDX-License-Identifier: GPL-3.0-or-later
// The disc-package wizard's work without its window: the structure step that writes the set's
// database structure and reference data into a private working database, the viewer copy onto
// DISK1, and "继续" that runs both and hands the working database to the browser.
#pragma once

#include <QString>
#include <QStringList>

namespace pelor {

class Database;
class Progress;
class Prompter;

// The disc sizes of the wizard's radio buttons, in MB.
enum class DiscSize { Cd640, Cd700, Dvd, Custom };
// The capacity of a choice; for Custom the integer typed, 0 when it is none (the step then ends).
int DiscCapacity(DiscSize size, const QString& customText);

// What a structure step or a whole "继续" needs of the session.
struct DiscStructureJob {
    Database* source = nullptr;  // the shared connection
    Prompter* prompter = nullptr;
    QString userCode;            // the current user: the only S_USER row copied
    QString programDir;          // db1.mdb, the viewer files and DLL/
    QString exportDir;
};

struct DiscStructureResult {
    bool ok = false;
    QString workFile;           // the private working database, owned by the caller afterwards
    bool reused = false;        // the keep question answered yes
    QStringList failedTables;   // tables whose statement failed, in their order
};

// The connection string of a working database: the exchange database's own.
QString WorkDatabaseConnection(const QString& workFile);

// The structure step. The keep question (asked when DISK1 holds "mdb") answered yes starts the
// working database from DISK1's data.mdb; otherwise the template's copy is filled from the
// shared connection, statement by statement, a failing one skipped and named in failedTables.
// Logins and passwords copied are emptied in the working database, as the disc is handed out.
// Not ok ("导出文件不存在" warned) when the working database cannot be opened; not ok either when
// the archive types and code tables cannot be read.
DiscStructureResult ExportDiscStructure(const DiscStructureJob& job, Progress& progress);

// Copies the six viewer files from the program folder (found without regard to case) onto the
// disc folder under the layout's names, replacing what stands there, one progress step; then
// every entry of the program's DLL folder into the disc's, keeping entries already there, one
// step each. Missing files and failed copies are skipped.
void CopyDiscViewer(const QString& programDir, const QString& discFolder, Progress& progress);

// The line "基本数据导出成功,请选择要导出的档案", followed by the failed tables when there are any.
QString StructureDoneMessage(const QStringList& failedTables);

// "继续" of the wizard after the folder check: what the browser is handed.
struct BuildCdHandOver {
    bool done = false;     // false: the step ended (silently or after a message)
    bool closeWizard = false;
    QString workFile;
    QString connection;
    QString exportDir;
    double capacity = 0;
};
// progress is shown twice: for the structure and for the viewer copy.
BuildCdHandOver RunBuildCd(const DiscStructureJob& job, DiscSize size, const QString& customText, Progress& progress);

}  // namespace pelor
