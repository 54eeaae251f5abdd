// SPDX-License-Identifier: GPL-3.0-or-later
#include "TDIComboTree.h"

#include "controls/trees/ComboTreeSearch.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionViewItem>
#include <QToolButton>
#include <QTreeWidgetItemIterator>

namespace pelor {

// A line edit drives a floating tree that never has the keyboard. The button shows the tree and
// puts an event filter on the application; a press in the tree is sorted by hitTest() and ends in
// chooseNode() or clearChoice(), while a press elsewhere or loss of focus closes it. Typed
// characters are added to the text held before the key, searched for in a flat list of the nodes,
// and a match is written back by select(). Both ways set the edit's text, and m_quietChange keeps
// the search path from reporting one change twice.
TDIScreenTreeView::TDIScreenTreeView(TDIComboTree* combo) : QTreeWidget(combo), m_combo(combo)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
    setHeaderHidden(true);
    setColumnCount(1);
    setMouseTracking(true);  // hot tracking
    setIndentation(19);
}

void TDIScreenTreeView::setShowCheckBox(bool on)
{
    // Setting the same value again must not reach the loop, which would untick every node.
    if (on == m_showCheckBox)
        return;
    m_showCheckBox = on;
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        // An item shows a check box only while its check state role holds a value, so an invalid
        // variant removes the box together with its tick.
        if (on)
            (*it)->setCheckState(0, Qt::Unchecked);
        else
            (*it)->setData(0, Qt::CheckStateRole, QVariant());
    }
}

void TDIScreenTreeView::applyCheckBoxes()
{
    if (!m_showCheckBox)
        return;
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        // Nodes added after the boxes were switched on have no state yet. BoxClick() calls this
        // before each showing, and ticks already set are kept.
        if (!(*it)->data(0, Qt::CheckStateRole).isValid())
            (*it)->setCheckState(0, Qt::Unchecked);
    }
}

void TDIScreenTreeView::SetNodeChecked(QTreeWidgetItem* node, bool ticked)
{
    if (node)
        node->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

TDIScreenTreeView::Hit TDIScreenTreeView::hitTest(QTreeWidgetItem* item, QPoint pos)
{
    if (!item)
        return Hit::Nowhere;
    // The option is filled in much as the delegate would do it, because the style places the check
    // box and the text according to these features.
    QStyleOptionViewItem opt;
    initViewItemOption(&opt);
    opt.rect = visualItemRect(item);
    opt.index = indexFromItem(item);
    opt.text = item->text(0);
    opt.features |= QStyleOptionViewItem::HasDisplay;
    if (!item->icon(0).isNull()) {
        opt.icon = item->icon(0);
        opt.features |= QStyleOptionViewItem::HasDecoration;
    }
    if (item->data(0, Qt::CheckStateRole).isValid())
        opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    if (pos.x() < opt.rect.left())
        return Hit::Indent;
    if (opt.features & QStyleOptionViewItem::HasCheckIndicator) {
        const QRect check = style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, this);
        if (pos.x() <= check.right())
            return Hit::CheckBox;
    }
    const QRect text = style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, this);
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // The label ends after its text and a margin on both sides. With the text rectangle starting
    // at 40, a text 60 wide and a margin of 3, the end is 106: a press at 106 is on the item, one
    // at 107 is to its right.
    const int labelRight = text.left() + opt.fontMetrics.horizontalAdvance(opt.text) + 2 * margin;
    return pos.x() > labelRight ? Hit::Right : Hit::Item;
}

void TDIScreenTreeView::mousePressEvent(QMouseEvent* event)
{
    // The base class goes first because it makes the pressed node current; run later, it would
    // undo the clearing done below.
    QTreeWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    QTreeWidgetItem* node = itemAt(pos);
    switch (hitTest(node, pos)) {
    case Hit::Right:
        m_combo->clearChoice();
        break;
    case Hit::Item:
        m_combo->chooseNode(node);
        break;
    // Presses on the indent, a check box or empty space neither choose nor clear, so branches and
    // ticks can be worked with the tree open.
    default:
        break;
    }
}

TDIComboTree::TDIComboTree(QWidget* parent) : QLineEdit(parent)
{
    resize(141, 21);
    m_box = new QToolButton(this);
    m_box->setObjectName(QStringLiteral("Box"));
    m_box->setArrowType(Qt::DownArrow);
    m_box->setFocusPolicy(Qt::NoFocus);
    m_box->setCursor(Qt::ArrowCursor);
    connect(m_box, &QToolButton::clicked, this, &TDIComboTree::BoxClick);
    m_tree = new TDIScreenTreeView(this);
    m_tree->setObjectName(QStringLiteral("Tree"));
    // The tree is enabled only by BoxClick() and disabled again once a choice is made or cleared.
    m_tree->setEnabled(false);
    m_tree->resize(width() + 10, m_treeHeight);
    m_tree->hide();
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &TDIComboTree::OnTreeChange);
    connect(m_tree, &QTreeWidget::itemClicked, this, &TDIComboTree::OnTreeClick);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &TDIComboTree::OnTreeDblClick);
    connect(m_tree, &QTreeWidget::itemExpanded, this, &TDIComboTree::OnExpanded);
    connect(m_tree, &QTreeWidget::itemCollapsed, this, &TDIComboTree::OnCollapsed);
    // change() and select() emit OnChange themselves, so the signal from their setText() is held
    // back here.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_quietChange)
            emit OnChange();
    });
    SetEditRect();
}

TDIComboTree::~TDIComboTree() { qApp->removeEventFilter(this); }

void TDIComboTree::setBoxWidth(int width)
{
    m_boxWidth = width;
    // The null event stands for a new layout without a real resize; resizeEvent() then skips the
    // base class.
    resizeEvent(nullptr);
}

void TDIComboTree::setImages(const QList<QIcon>& images)
{
    m_images = images;
    SetEditRect();
    update();
}

void TDIComboTree::setStateImages(const QList<QIcon>& images)
{
    m_stateImages = images;
    SetEditRect();
    update();
}

void TDIComboTree::setImageIndex(int index)
{
    m_imageIndex = index;
    SetEditRect();
    update();
}

void TDIComboTree::setStateIndex(int index)
{
    m_stateIndex = index;
    SetEditRect();
    update();
}

void TDIComboTree::setFlat(bool on)
{
    m_flat = on;
    setFrame(!on);
    // UpdateBorder() returns early when the state is unchanged. Flipping the flag first makes it
    // differ, so the button's raise mode is set and the edit repainted.
    m_borderHot = !m_borderHot;  // draw anew
    UpdateBorder();
}

void TDIComboTree::setAlwaysShowBorder(bool on)
{
    m_alwaysShowBorder = on;
    UpdateBorder();
}

void TDIComboTree::SetEditRect()
{
    // The right margin keeps text from running under the button: 19 for the default box width of
    // 17.
    setTextMargins(EditLeftMargin(imageValid(), stateValid()), 0, m_boxWidth + 2, 0);
}

void TDIComboTree::resizeEvent(QResizeEvent* event)
{
    if (event)
        QLineEdit::resizeEvent(event);
    // With a width of 141 and a box width of 17 the button starts at 122 and ends 2 pixels short
    // of the edge, clear of the border.
    m_box->setGeometry(width() - m_boxWidth - 2, 2, m_boxWidth, height() - 4);
    SetEditRect();
}

void TDIComboTree::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    QPainter p(this);
    // Centres a 16 pixel image: a height of 21 gives 10 - 8 = 2.
    const int y = height() / 2 - 8;
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    int x = 5;
    if (stateValid()) {
        m_stateImages[m_stateIndex].paint(&p, x, y, 16, 16, Qt::AlignCenter, mode);
        // The second image starts after the first: 5 + 16 and a gap of 6. Without a state image
        // the other one takes the place at 5.
        x = 27;
    }
    if (imageValid())
        m_images[m_imageIndex].paint(&p, x, y, 16, 16, Qt::AlignCenter, mode);
    if (!m_flat)
        return;
    const QColor face = palette().color(QPalette::Button);
    // A one-pixel pen draws the right and bottom lines just outside the rectangle's size, hence
    // the 1 taken off.
    QRect r = rect().adjusted(0, 0, -1, -1);
    if (m_borderHot) {
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    } else {
        p.setPen(face);
        p.drawRect(r);
    }
    p.setPen(face);
    p.drawRect(r.adjusted(1, 1, -1, -1));
}

void TDIComboTree::UpdateBorder()
{
    const bool hot = hasFocus() || m_mouseInside || m_alwaysShowBorder;
    if (hot == m_borderHot)
        return;
    m_borderHot = hot;
    m_box->setAutoRaise(m_flat);
    update();
}

void TDIComboTree::BoxClick()
{
    // With the drop-down switched off the button only reports a press; the button, modifiers and
    // position sent are fixed values, not those of the real event.
    if (!BoxCanClick) {
        emit OnMouseDown(Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));
        return;
    }
    // The edit takes the focus before the tree opens, since keys must arrive here and it is the
    // edit's focus loss that closes the tree.
    if (focusPolicy() & Qt::TabFocus && isEnabled() && !hasFocus())
        setFocus(Qt::MouseFocusReason);
    if (m_droppedDown) {
        closeDropDown();
        return;
    }
    const QSize size(width() + 50, m_treeHeight);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint at = DropDownPosition(mapToGlobal(QPoint(0, 0)), height(), size,
                                       screen ? screen->geometry().size() : QSize());
    m_tree->applyCheckBoxes();
    m_tree->setEnabled(true);
    m_tree->setGeometry(QRect(at, size));
    m_tree->show();
    m_droppedDown = true;
    // Presses in other widgets are not delivered to the edit, so it watches the whole application
    // while the tree is open.
    qApp->installEventFilter(this);
}

// Also runs on every focus loss, so each step has to do no harm when the tree is already closed.
void TDIComboTree::closeDropDown()
{
    m_tree->hide();
    m_droppedDown = false;
    qApp->removeEventFilter(this);
}

void TDIComboTree::chooseNode(QTreeWidgetItem* node)
{
    if (!node)
        return;
    // When only the last level may be chosen, a node with children empties the choice and leaves
    // the tree open, so that a node below it can still be picked.
    if (node->childCount() > 0 && CanOnlySelLastLvl) {
        if (m_tree->ShowCheckBox())
            TDIScreenTreeView::SetNodeChecked(node, false);
        m_tree->setCurrentItem(nullptr);
        m_tree->clearSelection();
        setText(QString());
        return;
    }
    setText(node->text(0));
    const QVariant image = node->data(0, ComboImageRole);
    const QVariant state = node->data(0, ComboStateRole);
    // A node without an image gives -1, which imageValid() rejects, so the previous node's image
    // disappears.
    setImageIndex(image.isValid() ? image.toInt() : -1);
    setStateIndex(state.isValid() ? state.toInt() : -1);
    m_tree->setEnabled(false);
    closeDropDown();
}

void TDIComboTree::clearChoice()
{
    m_tree->setCurrentItem(nullptr);
    m_tree->clearSelection();
    setText(QString());
    m_tree->setEnabled(false);
    closeDropDown();
}

bool TDIComboTree::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees events for objects of all kinds; the widget test must come before the cast.
    if (m_droppedDown && event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // The button counts as ours because its click toggles the tree: closing on the press would
        // let the click open it again.
        const bool ours = w == this || w == m_box || w == m_tree || m_tree->isAncestorOf(w);
        if (!ours)
            closeDropDown();
    }
    return QLineEdit::eventFilter(watched, event);
}

void TDIComboTree::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    UpdateBorder();
    update();
}

void TDIComboTree::focusOutEvent(QFocusEvent* event)
{
    closeDropDown();
    QLineEdit::focusOutEvent(event);
    UpdateBorder();
    update();
}

void TDIComboTree::enterEvent(QEnterEvent* event)
{
    QLineEdit::enterEvent(event);
    m_mouseInside = true;
    UpdateBorder();
}

void TDIComboTree::leaveEvent(QEvent* event)
{
    QLineEdit::leaveEvent(event);
    m_mouseInside = false;
    UpdateBorder();
}

void TDIComboTree::change(const QString& text)
{
    // One OnChange for the key, whether or not the text changed.
    m_quietChange = true;
    setText(text);
    m_quietChange = false;
    emit OnChange();
}

QList<QTreeWidgetItem*> TDIComboTree::items() const
{
    // The list runs in tree order, each parent before its children. The searches return positions
    // in it, so it must not be rebuilt differently between the search and the use of its result.
    QList<QTreeWidgetItem*> out;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        out << *it;
    return out;
}

void TDIComboTree::select(QTreeWidgetItem* node, const QString& text, int selStart, int selLength)
{
    m_quietChange = true;
    setText(text);
    m_quietChange = false;
    emit OnChange();
    // setText() drops any selection and moves the cursor to the end, so the part to be selected is
    // marked afterwards.
    setSelection(selStart, selLength);
    m_tree->setCurrentItem(node);
}

bool TDIComboTree::FindNode(const QString& value, bool exact)
{
    // An empty value clears the text and reports the change, yet returns false as no node was
    // chosen.
    if (value.isEmpty()) {
        change(QString());
        return false;
    }
    const QList<QTreeWidgetItem*> all = items();
    QList<ComboSearchNode> nodes;
    nodes.reserve(all.size());
    for (QTreeWidgetItem* i : all)
        nodes.append({i->text(0), i->data(0, ComboCodeRole).toString(), i->childCount() > 0});
    // The search gets the current node as a list position, or -1 when there is none.
    const int selected = m_tree->currentItem() ? int(all.indexOf(m_tree->currentItem())) : -1;
    const ComboFound r = FindComboNode(nodes, value, exact, text(), selected, CanOnlySelLastLvl);
    if (r.found()) {
        select(all[r.node], r.text, r.selStart, r.selLength);
        return true;
    }
    // The search can ask for the text to be dropped when nothing matched; the tree's current node
    // then goes with it.
    if (r.cleared) {
        setText(QString());
        m_tree->setCurrentItem(nullptr);
        m_tree->clearSelection();
    }
    return false;
}

bool TDIComboTree::FindNextNode(const QString& value, QTreeWidgetItem* node)
{
    // Finding the next match needs a current node to continue from.
    if (!m_tree->currentItem())
        return false;
    const QList<QTreeWidgetItem*> all = items();
    QList<ComboSearchNode> nodes;
    for (QTreeWidgetItem* i : all)
        nodes.append({i->text(0), i->data(0, ComboCodeRole).toString(), i->childCount() > 0});
    const ComboFound r = FindNextComboNode(nodes, value, int(all.indexOf(node)), CanOnlySelLastLvl);
    if (!r.found())
        return false;
    select(all[r.node], r.text, r.selStart, r.selLength);
    return true;
}

bool TDIComboTree::typed(const QString& chars)
{
    // A selected completion is replaced by the new characters. With "Beijing" in the edit and
    // "ijing" selected from position 2, typing "i" searches for "Be" + "i" = "Bei". Without a
    // selection the characters are added to the end of the text.
    const QString candidate = hasSelectedText() ? m_typedText.left(selectionStart()) + chars : m_typedText + chars;
    return FindNode(candidate, false);
}

void TDIComboTree::keyPressEvent(QKeyEvent* event)
{
    // Taken before the key changes anything, as typed() builds its search text from it.
    m_typedText = text();
    switch (event->key()) {
    case Qt::Key_Backspace: {
        QString t = text();
        const int caret = BackspaceEdit(t, hasSelectedText() ? selectionStart() : 0,
                                        int(selectedText().size()), cursorPosition());
        // The shortened text is not searched for, or the completion would put back what was just
        // deleted. The cursor is set afterwards because changing the text moves it to the end.
        change(t);
        setCursorPosition(caret);
        m_typedText = t;
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter is not passed to the base class, so returnPressed is not emitted.
        FindNode(text(), true);
        return;
    case Qt::Key_F3:
        QLineEdit::keyPressEvent(event);
        FindNextNode(selectedText(), m_tree->currentItem());
        return;
    default:
        break;
    }
    const QString chars = event->text();
    // Control characters and combinations with Ctrl or Alt skip the search and keep their usual
    // effect in the edit.
    const bool printable = !chars.isEmpty() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                           && chars.at(0).isPrint();
    // When no node matches, the key falls through and is entered as ordinary text, so values
    // outside the tree can be typed.
    if (printable && typed(chars))
        return;
    QLineEdit::keyPressEvent(event);
}

void TDIComboTree::inputMethodEvent(QInputMethodEvent* event)
{
    // Characters composed by an input method complete the text as typed ones do.
    if (!event->commitString().isEmpty() && event->preeditString().isEmpty()) {
        m_typedText = text();
        if (typed(event->commitString())) {
            event->accept();
            return;
        }
    }
    QLineEdit::inputMethodEvent(event);
}

}  // namespace pelor
