// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfmViewDesigner.h"

#include "views/forms/DesignPainter.h"
#include "views/forms/TDesigner.h"
#include "views/forms/Tf_DesignerTool.h"
#include "views/forms/Tf_Property.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace pelor::views {

// Joins one ViewDesign to a window: the surface paints the design and passes mouse events to it in
// its own coordinates, while the window around it keeps the document's size and position in step
// with its own. The design calls back through hooks set in the window's constructor for the tool,
// repainting and the caption. After an edit, Refresh resizes the surface to cover the components
// and repaints it. Activation and closing are reported to the TDesigner.
DesignSurface::DesignSurface(ViewDesign& design, TDesigner& designer, QWidget* parent)
    : QWidget(parent), m_design(design), m_designer(designer)
{
    setObjectName(QStringLiteral("DesignSurface"));
    // Without tracking, moves arrive only while a button is held, and the cursor could not follow
    // the pointer over an idle design.
    setMouseTracking(true);
    setAutoFillBackground(true);
}

void DesignSurface::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    m_painter.Paint(p, m_design, size(), palette().color(backgroundRole()));
}

void DesignSurface::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const Qt::KeyboardModifiers m = e->modifiers();
    m_design.MouseDown(e->position().toPoint(),
                       {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier)});
    update();
}

void DesignSurface::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    // With no drag under way a move only picks the cursor; the design is told of moves in its
    // other states alone.
    if (m_design.State() == MouseState::Idle) {
        setCursor(m_design.CursorAt(p));
        return;
    }
    m_design.MouseMove(p, size());
    update();
}

void DesignSurface::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    m_design.MouseUp(e->position().toPoint());
    setCursor(Qt::ArrowCursor);
    // A drag may have carried a component past the surface's edge, so the whole window is
    // refreshed, not just the surface repainted.
    if (auto* w = dynamic_cast<TfmViewDesigner*>(window()))
        w->Refresh();
}

void DesignSurface::mouseDoubleClickEvent(QMouseEvent*)
{
    // The default handler would treat the second press as an ordinary press; overriding it keeps
    // MouseDown from running again.
    m_design.DoubleClick();
    m_designer.ShowPropertyWindow();
    update();
}

TfmViewDesigner::TfmViewDesigner(TDesigner& designer, ViewContext& ctx, const TCurLib& lib)
    : QWidget(nullptr),
      m_designer(designer),
      m_design(std::make_unique<ViewDocument>(ctx, lib.Code, lib.LibType, lib.HasPrj, lib.HasVol))
{
    setObjectName(QStringLiteral("fmViewDesigner"));
    // Closing frees the window, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("无名视窗"));
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_surface = new DesignSurface(m_design, designer, nullptr);
    m_scroll->setWidget(m_surface);
    // The surface keeps the size updateExtent gives it; a resizable widget would be sized by the
    // scroll area instead.
    m_scroll->setWidgetResizable(false);
    // An empty 4 by 4 marker that updateExtent puts at the far corner of the components, leaving a
    // small margin there.
    m_extent = new QLabel(m_surface);
    m_extent->setObjectName(QStringLiteral("JXGLABEL"));
    QFont small = m_extent->font();
    small.setPointSize(4);
    m_extent->setFont(small);
    m_extent->resize(4, 4);

    m_design.Panel = designer.PropertyWindow();
    m_design.CurrentTool = [&designer] { return designer.ToolWindow()->CurrentTool(); };
    m_design.SetCurrentTool = [&designer](int t) { designer.ToolWindow()->SetCurrentTool(t); };
    m_design.Repaint = [this] { m_surface->update(); };
    m_design.CaptionChanged = [this](const QString& c) { setWindowTitle(c); };
    // Set before the resize, so resizeEvent finds equal sizes and does not mark a new view as
    // modified.
    m_design.Doc().ClientWidth = 400;
    m_design.Doc().ClientHeight = 300;
    resize(400, 300);
}

TfmViewDesigner::~TfmViewDesigner() = default;

// The surface covers the viewport or the components, whichever is larger, per axis. With a
// viewport of 400 by 300 and a component ending at 500, 200 the marker spans to 504, 204, and the
// surface becomes 504 by 300.
void TfmViewDesigner::updateExtent()
{
    int right = 0;
    int bottom = 0;
    for (const auto& c : m_design.Components()) {
        right = std::max(right, c->Bounds.Right);
        bottom = std::max(bottom, c->Bounds.Bottom);
    }
    m_extent->move(right, bottom);
    const QSize view = m_scroll->viewport()->size();
    const QRect extent = m_extent->geometry();
    m_surface->resize(std::max(view.width(), extent.right() + 1),
                      std::max(view.height(), extent.bottom() + 1));
}

void TfmViewDesigner::Refresh()
{
    updateExtent();
    m_surface->update();
}

void TfmViewDesigner::FitToDocument()
{
    const ViewDocument& d = m_design.Doc();
    const bool modified = d.ViewModified;
    // A document without a positive stored size leaves the window as it is.
    if (d.ClientWidth > 0 && d.ClientHeight > 0)
        resize(d.ClientWidth, d.ClientHeight);
    // Taking the stored size is no change of the view.
    m_design.Doc().ViewModified = modified;
    Refresh();
}

bool TfmViewDesigner::ReloadView()
{
    const bool ok = m_design.ReloadView();
    // Runs after a failed reload too, so the window matches whatever the document holds by then.
    FitToDocument();
    return ok;
}

void TfmViewDesigner::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Delete) {
        m_design.DeleteSelection();
        Refresh();
        return;
    }
    QWidget::keyReleaseEvent(e);
}

void TfmViewDesigner::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    m_scroll->setGeometry(rect());
    ViewDocument& d = m_design.Doc();
    // Only a real difference marks the view as modified; a resize to the document's own size does
    // not.
    if (d.ClientWidth != width() || d.ClientHeight != height()) {
        d.ClientWidth = width();
        d.ClientHeight = height();
        m_design.SetModified();
    }
    updateExtent();
}

void TfmViewDesigner::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    // The position is recorded without marking the view as modified, unlike the size.
    m_design.Doc().Left = x();
    m_design.Doc().Top = y();
}

void TfmViewDesigner::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // The event comes on losing activation as well, hence the test for being active.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !m_detached)
        m_designer.WindowActivated(this);
}

void TfmViewDesigner::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Only the first show places the window; later ones leave it where it was moved to.
    if (!m_placed) {
        m_placed = true;
        move(220, 80);
    }
}

void TfmViewDesigner::closeEvent(QCloseEvent* e)
{
    if (!m_detached) {
        // The command takes no window, so the designer is told of this one first; the window is
        // removed only once the command has run. A detached window skips all three calls.
        m_designer.WindowActivated(this);
        m_designer.ExecuteCommand(22);
        m_designer.RemoveDesignWindow(this);
    }
    e->accept();
}

}  // namespace pelor::views
