// SPDX-License-Identifier: GPL-3.0-or-later
// The role picker "添加用户所属角色": a tree of the default and the user-defined roles with
// checks, of which the user dialog takes the checked ones after OK when Accepted. The rules are
// RolePicker's.
#pragma once

#include "admin/users/RolePicker.h"

#include <QDialog>

class QTreeWidget;

namespace pelor {

class Tfrm_adduserrol : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_adduserrol(Session& session, QWidget* parent = nullptr);
    RolePicker& picker() { return m_picker; }

private:
    RolePicker m_picker;
    QTreeWidget* tvRoles = nullptr;
};

}  // namespace pelor
