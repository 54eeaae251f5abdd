// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiscStructure.h"

#include "DiscLayout.h"
#include "PackageTables.h"
#include "core/ConnString.h"
#include "core/Database.h"
#include "core/Messages.h"
#include "core/WorkFolder.h"
#include "dataexchange/copy/BatchColumnTypes.h"
#include "dataexchange/copy/TADOBatchMove.h"
#include "platform/Progress.h"
#include "platform/exchange/ExchangeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pelor {

namespace {

// The viewer copy's bar has a fixed length, whatever the DLL folder holds.
constexpr int kViewerSteps = 326;

// The file of dir spelt name without regard to case; empty when none.
QString findFile(const QString& dir, const QString& name)
{
    const QDir d(dir);
    if (QFileInfo(d.filePath(name)).isFile())
        return d.filePath(name);
    for (const QString& e : d.entryList(QDir::Files | QDir::Hidden)) {
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return d.filePath(e);
    }
    return {};
}

// Copies the file of fromDir spelt name (any case) to toDir under exactly name. A file of
// another spelling already in toDir is the same file on the disc's file system.
bool copyNamed(const QString& fromDir, const QString& toDir, const QString& name, bool replace)
{
    const QString from = findFile(fromDir, name);
    if (from.isEmpty())
        return false;
    // Looked up in any case, since a copy beside "CDV.EXE" would leave two spellings where the
    // file system tells them apart.
    const QString existing = findFile(toDir, name);
    if (!existing.isEmpty()) {
        if (!replace)
            return false;
        QFile::remove(existing);
    }
    return QFile::copy(from, QDir(toDir).filePath(name));
}

QString keepQuestion(const QString& exportDir) { return exportDir + QStringLiteral(" 目录中已有数据，是否保留现有数据?"); }

// Emptied after the copy: a disc is handed out, its files are found by E_FILE.PZM.
void clearLogins(Database& work)
{
    work.exec(QStringLiteral("UPDATE S_USER SET PASSWD=''"));
    work.exec(QStringLiteral("UPDATE S_FWQPZ SET USERNAME='', PASSWD=''"));
}

// Listing the tables serves as the test: the names are dropped and only the error text decides.
bool isDatabaseFile(const QString& file)
{
    if (!QFileInfo(file).isFile())
        return false;
    QString error;
    ExchangeTableNames(ExchangeFormat::Database, file, &error);
    return error.isEmpty();
}

}  // namespace

int DiscCapacity(DiscSize size, const QString& customText)
{
    switch (size) {
    case DiscSize::Cd640: return 640;
    case DiscSize::Cd700: return 700;
    case DiscSize::Dvd: return 4000;
    case DiscSize::Custom: break;
    }
    bool ok = false;
    // " 800 " gives 800, while "0", "-5", "4.7" and "abc" all give 0, which RunBuildCd takes as
    // the end of the step.
    const int value = customText.trimmed().toInt(&ok);
    return ok && value > 0 ? value : 0;
}

QString WorkDatabaseConnection(const QString& workFile)
{
    return QStringLiteral("Provider=SQLite;Data Source=") + workFile;
}

DiscStructureResult ExportDiscStructure(const DiscStructureJob& job, Progress& progress)
{
    DiscStructureResult result;
    const QString disc = DiscFolder(job.exportDir, 1);
    const QString discDb = DiscDatabasePath(disc);
    // Must be tested before MakeDiscFolders below, which creates this very folder and would make
    // the answer true on every run.
    const bool hasData = QFileInfo(QFileInfo(discDb).absolutePath()).isDir();
    // The name is in the result from here on, so a result that is not ok can still own a file;
    // RunBuildCd deletes it in that case.
    result.workFile = CreateUniqueWorkFile(QStringLiteral("data.mdb"));
    if (result.workFile.isEmpty())
        return result;
    if (hasData && MsgAsk(*job.prompter, keepQuestion(job.exportDir))) {
        // The set's own database carries the data kept; an earlier run's work file may be gone.
        QFile::remove(result.workFile);
        // QFile::copy refuses an existing target, which is why the file just reserved was removed
        // first.
        if (QFileInfo(discDb).isFile())
            QFile::copy(discDb, result.workFile);
        // Returning here skips the template and all statements, so the source's rows are not
        // written over the data kept.
        result.reused = true;
        result.ok = true;
        return result;
    }

    MakeDiscFolders(disc);
    // DISK1's own database is made only when absent; answering no to the keep question leaves an
    // existing one in place, and only the working database starts afresh.
    if (!QFileInfo(discDb).isFile())
        CopyTemplateDatabase(job.programDir, discDb);
    QFile::remove(result.workFile);
    CopyTemplateDatabase(job.programDir, result.workFile);
    // Files already on the disc are kept here; CopyDiscViewer, which RunBuildCd calls afterwards,
    // replaces them.
    for (const char* name : {"autorun.inf", "cdv.exe", "autorun.exe"})
        copyNamed(job.programDir, disc, QString::fromLatin1(name), false);

    QList<PackageStatement> statements;
    QString error;
    // A catalogue that cannot be read would hand out a set without its structure as a success.
    if (!WizardStatements(*job.source, job.userCode, statements, error))
        return result;

    // The result of copying the template was not looked at above, so a working database that could
    // not be made shows up here, before any statement runs.
    if (!isDatabaseFile(result.workFile)) {
        MsgWarn(*job.prompter, QStringLiteral("导出文件不存在"));
        return result;
    }

    progress.start(QStringLiteral("数据结构导出进度"), int(statements.size()));
    TADOBatchMove mover(job.programDir);
    BatchTable dest;
    dest.ConnectionString = WorkDatabaseConnection(result.workFile);
    BatchQuery query;
    query.Connection = job.source;
    // The mover keeps pointers to these two locals: both have to stay alive while it executes, and
    // the loop changes the query in place for each statement.
    mover.DestTable = &dest;
    mover.SourceQuery = &query;
    mover.blAbort = false;
    // One working database for every statement: opened once, not once per table.
    mover.KeepOpen = true;
    int position = 0;
    for (const PackageStatement& s : std::as_const(statements)) {
        // Counted before the statement runs, so a failing one moves the bar as well and the
        // position ends at the number of statements.
        progress.update(++position);
        query.SQL = s.sql;
        query.Parameters = s.binds;
        if (!mover.Execute())
            result.failedTables << BatchTableOfQuery(s.sql);
    }
    // Ends the connection held open by KeepOpen before the same file is opened again below; SQLite
    // cannot leave WAL mode while another connection uses the database.
    mover.Close();

    Database work;
    if (work.open(MakeConnectTarget(DbKind::Sqlite, dest.ConnectionString, job.programDir))) {
        clearLogins(work);
        // Leaves the database as a single file: in WAL mode, recent changes could sit in a "-wal"
        // file beside it and be missed when only the main file is copied.
        work.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        work.close();
    }
    progress.finish();
    // Failed tables do not make the step fail; they reach the user through StructureDoneMessage.
    result.ok = true;
    return result;
}

void CopyDiscViewer(const QString& programDir, const QString& discFolder, Progress& progress)
{
    progress.start(QStringLiteral("浏览程序文件复制进度"), kViewerSteps);
    int position = 0;
    for (const QString& name : DiscViewerFiles())
        copyNamed(programDir, discFolder, name, true);
    // The viewer files count as one step together, however many of them were found.
    progress.update(++position);
    const QString dll = QString::fromLatin1(kDiscViewerFolder);
    QDir(discFolder).mkpath(dll);
    const QDir from(QDir(programDir).filePath(dll));
    const QString to = QDir(discFolder).filePath(dll);
    // Files only: subfolders of the DLL folder are not copied.
    for (const QString& name : from.entryList(QDir::Files | QDir::Hidden)) {
        copyNamed(from.path(), to, name, false);
        progress.update(++position);
    }
    // Closes the bar at whatever position it has reached, since the number of files copied need
    // not match its fixed length.
    progress.finish();
}

// With tables A and B failed, a second line ends in "A、B"; with none the text stays a single line.
QString StructureDoneMessage(const QStringList& failedTables)
{
    QString text = QStringLiteral("基本数据导出成功,请选择要导出的档案");
    if (!failedTables.isEmpty())
        text += QStringLiteral("\n以下数据表未能导出：") + failedTables.join(QStringLiteral("、"));
    return text;
}

BuildCdHandOver RunBuildCd(const DiscStructureJob& job, DiscSize size, const QString& customText, Progress& progress)
{
    BuildCdHandOver out;
    // The checks up to the structure step return with closeWizard still false, so the wizard can
    // stay open for another choice. Only a failed structure step or a finished run closes it.
    if (job.exportDir.isEmpty()) {
        MsgWarn(*job.prompter, QStringLiteral("请选择存放路径"));
        return out;
    }
    if (!QDir().mkpath(job.exportDir))
        return out;
    const int capacity = DiscCapacity(size, customText);
    // Checked before DISK1 is made, so an unusable custom size leaves no disc folder behind,
    // though the export folder may already have been created.
    if (capacity <= 0)
        return out;
    const QString disc = DiscFolder(job.exportDir, 1);
    if (!QDir().mkpath(disc))
        return out;
    DiscStructureResult structure = ExportDiscStructure(job, progress);
    if (!structure.ok) {
        if (!structure.workFile.isEmpty())
            QFile::remove(structure.workFile);
        MsgInfo(*job.prompter, QStringLiteral("制作光盘失败！"));
        out.closeWizard = true;
        return out;
    }
    // Runs for a reused set too, so its viewer files are renewed even when the data was kept.
    CopyDiscViewer(job.programDir, disc, progress);
    MsgInfo(*job.prompter, StructureDoneMessage(structure.failedTables));
    out.done = true;
    out.closeWizard = true;
    // From here the receiver of the hand-over owns the working database; nothing in this function
    // deletes it after success.
    out.workFile = structure.workFile;
    out.connection = WorkDatabaseConnection(structure.workFile);
    out.exportDir = job.exportDir;
    out.capacity = capacity;
    return out;
}

}  // namespace pelor
