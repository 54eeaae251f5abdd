// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/FileLibraries.h"

#include "core/DbRoutines.h"
#include "core/Messages.h"
#include "core/RowNumbers.h"
#include "core/schema/ArchiveTypeTables.h"
#include "core/schema/SchemaWork.h"

namespace pelor {

namespace {

// Adds, renames and deletes rows of W_WJKGL, which holds both libraries (TBLTYPE 0) and their
// categories (TBLTYPE is the DID of the library). Adding and editing trim the name, refuse an
// empty one and go through the same duplicate check before they write. A new library also gets an
// index table named after its DID, so the row has to be written first. Deleting takes the row, its
// categories and, for a library, its tables in one transaction. Failures are shown to the user
// through the session's prompter, and the functions answer false.
const QString kSameName = QStringLiteral("对不起，已经定义了相同的文件库名称!");

// -1 when the query failed.
int nameCount(Session& s, int tblType, const QString& name)
{
    // The count is kept within one TBLTYPE, so categories of libraries 3 and 5 may bear the same
    // name, while two categories of library 3 may not.
    bool ok = false;
    const int n = s.db().scalar(QStringLiteral("SELECT COUNT(*) FROM W_WJKGL WHERE TBLTYPE=? AND WJKMC=?"),
                                {tblType, name}, &ok).toInt();
    return ok ? n : -1;
}

// The name is free among the rows of its TBLTYPE; false with the message shown.
bool nameFree(Session& s, int tblType, const QString& name)
{
    const int n = nameCount(s, tblType, name);
    if (n < 0)
        MsgWarn(s.prompter, QStringLiteral("文件库管理信息表打开错!"));
    else if (n > 0)
        MsgInfo(s.prompter, kSameName);
    return n == 0;
}

// Builds the index table in a schema session of its own; AddFileLibrary calls it once the row has
// its DID. With DID 12 the table is E_FILEQT12.
bool makeIndexTable(Session& s, int did)
{
    SchemaWork work(s);
    if (!work.ok())
        return false;
    SchemaBuilder builder(work.session());
    const bool made = SchemaStep(work.session().db(), [&] {
        return CreateEFileIndexTable(builder, QStringLiteral("E_FILEQT") + QString::number(did));
    });
    // commit() stands first so that it also runs when the step failed; the answer is true only
    // when both succeeded.
    return work.commit() && made;
}

}  // namespace

bool AddFileLibrary(Session& s, int tblType, const QString& name, const QString& bz, FileLibraryRow& added,
                    bool* indexMade)
{
    const QString n = name.trimmed();
    if (n.isEmpty()) {
        MsgInfo(s.prompter, QStringLiteral("请输入文件库名称!"));
        return false;
    }
    if (!nameFree(s, tblType, n))
        return false;
    Database& db = s.db();
    const QString remark = bz.trimmed();
    // The lambda receives the DID to use and must insert exactly that number; a negative result
    // means that no row was added.
    const int did = InsertNumberedRow(db, QStringLiteral("W_WJKGL"), [&](int d) {
        return db.exec(QStringLiteral("INSERT INTO W_WJKGL(DID,TBLTYPE,WJKMC,BZ) VALUES(?,?,?,?)"),
                       {d, tblType, n, remark});
    });
    if (did < 0) {
        MsgWarn(s.prompter, QStringLiteral("保存信息出错，添加失败!"));
        return false;
    }
    added = {did, tblType, n, remark};
    // A category needs no index table, so it reports *indexMade as true.
    bool made = true;
    if (tblType == 0) {
        made = makeIndexTable(s, did);
        if (!made)
            MsgWarn(s.prompter, QStringLiteral("创建电子文件信息库出错!"));
    }
    if (indexMade)
        *indexMade = made;
    return true;
}

bool EditFileLibrary(Session& s, int tblType, const QString& oldName, const QString& name, const QString& bz)
{
    const QString n = name.trimmed();
    if (n.isEmpty()) {
        MsgInfo(s.prompter, QStringLiteral("请输入文件库名称!"));
        return false;
    }
    // An unchanged name skips the check, because the count would find the row being edited and
    // refuse it. A changed remark can thus be saved alone.
    if (n != oldName && !nameFree(s, tblType, n))
        return false;
    Database& db = s.db();
    bool ok = false;
    const QVariant did = db.scalar(QStringLiteral("SELECT DID FROM W_WJKGL WHERE TBLTYPE=? AND WJKMC=?"),
                                   {tblType, oldName}, &ok);
    // No row under the old name means that it was renamed or deleted since the dialog opened; a
    // failed query gives the same message.
    if (!ok || !did.isValid()) {
        MsgWarn(s.prompter, QStringLiteral("对不起，该文件库可能已被删除!"));
        return false;
    }
    // The update goes by DID, and a count other than 1 is a failure: with 0 the row vanished after
    // the lookup above.
    if (db.execCount(QStringLiteral("UPDATE W_WJKGL SET TBLTYPE=?,WJKMC=?,BZ=? WHERE DID=?"),
                     {tblType, n, bz.trimmed(), did}) != 1) {
        MsgWarn(s.prompter, QStringLiteral("保存信息出错，修改失败!"));
        return false;
    }
    return true;
}

bool DeleteFileLibrary(Session& s, const FileLibraryRow& row)
{
    if (!MsgAsk(s.prompter, QStringLiteral("删除文件库将会删除其所有关联数据信息，确认要继续吗?")))
        return false;
    Database& db = s.db();
    // The transaction begins after the question, so none stays open while the user decides.
    Transaction tx(db);
    // Deleting library 5 removes row 5 and each row whose TBLTYPE is 5, its categories.
    bool ok = tx.ok() && db.exec(QStringLiteral("DELETE FROM W_WJKGL WHERE DID=? OR TBLTYPE=?"), {row.Did, row.Did});
    // For library 12 the tables are E_FILEQT12, W_QT12, F_E_FILEQT12 and F_W_QT12. The results of
    // the drops are not looked at, but a failed delete from S_VFM undoes the whole deletion.
    if (ok && row.TblType == 0) {
        const QString n = QString::number(row.Did);
        // Each drop runs in a savepoint of its own, so a table that is missing (on PostgreSQL an
        // error that would spoil the transaction) does not end the deletion.
        for (const QString& t : {QStringLiteral("E_FILEQT") + n, QStringLiteral("W_QT") + n,
                                 QStringLiteral("F_E_FILEQT") + n, QStringLiteral("F_W_QT") + n})
            DropTable(db, t);
        ok = db.exec(QStringLiteral("DELETE FROM S_VFM WHERE SRCTBL=?"), {FileLibraryTable(row.Did)});
    }
    // commit() is tried only when each checked step succeeded; a failed commit ends in the same
    // rollback and message.
    if (!ok || !tx.commit()) {
        tx.rollback();
        MsgWarn(s.prompter, QStringLiteral("删除失败!"));
        return false;
    }
    MsgInfo(s.prompter, QStringLiteral("删除成功!"));
    return true;
}

}  // namespace pelor
