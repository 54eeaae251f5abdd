// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordEFiles.h"

#include "core/EFileRights.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "efiles/store/RuleLayout.h"
#include "platform/FileCipher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>
#include <utility>
#include <vector>

namespace pelor {

namespace {

// A record number bound as a number where it is one (the columns are integers).
QVariant KeyValue(const QString& did)
{
    bool ok = false;
    const qlonglong n = did.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(did);
}

struct CodedRow {
    QString did;
    QString keyword;
    QString attached;
};

// The rows of a child table under pid, read whole before any fetch runs on the connection.
std::vector<CodedRow> ChildRows(Session& s, const QString& table, const QString& pid)
{
    std::vector<CodedRow> rows;
    Query q(s.db());
    if (!q.open(QStringLiteral("select * from ") + table + QStringLiteral(" where PID=? order by DID"), {KeyValue(pid)}))
        return rows;
    for (; !q.eof(); q.next())
        rows.push_back({q.text(QStringLiteral("DID")).trimmed(), q.text(QStringLiteral("KEYWORD")).trimmed(),
                        q.hasColumn(QStringLiteral("ATTACHED")) ? q.text(QStringLiteral("ATTACHED")).trimmed() : QString()});
    return rows;
}

// <folder>/<KEYWORD> made when missing; empty when it cannot be made.
QString CodedFolder(const QString& folder, const QString& keyword)
{
    const QString path = QDir(folder).filePath(PathComponent(keyword));
    return QDir().mkpath(path) ? path : QString();
}

}  // namespace

QList<EFileListItem> ListRecordEFiles(Session& s, const QString& libCode, const QString& recordDid, bool* ok)
{
    QList<EFileListItem> items;
    if (ok)
        *ok = false;
    if (!IsLibraryCode(libCode))
        return items;
    Query q(s.db());
    if (!q.open(QStringLiteral("SELECT * FROM E_FILE") + libCode + QStringLiteral(" WHERE PID=? AND STATUS=0 ORDER BY DID"),
                {KeyValue(recordDid)}))
        return items;
    if (ok)
        *ok = true;
    for (; !q.eof(); q.next())
        items << EFileListItem{q.text(QStringLiteral("TITLE")).trimmed(), q.text(QStringLiteral("EXT")).trimmed(),
                               q.text(QStringLiteral("PZM")).trimmed(), q.text(QStringLiteral("DID")).trimmed()};
    return items;
}

QString DownloadFileName(const QString& title, const QString& ext)
{
    QString e = ext.trimmed();
    if (e.startsWith(QLatin1Char('.')))
        e.remove(0, 1);
    return PathComponent(title.trimmed() + QLatin1Char('.') + e);
}

namespace {

// A record's stored files as a download names them: DID and file name, in DID order.
using RecordFiles = std::vector<std::pair<QString, QString>>;

// Reads the index rows the statement selects (bound to pid) into the run, listed by the record
// they belong to. Recycled files (STATUS other than 0) stay in the archive: the statements say so.
bool ReadIndexRows(Session& s, const QString& sql, const QString& pid, FetchRun& run,
                   std::map<QString, RecordFiles>& byRecord)
{
    Query q(s.db());
    if (!q.open(sql, {KeyValue(pid)}))
        return false;
    for (; !q.eof(); q.next()) {
        const QString did = q.text(QStringLiteral("DID")).trimmed();
        byRecord[q.text(QStringLiteral("PID")).trimmed()].emplace_back(
            did, DownloadFileName(q.text(QStringLiteral("TITLE")), q.text(QStringLiteral("EXT"))));
        run.rows[did] = StoredFileRowOf(q);
    }
    return true;
}

// Fetches the files into the folder under their names, from rows the run holds.
bool FetchRecordFiles(Session& s, const QString& libCode, const QString& folder, const RecordFiles& files,
                      FetchRun& run)
{
    const QString password = FileCipherPassword(s.programDir, CipherPassword::StoredFiles);
    bool all = true;
    for (const auto& [did, name] : files) {
        const QString target = QDir(folder).filePath(name);
        QString path = target;
        if (!FetchEFile(s, libCode, did, path, &run)) {
            all = false;
            ++run.failed;
            continue;
        }
        if (path == target)
            continue;
        // An encrypted file came under ENCRYPT_<name>: decrypt beside it and put it in place.
        const QString work = QDir(folder).filePath(QStringLiteral("temp_") + name);
        const bool decrypted = AESDecryptFile(path, work, password) != 0;
        QFile::remove(path);
        if (!decrypted) {
            QFile::remove(work);
            all = false;
            ++run.failed;
            continue;
        }
        QFile::remove(target);
        if (!QFile::rename(work, target)) {
            all = false;
            ++run.failed;
        }
    }
    return all;
}

}  // namespace

bool DownloadRecordEFiles(Session& s, const QString& recordDid, const QString& libCode, const QString& folder,
                          FetchRun* run)
{
    FetchRun own;
    if (!run)
        run = &own;
    if (!IsLibraryCode(libCode) || !QDir().mkpath(folder)) {
        ++run->failed;
        return false;
    }
    run->rows.clear();
    std::map<QString, RecordFiles> byRecord;
    if (!ReadIndexRows(s,
                       QStringLiteral("select * from e_file") + libCode +
                           QStringLiteral(" where PID=? and STATUS=0 order by DID"),
                       recordDid, *run, byRecord)) {
        ++run->failed;
        return false;
    }
    RecordFiles files;
    for (const auto& [pid, ofRecord] : byRecord)
        files.insert(files.end(), ofRecord.begin(), ofRecord.end());
    return FetchRecordFiles(s, libCode, folder, files, *run);
}

bool DownloadVolumeEFiles(Session& s, const QString& volumeDid, const QString& libCode, const QString& folder,
                          FetchRun* run)
{
    if (!IsLibraryCode(libCode))
        return true;
    const QString table = QStringLiteral("D_FILE") + libCode;
    FetchRun own;
    if (!run)
        run = &own;
    // The index rows of every file record of the volume in one statement, not one per record.
    run->rows.clear();
    std::map<QString, RecordFiles> byRecord;
    ReadIndexRows(s,
                  QStringLiteral("select * from e_file") + libCode + QStringLiteral(" where PID in (select DID from ") +
                      table + QStringLiteral(" where PID=?) and STATUS=0 order by PID, DID"),
                  volumeDid, *run, byRecord);
    for (const CodedRow& row : ChildRows(s, table, volumeDid)) {
        if (row.keyword.isEmpty() || row.attached != QLatin1String("1"))
            continue;
        if (!HasEFileRight(s, QStringLiteral("电子文件下载"), table, row.did, false, QStringLiteral("0"))) {
            MsgInfo(s.prompter, QStringLiteral("您没有权限下载该电子文件"));
            continue;
        }
        const QString target = CodedFolder(folder, row.keyword);
        const auto files = byRecord.find(row.did);
        if (files == byRecord.end())
            continue;
        if (target.isEmpty())
            run->failed += int(files->second.size());
        else
            FetchRecordFiles(s, libCode, target, files->second, *run);
    }
    return true;
}

bool DownloadProjectEFiles(Session& s, const QString& projectDid, const QString& libCode, const QString& folder,
                           FetchRun* given)
{
    if (!IsLibraryCode(libCode))
        return true;
    FetchRun own;
    FetchRun& run = given ? *given : own;
    for (const CodedRow& row : ChildRows(s, QStringLiteral("D_VOL") + libCode, projectDid)) {
        if (row.keyword.isEmpty())
            continue;
        const QString target = CodedFolder(folder, row.keyword);
        if (!target.isEmpty())
            DownloadVolumeEFiles(s, row.did, libCode, target, &run);
    }
    return true;
}

}  // namespace pelor
