// SPDX-License-Identifier: GPL-3.0-or-later
// 流程设计 opened from its navigation item as a user opens it: docking with its tool bar, the tree
// and the list as widgets, adding and editing through the node dialog, 退出, and a form that
// cannot be docked.
#include "core/forms/TActionToolBar.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "support/ModalHelpers.h"
#include "workflow/forms/TFlowForm.h"
#include "workflow/forms/WorkflowModules.h"
#include "workspace_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <stdexcept>

using namespace pelor;
using namespace pelor::test;

namespace {

// A main window that docks the module form and remembers its tool bar; with throwOnDock it
// records the form and then fails, as a dock that raises halfway does.
class RecordingHost : public ModuleHost {
public:
    ~RecordingHost() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    bool DockModule(QObject* form, QObject* bar, const ModuleDockOptions&) override
    {
        auto* w = qobject_cast<QWidget*>(form);
        if (!w)
            return false;
        delete m_form;
        m_form = w;
        toolBar = bar;
        if (throwOnDock)
            throw std::runtime_error("dock");
        w->resize(900, 500);
        w->show();
        return true;
    }
    void CloseModule(QObject* form) override
    {
        ++closed;
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }

    QObject* toolBar = nullptr;
    bool throwOnDock = false;
    int closed = 0;

private:
    QPointer<QWidget> m_form;
};

class FlowWorkspaceForms : public WorkspaceDb {
protected:
    // 流程设计 as its navigation item opens it.
    TFlowForm* open()
    {
        ModuleRegistry registry;
        RegisterWorkflowModules(registry);
        for (const NavPanelDef& panel : NavigationTable())
            for (const NavItemDef& item : panel.items)
                if (item.caption == QStringLiteral("流程设计")) {
                    EXPECT_TRUE(registry.Call(item.entry, s(), host, item.entryArgument()));
                    return qobject_cast<TFlowForm*>(host.CurrentModule());
                }
        ADD_FAILURE() << "no navigation item 流程设计";
        return nullptr;
    }
    static QStringList captions(const QList<QAction*>& actions)
    {
        QStringList out;
        for (const QAction* a : actions)
            out << (a->isSeparator() ? QStringLiteral("|") : a->text());
        return out;
    }
    static QTreeWidgetItem* nodeAt(QTreeWidget* tree, const QList<int>& path)
    {
        QTreeWidgetItem* item = nullptr;
        for (int i : path)
            item = item ? item->child(i) : tree->topLevelItem(i);
        return item;
    }
    static QStringList listed(TFlowForm* w)
    {
        QStringList out;
        for (int i = 0; i < w->lvFlow()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = w->lvFlow()->topLevelItem(i);
            out << it->text(0) + '|' + it->text(1) + '|' + it->text(2);
        }
        return out;
    }
    // Fills the node dialog once it is shown and presses 确定; records whether its code box could
    // be edited and what it showed.
    void answerNodeDialog(const QString& code, const QString& name)
    {
        whenModal([=, this](QWidget* d) {
            auto* c = d->findChild<QLineEdit*>("EdtCode");
            shownCode = c->text();
            codeEnabled = c->isEnabled();
            if (c->isEnabled())
                c->setText(code);
            d->findChild<QLineEdit*>("EdtName")->setText(name);
            d->findChild<QPushButton*>("BitBtn1")->click();
        });
    }

    RecordingHost host;
    QString shownCode;
    bool codeEnabled = false;
};

}  // namespace

TEST_P(FlowWorkspaceForms, TheNavigationItemDocksTheWorkspaceWithItsToolBarTreeAndList)
{
    TFlowForm* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "流程设计");
    EXPECT_EQ(host.toolBar, w->ActionToolBar1());
    EXPECT_EQ(w->ActionToolBar1()->objectName(), "ActionToolBar1");
    QStringList buttons;
    for (QAbstractButton* b : ToolBarButtons(w->ActionToolBar1()))
        buttons << ButtonCaption(b);
    EXPECT_EQ(buttons, (QStringList{"退出(&x)", "新增流程", "修改流程", "删除流程", "默认流程", "设计流程", "检索条件", "清除条件"}));
    EXPECT_EQ(w->action("actDefault")->toolTip(), "增加默认流程");
    EXPECT_EQ(captions(w->popupMenu()->actions()),
              (QStringList{"新增流程", "修改流程", "删除流程", "|", "设计流程", "|", "检索条件", "清除条件"}));
    QTreeWidget* list = w->lvFlow();
    EXPECT_EQ(list->objectName(), "lvFlow");
    EXPECT_EQ(list->headerItem()->text(0), "流程编码");
    EXPECT_EQ(list->headerItem()->text(1), "流程名称");
    EXPECT_EQ(list->headerItem()->text(2), "检索条件");
    EXPECT_EQ(list->columnWidth(0), 120);
    EXPECT_EQ(list->columnWidth(1), 150);
    EXPECT_TRUE(list->header()->stretchLastSection());
    // The third node is selected and its ancestors open.
    QTreeWidget* tree = w->tvArchive();
    EXPECT_EQ(tree->objectName(), "tvArchive");
    EXPECT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->currentItem(), nodeAt(tree, kVolWs001));
    EXPECT_TRUE(nodeAt(tree, kTypeWs001)->isExpanded());
    EXPECT_EQ(nodeAt(tree, kFileKj001)->text(0), "文件");
    EXPECT_TRUE(w->action("actAddFlow")->isEnabled());
    EXPECT_FALSE(w->action("actEditFlow")->isEnabled());
    EXPECT_FALSE(w->action("actDefault")->isEnabled());

    // Adding on 文件 of 科技档案 through the node dialog, then editing with the code fixed.
    tree->setCurrentItem(nodeAt(tree, kFileKj001));
    answerNodeDialog("F1", "A1");
    w->action("actAddFlow")->trigger();
    EXPECT_TRUE(codeEnabled);
    EXPECT_EQ(listed(w), (QStringList{"F1|A1|"}));
    list->setCurrentItem(list->topLevelItem(0));
    EXPECT_TRUE(w->action("actEditFlow")->isEnabled());
    EXPECT_TRUE(w->action("actFilter")->isEnabled());
    // 设计流程 opens the flow editor on the chosen flow.
    EXPECT_TRUE(w->action("actDesFlow")->isEnabled());
    answerNodeDialog("X", "B1");
    emit list->itemDoubleClicked(list->topLevelItem(0), 0);
    EXPECT_FALSE(codeEnabled);
    EXPECT_EQ(shownCode, "F1");
    EXPECT_EQ(listed(w), (QStringList{"F1|B1|"}));
    EXPECT_EQ(flowRows(), (QStringList{"F1|B1|3|1|001|D_FILE"}));

    // A click on the fonds node: its default flow can be added there only.
    tree->setCurrentItem(nodeAt(tree, kFonds001));
    EXPECT_TRUE(listed(w).isEmpty());
    EXPECT_TRUE(w->action("actDefault")->isEnabled());
    EXPECT_FALSE(w->action("actAddFlow")->isEnabled());
    w->action("actDefault")->trigger();
    EXPECT_EQ(listed(w), (QStringList{"001_Default|001_默认流程|"}));
    EXPECT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join('|'));

    QPointer<TFlowForm> alive(w);
    w->action("actExit")->trigger();
    EXPECT_EQ(host.closed, 1);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(host.CurrentModule(), nullptr);
}

// A dock that raises leaves no workspace behind, and the entry still answers true.
TEST_P(FlowWorkspaceForms, AFormThatCannotBeDockedIsFreed)
{
    host.throwOnDock = true;
    ModuleRegistry registry;
    RegisterWorkflowModules(registry);
    EXPECT_TRUE(registry.Call("ShowFlowDesigner", s(), host, "流程设计"));
    EXPECT_EQ(host.CurrentModule(), nullptr);
    for (QWidget* top : QApplication::allWidgets())
        EXPECT_NE(top->objectName(), "FlowForm");
}

PELOR_BOTH_BACKENDS(FlowWorkspaceForms);
