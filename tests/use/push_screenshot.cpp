// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of 打包推送 with records and a period, 选择推送目标 and 推送目标选择, for people to look
// at (not a test): written into the folder named by PELOR_SCREENSHOT_DIR, or the current folder.
#include "push_fixture.h"

#include "use/forms/TfrmAddSendInfo.h"
#include "use/forms/TfrmPushTargets.h"

#include <QDir>
#include <QPixmap>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

class PushPictures : public PushDb {};

void save(QWidget& w, const QString& name)
{
    const QDir dir(qEnvironmentVariable("PELOR_SCREENSHOT_DIR", QDir::currentPath()));
    w.show();
    EXPECT_TRUE(w.grab().save(dir.filePath(name))) << qPrintable(name);
}

}  // namespace

TEST_P(PushPictures, TheWindowsOfAPush)
{
    if (isPostgres())
        GTEST_SKIP() << "one picture of each window";
    for (int i = 1; i <= 3; ++i)
        basket.add(item(i));
    basket.setRights(1, QStringLiteral("浏览打印"), QStringLiteral("无"));
    basket.setPeriod(QDate(2024, 5, 1), QDate(2024, 5, 31));
    TfrmAddSendInfo window(s(), basket);
    window.show();
    window.refresh();
    save(window, QStringLiteral("push_basket.png"));

    TfrmSelectUserInfo users(s());
    users.findChild<QTreeWidget*>("lstUserNameList")->topLevelItem(1)->setCheckState(0, Qt::Checked);
    save(users, QStringLiteral("push_users.png"));

    run("INSERT INTO S_TBLREQUESTINFO(DID,REQUESTUSERNAME,REQUESTUSERCODE,RECEIVEUSERCODE,REQUESTDATE,URGENCYDEGREE,"
        "REQUESTDETAILINFO,ISSEND) VALUES(1,'丙','c','u1',?,'急','请推送五月的发文',0)",
        {QDateTime(QDate(2024, 5, 2), QTime(9, 30))});
    TfrmSendDstSelect requests(s());
    auto* list = requests.findChild<QTreeWidget*>("lstSendDst");
    list->setCurrentItem(list->topLevelItem(0));
    save(requests, QStringLiteral("push_requests.png"));
}

PELOR_BOTH_BACKENDS(PushPictures);
