// SPDX-License-Identifier: GPL-3.0-or-later
#include "dataexchange/discs/DiscAdd.h"

#include "core/ConnString.h"
#include "core/Database.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "dataexchange/copy/TADOBatchMove.h"
#include "dataexchange/discs/DiscLayout.h"
#include "dataexchange/discs/DiscStructure.h"
#include "dataexchange/copy/BatchColumnTypes.h"
#include "platform/Progress.h"
#include "platform/Prompter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cmath>
#include <vector>

namespace pelor {

namespace {

// Turns the browser's current view into SELECT statements, copies their rows into an SQLite work
// file, and on request spreads the electronic files over numbered disc folders.
// BuildDiscStatements nests each level's key select into the next, and AddToDisc runs the results
// through one TADOBatchMove. The rows must be in the work file before the files are placed,
// because the disc name of each placed file is written back to them, and the work file is copied
// to the discs only after that. DiscExportState carries the current disc and the totals from one
// run to the next.
QString orTrue(const QString& condition)
{
    return condition.trimmed().isEmpty() ? QStringLiteral("1=1") : condition;
}

// The statement selecting only the keys: its first "*" becomes "DID".
QString keysOf(QString statement)
{
    // Only the first star is replaced: in a statement from selectFrom that is the select list, and
    // a subquery already nested in it has had its own star replaced. The result has one column, as
    // an In (...) list needs.
    const int star = statement.indexOf(QLatin1Char('*'));
    if (star >= 0)
        statement.replace(star, 1, QStringLiteral("DID"));
    return statement;
}

// The WHERE part is never empty, so callers can append " And ..." without looking at the limit
// first.
QString selectFrom(const QString& table, const QString& limit)
{
    return QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + orTrue(limit);
}

bool replaceFile(const QString& from, const QString& to)
{
    // QFile::copy neither makes folders nor overwrites a file, so the folder is made and the old
    // file removed first.
    QDir().mkpath(QFileInfo(to).absolutePath());
    QFile::remove(to);
    return QFile::copy(from, to);
}

// A disc taken by the run: its folders, and with the viewer on every disc the viewer files.
void takeDisc(const DiscAddJob& job, const QString& folder, const QString& code, bool viewer)
{
    MakeDiscFolders(folder);
    QDir(folder).mkpath(QStringLiteral("file/") + code);
    if (viewer) {
        // The viewer copy gets a progress object of its own, so it does not move the bar of the
        // run.
        SilentProgress quiet;
        CopyDiscViewer(job.programDir, folder, quiet);
    }
}

// One row of the electronic-file query, its fields in the order of the selected columns, which the
// brace initialisation in AddToDisc relies on. pid is the DID of the owning file row.
struct FileRow {
    QString did, ext, pid, title, keyword;
};

}  // namespace

double FolderSize(const QString& folder)
{
    double total = 0;
    // Hidden and system files take room on a disc too, so they are counted; symbolic links are
    // not.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += double(it.fileInfo().size());
    }
    return total;
}

// For example 1.5 MB (1572864 bytes) gives 2, and 2.5 MB (2621440 bytes) gives 2 as well.
qint64 WholeMegabytes(double bytes)
{
    // nearbyint rounds in the default mode: to nearest, halves to the even number.
    return qint64(std::nearbyint(bytes / 1024.0 / 1024.0));
}

// Works from the top grid down: each lower select is limited to rows whose PID is among the keys
// of the select above it. With D_VOL1, D_FILE1 and empty conditions, mode "01" gives the file keys
// as SELECT DID FROM D_FILE1 WHERE 1=1 And PID In (SELECT DID FROM D_VOL1 WHERE 1=1 And 1=1).
DiscStatements BuildDiscStatements(const DiscRecordSource& s, bool exportFiles)
{
    DiscStatements out;
    out.lastSearch = s.lastSearch;
    QString f;
    const QString fileSelect = selectFrom(s.fileTable, s.fileLimit);
    if (s.showMode == QLatin1String("10")) {
        const QString p = selectFrom(s.projectTable, s.projectLimit) + QStringLiteral(" AND ") + orTrue(s.projectSearch);
        f = fileSelect + QStringLiteral(" And PID In (") + keysOf(p) + QLatin1Char(')');
        out.statements << p << f;
    } else if (s.showMode == QLatin1String("11")) {
        const QString p = selectFrom(s.projectTable, s.projectLimit) + QStringLiteral(" AND ") + orTrue(s.projectSearch);
        QString v = selectFrom(s.volumeTable, s.volumeLimit) + QStringLiteral(" And PID In (") + keysOf(p) + QLatin1Char(')');
        // The last search belongs to the volume select only when it names a D_VOL table, in
        // whatever case.
        if (s.lastSearch.contains(QLatin1String("D_VOL"), Qt::CaseInsensitive))
            v += QStringLiteral(" and ") + s.lastSearch;
        f = fileSelect + QStringLiteral(" And PID In (") + keysOf(v) + QLatin1Char(')');
        // The order is added only to the statement that is run; the key select inside f was built
        // from v before it.
        out.statements << p << v + QStringLiteral(" ORDER BY KEYWORD") << f;
        out.lastSearch.clear();
    } else if (s.showMode == QLatin1String("01")) {
        const QString v = selectFrom(s.volumeTable, s.volumeLimit) + QStringLiteral(" And ") + orTrue(s.volumeSearch);
        f = fileSelect + QStringLiteral(" And PID In (") + keysOf(v) + QLatin1Char(')');
        out.statements << v + QStringLiteral(" ORDER BY KEYWORD") << f;
    } else {
        f = fileSelect + QStringLiteral(" And ") + orTrue(s.fileSearch);
        out.statements << f;
    }
    out.fileKeys = keysOf(f);
    // Must follow the record statements, since it reuses their file keys to pick the electronic
    // files of exactly those rows.
    if (exportFiles)
        out.statements << QStringLiteral("Select * from E_FILE%1 Where STATUS=0 And PID In (").arg(s.typeCode)
                              + out.fileKeys + QLatin1Char(')');
    // The leading -1 keeps the list from being empty, which In () would not allow: a chain of 12
    // and 5 gives (-1,12,5), no chain gives (-1).
    QString nodes = QStringLiteral("(-1");
    for (qint64 did : s.nodeChain)
        nodes += QLatin1Char(',') + QString::number(did);
    nodes += QLatin1Char(')');
    out.statements << QStringLiteral("select * from s_mls where did in ") + nodes;
    return out;
}

QString DiscAddDoneMessage(const QStringList& failedTables)
{
    QString text = QStringLiteral("数据导出及分盘操作完成。");
    if (!failedTables.isEmpty())
        text += QStringLiteral("\n以下数据表未能导出：") + failedTables.join(QStringLiteral("、"));
    return text;
}

// Once the work file has opened, ok stays true: a failed copy, an unreadable file index or a
// refused file is reported, and the run still goes on to the closing steps.
DiscAddResult AddToDisc(const DiscAddJob& job, DiscRecordSource source, bool exportFiles, bool viewerOnEveryDisc,
                        DiscExportState& state, Progress& progress)
{
    DiscAddResult result;
    const QString code = QString::number(source.typeCode);
    if (!job.fondsName.isEmpty() && !state.summary.fondsNames.contains(job.fondsName))
        state.summary.fondsNames += job.fondsName;
    const DiscStatements built = BuildDiscStatements(source, exportFiles);
    const QString connection = WorkDatabaseConnection(job.workFile);
    Database work;
    // SQLite can create a missing database on opening, so the file is looked for first. The
    // connection opened here only proves that the work file can be used.
    if (!QFileInfo(job.workFile).isFile()
        || !work.open(MakeConnectTarget(DbKind::Sqlite, connection, job.programDir))) {
        MsgWarn(*job.prompter, QStringLiteral("导出文件不存在"));
        return result;
    }
    work.close();
    result.ok = true;

    const int count = int(built.statements.size());
    // The number of files is not known yet, so 100 steps stand in for them. The bar is started
    // again after the query: 3 statements and 250 files first give 103 steps, then 253, resumed at
    // 3.
    progress.start(QStringLiteral("进度条"), count + (exportFiles ? 100 : 0));
    if (job.showStatus)
        job.showStatus(QStringLiteral("正在导出数据请稍等。。。。"), QString());
    TADOBatchMove mover(job.programDir);
    BatchTable dest;
    dest.ConnectionString = connection;
    BatchQuery query;
    query.Connection = job.source;
    mover.DestTable = &dest;
    mover.SourceQuery = &query;
    mover.blAbort = false;
    // One connection serves all statements, so it has to be closed before the work file is opened
    // for the disc names or copied to a disc.
    mover.KeepOpen = true;
    for (int i = 0; i < count; ++i) {
        const QString& sql = built.statements.at(i);
        if (i < 2) {
            bool ok = false;
            // Counts what the select finds on the source connection, not what reaches the work
            // file; a count that fails adds 0.
            const int rows = job.source->scalar(QStringLiteral("SELECT COUNT(*) FROM (") + sql + QStringLiteral(") t"),
                                                {}, &ok).toInt();
            (i == 0 ? state.summary.volumes : state.summary.files) += ok ? rows : 0;
        }
        // The mover holds a pointer to this query, so changing its text is enough to set up the
        // next copy.
        query.SQL = sql;
        if (!mover.Execute())
            result.failedTables << BatchTableOfQuery(sql);
        progress.update(i + 1);
    }
    mover.Close();

    QList<QString> viewerDiscs;
    QList<QPair<QString, QString>> placed;  // (DID, disc name) for the PZM updates
    if (exportFiles) {
        // Ordering by the owning row keeps the files of one row together, so they are placed one
        // after another.
        const QString joined = QStringLiteral("Select a.DID, a.EXT, b.DID as tmp, b.TITLE as EFileTitle, b.KEYWORD as "
                                              "EFileKeyword from E_FILE%1 a , %2 b Where a.pid=b.did and a.STATUS=0 "
                                              "And a.PID In (%3) order by tmp")
                                   .arg(code, source.fileTable, built.fileKeys);
        // The rows are read whole before the loop: the fetches run statements on the same
        // connection, which a streamed read would hold.
        Query q(*job.source);
        std::vector<QVariant> cells;
        if (!q.open(joined) || !q.readRest(cells)) {
            MsgWarn(*job.prompter, QStringLiteral("打开电子文件索引表出错!"));
        } else {
            std::vector<FileRow> rows;
            // The cells lie row after row, five to a row: 10 cells give rows at 0 and 5, and the
            // loop ends at 10 because 15 is past the end.
            for (size_t i = 0; i + 5 <= cells.size(); i += 5)
                rows.push_back({cells[i].toString(), cells[i + 1].toString(), cells[i + 2].toString(),
                                cells[i + 3].toString(), cells[i + 4].toString()});
            result.efileRows = int(rows.size());
            progress.start(QString(), count + result.efileRows);
            progress.update(count);
            // The run carries on with the disc the state names, which may already hold files of an
            // earlier run.
            QString disc = QDir(job.exportDir).filePath(state.discName);
            takeDisc(job, disc, code, false);
            // The size is walked once when the disc is taken; each file placed adds its own.
            double size = FolderSize(disc);
            // Only the file folder counts here. A disc without electronic files takes its first
            // one whatever its size, so a file larger than the room does not leave an empty disc
            // behind.
            bool holdsFiles = FolderSize(QDir(disc).filePath(QStringLiteral("file"))) > 0;
            const double room = job.capacity - 45;
            ExportLog log(QDir(disc).filePath(QStringLiteral("ExportLog.txt")));
            bool stored = false;
            ExportAnswer same;
            // The right depends on the owning row, so it is asked once for each pid and remembered
            // for its other files.
            QHash<QString, bool> rights;
            for (size_t n = 0; n < rows.size(); ++n) {
                const FileRow& r = rows[n];
                QString target = DiscFilePath(disc, code, r.did, r.ext);
                int error = 0;
                if (target.isEmpty()) {
                    error = 3;  // a name that would leave the disc
                } else {
                    auto right = rights.find(r.pid);
                    if (right == rights.end())
                        right = rights.insert(r.pid, !job.mayDownload || job.mayDownload(source.fileTable, r.pid));
                    if (!*right) {
                        // A missing right is told apart from a failed fetch by its own code, which
                        // goes to the log.
                        error = 4;
                    } else if (!job.fetch(code, r.did, target, error) || error != 0) {
                        // A failed fetch may leave part of a file, which would take up room on the
                        // disc. A failure without a code of its own is recorded as 3.
                        QFile::remove(target);
                        if (error == 0)
                            error = 3;
                    }
                }
                if (error == 0) {
                    // The size is known only after the fetch, so the file is first written to the
                    // current disc and moved if it does not fit.
                    const double fileSize = double(QFileInfo(target).size());
                    // With a capacity of 700 the room is 655: at 650 MB a file of 5 MB stays,
                    // since 655 is not above 655, while one of 6 MB opens the next disc.
                    if (holdsFiles && double(WholeMegabytes(size + fileSize)) > room) {
                        // The disc is closed before the file that would not fit on it.
                        if (!WriteAutoIni(disc, state.summary, job.programDir, false))
                            MsgWarn(*job.prompter, QStringLiteral("auto.ini 写入失败：") + disc);
                        ++state.discNumber;
                        state.discName = DiscFolderName(state.discNumber);
                        disc = QDir(job.exportDir).filePath(state.discName);
                        takeDisc(job, disc, code, viewerOnEveryDisc);
                        if (viewerOnEveryDisc)
                            viewerDiscs << disc;
                        // Files refused from here on are logged on the new disc.
                        log = ExportLog(QDir(disc).filePath(QStringLiteral("ExportLog.txt")));
                        // Measured before the file is moved in, so that its bytes are added only
                        // once, below.
                        size = FolderSize(disc);
                        const QString moved = DiscFilePath(disc, code, r.did, r.ext);
                        // QFile::rename does not overwrite, so an older file of that name goes
                        // first. When the rename fails, the file is copied and the original
                        // removed.
                        QFile::remove(moved);
                        if (!QFile::rename(target, moved)) {
                            replaceFile(target, moved);
                            QFile::remove(target);
                        }
                        target = moved;
                    }
                    size += fileSize;
                    holdsFiles = true;
                    placed.append({r.did, state.discName});
                } else {
                    ExportAnswer answer = same;
                    if (!stored) {
                        // Without a confirm callback the default answer applies; it is not
                        // accepted, so the first refused file ends the loop.
                        answer = job.confirm ? job.confirm() : ExportAnswer{};
                        if (!answer.accepted) {
                            result.stopped = true;
                            // Leaves only the file loop: the files placed so far still get their
                            // disc names, and the discs their database.
                            break;
                        }
                        if (answer.sameForAll) {
                            // From now on this answer, including whether to log, is used for later
                            // failures without asking.
                            stored = true;
                            same = answer;
                        }
                    }
                    if (answer.choice == 1)
                        log.append({r.pid, r.title, r.keyword, r.did, r.ext, error});
                }
                ++state.summary.efiles;
                if (job.showStatus)
                    job.showStatus(QStringLiteral("当前处理:%1/%2 ; 电子文件共:%3MB")
                                       .arg(n + 1)
                                       .arg(rows.size())
                                       .arg(WholeMegabytes(size)),
                                   QStringLiteral("第%1张").arg(state.discNumber));
                progress.update(count + int(n) + 1);
            }
            // The disc names are written in one transaction after the loop, so no question is
            // asked while the working database is held for writing.
            if (!placed.isEmpty() && work.open(MakeConnectTarget(DbKind::Sqlite, connection, job.programDir))) {
                // By disc, a few hundred DIDs a statement: the table has no index on DID, so a
                // statement per file would read it once per file.
                work.begin();
                constexpr int kChunk = 500;
                // Files were placed disc by disc, so equal names stand together and each pass
                // takes one run of them: 1200 files on DISK1 and 30 on DISK2 make statements of
                // 500, 500, 200 and 30.
                for (qsizetype from = 0; from < placed.size();) {
                    const QString& name = placed.at(from).second;
                    // The disc name is bound first because pzm=? comes before the DID marks.
                    QVariantList binds{name};
                    QString marks;
                    qsizetype to = from;
                    while (to < placed.size() && placed.at(to).second == name && to - from < kChunk) {
                        binds << placed.at(to).first;
                        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
                        ++to;
                    }
                    work.exec(QStringLiteral("update E_FILE%1 set pzm=? where did in (%2)").arg(code, marks), binds);
                    from = to;
                }
                work.commit();
                work.close();
            }
            if (job.writeLog)
                job.writeLog(code, QStringLiteral("E_FILE") + code,
                             QStringLiteral("电子文件总数为：%1检索条件为：").arg(result.efileRows) + built.lastSearch);
        }
    }

    // The final database goes onto the last disc, every viewer disc and DISK1.
    const QString disk1 = DiscFolder(job.exportDir, 1);
    if (job.showStatus)
        job.showStatus(QStringLiteral("正在压缩数据库..."), QString());
    const QString current = QDir(job.exportDir).filePath(state.discName);
    // Copied only now, when the work file holds the disc names as well as the records.
    replaceFile(job.workFile, DiscDatabasePath(current));
    // The last disc carries the final database, so its summary goes with it.
    if (current != disk1 && !viewerDiscs.contains(current))
        WriteAutoIni(current, state.summary, job.programDir);
    if (!WriteAutoIni(disk1, state.summary, job.programDir))
        MsgWarn(*job.prompter, QStringLiteral("auto.ini 写入失败：") + disk1);
    // A viewer disc closed during the loop got its auto.ini with the totals of that moment; it is
    // written again with the final ones.
    for (const QString& d : std::as_const(viewerDiscs)) {
        replaceFile(job.workFile, DiscDatabasePath(d));
        WriteAutoIni(d, state.summary, job.programDir);
    }
    replaceFile(job.workFile, DiscDatabasePath(disk1));
    progress.finish();
    // Several statements can read the same table, and the message should name it once.
    result.failedTables.removeDuplicates();
    result.message = DiscAddDoneMessage(result.failedTables);
    job.prompter->message(QStringLiteral("光盘制作"), result.message, BoxIcon::Information);
    return result;
}

}  // namespace pelor
