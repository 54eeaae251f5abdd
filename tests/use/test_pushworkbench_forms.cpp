// SPDX-License-Identifier: GPL-3.0-or-later
// 数据推送 opened from its navigation item 推送管理 as a user opens it: the tool bar, the requests
// filed by the companion for this archivist, a catalogue node's grids, 加入推送库 and 清空推送库.
#include "push_fixture.h"

#include "controls/forms/TROVGrid.h"
#include "controls/forms/tPeLorDicTree.h"
#include "controls/grid/GridDataSet.h"
#include "core/mainwindow/ModuleHost.h"
#include "core/schema/Ensure.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "use/forms/TfrmSendInfo.h"
#include "use/forms/UseModules.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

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
        // The former form goes before the new one is taken over, so two windows are never docked
        // together.
        delete m_form;
        m_form = qobject_cast<QWidget*>(form);
        m_form->resize(1100, 700);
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

class PushWorkbenchForm : public PushDb {
protected:
    static constexpr int kRole = 71;
    // The catalogue of type 3 (fonds 001) and 5, the topic catalogue, and u1 holding type 3 only.
    void SetUp() override
    {
        PushDb::SetUp();
        // An ASSERT in a called function returns from that function only, so a skipped or failed
        // base set-up has to be asked for here before the tables are touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        defineTables({"S_MLS", "S_ZTKML"});
        if (HasFatalFailure())
            return;
        // The default row rights name the department: the records are those of u1's.
        for (const char* t : {"D_VOL3", "D_FILE3"}) {
            // The column has to be there before the UPDATE below can name it.
            ASSERT_TRUE(EnsureColumn(s(), t, "BMID", "部门", 1, 32, true));
            run(QStringLiteral("UPDATE %1 SET BMID='001_4_1'").arg(t));
        }
        run("INSERT INTO S_MLS(DID,PID,QZH,LIBCODE) VALUES(1,0,'001',3),(2,0,'001',5)");
        addRole(kRole, "推送员");
        giveRole(kU1, kRole);
        // Type 5 gets no right on purpose: the node test ends by expecting its grids to stay
        // closed.
        addRoleRight(kRole, 99999, 0, 3);
    }
    void TearDown() override
    {
        // The basket is reached through a shared instance, so records left in it would show up in
        // the next test.
        PushBasket::Instance().clear();
        PushDb::TearDown();
    }
    // Goes the way of a menu click: looks the item up by caption, registers the modules, and lets
    // the registry build the window into the host. The host keeps ownership, so tests must not
    // delete the result.
    TfrmSendInfo* open()
    {
        const NavItemDef* item = nullptr;
        for (const NavPanelDef& panel : NavigationTable())
            for (const NavItemDef& i : panel.items)
                if (i.caption == "推送管理")
                    item = &i;
        EXPECT_NE(item, nullptr);
        RegisterUseModules(registry);
        EXPECT_TRUE(registry.Call(item->entry, s(), host, item->entryArgument()));
        auto* w = qobject_cast<TfrmSendInfo*>(host.CurrentModule());
        EXPECT_NE(w, nullptr);
        EXPECT_EQ(TfrmSendInfo::Instance(), w);
        return w;
    }
    // Returns the texts of all boxes shown so far, not just the new ones, which is why later
    // checks look at last(). Each box's caption is checked on the way.
    QStringList texts()
    {
        QStringList out;
        for (const auto& box : prompter.shown()) {
            EXPECT_EQ(box.caption, "系统提示");
            out << box.text;
        }
        return out;
    }
    ModuleRegistry registry;
    // Declared after the registry and so destroyed before it: the docked window goes while the
    // registry still exists.
    DockHost host;
};

TEST_P(PushWorkbenchForm, ToolBarRequestsAndTabs)
{
    const int mine = peerRequest("c", "丙", "请推送五月的发文");
    // Addressed to another archivist, so it must not be listed; the count of 1 below depends on
    // that.
    ASSERT_GT(peer({"request", "c", "丙", "other", "别人的", "缓"}).toInt(), 0);
    TfrmSendInfo* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "数据推送");
    QStringList names;
    for (QAction* a : w->ActionToolBar1()->actions())
        names << a->objectName();
    EXPECT_EQ(names, QStringList({"actCLose", "actadd", "actDetail", "actSearch", "actSearchAllDb",
                                  "actSetShowField", "actClearDB"}));
    ASSERT_EQ(w->lstRequestInfo->topLevelItemCount(), 1);
    QTreeWidgetItem* r = w->lstRequestInfo->topLevelItem(0);
    EXPECT_EQ(r->text(0), "丙");
    EXPECT_EQ(r->text(1), "2024-05-02");
    EXPECT_EQ(r->data(0, Qt::UserRole).toInt(), mine);
    // The text is there without a click, so the request is already chosen when the window opens.
    EXPECT_EQ(w->memRequestInfo->toPlainText(), "请推送五月的发文");
    EXPECT_EQ(w->PageCon->currentIndex(), 0);
    // Catalogue tab: 档案信息 shows, 专题信息 is hidden; the topic tab the other way round.
    EXPECT_TRUE(w->PageCon->isTabVisible(1));
    EXPECT_FALSE(w->PageCon->isTabVisible(2));
    w->PageTree->setCurrentIndex(1);
    EXPECT_FALSE(w->PageCon->isTabVisible(1));
    EXPECT_TRUE(w->PageCon->isTabVisible(2));
    EXPECT_EQ(w->treeTopic->topLevelItem(0)->text(0), "专题集合");

    // A request filed meanwhile appears when the request tab is chosen again.
    peerRequest("c", "丙", "第二个");
    w->PageTree->setCurrentIndex(0);
    // Leaving page 0 first makes the return a real change of page, because a QTabWidget signals
    // nothing when its current page is set again.
    w->PageCon->setCurrentIndex(1);
    w->PageCon->setCurrentIndex(0);
    EXPECT_EQ(w->lstRequestInfo->topLevelItemCount(), 2);
    // 加入推送库 on the request tab does nothing.
    w->action("actadd")->trigger();
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_P(PushWorkbenchForm, NodeInMode01ShowsItsGridsAndAddsToTheBasket)
{
    TfrmSendInfo* w = open();
    ASSERT_NE(w, nullptr);
    // The tree's signal is emitted by hand, which fixes mode, table, fonds and type without
    // depending on the nodes the tree has loaded.
    emit w->tPeLorDicTree1->OnRovChange("01", "D_VOL3", "", "001", 3);
    ASSERT_TRUE(w->ROVGridVol->logic().Adq().isOpen()) << qPrintable(db().lastError());
    EXPECT_EQ(w->LabelVol->text(), "案卷");
    EXPECT_EQ(w->LabelFile->text(), "案卷内文件");
    EXPECT_EQ(w->CurrentGrid, w->ROVGridVol);
    EXPECT_EQ(w->ROVGridVol->logic().Adq().recordCount(), 2);
    EXPECT_TRUE(w->ROVGridVol->logic().Alimit.startsWith("(STATUS=0 AND ATTR=0 AND QZH='001')"));
    // Adding does nothing on the request page, so a record page has to be in front.
    w->PageCon->setCurrentIndex(1);

    w->ROVGridVol->logic().Marks().clear();
    w->action("actadd")->trigger();
    ASSERT_EQ(texts(), QStringList({"请先选择要加入的数据，再进行加入操作。"}));
    EXPECT_TRUE(PushBasket::Instance().isEmpty());
    w->ROVGridVol->logic().Marks().markOnly(0);
    w->action("actadd")->trigger();
    // Adding the same marked row twice gives two entries, both with did 1: the basket keeps
    // duplicates.
    w->action("actadd")->trigger();
    EXPECT_EQ(texts().last(), "数据加入成功。");
    const QList<PushItem>& items = PushBasket::Instance().items();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].did, 1);
    EXPECT_EQ(items[0].keyword, "001-WS-1");
    EXPECT_EQ(items[0].title, "卷一");
    EXPECT_EQ(items[0].table, "D_VOL3");
    EXPECT_EQ(items[1].did, 1);

    // A type without the right shows nothing.
    emit w->tPeLorDicTree1->OnRovChange("00", "D_FILE5", "", "001", 5);
    EXPECT_FALSE(w->ROVGridFile->logic().Adq().isOpen());
    // The volume grid was open from the node before, so a refused type has to close old data as
    // well as load none.
    EXPECT_FALSE(w->ROVGridVol->logic().Adq().isOpen());
}

TEST_P(PushWorkbenchForm, EmptyingAsksAndReportsTheOutcome)
{
    basket.add(item(1));
    ASSERT_TRUE(basket.SendBasket(s(), "$a$", "一", 0, -1, "甲"));
    TfrmSendInfo* w = open();
    ASSERT_NE(w, nullptr);
    // The answer is queued before the trigger because the question is asked while trigger() runs.
    prompter.queueAnswers({false});
    w->action("actClearDB")->trigger();
    EXPECT_EQ(count("S_TBLSENDINFOSET"), 1);
    // Makes the database refuse every delete on this table, so the confirmed emptying fails on its
    // way.
    failOn("DELETE", "S_TBLSENDINFOSET", "1=1");
    prompter.queueAnswers({true});
    w->action("actClearDB")->trigger();
    EXPECT_EQ(count("S_TBLSENDINFOSET"), 1);
    // Both tables keep their row: a failure in one must not leave the other emptied.
    EXPECT_EQ(count("S_TBLSENDINFO"), 1);
    EXPECT_EQ(texts().last(), "推送库清除失败。");
    // PostgreSQL needs the table's name to drop a trigger, the other backend takes the trigger's
    // name alone.
    if (isPostgres())
        run("DROP TRIGGER refuse ON S_TBLSENDINFOSET");
    else
        run("DROP TRIGGER refuse");
    prompter.queueAnswers({true});
    w->action("actClearDB")->trigger();
    EXPECT_EQ(count("S_TBLSENDINFOSET"), 0);
    EXPECT_EQ(texts().last(), "推送库清除成功。");
    // Box 0 is the question of the first, declined attempt, since the prompter keeps every box.
    EXPECT_EQ(prompter.shown()[0].text, "确定清除推送库中的所有信息吗？");
}

PELOR_BOTH_BACKENDS(PushWorkbenchForm);

}  // namespace
