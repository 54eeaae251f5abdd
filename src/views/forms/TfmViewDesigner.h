// SPDX-License-Identifier: GPL-3.0-or-later
// The design window of one view: its surface draws the design and forwards the mouse to it in
// view coordinates; the window forwards Delete, activation, moves, resizes and its closing.
#pragma once

#include "views/ViewDesign.h"
#include "views/forms/DesignPainter.h"

#include <QScrollArea>
#include <QWidget>

class QLabel;

namespace pelor::views {

class TDesigner;

class DesignSurface : public QWidget {
public:
    DesignSurface(ViewDesign& design, TDesigner& designer, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    ViewDesign& m_design;
    TDesigner& m_designer;
    DesignPainter m_painter;
};

class TfmViewDesigner : public QWidget {
public:
    TfmViewDesigner(TDesigner& designer, ViewContext& ctx, const TCurLib& lib);
    ~TfmViewDesigner() override;

    ViewDesign& Design() { return m_design; }
    DesignSurface* Surface() const { return m_surface; }
    QString LibCode() const { return m_design.Doc().LibCode; }
    int LibType() const { return m_design.Doc().LibType; }
    // Takes the document's client size as the window's and lets the surface cover every
    // component, then repaints.
    void FitToDocument();
    void Refresh();
    bool ReloadView();
    // Closing without going through the controller (it is being freed).
    void Detach() { m_detached = true; }

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void updateExtent();

    TDesigner& m_designer;
    ViewDesign m_design;
    QScrollArea* m_scroll = nullptr;
    DesignSurface* m_surface = nullptr;
    QLabel* m_extent = nullptr;
    bool m_placed = false;
    bool m_detached = false;
};

}  // namespace pelor::views
