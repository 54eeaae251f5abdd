// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of 借阅管理 on 归还管理, of the return query's condition dialog and of the return date
// dialog, for people to look at (not a test): written into the folder named by
// PELOR_SCREENSHOT_DIR, or the current folder.
#include "returns_fixture.h"
#include "use/forms/TFrmBorrowManage.h"
#include "use/forms/TFrmCOUNTCondition.h"
#include "use/forms/TFrmDate.h"

#include <QDir>
#include <QPixmap>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

class ReturnPictures : public ReturnsDb {};

}  // namespace

TEST_P(ReturnPictures, TheWindowAndItsDialogs)
{
    if (isPostgres())
        GTEST_SKIP() << "one picture of each";
    const QDir dir(qEnvironmentVariable("PELOR_SCREENSHOT_DIR", QDir::currentPath()));
    TFrmBorrowManage window(s(), nullptr, "归还管理");
    window.resize(1000, 520);
    window.show();
    auto* tree = window.findChild<QTreeWidget*>("TVManage");
    tree->topLevelItem(0)->setExpanded(true);
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    EXPECT_TRUE(window.grab().save(dir.filePath("returns_window.png")));

    TFrmCOUNTCondition condition(s(), false, "归还查询条件选择");
    condition.resize(460, 300);
    condition.show();
    EXPECT_TRUE(condition.grab().save(dir.filePath("returns_condition.png")));

    TFrmDate date(s(), 0, "归还时间");
    date.resize(360, 240);
    date.show();
    EXPECT_TRUE(date.grab().save(dir.filePath("returns_date.png")));
}

PELOR_BOTH_BACKENDS(ReturnPictures);
