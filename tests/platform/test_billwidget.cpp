// SPDX-License-Identifier: GPL-3.0-or-later
// The table-report component as a widget: its size, look, and dragging inside a scroll area.
#include "platform/report/forms/TBill.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace pelor;

// Puts the widget in a scroll area smaller than itself and checks that dragging it moves the
// scroll bars against the pointer.
TEST(BillWidget, TakesTheSizeOfItsTableAndDragsInsideAScrollArea)
{
    QScrollArea area;
    area.resize(200, 150);
    auto* bill = new TBill(96, nullptr);
    area.setWidget(bill);
    area.show();
    EXPECT_EQ(bill->size(), QSize(400, 296));
    EXPECT_EQ(bill->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(bill->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_EQ(bill->grab().toImage().pixelColor(5, 5), QColor(Qt::white));
    // Ten columns of 65 plus 10 make 660 pixels, far wider than the 200-pixel area, so the
    // horizontal bar has room for the value 100.
    bill->SetColCount(10);
    EXPECT_EQ(bill->width(), 10 * 65 + 10);

    area.horizontalScrollBar()->setValue(100);
    area.verticalScrollBar()->setValue(80);
    QTest::mousePress(bill, Qt::LeftButton, {}, QPoint(150, 120));
    EXPECT_TRUE(bill->Dragging());
    // Built by hand so that the left button counts as held during the move. The pointer goes 20
    // right and 10 down, so the bars fall from 100 to 80 and from 80 to 70.
    QMouseEvent move(QEvent::MouseMove, QPointF(170, 130), bill->mapToGlobal(QPointF(170, 130)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(bill, &move);
    EXPECT_EQ(area.horizontalScrollBar()->value(), 80);
    EXPECT_EQ(area.verticalScrollBar()->value(), 70);
    QTest::mouseRelease(bill, Qt::LeftButton, {}, QPoint(170, 130));
    EXPECT_FALSE(bill->Dragging());
}
