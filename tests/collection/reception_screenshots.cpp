// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the reception's settings windows for people to look at (not a test): 设置录入项 on
// both pages, 必填项设置, and 必填项录入 with seven volume fields.
//   PELOR_SHOT_DIR=out xvfb-run -a build/tests/collection/collection_reception_screenshots --gtest_filter='*SQLite'
#include "collection/forms/TfrmInputMust.h"
#include "collection/forms/TfrmMustInputSet.h"
#include "collection/forms/TfrmSetCorrespondField.h"
#include "reception_fixture.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTabWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

// Fills the settings tables with a few rows, opens each settings window on them and writes what it
// shows as a PNG into the folder named by PELOR_SHOT_DIR. The rows have to be stored before a
// window is constructed, since the windows are given only the session and the node.
class ReceptionShots : public ReceptionDb {
protected:
    void shoot(QWidget& w, const QString& name)
    {
        w.show();
        // Handles the pending show and layout events first, so the picture is taken of a window
        // that has been laid out.
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(QDir(qEnvironmentVariable("PELOR_SHOT_DIR")).filePath(name))) << name.toStdString();
    }
};

TEST_P(ReceptionShots, TheThreeWindows)
{
    // Checked before any row is written: without a folder there is nowhere to save, and the run
    // counts as skipped, not failed.
    if (qEnvironmentVariable("PELOR_SHOT_DIR").isEmpty())
        GTEST_SKIP() << "PELOR_SHOT_DIR names no folder";
    addCorrespondence(1, "D_VOL3", "001", "TITLE", 3, 2);
    addCorrespondence(2, "D_VOL3", "001", "KEYWORD", 1, 2);
    addCorrespondence(3, "D_VOL3", "001", "BGQX", 6, 2);
    int did = 1;
    for (const char* f : {"TITLE", "AJH", "GDFS", "GDRQ", "MJ", "BGQX", "ZTC"})
        addMustInput(did++, "D_VOL3", "001", f);
    // did goes on from the loop, so this row gets 8 after the volume fields' 1 to 7.
    addMustInput(did++, "D_FILE3", "001", "YS");

    TfrmSetCorrespondField settings(s(), true, 3, "001");
    shoot(settings, "reception_settings.png");
    settings.findChild<QTabWidget*>("pgcSettings")->setCurrentIndex(1);
    shoot(settings, "reception_settings_storage.png");
    TfrmMustInputSet must(s(), "D_VOL3", "001");
    shoot(must, "reception_must_fields.png");
    TfrmInputMust input(s(), "D_VOL3", 3, "001");
    shoot(input, "reception_must_input.png");
}

PELOR_BOTH_BACKENDS(ReceptionShots);

}  // namespace
