// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of 数据推送 on each of its tabs, for people to look at (not a test): written into the
// folder named by PELOR_SCREENSHOT_DIR, or the current folder.
#include "push_fixture.h"

#include "controls/forms/tPeLorDicTree.h"
#include "core/schema/Ensure.h"
#include "use/forms/TfrmSendInfo.h"

#include <QDir>
#include <QPixmap>
#include <QTabWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

class PushWorkbenchPictures : public PushDb {};

void save(QWidget& w, const QString& name)
{
    const QDir dir(qEnvironmentVariable("PELOR_SCREENSHOT_DIR", QDir::currentPath()));
    EXPECT_TRUE(w.grab().save(dir.filePath(name))) << qPrintable(name);
}

}  // namespace

TEST_P(PushWorkbenchPictures, EachTab)
{
    if (isPostgres())
        GTEST_SKIP() << "one picture of each tab";
    defineTables({"S_MLS", "S_ZTKML"});
    for (const char* t : {"D_VOL3", "D_FILE3"}) {
        ASSERT_TRUE(EnsureColumn(s(), t, "BMID", "部门", 1, 32, true));
        run(QStringLiteral("UPDATE %1 SET BMID='001_4_1'").arg(t));
    }
    run("INSERT INTO S_MLS(DID,PID,QZH,LIBCODE) VALUES(1,0,'001',3)");
    addRole(71, "推送员");
    giveRole(kU1, 71);
    addRoleRight(71, 99999, 0, 3);
    peerRequest("c", "丙", "请推送五月的发文");
    TfrmSendInfo w(s(), nullptr);
    w.resize(1100, 650);
    w.show();
    save(w, QStringLiteral("pushdesk_requests.png"));
    emit w.tPeLorDicTree1->OnRovChange("01", "D_VOL3", "", "001", 3);
    save(w, QStringLiteral("pushdesk_records.png"));
    w.PageTree->setCurrentIndex(1);
    save(w, QStringLiteral("pushdesk_topics.png"));
}

PELOR_BOTH_BACKENDS(PushWorkbenchPictures);
