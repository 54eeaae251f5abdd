// SPDX-License-Identifier: GPL-3.0-or-later
// Saves a picture of the role dialog on its function page, role 档案员 with its checked
// functions, to the file named by PELOR_SHOT (role_dialog.png by default). Not a test.
#include "admin/forms/Tfrm_addrol.h"
#include "admin_fixture.h"

#include <QTest>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

class RoleShot : public AdminDb {};

}  // namespace

TEST_P(RoleShot, FunctionPage)
{
    loginAs("ROOT");
    Tfrm_addrol dialog(s(), QStringLiteral("2"), 10);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* tree = dialog.findChild<QTreeWidget*>("tvFunctions");
    tree->setCurrentItem(tree->findItems("档案管理-只能看个人数据", Qt::MatchExactly | Qt::MatchRecursive).value(0));
    QTest::qWait(200);
    const QString path = qEnvironmentVariable("PELOR_SHOT", QStringLiteral("role_dialog.png"));
    EXPECT_TRUE(dialog.grab().save(path)) << qPrintable(path);
    dialog.logic().RoleSaved = true;
}

INSTANTIATE_TEST_SUITE_P(Backends, RoleShot, ::testing::Values(Backend::Sqlite), BackendName);
