// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tfrm_PElorsetfiled.h"

#include "controls/forms/GridModel.h"
#include "controls/forms/TFrm_PelorSetFieldSort.h"
#include "controls/forms/TROVGrid.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Builds a two-page settings dialog over a live grid: a tick list of fields, and a preview table
// that shares the grid's model. The constructor opens the editor, applies its widths and
// visibility to the preview, then fills the list. From then on a tick hides or shows the matching
// preview columns at once. List edits reach the editor's fields in Save, which matches rows to
// fields by position and passes on the preview's columns in their visual order.
enum ListColumn { kCaption = 0, kFieldName = 1, kNewRow = 2, kFollow = 3 };
const QString kYes = QStringLiteral("√");
const QString kNo = QStringLiteral("×");

}  // namespace

// The dialog holds grid by reference and reads it again in most steps, so the grid has to outlive
// the dialog.
Tfrm_PElorsetfiled::Tfrm_PElorsetfiled(const Session& session, TROVGrid& grid, const QString& user,
                                       const QString& table, int volType, int modeType, QWidget* parent)
    : QDialog(parent), m_editor(session, user, table, modeType, volType), m_grid(grid)
{
    setObjectName(QStringLiteral("frm_PElorsetfiled"));
    setWindowTitle(GridSettingsEditor::Caption(table));
    resize(640, 480);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar;
    bar->setObjectName(QStringLiteral("ToolBar1"));
    auto action = [&](const char* name, const QString& text) {
        QAction* a = bar->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    connect(action("TC", QStringLiteral("退出")), &QAction::triggered, this, &QDialog::reject);
    connect(action("bc", QStringLiteral("保存")), &QAction::triggered, this, &Tfrm_PElorsetfiled::Save);
    m_selectAll = action("qx", QStringLiteral("全选"));
    connect(m_selectAll, &QAction::triggered, this, [this] { SelectAllFields(true); });
    m_selectNone = action("actselno", QStringLiteral("全不选"));
    connect(m_selectNone, &QAction::triggered, this, [this] { SelectAllFields(false); });
    connect(action("act_AdjustOrder", QStringLiteral("字段顺序调整")), &QAction::triggered, this,
            &Tfrm_PElorsetfiled::AdjustOrder);
    layout->addWidget(bar);

    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    auto* first = new QWidget;
    first->setObjectName(QStringLiteral("TabSheet1"));
    auto* firstLayout = new QVBoxLayout(first);
    m_list = new QTreeWidget;
    m_list->setObjectName(QStringLiteral("yLstVw"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("选择显示字段"), QStringLiteral("FIELDNAME"), QStringLiteral("新增条目时"),
                             QStringLiteral("是否自动取案卷值")});
    m_list->setColumnHidden(kFieldName, true);
    m_list->setColumnWidth(kCaption, 200);
    firstLayout->addWidget(m_list);
    // One box serves every row. As a child of the viewport it uses the same coordinates as
    // visualItemRect, which EditNewRow relies on.
    m_combo = new QComboBox(m_list->viewport());
    m_combo->setObjectName(QStringLiteral("ComboBox1"));
    m_combo->addItems({QString(), QStringLiteral("重复"), QStringLiteral("自增")});
    m_combo->hide();
    // activated fires for a choice by the user and not for setCurrentIndex, so opening the box
    // over a cell does not write back into it.
    connect(m_combo, &QComboBox::activated, this, [this](int) {
        if (m_comboItem)
            m_comboItem->setText(kNewRow, m_combo->currentText());
        m_combo->hide();
    });
    m_pages->addTab(first, QStringLiteral("字段显示设置"));

    auto* second = new QWidget;
    second->setObjectName(QStringLiteral("TabSheet2"));
    auto* secondLayout = new QVBoxLayout(second);
    m_preview = new QTableView;
    m_preview->setObjectName(QStringLiteral("DBGrid1"));
    // The shared model supplies the rows, while hidden state, widths and column order belong to
    // the preview's own header and leave the grid's header alone.
    m_preview->setModel(&grid.model());
    m_preview->horizontalHeader()->setSectionsMovable(true);
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->verticalHeader()->setDefaultSectionSize(grid.verticalHeader()->defaultSectionSize());
    secondLayout->addWidget(m_preview);
    m_pages->addTab(second, QStringLiteral("调整字段顺序与宽度"));
    layout->addWidget(m_pages);
    connect(m_pages, &QTabWidget::currentChanged, this, &Tfrm_PElorsetfiled::pageChanged);

    // Connected before fillList runs, which is why that method needs the m_filling guard.
    connect(m_list, &QTreeWidget::itemChanged, this, &Tfrm_PElorsetfiled::itemTicked);
    connect(m_list, &QTreeWidget::itemClicked, this, &Tfrm_PElorsetfiled::itemClicked);
    connect(m_list->verticalScrollBar(), &QAbstractSlider::valueChanged, m_combo, &QWidget::hide);

    // A failed open is reported, and the form is still built with whatever fields the editor
    // holds.
    if (!m_editor.Open())
        session.prompter.message(QStringLiteral("错误"), session.db().lastError(), BoxIcon::Stop);
    PreparePreview();
    fillList();
}

// Collects name, title and present width of the grid's columns in model order and lets the editor
// decide visibility and width. Its answer is applied by position, so entry i must still describe
// model column i.
void Tfrm_PElorsetfiled::PreparePreview()
{
    ArchiveGrid& g = m_grid.logic();
    GridDataSet& q = g.Adq();
    QList<GridSettingsEditor::PreviewColumn> cols;
    for (int i = 0; i < q.columnCount(); ++i) {
        GridSettingsEditor::PreviewColumn c;
        c.name = q.columnName(i);
        c.fieldName = q.column(i).fieldName;
        c.title = m_grid.logic().BaseTitle(i);
        c.width = m_grid.columnWidth(i);
        cols.append(c);
    }
    const auto prepared = m_editor.PreparePreview(cols);
    for (int i = 0; i < prepared.size(); ++i) {
        m_preview->setColumnHidden(i, !prepared[i].visible);
        // A width of 0 or less keeps the header's present width: 120 is applied, 0 is passed over.
        if (prepared[i].width > 0)
            m_preview->setColumnWidth(i, prepared[i].width);
    }
}

// Adds one row per editor field, in the editor's order. Save depends on that order, so the list
// must not be sorted or have rows removed.
void Tfrm_PElorsetfiled::fillList()
{
    // Setting a check state emits itemChanged. Without the flag each new row would run itemTicked
    // and override the visibility PreparePreview has just set.
    m_filling = true;
    for (const auto& f : std::as_const(m_editor.fields())) {
        auto* item = new QTreeWidgetItem(m_list, {f.chName, f.fieldName, f.newRow, f.follow ? kYes : kNo});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(kCaption, f.shown ? Qt::Checked : Qt::Unchecked);
    }
    // kFollow is 3, so a count of 3 keeps columns 0 to 2 and drops the volume-value column for
    // tables that are not file tables.
    if (!m_editor.fileTable())
        m_list->setColumnCount(kFollow);
    m_filling = false;
}

void Tfrm_PElorsetfiled::itemTicked(QTreeWidgetItem* item, int column)
{
    // Text changes in the other columns emit the same signal, and they have no bearing on the
    // preview.
    if (m_filling || column != kCaption)
        return;
    const QString caption = item->text(kCaption);
    const bool on = item->checkState(kCaption) == Qt::Checked;
    GridDataSet& q = m_grid.logic().Adq();
    // The caption may equal either the column name or the base title. The loop does not stop at
    // the first hit, so duplicates are switched together.
    for (int i = 0; i < q.columnCount(); ++i) {
        const QString title = m_grid.logic().BaseTitle(i);
        if (q.columnName(i) != caption && title != caption)
            continue;
        m_preview->setColumnHidden(i, !on);
        // A column without width would stay invisible even when shown, so it gets 30 pixels.
        if (on && m_preview->columnWidth(i) <= 0)
            m_preview->setColumnWidth(i, 30);
    }
}

void Tfrm_PElorsetfiled::EditNewRow(QTreeWidgetItem* item)
{
    // Remembered for the activated handler, which writes the chosen text into this row.
    m_comboItem = item;
    const QRect cell = m_list->visualItemRect(item);
    const int x = m_list->header()->sectionViewportPosition(kNewRow);
    m_combo->setGeometry(x, cell.top(), m_list->columnWidth(kNewRow), cell.height() + 4);
    // An unknown text gives -1, which max turns into 0, the blank entry; "自增" gives 2.
    m_combo->setCurrentIndex(std::max(0, m_combo->findText(item->text(kNewRow))));
    m_combo->show();
    m_combo->raise();
}

void Tfrm_PElorsetfiled::itemClicked(QTreeWidgetItem* item, int column)
{
    // Any click first closes a box left open over another row; a click in the new-row column then
    // opens it again at the right place.
    m_combo->hide();
    if (!item)
        return;
    if (column == kNewRow)
        EditNewRow(item);
    else if (column == kFollow && m_editor.fileTable())
        item->setText(kFollow, item->text(kFollow) == kYes ? kNo : kYes);
}

void Tfrm_PElorsetfiled::pageChanged(int page)
{
    // Both actions work on the tick list, so they are disabled while the preview page is in front.
    m_selectAll->setEnabled(page == 0);
    m_selectNone->setEnabled(page == 0);
}

void Tfrm_PElorsetfiled::SelectAllFields(bool on)
{
    // m_filling is false here, so each box that changes passes through itemTicked and the preview
    // follows.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        m_list->topLevelItem(i)->setCheckState(kCaption, on ? Qt::Checked : Qt::Unchecked);
}

QList<GridSettingsEditor::PreviewColumn> Tfrm_PElorsetfiled::previewColumns() const
{
    QList<GridSettingsEditor::PreviewColumn> out;
    const GridDataSet& q = m_grid.logic().Adq();
    const QHeaderView* header = m_preview->horizontalHeader();
    // Walks the positions on screen and maps each to its model column. If model column 2 was
    // dragged to the front, visual 0 gives i = 2 and that column comes first in the answer.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int i = header->logicalIndex(visual);
        GridSettingsEditor::PreviewColumn c;
        c.name = q.columnName(i);
        c.fieldName = q.column(i).fieldName;
        c.title = m_grid.logic().BaseTitle(i);
        c.visible = !m_preview->isColumnHidden(i);
        c.width = header->sectionSize(i);
        // A hidden section reports size 0, which must not be stored as its width. The grid's width
        // is taken instead, for example 90, and the header's default if the grid has none either.
        if (!c.visible || c.width <= 0)
            c.width = m_grid.columnWidth(i) > 0 ? m_grid.columnWidth(i) : header->defaultSectionSize();
        out.append(c);
    }
    return out;
}

void Tfrm_PElorsetfiled::Save()
{
    auto& fields = m_editor.fields();
    // Row i belongs to field i, as fillList laid them out; the double bound keeps the index valid
    // if the counts differ.
    for (int i = 0; i < m_list->topLevelItemCount() && i < fields.size(); ++i) {
        const QTreeWidgetItem* item = m_list->topLevelItem(i);
        fields[i].shown = item->checkState(kCaption) == Qt::Checked;
        fields[i].newRow = item->text(kNewRow);
        fields[i].follow = item->text(kFollow) == kYes;
    }
    m_editor.Save(previewColumns());
}

// Works on the preview rather than the grid; previewColumns reads whatever order its header has
// when Save runs.
void Tfrm_PElorsetfiled::AdjustOrder() { ShowFieldOrderForm(m_editor, *m_preview, this); }

void ShowGridSettingsForm(const Session& session, const QString& user, const QString& table, TROVGrid& grid,
                          int volType, int modeType, QWidget* parent)
{
    Tfrm_PElorsetfiled form(session, grid, user, table, volType, modeType, parent);
    form.exec();
}

}  // namespace pelor
