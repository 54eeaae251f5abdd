// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowRoutines.h"

#include "core/forms/ActionManager.h"
#include "core/forms/MainSkin.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWidget>

namespace pelor {

void FocusAndSelect(QWidget* box)
{
    if (!box)
        return;
    box->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(box))
        edit->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

void ApplyFormSkin(bool useSkin, QWidget* form)
{
    if (!useSkin || !form)
        return;
    const QString skin = SkinStyleSheet();
    if (qApp && qApp->styleSheet() == skin)
        return;
    form->setStyleSheet(skin);
}

void ApplySkin(bool useSkin, QWidget* form, QWidget* toolBar)
{
    if (toolBar) {
        QPalette palette = toolBar->palette();
        palette.setColor(QPalette::Window, ToolBarColour());
        palette.setColor(QPalette::Button, ToolBarColour());
        toolBar->setPalette(palette);
        toolBar->setAutoFillBackground(true);
    }
    ApplyFormSkin(useSkin, form);
}

void CopyActionImages(QList<QIcon>& imageList, const QList<QAction*>& actions)
{
    imageList.clear();
    for (const QAction* a : actions)
        if (a && !a->icon().isNull())
            imageList << a->icon();
}

void CopyActionImages(QList<QIcon>& imageList, const QObject* actionManager)
{
    CopyActionImages(imageList, ManagerActions(actionManager));
}

namespace {

// The node's icon with the overlay drawn into its lower left corner.
QIcon withOverlay(const QIcon& icon)
{
    constexpr int side = 16;
    QPixmap pixmap = icon.isNull() ? QPixmap(side, side) : icon.pixmap(side, side);
    if (icon.isNull())
        pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    p.drawEllipse(QRect(0, side / 2, side / 2, side / 2));
    p.end();
    return QIcon(pixmap);
}

}  // namespace

void MarkTreeNodesByKey(const QString& key, const QStringList& keys,
                        const QList<QStringList>& lists, QTreeWidget* tree)
{
    if (!tree)
        return;
    QSet<QString> texts;
    for (int i = 0; i < keys.size() && i < lists.size(); ++i)
        if (keys.at(i) == key)
            for (const QString& t : lists.at(i))
                texts.insert(t);
    if (texts.isEmpty())
        return;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        QTreeWidgetItem* node = *it;
        if (!texts.contains(node->text(0)))
            continue;
        node->setSelected(true);
        if (node->data(0, kTreeOverlayRole).toInt() != 1) {
            node->setData(0, kTreeOverlayRole, 1);
            node->setIcon(0, withOverlay(node->icon(0)));
        }
    }
}

namespace {

constexpr char kSizerName[] = "pelorGroupBoxSizer";

// Follows the mouse from the press in a zone until the left button is released.
class GroupBoxSizer : public QObject {
public:
    GroupBoxSizer(QWidget* box, BoxZone zone, const QPoint& globalStart, int margin)
        : QObject(box), m_box(box), m_zone(zone), m_start(globalStart), m_geometry(box->geometry())
    {
        setObjectName(QLatin1String(kSizerName));
        const QSize least(2 * margin + 10, 2 * margin + 10);
        m_minimum = least.expandedTo(box->minimumSize());
        box->installEventFilter(this);
        // The moves reach the box wherever the mouse goes, as in a window's sizing loop.
        if (box->isVisible())
            box->grabMouse();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box)
            return false;
        switch (event->type()) {
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (!(e->buttons() & Qt::LeftButton)) {
                finish();
                return false;
            }
            const QPoint delta = e->globalPosition().toPoint() - m_start;
            m_box->setGeometry(DraggedGeometry(m_zone, m_geometry, delta, m_minimum));
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                finish();
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    void finish()
    {
        setObjectName(QString());
        if (m_box) {
            if (QWidget::mouseGrabber() == m_box)
                m_box->releaseMouse();
            m_box->removeEventFilter(this);
        }
        deleteLater();
        m_box = nullptr;
    }

    QPointer<QWidget> m_box;
    BoxZone m_zone;
    QPoint m_start;
    QRect m_geometry;
    QSize m_minimum;
};

}  // namespace

bool IsGroupBoxDragging(const QWidget* box)
{
    if (!box)
        return false;
    const auto* sizer = box->findChild<QObject*>(QLatin1String(kSizerName),
                                                  Qt::FindDirectChildrenOnly);
    return sizer != nullptr;
}

BoxZone IsGroupBoxResizeHit(QWidget* box, Qt::MouseButtons buttons,
                            Qt::KeyboardModifiers modifiers, int x, int y, int margin)
{
    if (!box)
        return BoxZone::None;
    const BoxZone zone = GroupBoxZone(box->width(), box->height(), x, y, margin);
    box->setCursor(ZoneCursor(zone));
    if (buttons == Qt::LeftButton && modifiers == Qt::NoModifier && zone != BoxZone::None
        && !IsGroupBoxDragging(box))
        new GroupBoxSizer(box, zone, box->mapToGlobal(QPoint(x, y)), margin);
    return zone;
}

}  // namespace pelor
