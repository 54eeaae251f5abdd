// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the storeroom and information-library windows for people to look at (not a test):
//   PELOR_SHOT_DIR=folder xvfb-run -a build/tests/archive/archive_storeroom_screenshot --gtest_filter='*SQLite'
#include "archive/forms/infolib/TFrmZhgl.h"
#include "archive/forms/infolib/TFrm_WSChart.h"
#include "archive/forms/infolib/TFrm_xxkgl.h"
#include "archive/forms/storeroom/SideView.h"
#include "archive/forms/storeroom/StoreroomTree.h"
#include "archive/forms/storeroom/TFrm_BoxArchives.h"
#include "archive/forms/storeroom/Tfrm_Kfgl.h"
#include "archive/forms/storeroom/Tfrm_Kfsz.h"
#include "controls/forms/TROVGrid.h"
#include "storeroom_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;
using namespace pelor::storeroom;

namespace {

// Fills a database with a small storeroom and two information libraries, opens the windows over
// that data and saves each as a PNG. One test does it all in order: the storeroom rows and their
// windows first, then the group, the login and the libraries with their readings. Each window
// lives in its own block, so it is destroyed before the next is built. The file names do not carry
// the backend, so a run on both databases leaves only the later pictures.
class Shots : public StoreroomDb {
protected:
    void shot(QWidget& w, const char* name)
    {
        w.resize(1200, 700);
        w.show();
        // Lets the pending layout and paint events run first, so the grab sees the window at its
        // new size.
        QApplication::processEvents();
        const QString dir = qEnvironmentVariable("PELOR_SHOT_DIR", QDir::tempPath());
        // The folder is not created here; if it is missing, the save fails and the test goes on to
        // the next picture.
        EXPECT_TRUE(w.grab().save(QDir(dir).filePath(QLatin1String(name))));
    }
};

TEST_P(Shots, Windows)
{
    const TKuFangNodeData room = makeRoom("K1", "一号库", 2);
    makeRoom("K2", "一号库", 2);
    const Side side = firstSide(room);
    for (int i = 1; i <= 6; ++i)
        addVolume(i, QStringLiteral("二〇二六年文书档案第%1卷").arg(i));
    // Boxes 100 and 101 share 1-1: the first takes 5 from 1, so the second starts at 6.
    addBox(100, side.did, "1-1", 1, 5, {1, 2});
    addBox(101, side.did, "1-1", 6, 5, {3});
    addBox(102, side.did, "2-3", 1, 5, {4});
    addBox(103, side.did, "1-2", 1, 5, {5, 6});
    // Volume 3 is the one in box 101, which the side view selects below.
    run("INSERT INTO S_BORROW(DID,PID,LIBCODE,VOLORFILE,JYRQ) VALUES(1,3,2,'案卷',?)", {QDateTime(QDate(2026, 3, 1), QTime(9, 0))});
    {
        Tfrm_Kfsz w(s(), nullptr);
        w.tree()->setCurrentItem(FindStoreroomEntry(*w.tree(), "K1"));
        shot(w, "storeroom_settings.png");
    }
    {
        Tfrm_Kfgl w(s(), nullptr);
        w.tree()->setCurrentItem(FindStoreroomEntry(*w.tree(), "K1"));
        w.openSide(0);
        w.sideView()->selectAt(1, 1, 6);
        shot(w, "storeroom_side.png");
    }
    {
        // 查看档案详情 of the first box: volume 2 out, so its files, and one file of volume 1.
        defineArchiveTable("D_FILE2");
        run("INSERT INTO D_FILE2(DID,PID,TITLE,STATUS) VALUES(11,1,'关于档案工作的通知',0),(12,1,'年度工作总结',0),"
            "(21,2,'会议纪要',0),(22,2,'来往函件',0)");
        run("INSERT INTO S_BORROW(DID,PID,LIBCODE,VOLORFILE,JYRQ) VALUES(2,2,2,'案卷',?),(3,12,2,'文件',?)",
            {QDateTime(QDate(2026, 3, 1), QTime(9, 0)), QDateTime(QDate(2026, 3, 1), QTime(9, 0))});
        TFrm_BoxArchives w(s(), room, 100);
        shot(w, "storeroom_details.png");
    }
    defineTables({"Z_WSDFW", "Z_WSDGL"});
    addGroup(30, 0, "001", 9, "档案室");
    run("UPDATE S_USER SET PID=30 WHERE DID=1");
    logIn(kRoot);
    ASSERT_TRUE(infolib::EnsureInfoLibraryTable(s()));
    std::optional<infolib::InfoLibrary> lib = infolib::AddInfoLibrary(s(), "库房温湿度", "其他管理", "一号库的读数");
    ASSERT_TRUE(lib);
    infolib::AddInfoLibrary(s(), "设备台账", "设备管理", "");
    run("UPDATE Z_ZHKGL SET WSD=1 WHERE TBLNAME=?", {lib->table});
    // Temperatures run from 18 to 26: day 1 gives 18 + 7 = 25 and day 5 gives 18 + 8 = 26, both
    // above the default maximum of 24. Humidity cycles through 48, 53 and 58, all within 45 to 60.
    for (int d = 0; d < 10; ++d)
        run("INSERT INTO Z_WSDGL(DID,TBNAME,RQ,WD,SD) VALUES(?,?,?,?,?)",
            {d + 1, lib->table, QDateTime(QDate(2026, 5, 1 + d), QTime(9, 0)), 18 + (d * 7) % 9, 48 + (d * 5) % 15});
    {
        infolib::TFrm_xxkgl w(s(), nullptr, "综合信息库管理");
        w.tree()->setCurrentItem(w.tree()->topLevelItem(2)->child(0));
        shot(w, "infolib_manager.png");
    }
    {
        prompter.clear();
        infolib::TFrmZhgl w(s(), nullptr);
        w.tree()->setCurrentItem(w.tree()->topLevelItem(2)->child(0));
        // No range was stored, so the default one applies to these readings.
        w.action("actClimate")->setChecked(true);
        shot(w, "comprehensive_climate.png");
    }
    {
        infolib::TFrm_WSChart w(s(), lib->table, nullptr);
        shot(w, "climate_chart.png");
    }
}

PELOR_BOTH_BACKENDS(Shots);

}  // namespace
