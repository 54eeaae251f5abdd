// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/editor/EditorFiles.h"

#include "archive/editor/EditorTexts.h"
#include "archive/editor/RecordEditor.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/DbRoutines.h"
#include "core/EFileRights.h"
#include "core/FunctionRights.h"
#include "core/Messages.h"
#include "core/OperLog.h"
#include "core/Query.h"
#include "core/RecycleBin.h"
#include "core/UserState.h"
#include "efiles/attach/AttachEFile.h"
#include "efiles/links/RecordEFiles.h"

namespace pelor {

namespace t = editortexts;

// Works on the electronic files of the row the editor shows, whose index rows lie in E_FILE plus
// the type code and point to their record by PID. MayAttach makes sure the row is stored before
// files are tied to it, and MarkAttached keeps the record's own ATTACHED in step with them. Delete
// does the asking and telling, while deleteOnce does the database work and reports by an Outcome.
// Open and Preview announce themselves to the editor with CacheUsed before they fetch a file to
// the cache.
QString EditorFiles::fileTable() const { return QStringLiteral("E_FILE") + m_e.TypeCode; }

QString EditorFiles::rowAttr() const { return m_e.CurrentText(QStringLiteral("ATTR")); }

QList<EFileListItem> EditorFiles::List()
{
    const QString did = m_e.CurrentDid();
    if (did.isEmpty())
        return {};
    bool ok = true;
    QList<EFileListItem> items = ListRecordEFiles(m_e.session(), m_e.TypeCode, did, &ok);
    // The message does not alter the answer: the caller gets whatever list came back and learns of
    // the failure only through the prompter.
    if (!ok)
        MsgInfo(m_e.session().prompter, t::kIndexOpenError);
    return items;
}

bool EditorFiles::MayAttach(bool checkServers)
{
    Session& s = m_e.session();
    if (!HasFunctionRight(s, StateOf(s).CurrentUser.DID, t::kAttachRight, kAnyLibrary)) {
        MsgInfo(s.prompter, t::kNoRight);
        return false;
    }
    // An unreadable server table and an empty one stop the attaching with different messages; a
    // single row is enough to go on.
    if (checkServers) {
        Query q(s.db());
        if (!q.open(QStringLiteral("SELECT * FROM S_FWQPZ"))) {
            MsgInfo(s.prompter, t::kCheckServers);
            return false;
        }
        if (q.eof()) {
            MsgInfo(s.prompter, t::kNoServers);
            return false;
        }
    }
    // Files belong to a stored row.
    if (m_e.grid().Adq().inserting()) {
        // Save returns true at once while Modified is false, so an untouched new row has to be
        // marked first or it would stay unstored without an error.
        if (!m_e.Modified)
            m_e.MarkModified();
        if (!m_e.Save(true))
            return false;
    }
    // Even after a save the files need a DID to be tied to; without one the answer is false and no
    // further message appears.
    return !m_e.CurrentDid().isEmpty();
}

bool EditorFiles::MarkAttached()
{
    GridDataSet& q = m_e.grid().Adq();
    const QString column = m_e.grid().ResultName(QStringLiteral("ATTACHED"));
    if (column.isEmpty() || !q.isOpen())
        return false;
    // A row already in edit is not put into edit again; post then writes its other pending values
    // along with the mark.
    if (!q.editing())
        q.edit();
    q.setValue(column, 1);
    return q.post();
}

bool EditorFiles::AttachScannedPages(const QStringList& pages, const QString& configName, UploadProgress& window)
{
    if (pages.isEmpty())
        return false;
    AttachRequest r;
    r.libCode = m_e.TypeCode;
    r.configName = configName;
    const QString did = m_e.CurrentDid();
    // The request's list is flat, three entries to a page: record DID, page path and an empty
    // string. Two pages make six entries, so none may be left out.
    for (const QString& page : pages)
        r.list << did << page << QString();
    if (!AttachEFile(m_e.session(), r, window))
        return false;
    // The answer tells of the attached files, so it stays true when the mark could not be set.
    MarkAttached();
    return true;
}

// One attempt at the deletion. Any return before the commit leaves the transaction to be undone as
// tx goes out of scope, so the files' STATUS, the mark, the log row and the recycle-bin rows stand
// or fall together.
EditorFiles::Outcome EditorFiles::deleteOnce(const QStringList& dids, const QString& lastTitle, bool withRecycle)
{
    Session& s = m_e.session();
    Database& db = s.db();
    ArchiveGrid& grid = m_e.grid();
    const QString files = fileTable();
    const QString table = grid.Tbname();
    // Table names cannot be bound as parameters and are joined into the SQL text, so both must be
    // plain identifiers before the first statement.
    if (!IsPlainIdentifier(files) || !IsPlainIdentifier(table))
        return Outcome::IndexError;
    // The recycle-bin rows are of the grid's selection: the row shown.
    grid.MarkCurrentOnly();
    Transaction tx(db);
    if (!tx.ok())
        return Outcome::Failed;
    for (const QString& did : dids) {
        Query row(db);
        // An UPDATE that meets no row is not an error, so each DID is looked up first; one missing
        // file ends the whole attempt as Gone.
        if (!row.open(QStringLiteral("SELECT DID FROM ") + files + QStringLiteral(" WHERE DID=?"), {did.toLongLong()}))
            return Outcome::IndexError;
        if (row.eof())
            return Outcome::Gone;
        if (!db.exec(QStringLiteral("UPDATE ") + files + QStringLiteral(" SET STATUS=1 WHERE DID=?"), {did.toLongLong()}))
            return Outcome::Failed;
    }
    const QString record = m_e.CurrentDid();
    // Counted inside the transaction, after the updates, so the files just deleted are already
    // out. With three live files, deleting two leaves 1 and ATTACHED stays; deleting all three
    // leaves 0 and it is cleared.
    const QVariant left = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + files + QStringLiteral(" WHERE PID=? AND STATUS=0"),
                                    {record.toLongLong()});
    // An invalid value is a failed query. Without this test toInt would turn it into 0 and the
    // mark would be cleared by mistake.
    if (!left.isValid())
        return Outcome::Failed;
    if (left.toInt() == 0 && m_e.CurrentText(QStringLiteral("ATTACHED")) == QLatin1String("1")
        && !db.exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ATTACHED=0 WHERE DID=?"), {record.toLongLong()}))
        return Outcome::Failed;
    OperLogRow log;
    log.LibCode = m_e.TypeCode;
    log.SrcTEnName = table;
    log.Detail = t::kDeleteFileOperation;
    log.Operation = t::kDeleteFileOperation;
    log.Title = lastTitle;
    log.Keyword = m_e.CurrentText(QStringLiteral("KEYWORD"));
    if (!WriteOperLog(s, log))
        return Outcome::Failed;
    // Has an outcome of its own, apart from Failed, because Delete may repeat the attempt without
    // this step.
    if (withRecycle
        && !WriteGridRecycleBin(s, &grid.Access(), t::kDeleteFileOperation, m_e.TypeCode, QString(), QString(), table,
                                StateOf(s).CurrentUser.UserCode, QString()))
        return Outcome::RecycleFailed;
    return tx.commit() ? Outcome::Done : Outcome::Failed;
}

bool EditorFiles::Delete(const QStringList& dids, const QString& lastTitle)
{
    Session& s = m_e.session();
    if (dids.isEmpty())
        return false;
    if (!HasFunctionRight(s, StateOf(s).CurrentUser.DID, t::kDeleteFileRight, kAnyLibrary)) {
        MsgInfo(s.prompter, t::kNoRight);
        return false;
    }
    if (!MsgAsk(s.prompter, t::kAskDeleteFile))
        return false;
    Outcome outcome = deleteOnce(dids, lastTitle, true);
    // Asked once the transaction was undone; yes deletes without the recycle-bin rows.
    if (outcome == Outcome::RecycleFailed && MsgAsk(s.prompter, t::kRecycleFailed))
        outcome = deleteOnce(dids, lastTitle, false);
    switch (outcome) {
    case Outcome::Done: break;
    case Outcome::Gone: MsgInfo(s.prompter, t::kFileGone); return false;
    case Outcome::Failed: MsgInfo(s.prompter, t::kDeleteFileError); return false;
    case Outcome::IndexError: MsgInfo(s.prompter, t::kIndexOpenError); return false;
    // Reached only when the user declined to go on without the recycle bin, as the second attempt
    // never writes to it; the question has already told of the failure.
    case Outcome::RecycleFailed: return false;
    }
    // The grid shows the row's ATTACHED as stored.
    ArchiveGrid& grid = m_e.grid();
    // Taken before the refresh so that the grid returns to the same row afterwards; that row is
    // then marked again as the only selected one.
    const GridDataSet::Bookmark at = grid.Adq().bookmark();
    grid.RefreshData();
    grid.Adq().gotoBookmark(at);
    grid.MarkCurrentOnly();
    return true;
}

bool EditorFiles::Rename(const QString& did, const QString& title)
{
    const QString files = fileTable();
    if (!IsPlainIdentifier(files))
        return false;
    return m_e.session().db().exec(QStringLiteral("UPDATE ") + files + QStringLiteral(" SET TITLE=? WHERE DID=?"),
                                   {title, did.toLongLong()});
}

QString EditorFiles::Open(const EFileListItem& item, bool& download)
{
    Session& s = m_e.session();
    download = false;
    const QString table = m_e.grid().Tbname();
    // A table with "QT" in its name, in either case, opens nothing here and gives no message,
    // whereas Preview lets such a table through without asking for the browse right.
    if (table.contains(QLatin1String("QT"), Qt::CaseInsensitive))
        return {};
    const QString did = m_e.CurrentDid();
    if (!HasEFileRight(s, QStringLiteral("电子文件浏览"), table, did, false, rowAttr())) {
        MsgInfo(s.prompter, t::kNoBrowseRight);
        return {};
    }
    // Asked apart from the browse right: a user with browsing alone still gets the file, with
    // download left false.
    download = HasEFileRight(s, QStringLiteral("电子文件下载"), table, did, false, rowAttr());
    m_e.CacheUsed();
    return FetchEFileToCache(s, &item, m_e.TypeCode);
}

QString EditorFiles::Preview(const EFileListItem& item)
{
    Session& s = m_e.session();
    const QString table = m_e.grid().Tbname();
    // A refusal is silent here, unlike in Open: the caller sees just the empty path.
    if (!table.contains(QLatin1String("QT"), Qt::CaseInsensitive)
        && !HasEFileRight(s, QStringLiteral("电子文件浏览"), table, m_e.CurrentDid(), true, rowAttr()))
        return {};
    m_e.CacheUsed();
    return FetchEFileToCache(s, &item, m_e.TypeCode);
}

}  // namespace pelor
