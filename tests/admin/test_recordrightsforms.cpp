// SPDX-License-Identifier: GPL-3.0-or-later
// 设置用户权限 opened from 权限设置 (navigation item 数据权限) by 档案权限 over the selected files,
// worked as an administrator works it: walk the members tree, set rights for a member in the
// list, 保存; then the same as a temporary grant; and the page buttons of a long member list.
#include "admin/forms/AdminModules.h"
#include "admin/forms/Tfrm_DAqx.h"
#include "admin/forms/Tfrm_szyhqx.h"
#include "controls/catalogue/CatalogueNodes.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/tPeLorDicTree.h"
#include "core/mainwindow/ModuleHost.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "datarights_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace pelor;
using namespace pelor::test;

namespace {

// A host without a main window that holds one docked form at a time and owns it: the form is
// deleted when another is docked, when it is closed, or with the host.
class DockHost : public ModuleHost {
public:
    ~DockHost() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    bool DockModule(QObject* form, QObject*, const ModuleDockOptions&) override
    {
        delete m_form;
        m_form = qobject_cast<QWidget*>(form);
        // The form gets a real size and is shown, so that the widgets are laid out when tests send
        // mouse clicks.
        m_form->resize(1100, 640);
        m_form->show();
        return true;
    }
    void CloseModule(QObject* form) override
    {
        // Any other object is left alone, since the host owns only the form it docked.
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }

private:
    // QPointer turns null when the widget is destroyed, whoever deletes it, so the repeated
    // deletes above never meet a dangling pointer; deleting null does nothing.
    QPointer<QWidget> m_form;
};

// Builds a catalogue of one fonds with one archive type and drives the real forms on top of it.
// openDialog() gives the dialog, walk() and clickMember() choose members in it, and child()
// reaches its widgets by name.
class RecordRightsForm : public DataRightsDb {
protected:
    void SetUp() override
    {
        DataRightsDb::SetUp();
        // A skip or a fatal failure in the base SetUp leaves only that function, so it has to be
        // asked for here before the tables are used. The same holds after defineTables.
        if (IsSkipped() || HasFatalFailure())
            return;
        defineTables({"S_MLS", "S_MLNODE"});
        if (HasFatalFailure())
            return;
        // The rows present are cleared first, so the tree holds exactly the two nodes below: the
        // fonds 001 and, through PID 1, the type node 文书档案 with LIBCODE 3.
        run("DELETE FROM S_MLS");
        run("INSERT INTO S_MLS(DID,PID,QZH,JDDM,JDMC,JDSX,LIBCODE,AW,TYPE,BZ) VALUES(1,0,'001','F1','001全宗',?,-1,'',0,'')",
            {kJdsxFonds});
        run("INSERT INTO S_MLS(DID,PID,QZH,JDDM,JDMC,JDSX,LIBCODE,AW,TYPE,BZ) VALUES(2,1,'001','T2','文书档案',?,3,'',0,'')",
            {kJdsxArchive});
        // Has to come before openDialog(), which calls the entry of the navigation item through
        // this registry.
        RegisterAdminModules(registry);
        logIn(1);
    }
    // 数据权限 from the navigation, the type node, 归档后, every file row and 档案权限.
    Tfrm_szyhqx* openDialog()
    {
        const NavItemDef* item = nullptr;
        for (const NavPanelDef& panel : NavigationTable())
            for (const NavItemDef& i : panel.items)
                if (i.caption == "数据权限")
                    item = &i;
        // A missing item, a refused call or another module gives nullptr, so the tests assert the
        // result before using it.
        if (!item || !registry.Call(item->entry, s(), host, item->entryArgument()))
            return nullptr;
        auto* w = qobject_cast<Tfrm_DAqx*>(host.CurrentModule());
        if (!w)
            return nullptr;
        QTreeWidgetItem* fonds = w->tree()->topLevelItem(0);
        fonds->setExpanded(true);
        // The first child is 文书档案, the only node that SetUp puts under 001全宗.
        w->tree()->setCurrentItem(fonds->child(0));
        w->findChild<QRadioButton*>("rb2")->click();
        // The file grid is entered before the two actions, so that they apply to its rows. What
        // ends up selected is files 6 and 9.
        w->logic().EnterGrid(w->gridFile()->logic());
        w->action("actSelAll")->trigger();
        w->action("actszqx")->trigger();
        // The dialog is modal, yet the action has already returned here, so the test can go on
        // working in it. The result is nullptr if no dialog was opened.
        return w->findChild<Tfrm_szyhqx*>();
    }
    // Follows the captions down the members tree and chooses the last.
    static QTreeWidgetItem* walk(Tfrm_szyhqx* d, const QStringList& path)
    {
        auto* tv1 = d->findChild<QTreeWidget*>("tv1");
        QTreeWidgetItem* item = nullptr;
        for (const QString& caption : path) {
            QTreeWidgetItem* found = nullptr;
            // While item is null the search is among the top level nodes, afterwards among the
            // children of the node found last.
            const int n = item ? item->childCount() : tv1->topLevelItemCount();
            for (int i = 0; i < n && !found; ++i) {
                QTreeWidgetItem* c = item ? item->child(i) : tv1->topLevelItem(i);
                if (c->text(0) == caption)
                    found = c;
            }
            // ASSERT cannot be used in a function that returns a value, so the failure is recorded
            // here and nullptr returned.
            EXPECT_NE(found, nullptr) << qPrintable(caption);
            if (!found)
                return nullptr;
            // Every node on the way is made current, not just the last, so that the dialog can
            // fill in its children before the next round counts them.
            tv1->setCurrentItem(found);
            item = found;
        }
        return item;
    }
    // Clicks the list's member of that caption (the focus moves to the list).
    static void clickMember(Tfrm_szyhqx* d, const QString& caption)
    {
        auto* lv1 = d->findChild<QTreeWidget*>("lv1");
        const auto items = lv1->findItems(caption, Qt::MatchExactly);
        // The list holds one page only, so the member must be on the page shown, and its caption
        // must be unique there.
        ASSERT_EQ(items.size(), 1) << qPrintable(caption);
        QTest::mouseClick(lv1->viewport(), Qt::LeftButton, {}, lv1->visualItemRect(items[0]).center());
    }
    template <class W>
    static W* child(Tfrm_szyhqx* d, const char* name)
    {
        // Both the class and the object name have to match. A miss is reported but still returned
        // as null, so most callers, which use the result at once, rely on the widget being there.
        W* w = d->findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Members are destroyed in reverse order: the host deletes its form first, then the registry
    // goes, and the base fixture last.
    ModuleRegistry registry;
    DockHost host;
};

}  // namespace

TEST_P(RecordRightsForm, SetsRightsForAListMemberOverTheSelectedFiles)
{
    Tfrm_szyhqx* d = openDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "设置用户权限");
    EXPECT_TRUE(d->isModal());
    EXPECT_EQ(child<QLabel>(d, "Label1")->text(), "对2条纪录设置权限");
    EXPECT_EQ(child<QLabel>(d, "Label5")->text(), "所有用户和组");
    EXPECT_EQ(child<QTreeWidget>(d, "tv1")->topLevelItemCount(), 3);
    for (const char* name : {"Panel5", "rb4", "rb5", "rb10", "rb11", "rb7", "rb8", "RadioButton1", "RadioButton2",
                             "chk1", "grp1", "rb13", "rb14", "DateTimePicker1", "dtp1", "DateTimePicker2", "dtp2",
                             "edt1", "btnPrePage", "btnNextPage", "Image1", "Label2"})
        EXPECT_NE(d->findChild<QWidget*>(name), nullptr) << name;
    // isVisibleTo(d) asks whether the button would show whenever the dialog does, so the answer
    // does not depend on the dialog's own state.
    EXPECT_FALSE(child<QRadioButton>(d, "rb1")->isVisibleTo(d));

    ASSERT_NE(walk(d, {"总部档案馆", "总部", "办公室", "档案科"}), nullptr);
    EXPECT_EQ(child<QLabel>(d, "Label5")->text(), "档案科");
    clickMember(d, "u1");
    EXPECT_EQ(child<QLabel>(d, "Label2")->text(), "u1");
    child<QRadioButton>(d, "rb10")->click();  // 电子文件下载 有
    child<QRadioButton>(d, "rb8")->click();   // 原文借阅 无
    auto* lv1 = child<QTreeWidget>(d, "lv1");
    // The list follows the buttons at once, before saving. Column 3 shows the third position and
    // column 4 the fourth, which become the digits 1 and 2 of '00120'.
    EXPECT_EQ(lv1->topLevelItem(0)->text(3), "有权限");
    EXPECT_EQ(lv1->topLevelItem(0)->text(4), "无权限");
    d->action("actsave")->trigger();
    EXPECT_TRUE(d->isVisible());  // the dialog stays open
    // One member over two files gives two rows, and the count over the whole table shows that no
    // other member was written.
    EXPECT_EQ(count("SELECT COUNT(*) FROM S_DAOPER WHERE GID=5 AND ISUSER=1 AND QX='00120' AND SRCTBL='D_FILE3' "
                    "AND PID IN (6,9)"),
              2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM S_DAOPER"), 2);

    // The same member as a temporary grant of two uses of 电子文件浏览.
    child<QCheckBox>(d, "chk1")->click();
    EXPECT_TRUE(child<QRadioButton>(d, "rb13")->isEnabled());
    // Ticking the box starts with the grant by time, so the test has to switch to rb14 before a
    // count applies.
    EXPECT_TRUE(child<QRadioButton>(d, "rb13")->isChecked());
    child<QRadioButton>(d, "rb14")->click();
    child<QLineEdit>(d, "edt1")->setText("2");
    child<QRadioButton>(d, "rb4")->click();
    d->action("actsave")->trigger();
    // Two files times four kinds make 8 rows. 下载 still stands at 有 from the first save, so with 浏览
    // two kinds per file are granted.
    EXPECT_EQ(count("SELECT COUNT(*) FROM S_TMPRIGHT WHERE GID=5 AND FQFS=0 AND FQCS=2"), 8);
    EXPECT_EQ(count("SELECT COUNT(*) FROM S_TMPRIGHT WHERE CLJG=0"), 4);  // 浏览 and 下载 per file
    // Takes a picture only when the variable is set; the result of the test does not depend on it.
    if (const QByteArray dir = qgetenv("PELOR_SCREENSHOT_DIR"); !dir.isEmpty())
        d->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/record_rights_temporary.png"));
    EXPECT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join("|"));

    // 退出 frees the dialog; a new one shows u1's grant when u1 is clicked in the tree.
    QPointer<Tfrm_szyhqx> closed(d);
    d->action("Tc")->trigger();
    // Deferred deletion waits for an event loop, which the test does not run, so the events are
    // delivered by hand. From here on d must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    Tfrm_szyhqx* again = openDialog();
    ASSERT_NE(again, nullptr);
    QTreeWidgetItem* u1 = walk(again, {"总部档案馆", "总部", "办公室", "档案科", "u1"});
    ASSERT_NE(u1, nullptr);
    auto* tv1 = child<QTreeWidget>(again, "tv1");
    // walk() has already made u1 current; the real click is what chooses him in the tree. Label2
    // then reads 对u1设置权限, where a click in the list gave just the name.
    QTest::mouseClick(tv1->viewport(), Qt::LeftButton, {}, tv1->visualItemRect(u1).center());
    EXPECT_EQ(child<QLabel>(again, "Label2")->text(), "对u1设置权限");
    EXPECT_TRUE(child<QCheckBox>(again, "chk1")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(again, "rb14")->isChecked());
    EXPECT_EQ(child<QLineEdit>(again, "edt1")->text(), "2");
    EXPECT_TRUE(child<QRadioButton>(again, "rb4")->isChecked());
    // This button was never clicked. A temporary grant stores all four kinds, and one that was not
    // granted comes back as refused.
    EXPECT_TRUE(child<QRadioButton>(again, "RadioButton2")->isChecked());
}

TEST_P(RecordRightsForm, ALongMemberListPagesAndMixedRightsGrey)
{
    // Group 7 already holds u1, so the list has 41 members, that is pages of 20, 20 and 1. The
    // numbers are padded to two digits, from p00 to p39.
    for (int i = 0; i < 40; ++i)
        addUser(100 + i, 7, QStringLiteral("p%1").arg(i, 2, 10, QLatin1Char('0')));
    // User 100 is p00 and user 101 is p01. They differ only in the third position, 1 against 2,
    // and have rows for file 6 alone.
    run("INSERT INTO S_DAOPER(DID,PID,LIBCODE,SRCTBL,GID,QX,ISUSER) VALUES(1,6,3,'D_FILE3',100,'00100',1)");
    run("INSERT INTO S_DAOPER(DID,PID,LIBCODE,SRCTBL,GID,QX,ISUSER) VALUES(2,6,3,'D_FILE3',101,'00200',1)");
    Tfrm_szyhqx* d = openDialog();
    ASSERT_NE(d, nullptr);
    ASSERT_NE(walk(d, {"总部档案馆", "总部", "办公室", "档案科"}), nullptr);
    auto* lv1 = child<QTreeWidget>(d, "lv1");
    EXPECT_EQ(lv1->topLevelItemCount(), 20);
    EXPECT_TRUE(child<QPushButton>(d, "btnNextPage")->isVisibleTo(d));
    EXPECT_TRUE(child<QPushButton>(d, "btnPrePage")->isVisibleTo(d));

    // u1, p00 (有 download) and p01 (无 download): two users of mixed download, both grey.
    lv1->clearSelection();
    // Row 0 is u1, so rows 1 and 2 are p00 and p01.
    lv1->topLevelItem(1)->setSelected(true);
    lv1->topLevelItem(2)->setSelected(true);
    EXPECT_EQ(child<QLabel>(d, "Label2")->text(), "选择了2用户");
    EXPECT_TRUE(child<QRadioButton>(d, "rb10")->property("mixed").toBool());
    // With mixed rights neither button of the pair may look chosen. 浏览 is 0 for both users, so rb4
    // is not mixed.
    EXPECT_FALSE(child<QRadioButton>(d, "rb10")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(d, "rb11")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(d, "rb4")->property("mixed").toBool());

    // Going back from page 1 only shows a message and stays there, so the following click leads to
    // page 2.
    child<QPushButton>(d, "btnPrePage")->click();
    child<QPushButton>(d, "btnNextPage")->click();
    EXPECT_EQ(d->Page(), 2);
    EXPECT_EQ(lv1->topLevelItemCount(), 20);
    // u1 is index 0 and p00 index 1, so index 20, the first on page 2, is p19.
    EXPECT_EQ(lv1->topLevelItem(0)->text(0), "p19");
    child<QPushButton>(d, "btnNextPage")->click();
    EXPECT_EQ(d->Page(), 3);
    EXPECT_EQ(lv1->topLevelItemCount(), 1);
    child<QPushButton>(d, "btnNextPage")->click();
    // One message for each click past an end, in the order of the clicks. The two page changes
    // between them show none.
    ASSERT_EQ(prompter.shown().size(), 2u);
    EXPECT_EQ(prompter.shown()[0].text, "当前已经是第一页");
    EXPECT_EQ(prompter.shown()[1].text, "当前已经是最后一页");
    for (const ShownBox& b : prompter.shown()) {
        EXPECT_EQ(b.caption, "系统提示");
        EXPECT_EQ(b.icon, BoxIcon::Information);
    }

    // 大图标 leaves the names under large icons, 详细资料 brings the rights back, 查看 toggles.
    d->action("actbig")->trigger();
    EXPECT_TRUE(lv1->isHeaderHidden());
    EXPECT_TRUE(lv1->isColumnHidden(1));
    EXPECT_EQ(lv1->iconSize(), QSize(32, 32));
    d->action("actrep")->trigger();
    EXPECT_FALSE(lv1->isHeaderHidden());
    EXPECT_FALSE(lv1->isColumnHidden(4));
    // Column 5 stays hidden in the detailed view too, while column 4 is shown again.
    EXPECT_TRUE(lv1->isColumnHidden(5));
    d->action("actck")->trigger();
    EXPECT_TRUE(d->IconView());
    d->action("actck")->trigger();
    EXPECT_FALSE(d->IconView());
    // Still the single member of page 3: changing the view neither reloads the list from the start
    // nor changes the page.
    EXPECT_EQ(lv1->topLevelItemCount(), 1);

    // 向上 goes back to 办公室, whose list names 档案科; a double click descends again.
    d->action("actup")->trigger();
    EXPECT_EQ(child<QLabel>(d, "Label5")->text(), "办公室");
    const auto items = lv1->findItems("档案科", Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    // The signal is emitted directly, so this tests what the dialog does on it and not the mouse
    // handling of the list.
    emit lv1->itemDoubleClicked(items[0], 0);
    EXPECT_EQ(child<QLabel>(d, "Label5")->text(), "档案科");
}

// Runs both form tests on each backend, since the dialog reads and writes through the database.
INSTANTIATE_TEST_SUITE_P(Backends, RecordRightsForm, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);
