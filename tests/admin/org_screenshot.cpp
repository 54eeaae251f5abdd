// SPDX-License-Identifier: GPL-3.0-or-later
// Saves pictures of the workspace "用户管理" opened from 机构和用户, one per shown page: 用户和组
// with 办公室 chosen and 角色 with 用户定义角色 chosen, as <PELOR_SHOT>-users.png and -roles.png
// (PELOR_SHOT defaults to "org"). Not a test.
#include "admin/forms/AdminModules.h"
#include "admin/forms/Tfrm_yhgl.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "org_fixture.h"

#include <QListWidget>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

// Photographs the user workspace as the program would show it: the module is opened through the
// registry, docked in a minimal host that shows it at a fixed size, and then driven through its
// trees and list. The host owns the docked form, so the test only borrows the pointer from
// CurrentModule. Each page is grabbed into its own file.
class Host : public ModuleHost {
public:
    ~Host() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    bool DockModule(QObject* form, QObject*, const ModuleDockOptions&) override
    {
        m_form = qobject_cast<QWidget*>(form);
        if (!m_form)
            return false;
        m_form->resize(820, 480);
        m_form->show();
        return true;
    }
    void CloseModule(QObject* form) override
    {
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }

private:
    QPointer<QWidget> m_form;
};

class OrgShot : public OrgDb {
protected:
    QString base() const { return qEnvironmentVariable("PELOR_SHOT", QStringLiteral("org")); }
    Host host;
};

QTreeWidgetItem* find(QTreeWidget* tree, const QString& caption)
{
    // Without MatchRecursive only the top-level items would be searched, and 办公室 lies below 总部.
    const auto found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

}  // namespace

TEST_P(OrgShot, EachPage)
{
    loginAs("ROOT");
    ModuleRegistry registry;
    RegisterAdminModules(registry);
    ASSERT_TRUE(registry.Call("ShowUserManagement", s(), host, QStringLiteral("机构和用户")));
    auto* w = qobject_cast<Tfrm_yhgl*>(host.CurrentModule());
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->orgTree()->expandAll();
    w->orgTree()->setCurrentItem(find(w->orgTree(), "办公室"));
    w->list()->setCurrentRow(1);
    // Lets the event loop run so that the new selection is painted before the grab.
    QTest::qWait(100);
    EXPECT_TRUE(w->grab().save(base() + "-users.png"));
    // Page 0 holds the roles; the users page is the one shown on opening, so it is saved before
    // this switch.
    w->pages()->setCurrentIndex(0);
    w->roleTree()->expandAll();
    w->roleTree()->setCurrentItem(find(w->roleTree(), "用户定义角色"));
    QTest::qWait(100);
    EXPECT_TRUE(w->grab().save(base() + "-roles.png"));
}

// A single backend is enough, since a second run would write the same two files again.
INSTANTIATE_TEST_SUITE_P(Backends, OrgShot, ::testing::Values(Backend::Sqlite), BackendName);
