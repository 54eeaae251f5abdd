// SPDX-License-Identifier: GPL-3.0-or-later
// The table-report component on a form: white, opaque, with the hand-point cursor, the size of its
// table at its screen ratio, and dragged by the mouse inside a scroll area. It shows its page
// ShowPage at the screen ratio through the table painter.
#pragma once

#include "platform/report/bill/BillReport.h"
#include "platform/report/forms/BillPrintable.h"

#include <QPoint>
#include <QWidget>

namespace pelor {

class TBill : public QWidget, public bill::TCustomBill {
    Q_OBJECT
public:
    explicit TBill(QWidget* parent = nullptr);
    // A report kept in the given pixels per inch (tests: 96) instead of the screen's.
    TBill(int screenPpi, QWidget* parent);

    bool Dragging() const { return m_dragging; }
    // The report as a printable document: printed, previewed and exported through it.
    IPrintable& Printable() { return m_printable; }
    // "SOFTWARE/QV/Bill/<program>-<form>-<component>": where its print settings are kept.
    QString SettingsGroup() const;

protected:
    void Invalidate() override { update(); }
    void ResizeControl(int width, int height) override { resize(width, height); }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setUp();

    bool m_dragging = false;
    QPoint m_last;
    BillPrintable m_printable;
};

}  // namespace pelor
