// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mainwindow/ModuleRegistry.h"
#include "form_helpers.h"
#include "library_fixture.h"
#include "settings/forms/FondsManager.h"
#include "settings/forms/SettingsModules.h"

#include <QAction>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolBar>

using namespace pelor;
using namespace pelor::test;

namespace {

// Checks the list of fonds and its two forms against an S_QZH table holding two known rows, the
// default 0001 with DID 0 and an ordinary 0002 with DID 3. The list tests open a FondsList, change
// it by row index and compare both the messages shown and the stored columns. The indexes come
// from indexOf, so these tests do not depend on the order of the rows. The remaining tests go
// through the add dialog and the docked manager.
class FondsDb : public LibraryDb {
protected:
    void SetUp() override
    {
        LibraryDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        run("DELETE FROM S_QZH");  // the seeded default fonds, replaced by one with a number
        run("INSERT INTO S_QZH(DID,QZH,QZMC,ISDEF,BZ) VALUES(0,'0001','本单位',1,'')");
        // The name is stored with blanks on purpose, so that a comparison trimming only the typed
        // text would miss it. DID 3 leaves a gap after 0, which shows how the next number is
        // chosen.
        run("INSERT INTO S_QZH(DID,QZH,QZMC,ISDEF,BZ) VALUES(3,'0002','  分馆  ',0,'旧')");
    }
    int indexOf(FondsList& list, const QString& qzh)
    {
        for (int i = 0; i < list.Rows().size(); ++i)
            if (list.Rows()[i].Qzh == qzh)
                return i;
        return -1;
    }
};

TEST_P(FondsDb, DefaultFondsIsNeverDeleted)
{
    FondsList list(s());
    ASSERT_TRUE(list.Open());
    // The refused Delete must leave this answer in the queue. Had it asked first, two texts would
    // have been shown and the second Delete would find no answer waiting.
    prompter.queueAnswers({true});
    EXPECT_FALSE(list.Delete(indexOf(list, "0001")));
    EXPECT_TRUE(prompter.hasShown("这是系统默认的全宗，不能被删除!"));
    EXPECT_EQ(prompter.shown().size(), 1);  // refused before any question
    EXPECT_EQ(count("S_QZH"), 2);
    // The yes meant for it deletes an ordinary row.
    EXPECT_TRUE(list.Delete(indexOf(list, "0002")));
    EXPECT_EQ(count("S_QZH"), 1);
    EXPECT_EQ(list.Rows().size(), 1);
}

TEST_P(FondsDb, RenamedToItselfWithBlanksSaves)
{
    FondsList list(s());
    ASSERT_TRUE(list.Open());
    // The typed name and the stored one match only once both are trimmed, and the row being edited
    // must not count as its own duplicate.
    EXPECT_TRUE(list.Edit(indexOf(list, "0002"), QStringLiteral(" 分馆 "), QStringLiteral(" 新备注 ")));
    EXPECT_FALSE(prompter.hasShown("已定义相同的单位名称!"));
    EXPECT_EQ(text("SELECT BZ FROM S_QZH WHERE DID=3"), "新备注");
    EXPECT_EQ(text("SELECT QZMC FROM S_QZH WHERE DID=3"), "分馆");
    // Another fonds's name is refused.
    EXPECT_FALSE(list.Edit(indexOf(list, "0002"), QStringLiteral("本单位"), {}));
    EXPECT_TRUE(prompter.hasShown("已定义相同的单位名称!"));
    EXPECT_EQ(text("SELECT QZMC FROM S_QZH WHERE DID=3"), "分馆");
}

TEST_P(FondsDb, AddChecksAndNumbersRows)
{
    FondsList list(s());
    ASSERT_TRUE(list.Open());
    struct Case { const char* qzh; const char* qzmc; const char* message; };
    // Each case breaks a single rule. The unused number 0003 in the first and last makes sure that
    // the message comes from the check on the name.
    const Case refused[] = {{"0003", "  ", "请输入单位名称!"},
                            {" 0001 ", "新单位", "已定义相同的全宗号!"},
                            {"0003", " 本单位 ", "已定义相同的单位名称!"}};
    for (const Case& c : refused) {
        prompter.clear();
        EXPECT_FALSE(list.Add(QString::fromUtf8(c.qzh), QString::fromUtf8(c.qzmc), {})) << c.message;
        EXPECT_TRUE(prompter.hasShown(QString::fromUtf8(c.message))) << c.message;
    }
    EXPECT_EQ(count("S_QZH"), 2);
    // An empty fonds number is accepted while no other row has one; only the name is required.
    int index = -1;
    ASSERT_TRUE(list.Add(QString(), QStringLiteral(" 档案馆 "), QStringLiteral(" 备 "), &index));
    // The new DID is one above the highest in use, 3 + 1 = 4, and not the number of rows.
    EXPECT_EQ(list.Rows()[index].Did, 4);
    EXPECT_EQ(text("SELECT QZMC FROM S_QZH WHERE DID=4"), "档案馆");
    EXPECT_EQ(text("SELECT ISDEF FROM S_QZH WHERE DID=4"), "0");
    EXPECT_FALSE(list.Add(QString(), QStringLiteral("又一个"), {}));
    EXPECT_TRUE(prompter.hasShown("已定义相同的全宗号!"));
}

TEST_P(FondsDb, FailedPostKeepsTheDialogOpen)
{
    // Only inserting is made to fail, so the list still opens with its two rows.
    failInserts("S_QZH");
    FondsList list(s());
    ASSERT_TRUE(list.Open());
    // The index -1 opens the dialog for a new row instead of an existing one.
    TFrmAddQz dialog(list, -1);
    dialog.numberEdit()->setText("0009");
    dialog.nameEdit()->setText("新单位");
    dialog.accept();
    EXPECT_TRUE(prompter.hasShown("保存全宗定义失败!"));
    // QDialog sets its result to Accepted only when its own accept runs, so Rejected here means
    // that the failed save stopped before closing the dialog.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(list.Rows().size(), 2);
}

TEST_P(FondsDb, ManagerDocksWithItsToolBarAndStates)
{
    ModuleRegistry registry;
    RegisterSettingsModules(registry);
    RecordingHost host;
    ASSERT_TRUE(registry.Call("ShowFondsManager", s(), host, QStringLiteral("全宗管理")));
    auto* form = dynamic_cast<TFrmQzgl*>(host.current.data());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(host.toolBar, form->toolBar());
    EXPECT_EQ(form->windowTitle(), "全宗管理");
    EXPECT_EQ(form->grid()->rowCount(), 2);
    EXPECT_EQ(form->grid()->horizontalHeaderItem(1)->text(), "全宗名称");
    ExpectSharedRowColours(form->grid());
    EXPECT_TRUE(form->action("actDelete")->isEnabled());
    // The rows go behind the form's back, so it learns of it only through Reload. With nothing to
    // select, only adding stays possible.
    run("DELETE FROM S_QZH");
    form->Reload();
    EXPECT_TRUE(form->action("actAdd")->isEnabled());
    EXPECT_FALSE(form->action("actDelete")->isEnabled());
    EXPECT_FALSE(form->action("actModify")->isEnabled());
    form->action("actExit")->trigger();
    EXPECT_TRUE(host.closed);
    EXPECT_TRUE(host.current.isNull());
}

PELOR_BOTH_BACKENDS(FondsDb);

}  // namespace
