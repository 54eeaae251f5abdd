// SPDX-License-Identifier: GPL-3.0-or-later
// The standard annual report import as a user meets it: called through its registry entry, the
// year asked in 输入年度, the workbook chosen in the open dialog.
#include "annual_fixture.h"

#include "core/mainwindow/ModuleRegistry.h"
#include "reports/annual/StandardAnnualReport.h"
#include "reports/forms/ReportsModules.h"
#include "reports/forms/Tfrm_nbnd.h"
#include "support/ModalHelpers.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace pelor;
using namespace pelor::test;

namespace {

// A host without a window: nothing is ever current and docking is refused. It serves an entry that
// works through modal dialogs alone; one that needs to dock its window would get false.
class NoHost : public ModuleHost {
public:
    QObject* CurrentModule() const override { return nullptr; }
    void FreeCurrentModule() override {}
    bool DockModule(QObject*, QObject*, const ModuleDockOptions&) override { return false; }
    void CloseModule(QObject*) override {}
    QObject* WindowObject() override { return nullptr; }
};

// Acts on the modal window of that kind once it is the one shown.
template <class W>
void whenModalIs(std::function<void(W*)> act)
{
    // If another kind of window is modal, the wait is set up again with the same action. This is
    // needed when one dialog follows another: a wait for QFileDialog set while Tfrm_nbnd is open
    // may first meet Tfrm_nbnd. The action is captured by value because it runs after this
    // function has returned.
    whenModal([act](QWidget* w) {
        if (auto* wanted = qobject_cast<W*>(w))
            act(wanted);
        else
            whenModalIs<W>(act);
    });
}

template <class W>
W* child(QWidget* window, const char* name)
{
    // EXPECT_NE is used since an ASSERT cannot stand in a function that returns a value. It
    // reports the missing name but goes on and returns null, so callers that use the result at
    // once rely on the name being right.
    W* w = window->findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

class AnnualForms : public AnnualDb {
protected:
    // Goes through the registry by the entry's name, so registration is tested along with the
    // import. The modal dialogs run inside Call, therefore the whenModalIs actions must be set up
    // before this is called.
    bool callEntry()
    {
        ModuleRegistry registry;
        RegisterReportsModules(registry);
        NoHost host;
        return registry.Call(QStringLiteral("ReadStandardAnnualReport"), s(), host);
    }
};

TEST_P(AnnualForms, TheEntryAsksForTheYearAndTheWorkbookAndImports)
{
    QStringList seen;
    bool fileDialog = false;
    // The locals are captured by reference, which works because the action runs during callEntry,
    // while they still exist.
    whenModalIs<Tfrm_nbnd>([&](Tfrm_nbnd* d) {
        seen << d->windowTitle() << child<QLabel>(d, "Label1")->text() << child<QPushButton>(d, "Button1")->text()
             << child<QPushButton>(d, "Button2")->text();
        child<QLineEdit>(d, "Edit1")->setText(QStringLiteral("2008"));
        // Set up before the click on Button1, since that click ends the year dialog and lets the
        // import go on to the file dialog.
        whenModalIs<QFileDialog>([&](QFileDialog* f) {
            fileDialog = true;
            EXPECT_TRUE(f->nameFilters().join(';').contains(QStringLiteral("*.xlsx")));
            f->selectFile(workbook);
            // accept is protected in QFileDialog, so it is called by name through the meta-object.
            QMetaObject::invokeMethod(f, "accept");
        });
        child<QPushButton>(d, "Button1")->click();
    });
    EXPECT_TRUE(callEntry());
    // Four texts in this order also show that the year dialog was handled once; a second pass
    // would have added four more.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("输入年度"), QStringLiteral("年度："), QStringLiteral("确定"),
                                 QStringLiteral("取消")}));
    EXPECT_TRUE(fileDialog);
    EXPECT_EQ(prompter.texts(), QStringList{kAnnualImportDoneText});
    EXPECT_EQ(rows("D_PRJ7", "PRJCODE,PRJNAME,JGS"), QStringList{QStringLiteral("2008|年报2008.xls|8")});
    EXPECT_EQ(archiveRows(), 3);
}

TEST_P(AnnualForms, CancelInTheYearDialogEndsThere)
{
    // A valid year is typed before cancelling, so the import ends because of the button and not
    // for want of a year. The call still returns true: cancelling is not a failure, and it leaves
    // no message and no archive rows.
    whenModalIs<Tfrm_nbnd>([](Tfrm_nbnd* d) {
        child<QLineEdit>(d, "Edit1")->setText(QStringLiteral("2008"));
        child<QPushButton>(d, "Button2")->click();
    });
    EXPECT_TRUE(callEntry());
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(archiveRows(), 0);
}

PELOR_BOTH_BACKENDS(AnnualForms);

}  // namespace
