// SPDX-License-Identifier: GPL-3.0-or-later
// The main window itself over a database with the rights tables: a clerk and a super user in
// one group, a registry for the test modules and the window made on it.
#pragma once

#include "core/forms/TFrmMain.h"
#include "rights_fixture.h"

#include <QLatin1String>
#include <QListWidget>
#include <memory>

namespace pelor::test {

class FrmMainWindowDb : public RightsDb {
protected:
    void SetUp() override
    {
        RightsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        defineTables({"S_DALX", "S_LOGIN", "S_TBLSETTIME"});
        addGroup(1, 0, "1", 1, "总部");
        addUser(10, 1, "clerk");
        addUser(11, 1, "root");
        window = std::make_unique<TFrmMain>(s(), registry);
    }
    void TearDown() override
    {
        window.reset();
        RightsDb::TearDown();
    }

    template <typename T>
    T* child(const char* name)
    {
        return window->findChild<T*>(QLatin1String(name));
    }
    void clickItem(int panel, int item)
    {
        QListWidget* list = window->panelList(panel);
        ASSERT_TRUE(list);
        emit list->itemClicked(list->item(item));
    }

    ModuleRegistry registry;
    std::unique_ptr<TFrmMain> window;
};

}  // namespace pelor::test
