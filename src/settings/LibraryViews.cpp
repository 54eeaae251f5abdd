// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/LibraryViews.h"

#include "core/RowNumbers.h"
#include "views/DefaultView.h"
#include "views/VfmText.h"
#include "views/ViewStorage.h"

namespace pelor {

using namespace views;

bool BringViewInLine(ViewContext& ctx)
{
    const QString code = ctx.CurLib.Code;
    const int kind = ctx.CurLib.LibType;
    if (!ViewExists(ctx, code, kind))
        return AutoCreateView(ctx, nullptr, ctx.ScreenHeight);
    const BoxAnswer answer = ctx.prompter().ask(QStringLiteral("提示"), QStringLiteral("要重新生成录入界面吗？"),
                                                BoxIcon::Question, BoxButtons::YesNo, BoxAnswer::No);
    if (answer == BoxAnswer::Yes)
        return DeleteView(ctx, code, kind) && AutoCreateView(ctx, nullptr, ctx.ScreenHeight);
    return RebuildViewSql(ctx, code, kind) && RefreshViewFields(ctx, code, kind);
}

ViewExport ExportLibraryView(ViewContext& ctx, QByteArray& bytes)
{
    const StoredView row = ReadStoredView(ctx, ViewTableName(ctx.CurLib.Code, ctx.CurLib.LibType));
    if (!row.queryOk)
        return ViewExport::Failed;
    if (!row.found)
        return ViewExport::NoView;
    bytes = row.isNull ? QByteArray() : row.vfm;
    return ViewExport::Written;
}

bool ImportLibraryView(ViewContext& ctx, const QByteArray& bytes)
{
    // Read as a view first, so that a file of another kind never replaces the stored view.
    TViewRecord view;
    view.ViewLibType = ctx.CurLib.LibType;
    view.Context = &ctx;
    TComponentList list;
    if (!ReadViewText(bytes, view, list, nullptr))
        return false;
    Database& db = ctx.db();
    const QString table = ViewTableName(ctx.CurLib.Code, ctx.CurLib.LibType);
    Transaction tx(db);
    if (!tx.ok())
        return false;
    const StoredView row = ReadStoredView(ctx, table, false);
    if (!row.queryOk)
        return false;
    bool stored = false;
    if (row.found) {
        stored = db.exec(QStringLiteral("UPDATE S_VFM SET VFM=? WHERE DID=?"), {bytes, row.did});
    } else {
        stored = InsertNumberedRow(db, QStringLiteral("S_VFM"), [&](int did) {
                     return db.exec(QStringLiteral("INSERT INTO S_VFM(DID,SRCTBL,VFM) VALUES(?,?,?)"),
                                    {did, table, bytes});
                 }) >= 0;
    }
    return stored && RebuildViewSql(ctx, ctx.CurLib.Code, ctx.CurLib.LibType) && tx.commit();
}

}  // namespace pelor
