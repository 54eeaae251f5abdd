// SPDX-License-Identifier: GPL-3.0-or-later
// The role dialog without a window: it keeps what the logic shows, and a silent progress.
#pragma once

#include "admin/roles/RoleDialogLogic.h"
#include "platform/Progress.h"

namespace pelor::test {

class FakeRoleView : public RoleDialogView {
public:
    QString name;
    bool okEnabled = false;
    int shows = 0;
    QList<int> selected;
    SilentProgress progress;

    QString NameText() const override { return name; }
    void SetNameText(const QString& text) override { name = text; }
    void EnableOk(bool enabled) override { okEnabled = enabled; }
    void ShowRights(const RoleRights&) override { ++shows; }
    void ShowFunctionChecks(const RoleRights&, const FunctionClick& click) override
    {
        selected += click.selected;
    }
    void ShowTypeCheck(int, bool) override {}
    void ShowFondsCheck(int, bool) override {}
    Progress& ProgressForm() override { return progress; }
};

}  // namespace pelor::test
