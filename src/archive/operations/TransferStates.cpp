// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/operations/TransferStates.h"

#include "archive/workspace/ArchiveWorkspace.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/LogicalDelete.h"
#include "core/Messages.h"
#include "core/Session.h"

#include <QStringList>

#include <optional>

namespace pelor {

namespace {

struct StepTexts {
    const char* set;
    const char* condition;
    const char* failure;
};

StepTexts textsOf(TransferStep step)
{
    switch (step) {
    case TransferStep::Transfer:
        return {"Set ATTREX=1", "ATTREX=2", "移交失败！"};
    case TransferStep::Receive:
        return {"Set ATTREX=0", "ATTREX=1", "接收失败！"};
    case TransferStep::Return:
        return {"Set ATTREX=2", "1=1", "打回失败！"};
    case TransferStep::ReturnToCollection:
        break;
    }
    return {"Set ATTR=1", "ATTR=0", "打回失败！"};
}

// The selected rows' DIDs as "(1,2,...)"; DIDs are integers, so the list is safe to splice.
QString selectedDidList(ArchiveGrid& grid)
{
    QStringList dids;
    grid.ForEachMarkedKey([&](GridDataSet::Bookmark key) {
        dids << QString::number(key);
        return true;
    });
    return QLatin1Char('(') + dids.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Rows of a distinct select (counted by the server); -1 when the query failed.
int distinctCount(Database& db, const QString& select)
{
    bool ok = false;
    const QVariant n = db.scalar(QStringLiteral("Select Count(*) from (") + select + QStringLiteral(") T"), {}, &ok);
    return ok ? n.toInt() : -1;
}

// The former current row's DID, to find it again after the reload.
QVariant currentDid(ArchiveGrid& grid)
{
    const QString column = grid.ResultName(QStringLiteral("DID"));
    return column.isEmpty() ? QVariant() : grid.Adq().value(column);
}

void reloadAt(ArchiveGrid& grid, const QVariant& did)
{
    grid.RefreshData();
    const QString column = grid.ResultName(QStringLiteral("DID"));
    if (!column.isEmpty() && did.isValid() && !did.isNull())
        grid.Adq().locate(column, did);
}

// The reason written into each selected row through the grid, so its save steps run.
bool writeReasons(ArchiveGrid& grid, const QString& column, const QString& reason)
{
    QList<GridDataSet::Bookmark> keys;
    grid.ForEachMarkedKey([&](GridDataSet::Bookmark key) {
        keys << key;
        return true;
    });
    GridDataSet& q = grid.Adq();
    for (GridDataSet::Bookmark key : keys) {
        if (!q.gotoBookmark(key))
            return false;
        if (!q.editing())
            q.edit();
        if (!q.setValue(column, reason) || !q.post())
            return false;
    }
    return true;
}

}  // namespace

bool ConfirmEmptyChildren(Session& session, ArchiveGrid& grid, int typeCode, TransferStep step)
{
    const bool back = step == TransferStep::ReturnToCollection;
    const QString code = QString::number(typeCode);
    const QString vol = QStringLiteral("D_VOL") + code;
    const QString file = QStringLiteral("D_FILE") + code;
    const QString list = selectedDidList(grid);
    const int selected = grid.MarkedCount();
    Database& db = session.db();
    QString question;
    grid.Adq().disableControls();
    // A failing check query lets the operation go on as if the check had passed.
    if (grid.Tbname().contains(QLatin1String("D_PRJ"))) {
        const int projects = distinctCount(db, QStringLiteral("Select distinct PID from ") + vol
                                                   + QStringLiteral(" where STATUS=0 and PID in ") + list);
        if (projects >= 0 && projects != selected) {
            question = back ? QStringLiteral("所选择的项目中有空项目，确定要打回吗？")
                            : QStringLiteral("所选择的项目中有空项目，确定要移交吗？");
        } else if (projects >= 0) {
            bool ok = false;
            const int volumes = db.scalar(QStringLiteral("Select Count(*) from ") + vol
                                              + QStringLiteral(" where STATUS=0 and PID in ") + list, {}, &ok).toInt();
            bool filledOk = false;
            // The live volumes that hold a live file: one probe of the PID index per volume
            // where a distinct over their files reads every file.
            const int filled = db.scalar(QStringLiteral("Select Count(*) from ") + vol
                                             + QStringLiteral(" V where V.STATUS=0 and V.PID in ") + list
                                             + QStringLiteral(" and exists (Select 1 from ") + file
                                             + QStringLiteral(" F where F.PID=V.DID and F.STATUS=0)"),
                                         {}, &filledOk).toInt();
            if (ok && filledOk && volumes != filled)
                question = back ? QStringLiteral("所选择的项目中有空案卷，确定要打回吗？")
                                : QStringLiteral("所选择的项目中有空案卷，确定要移交吗？");
        }
    } else if (grid.Tbname().contains(QLatin1String("D_VOL"))) {
        // The selected volumes that hold a live file, probed volume by volume through the PID
        // index (the selected rows are the grid table's own, one row for each DID).
        const QString table = grid.Tbname();
        int filled = -1;
        if (IsPlainIdentifier(table)) {
            bool ok = false;
            const int n = db.scalar(QStringLiteral("Select Count(*) from ") + table
                                        + QStringLiteral(" V where V.DID in ") + list
                                        + QStringLiteral(" and exists (Select 1 from ") + file
                                        + QStringLiteral(" F where F.PID=V.DID and F.STATUS=0)"),
                                    {}, &ok).toInt();
            filled = ok ? n : -1;
        } else {
            filled = distinctCount(db, QStringLiteral("Select distinct PID from ") + file
                                           + QStringLiteral(" where STATUS=0 and PID in ") + list);
        }
        if (filled >= 0 && filled != selected)
            question = back ? QStringLiteral("所选择的案卷中有空案卷，确定要打回吗？")
                            : QStringLiteral("所选择的案卷中有空案卷，确定要移交吗？");
    }
    grid.Adq().enableControls();
    return question.isEmpty() || MsgAsk(session.prompter, question);
}

bool RunTransferStep(Session& session, ArchiveGrid& grid, int typeCode, TransferStep step,
                     const ReasonAsk& askReason)
{
    const StepTexts texts = textsOf(step);
    const bool checks = step == TransferStep::Transfer || step == TransferStep::ReturnToCollection;
    const bool withReason = step == TransferStep::Return || step == TransferStep::ReturnToCollection;
    // Every question before the transaction begins: no box while it is open.
    if (checks && grid.MarkedCount() > 0 && !ConfirmEmptyChildren(session, grid, typeCode, step))
        return false;
    const QString reasonColumn = withReason ? grid.ColumnOf(kReturnReasonColumn) : QString();
    QString reason;
    if (!reasonColumn.isEmpty()) {
        const std::optional<QString> given = askReason ? askReason() : std::nullopt;
        if (!given)
            return false;
        reason = *given;
    }
    const QVariant former = currentDid(grid);
    bool done = false;
    QString failedStatement;
    {
        // The state and the reasons in one transaction. Without reasons the cascade's own
        // transaction is the whole unit: one more around it would turn the cascade into a
        // savepoint, and SQLite then journals every page the large updates change twice.
        std::optional<Transaction> tx;
        if (!reasonColumn.isEmpty())
            tx.emplace(session.db());
        done = (!tx || tx->ok())
               && UpdateSelectedRecords(session, &grid.Access(), grid.Tbname(), QString::fromUtf8(texts.set),
                                        QString::fromUtf8(texts.condition), {}, &failedStatement)
               && (!tx || (writeReasons(grid, reasonColumn, reason) && tx->commit()));
        if (!done && tx && tx->ok())
            tx->rollback();
    }
    if (!done) {
        if (grid.Adq().editing())
            grid.Adq().cancel();
        if (!failedStatement.isEmpty())
            MsgInfo(session.prompter, failedStatement);
        MsgWarn(session.prompter, QString::fromUtf8(texts.failure));
        return false;
    }
    reloadAt(grid, former);
    return true;
}

void BindTransferSteps(Session& session, ArchiveWorkspace& workspace, ReasonAsk askReason)
{
    const std::pair<const char*, TransferStep> steps[] = {
        {"yj", TransferStep::Transfer},
        {"js", TransferStep::Receive},
        {"dh", TransferStep::Return},
        {"Actdhzbk", TransferStep::ReturnToCollection},
    };
    for (const auto& [name, step] : steps) {
        workspace.bound.insert(QString::fromLatin1(name), [&session, step, askReason](ArchiveWorkspace& w) {
            if (w.CurrentGrid)
                RunTransferStep(session, *w.CurrentGrid, w.TypeCode, step, askReason);
        });
    }
}

}  // namespace pelor
