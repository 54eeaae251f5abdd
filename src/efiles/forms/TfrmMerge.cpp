// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrmMerge.h"

#include "platform/imaging/forms/TImgEdit.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

namespace pelor {

// Shows two page files in two image views whose scroll positions decide where the pages meet, then
// has them stitched into a third file. The views move by dragging, by arrow keys, or by picking
// one point in each and asking for a preview, which turns the points into scroll positions.
// merge() reads nothing but the layout, the scroll positions and the visible size of the first
// view, so whatever is on screen is what gets joined. Both views are reloaded from the files after
// an exchange or a rotation, and laid out again whenever the dialog changes size.
TfrmMerge::TfrmMerge(const QString& first, const QString& second, const QString& result, QWidget* parent)
    : QDialog(parent), m_files{first, second}, m_result(result)
{
    setObjectName(QStringLiteral("TfrmMerge"));
    setWindowTitle(QStringLiteral("图像拼接"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    auto add = [this](QMenu* menu, const char* name, const char* caption, QKeySequence key = {}) {
        auto* a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        // Adding the action to the dialog as well makes its shortcut work while the menu is
        // closed.
        addAction(a);
        return a;
    };
    QMenu* file = bar->addMenu(QStringLiteral("文件(&F)"));
    connect(add(file, "actExit", "退出(&X)", QKeySequence(Qt::CTRL | Qt::Key_X)), &QAction::triggered, this,
            &QDialog::close);
    QMenu* view = bar->addMenu(QStringLiteral("显示(&V)"));
    // Panning and picking exclude each other: starting one clears the flags of the other.
    connect(add(view, "actPan", "平移(&M)"), &QAction::triggered, this, [this] {
        m_picking[0] = m_picking[1] = false;
        m_panning = true;
        m_one->viewport()->setCursor(Qt::OpenHandCursor);
        m_two->viewport()->setCursor(Qt::OpenHandCursor);
    });
    connect(add(view, "actExchange", "交换(&S)"), &QAction::triggered, this, &TfrmMerge::exchange);
    connect(add(view, "actSideBySide", "左右显示(&L)", QKeySequence(Qt::CTRL | Qt::Key_L)), &QAction::triggered, this,
            [this] { setLayoutMode(MergeLayout::SideBySide); });
    connect(add(view, "actAboveBelow", "上下显示(&U)", QKeySequence(Qt::CTRL | Qt::Key_U)), &QAction::triggered, this,
            [this] { setLayoutMode(MergeLayout::OneAboveTheOther); });
    QMenu* stitch = bar->addMenu(QStringLiteral("拼接(&M)"));
    connect(add(stitch, "actPick", "选点(&P)"), &QAction::triggered, this, &TfrmMerge::startPicking);
    connect(add(stitch, "actPreview", "拼接预览(&P)", QKeySequence(Qt::CTRL | Qt::Key_P)), &QAction::triggered, this,
            &TfrmMerge::preview);
    connect(add(stitch, "actMerge", "拼接(&M)", QKeySequence(Qt::CTRL | Qt::Key_M)), &QAction::triggered, this,
            &TfrmMerge::merge);

    m_area = new QWidget(this);
    layout->addWidget(m_area, 1);
    m_label1 = new QLabel(QStringLiteral("1"), m_area);
    m_label2 = new QLabel(QStringLiteral("2"), m_area);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label2->setObjectName(QStringLiteral("Label2"));
    for (QLabel* l : {m_label1, m_label2}) {
        l->setAlignment(Qt::AlignCenter);
        // Without this the label would not paint the palette colour that setActive uses to mark
        // the active image.
        l->setAutoFillBackground(true);
    }
    m_one = new TImgEdit(m_area);
    m_two = new TImgEdit(m_area);
    m_one->setObjectName(QStringLiteral("ImgEdit1"));
    m_two->setObjectName(QStringLiteral("ImgEdit2"));
    // No scroll bars and no centring, so a view's top left corner is exactly the scroll position
    // that the stitching works with. The filter sits on the viewport and on the inner widget,
    // since either can be the one under the mouse.
    for (TImgEdit* e : {m_one, m_two}) {
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        e->viewport()->installEventFilter(this);
        e->widget()->installEventFilter(this);
    }
    setFocusPolicy(Qt::StrongFocus);
    resize(900, 700);
    showBoth();
    setActive(1);
}

// Finds an action by its object name, null when there is none of that name.
QAction* TfrmMerge::action(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

void TfrmMerge::setActive(int n)
{
    m_active = n;
    QPalette on = m_label1->palette(), off = on;
    on.setColor(QPalette::Window, QColor(0xa6, 0xca, 0xf0));  // sky blue
    off.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    m_label1->setPalette(n == 1 ? on : off);
    m_label2->setPalette(n == 2 ? on : off);
}

// Reloads both views from their files at 100 percent, so that one view pixel is one image pixel,
// which the picked points and the seam rely on.
void TfrmMerge::showBoth()
{
    for (int i = 0; i < 2; ++i) {
        TImgEdit* e = image(i + 1);
        e->setZoom(100);
        e->ClearDisplay();
        e->setImage(m_files[i]);
        e->Display();
    }
    place();
}

// Divides the area between the two views, with a label strip of 20 pixels each. An odd pixel goes
// to the second view: a width of 901 gives 450 and 451. Both scroll positions are set anew here,
// so resizing or changing the layout discards a manual alignment.
void TfrmMerge::place()
{
    const QRect room = m_area->rect();
    if (m_layout == MergeLayout::SideBySide) {
        const int half = room.width() / 2;
        m_label1->setGeometry(0, 0, half, 20);
        m_label2->setGeometry(half, 0, room.width() - half, 20);
        m_one->setGeometry(0, 20, half, room.height() - 20);
        m_two->setGeometry(half, 20, room.width() - half, room.height() - 20);
    } else {
        const int half = room.height() / 2;
        m_label1->setGeometry(0, 0, 20, half);
        m_label2->setGeometry(0, half, 20, room.height() - half);
        m_one->setGeometry(20, 0, room.width() - 20, half);
        m_two->setGeometry(20, half, room.width() - 20, room.height() - half);
    }
    m_one->setScrollPosition(MergeStartScroll1(m_layout, m_one->document().image().size(), m_one->viewport()->size()));
    m_two->setScrollPosition({0, 0});
}

void TfrmMerge::setLayoutMode(MergeLayout layout)
{
    m_layout = layout;
    place();
}

// Swaps the file names and not the widgets, so image(1) stays the view whose edge forms the seam.
void TfrmMerge::exchange()
{
    std::swap(m_files[0], m_files[1]);
    showBoth();
}

void TfrmMerge::startPicking()
{
    if (m_one->document().isEmpty() || m_two->document().isEmpty())
        return;
    m_pick1 = m_pick2 = QPoint();
    // The scroll positions are kept across Refresh, so that starting to pick does not disturb what
    // the user has already lined up.
    const QPoint s1 = m_one->ScrollPosition(), s2 = m_two->ScrollPosition();
    m_one->Refresh();
    m_two->Refresh();
    m_one->setScrollPosition(s1);
    m_two->setScrollPosition(s2);
    m_panning = false;
    m_picking[0] = m_picking[1] = true;
    m_one->viewport()->setCursor(Qt::CrossCursor);
    m_two->viewport()->setCursor(Qt::CrossCursor);
}

// Takes one mark per image after each start of picking. The mark is stored in image coordinates: a
// click at (30, 40) with the view scrolled to (100, 500) gives (130, 540), which stays right when
// the view is scrolled later.
void TfrmMerge::markAt(int n, const QPoint& at)
{
    if (!m_picking[n - 1])
        return;
    TImgEdit* e = image(n);
    (n == 1 ? m_pick1 : m_pick2) = at + e->ScrollPosition();
    m_picking[n - 1] = false;
    e->viewport()->unsetCursor();
}

// Only moves the views; nothing is written, and the user can still adjust the position by hand
// before merging.
void TfrmMerge::preview()
{
    m_one->setScrollPosition(MergePreviewScroll1(m_layout, m_pick1, m_one->viewport()->size()));
    m_two->setScrollPosition(MergePreviewScroll2(m_layout, m_pick2));
}

bool TfrmMerge::merge()
{
    if (m_one->document().isEmpty() || m_two->document().isEmpty())
        return false;
    MergeViews v;
    v.layout = m_layout;
    v.scroll1 = m_one->ScrollPosition();
    v.scroll2 = m_two->ScrollPosition();
    // The seam is the edge of what image 1's view shows: a view larger than the image ends at
    // the image's edge, not beyond it in empty space.
    const QSize image1 = m_one->document().image().size();
    // For an image of 1000 x 800 scrolled to (700, 300), 300 x 500 remain; a view of 440 x 600 is
    // therefore cut down to 300 x 500.
    v.view1 = m_one->viewport()->size().boundedTo(image1 - QSize(v.scroll1.x(), v.scroll1.y()));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = StitchPages(m_files[0], m_files[1], m_result, v);
    QApplication::restoreOverrideCursor();
    // Merged only when the result was written: the workbench replaces the pages by it.
    m_merged = m_merged || ok;
    return ok;
}

void TfrmMerge::rotateImage(int n, int degrees)
{
    TImgEdit* e = image(n);
    e->Rotate(degrees);
    // The turn must be saved first, because showBoth loads the pages from their files again and
    // would otherwise bring back the unturned image.
    e->Save();
    showBoth();
}

bool TfrmMerge::eventFilter(QObject* watched, QEvent* event)
{
    int n = 0;
    if (watched == m_one->viewport() || watched == m_one->widget())
        n = 1;
    else if (watched == m_two->viewport() || watched == m_two->widget())
        n = 2;
    // Only mouse events of the two views are handled here; everything else goes on to QDialog.
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (n == 0 || !mouse)
        return QDialog::eventFilter(watched, event);
    TImgEdit* e = image(n);
    // The watched object may be the inner widget, whose origin moves with scrolling, so the
    // position is always converted to viewport coordinates.
    const QPoint at = e->viewport()->mapFromGlobal(mouse->globalPosition().toPoint());
    if (event->type() == QEvent::MouseButtonPress) {
        setActive(n);
        if (mouse->button() == Qt::LeftButton) {
            if (m_picking[n - 1])
                markAt(n, at);
            m_panFrom = at;
        }
    } else if (event->type() == QEvent::MouseMove && m_panning && (mouse->buttons() & Qt::LeftButton)) {
        const QImage picture = e->document().image();
        const QSize shown = e->widget()->size();
        // The displayed size is a divisor below, so an empty picture or widget is left out.
        if (!picture.isNull() && shown.width() > 0 && shown.height() > 0) {
            // The distance is scaled from displayed to image pixels: a drag of 10 pixels in a
            // picture 2000 wide but shown 1000 wide scrolls by 20.
            const QPoint d = m_panFrom - at;
            e->setScrollPosition(e->ScrollPosition()
                                 + QPoint(d.x() * picture.width() / shown.width(), d.y() * picture.height() / shown.height()));
        }
        m_panFrom = at;
    } else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::RightButton) {
        QMenu menu(this);
        QAction* left = menu.addAction(QStringLiteral("Roate Left"));
        QAction* right = menu.addAction(QStringLiteral("Rotate Right"));
        QAction* half = menu.addAction(QStringLiteral("Rotate 180"));
        QAction* chosen = menu.exec(mouse->globalPosition().toPoint());
        if (chosen)
            rotateImage(n, chosen == left ? -90 : chosen == right ? 90 : 180);
        (void)half;
        // The release has served to open the menu and is not passed on to the view.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Nudges the active image by one pixel for exact alignment. The picture follows the arrow, so Left
// increases the scroll position. Space switches to the other image.
void TfrmMerge::keyPressEvent(QKeyEvent* event)
{
    TImgEdit* e = image(m_active);
    const QPoint s = e->ScrollPosition();
    switch (event->key()) {
    case Qt::Key_Space: setActive(m_active == 1 ? 2 : 1); return;
    case Qt::Key_Left: e->setScrollPosition(s + QPoint(1, 0)); return;
    case Qt::Key_Up: e->setScrollPosition(s + QPoint(0, 1)); return;
    case Qt::Key_Right: e->setScrollPosition(s - QPoint(1, 0)); return;
    case Qt::Key_Down: e->setScrollPosition(s - QPoint(0, 1)); return;
    // Enter and Escape do not close the stitching dialog.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: return;
    default: QDialog::keyPressEvent(event);
    }
}

void TfrmMerge::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    place();
}

// The view sizes are settled when the dialog appears, so the start positions are worked out again
// at that point.
void TfrmMerge::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    place();
}

}  // namespace pelor
