// SPDX-License-Identifier: GPL-3.0-or-later
// A running form over real rows: the file table D_FILE2 (档号, 题名 of 10 bytes, 页数, 日期,
// 密级 besides DID and PID) with its volume table D_VOL2, the grid's dataset over them, and a
// loader whose view the test composes component by component.
#pragma once

#include "controls/grid/GridDataSet.h"
#include "controls/grid/GridFormDataSet.h"
#include "views/TVFMLoader.h"
#include "views_fixture.h"

namespace pelor::test {

// What the widgets would be told, recorded.
struct RecordingView : views::FormView {
    void controlCreated(views::FormControl& c) override { created << c.name; }
    void controlChanged(views::FormControl& c) override { changed << c.name; }
    void controlsCleared() override { ++cleared; }
    void tabOrderChanged() override { ++tabOrders; }
    void focusChanged(views::FormControl* c) override
    {
        focus << (c ? c->name : QStringLiteral("(parent)"));
    }
    void parentChanged() override { ++parents; }

    QStringList created, changed, focus;
    int cleared = 0, tabOrders = 0, parents = 0;
};

class FormDb : public ViewsDb {
protected:
    void SetUp() override;

    // A file row; PID names its volume.
    void addFile(int did, int pid, const QString& dh, const QString& title, const QVariant& pages = {},
                 const QVariant& date = {}, const QString& mj = {});
    void addVolume(int did, const QString& dh, const QString& title);
    void addSecrecy(int did, const QString& code, const QString& name);
    // Opens the dataset over D_FILE2 (all rows, by DID).
    void openFiles(const QString& where = QStringLiteral(" WHERE 1=1 "));

    // A component of the view; fields by their Chinese names.
    views::TComponentRecord& add(int kind, const QString& name, const QString& field,
                                 const views::TBounds& b = {10, 10, 109, 30});
    // The loader over the view composed so far, controls created.
    void create();
    views::FormControl& ctl(const QString& componentName);

    std::unique_ptr<GridDataSet> grid;
    std::unique_ptr<GridFormDataSet> rows;
    std::unique_ptr<views::TVFMLoader> loader;
    RecordingView view;
};

}  // namespace pelor::test
