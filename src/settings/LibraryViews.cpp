// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/LibraryViews.h"

#include "core/FieldLengths.h"
#include "core/RowNumbers.h"
#include "views/DefaultView.h"
#include "views/VfmText.h"
#include "views/ViewStorage.h"

#include <QFile>

namespace pelor {

using namespace views;

// Keeps the stored data-entry view of the library in ctx.CurLib usable after its table changed,
// and moves the view's text out to and in from bytes. An import takes two steps: ReadViewFile
// bounds the file and looks at its head, then ImportLibraryView parses the bytes, checks them and
// writes them to S_VFM in a transaction. A refreshed view and an imported one both pass through
// RebuildViewSql, so that their query block fits the table as it is now.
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
    // A failed query and a missing row are told apart, and bytes is left untouched in both cases.
    if (!row.queryOk)
        return ViewExport::Failed;
    if (!row.found)
        return ViewExport::NoView;
    // A null VFM still counts as Written; bytes is emptied so that no earlier content stays in it.
    bytes = row.isNull ? QByteArray() : row.vfm;
    return ViewExport::Written;
}

namespace {

const QString kNotAView = QStringLiteral("文件不是录入界面文件");

// Whether the head of a file begins a view text: blanks and line ends, then VERSION or DIALOG
// as a word.
bool beginsViewText(const QByteArray& head)
{
    qsizetype at = 0;
    while (at < head.size() && (head[at] == ' ' || head[at] == '\r' || head[at] == '\n'))
        ++at;
    // The byte after the word decides as well: "VERSION 5" passes, "VERSIONS" does not. With
    // "\r\nDialog x" at is 2 and after is 8, where the blank ends the word. A head that stops
    // right after the word passes too.
    for (const QByteArray word : {QByteArray("VERSION"), QByteArray("DIALOG")}) {
        const QByteArray here = head.mid(at, word.size());
        const qsizetype after = at + word.size();
        if (here.compare(word, Qt::CaseInsensitive) == 0
            && (after >= head.size() || head[after] == ' ' || head[after] == '\r' || head[after] == '\n'))
            return true;
    }
    return false;
}

}  // namespace

bool ReadViewFile(const QString& path, QByteArray& bytes, QString* reason)
{
    QString ignored;
    QString& why = reason ? *reason : ignored;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("无法打开文件:") + file.errorString();
        return false;
    }
    if (file.size() > kMaxViewFileBytes) {
        why = QStringLiteral("文件大于%1 MB，不是录入界面文件").arg(kMaxViewFileBytes / (1024 * 1024));
        return false;
    }
    // Peeking leaves the read position at the start, so the read below still returns the whole
    // file.
    if (!beginsViewText(file.peek(256))) {
        why = kNotAView;
        return false;
    }
    // Read no further than the bound, should the file grow meanwhile.
    bytes = file.read(kMaxViewFileBytes + 1);
    // The one extra byte makes an overrun visible: a file of exactly 4194304 bytes passes, while
    // one that grew yields 4194305 and is refused.
    if (bytes.size() > kMaxViewFileBytes) {
        why = QStringLiteral("文件大于%1 MB，不是录入界面文件").arg(kMaxViewFileBytes / (1024 * 1024));
        return false;
    }
    return true;
}

bool ImportLibraryView(ViewContext& ctx, const QByteArray& bytes, QString* reason)
{
    QString ignored;
    QString& why = reason ? *reason : ignored;
    // Read as a view first, so that a file of another kind never replaces the stored view.
    TViewRecord view;
    view.ViewLibType = ctx.CurLib.LibType;
    view.Context = &ctx;
    TComponentList list;
    if (!ReadViewText(bytes, view, list, nullptr)) {
        why = kVfmFormatError;
        return false;
    }
    Database& db = ctx.db();
    const QString table = ViewTableName(ctx.CurLib.Code, ctx.CurLib.LibType);
    // The row's values as every import checks them (the view text itself has no length).
    FieldLengths lengths;
    if (lengths.read(db, QStringLiteral("S_VFM"))) {
        if (const auto fault = lengths.check({QStringLiteral("SRCTBL"), QStringLiteral("VFM")}, {table, bytes})) {
            why = FieldFaultMessage(*fault);
            return false;
        }
    }
    Transaction tx(db);
    // The error text is taken at once, before another database call can replace it.
    auto failed = [&] {
        why = db.lastError();
        return false;
    };
    if (!tx.ok())
        return failed();
    // Read inside the transaction, since row.did picks the row to update and row.found chooses
    // between update and insert.
    const StoredView row = ReadStoredView(ctx, table, false);
    if (!row.queryOk)
        return failed();
    bool stored = false;
    if (row.found) {
        stored = db.exec(QStringLiteral("UPDATE S_VFM SET VFM=? WHERE DID=?"), {bytes, row.did});
    } else {
        stored = InsertNumberedRow(db, QStringLiteral("S_VFM"), [&](int did) {
                     return db.exec(QStringLiteral("INSERT INTO S_VFM(DID,SRCTBL,VFM) VALUES(?,?,?)"),
                                    {did, table, bytes});
                 }) >= 0;
    }
    // The rebuild needs the new text to be stored already, and the commit comes last, so text and
    // query block take effect together.
    if (stored && RebuildViewSql(ctx, ctx.CurLib.Code, ctx.CurLib.LibType) && tx.commit())
        return true;
    return failed();
}

}  // namespace pelor
