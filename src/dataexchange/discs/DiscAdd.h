// SPDX-License-Identifier: GPL-3.0-or-later
// "加入光盘" of the disc-package browser without its window: the record statements of the
// browser's show mode copied into the working database, and on request the electronic files
// fetched onto the disc folders, a new disc taken before a file that would not fit.
#pragma once

#include "dataexchange/discs/DiscSummary.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace pelor {

class Database;
class Progress;
class Prompter;

// Sum of the sizes of the files under the folder, in bytes; 0 when it cannot be listed.
double FolderSize(const QString& folder);

// Whole MB of a size in bytes, halves to the even number.
qint64 WholeMegabytes(double bytes);

// What the browser shows when the action runs.
struct DiscRecordSource {
    QString showMode;  // "10", "11", "01", "00"
    int typeCode = 0;
    QString projectTable, volumeTable, fileTable;
    QString projectLimit, volumeLimit, fileLimit;     // the grids' Alimit
    QString projectSearch, volumeSearch, fileSearch;  // the grids' search conditions
    QString lastSearch;                               // the last search condition of the browser
    QList<qint64> nodeChain;                          // DIDs from the chosen node up to its root
};

struct DiscStatements {
    QStringList statements;  // record statements, E when asked, the catalogue statement last
    QString fileKeys;        // F*: the DIDs of the file rows
    QString lastSearch;      // the last search condition after the statements (cleared by "11")
};

// The statements of a show mode; empty conditions count as "1=1".
DiscStatements BuildDiscStatements(const DiscRecordSource& source, bool exportFiles);

// The question asked when a file did not reach the disc.
struct ExportAnswer {
    bool accepted = false;  // false: 退出 or the close box
    int choice = 0;         // 0 continue, 1 continue and log
    bool sameForAll = false;
};

// The export state of one browser, kept over its runs.
struct DiscExportState {
    int discNumber = 1;
    QString discName = QStringLiteral("DISK1");
    DiscSummary summary;
};

struct DiscAddJob {
    Database* source = nullptr;  // the shared connection
    Prompter* prompter = nullptr;
    QString programDir;
    QString exportDir;
    QString workFile;  // the browser's working database (kept after the run)
    double capacity = 0;
    // The fonds name the chosen node brings: its parent's text, or its own at the top level.
    QString fondsName;
    // The fetch of one file to its place (FetchEFileQuiet in the program): false or a non-zero
    // code when it failed.
    std::function<bool(const QString& code, const QString& did, const QString& path, int& error)> fetch;
    // Whether the user may download the files of this file row (check only).
    std::function<bool(const QString& fileTable, const QString& did)> mayDownload;
    std::function<ExportAnswer()> confirm;
    // The progress window's two lines: the status and the disc ("第n张"; empty keeps it).
    std::function<void(const QString& status, const QString& disc)> showStatus;
    // Writes the S_LOG row of the run (WriteOperLog in the program).
    std::function<bool(const QString& libCode, const QString& table, const QString& detail)> writeLog;
};

struct DiscAddResult {
    bool ok = false;  // false: the working database could not be opened
    QStringList failedTables;
    int efileRows = 0;  // rows of the electronic-file query
    bool stopped = false;  // 退出 ended the file loop
    QString message;  // the closing message shown
};

// The whole action after the questions (export files, viewer on every disc). The state grows.
DiscAddResult AddToDisc(const DiscAddJob& job, DiscRecordSource source, bool exportFiles, bool viewerOnEveryDisc,
                        DiscExportState& state, Progress& progress);

// The closing message: "数据导出及分盘操作完成。" and the tables whose copy failed.
QString DiscAddDoneMessage(const QStringList& failedTables);

}  // namespace pelor
