// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/forms/TFrm_Ztcwh.h"

#include "core/Text.h"
#include "core/forms/GridListRoutines.h"
#include "core/forms/WindowRoutines.h"
#include "platform/FileChoice.h"
#include "settings/forms/FormParts.h"
#include "settings/forms/LibraryParts.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Drives a subject-term editor made of a toolbar, two line edits and a grid, with the data held in
// m_list. A toolbar action calls one of the commands here, which hands the edit texts or grid row
// numbers to m_list and, where rows may have changed, redraws through refresh(). Grid row i shows
// m_list.Rows()[i], so a row number means the same thing on both sides only while each change to
// the list is followed by a redraw. Entering a grid row copies it back into the edits, which serve
// both as search text and as input for adding and modifying.
const QString kTextFiles = QStringLiteral("文本文件 (*.TXT *.txt)");

}  // namespace

TFrm_Ztcwh::TFrm_Ztcwh(Session& session, ModuleHost* host, FileChoice& files, QWidget* parent)
    : QWidget(parent), m_list(session), m_host(host), m_files(files)
{
    setObjectName(QStringLiteral("TFrm_Ztcwh"));
    setWindowTitle(QStringLiteral("主题词维护"));
    m_bar = ModuleToolBar(this);
    const QString edit = QStringLiteral("编辑(&E)");
    const QString work = QStringLiteral("操作(&O)");
    connect(BarAction(m_bar, "actExit", QStringLiteral("退出")), &QAction::triggered, this, [this] { Exit(); });
    connect(BarAction(m_bar, "actAdd", QStringLiteral("添加"), edit), &QAction::triggered, this, [this] { Add(); });
    connect(BarAction(m_bar, "actModify", QStringLiteral("修改")), &QAction::triggered, this, [this] { Modify(); });
    connect(BarAction(m_bar, "actDelete", QStringLiteral("删除"), edit), &QAction::triggered, this, [this] { Remove(); });
    connect(BarAction(m_bar, "actClear", QStringLiteral("清空")), &QAction::triggered, this, [this] { Clear(); });
    connect(BarAction(m_bar, "actFind", QStringLiteral("查找"), edit), &QAction::triggered, this, [this] { Find(); });
    connect(BarAction(m_bar, "actListAll", QStringLiteral("列所有"), edit), &QAction::triggered, this, [this] { ListAll(); });
    connect(BarAction(m_bar, "actImport", QStringLiteral("导入"), work), &QAction::triggered, this, [this] { Import(); });
    connect(BarAction(m_bar, "actExport", QStringLiteral("导出"), work), &QAction::triggered, this, [this] { Export(); });

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* fields = new QGridLayout(panel);
    m_term = NamedEdit(panel, "Edit_Ztc", 64);
    m_bz = NamedEdit(panel, "Edit_bz", 64);
    fields->addWidget(NamedLabel(panel, "Label1", "主题词："), 0, 0);
    fields->addWidget(m_term, 0, 1);
    fields->addWidget(NamedLabel(panel, "Label2", "备注："), 0, 2);
    fields->addWidget(m_bz, 0, 3);
    connect(m_term, &QLineEdit::returnPressed, this, [this] { Add(); });

    m_group = new QGroupBox(this);
    m_group->setObjectName(QStringLiteral("GroupBox1"));
    m_grid = new QTableWidget(0, 2, m_group);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("主题词"), QStringLiteral("备注")});
    m_grid->setColumnWidth(0, 240);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setItemDelegate(new TGridRowDelegate(m_grid));
    SkyBlueHeaders(m_grid);
    // The signal carries four numbers and the lambda takes just the first, the new row. It is -1
    // when the grid loses its current cell, which rowEntered() ignores.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) { rowEntered(row, false); });
    // Double-clicking the row that is already current raises no currentCellChanged, so this
    // reloads the edits after they were typed over, this time with trimmed text.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row) { rowEntered(row, true); });
    auto* inGroup = new QVBoxLayout(m_group);
    inGroup->addWidget(m_grid);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addWidget(panel);
    layout->addWidget(m_group, 1);
    ApplySkin(false, this, m_bar);
    // Must stay last: refresh() uses the grid, the group box and the toolbar actions created
    // above.
    ListAll();
}

// refresh() dereferences the result at once, so the names it asks for must match those given to
// BarAction() in the constructor.
QAction* TFrm_Ztcwh::action(const char* name) const
{
    return FindBarAction(m_bar, name);
}

void TFrm_Ztcwh::rowEntered(int row, bool trimmed)
{
    // Checked against the list, not the grid: commands change the list first, so a row signalled
    // while the grid is being resized can already lie past the list's end.
    if (row < 0 || row >= m_list.Rows().size())
        return;
    const SubjectTerm& r = m_list.Rows()[row];
    m_term->setText(trimmed ? TrimLow(r.Term) : r.Term);
    m_bz->setText(trimmed ? TrimLow(r.Bz) : r.Bz);
}

// Rebuilds the grid from the list, then makes the given row current and updates the caption and
// the enabled actions. A current outside the list, or an empty list, leaves the edit texts as they
// are.
void TFrm_Ztcwh::refresh(int current)
{
    const QList<SubjectTerm>& rows = m_list.Rows();
    m_grid->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        m_grid->setItem(i, 0, new QTableWidgetItem(rows[i].Term));
        m_grid->setItem(i, 1, new QTableWidgetItem(rows[i].Bz));
    }
    if (current >= 0 && current < rows.size()) {
        // Extended selection may still hold several rows from before; dropping them keeps a
        // following Remove() from taking rows the user no longer means.
        m_grid->clearSelection();
        m_grid->setCurrentCell(current, 0);
        m_grid->selectRow(current);
        // Called directly because setCurrentCell() raises no signal when the same cell was already
        // current, although its contents may have changed.
        rowEntered(current, false);
    }
    m_group->setTitle(m_list.CountCaption());
    action("actAdd")->setEnabled(m_list.CanAdd());
    action("actImport")->setEnabled(m_list.CanImport());
    for (const char* name : {"actDelete", "actModify", "actExport", "actClear"})
        action(name)->setEnabled(m_list.CanChange());
}

void TFrm_Ztcwh::ListAll()
{
    m_list.Open();
    refresh();
}

void TFrm_Ztcwh::Find()
{
    m_list.Find(m_term->text());
    // With hits, the default row 0 replaces the search text in the edits by the first hit; without
    // hits the search text stays.
    refresh();
}

void TFrm_Ztcwh::Add()
{
    const int index = m_list.Add(m_term->text(), m_bz->text());
    refresh(index);
}

void TFrm_Ztcwh::Modify()
{
    const int row = m_grid->currentRow();
    if (row < 0)
        return;
    m_list.Modify(row, m_term->text(), m_bz->text());
    refresh(row);
}

void TFrm_Ztcwh::Remove()
{
    QList<int> rows;
    // Rows come in selection order, not sorted, which is why the smallest is searched for below.
    // Without a fully selected row the current one is used.
    for (const QModelIndex& i : m_grid->selectionModel()->selectedRows())
        rows << i.row();
    if (rows.isEmpty() && m_grid->currentRow() >= 0)
        rows << m_grid->currentRow();
    if (!m_list.Delete(rows))
        return;
    // Puts the cursor where the first deleted row was, or on the last remaining row. With 5 rows
    // left, deleting from row 3 gives min(3, 4) = 3, and from row 5 gives min(5, 4) = 4. With none
    // left the result is -1 and refresh() selects nothing.
    refresh(std::min<int>(*std::min_element(rows.begin(), rows.end()), int(m_list.Rows().size()) - 1));
}

void TFrm_Ztcwh::Clear()
{
    m_list.Clear();
    refresh();
}

void TFrm_Ztcwh::Export()
{
    if (const auto name = m_files.saveFileName(windowTitle(), kTextFiles))
        m_list.Export(*name);
}

void TFrm_Ztcwh::Import()
{
    // Import() is public and can be called without the toolbar, so the disabled action alone does
    // not keep it from running.
    if (!m_list.CanImport())
        return;
    if (const auto name = m_files.openFileName(windowTitle(), kTextFiles)) {
        m_list.Import(*name);
        // Opens the list again instead of only redrawing it, which also replaces a previous search
        // result by the full list.
        ListAll();
    }
}

void TFrm_Ztcwh::Exit()
{
    CloseModuleForm(m_host, this);
}

}  // namespace pelor
