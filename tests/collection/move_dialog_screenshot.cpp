// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of 选择档案类型 for people to look at (not a test): narrow, and widened by ">>" with
// the group tree.
//   PELOR_SHOT=out xvfb-run -a build/tests/collection/move_dialog_screenshot --gtest_filter='*SQLite'
// writes out-220.png and out-450.png.
#include "collection/forms/TFile_SelectDALXDlg.h"
#include "move_fixture.h"

#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

class MoveDialogShot : public MoveDb {};

}  // namespace

TEST_P(MoveDialogShot, NarrowAndWide)
{
    const QString out = qEnvironmentVariable("PELOR_SHOT", "/tmp/move-dialog");
    TFile_SelectDALXDlg dlg(s(), "基建档案", 3);
    dlg.show();
    QApplication::processEvents();
    EXPECT_EQ(dlg.width(), TFile_SelectDALXDlg::kNarrow);
    EXPECT_TRUE(dlg.grab().save(out + "-220.png"));
    dlg.btnShowMoreClick();
    dlg.treeGroup->expandAll();
    QApplication::processEvents();
    EXPECT_EQ(dlg.width(), TFile_SelectDALXDlg::kWide);
    EXPECT_TRUE(dlg.grab().save(out + "-450.png"));
}

PELOR_BOTH_BACKENDS(MoveDialogShot);
