// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tfrm_dbgz.h"

#include "Tfrm_fqsp.h"

#include "admin/approval/Decision.h"
#include "controls/forms/TROVGrid.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "core/mainwindow/ModuleHost.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "platform/Prompter.h"

#include <QAction>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace pelor {

// Lists temporary-right requests in a read-only grid and lets the user decide the marked ones. The
// constructor builds the toolbar, the two list choices and the grid, then loads the pending list
// itself. The choices set m_mode, from which LoadRequests derives the grid's filter, and they
// enable the approval action for pending requests only. Approval gathers the marked keys, passes
// them with the dialog's choice and remark to DecideRequests, and refreshes the grid.
// ShowRightApproval creates the form and hands it to the host for docking.
Tfrm_dbgz::Tfrm_dbgz(Session& session, ModuleHost* host, QWidget* parent)
    : QWidget(parent), m_session(session), m_host(host)
{
    setObjectName(QStringLiteral("frm_dbgz"));
    setWindowTitle(QStringLiteral("网上赋权审批"));
    m_bar = new QToolBar(this);
    m_bar->setObjectName(QStringLiteral("acttb1"));
    m_bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The object name matters beyond styling: action() finds the entry by it. A null slot leaves
    // the action unconnected, as for the two entries that are disabled at once.
    auto add = [&](const char* name, const QString& text, void (Tfrm_dbgz::*slot)()) {
        QAction* a = m_bar->addAction(text);
        a->setObjectName(QLatin1String(name));
        if (slot)
            connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add("actexit", QStringLiteral("退出(&Y)"), &Tfrm_dbgz::actexitExecute);
    m_bar->addSeparator();
    add("actFQSP", QStringLiteral("赋权审批(&Z)"), &Tfrm_dbgz::actFQSPExecute);
    add("actFQTJ", QStringLiteral("赋权统计(&T)"), nullptr)->setEnabled(false);
    m_bar->addSeparator();
    add("actSetRightSearch", QStringLiteral("赋权审批查询"), nullptr)->setEnabled(false);
    m_bar->addSeparator();
    add("actRefresh", QStringLiteral("刷新(&R)"), &Tfrm_dbgz::actRefreshExecute);

    auto* layout = new QVBoxLayout(this);
    auto* choices = new QHBoxLayout;
    m_rb1 = new QRadioButton(QStringLiteral("待处理申请"), this);
    m_rb1->setObjectName(QStringLiteral("rb1"));
    // Matches the initial Pending value of m_mode. setChecked does not emit clicked, so the first
    // load comes from the call at the end of the constructor.
    m_rb1->setChecked(true);
    m_rb2 = new QRadioButton(QStringLiteral("已处理申请"), this);
    m_rb2->setObjectName(QStringLiteral("rb2"));
    connect(m_rb1, &QRadioButton::clicked, this, &Tfrm_dbgz::rb1Click);
    connect(m_rb2, &QRadioButton::clicked, this, &Tfrm_dbgz::rb2Click);
    choices->addWidget(m_rb1);
    choices->addWidget(m_rb2);
    choices->addStretch();
    layout->addWidget(m_bar);
    layout->addLayout(choices);
    m_grid = new TROVGrid(session, this);
    m_grid->setObjectName(QStringLiteral("GRIDSP"));
    // The grid needs its connection before LoadRequests runs below.
    m_grid->logic().SetCon(&session.db());
    m_grid->logic().ActualReadOnly = true;
    layout->addWidget(m_grid, 1);
    m_types = ReadTypeLists(session);
    LoadRequests();
}

QAction* Tfrm_dbgz::action(const char* name) const
{
    // Gives null for an unknown name, and the radio handlers use the result unchecked, so the name
    // "actFQSP" must stay the same in all places.
    return m_bar->findChild<QAction*>(QLatin1String(name));
}

// Sets every grid parameter again on each call and loads last, so switching the list only needs
// m_mode changed beforehand.
void Tfrm_dbgz::LoadRequests()
{
    ArchiveGrid& g = m_grid->logic();
    const TCurrentUser& user = StateOf(m_session).CurrentUser;
    g.Isda = false;
    g.BMID = user.BMID;
    g.Auser = user.UserCode;
    g.ShowAll = true;
    g.SetTbname(QStringLiteral("S_TMPRIGHT"));
    g.Alimit = RequestLimit(m_session);
    g.Awhere = RequestWhere(m_mode);
    g.LoadData();
}

void Tfrm_dbgz::rb1Click()
{
    m_mode = ListMode::Pending;
    action("actFQSP")->setEnabled(true);
    LoadRequests();
}

void Tfrm_dbgz::rb2Click()
{
    m_mode = ListMode::Processed;
    action("actFQSP")->setEnabled(false);
    LoadRequests();
}

void Tfrm_dbgz::actFQSPExecute()
{
    Tfrm_fqsp dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The marks are collected after the dialog is accepted; cancelling leaves the requests
    // untouched.
    QList<qint64> dids;
    m_grid->logic().ForEachMarkedKey([&](qint64 key) {
        dids << key;
        return true;
    });
    const DecisionOutcome out = DecideRequests(m_session, dids, dialog.choice(), dialog.remark());
    if (out.failed)
        m_session.prompter.message(QStringLiteral("错误"), out.error, BoxIcon::Stop);
    // Also runs after a failure, once the error has been shown.
    m_grid->logic().RefreshData();
}

void Tfrm_dbgz::actRefreshExecute()
{
    // No statistics view or query is shown by this window yet: refresh keeps the list.
}

void Tfrm_dbgz::actexitExecute()
{
    // A form made without a host ignores the exit action.
    if (m_host)
        m_host->CloseModule(this);
}

bool ShowRightApproval(ModuleCall& call)
{
    Tfrm_dbgz* form = nullptr;
    try {
        form = new Tfrm_dbgz(call.session, &call.host);
    } catch (...) {
        // If the constructor throws, the assignment never happened and form is still null, so this
        // delete does nothing.
        delete form;
        return true;
    }
    // A form the host does not dock is deleted here. The result is true in either case.
    if (!call.host.DockModule(form, form->toolBar(), {}))
        delete form;
    return true;
}

}  // namespace pelor
