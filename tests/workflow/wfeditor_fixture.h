// SPDX-License-Identifier: GPL-3.0-or-later
// The flow editor opened as a user opens it: 流程设计 from its navigation item, a flow F chosen
// in the workspace and 设计流程; the test body runs inside the modal editor, which closes after.
#pragma once

#include "workspace_fixture.h"

#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "support/ModalHelpers.h"
#include "workflow/forms/TFlowForm.h"
#include "workflow/forms/TfWfEditorUI.h"
#include "workflow/forms/WorkflowModules.h"

#include <QAction>
#include <QPointer>
#include <QTreeWidget>

namespace pelor::test {

// Opens the flow editor through the real navigation entry, with a small host that keeps the docked
// form. SetUp adds the flow and remembers its GUID, storeIni can put a chart into its row, and
// design() then docks the form, picks the flow and triggers the action that opens the editor. The
// host holds the form in a QPointer, which turns null on deletion, so freeing, closing and
// destroying may follow one another without deleting twice.
class EditorHost : public ModuleHost {
public:
    ~EditorHost() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    bool DockModule(QObject* form, QObject*, const ModuleDockOptions&) override
    {
        m_form = qobject_cast<QWidget*>(form);
        m_form->resize(900, 500);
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

class FlowEditorDb : public WorkspaceDb {
protected:
    void SetUp() override
    {
        WorkspaceDb::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        auto w = shown();
        addFlow(*w, kFileKj001, "F", "流程F");
        flowF = text("SELECT GUID FROM FLOWDEF WHERE CODE='F'");
        ASSERT_EQ(flowF.size(), 32);
        prompter.clear();
    }

    void design(const std::function<void(TfWfEditorUI*)>& body)
    {
        ModuleRegistry registry;
        RegisterWorkflowModules(registry);
        TFlowForm* form = nullptr;
        for (const NavPanelDef& panel : NavigationTable())
            for (const NavItemDef& item : panel.items)
                if (item.caption == QStringLiteral("流程设计")) {
                    ASSERT_TRUE(registry.Call(item.entry, s(), host, item.entryArgument()));
                    form = qobject_cast<TFlowForm*>(host.CurrentModule());
                }
        ASSERT_NE(form, nullptr);
        QTreeWidget* tree = form->tvArchive();
        QTreeWidgetItem* node = nullptr;
        // The first index picks a top-level item and the later ones pick children: {0, 1, 0} is
        // top item 0, its child 1, then that one's child 0.
        for (int i : kFileKj001)
            node = node ? node->child(i) : tree->topLevelItem(i);
        tree->setCurrentItem(node);
        ASSERT_EQ(form->lvFlow()->topLevelItemCount(), 1);
        form->lvFlow()->setCurrentItem(form->lvFlow()->topLevelItem(0));
        bool ran = false;
        // Set up before the trigger below, which does not return until the dialog is closed. For
        // the same reason close() runs for a wrong dialog too, and the captured locals are still
        // alive.
        whenModal([&](QWidget* d) {
            ran = true;
            if (auto* e = qobject_cast<TfWfEditorUI*>(d)) {
                e->resize(900, 620);
                QApplication::processEvents();
                body(e);
            } else {
                ADD_FAILURE() << "the editor did not open";
            }
            d->close();
        });
        form->action("actDesFlow")->trigger();
        // Catches the case where no dialog came up and the body was silently left out.
        EXPECT_TRUE(ran);
    }

    void storeIni(const QByteArray& bytes)
    {
        Query q(db());
        ASSERT_TRUE(q.exec("UPDATE FLOWDEF SET INI=? WHERE GUID=?", {bytes, flowF})) << qPrintable(q.lastError());
    }

    EditorHost host;
    QString flowF;
};

}  // namespace pelor::test
