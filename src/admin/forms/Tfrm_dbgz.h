// SPDX-License-Identifier: GPL-3.0-or-later
// The module "网上赋权审批": the temporary-right requests addressed to the user, pending or
// processed, and their decision. The rules are those of admin/approval.
#pragma once

#include "admin/approval/RequestList.h"

#include <QWidget>

class QAction;
class QRadioButton;
class QToolBar;

namespace pelor {

class ModuleHost;
class TROVGrid;
struct ModuleCall;
struct Session;

class Tfrm_dbgz : public QWidget {
    Q_OBJECT
public:
    Tfrm_dbgz(Session& session, ModuleHost* host, QWidget* parent = nullptr);

    TROVGrid* grid() const { return m_grid; }
    QToolBar* toolBar() const { return m_bar; }
    QAction* action(const char* name) const;
    ListMode listMode() const { return m_mode; }

    void LoadRequests();
    void rb1Click();
    void rb2Click();
    void actFQSPExecute();
    void actRefreshExecute();
    void actexitExecute();

private:
    Session& m_session;
    ModuleHost* m_host;
    QToolBar* m_bar = nullptr;
    QRadioButton* m_rb1 = nullptr;
    QRadioButton* m_rb2 = nullptr;
    TROVGrid* m_grid = nullptr;
    TypeLists m_types;
    ListMode m_mode = ListMode::Pending;
};

// The navigation entry 网上赋权审批 (also called by the start-up notice).
bool ShowRightApproval(ModuleCall& call);

}  // namespace pelor
