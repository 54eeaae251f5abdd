// SPDX-License-Identifier: GPL-3.0-or-later
// 网上赋权审批 opened from its navigation item and from the start-up notice: the pending list of
// the user, the decision dialog and what it writes, and the processed list.
#include "admin/forms/AdminModules.h"
#include "admin/forms/Tfrm_dbgz.h"
#include "admin/forms/Tfrm_fqsp.h"
#include "controls/forms/TROVGrid.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/mainwindow/ModuleEntries.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/StartupNotice.h"
#include "log_fixture.h"
#include "support/ModalHelpers.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

using namespace pelor;
using namespace pelor::test;

namespace {

// Drives the approval window as a user would, through its navigation entry, actions and radio
// buttons, and checks the result in the database. Three of the four seeded requests go to the user
// logged in and the fourth to somebody else, so counts of 3 and 4 tell his list from the whole
// table. DockHost holds the opened module.
class ApprovalForms : public LogDb {
protected:
    void SetUp() override
    {
        LogDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        defineTables({"S_TMPRIGHT"});
        // defineTables can fail fatally inside itself, which does not stop SetUp, so the state is
        // checked again.
        if (HasFatalFailure())
            return;
        run("DELETE FROM S_TMPRIGHT");
        run("ALTER TABLE S_TMPRIGHT ADD SPYJ VARCHAR(100)");
        const QString me = StateOf(s()).CurrentUser.UserCode;
        for (int did = 1; did <= 4; ++did)
            run("INSERT INTO S_TMPRIGHT(DID,PID,SRCTENNAME,LIBCODE,TITLE,SQRDM,SQRXM,SQSJ,QXLX,FQFS,FQCS,SYCS,ISFQSQ,"
                "ISUSER,CLJG,FQZT,FQR) VALUES(?,1,'D_FILE3',3,'题名','u2','u2名',?,?,0,3,0,1,1,0,0,?)",
                {did, QDateTime(QDate(2024, 3, 5), QTime(15, 0)), did, did == 4 ? QString("someone") : me});
    }
    // Returns null when the host shows no module or one of another class, so the caller asserts
    // before using it.
    Tfrm_dbgz* openFromNavigation()
    {
        ModuleRegistry registry;
        RegisterAdminModules(registry);
        EXPECT_TRUE(registry.Call(QLatin1String(kRightApprovalEntry), s(), host, QStringLiteral("网上赋权审批")));
        return qobject_cast<Tfrm_dbgz*>(host.CurrentModule());
    }
    // Counts what the grid has loaded, not the table, and so shows whether the window refreshed
    // itself.
    int shown(Tfrm_dbgz* w) { return w->grid()->logic().Adq().recordCount(); }
    DockHost host;
};

TEST_P(ApprovalForms, ApprovingTheSelectionFromTheWindow)
{
    Tfrm_dbgz* w = openFromNavigation();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->toolBar()->objectName(), "acttb1");
    EXPECT_EQ(shown(w), 3);
    EXPECT_EQ(CountStartupNotice(s()).requests, 3);

    // 确定 with neither choice changes nothing.
    w->grid()->logic().SelectAll();
    // The handler has to be set before the trigger, because the modal dialog holds up the test
    // until something closes it.
    whenModal([](QWidget* d) { d->findChild<QPushButton*>("btnOK")->click(); });
    w->action("actFQSP")->trigger();
    EXPECT_EQ(count("S_TMPRIGHT", "CLSJ IS NULL"), 4);

    w->grid()->logic().SelectAll();
    whenModal([](QWidget* d) {
        // In the dialog rb1 means approve; the rb2 clicked further down belongs to the window and
        // switches lists.
        d->findChild<QRadioButton*>("rb1")->setChecked(true);
        d->findChild<QPlainTextEdit*>("Memo_SPYJ")->setPlainText("同意");
        d->findChild<QPushButton*>("btnOK")->click();
    });
    w->action("actFQSP")->trigger();
    // The dialog decided the three selected requests; the fourth, for another approver, is
    // untouched.
    EXPECT_EQ(count("S_TMPRIGHT", "CLJG=1 AND FQZT=1 AND SYCS=3 AND SPYJ='同意'"), 3);
    EXPECT_EQ(count("S_LOG", "OPERATION='赋权通过' AND USERCODE='u2'"), 3);
    EXPECT_EQ(shown(w), 0);

    w->findChild<QRadioButton*>("rb2")->click();
    EXPECT_EQ(w->listMode(), ListMode::Processed);
    // Decided requests cannot be decided again, so the action is off in the processed list.
    EXPECT_FALSE(w->action("actFQSP")->isEnabled());
    EXPECT_EQ(shown(w), 3);
    w->action("actexit")->trigger();
    EXPECT_EQ(host.CurrentModule(), nullptr);
}

PELOR_BOTH_BACKENDS(ApprovalForms);

}  // namespace
