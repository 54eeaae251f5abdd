// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tests of the settings share: a named child that must be there, and a main
// window that holds no module.
#pragma once

#include "core/forms/MainSkin.h"
#include "core/mainwindow/ModuleHost.h"

#include <QAbstractItemModel>
#include <QImage>
#include <QItemSelectionModel>
#include <QTableView>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace pelor::test {

template <class W>
W* child(QWidget* window, const char* name)
{
    W* w = window->findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// The grid as drawn paints its rows with the shared row colours: the first row white, the
// second striped (the grid needs two rows; nothing is selected or current while it is drawn).
inline void ExpectSharedRowColours(QTableView* grid)
{
    ASSERT_TRUE(grid && grid->model());
    ASSERT_GE(grid->model()->rowCount(), 2);
    grid->resize(640, 320);
    grid->setCurrentIndex(QModelIndex());
    grid->selectionModel()->clear();
    const int column = grid->model()->columnCount() - 1;
    const QImage shot = grid->grab().toImage();
    auto colourOf = [&](int row) {
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        // The right end of the cell holds no text; the image is of the whole grid.
        const int right = std::min(cell.right(), grid->viewport()->width() - 1);
        const QPoint at = grid->viewport()->mapTo(grid, QPoint(right - 3, cell.center().y()));
        return shot.pixelColor(at * shot.devicePixelRatio());
    };
    EXPECT_EQ(colourOf(0), QColor(255, 255, 255));
    EXPECT_EQ(colourOf(1), QColor(233, 233, 233));
}

// The window carries the skin: its tool bar in the tool bar colour.
inline void ExpectSkinned(QWidget* toolBar)
{
    ASSERT_TRUE(toolBar);
    EXPECT_TRUE(toolBar->autoFillBackground());
    EXPECT_EQ(toolBar->palette().color(QPalette::Window), ToolBarColour());
}

class NoHost : public ModuleHost {
public:
    QObject* CurrentModule() const override { return nullptr; }
    void FreeCurrentModule() override {}
    bool DockModule(QObject*, QObject*, const ModuleDockOptions&) override { return false; }
    void CloseModule(QObject*) override {}
    QObject* WindowObject() override { return nullptr; }
};

}  // namespace pelor::test
