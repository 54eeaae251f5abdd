// SPDX-License-Identifier: GPL-3.0-or-later
#include "VolumeFormingWizard.h"

#include "core/forms/TreeWidgetFill.h"
#include "settings/forms/FieldDropList.h"
#include "settings/forms/FormParts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Runs a two-page wizard: page one picks an archive type and a page count, page two arranges
// grouping and sort fields. m_logic holds the choices, and the two lists on page two are rebuilt
// from it by showLists() after each drop, removal or move. next() asks m_logic before it changes
// page or accepts the dialog, and back() only changes the display.
const char kPageOneHeading[] = "组卷时选择档案类型 文件类型 与卷内或盒内页数的设置";

}  // namespace

TFrm_Ljsz::TFrm_Ljsz(Session& session, QWidget* parent) : QDialog(parent), m_logic(session)
{
    build();
    m_logic.Load();
    cmbTypes->addItems(m_logic.TypeNames());
    // Adding names to the empty box makes entry 0 current, and the signal is already connected, so
    // ChooseType(0) runs first. Resetting to -1 runs ChooseType(-1) and leaves the user to choose.
    cmbTypes->setCurrentIndex(-1);
}

// The tree still exists here, since child widgets are deleted later, by the base class destructor.
TFrm_Ljsz::~TFrm_Ljsz() { FreeTreeData(tvFields); }

// Creates one of the two drop targets of page two. tvFields must exist before the call, because
// its pointer is passed on to the list.
QListWidget* TFrm_Ljsz::makeList(QWidget* parent, const char* name, bool grouping)
{
    auto* list = new FieldDropList(tvFields, [this, grouping] {
        const QTreeWidgetItem* item = tvFields->currentItem();
        // Top-level nodes have no parent and are not accepted; only nodes below them are dropped
        // as fields.
        if (item && item->parent())
            dropField(item->text(0), grouping);
    }, parent);
    list->setObjectName(QLatin1String(name));
    connect(list, &QListWidget::itemDoubleClicked, this, [this, list, grouping](QListWidgetItem* item) {
        if (grouping)
            m_logic.RemoveGroup(list->row(item));
        else
            m_logic.RemoveSort(list->row(item));
        // This deletes the item that was double-clicked, so it must not be used after this call.
        showLists();
    });
    connect(list, &QListWidget::itemPressed, this, [this, list] {
        // Remembers which list the up and down buttons act on, as both lists share them.
        m_moving = list;
        btnUp->setEnabled(true);
        btnDown->setEnabled(true);
    });
    return list;
}

void TFrm_Ljsz::build()
{
    setObjectName(QStringLiteral("Frm_Ljsz"));
    setWindowTitle(QStringLiteral("立卷设置"));
    auto* top = new QVBoxLayout(this);
    lblHeading = NamedLabel(this, "lblHeading", kPageOneHeading);
    top->addWidget(lblHeading);
    pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("pcPages"));
    top->addWidget(pages, 1);

    auto* one = new QGroupBox(QStringLiteral("档案类型选择"), pages);
    one->setObjectName(QStringLiteral("gbTypes"));
    auto* o = new QVBoxLayout(one);
    o->addWidget(NamedLabel(one, "lblTypes", "档案库选择"));
    cmbTypes = new QComboBox(one);
    cmbTypes->setObjectName(QStringLiteral("cmbTypes"));
    o->addWidget(cmbTypes);
    o->addWidget(NamedLabel(one, "lblPages", "卷内页数"));
    edPages = NamedEdit(one, "edPages", 254);
    o->addWidget(edPages);
    o->addStretch();
    pages->addWidget(one);
    connect(cmbTypes, &QComboBox::currentIndexChanged, this,
            [this](int i) { edPages->setText(m_logic.ChooseType(i)); });

    auto* two = new QWidget(pages);
    auto* t = new QHBoxLayout(two);
    tvFields = new QTreeWidget(two);
    tvFields->setObjectName(QStringLiteral("tvFields"));
    tvFields->setAccessibleName(QStringLiteral("档案字段列表"));
    tvFields->setHeaderHidden(true);
    tvFields->setDragEnabled(true);
    tvFields->setDragDropMode(QAbstractItemView::DragOnly);
    t->addWidget(tvFields);
    connect(tvFields, &QTreeWidget::itemPressed, this, [this] {
        btnUp->setEnabled(false);
        btnDown->setEnabled(false);
    });
    auto* lists = new QVBoxLayout;
    t->addLayout(lists, 1);
    lists->addWidget(NamedLabel(two, "lblGroups", "分组字段"));
    lstGroups = makeList(two, "lstGroups", true);
    lists->addWidget(lstGroups);
    connect(lstGroups, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // showLists() sets ticks from code, which raises the same signal; only the user's own
        // ticks may reach the logic.
        if (!m_filling)
            m_logic.SetGroupTicked(lstGroups->row(item), item->checkState() == Qt::Checked);
    });
    lists->addWidget(NamedLabel(two, "lblSorts", "排序字段"));
    lstSorts = makeList(two, "lstSorts", false);
    lists->addWidget(lstSorts);
    auto* order = new QHBoxLayout;
    order->addWidget(NamedLabel(two, "lblOrder", "排序方式:"));
    rbAsc = new QRadioButton(QStringLiteral("升序"), two);
    rbAsc->setObjectName(QStringLiteral("rbAsc"));
    // Only this button is kept as a member: dropField() takes "not ascending" as descending.
    rbAsc->setChecked(true);
    auto* rbDesc = new QRadioButton(QStringLiteral("降序"), two);
    rbDesc->setObjectName(QStringLiteral("rbDesc"));
    order->addWidget(rbAsc);
    order->addWidget(rbDesc);
    btnUp = NamedButton(two, "btnUp", "上移字段位置", order);
    btnDown = NamedButton(two, "btnDown", "下移字段位置", order);
    btnUp->setEnabled(false);
    btnDown->setEnabled(false);
    // Moves the current entry by delta, up for -1 and down for 1. Captured by value in both
    // connections, because this local is gone once build() returns.
    auto move = [this](int delta) {
        if (!m_moving)
            return;
        const int row = m_moving->currentRow();
        const bool moved = m_moving == lstGroups ? m_logic.MoveGroup(row, delta) : m_logic.MoveSort(row, delta);
        QListWidget* list = m_moving;
        showLists();
        // The rebuild cleared the current row, so it is set again and repeated clicks keep moving
        // the same entry. Moving row 2 up selects row 1; a refused move selects row 2 again.
        list->setCurrentRow(moved ? row + delta : row);
    };
    connect(btnUp, &QPushButton::clicked, this, [move] { move(-1); });
    connect(btnDown, &QPushButton::clicked, this, [move] { move(1); });
    lists->addLayout(order);
    pages->addWidget(two);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    top->addLayout(buttons);
    btnBack = NamedButton(this, "btnBack", "<上一步", buttons);
    btnBack->setEnabled(false);
    btnNext = NamedButton(this, "btnNext", "下一步>", buttons);
    connect(btnBack, &QPushButton::clicked, this, &TFrm_Ljsz::back);
    connect(btnNext, &QPushButton::clicked, this, &TFrm_Ljsz::next);
    connect(NamedButton(this, "btnCancel", "取消", buttons), &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 460);
}

void TFrm_Ljsz::next()
{
    // On the second page the button finishes the wizard; if Finish() returns false the dialog
    // stays open on that page.
    if (pages->currentIndex() == 1) {
        if (m_logic.Finish())
            accept();
        return;
    }
    // A false result keeps the user on page one with the entries untouched.
    if (!m_logic.Next(edPages->text()))
        return;
    // After going back and forward again the tree still holds the nodes of the previous pass, so
    // their data is released before new nodes are shown.
    FreeTreeData(tvFields);
    ShowTreeNodes(tvFields, m_logic.FieldTree());
    tvFields->expandAll();
    showLists();
    pages->setCurrentIndex(1);
    btnNext->setText(QStringLiteral("完成"));
    btnBack->setEnabled(true);
    lblHeading->setText(QStringLiteral("为组卷时设置排序 分组字段"));
}

// Tells m_logic nothing, so the setup is not touched until next() is pressed again.
void TFrm_Ljsz::back()
{
    pages->setCurrentIndex(0);
    btnNext->setText(QStringLiteral("下一步"));
    btnBack->setEnabled(false);
    lblHeading->setText(QString::fromUtf8(kPageOneHeading));
}

void TFrm_Ljsz::showLists()
{
    // Creating and ticking items raises itemChanged; without the flag each rebuild would write
    // ticks back into the logic.
    m_filling = true;
    lstGroups->clear();
    for (int i = 0; i < m_logic.Groups().size(); ++i) {
        const VolumeGroupEntry& g = m_logic.Groups()[i];
        // Shown numbers start at 1 while the logic counts from 0: Groups()[0] appears as "1"
        // followed by its name. List rows match logic indexes, which removing, ticking and moving
        // rely on.
        auto* item = new QListWidgetItem(QString::number(i + 1) + QLatin1Char(' ') + g.chName, lstGroups);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(g.ticked ? Qt::Checked : Qt::Unchecked);
    }
    lstSorts->clear();
    for (int i = 0; i < m_logic.Sorts().size(); ++i) {
        const VolumeSortEntry& e = m_logic.Sorts()[i];
        lstSorts->addItem(QString::number(i + 1) + QLatin1Char(' ') + e.chName + QLatin1Char(' ')
                          + (e.descending ? QStringLiteral("降序") : QStringLiteral("升序")));
    }
    m_filling = false;
}

void TFrm_Ljsz::dropField(const QString& chName, bool grouping)
{
    // The sort direction is read at the moment of the drop, so changing the radio buttons later
    // does not alter entries already in the list. A grouping field takes no direction.
    if (grouping)
        m_logic.DropGroup(chName);
    else
        m_logic.DropSort(chName, !rbAsc->isChecked());
    showLists();
}

}  // namespace pelor
