// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFlowSelUser.h"

#include "FlowDialogParts.h"
#include "controls/trees/UserPickers.h"
#include "workflow/flows/DmMain.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

namespace pelor {

namespace {

// Item data slot for a node's index in m_tree.Nodes(). m_items uses the same index, so NodeClick
// and edtNameReturn can go from a widget item to its node and back.
constexpr int kNodeRole = Qt::UserRole + 1;

// The picker's images: 0/1 a fonds, 2/3 a group (closed, open), 8 a user; a ticked node shows
// the tick (image 10) over its own.
QPixmap baseImage(int image)
{
    QStyle* style = QApplication::style();
    switch (image) {
    case 0:
    case 1: return style->standardIcon(QStyle::SP_DriveHDIcon).pixmap(16, 16);
    case 2: return style->standardIcon(QStyle::SP_DirClosedIcon).pixmap(16, 16);
    case 3: return style->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16, 16);
    // Image 8 lands here, and so does a number without a case of its own, so a node is never left
    // without a picture.
    default: return style->standardIcon(QStyle::SP_FileIcon).pixmap(16, 16);
    }
}

// Builds the icon from the node's present state, with one pixmap for a normal row and one for a
// selected row. The tick is painted into both, so it stays visible when the row is selected. An
// icon is a snapshot: after a toggle it is out of date until refresh() sets a new one.
QIcon nodeIcon(const ApproverNode& node)
{
    QIcon icon;
    for (auto [image, mode] : {std::pair{node.image, QIcon::Normal}, std::pair{node.selectedImage, QIcon::Selected}}) {
        QPixmap p = baseImage(image);
        if (node.ticked) {
            QPainter painter(&p);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(QColor(0, 140, 0), 2.5));
            painter.drawPolyline(QPolygonF{QPointF(3, 9), QPointF(7, 13), QPointF(14, 3)});
        }
        icon.addPixmap(p, mode);
    }
    return icon;
}

}  // namespace

TFlowSelUser::TFlowSelUser(FlowContext& context, int mode, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FlowSelUser"));
    setWindowTitle(QStringLiteral("选择赋权人"));
    setFixedSize(360, 480);
    auto* find = new QLabel(QStringLiteral("查找"), this);
    find->setObjectName(QStringLiteral("lblName"));
    find->setGeometry(10, 10, 40, 22);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edtName"));
    m_name->setGeometry(52, 10, 298, 22);
    m_view = new QTreeWidget(this);
    m_view->setObjectName(QStringLiteral("tvUser"));
    m_view->setHeaderHidden(true);
    m_view->setGeometry(10, 40, 340, 390);
    const OkCancel b = AddOkCancel(this, 180, 442);
    // Enter in the name box searches; it must not close the dialog.
    b.ok->setDefault(false);
    b.ok->setAutoDefault(false);
    // The ticked users are copied out before accept(), so Chosen() stays empty when the dialog is
    // cancelled.
    connect(b.ok, &QPushButton::clicked, this, [this] {
        m_chosen = m_tree.TickedUsers();
        accept();
    });
    connect(m_name, &QLineEdit::returnPressed, this, &TFlowSelUser::edtNameReturn);
    // A left click on a node's icon or text ticks it; the view reports clicks on the indentation
    // (and of other buttons) as clicks on the item too, so the press is checked here.
    m_view->viewport()->installEventFilter(this);
    connect(m_view, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        // m_press and visualItemRect() are both in viewport coordinates, and the rectangle leaves
        // out the indentation. A press of another button was stored as (-1, -1), outside the
        // viewport, and does not count.
        if (item && m_view->visualItemRect(item).contains(m_press))
            NodeClick(item);
        m_press = QPoint(-1, -1);
    });

    // Load() has to come first, as the loop below builds one item per entry of Nodes().
    m_tree.Load(context.session, mode, context.CurrentFlowQzh);
    const auto& nodes = m_tree.Nodes();
    m_items.reserve(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const ApproverNode& n = nodes[i];
        // A negative parent makes a top-level item. Otherwise the parent's item is looked up in
        // m_items while that vector is still being filled, so a parent must stand before its
        // children: a node at index 3 with parent 1 needs m_items[1] to exist already.
        auto* item = n.parent < 0 ? new QTreeWidgetItem(m_view) : new QTreeWidgetItem(m_items[size_t(n.parent)]);
        item->setText(0, n.text);
        item->setData(0, kNodeRole, int(i));
        item->setIcon(0, nodeIcon(n));
        m_items.push_back(item);
    }
    // Depth counts from 0, so the two upper levels are opened and three levels show.
    m_view->expandToDepth(1);
}

// Only notes where the press was. The event goes on to the base class, so the view still selects
// and expands as usual.
bool TFlowSelUser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* e = static_cast<QMouseEvent*>(event);
        m_press = e->button() == Qt::LeftButton ? e->position().toPoint() : QPoint(-1, -1);
    }
    return QDialog::eventFilter(watched, event);
}

void TFlowSelUser::refresh(int node) { m_items[size_t(node)]->setIcon(0, nodeIcon(m_tree.Nodes()[size_t(node)])); }

void TFlowSelUser::NodeClick(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // Toggle() gives back the indexes of the nodes it changed, which can be others than the
    // clicked one, and each of them gets a new icon.
    for (int changed : m_tree.Toggle(item->data(0, kNodeRole).toInt()))
        refresh(changed);
}

// Searches from the selected node and makes the match the current item, so a further Enter goes on
// from there. Without a match the selection stays as it was.
void TFlowSelUser::edtNameReturn()
{
    QTreeWidgetItem* current = m_view->currentItem();
    // An item can be current without being selected; that counts as no starting node, passed as
    // -1.
    const int selected = current && current->isSelected() ? current->data(0, kNodeRole).toInt() : -1;
    const int found = m_tree.Search(m_name->text(), selected);
    if (found < 0)
        return;
    QTreeWidgetItem* item = m_items[size_t(found)];
    m_view->setCurrentItem(item);
    // This opens the branch below the match, while scrollToItem brings the match itself into view.
    m_view->expandRecursively(m_view->indexFromItem(item));
    m_view->scrollToItem(item);
}

// The list is touched only after OK, so a cancelled picker leaves it as it was. The result is true
// after OK even if nothing was ticked or every ticked user was in the list before.
bool ShowApproverPicker(FlowContext& context, std::vector<TUserData>& list, int mode, QWidget* parent)
{
    TFlowSelUser picker(context, mode, parent);
    if (picker.exec() != QDialog::Accepted)
        return false;
    AddApprovers(list, picker.Chosen());
    return true;
}

}  // namespace pelor
