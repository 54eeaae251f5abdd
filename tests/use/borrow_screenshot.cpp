// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of 借阅设定 on each page, for people to look at (not a test): written into the folder
// named by PELOR_SCREENSHOT_DIR, or the current folder.
#include "loan_fixture.h"
#include "use/forms/TFrmBorrowConf.h"

#include <QDir>
#include <QPixmap>
#include <QTabWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

class BorrowPictures : public LoanDb {};

}  // namespace

TEST_P(BorrowPictures, BothPages)
{
    if (isPostgres())
        GTEST_SKIP() << "one picture of each page";
    BorrowSettingValues v;
    v.loanUnit = BorrowPeriod::Months;
    v.loanMonths = 2;
    v.limited = true;
    v.limit = 7;
    v.reserveDays = 16;
    BorrowSettings(s()).Save("文书档案", v);
    TFrmBorrowConf dialog(s(), "借阅设定");
    dialog.resize(420, 380);
    dialog.show();
    const QDir dir(qEnvironmentVariable("PELOR_SCREENSHOT_DIR", QDir::currentPath()));
    auto* pages = dialog.findChild<QTabWidget*>("PctlConf");
    ASSERT_NE(pages, nullptr);
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        const QString file = dir.filePath(QStringLiteral("borrow_settings_%1.png").arg(i + 1));
        EXPECT_TRUE(dialog.grab().save(file)) << qPrintable(file);
    }
}

PELOR_BOTH_BACKENDS(BorrowPictures);
