// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the overdue list, the overdue names, the reminder condition dialog and 借阅管理 on
// 借阅统计 with counts, for people to look at (not a test): written into the folder named by
// PELOR_SCREENSHOT_DIR, or the current folder.
#include "reminders_fixture.h"
#include "support/ModalHelpers.h"
#include "use/forms/TFrmBorrowGQ.h"
#include "use/forms/TFrmBorrowManage.h"
#include "use/forms/TFrmCHCondition.h"
#include "use/forms/TFrmGHList.h"

#include <QDateEdit>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

// Opens four windows one after another over the reminder loans and saves a picture of each. The
// first two share one set of loan terms read from the session. The last needs a dialog answered on
// the way, so its answers are prepared before the action that opens it.
class ReminderPictures : public RemindersDb {};

}  // namespace

TEST_P(ReminderPictures, TheDialogsAndTheCounts)
{
    // The test is instantiated for both backends, which would write the same file names twice.
    if (isPostgres())
        GTEST_SKIP() << "one picture of each";
    // The folder is not created here; if it is missing, each save fails and is reported.
    const QDir dir(qEnvironmentVariable("PELOR_SCREENSHOT_DIR", QDir::currentPath()));
    const LoanTerms terms(s());
    TFrmBorrowGQ overdue(ReadOverdueList(s(), terms, "001"));
    overdue.show();
    EXPECT_TRUE(overdue.grab().save(dir.filePath("reminders_overdue.png")));

    TFrmGHList names(s(), terms);
    names.show();
    EXPECT_TRUE(names.grab().save(dir.filePath("reminders_names.png")));

    TFrmCHCondition condition(s(), "催还查询条件选择");
    condition.resize(420, 220);
    condition.show();
    EXPECT_TRUE(condition.grab().save(dir.filePath("reminders_condition.png")));

    TFrmBorrowManage window(s(), nullptr, "归还管理");
    window.resize(1000, 520);
    window.show();
    auto* tree = window.findChild<QTreeWidget*>("TVManage");
    tree->topLevelItem(0)->setExpanded(true);
    // Picks the node by position, so a change in the order of the tree would picture another page.
    tree->setCurrentItem(tree->topLevelItem(0)->child(2));
    // Has to be set up before the trigger below, which does not return until the dialog is closed.
    whenModal([](QWidget* d) {
        d->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(4);
        d->findChild<QRadioButton*>("rbKind0")->setChecked(true);
        // The range spans all of 2024; loan 9, lent in June 2023, lies before it.
        d->findChild<QDateEdit*>("DateFrom4")->setDate(QDate(2024, 1, 1));
        d->findChild<QDateEdit*>("DateTo4")->setDate(QDate(2024, 12, 31));
        // Closes the dialog so that the trigger can return and the counts can be pictured.
        d->findChild<QPushButton*>("OKBtn")->click();
    });
    window.action("btn_Count")->trigger();
    EXPECT_TRUE(window.grab().save(dir.filePath("reminders_counts.png")));
}

PELOR_BOTH_BACKENDS(ReminderPictures);
