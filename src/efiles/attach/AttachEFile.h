// SPDX-License-Identifier: GPL-3.0-or-later
// Attaching local files to their records: each file is stored in the configuration's store
// (efiles/store) and described by one index row in E_FILE<c>, the run shown in the upload window
// and logged. The routines do not set the records' ATTACHED flag: every caller does.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace pelor {

struct Session;
class UploadProgress;

// A small picture of a file's first page for SWT (empty when none can be made).
using ThumbnailMaker = std::function<QByteArray(const QString& path)>;

struct AttachRequest {
    QString libCode;     // archive-type code, or "QT" + number for a document library
    QString configName;  // PZNAME of S_FWQPZ
    // Triples in order: record DID, local file path, title (empty: the file's name).
    QStringList list;
    ThumbnailMaker thumbnail;  // only for the thumbnail libraries; unset: no SWT
    bool writeLog = true;
    // The caller's own label and bar, when it has them.
    std::function<void(const QString&)> label;
    std::function<void(int)> bar;
};

// What a run did, for the callers that need more than the answer.
struct AttachOutcome {
    int attached = 0;  // index rows written
    int failed = 0;    // files that could not be stored or described
    int records = 0;   // the record counter of the log
};

// Attaches every file of the list and shows the closing message ("挂接成功.", "部分文件挂接成功."
// or "挂接失败,请检查文件服务器配置"); true when at least one file was attached.
bool AttachEFile(Session& s, const AttachRequest& r, UploadProgress& window, AttachOutcome* outcome = nullptr);
// The silent twin of the import wizards: no closing message, no thumbnail, the window shown but
// not advanced; true when at least one index row was written.
bool AttachEFilesBatch(Session& s, const AttachRequest& r, UploadProgress& window, AttachOutcome* outcome = nullptr);

// The table of a library's records: "W_" + code for codes beginning with "Q", "F" or "S", else
// "D_FILE" + code.
QString RecordTableOf(const QString& libCode);
// TITLE and EXT of a file as the index row keeps them: report.final.pdf gives "report.final" and
// "pdf" (the extension without its dot, the title without the last extension).
QString FileTitleOf(const QString& path);
QString FileExtOf(const QString& path);

}  // namespace pelor
