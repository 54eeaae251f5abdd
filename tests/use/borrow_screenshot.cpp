// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of 借阅设定 on each page, for people to look at (not a test): written into the folder
// named by PELOR_SCREENSHOT_DIR, or the current folder.
#include "loan_fixture.h"
#include "use/forms/TFrmBorrowConf.h"
#include "use/forms/TFrmDlgBorrow.h"
#include "use/forms/TFrmWBX.h"
#include "use/forms/TfrmBorrowDirection.h"

#include <QDir>
#include <QPixmap>
#include <QTabWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

// Renders the borrowing windows offscreen or on screen and saves each as a PNG. The tests first
// store the settings or loan rows a window is to show, then build it, show it and grab its
// picture. Both suites are instantiated for both backends but skip PostgreSQL, since one set of
// pictures is enough. A picture that can't be written fails the test.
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
    // Stored before the dialog is built, so whatever it loads during construction already includes
    // these values.
    BorrowSettings(s()).Save("文书档案", v);
    TFrmBorrowConf dialog(s(), "借阅设定");
    dialog.resize(420, 380);
    dialog.show();
    const QDir dir(qEnvironmentVariable("PELOR_SCREENSHOT_DIR", QDir::currentPath()));
    auto* pages = dialog.findChild<QTabWidget*>("PctlConf");
    ASSERT_NE(pages, nullptr);
    for (int i = 0; i < pages->count(); ++i) {
        // The page must be current before the grab, as only the visible page is drawn; page index
        // 0 goes to borrow_settings_1.png.
        pages->setCurrentIndex(i);
        const QString file = dir.filePath(QStringLiteral("borrow_settings_%1.png").arg(i + 1));
        EXPECT_TRUE(dialog.grab().save(file)) << qPrintable(file);
    }
}

PELOR_BOTH_BACKENDS(BorrowPictures);

namespace {

class LendingPictures : public LoanDb {};

// Shows the window and writes its picture under the given name. A failed write is recorded without
// stopping the test, so the remaining windows still get their pictures.
void save(QWidget& w, const QString& name)
{
    const QDir dir(qEnvironmentVariable("PELOR_SCREENSHOT_DIR", QDir::currentPath()));
    w.show();
    EXPECT_TRUE(w.grab().save(dir.filePath(name))) << qPrintable(name);
}

}  // namespace

TEST_P(LendingPictures, TheDialogsOfLending)
{
    if (isPostgres())
        GTEST_SKIP() << "one picture of each window";
    BorrowList list;
    BorrowRow r;
    r[kTypeName] = QStringLiteral("文书档案");
    r[kTypeCode] = QStringLiteral("3");
    list.append(r);
    setSetting(3, "MRJYSJ", "15天");
    TFrmDlgBorrow borrow(s(), list);
    borrow.setWindowTitle(QStringLiteral("借阅信息"));
    borrow.Prepare();
    save(borrow, QStringLiteral("borrow_dialog.png"));

    TFrmWBX kinds(s(), 3, false, 2, 3);
    save(kinds, QStringLiteral("borrow_copykind.png"));

    // Lent on 3 February and due on the 18th: 15 days, the same period as the setting stored
    // above. The id and title match the arguments of the window below.
    addBorrowRow({{"DID", 1}, {"PID", 1}, {"TITLE", "文件一"}, {"JYRXM", "张二"}, {"GNAME", "办公室"},
                  {"JYRQ", QDateTime(QDate(2026, 2, 3), QTime(10, 30))},
                  {"YJGHSJ", QDateTime(QDate(2026, 2, 18), QTime(10, 30))}});
    TfrmBorrowDirection where(s(), QStringLiteral("1"), QStringLiteral("文件一"));
    save(where, QStringLiteral("borrow_direction.png"));
}

PELOR_BOTH_BACKENDS(LendingPictures);
