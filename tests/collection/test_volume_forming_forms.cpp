// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/forms/Tfrm_makejuan.h"
#include "controls/forms/TROVGrid.h"
#include "controls/grid/ArchiveGrid.h"
#include "forming_fixture.h"
#include "support/ModalHelpers.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QStatusBar>

using namespace pelor;
using namespace pelor::test;

namespace {

using VolumeFormingDialog = FormingDb;

// Finds an action by its object name. A missing one is recorded as a failure and returned as null.
QAction* action(QWidget* w, const char* name)
{
    auto* a = w->findChild<QAction*>(QLatin1String(name));
    EXPECT_NE(a, nullptr) << name;
    return a;
}

}  // namespace

TEST_P(VolumeFormingDialog, ShowsTheFilesAndClosesWithOkAfterARun)
{
    file(40);
    file(50);
    file(20, "长期");
    QStringList seen;
    int rowsShown = -1;
    // Registered before ShowMakeVolume(), which does not return while the dialog is open. The
    // values are collected in locals and compared afterwards.
    whenModal([&](QWidget* w) {
        seen << w->windowTitle() << w->findChild<QLabel*>("Label1")->text()
             << w->findChild<QCheckBox*>("chk1")->text() << w->findChild<QCheckBox*>("chk2")->text();
        EXPECT_NE(w->findChild<QStatusBar*>("sb1"), nullptr);
        for (const char* name : {"Tc", "ZHJS", "zujuan"})
            seen << action(w, name)->text() + "/" + action(w, name)->property("category").toString();
        auto* grid = w->findChild<TROVGrid*>("mdb1");
        EXPECT_EQ(grid->logic().Tbname(), "D_FILE3");
        rowsShown = grid->logic().Adq().recordCount();
        // Saves a picture when PELOR_SCREENSHOT names a path. PostgreSQL is left out, so the run
        // on the other backend alone writes that file.
        const QByteArray shot = qgetenv("PELOR_SCREENSHOT");
        if (!shot.isEmpty() && !isPostgres())
            w->grab().save(QString::fromUtf8(shot));
        action(w, "ZHJS")->trigger();  // does nothing: the dialog stays
        EXPECT_TRUE(w->isVisible());
        action(w, "zujuan")->trigger();
    });
    EXPECT_TRUE(ShowMakeVolume(s(), "3", "PID=-1 AND STATUS=0", "001", "1"));
    EXPECT_EQ(seen, (QStringList{"组卷", "文件列表：", "自动关联组卷", "强制关联组卷", "退出/图文利用", "综合检索/图文利用",
                                 "组卷/图文利用"}));
    EXPECT_EQ(rowsShown, 3);
    // 40 + 50 = 90 pages share one volume and the 长期 file gets its own, which makes two.
    EXPECT_EQ(count("D_VOL3", "ATTR=1 AND DID>1"), 2);
    EXPECT_EQ(count("D_FILE3", "PID=-1"), 0);
}

TEST_P(VolumeFormingDialog, ARefusalKeepsTheDialogOpenUntilExit)
{
    // 120 pages exceed the limit of 100, so the run is refused.
    file(120);
    bool openAfterRun = false;
    whenModal([&](QWidget* w) {
        action(w, "zujuan")->trigger();
        openAfterRun = w->isVisible();
        // The refusal leaves the dialog open, so it has to be closed here for ShowMakeVolume() to
        // return; leaving this way yields false.
        action(w, "Tc")->trigger();
    });
    EXPECT_FALSE(ShowMakeVolume(s(), "3", "PID=-1 AND STATUS=0", "001", "1"));
    EXPECT_TRUE(openAfterRun);
    EXPECT_EQ(prompter.texts(), QStringList{"某个文件的页数大于最大页数"});
    EXPECT_EQ(count("D_VOL3"), 1);
}

PELOR_BOTH_BACKENDS(VolumeFormingDialog);
