// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFrm_PelorSetFieldSort.h"

#include "controls/grid/GridSettingsEditor.h"
#include "core/GridListRoutines.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

// Lets the user reorder a table's visible columns by title and save that order. The constructor
// copies the titles from the preview once, in screen order, and does not keep the preview. MoveUp
// and MoveDown shift the current row of the list through move(). Save passes the titles from top
// to bottom to the editor, so nothing is stored until it is pressed.
TFrm_PelorSetFieldSort::TFrm_PelorSetFieldSort(GridSettingsEditor& editor, QTableView& preview, QWidget* parent)
    : QDialog(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("Frm_PelorSetFieldSort"));
    setWindowTitle(QStringLiteral("排序"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("设置当前表的字段显示顺序： 通过上移或下移可以调整字段的先后顺序"));
    layout->addWidget(label);
    auto* row = new QHBoxLayout;
    m_list = new QTreeWidget;
    m_list->setObjectName(QStringLiteral("LstVw_Sort"));
    m_list->setHeaderLabels({QStringLiteral("字段名称")});
    m_list->setRootIsDecorated(false);
    row->addWidget(m_list);
    auto* side = new QVBoxLayout;
    // Makes a button and adds it to the side column at once, so the order of the calls is the
    // order on the screen.
    auto button = [&](const char* name, const QString& text, const QString& hint) {
        auto* b = new QPushButton(text);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        side->addWidget(b);
        return b;
    };
    connect(button("Btn_Prior", QStringLiteral("↑"), QStringLiteral("上移")), &QPushButton::clicked, this,
            &TFrm_PelorSetFieldSort::MoveUp);
    connect(button("Btn_Next", QStringLiteral("↓"), QStringLiteral("下移")), &QPushButton::clicked, this,
            &TFrm_PelorSetFieldSort::MoveDown);
    side->addStretch();
    connect(button("Btn_Save", QStringLiteral("保存"), QString()), &QPushButton::clicked, this,
            &TFrm_PelorSetFieldSort::Save);
    connect(button("Btn_Cancel", QStringLiteral("退出"), QString()), &QPushButton::clicked, this, &QDialog::reject);
    row->addLayout(side);
    layout->addLayout(row);

    // The preview's shown columns in their order on the screen.
    const QHeaderView* header = preview.horizontalHeader();
    // Goes by visual position and looks up the logical column for each, because the user may have
    // dragged columns. If logical column 2 is shown first, its title becomes the first row.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (preview.isColumnHidden(logical))
            continue;
        // The title without the arrow of a sorted column.
        const QString title =
            TitleWithoutArrow(preview.model()->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString());
        new QTreeWidgetItem(m_list, {title});
    }
}

QStringList TFrm_PelorSetFieldSort::titles() const
{
    QStringList out;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        out.append(m_list->topLevelItem(i)->text(0));
    return out;
}

// Shifts the current row by the given number of places. With no current row, or when the target
// lies outside the list, nothing happens: the first row moved up would go to -1 and stays.
void TFrm_PelorSetFieldSort::move(int by)
{
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    const int at = m_list->indexOfTopLevelItem(item);
    const int to = at + by;
    if (to < 0 || to >= m_list->topLevelItemCount())
        return;
    // Taking the item out hands its ownership to this method without deleting it, and the insert
    // gives it back to the list. For A, B, C with A moved down, taking leaves B, C and inserting
    // at 1 gives B, A, C.
    m_list->takeTopLevelItem(at);
    m_list->insertTopLevelItem(to, item);
    // Makes the moved row current again, so that repeated clicks keep moving the same field.
    m_list->setCurrentItem(item);
}

void TFrm_PelorSetFieldSort::MoveUp() { move(-1); }

void TFrm_PelorSetFieldSort::MoveDown() { move(1); }

// The dialog stays open after saving, so the order can be changed and saved again.
void TFrm_PelorSetFieldSort::Save() { m_editor.SaveOrder(titles()); }

void ShowFieldOrderForm(GridSettingsEditor& editor, QTableView& preview, QWidget* parent)
{
    TFrm_PelorSetFieldSort form(editor, preview, parent);
    form.exec();
}

}  // namespace pelor
