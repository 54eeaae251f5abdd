// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/forms/WorkspacePanels.h"

#include "controls/forms/TPeLorcattree.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/tPeLorDicTree.h"

#include <QLabel>
#include <QPainter>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pelor {

// Assembles the widgets shared by workspace forms over chained grids and tints grid rows by state.
// Tree pages and grid panels are built under a Qt parent, which deletes them, while callers
// receive plain pointers through the returned struct or the reference parameters. GridWidgetOf()
// goes the other way, finding the widget whose logic() object is the given ArchiveGrid by address,
// so an equal but separate grid does not match. PaintStateColour() works on the row the dataset
// has active at the time of the call.
WorkspaceTreePages BuildWorkspaceTreePages(Session& session, QWidget* parent, const char* pagesName)
{
    WorkspaceTreePages p;
    p.pages = new QTabWidget(parent);
    p.pages->setObjectName(QLatin1String(pagesName));
    p.treePage = new QWidget(p.pages);
    p.treePage->setObjectName(QStringLiteral("TabSheet8"));
    p.tree = new tPeLorDicTree(p.treePage);
    p.tree->setObjectName(QStringLiteral("tPeLorDicTree1"));
    p.tree->setConnecttion(&session);
    (new QVBoxLayout(p.treePage))->addWidget(p.tree);
    p.classPage = new QWidget(p.pages);
    p.classPage->setObjectName(QStringLiteral("TabSheet9"));
    p.classTree = new TPeLorcattree(p.classPage);
    p.classTree->setObjectName(QStringLiteral("PeLorcattree1"));
    p.classTree->setConnecttion(&session);
    (new QVBoxLayout(p.classPage))->addWidget(p.classTree);
    p.pages->addTab(p.treePage, QStringLiteral("目录树"));
    p.pages->addTab(p.classPage, QStringLiteral("分类表"));
    // Hiding goes by position: index 1 is the classification page only because it is added second.
    p.pages->setTabVisible(1, false);
    return p;
}

TROVGrid* GridWidgetOf(std::initializer_list<TROVGrid*> grids, const ArchiveGrid& grid)
{
    for (TROVGrid* g : grids) {
        if (g && &g->logic() == &grid)
            return g;
    }
    return nullptr;
}

QWidget* WorkspaceGridPanel(Session& session, QWidget* owner, const char* panelName, const char* labelName,
                            const char* gridName, QLabel*& label, TROVGrid*& grid)
{
    auto* panel = new QWidget(owner);
    panel->setObjectName(QLatin1String(panelName));
    auto* header = new QWidget(panel);
    header->setObjectName(QLatin1String(panelName) + QStringLiteral("Head"));
    header->setFixedHeight(22);
    label = new QLabel(header);
    label->setObjectName(QLatin1String(labelName));
    label->move(5, 3);
    grid = new TROVGrid(session, panel);
    grid->setObjectName(QLatin1String(gridName));
    grid->setLinkControl(header);
    grid->setLabelExist(label);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(grid, 1);
    return panel;
}

void SetSplitShare(QSplitter* split, double firstShare)
{
    const int total = split->orientation() == Qt::Vertical ? split->height() : split->width();
    // A splitter not laid out yet can report a tiny extent, so at least 100 is shared out. With an
    // extent of 40 and a share of 0.25 the sizes are 25 and 75, and QSplitter scales them to its
    // real extent by their ratio.
    const int size = qMax(total, 100);
    const int first = int(size * firstShare);
    split->setSizes({first, size - first});
}

void PaintStateColour(TROVGrid* grid, QPainter* painter, const QRect& rect,
                      const std::function<std::optional<unsigned>(ArchiveGrid&, int)>& colourOf)
{
    GridDataSet& q = grid->logic().Adq();
    const int shown = q.activeRecord();
    if (shown < 0)
        return;
    const int at = q.insertingAt();
    // A row being inserted is shown but not stored, so the rows below it are stored one position
    // higher up. With the insertion at 2, shown row 1 is stored row 1, row 2 gives -1 and gets no
    // colour, and row 3 is stored row 2. Marks are looked up by the stored position, while
    // colourOf receives the shown one.
    const int stored = at < 0 ? shown : shown == at ? -1 : shown > at ? shown - 1 : shown;
    if (stored < 0 || grid->logic().Marks().isMarked(stored))
        return;
    const std::optional<unsigned> rgb = colourOf(grid->logic(), shown);
    if (!rgb)
        return;
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_Multiply);
    painter->fillRect(rect, QColor::fromRgb(*rgb));
    painter->restore();
}

}  // namespace pelor
