// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/forms/TfrmRmsyPanel.h"

#include "archive/forms/TfrmsetCorrespondRMSY.h"
#include "archive/related/PersonIndex.h"
#include "controls/forms/TROVGrid.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/GridAccess.h"
#include "core/Messages.h"
#include "core/Session.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace pelor {

// Adds index rows for the records selected in a file grid and shows them in a modal window with
// its own grid. RunPersonIndex does the checks, the insertion and the loading, then attaches the
// toolbar's behaviour through onAppend and onRelate. The window itself knows nothing of the
// database work; its buttons only call those functions if they are set.
TfrmRmsyPanel::TfrmRmsyPanel(Session& s, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmRmsyPanel"));
    setWindowTitle(QStringLiteral("加入人名索引"));
    resize(800, 600);
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(9);
    setFont(font);
    auto* layout = new QVBoxLayout(this);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelRmsy"));
    auto* v = new QVBoxLayout(panel);
    auto* bar = new QToolBar(panel);
    m_label = new QLabel(QStringLiteral("人名索引"), panel);
    m_label->setObjectName(QStringLiteral("LabelRmsy"));
    bar->addWidget(m_label);
    QAction* append = bar->addAction(QStringLiteral("追加"));
    append->setObjectName(QStringLiteral("actAppend"));
    QAction* relate = bar->addAction(QStringLiteral("删除"));
    relate->setObjectName(QStringLiteral("actDelete"));
    // The callback is looked up at each click, because the caller assigns it after construction;
    // until then the button does nothing.
    connect(append, &QAction::triggered, this, [this] {
        if (onAppend)
            onAppend();
    });
    connect(relate, &QAction::triggered, this, [this] {
        if (onRelate)
            onRelate();
    });
    v->addWidget(bar);
    m_grid = new TROVGrid(s, panel);
    m_grid->setObjectName(QStringLiteral("RovgridRmsy"));
    v->addWidget(m_grid, 1);
    layout->addWidget(panel);
}

bool RunPersonIndex(Session& s, ArchiveGrid& fileGrid, QWidget* parent)
{
    GridAccess& access = fileGrid.Access();
    const int selected = access.SelectedCount();
    const int rows = fileGrid.Adq().recordCount();
    // An empty text means the selection is acceptable; otherwise the text is the message to show.
    if (const QString refused = CheckIndexSelection(selected, rows); !refused.isEmpty()) {
        MsgInfo(s.prompter, refused);
        return false;
    }
    const std::optional<IndexType> type = FindIndexType(s.db(), fileGrid.Tbname());
    if (!type) {
        MsgInfo(s.prompter, QStringLiteral("请先设置字段对应关系!"));
        return false;
    }
    // The DIDs are collected once, before the window opens, and later serve the insertion, the
    // panel's limit and each 追加. A selected row that cannot be reached is left out, so the list
    // may be shorter than the selected count.
    QList<int> dids;
    for (int i = 0; i < selected; ++i)
        if (access.GoToSelected(i))
            dids << access.CurrentDid();
    // A failure is reported but does not stop the run: the window still opens on the index rows
    // that exist, and the result is returned at the end.
    const IndexFill fill = AddIndexRows(s.db(), fileGrid.Tbname(), type->table(), dids);
    if (!fill.ok)
        MsgInfo(s.prompter, fill.error);
    TfrmRmsyPanel window(s, parent);
    window.label()->setText(type->chname.isEmpty() ? QStringLiteral("人名索引") : type->chname);
    ArchiveGrid& panel = window.grid()->logic();
    panel.SetCon(&s.db());
    panel.Auser = fileGrid.Auser;
    panel.SetTbname(type->table());
    // Every row selected: the file grid's own condition limits the panel.
    const bool all = selected == rows;
    QString where = fileGrid.Alimit;
    // Alimit "A=1" with Awhere "B=2" gives "(A=1) AND (B=2)"; if only one of them is filled, it is
    // used as it is. The parentheses keep an OR inside either part from spreading over the other.
    if (!fileGrid.Awhere.trimmed().isEmpty())
        where = where.trimmed().isEmpty() ? fileGrid.Awhere : QStringLiteral("(") + where + QStringLiteral(") AND (") + fileGrid.Awhere + QLatin1Char(')');
    // The limit has to be in place before LoadData, or the first load would not be confined to the
    // chosen records.
    panel.Alimit = IndexPanelLimit(fileGrid.Tbname(), dids, all, where);
    panel.LoadData();
    // Both callbacks capture locals by reference, which holds because exec() blocks and the window
    // is destroyed before this function's other locals they use.
    window.onAppend = [&] {
        const IndexFill again = AddIndexRows(s.db(), fileGrid.Tbname(), type->table(), dids);
        if (!again.ok)
            MsgInfo(s.prompter, again.error);
        panel.LoadData();
    };
    window.onRelate = [&] {
        // This list hides the outer row count of the same name and holds the DIDs selected in the
        // panel, not those of the file grid.
        QList<int> rows;
        GridAccess& g = panel.Access();
        for (int i = 0; i < g.SelectedCount(); ++i)
            if (g.GoToSelected(i))
                rows << g.CurrentDid();
        ShowCorrespondRMSY(s, type->code, rows, &window);
        // Reloaded however the relation dialog ended, so the panel shows the current rows.
        panel.LoadData();
    };
    window.exec();
    // Reports the first insertion only; a later 追加 that fails shows its message but does not
    // change the result.
    return fill.ok;
}

}  // namespace pelor
