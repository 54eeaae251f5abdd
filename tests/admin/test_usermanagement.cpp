// SPDX-License-Identifier: GPL-3.0-or-later
// 用户管理 opened from its navigation item 机构和用户 and worked as a user works it: the pages and
// their trees, the icon list, adding, properties, deleting, the default roles' refusals,
// copying a role, moving a user by drag and drop and the role query.
#include "admin/forms/AdminModules.h"
#include "admin/forms/Tfrm_yhgl.h"
#include "admin/users/OrgTexts.h"
#include "core/forms/ActionManager.h"
#include "core/forms/TreeWidgetFill.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "org_fixture.h"
#include "support/ModalHelpers.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace pelor;
using namespace pelor::test;

namespace {

// The main window as far as a docked module sees it.
class Host : public ModuleHost {
public:
    // The host owns the docked form. m_form is a QPointer, so if the form has already been deleted
    // elsewhere it reads null, and deleting null does nothing.
    ~Host() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    // Deleting through the QPointer also clears it, so CurrentModule returns null at once and no
    // stale pointer remains.
    void FreeCurrentModule() override { delete m_form; }
    bool DockModule(QObject* form, QObject* toolBar, const ModuleDockOptions&) override
    {
        // A form that is not a widget is refused before anything is deleted, so the module docked
        // until then stays in place.
        auto* w = qobject_cast<QWidget*>(form);
        if (!w)
            return false;
        delete m_form;
        m_form = w;
        docked = qobject_cast<QToolBar*>(toolBar);
        // The form needs a size and must be showing, because the tests aim the mouse at item
        // rectangles that exist only after layout.
        w->resize(900, 560);
        w->show();
        return true;
    }
    void CloseModule(QObject* form) override
    {
        // A request to close any form other than the docked one is ignored.
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }
    QPointer<QToolBar> docked;

private:
    QPointer<QWidget> m_form;
};

// The fixture opens the real form in Host and works it through its actions, trees and list.
// Questions are answered from the prompter's queue and dialogs by handlers set with whenModal;
// both must be in place before the action is triggered, since the action does not return until it
// has its answer.
class UserManagement : public OrgDb {
protected:
    // 机构和用户 chosen in the navigation.
    Tfrm_yhgl* open(const QString& user = "ROOT")
    {
        loginAs(user);
        // The registry is needed just for the call. The form it opens belongs to host, which lives
        // as long as the fixture, so the registry may go at the end of this function.
        ModuleRegistry registry;
        RegisterAdminModules(registry);
        EXPECT_TRUE(registry.Call("ShowUserManagement", s(), host, QStringLiteral("机构和用户")));
        auto* w = qobject_cast<Tfrm_yhgl*>(host.CurrentModule());
        if (w) {
            // Widgets get the keyboard focus only in the active window, and the form's commands
            // are tested with the focus that a click gives.
            QApplication::setActiveWindow(w);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        }
        return w;
    }
    // Walks the tree depth first, collapsed branches included, and returns the first node with
    // this caption. The tests therefore use captions that lead to one node; a missing one is
    // reported by name and null is returned.
    static QTreeWidgetItem* node(QTreeWidget* tree, const QString& caption)
    {
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if ((*it)->text(0) == caption)
                return *it;
        }
        ADD_FAILURE() << qPrintable(caption);
        return nullptr;
    }
    static QStringList items(QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // Compares the whole caption, so 档案科 does not also find a longer name that contains it. A
    // missing item is reported by name and null is returned.
    static QListWidgetItem* item(QListWidget* list, const QString& caption)
    {
        const auto found = list->findItems(caption, Qt::MatchExactly);
        if (found.isEmpty()) {
            ADD_FAILURE() << qPrintable(caption);
            return nullptr;
        }
        return found.first();
    }
    // A click on the node, and one on the list item, as the mouse gives them (focus included).
    static void clickNode(QTreeWidget* tree, QTreeWidgetItem* n)
    {
        ASSERT_NE(n, nullptr);
        // scrollToItem also opens collapsed parents. Without it the node may have no rectangle,
        // and the click would land somewhere else.
        tree->scrollToItem(n);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(n).center());
        EXPECT_EQ(tree->currentItem(), n);
    }
    static void clickItem(QListWidget* list, const QString& caption)
    {
        QListWidgetItem* i = item(list, caption);
        ASSERT_NE(i, nullptr);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(i).center());
        EXPECT_TRUE(i->isSelected());
    }
    static void fill(QWidget* dialog, const char* edit, const QString& text)
    {
        auto* e = dialog->findChild<QLineEdit*>(QLatin1String(edit));
        ASSERT_NE(e, nullptr) << edit;
        // Latin text by keys, as typed (some edits watch only what is typed).
        bool latin = true;
        for (QChar c : text)
            latin = latin && c.unicode() < 0x80;
        if (!latin) {
            // setText emits textChanged but not textEdited, so an edit that reacts to typing alone
            // does not notice this text. Chinese captions take this way; codes and passwords go
            // through the keys below.
            e->setText(text);
            return;
        }
        e->selectAll();
        // The old content is removed first, so that an empty text given to fill leaves the edit
        // empty.
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
    static void press(QWidget* dialog, const char* button)
    {
        auto* b = dialog->findChild<QPushButton*>(QLatin1String(button));
        ASSERT_NE(b, nullptr) << button;
        // click() needs no position, so it works whatever page or size the dialog has, but it does
        // nothing on a disabled button, just as a user's click would.
        b->click();
    }
    // The group dialog's answer to the next modal.
    void whenGroupDialog(const QString& name, const QString& code = "5")
    {
        // Captured by value: the handler runs later, when the action opens the dialog, and by then
        // the name and code passed to this function may be gone.
        whenModal([=](QWidget* d) {
            EXPECT_EQ(d->windowTitle(), "组信息");
            fill(d, "edtName", name);
            fill(d, "edtCode", code);
            press(d, "btnOk");
        });
    }
    void whenRoleDialog(const QString& name)
    {
        whenModal([=](QWidget* d) {
            EXPECT_EQ(d->windowTitle(), "角色信息");
            fill(d, "edtName", name);
            press(d, "btnOk");
        });
    }
    static void trigger(Tfrm_yhgl* w, const char* name)
    {
        QAction* a = w->action(name);
        // The action is triggered directly, without opening its menu. For a popup's actions the
        // tests call pm2Popup first where the enabled state matters.
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
    // Plays the three events of a drag by hand, so no real drag loop runs. The data carries a
    // fixed "U" and no user's DID, so the user to be moved must be selected in the list
    // beforehand.
    void dropOn(Tfrm_yhgl* w, QTreeWidgetItem* target, Qt::DropAction* taken = nullptr)
    {
        QTreeWidget* tree = w->orgTree();
        QMimeData data;
        data.setData(Tfrm_yhgl::kUserDragFormat, "U");
        // The target must be visible, because the position is taken from its rectangle. A test
        // that drops on a nested node expands the tree first.
        const QPointF at = tree->visualItemRect(target).center();
        // Enter first: the tree becomes the drag's target, to which the move and drop go.
        QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(tree->viewport(), &enter);
        QDragMoveEvent move(at.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(tree->viewport(), &move);
        // The drop is sent even when the move was refused. The form therefore has to turn down a
        // wrong target in the drop as well, and not rely on the move.
        QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(tree->viewport(), &drop);
        // Reports whether the move was accepted, which is what decides the cursor a user sees; it
        // does not tell whether the user was moved in the database.
        if (taken)
            *taken = move.isAccepted() ? Qt::MoveAction : Qt::IgnoreAction;
    }
    Host host;
};

}  // namespace

TEST_P(UserManagement, OpensDockedWithItsPagesTreesAndToolBar)
{
    Tfrm_yhgl* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "用户管理");
    EXPECT_EQ(host.docked, w->toolBar());
    EXPECT_EQ(w->toolBar()->objectName(), "acttb1");
    // Each action becomes "name=text/category" and a separator "|", so one comparison covers
    // order, captions, shortcuts and categories. act_exit ends in a bare slash because its
    // category is empty.
    QStringList bar;
    for (QAction* a : w->toolBar()->actions())
        bar << (a->isSeparator() ? "|" : a->objectName() + "=" + a->text() + "/" + ActionCategory(a));
    EXPECT_EQ(bar, (QStringList{"act_exit=退出(&Z)/", "|", "act1=添加角色(&W)/操作(&O)", "act_addgroup=添加组(&Y)/操作(&O)",
                                "act_adduser=添加用户(&X)/操作(&O)", "|", "actUserSearch=用户查询(&F)/操作(&O)",
                                "jscx=角色查询(&V)/操作(&O)"}));
    QTabWidget* pages = w->pages();
    EXPECT_EQ(pages->tabText(0), "角色");
    EXPECT_EQ(pages->tabText(1), "用户和组");
    EXPECT_EQ(pages->tabText(2), "功能");
    EXPECT_FALSE(pages->isTabVisible(2));
    EXPECT_EQ(pages->currentIndex(), 1);
    // The root is shown at once with its fonds.
    EXPECT_EQ(w->orgTree()->currentItem()->text(0), "{PELOR}");
    EXPECT_EQ(w->labelText("lbl1"), "当前");
    EXPECT_EQ(w->labelText("lbl2"), "{PELOR}");
    EXPECT_EQ(items(w->list()), (QStringList{"001{总部档案馆}", "002{分部档案馆}"}));
    // The actions follow the page: with 用户和组 in front, adding a role is disabled and adding a
    // group enabled. The role page below turns this round.
    EXPECT_FALSE(w->action("act1")->isEnabled());
    EXPECT_TRUE(w->action("act_addgroup")->isEnabled());

    // A group lists its sub-groups first, then its users by name.
    clickNode(w->orgTree(), node(w->orgTree(), "办公室"));
    EXPECT_EQ(items(w->list()), (QStringList{"档案科", "u2名"}));
    clickItem(w->list(), "u2名");
    EXPECT_EQ(w->labelText("lbl3"), "名称:");
    EXPECT_EQ(w->labelText("lbl4"), "u2名");
    EXPECT_EQ(w->labelText("lbl5"), "用户");
    clickItem(w->list(), "档案科");
    EXPECT_EQ(w->labelText("lbl5"), "组");
    // A double click on a group item goes to its node.
    QTest::mouseDClick(w->list()->viewport(), Qt::LeftButton, {},
                       w->list()->visualItemRect(item(w->list(), "档案科")).center());
    // The jump makes the group's node current, and the list then shows that group's content, here
    // its one user.
    EXPECT_EQ(w->orgTree()->currentItem()->text(0), "档案科");
    EXPECT_EQ(items(w->list()), QStringList{"u1名"});

    // The role page: its own actions and the roles under their top nodes.
    pages->setCurrentIndex(0);
    EXPECT_TRUE(w->action("act1")->isEnabled());
    EXPECT_FALSE(w->action("act_addgroup")->isEnabled());
    EXPECT_FALSE(w->action("act_adduser")->isEnabled());
    EXPECT_EQ(w->roleTree()->currentItem()->text(0), "默认角色");
    EXPECT_EQ(items(w->list()), (QStringList{"单全宗管理员", "多全宗管理员"}));
    clickNode(w->roleTree(), node(w->roleTree(), "用户定义角色"));
    // 财务员 comes first although its DID is 11 and that of 档案员 is 10, so the roles are not listed by
    // DID.
    EXPECT_EQ(items(w->list()), (QStringList{"财务员", "档案员"}));
    // The hidden function page was built all the same.
    EXPECT_EQ(w->functionTree()->topLevelItem(0)->text(0), "所有功能");
    EXPECT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join('|'));

    // Leaving frees the form, and host's pointer is null straight after. w must not be used from
    // here on, which is why this step comes last.
    trigger(w, "act_exit");
    EXPECT_EQ(host.CurrentModule(), nullptr);
}

// The same pages as for ROOT, but cut down to the fonds of a1: one fonds instead of two, one
// default role instead of two, and 档案员 without 财务员.
TEST_P(UserManagement, AFondsAdministratorSeesHisOwn)
{
    Tfrm_yhgl* w = open("a1");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(items(w->list()), QStringList{"001{总部档案馆}"});
    w->pages()->setCurrentIndex(0);
    EXPECT_EQ(items(w->list()), QStringList{"单全宗管理员"});
    clickNode(w->roleTree(), node(w->roleTree(), "用户定义角色"));
    EXPECT_EQ(items(w->list()), QStringList{"档案员"});
}

TEST_P(UserManagement, AddingGroupsUsersAndRoles)
{
    Tfrm_yhgl* w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidget* tree = w->orgTree();
    // Under a fonds: a top group of that fonds.
    clickNode(tree, node(tree, "002{分部档案馆}"));
    // The handler is set before the action, because the trigger returns only when the group dialog
    // has been closed.
    whenGroupDialog("新的组");
    trigger(w, "act_addgroup");
    EXPECT_EQ(items(w->list()), (QStringList{"财务部", "新的组"}));
    const int top = text("SELECT DID FROM S_GROUP WHERE GNAME=?", {"新的组"}).toInt();
    // The fonds comes from the node that was current, and a PID of 0 marks a top group. Below,
    // under 办公室, the same action stores PID 3 and the fonds of that group.
    EXPECT_EQ(text("SELECT QZH FROM S_GROUP WHERE DID=?", {top}), "002");
    EXPECT_EQ(text("SELECT PID FROM S_GROUP WHERE DID=?", {top}), "0");
    ASSERT_NE(node(tree, "新的组"), nullptr);
    EXPECT_EQ(node(tree, "新的组")->parent()->text(0), "002{分部档案馆}");
    // Under a group with users: the sub-group goes before them; the fonds is the group's.
    clickNode(tree, node(tree, "办公室"));
    // The apostrophe would end an SQL string literal if the name were pasted into a statement.
    // Finding the group again under the same name shows that it was stored unchanged.
    whenGroupDialog("a'b", "6");
    trigger(w, "act_addgroup");
    // The new group comes after the sub-group already there and before the user, so it was put
    // into the group part of the list and not added at the end.
    EXPECT_EQ(items(w->list()), (QStringList{"档案科", "a'b", "u2名"}));
    const int sub = text("SELECT DID FROM S_GROUP WHERE GNAME=?", {"a'b"}).toInt();
    EXPECT_EQ(text("SELECT QZH FROM S_GROUP WHERE DID=?", {sub}), "001");
    EXPECT_EQ(text("SELECT PID FROM S_GROUP WHERE DID=?", {sub}), "3");

    // A user of the new group.
    clickNode(tree, node(tree, "a'b"));
    whenModal([this](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), "用户");
        fill(d, "edtUSERNAME", "新用户");
        fill(d, "edtCode", "u9");
        fill(d, "edtPassword", "Ab1");
        fill(d, "edtConfirm", "Ab1");
        press(d, "btn1");
        // If the dialog refuses the input it stays open, and its modal loop would keep the test
        // from ending. The message is reported and the dialog cancelled instead.
        if (d->isVisible()) {
            ADD_FAILURE() << qPrintable(prompter.texts().join('|'));
            press(d, "btn2");
        }
    });
    trigger(w, "act_adduser");
    EXPECT_EQ(items(w->list()), QStringList{"新用户"});
    EXPECT_EQ(text("SELECT PID FROM S_USER WHERE USERCODE='u9'"), QString::number(sub));

    // A role, named in its dialog.
    w->pages()->setCurrentIndex(0);
    // The page is changed first because act1 is disabled while 用户和组 is in front.
    whenRoleDialog("新角色");
    trigger(w, "act1");
    EXPECT_NE(node(w->roleTree(), "新角色"), nullptr);
    EXPECT_EQ(node(w->roleTree(), "新角色")->parent()->text(0), "用户定义角色");
    // Cancelled, the new role's row goes again.
    const int roles = count("S_ROLE");
    // The role's row is written before its dialog opens, so a cancel has to delete it; the count
    // must be back at the value taken above.
    whenModal([](QWidget* d) { press(d, "btnCancel"); });
    trigger(w, "act1");
    EXPECT_EQ(count("S_ROLE"), roles);
    EXPECT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join('|'));
}

TEST_P(UserManagement, PropertiesRenameInPlaceAndDefaultRolesRefuse)
{
    Tfrm_yhgl* w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidget* tree = w->orgTree();
    // The tree's group node.
    clickNode(tree, node(tree, "办公室"));
    // pm2Popup sets the enabled state of the menu's actions for the current node, as happens when
    // the menu opens. It is called again after each change of node or item, or the state would be
    // that of the last one.
    w->pm2Popup();
    EXPECT_TRUE(w->action("MenuItem7")->isEnabled());
    whenGroupDialog("行政办", "3");
    trigger(w, "MenuItem7");
    // The caption changes on the node itself: it is still the current item, and the label above
    // the list follows. A rebuilt tree would have lost the user's place.
    EXPECT_EQ(tree->currentItem()->text(0), "行政办");
    EXPECT_EQ(w->labelText("lbl2"), "行政办");
    EXPECT_EQ(text("SELECT GNAME FROM S_GROUP WHERE DID=3"), "行政办");
    // A fonds node is no group: 删除 and 属性 stay disabled in the tree.
    clickNode(tree, node(tree, "001{总部档案馆}"));
    w->pm2Popup();
    EXPECT_FALSE(w->action("MenuItem7")->isEnabled());
    EXPECT_FALSE(w->action("MenuItem6")->isEnabled());
    EXPECT_TRUE(w->action("N3")->isEnabled());
    // A group item of the list, and its node with it.
    clickNode(tree, node(tree, "行政办"));
    // The click moves the focus to the list, and the same MenuItem7 now opens the chosen item
    // instead of the tree's current node.
    clickItem(w->list(), "档案科");
    w->pm2Popup();
    EXPECT_TRUE(w->action("MenuItem7")->isEnabled());
    whenGroupDialog("档案一科", "7");
    trigger(w, "MenuItem7");
    EXPECT_EQ(items(w->list()), (QStringList{"档案一科", "u2名"}));
    // A sub-group is shown twice, as a list item and as a child node, and both must carry the new
    // name.
    EXPECT_EQ(tree->currentItem()->child(0)->text(0), "档案一科");
    // A cancelled dialog leaves the caption.
    clickItem(w->list(), "u2名");
    whenModal([](QWidget* d) { press(d, "btn2"); });
    trigger(w, "MenuItem7");
    EXPECT_EQ(items(w->list()), (QStringList{"档案一科", "u2名"}));

    // The default roles: neither edited, deleted nor copied.
    w->pages()->setCurrentIndex(0);
    QTreeWidget* roles = w->roleTree();
    clickNode(roles, node(roles, "单全宗管理员"));
    // Cleared so that the list of messages compared below holds just the three refusals, in the
    // order of the actions: edit, delete, copy.
    prompter.clear();
    trigger(w, "MenuItem14");
    trigger(w, "MenuItem13");
    trigger(w, "N_CopyRole");
    EXPECT_EQ(prompter.texts(), (QStringList{orgtexts::kNoDefaultRoleEdit, orgtexts::kNoDefaultRoleDelete,
                                             orgtexts::kNoDefaultRoleCopy}));
    EXPECT_EQ(prompter.shown()[0].caption, "提示");
    EXPECT_EQ(prompter.shown()[0].icon, BoxIcon::Warning);
    // From the list under 默认角色 too, by 属性 and by double click.
    clickNode(roles, node(roles, "默认角色"));
    clickItem(w->list(), "单全宗管理员");
    prompter.clear();
    trigger(w, "MenuItem14");
    QTest::mouseDClick(w->list()->viewport(), Qt::LeftButton, {},
                       w->list()->visualItemRect(item(w->list(), "单全宗管理员")).center());
    // The double click gives the same refusal as MenuItem14, so there is no way round it from the
    // list.
    EXPECT_EQ(prompter.texts(), (QStringList{orgtexts::kNoDefaultRoleEdit, orgtexts::kNoDefaultRoleEdit}));
    // 复制角色 on a top node does nothing.
    prompter.clear();
    const int count0 = count("S_ROLE");
    clickNode(roles, node(roles, "用户定义角色"));
    trigger(w, "N_CopyRole");
    EXPECT_EQ(count("S_ROLE"), count0);
    EXPECT_TRUE(prompter.texts().isEmpty());
    // After the refusals by action and by double click, the two default roles are still in the
    // table.
    EXPECT_EQ(count("S_ROLE", "ISXTMR=1"), 2);
}

TEST_P(UserManagement, DeletingFromTheListAndTheTree)
{
    Tfrm_yhgl* w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidget* tree = w->orgTree();
    clickNode(tree, node(tree, "档案科"));
    clickItem(w->list(), "u1名");
    // The answer has to be queued before the trigger, because the question is asked and answered
    // inside it.
    prompter.queueAnswers({true});
    trigger(w, "MenuItem6");
    EXPECT_TRUE(items(w->list()).isEmpty());
    EXPECT_EQ(count("S_USER", "DID=5"), 0);
    // The user's role assignments go with him; rows left behind would point to a user that no
    // longer exists.
    EXPECT_EQ(count("S_USERROLE", "YHID=5"), 0);
    // A group item takes its node with it; a No keeps both.
    clickNode(tree, node(tree, "办公室"));
    clickItem(w->list(), "档案科");
    prompter.queueAnswers({false});
    trigger(w, "MenuItem6");
    EXPECT_EQ(items(w->list()), (QStringList{"档案科", "u2名"}));
    // No new click is needed: after the No the item is still selected, so the second trigger asks
    // about the same group.
    prompter.queueAnswers({true});
    trigger(w, "MenuItem6");
    EXPECT_EQ(items(w->list()), QStringList{"u2名"});
    EXPECT_EQ(tree->currentItem()->childCount(), 0);
    EXPECT_EQ(count("S_GROUP", "DID=7"), 0);
    // The tree's node, with its users; a failing delete changes neither tree nor list.
    refuseDeletes("S_USER");
    prompter.clear();
    clickNode(tree, node(tree, "办公室"));
    prompter.queueAnswers({true});
    trigger(w, "MenuItem6");
    EXPECT_NE(node(tree, "办公室"), nullptr);
    // The group's row is still there although the failure came from the user table: the delete
    // takes effect as a whole or not at all.
    EXPECT_EQ(count("S_GROUP", "DID=3"), 1);
    // The trigger is removed so that the same delete can succeed. PostgreSQL needs the table named
    // in DROP TRIGGER, while the other backend takes the name alone.
    run("DROP TRIGGER refused" + QString(isPostgres() ? " ON s_user" : ""));
    prompter.queueAnswers({true});
    trigger(w, "MenuItem6");
    // findItems is used here instead of node, because node records a failure when it finds
    // nothing, which is the result wanted.
    EXPECT_EQ(tree->findItems("办公室", Qt::MatchExactly | Qt::MatchRecursive).size(), 0);
    EXPECT_EQ(count("S_USER", "DID=6"), 0);

    // Roles: by the tree and by the list.
    w->pages()->setCurrentIndex(0);
    QTreeWidget* roles = w->roleTree();
    clickNode(roles, node(roles, "财务员"));
    prompter.queueAnswers({true});
    trigger(w, "MenuItem13");
    EXPECT_EQ(roles->findItems("财务员", Qt::MatchExactly | Qt::MatchRecursive).size(), 0);
    EXPECT_EQ(count("S_ROLE", "DID=11"), 0);
    // Deleting a role also removes its assignments, seen here from the role's side (JSID) as above
    // from the user's side (YHID).
    EXPECT_EQ(count("S_USERROLE", "JSID=11"), 0);
    clickNode(roles, node(roles, "用户定义角色"));
    clickItem(w->list(), "档案员");
    prompter.queueAnswers({true});
    trigger(w, "MenuItem13");
    EXPECT_TRUE(items(w->list()).isEmpty());
    // 财务员 was deleted by the tree and 档案员 by the list, so the node 用户定义角色 has no children left.
    EXPECT_EQ(roles->currentItem()->childCount(), 0);
    EXPECT_TRUE(roleRows(10).isEmpty());
}

TEST_P(UserManagement, CopyingARoleOpensTheCopy)
{
    Tfrm_yhgl* w = open();
    ASSERT_NE(w, nullptr);
    w->pages()->setCurrentIndex(0);
    clickNode(w->roleTree(), node(w->roleTree(), "档案员"));
    // The copy opens in the role dialog at once, and the name given there is how the test finds
    // its node.
    whenRoleDialog("档案员副本");
    trigger(w, "N_CopyRole");
    QTreeWidgetItem* copy = node(w->roleTree(), "档案员副本");
    ASSERT_NE(copy, nullptr);
    // The node carries the role's DID under NodeConditionRole. The highest role DID used so far in
    // these tests is 11, so a greater one shows that the copy has a row of its own.
    const int did = copy->data(0, NodeConditionRole).toInt();
    EXPECT_GT(did, 11);
    // The rows of the copy must equal those of role 10, which it was made from, even after it was
    // renamed in the dialog.
    EXPECT_EQ(roleRows(did), roleRows(10));
}

TEST_P(UserManagement, MovingAUserByDragAndDrop)
{
    Tfrm_yhgl* w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidget* tree = w->orgTree();
    // Expanded so that the targets have a rectangle for the drop.
    tree->expandAll();
    clickNode(tree, node(tree, "档案科"));
    // Selecting u1 decides who is moved, as the drag data does not name him. He stays selected
    // through the refused drops and the No.
    clickItem(w->list(), "u1名");
    // Fonds nodes and the root are no targets: nothing is asked.
    for (const char* target : {"001{总部档案馆}", "{PELOR}"}) {
        EXPECT_FALSE(w->TreeView1DragOver(node(tree, target))) << target;
        Qt::DropAction taken;
        dropOn(w, node(tree, target), &taken);
        EXPECT_EQ(taken, Qt::IgnoreAction) << target;
    }
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_TRUE(w->TreeView1DragOver(node(tree, "办公室")));
    // No keeps him; Yes moves him and takes his roles.
    prompter.queueAnswers({false});
    // The drop asks first. With No the list and the PID of 7 stay as they were, and the second
    // drop can start from the same state.
    dropOn(w, node(tree, "办公室"));
    EXPECT_EQ(items(w->list()), QStringList{"u1名"});
    EXPECT_EQ(text("SELECT PID FROM S_USER WHERE DID=5"), "7");
    prompter.queueAnswers({true});
    Qt::DropAction taken;
    dropOn(w, node(tree, "办公室"), &taken);
    EXPECT_EQ(taken, Qt::MoveAction);
    EXPECT_EQ(prompter.texts(), (QStringList{orgtexts::kAskMoveUser, orgtexts::kAskMoveUser}));
    EXPECT_TRUE(items(w->list()).isEmpty());
    EXPECT_EQ(text("SELECT PID FROM S_USER WHERE DID=5"), "3");
    EXPECT_EQ(count("S_USERROLE", "YHID=5"), 0);
    clickNode(tree, node(tree, "办公室"));
    // The list of the new group is in its usual order: the sub-group first, then u1 and u2 by
    // name, so the moved user is not just added at the end.
    EXPECT_EQ(items(w->list()), (QStringList{"档案科", "u1名", "u2名"}));

    // After a user dialog opened by double click, the next press starts no drag.
    bool opened = false;
    whenModal([&](QWidget* d) {
        opened = true;
        EXPECT_EQ(d->windowTitle(), "用户");
        press(d, "btn2");
    });
    clickItem(w->list(), "u2名");
    w->lv1DblClick();
    EXPECT_TRUE(opened);
    // Opening the dialog by a double click sets DragBlocked. The mouse press of that double click
    // must not turn into a drag once the dialog has closed.
    EXPECT_TRUE(w->DragBlocked);
    // This press uses up the block: it clears DragBlocked without starting a drag, so later
    // presses work normally again.
    QTest::mousePress(w->list()->viewport(), Qt::LeftButton, {},
                      w->list()->visualItemRect(item(w->list(), "u2名")).center());
    EXPECT_FALSE(w->DragBlocked);
    // The release ends the press, so no held button is carried into what follows.
    QTest::mouseRelease(w->list()->viewport(), Qt::LeftButton, {},
                        w->list()->visualItemRect(item(w->list(), "u2名")).center());
}

TEST_P(UserManagement, TheRoleQuery)
{
    Tfrm_yhgl* w = open();
    ASSERT_NE(w, nullptr);
    whenModal([](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), "角色查询");
        // A part of the name is enough. 角色 is in both 默认角色 and 用户定义角色, and the first of them in
        // the tree becomes current.
        fill(d, "Edit1", "角色");
        press(d, "btnOk");
    });
    trigger(w, "jscx");
    // The form opens on 用户和组, page 1, so the query has also brought the role page to the front.
    EXPECT_EQ(w->pages()->currentIndex(), 0);
    EXPECT_EQ(w->roleTree()->currentItem()->text(0), "默认角色");
    whenModal([](QWidget* d) {
        fill(d, "Edit1", "财务");
        press(d, "btnOk");
    });
    trigger(w, "jscx");
    EXPECT_EQ(w->roleTree()->currentItem()->text(0), "财务员");
    // Accepted with nothing entered, the query asks for a role name and leaves the current node
    // where the last search put it.
    whenModal([](QWidget* d) { press(d, "btnOk"); });
    trigger(w, "jscx");
    EXPECT_EQ(prompter.texts(), QStringList{orgtexts::kEnterRoleName});
    EXPECT_EQ(w->roleTree()->currentItem()->text(0), "财务员");
}

TEST_P(UserManagement, ARightClickChoosesTheNodeOfItsPopup)
{
    Tfrm_yhgl* w = open();
    ASSERT_NE(w, nullptr);
    w->pages()->setCurrentIndex(0);
    QTreeWidget* roles = w->roleTree();
    QTreeWidgetItem* target = node(roles, "档案员");
    // Expanded before the position is taken, since a role under a closed top node has no rectangle
    // to click.
    roles->expandAll();
    QTest::mouseClick(roles->viewport(), Qt::RightButton, {}, roles->visualItemRect(target).center());
    // The popup's actions work on the current node, so a right click has to make its node current
    // first; otherwise the menu would act on the node chosen before.
    EXPECT_EQ(roles->currentItem(), target);
    QMenu* pm3 = w->menu("pm3");
    ASSERT_NE(pm3, nullptr);
    // The popup opens where the click was, its items enabled for a role node.
    if (!pm3->isVisible()) {
        // A simulated right click does not bring a context menu event on every platform, so one is
        // sent by hand if the menu has not opened.
        QContextMenuEvent e(QContextMenuEvent::Mouse, roles->visualItemRect(target).center());
        QApplication::sendEvent(roles->viewport(), &e);
    }
    EXPECT_TRUE(pm3->isVisible());
    EXPECT_TRUE(w->action("MenuItem13")->isEnabled());
    EXPECT_TRUE(w->action("MenuItem14")->isEnabled());
    // An open popup holds the mouse and keyboard, so it is closed before the test ends.
    pm3->close();
}

PELOR_BOTH_BACKENDS(UserManagement);
