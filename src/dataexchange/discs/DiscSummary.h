// SPDX-License-Identifier: GPL-3.0-or-later
// The two text files of a disc: auto.ini, the summary the viewer on the disc shows, and
// ExportLog.txt, the log of electronic files whose export failed.
#pragma once

#include <QString>

namespace pelor {

// The counts of a browser window's runs, accumulated over them.
struct DiscSummary {
    QString fondsNames;  // the fonds of the chosen catalogue nodes
    int volumes = 0;     // rows of the first record statement
    int files = 0;       // rows of the second record statement
    int efiles = 0;      // electronic-file rows handled so far
};

// The path written when 设置.ini names none.
inline constexpr const char* kDefaultDiscPath = "c:\\temp\\tempauto";

// Writes auto.ini of the disc folder, section "info", keys in their order: "全宗数" 1,
// "全宗名称" (left out for a disc closed by a split: withFondsNames false), "案卷数", "文件数",
// "原文数" (never above 文件数), "path" from [光盘文件路径] FilePath of 设置.ini in the program
// folder. False when the file cannot be written.
bool WriteAutoIni(const QString& discFolder, const DiscSummary& summary, const QString& programDir,
                  bool withFondsNames = true);

// One electronic file that did not reach the disc.
struct ExportFailure {
    QString recordKey;  // the record it belongs to (its DID), to tell one record from the next
    QString title;      // the record's TITLE and KEYWORD
    QString keyword;
    QString did;        // the electronic file's DID and EXT: the planned name DID.EXT
    QString ext;
    int code = 0;       // the fetch's error code: 1 no file in the database, 2 no connection to
                        // the file server, 3 not found on the server
};

// The export log of a run, appended to a block at a time (UTF-8); the title line of a record
// only when it differs from the last one logged.
class ExportLog {
public:
    explicit ExportLog(const QString& path) : m_path(path) {}
    QString path() const { return m_path; }
    // False when the file cannot be written.
    bool append(const ExportFailure& failure);

private:
    QString m_path;
    QString m_lastRecord;
    bool m_logged = false;
};

// The reason line of a fetch error code; empty for codes without one.
QString ExportFailureReason(int code);

}  // namespace pelor
