// SPDX-License-Identifier: GPL-3.0-or-later
// Saves pictures of the user dialog "用户" (u1, both pages) and of the user search "用户查询"
// with a search by department, as <PELOR_SHOT>-user-1.png, -user-2.png and -search.png
// (PELOR_SHOT defaults to "users"). Not a test.
#include "admin/forms/Tfrm_adduser.h"
#include "admin/forms/TfrmSendSelectUser.h"
#include "users_fixture.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace pelor;
using namespace pelor::test;

namespace {

class UserShot : public UsersDb {
protected:
    QString base() const { return qEnvironmentVariable("PELOR_SHOT", QStringLiteral("users")); }
};

}  // namespace

TEST_P(UserShot, UserDialog)
{
    loginAs("ROOT");
    Tfrm_adduser dialog(s());
    dialog.record().UserDid = "5";
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(100);
    EXPECT_TRUE(dialog.grab().save(base() + "-user-1.png"));
    dialog.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(1);
    QTest::qWait(100);
    EXPECT_TRUE(dialog.grab().save(base() + "-user-2.png"));
}

TEST_P(UserShot, Search)
{
    loginAs("ROOT");
    TfrmSendSelectUser search(s());
    search.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&search));
    search.findChild<QRadioButton*>("radDepartmentSearch")->setChecked(true);
    search.findChild<QLineEdit*>("edtSearch")->setText("总部");
    QTest::qWait(100);
    EXPECT_TRUE(search.grab().save(base() + "-search.png"));
}

INSTANTIATE_TEST_SUITE_P(Backends, UserShot, ::testing::Values(Backend::Sqlite), BackendName);
