// SPDX-License-Identifier: GPL-3.0-or-later
#include "AttachEFile.h"

#include "AttachTexts.h"
#include "UploadProgress.h"
#include "core/DbRoutines.h"
#include "core/Messages.h"
#include "core/OperLog.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "efiles/store/FetchEFile.h"
#include "efiles/store/FileServerUpload.h"
#include "efiles/store/StoreConfig.h"
#include "efiles/store/StoreConnection.h"
#include "efiles/store/StoreEFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

namespace pelor {

namespace {

void LetQueuedRun()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// New index-row numbers: on a kind with number sequences a block for the rest of the run, taken
// once; elsewhere each row is numbered in its own short transaction under the table's lock.
class IndexRowNumbers {
public:
    IndexRowNumbers(Database& db, const QString& table, int wanted)
        : m_db(db), m_table(table), m_wanted(wanted),
          m_blocks(!db.dialect().numberSequence(table, QStringLiteral("DID")).isEmpty())
    {
    }
    // Writes the row through insert(number); false when no number could be had or it failed.
    bool insert(const std::function<bool(int)>& write)
    {
        if (m_blocks) {
            if (m_next < 0 || m_next >= m_end) {
                m_next = TakeRowNumbers(m_db, m_table, m_wanted);
                m_end = m_next + m_wanted;
            }
            if (m_next >= 0) {
                --m_wanted;
                if (write(m_next++))
                    return true;
                // A number another program took past the sequence: once more, numbered singly.
                if (m_db.lastFailure() != DbFailure::KeyCollision)
                    return false;
            }
        }
        return InsertNumberedRow(m_db, m_table, write) >= 0;
    }

private:
    Database& m_db;
    QString m_table;
    int m_wanted;
    bool m_blocks;
    int m_next = -1;
    int m_end = -1;
};

// Removes the stored copy of a file whose index row could not be written.
void RemoveStoredCopy(Session& s, const TFWQPZ& c, Database* store, const QString& storedName,
                      const QString& location)
{
    if (store) {
        if (IsPlainIdentifier(location))
            store->exec(QStringLiteral("DELETE FROM ") + location + QStringLiteral(" WHERE DID=?"),
                        {storedName.toInt()});
        return;
    }
    DeleteServerFile(s, c.name, storedName, location);
}

void WriteAttachLog(Session& s, const QString& libCode, int records, const QString& lastDid)
{
    const QString table = RecordTableOf(libCode);
    OperLogRow row;
    row.LibCode = libCode;
    row.SrcTEnName = table;
    if (records == 1) {
        if (IsPlainIdentifier(table))
            row.Title = s.db().scalar(QStringLiteral("Select TITLE from ") + table + QStringLiteral(" Where DID=?"),
                                      {lastDid.toInt()})
                            .toString();
        row.Detail = QStringLiteral("电子文件挂接");
        row.Operation = QStringLiteral("挂接");
    } else {
        row.Detail = QStringLiteral("电子文件批量挂接");
        row.Operation = QStringLiteral("批量挂接");
    }
    WriteOperLog(s, row);
}

bool Run(Session& s, const AttachRequest& r, UploadProgress& window, bool silent, AttachOutcome& out)
{
    Database& db = s.db();
    const QString indexTable = QStringLiteral("E_FILE") + r.libCode;
    UploadRun run;
    TFWQPZ c;
    bool stopped = false;
    Database* store = nullptr;
    if (!IsPlainIdentifier(indexTable) || !ReadStorageConfig(s, r.configName, c))
        stopped = true;
    else if (!c.isFileServer() && !(store = OpenStoreDatabase(s, c)))
        stopped = true;

    const int entries = int(r.list.size() / 3);
    if (!stopped && entries > 0) {
        window.open(int(double(r.list.size()) / 3 + 0.5), c.isFileServer());
        run.progress = [&window, started = false](qint64 done, qint64 total) mutable {
            if (!started || done == 0) {
                window.setByteTotal(total);
                started = true;
            }
            window.setBytesDone(done);
        };
        const QString user = StateOf(s).CurrentUser.UserCode;
        // The server's clock read once; each row's time follows it by the local clock.
        const QDateTime serverStart = GetServerTime(db, s.clock);
        QElapsedTimer since;
        since.start();
        IndexRowNumbers numbers(db, indexTable, entries);
        const QString columns = QStringLiteral(
            "INSERT INTO %1 (DID,PID,EFILENAME,TITLE,EXT,PZM,PATHNAME,EFILEDB,EFILEID,STATUS,ATTR,ATTREX,CREATOR,"
            "CREATETIME%2) VALUES (?,?,?,?,?,?,?,?,?,0,0,0,?,?%3)");
        const QString plain = columns.arg(indexTable, QString(), QString());
        const QString withPicture = columns.arg(indexTable, QStringLiteral(",SWT"), QStringLiteral(",?"));
        QString previousDid;
        for (int i = 0; i < entries && !stopped; ++i) {
            const QString did = r.list[3 * i].trimmed();
            const QString path = r.list[3 * i + 1];
            const QString title = r.list[3 * i + 2];
            const int n = i + 1;
            const QString fileName = QFileInfo(path).fileName();
            if (!silent)
                window.showFile(fileName, n);
            if (did != previousDid || i == 0)
                ++out.records;
            previousDid = did;
            if (r.bar)
                r.bar(0);
            if (r.label)
                r.label(fileName + QStringLiteral("(第 %1 个/总共 %2 个)").arg(n).arg(entries));
            QString storedName, location;
            if (!StoreEFile(s, run, storedName, location, c, path, r.libCode, did, store)) {
                ++out.failed;
                if (!silent)
                    window.setFilesDone(n);
                continue;
            }
            LetQueuedRun();
            QByteArray picture;
            if (!silent && r.thumbnail)
                picture = r.thumbnail(path);
            const QDateTime now = serverStart.addMSecs(since.elapsed());
            QVariantList binds{QVariant(),
                               did.toInt(),
                               store ? fileName : storedName,
                               title.isEmpty() ? FileTitleOf(path) : title,
                               FileExtOf(path),
                               c.name,
                               store ? QVariant() : QVariant(location),
                               store ? QVariant(location) : QVariant(),
                               store ? QVariant(storedName.toInt()) : QVariant(),
                               user,
                               db.bindable(now)};
            if (!picture.isEmpty())
                binds << picture;
            const QString& sql = picture.isEmpty() ? plain : withPicture;
            const bool written = numbers.insert([&](int number) {
                binds[0] = number;
                return db.exec(sql, binds);
            });
            if (!written) {
                // Without its row the stored copy could never be found again.
                RemoveStoredCopy(s, c, store, storedName, location);
                ++out.failed;
                stopped = true;
                break;
            }
            ++out.attached;
            if (!silent)
                window.setFilesDone(n);
            LetQueuedRun();
        }
        LetQueuedRun();
        window.close();
        if (r.writeLog && out.records > 0)
            WriteAttachLog(s, r.libCode, out.records, previousDid);
    }
    run.end();
    return out.attached > 0;
}

}  // namespace

QString RecordTableOf(const QString& libCode)
{
    const QChar first = libCode.isEmpty() ? QChar() : libCode.at(0).toUpper();
    if (first == u'Q' || first == u'F' || first == u'S')
        return QStringLiteral("W_") + libCode;
    return QStringLiteral("D_FILE") + libCode;
}

QString FileTitleOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QString FileExtOf(const QString& path)
{
    QString ext = FileExtension(QFileInfo(path).fileName());
    if (ext.startsWith(u'.'))
        ext.remove(0, 1);
    return ext;
}

bool AttachEFile(Session& s, const AttachRequest& r, UploadProgress& window, AttachOutcome* outcome)
{
    AttachOutcome out;
    const bool any = Run(s, r, window, false, out);
    if (outcome)
        *outcome = out;
    if (!any)
        MsgWarn(s.prompter, QString::fromUtf8(attachtexts::kAttachFailed));
    else if (out.failed == 0)
        MsgInfo(s.prompter, QString::fromUtf8(attachtexts::kAttachDone));
    else
        MsgInfo(s.prompter, QString::fromUtf8(attachtexts::kAttachPartly));
    return any;
}

bool AttachEFilesBatch(Session& s, const AttachRequest& r, UploadProgress& window, AttachOutcome* outcome)
{
    AttachOutcome out;
    const bool any = Run(s, r, window, true, out);
    if (outcome)
        *outcome = out;
    return any;
}

}  // namespace pelor
