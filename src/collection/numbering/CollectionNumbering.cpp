// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/numbering/CollectionNumbering.h"

#include "collection/workspace/CollectionWorkspace.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/GridAccess.h"
#include "core/Messages.h"
#include "core/Query.h"

#include <stdexcept>

namespace pelor {

namespace t = numberingtexts;

namespace {

bool isLevel(const ArchiveGrid& g, const char* prefix)
{
    return g.Tbname().startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

// The grid other than the row's own whose table is of the level: the row's parent grid first
// (linked), else the grid of the workspace that shows that level.
ArchiveGrid* shownLevel(CollectionWorkspace& w, ArchiveGrid& grid, const char* prefix)
{
    if (grid.ParentGrid && isLevel(*grid.ParentGrid, prefix))
        return grid.ParentGrid;
    for (ArchiveGrid* g : {&w.projects(), &w.volumes()}) {
        if (g != &grid && isLevel(*g, prefix) && g->Adq().isOpen())
            return g;
    }
    return nullptr;
}

QString valueOf(ArchiveGrid& grid, const QString& chName)
{
    const QString column = grid.ColumnOf(chName);
    if (column.isEmpty())
        return {};
    const QVariant v = grid.Adq().value(column);
    return v.isNull() ? QString() : v.toString().trimmed();
}

}  // namespace

ArchivalCodeOptions CollectionCodeOptions(CollectionWorkspace& workspace, ArchiveGrid& grid)
{
    ArchivalCodeOptions o;
    o.texts.fileCodeTaken = t::kFileCodeTaken;
    o.duplicateScope = QStringLiteral("status=0 and attr=1");
    o.volumes = isLevel(grid, "D_FILE") ? shownLevel(workspace, grid, "D_VOL") : nullptr;
    o.projects = isLevel(grid, "D_PRJ") ? nullptr : shownLevel(workspace, grid, "D_PRJ");
    o.ordering = workspace.OrderingMode;
    o.padParts = false;
    o.previousPositions = true;
    o.storedCodeAsksNothing = true;
    o.askSetting = t::kAskSetting;
    return o;
}

void InstallCollectionNumbering(Session& session, CollectionWorkspace& workspace)
{
    CollectionWorkspace* w = &workspace;
    for (ArchiveGrid* g : {&w->projects(), &w->volumes(), &w->files()}) {
        // The question is asked before the save's transaction opens.
        g->Ondbbeforesave = [&session, w](ArchiveGrid& grid) {
            try {
                if (!ComposeArchivalCode(session, grid, CollectionCodeOptions(*w, grid)))
                    throw GridAbort{};
            } catch (const std::runtime_error& e) {
                throw GridAbort{QString::fromStdString(e.what())};
            }
        };
    }
    workspace.bound.insert(t::kItemAction, [&session](CollectionWorkspace& cw) { CreateItemNumbers(session, cw); });
}

void CreateItemNumbers(Session& session, CollectionWorkspace& workspace)
{
    ArchiveGrid* grid = workspace.CurrentGrid;
    if (!grid || !grid->Adq().isOpen())
        return;
    GridAccess& access = grid->Access();
    const int n = access.SelectedCount();
    // Every row is checked before the first change.
    struct Row {
        int index;
        QString period, organisation;
    };
    QList<Row> rows;
    QString year;
    for (int i = 0; i < n; ++i) {
        if (!access.GoToSelected(i))
            return;
        if (workspace.IsReadOnly(*grid)) {
            MsgInfo(session.prompter, t::kNoReadOnly);
            return;
        }
        const QString y = valueOf(*grid, QStringLiteral("年度"));
        if (i > 0 && y != year) {
            MsgInfo(session.prompter, t::kOneYear);
            return;
        }
        year = y;
        rows.append({i, valueOf(*grid, QStringLiteral("保管期限")), valueOf(*grid, QStringLiteral("组织机构"))});
    }
    QStringList periods, organisations;
    {
        Query q(session.db());
        if (!q.open(QStringLiteral("SELECT * FROM P_BGQX")))
            return;
        for (; !q.eof(); q.next())
            periods << q.text(QStringLiteral("BGQXMC")).trimmed();
        if (!q.open(QStringLiteral("SELECT * FROM P_BMMC ORDER BY F1")))
            return;
        for (; !q.eof(); q.next())
            organisations << q.text(QStringLiteral("F2")).trimmed();
    }
    const QString column = grid->ColumnOf(QStringLiteral("件号"));
    if (column.isEmpty())
        return;
    GridDataSet& ds = grid->Adq();
    // Row by row without a transaction, as each save stands by itself.
    for (const QString& period : std::as_const(periods)) {
        int counter = 0;
        for (const QString& organisation : std::as_const(organisations)) {
            for (const Row& r : std::as_const(rows)) {
                if (r.period != period || r.organisation != organisation)
                    continue;
                if (!access.GoToSelected(r.index))
                    continue;
                ++counter;
                if (!ds.editing())
                    ds.edit();
                ds.setValue(column, ArchiveGrid::ZeroPad(counter, 3));
                if (!ds.post())
                    ds.cancel();
            }
        }
    }
    MsgInfo(session.prompter, t::kItemsDone);
}

}  // namespace pelor
