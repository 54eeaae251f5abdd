// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewStorage.h"

#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "views/DefaultView.h"
#include "views/VfmText.h"
#include "views/VfmXml.h"
#include "views/ViewCatalogue.h"
#include "views/ViewMessages.h"

namespace pelor::views {

namespace {

// Storing a table's view is serialised between clients, so that the missing-row test and the
// insert that follows it see the same table.
constexpr qint64 kViewStoreLock = 7302626;


// A NULL column and an empty text both come back as an empty array, so callers take the difference
// from StoredView::isNull and not from the bytes.
QByteArray blobOf(const QVariant& v)
{
    return v.isNull() ? QByteArray() : v.toByteArray();
}

}  // namespace

StoredView ReadStoredView(ViewContext& ctx, const QString& table, bool withText)
{
    StoredView out;
    Query q(ctx.db());
    // The database works out VFMNULL itself, so the save, clear and exists paths learn whether a
    // view is there without fetching the text. ORDER BY DID makes the row with the lowest number
    // the one that counts if a table name occurs twice.
    const QString sql = QStringLiteral("SELECT DID,CASE WHEN VFM IS NULL THEN 1 ELSE 0 END AS VFMNULL")
                        + (withText ? QStringLiteral(",VFM") : QString())
                        + QStringLiteral(" FROM S_VFM WHERE ")
                        + ctx.session.dialect().equalsIgnoringCase(QStringLiteral("SRCTBL"))
                        + QStringLiteral(" ORDER BY DID");
    // An empty table name, which ViewTableName gives for a kind or code it rejects, runs no query
    // and looks to the caller like a query that failed.
    if (table.isEmpty() || !q.open(sql, {table}))
        return out;
    out.queryOk = true;
    // queryOk without found means the query ran and there is no row. LoadViewDef generates a
    // default view in exactly this state, so it must stay distinct from a failure.
    if (q.eof())
        return out;
    out.found = true;
    out.did = q.integer(QStringLiteral("DID"));
    out.isNull = q.integer(QStringLiteral("VFMNULL")) != 0;
    if (withText)
        out.vfm = blobOf(q.value(QStringLiteral("VFM")));
    return out;
}

bool LoadViewDef(ViewContext& ctx, const QString& code, int kind, TViewRecord& view,
                 TComponentList& list)
{
    Prompter& p = ctx.prompter();
    const QString table = ViewTableName(code, kind);
    StoredView stored = ReadStoredView(ctx, table);
    // A row whose text is NULL does not come in here: a view cleared by DeleteView is reported as
    // undefined further down and is not generated again.
    if (stored.queryOk && !stored.found) {
        // The context's current library is switched to the requested one before generation and
        // stays switched after this call; ChName keeps its old value.
        ctx.CurLib.Code = code;
        ctx.CurLib.HasPrj = ctx.CurLib.HasVol = ctx.CurLib.HasCatTable = false;
        ctx.CurLib.LibType = kind;
        AutoCreateView(ctx, nullptr, ctx.ScreenHeight);
        // The answer of the generation is not looked at; this second read decides whether there is
        // a view to load.
        stored = ReadStoredView(ctx, table);
    }
    if (!stored.queryOk || !stored.found) {
        MsgError(p, kViewCannotRead);
        return false;
    }
    if (stored.isNull) {
        MsgError(p, QStringLiteral("您还没有定义") + LibKindName(kind) + QStringLiteral("的录入界面！"));
        return false;
    }
    if (!view.Context)
        view.Context = &ctx;
    ReadViewText(stored.vfm, view, list, &p);
    return true;
}

bool SaveViewDef(ViewContext& ctx, const QString& code, int kind, TViewRecord& view,
                 const TComponentList& list, SaveMode mode)
{
    Prompter& p = ctx.prompter();
    const QString table = ViewTableName(code, kind);
    if (table.isEmpty()) {
        MsgError(p, QStringLiteral("写文件时发生故障，无法完成此项操作!"));
        return false;
    }
    // Both texts are built, and the field catalogue is read, before the transaction starts, which
    // keeps the time under the lock short.
    const QByteArray vfm = WriteViewText(view, list);
    const QByteArray xml = WriteViewXml(view, list, ReadFieldCatalogue(ctx, table));

    enum class Outcome { Stored, Kept, OpenFailed, NumberFailed, PostFailed };
    Database& db = ctx.db();
    // No box is shown while the transaction holds its lock: the outcome is told after it.
    const Outcome outcome = [&] {
        Transaction tx(db);
        if (!tx.ok() || !TakeLock(db, db.dialect().workLock(kViewStoreLock, QStringLiteral("S_VFM"))))
            return Outcome::OpenFailed;
        // The row is looked up under the lock, so the choice between UPDATE and INSERT holds until
        // the commit.
        const StoredView row = ReadStoredView(ctx, table, false);
        if (!row.queryOk)
            return Outcome::OpenFailed;
        if (row.found) {
            // A row with NULL text holds no view, so it is filled even in KeepStored mode.
            if (mode == SaveMode::KeepStored && !row.isNull)
                return Outcome::Kept;
            if (!db.exec(QStringLiteral("UPDATE S_VFM SET VFM=?,VFMXML=? WHERE DID=?"),
                         {vfm, xml, row.did}))
                return Outcome::PostFailed;
        } else {
            // Tells two failures apart when no number comes back: still false means the insert was
            // never tried, so no ID was obtained; true means the INSERT itself was reached.
            bool posted = false;
            const int did = InsertNumberedRow(db, QStringLiteral("S_VFM"), [&](int id) {
                posted = true;
                return db.exec(QStringLiteral("INSERT INTO S_VFM(DID,SRCTBL,VFM,VFMXML) VALUES(?,?,?,?)"),
                               {id, table, vfm, xml});
            });
            if (did < 0)
                return posted ? Outcome::PostFailed : Outcome::NumberFailed;
        }
        return tx.commit() ? Outcome::Stored : Outcome::PostFailed;
    }();
    switch (outcome) {
    case Outcome::OpenFailed: MsgError(p, QStringLiteral("录入界面信息库打开出错!")); return false;
    case Outcome::NumberFailed: MsgError(p, QStringLiteral("获取数据ID出错!")); return false;
    case Outcome::PostFailed: MsgError(p, kViewSaveFailed); return false;
    // Nothing was written, so the code fields still belong to the stored view and are not rebuilt.
    case Outcome::Kept: return true;
    case Outcome::Stored: break;
    }
    // The view is already committed here, so the outcome of the rebuild does not change the
    // answer.
    RebuildCodeFields(ctx, table);
    return true;
}

bool DeleteView(ViewContext& ctx, const QString& code, int kind)
{
    const QString table = ViewTableName(code, kind);
    Database& db = ctx.db();
    const StoredView row = ReadStoredView(ctx, table, false);
    // Having nothing to clear counts as success, and so does a lookup that fails; no message is
    // shown for either.
    if (!row.queryOk || !row.found || row.isNull)
        return true;
    // Matches by table name, so duplicate rows are cleared together, whereas SaveViewDef updates
    // one row by its DID.
    if (!db.exec(QStringLiteral("UPDATE S_VFM SET VFM=NULL WHERE ")
                     + db.dialect().equalsIgnoringCase(QStringLiteral("SRCTBL")),
                 {table})) {
        MsgError(ctx.prompter(), QStringLiteral("删除原界面定义时出错!"));
        return false;
    }
    return true;
}

bool ViewExists(ViewContext& ctx, const QString& code, int kind)
{
    const StoredView row = ReadStoredView(ctx, ViewTableName(code, kind), false);
    return row.queryOk && row.found && !row.isNull;
}

}  // namespace pelor::views
