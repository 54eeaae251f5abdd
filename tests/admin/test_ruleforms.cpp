// SPDX-License-Identifier: GPL-3.0-or-later
// 规则权限 opened from 权限设置 (navigation item 数据权限) on 归档后, worked as an administrator works
// it: walk the members tree, choose u1 in the list, add a rule built in 查询, set a right (saved at
// once), copy and paste onto another member, and find a user with 用户查询.
#include "admin/forms/AdminModules.h"
#include "admin/forms/TfrmSelectUser.h"
#include "admin/forms/Tfrm_DAqx.h"
#include "admin/forms/Tfrm_gzqx.h"
#include "admin/forms/Tfrm_searchgz.h"
#include "controls/catalogue/CatalogueNodes.h"
#include "controls/forms/TFrm_CombQuery.h"
#include "controls/forms/tPeLorDicTree.h"
#include "core/mainwindow/ModuleHost.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "datarights_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace pelor;
using namespace pelor::test;

namespace {

class DockHost : public ModuleHost {
public:
    ~DockHost() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    bool DockModule(QObject* form, QObject*, const ModuleDockOptions&) override
    {
        delete m_form;
        m_form = qobject_cast<QWidget*>(form);
        m_form->resize(1100, 640);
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

void Shoot(QWidget* w, const char* name)
{
    const QString dir = qEnvironmentVariable("PELOR_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w->grab().save(dir + QLatin1Char('/') + QLatin1String(name));
}

class RuleRightsForm : public DataRightsDb {
protected:
    void SetUp() override
    {
        DataRightsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        defineTables({"S_MLS", "S_MLNODE", "SEARCHHISTORY"});
        if (HasFatalFailure())
            return;
        run("DELETE FROM S_MLS");
        run("INSERT INTO S_MLS(DID,PID,QZH,JDDM,JDMC,JDSX,LIBCODE,AW,TYPE,BZ) VALUES(1,0,'001','F1','001全宗',?,-1,'',0,'')",
            {kJdsxFonds});
        run("INSERT INTO S_MLS(DID,PID,QZH,JDDM,JDMC,JDSX,LIBCODE,AW,TYPE,BZ) VALUES(2,1,'001','T2','文书档案',?,3,'',0,'')",
            {kJdsxArchive});
        run("UPDATE D_FILE3 SET TITLE='a''b' WHERE DID=8");
        RegisterAdminModules(registry);
        logIn(1);
    }
    // 数据权限 from the navigation, the type node, 归档后 and 规则权限.
    Tfrm_gzqx* openDialog()
    {
        const NavItemDef* item = nullptr;
        for (const NavPanelDef& panel : NavigationTable())
            for (const NavItemDef& i : panel.items)
                if (i.caption == "数据权限")
                    item = &i;
        if (!item || !registry.Call(item->entry, s(), host, item->entryArgument()))
            return nullptr;
        auto* w = qobject_cast<Tfrm_DAqx*>(host.CurrentModule());
        if (!w)
            return nullptr;
        QTreeWidgetItem* fonds = w->tree()->topLevelItem(0);
        fonds->setExpanded(true);
        w->tree()->setCurrentItem(fonds->child(0));
        w->findChild<QRadioButton*>("rb2")->click();
        w->action("actgzqx")->trigger();
        return w->findChild<Tfrm_gzqx*>();
    }
    static QTreeWidgetItem* walk(Tfrm_gzqx* d, const QStringList& path)
    {
        auto* tv1 = d->findChild<QTreeWidget*>("tv1");
        QTreeWidgetItem* item = nullptr;
        for (const QString& caption : path) {
            QTreeWidgetItem* found = nullptr;
            const int n = item ? item->childCount() : tv1->topLevelItemCount();
            for (int i = 0; i < n && !found; ++i) {
                QTreeWidgetItem* c = item ? item->child(i) : tv1->topLevelItem(i);
                if (c->text(0) == caption)
                    found = c;
            }
            EXPECT_NE(found, nullptr) << qPrintable(caption);
            if (!found)
                return nullptr;
            d->tv1Click(found);
            item = found;
        }
        return item;
    }
    static void chooseMember(Tfrm_gzqx* d, const QString& caption)
    {
        auto* lv1 = d->findChild<QTreeWidget*>("lv1");
        for (int i = 0; i < lv1->topLevelItemCount(); ++i)
            if (lv1->topLevelItem(i)->text(0) == caption) {
                lv1->clearSelection();
                lv1->setCurrentItem(lv1->topLevelItem(i));
                return;
            }
        ADD_FAILURE() << qPrintable(caption);
    }
    // Builds 题名 包含 'a'b' in the condition dialog that is about to open and confirms it.
    void buildTitleConditionWhenShown()
    {
        QTimer::singleShot(0, [this] {
            auto* dialog = qobject_cast<Tfrm_searchgz*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "查询");
            TFrm_CombQuery* b = dialog->builder();
            EXPECT_TRUE(b->queryButton()->isHidden());
            b->fieldList()->setCurrentIndex(b->fieldList()->findText("题名"));
            b->operatorList()->setCurrentIndex(b->operatorList()->findText("包含"));
            b->valueEdit()->setText("a'b");
            b->addButton()->click();
            Shoot(dialog, "rule_condition.png");
            dialog->findChild<QPushButton*>("btn6")->click();
        });
    }
    int rows(const char* sql) { return count(QString::fromUtf8(sql)); }

    ModuleRegistry registry;
    DockHost host;
};

TEST_P(RuleRightsForm, AddARuleSetARightCopyPasteAndFindAUser)
{
    Tfrm_gzqx* d = openDialog();
    ASSERT_NE(d, nullptr);
    d->resize(1000, 600);
    EXPECT_EQ(d->windowTitle(), "对档案类型<文书档案>设置规则权限");
    for (const char* name : {"tv1", "lv1", "lv2", "mmo1", "lbl5", "rb1", "rb2", "rb4", "rb5", "rb10", "rb11", "rb7",
                             "rb8", "rbPrintRight", "rbprintNoright", "btn1", "btn2", "SpeedButton3",
                             "spdCopyRuleRight", "spdPasteRuleRight"})
        EXPECT_NE(d->findChild<QWidget*>(name), nullptr) << name;
    ASSERT_NE(walk(d, {"总部档案馆", "总部", "办公室", "档案科"}), nullptr);
    chooseMember(d, "u1");
    EXPECT_EQ(d->FocusMarker(), QLatin1Char('l'));
    EXPECT_EQ(d->findChild<QLabel*>("lbl5")->text(), "对u1设置规则权限");

    buildTitleConditionWhenShown();
    d->findChild<QPushButton*>("btn1")->click();
    auto* lv2 = d->findChild<QTreeWidget*>("lv2");
    ASSERT_EQ(lv2->topLevelItemCount(), 1);
    EXPECT_EQ(lv2->topLevelItem(0)->text(0), "规则1");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_GZOPER"), 0);  // adding alone saves nothing
    d->findChild<QRadioButton*>("rb10")->click();
    ASSERT_EQ(rows("SELECT COUNT(*) FROM S_GZOPER"), 1);
    EXPECT_EQ(text("SELECT QX FROM S_GZOPER"), "12122");
    EXPECT_EQ(text("SELECT BZ FROM S_GZOPER"), "0");
    EXPECT_TRUE(text("SELECT GZ FROM S_GZOPER").contains("'%a''b%'"));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_GZOPER WHERE GID=5 AND ISUSER=1"), 1);
    Shoot(d, "rule_rights.png");

    // 用户查询: the user by name; the tree opens down to him and his rule is listed.
    QTimer::singleShot(0, [] {
        auto* picker = qobject_cast<TfrmSelectUser*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->windowTitle(), "用户查询");
        auto* edit = picker->findChild<QLineEdit*>("edtSearch");
        EXPECT_EQ(edit->text(), "输入查询信息...");
        edit->setText("u1");
        QTreeWidget* list = picker->VisibleList();
        EXPECT_EQ(list->objectName(), "lstSearchUser");
        ASSERT_EQ(list->topLevelItemCount(), 1);
        list->setCurrentItem(list->topLevelItem(0));
        Shoot(picker, "user_picker.png");
        picker->findChild<QPushButton*>("btnOK")->click();
    });
    walk(d, {"分部档案馆"});
    d->findChild<QAction*>("Action1")->trigger();
    EXPECT_EQ(d->findChild<QLabel*>("lbl5")->text(), "u1");
    EXPECT_EQ(lv2->topLevelItemCount(), 1);

    // Copy u1's rules (the download shown 有) and paste onto group 财务部 twice.
    d->findChild<QPushButton*>("spdCopyRuleRight")->click();
    ASSERT_EQ(d->Clipboard().size(), 1u);
    EXPECT_EQ(d->Clipboard()[0].mask, "10100");
    walk(d, {"分部档案馆", "财务部"});
    auto* paste = d->findChild<QPushButton*>("spdPasteRuleRight");
    ASSERT_TRUE(paste->isEnabled());
    paste->click();
    paste->click();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_GZOPER WHERE GID=9 AND ISUSER=0 AND QX='10100'"), 2);
    EXPECT_EQ(lv2->topLevelItemCount(), 2);

    // 删除规则 on the group's chosen rule removes its row.
    prompter.queueAnswers({true});
    d->findChild<QPushButton*>("btn2")->click();
    EXPECT_TRUE(prompter.hasShown("确定删除此规则吗？"));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM S_GZOPER WHERE GID=9"), 0);  // both had the same condition
    QPointer<Tfrm_gzqx> guard(d);
    d->findChild<QAction*>("Tc")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

// A group of 41 members: pages of 20 with their messages, the views, 向上, the label and hidden
// panel of a tree node chosen with nothing listed selected, the wait after losing the selection,
// and 用户查找 landing on the page that holds the user.
TEST_P(RuleRightsForm, ALongMemberListPagesViewsAndTheEmptySelection)
{
    for (int i = 0; i < 40; ++i)
        addUser(100 + i, 7, QStringLiteral("p%1").arg(i, 2, 10, QLatin1Char('0')));
    Tfrm_gzqx* d = openDialog();
    ASSERT_NE(d, nullptr);
    run("INSERT INTO S_GZOPER(DID,SRCTBL,GID,LIBCODE,GZ,GZMS,QX,ISUSER,BZ) VALUES(1,?,139,3,'( 1=1 )','全部','12222',1,'0')",
        {d->rules().input().table});
    ASSERT_NE(walk(d, {"总部档案馆", "总部", "办公室"}), nullptr);
    ASSERT_NE(walk(d, {"总部档案馆", "总部", "办公室", "档案科"}), nullptr);
    auto* lv1 = d->findChild<QTreeWidget*>("lv1");
    auto* lv2 = d->findChild<QTreeWidget*>("lv2");
    auto* next = d->findChild<QPushButton*>("btnNextPage");
    auto* prev = d->findChild<QPushButton*>("btnPrePage");
    ASSERT_NE(next, nullptr);
    ASSERT_NE(prev, nullptr);
    EXPECT_EQ(lv1->topLevelItemCount(), 20);
    EXPECT_TRUE(next->isVisibleTo(d));
    EXPECT_TRUE(prev->isVisibleTo(d));
    EXPECT_EQ(lv1->topLevelItem(0)->text(0), "u1");
    EXPECT_TRUE(lv1->topLevelItem(0)->text(1).isEmpty());  // no rights are read for the list

    prev->click();
    next->click();
    EXPECT_EQ(d->Page(), 2);
    EXPECT_EQ(lv1->topLevelItemCount(), 20);
    EXPECT_EQ(lv1->topLevelItem(0)->text(0), "p19");
    next->click();
    EXPECT_EQ(d->Page(), 3);
    ASSERT_EQ(lv1->topLevelItemCount(), 1);
    Shoot(d, "rule_rights_last_page.png");
    next->click();
    EXPECT_EQ(d->Page(), 3);
    ASSERT_EQ(prompter.shown().size(), 2u);
    EXPECT_EQ(prompter.shown()[0].text, "当前已经是第一页");
    EXPECT_EQ(prompter.shown()[1].text, "当前已经是最后一页");
    for (const ShownBox& b : prompter.shown()) {
        EXPECT_EQ(b.caption, "系统提示");
        EXPECT_EQ(b.icon, BoxIcon::Information);
    }

    // The member of the last page lists his rule; losing the selection keeps it a moment.
    chooseMember(d, "p39");
    EXPECT_EQ(d->findChild<QLabel*>("lbl5")->text(), "对p39设置规则权限");
    ASSERT_EQ(lv2->topLevelItemCount(), 1);
    lv1->clearSelection();
    EXPECT_EQ(d->FocusMarker(), QLatin1Char('l'));
    EXPECT_TRUE(d->DeselectPending());
    EXPECT_EQ(lv2->topLevelItemCount(), 1);
    for (int i = 0; i < 100 && d->DeselectPending(); ++i)
        QTest::qWait(10);
    EXPECT_FALSE(d->DeselectPending());
    EXPECT_EQ(lv2->topLevelItemCount(), 0);

    // 大图标 leaves the names under large icons, 详细资料 brings the columns back, 查看 toggles.
    d->findChild<QAction*>("actbig")->trigger();
    EXPECT_TRUE(d->IconView());
    EXPECT_TRUE(lv1->isHeaderHidden());
    EXPECT_TRUE(lv1->isColumnHidden(1));
    EXPECT_EQ(lv1->iconSize(), QSize(32, 32));
    d->findChild<QAction*>("actrep")->trigger();
    EXPECT_FALSE(lv1->isHeaderHidden());
    EXPECT_FALSE(lv1->isColumnHidden(4));
    d->findChild<QAction*>("actck")->trigger();
    EXPECT_TRUE(d->IconView());
    d->findChild<QAction*>("actck")->trigger();
    EXPECT_FALSE(d->IconView());

    // Choosing a tree node with nothing selected in the list hides the rights panel; the
    // click that lists the node's rules shows it again.
    auto* panel = d->findChild<QWidget*>("Panel5");
    auto* tv1 = d->findChild<QTreeWidget*>("tv1");
    ASSERT_TRUE(lv1->selectedItems().isEmpty());
    // Choosing a node fills its branch again, so the item is looked up now.
    const auto offices = tv1->findItems("办公室", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(offices.size(), 1);
    QTreeWidgetItem* office = offices.first();
    tv1->setCurrentItem(office);
    EXPECT_EQ(d->findChild<QLabel*>("Label2")->text(), "没有选择用户或组");
    EXPECT_FALSE(panel->isVisibleTo(d));
    d->tv1Click(office);
    EXPECT_TRUE(panel->isVisibleTo(d));
    EXPECT_EQ(d->findChild<QLabel*>("Label2")->text(), "办公室");

    // 向上 from 档案科 chooses 办公室 and lists its members, page 1 again.
    walk(d, {"总部档案馆", "总部", "办公室", "档案科"});
    next->click();
    EXPECT_EQ(d->Page(), 2);
    d->findChild<QAction*>("actup")->trigger();
    // The walk may have filled the branch again: the node is found by its caption.
    ASSERT_NE(tv1->currentItem(), nullptr);
    EXPECT_EQ(tv1->currentItem()->text(0), "办公室");
    EXPECT_EQ(d->findChild<QLabel*>("lbl5")->text(), "办公室");
    EXPECT_EQ(d->Page(), 1);
    EXPECT_FALSE(next->isVisibleTo(d));
    EXPECT_EQ(lv1->findItems("档案科", Qt::MatchExactly).size(), 1);
    d->findChild<QAction*>("actup")->trigger();
    d->findChild<QAction*>("actup")->trigger();  // at the fonds: nothing above
    EXPECT_EQ(tv1->currentItem()->text(0), "总部档案馆");

    // 用户查找 of p39 opens 档案科 on the page that lists him.
    d->LocateMemberPath({"001", "1", "3", "7", "139"});
    EXPECT_EQ(d->Page(), 3);
    ASSERT_NE(lv1->currentItem(), nullptr);
    EXPECT_EQ(lv1->currentItem()->text(0), "p39");
    EXPECT_EQ(d->findChild<QLabel*>("lbl5")->text(), "p39");
    EXPECT_EQ(lv2->topLevelItemCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, RuleRightsForm, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

}  // namespace
