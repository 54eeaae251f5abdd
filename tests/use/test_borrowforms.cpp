// SPDX-License-Identifier: GPL-3.0-or-later
// 借阅设定 opened from its navigation item as a user opens it: the type list, the two pages, the
// rules of the radios and the limit, loading on a type change and saving.
#include "loan_fixture.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "support/ModalHelpers.h"
#include "use/forms/TFrmBorrowConf.h"
#include "use/forms/UseModules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

// A host that holds no module and refuses to dock one. That is enough here, since the dialog opens
// as a modal window of its own.
class NoHost : public ModuleHost {
public:
    QObject* CurrentModule() const override { return nullptr; }
    void FreeCurrentModule() override {}
    bool DockModule(QObject*, QObject*, const ModuleDockOptions&) override { return false; }
    void CloseModule(QObject*) override {}
    QObject* WindowObject() override { return nullptr; }
};

// Both the object name and the type must match. A widget that is missing is reported by its name,
// and the result is then null.
template <class W>
W* child(QWidget* window, const char* name)
{
    W* w = window->findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// The first item with this caption in any panel, or null. The pointer leads into the navigation
// table itself.
const NavItemDef* navItem(const QString& caption)
{
    for (const NavPanelDef& panel : NavigationTable())
        for (const NavItemDef& item : panel.items)
            if (item.caption == caption)
                return &item;
    return nullptr;
}

class BorrowForms : public LoanDb {
protected:
    // Reads the stored text for type 3, 文书档案, from the database, so it checks what was saved and
    // not what the controls show.
    QString value(const char* key) { return ReadBorrowSetting(s(), 3, QString::fromLatin1(key)); }
};

}  // namespace

TEST_P(BorrowForms, TheNavigationItemOpensTheDialogModallyOnItsFirstPage)
{
    const NavItemDef* item = navItem("借阅设定");
    ASSERT_NE(item, nullptr);
    ModuleRegistry registry;
    RegisterUseModules(registry);
    ASSERT_TRUE(registry.Has(item->entry));
    NoHost host;
    QString title;
    QStringList types;
    int page = -1;
    bool modal = false;
    // Registered before the call, because a modal dialog keeps the call from returning until it is
    // closed. What the callback sees is stored in the locals above and checked afterwards.
    whenModal([&](QWidget* w) {
        title = w->windowTitle();
        modal = w->isModal();
        auto* combo = child<QComboBox>(w, "ComboBox1");
        for (int i = 0; combo && i < combo->count(); ++i)
            types << combo->itemText(i);
        page = child<QTabWidget>(w, "PctlConf")->currentIndex();
        // Day → month 3 saves "3月", with the day spin back at 1.
        child<QSpinBox>(w, "SedtDay")->setValue(45);
        // The unit is switched before the month is set: each unit has its own spin box, and the
        // one not in use is disabled and held at 1.
        child<QRadioButton>(w, "Rbtn2")->click();
        child<QSpinBox>(w, "SedtMonth")->setValue(3);
        child<QSpinBox>(w, "edtLimitNum")->setValue(0);
        child<QPushButton>(w, "OKBtn")->click();
        // OKBtn saves but does not end the dialog; CancelBtn closes it and lets the call return.
        child<QPushButton>(w, "CancelBtn")->click();
    });
    ASSERT_TRUE(registry.Call(item->entry, s(), host, item->entryArgument()));
    EXPECT_EQ(title, "借阅设定");
    EXPECT_TRUE(modal);
    EXPECT_EQ(types, (QStringList{"文书档案", "照片档案"}));
    EXPECT_EQ(page, 0);
    EXPECT_EQ(prompter.texts(), QStringList{"成功保存记录!"});
    EXPECT_EQ(value("MRJYSJ"), "3月");
    // The other period was not touched and is saved as its starting value with the unit for days.
    EXPECT_EQ(value("MRYYSJ"), "1天");
    EXPECT_EQ(count("D_PATHCONFIG3"), 13);
}

TEST_P(BorrowForms, ControlsFollowTheirRulesAndTheStoredRows)
{
    // Values unlike those of an empty form, so a control that was not loaded shows up.
    BorrowSettingValues stored;
    stored.loanUnit = BorrowPeriod::Months;
    stored.loanMonths = 2;
    stored.limit = 7;
    stored.keptCopies = 4;
    stored.byPhone = true;
    ASSERT_TRUE(BorrowSettings(s()).Save("文书档案", stored));
    // Drops anything the direct save reported, so the success message looked for at the end must
    // come from the window.
    prompter.clear();

    TFrmBorrowConf w(s(), "借阅设定");
    auto* day = child<QSpinBox>(&w, "SedtDay");
    auto* month = child<QSpinBox>(&w, "SedtMonth");
    auto* limit = child<QCheckBox>(&w, "ckbLimit");
    auto* limitNum = child<QSpinBox>(&w, "edtLimitNum");
    auto* keep = child<QSpinBox>(&w, "spdDefaultKeep");
    // Ranges and steps.
    EXPECT_EQ(day->maximum(), 99999);
    EXPECT_EQ(day->singleStep(), 15);
    EXPECT_EQ(month->maximum(), 9999);
    EXPECT_EQ(keep->minimum(), 0);
    EXPECT_EQ(limitNum->maximum(), 1000);
    EXPECT_EQ(child<QSpinBox>(&w, "Sedt3")->singleStep(), 15);
    EXPECT_EQ(child<QSpinBox>(&w, "Sedt_yyfs")->minimum(), 1);
    // "2月" loads as month mode 2.
    EXPECT_TRUE(child<QRadioButton>(&w, "Rbtn2")->isChecked());
    EXPECT_EQ(month->value(), 2);
    EXPECT_TRUE(month->isEnabled());
    EXPECT_FALSE(day->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(&w, "Rbtn_Phone")->isChecked());
    EXPECT_EQ(limitNum->value(), 7);
    // The number 7 is loaded though the limit is off; the check box decides only whether the field
    // can be edited, as the two clicks show.
    EXPECT_FALSE(limitNum->isEnabled());
    limit->click();
    EXPECT_TRUE(limitNum->isEnabled());
    limit->click();
    EXPECT_FALSE(limitNum->isEnabled());
    // Back to days: the month spin returns to 1 and is disabled.
    child<QRadioButton>(&w, "Rbtn1")->click();
    EXPECT_EQ(month->value(), 1);
    EXPECT_FALSE(month->isEnabled());
    EXPECT_TRUE(day->isEnabled());

    // Another type, without a settings table: everything reset but the retained copies, which
    // a type with one loads.
    run("DROP TABLE D_PATHCONFIG5");
    auto* combo = child<QComboBox>(&w, "ComboBox1");
    // 9 is neither the stored 4 nor a reset value, so it shows that the change to a type without
    // settings leaves this field alone.
    keep->setValue(9);
    combo->setCurrentIndex(1);
    EXPECT_TRUE(child<QRadioButton>(&w, "Rbtn1")->isChecked());
    EXPECT_EQ(day->value(), 1);
    EXPECT_EQ(limitNum->value(), 0);
    EXPECT_TRUE(child<QRadioButton>(&w, "Rbtn_Email")->isChecked());
    EXPECT_EQ(keep->value(), 9);
    // Going back loads the stored row again: 4 replaces the 9 typed in, and the months return to
    // 2.
    combo->setCurrentIndex(0);
    EXPECT_EQ(keep->value(), 4);
    EXPECT_EQ(month->value(), 2);

    // LIMITNUM is saved while the limit is off.
    limitNum->setValue(5);
    child<QPushButton>(&w, "OKBtn")->click();
    EXPECT_EQ(value("LIMITNUM"), "5");
    EXPECT_EQ(value("ISLIMIT"), "0");
    EXPECT_EQ(value("MRJYSJ"), "2月");
    EXPECT_TRUE(prompter.hasShown("成功保存记录!"));
}

TEST_P(BorrowForms, NoTypesLoadNothing)
{
    // Without types there is nothing to select: the window must still open, and OKBtn must end
    // quietly, without a success message or an error.
    run("DELETE FROM S_DALX");
    TFrmBorrowConf w(s(), "借阅设定");
    EXPECT_EQ(child<QComboBox>(&w, "ComboBox1")->count(), 0);
    child<QPushButton>(&w, "OKBtn")->click();
    EXPECT_TRUE(prompter.texts().isEmpty());
}

PELOR_BOTH_BACKENDS(BorrowForms);
