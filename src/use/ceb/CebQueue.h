// SPDX-License-Identifier: GPL-3.0-or-later
// The client's side of the conversion queue USERS, shared with a conversion service outside the
// client: files are queued as rows of one batch (STATUS 0), the service stores each converted
// document in its row (STATUS 1), and the client, polling, writes every converted row of its
// batch to disk and deletes the row once the file is written whole.
#pragma once

#include <QString>
#include <QStringList>

namespace pelor {

class Database;
class Prompter;

class CebQueue {
public:
    CebQueue(Database& db, Prompter& prompter);

    // The lines the message area shows, in order.
    QStringList messages;

    // 单独转换: one file; its result goes to resultFile. Nothing happens unless both are given.
    // False after "数据库打开错!" (nothing queued).
    bool QueueSingle(const QString& sourceFile, const QString& resultFile);
    // 批量转换: every file below sourceFolder (subfolders too), each result as
    // <resultFolder>/<source base name>.ceb. Without a result folder nothing is queued, yet the
    // dialog waits. A file that cannot be read stops the queueing; the rows before it stay.
    bool QueueBatch(const QString& sourceFolder, const QString& resultFolder);

    // One tick of the poll. Waiting: the batch is not done yet (poll again); Finished: every
    // row was converted ("转换结束"); Failed: a statement failed ("数据库打开错!", stop polling).
    enum class Tick { Idle, Waiting, Finished, Failed };
    Tick Poll();

    int Batch() const { return m_batch; }
    bool Finished() const { return m_finished; }
    bool Waiting() const { return m_batch > 0 && !m_finished; }

    // Where a converted row goes: the single page's result file, or <folder>/<base>.ceb with the
    // base taken from the row's file name as one path component.
    static QString BatchResultPath(const QString& resultFolder, const QString& wjName);

private:
    bool openBatch(int& batch);
    bool queueFile(const QString& path, int batch, const QString& resultFolder);
    // Writes the bytes whole (a ".part" file renamed); false when it could not.
    static bool writeWhole(const QString& path, const QByteArray& bytes);
    void startWaiting(int batch);

    Database& m_db;
    Prompter& m_prompter;
    int m_batch = 0;
    bool m_finished = false;
    bool m_singleMode = true;
    QString m_resultFile;
    QString m_resultFolder;
};

}  // namespace pelor
