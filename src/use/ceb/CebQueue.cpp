// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/ceb/CebQueue.h"

#include "core/Database.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "efiles/store/RuleLayout.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace pelor {

namespace {

// Passes files through the USERS table: rows go in with the source bytes and STATUS 0, and rows
// with STATUS 1 are written to disk from their CEB column and then deleted. QueueSingle and
// QueueBatch take a batch number, insert the rows and call startWaiting, which gives Poll a batch
// to work on; before that Poll answers Idle. The mode and target stored while queueing decide
// where Poll writes. Progress lines gather in messages.
const QString kDbError = QStringLiteral("数据库打开错!");
const QString kAsking = QStringLiteral("正在向服务器申请处理");
const QString kWait = QStringLiteral("请等待...");
const QString kDone = QStringLiteral("转换结束");

QString folderOf(const QString& path) { return QDir::toNativeSeparators(QFileInfo(path).absolutePath()); }

}  // namespace

CebQueue::CebQueue(Database& db, Prompter& prompter) : m_db(db), m_prompter(prompter) {}

bool CebQueue::openBatch(int& batch)
{
    // The queue must be readable; the batch number comes from the allocator, so that two
    // clients queueing at once never share one.
    bool ok = false;
    m_db.row(QStringLiteral("SELECT MAX(DID) AS DID,MAX(PC) AS PC FROM USERS"), {}, &ok);
    if (!ok)
        return false;
    batch = TakeRowNumbers(m_db, QStringLiteral("USERS"), 1, QStringLiteral("PC"));
    return batch > 0;
}

// The file is read whole into memory before a row number is taken, so an unreadable file uses up
// none.
bool CebQueue::queueFile(const QString& path, int batch, const QString& resultFolder)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = file.readAll();
    // readAll returns the bytes it got even when reading breaks off, so this check keeps a
    // truncated file out of the queue.
    if (file.error() != QFileDevice::NoError)
        return false;
    const QFileInfo info(path);
    return InsertNumberedRow(m_db, QStringLiteral("USERS"), [&](int did) {
               return m_db.exec(QStringLiteral("INSERT INTO USERS(DID,WJNAME,WJ,WJPATH,CEBPATH,STATUS,PC) VALUES(?,?,?,?,?,0,?)"),
                                {did, info.fileName(), content, folderOf(path), resultFolder, batch});
           })
           > 0;
}

void CebQueue::startWaiting(int batch)
{
    m_batch = batch;
    messages << kAsking << kWait;
    // Poll sets this flag but never clears it, so without the reset a second batch would be
    // reported as Finished from its first tick.
    m_finished = false;
}

bool CebQueue::QueueSingle(const QString& sourceFile, const QString& resultFile)
{
    // True here means only that nothing failed: no row is queued and m_batch keeps its earlier
    // value.
    if (sourceFile.trimmed().isEmpty() || resultFile.trimmed().isEmpty())
        return true;
    int batch = 0;
    bool ok = false;
    {
        // The batch number and the single row are committed together, and the scope ends before
        // the error message is shown.
        Transaction tx(m_db);
        ok = openBatch(batch) && queueFile(sourceFile, batch, folderOf(resultFile)) && tx.commit();
        if (!ok)
            tx.rollback();
    }
    if (!ok) {
        MsgInfo(m_prompter, kDbError);
        return false;
    }
    m_singleMode = true;
    m_resultFile = resultFile;
    messages.clear();
    startWaiting(batch);
    return true;
}

bool CebQueue::QueueBatch(const QString& sourceFolder, const QString& resultFolder)
{
    int batch = 0;
    bool ok = false;
    {
        // Only the batch number belongs to this transaction; the files are queued one by one after
        // it has ended.
        Transaction tx(m_db);
        ok = openBatch(batch) && tx.commit();
    }
    if (!ok) {
        MsgInfo(m_prompter, kDbError);
        return false;
    }
    if (sourceFolder.trimmed().isEmpty())
        return true;
    if (!resultFolder.trimmed().isEmpty()) {
        QStringList files;
        QDirIterator it(sourceFolder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        // Directory iteration promises no order. Sorting makes the rows and messages follow the
        // paths, and settles which files come before one that stops the queueing.
        files.sort();
        for (const QString& path : std::as_const(files)) {
            // The path is listed before the file is read, so when queueing stops early the last
            // path shown is the file that failed.
            messages << QDir::toNativeSeparators(path);
            // Each file is committed as it is queued, so the rows before a failing file stay.
            if (!queueFile(path, batch, folderOf(path)))
                break;
        }
    }
    m_singleMode = false;
    m_resultFolder = resultFolder;
    startWaiting(batch);
    return true;
}

// For C:\in\report.v2.doc the result is report.v2.ceb in resultFolder: only the last extension is
// replaced and the source folders are dropped.
QString CebQueue::BatchResultPath(const QString& resultFolder, const QString& wjName)
{
    QString name = wjName.trimmed();
    // Outside Windows, QFileInfo takes a backslash as part of the name, so it is turned into a
    // separator first.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The name a row carries names a file inside the folder, never a way out of it.
    QString base = PathComponent(QFileInfo(name).completeBaseName());
    // A name such as .doc has nothing before its last dot, so the whole name is tried next and the
    // fixed word result last.
    if (base.isEmpty())
        base = PathComponent(name);
    if (base.isEmpty())
        base = QStringLiteral("result");
    return QDir(resultFolder).filePath(base + QStringLiteral(".ceb"));
}

// The bytes are collected in a .part file beside the target, so a failed write leaves an existing
// file at path untouched.
bool CebQueue::writeWhole(const QString& path, const QByteArray& bytes)
{
    const QString part = path + QStringLiteral(".part");
    QFile out(part);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // write may only fill a buffer, so a full disk can first show at flush; both must succeed
    // before the rename.
    const bool written = out.write(bytes) == bytes.size() && out.flush();
    out.close();
    if (!written || out.error() != QFileDevice::NoError) {
        QFile::remove(part);
        return false;
    }
    // QFile::rename does not overwrite, so an existing target has to be removed first.
    QFile::remove(path);
    if (!QFile::rename(part, path)) {
        QFile::remove(part);
        return false;
    }
    return true;
}

CebQueue::Tick CebQueue::Poll()
{
    if (m_batch <= 0)
        return Tick::Idle;
    bool ok = false;
    // Counted before the converted rows are read: a row converted in between is still collected in
    // this tick. In the opposite order it could be left behind while the batch is reported as
    // finished.
    const int waiting =
        m_db.scalar(QStringLiteral("SELECT COUNT(DID) FROM USERS WHERE STATUS=0 AND PC=?"), {m_batch}, &ok).toInt();
    if (!ok) {
        MsgInfo(m_prompter, kDbError);
        return Tick::Failed;
    }
    // A batch without rows also counts zero here and finishes on its first tick.
    if (waiting == 0) {
        messages << kDone;
        m_finished = true;
    }
    Query q(m_db);
    if (!q.open(QStringLiteral("SELECT DID,WJNAME,CEB FROM USERS WHERE STATUS=1 AND PC=? ORDER BY DID"), {m_batch})) {
        MsgInfo(m_prompter, kDbError);
        return Tick::Failed;
    }
    QList<qint64> collected;
    for (; !q.eof(); q.next()) {
        const QString path = m_singleMode ? m_resultFile
                                          : BatchResultPath(m_resultFolder, q.text(QStringLiteral("WJNAME")));
        // A row stays queued until its file is written whole.
        if (writeWhole(path, q.value(QStringLiteral("CEB")).toByteArray()))
            collected << q.value(QStringLiteral("DID")).toLongLong();
    }
    // The result set is closed before the deletes, so USERS is not changed while it is being read.
    q.close();
    // If a delete fails, the files already written stay on disk, and the remaining rows keep
    // STATUS 1, so another Poll would write them again.
    for (qint64 did : std::as_const(collected)) {
        if (!m_db.exec(QStringLiteral("DELETE FROM USERS WHERE DID=?"), {did})) {
            MsgInfo(m_prompter, kDbError);
            return Tick::Failed;
        }
    }
    return m_finished ? Tick::Finished : Tick::Waiting;
}

}  // namespace pelor
