// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of the grid's export and import: the overwrite question, the parent-column
// mapping, the progress window, and an import answered through them.
#include "exchange_fixture.h"

#include "controls/forms/TFrmglsj.h"
#include "controls/forms/TROVGridExchange.h"
#include "controls/forms/Tfrm_rovImportOverrideAsk.h"
#include "controls/forms/Tfrm_rovprocess.h"
#include "support/ModalHelpers.h"

#include <QLabel>
#include <QProgressBar>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

using namespace pelor;
using namespace pelor::test;

namespace {

// Works the export and import windows without a person. exec() blocks, so a test first hands
// whenModal the action to perform on the dialog and then opens it. The progress window is not
// modal here: tests call start, setDetail, update and finish as a loop over rows would.
// ExchangeForms then runs a whole import answered through the real dialogs, and the last test
// exports a table view and reads the file back.
TEST(OverrideAsk, EachButtonClosesWithItsResult)
{
    const struct {
        const char* name;
        const char* text;
        int result;
    } buttons[] = {{"OKButton", "是[&Y]", 1}, {"btn_No", "否[&C]", 7}, {"btn_AllOk", "全是[&A]", 10},
                   {"btn_AllNo", "全否[&N]", 9}, {"btn_Cancel", "取消[&Q]", 2}};
    for (const auto& b : buttons) {
        Tfrm_rovImportOverrideAsk form;
        EXPECT_EQ(form.windowTitle(), QStringLiteral("系统询问"));
        EXPECT_EQ(form.lbl_Hint->text(), QStringLiteral("根据判定重复数据的规则判断出存在重复的数据,是否覆盖?"));
        auto* button = form.findChild<QPushButton*>(QString::fromUtf8(b.name));
        ASSERT_TRUE(button) << b.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.text));
        whenModal([button](QWidget*) { button->click(); });
        EXPECT_EQ(form.exec(), b.result) << b.name;
    }
    // Closing the window without a button gives 2, the same as btn_Cancel, so it counts as
    // cancelling and not as a no.
    Tfrm_rovImportOverrideAsk closed;
    whenModal([](QWidget* w) { w->close(); });
    EXPECT_EQ(closed.exec(), 2);
}

// Button1 joins the rows chosen in the two upper lists into a pair in ListBox3, and does nothing
// while no row is chosen. Button2 accepts and is disabled until a pair exists; Button3 declines.
TEST(FieldMapping, APairIsAddedBeforeItCanBeChosen)
{
    TFrmglsj form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("设置档案数据关联对应关系"));
    form.FillLists({QStringLiteral("题名"), QStringLiteral("案卷号")}, {QStringLiteral("档号"), QStringLiteral("案卷号")});
    EXPECT_EQ(form.ListBox1->count(), 2);
    EXPECT_FALSE(form.Button2->isEnabled());
    form.Button1->click();  // nothing chosen yet
    EXPECT_EQ(form.ListBox3->count(), 0);
    form.ListBox1->setCurrentRow(1);
    form.ListBox2->setCurrentRow(1);
    form.Button1->click();
    ASSERT_EQ(form.ListBox3->count(), 1);
    EXPECT_EQ(form.ListBox3->item(0)->text(), QStringLiteral("案卷号=案卷号"));
    EXPECT_TRUE(form.Button2->isEnabled());
    whenModal([&](QWidget*) { form.Button2->click(); });
    EXPECT_EQ(form.exec(), 1);
    EXPECT_EQ(form.mapping(), QStringLiteral("案卷号=案卷号"));
    // The same form is run again with its pair still entered: declining returns 2 and mapping() is
    // empty, so the earlier pair does not leak into the answer.
    whenModal([&](QWidget*) { form.Button3->click(); });
    EXPECT_EQ(form.exec(), 2);
    EXPECT_EQ(form.mapping(), QString());
}

// The button does not interrupt anything itself. It sets CancelCode to 99, and the next update()
// returns false, which tells the calling loop to stop: step 1 goes on, step 2 does not.
TEST(RovProcess, TheCancelButtonStopsTheLoopAtItsNextStep)
{
    Tfrm_rovprocess form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("处理数据"));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    form.start(QString(), 3);
    form.setDetail(QStringLiteral("1/3"));
    EXPECT_TRUE(form.update(1));
    form.btn1->click();
    EXPECT_EQ(form.CancelCode, 99);
    EXPECT_FALSE(form.update(2));
    form.finish();
    // Read after finish(), since a step that follows quickly may leave its text waiting, as the
    // next test shows.
    EXPECT_EQ(form.lbl1->text(), QStringLiteral("1/3"));
    EXPECT_FALSE(form.isVisible());
}

TEST(RovProcess, TheWindowIsRedrawnAtMostEvery50Milliseconds)
{
    Tfrm_rovprocess form;
    form.start(QString(), 100);
    // update() keeps returning true for steps it does not draw, so a skipped redraw is not taken
    // for a cancel. The fifty steps together have to take less than 50 ms.
    for (int i = 1; i <= 50; ++i) {
        form.setDetail(QStringLiteral("%1/100").arg(i));
        EXPECT_TRUE(form.update(i));
    }
    // Fifty quick rows: the text and the bar stay as they were.
    EXPECT_EQ(form.lbl1->text(), QString());
    EXPECT_EQ(form.ProgressBar1->value(), 0);
    // 60 ms is past the limit, so step 51 is drawn, with its text and the bar brought up to date
    // together.
    QTest::qWait(60);
    form.setDetail(QStringLiteral("51/100"));
    form.update(51);
    EXPECT_EQ(form.lbl1->text(), QStringLiteral("51/100"));
    EXPECT_EQ(form.ProgressBar1->value(), 51);
    form.finish();
}

// A class of its own gives these tests a suite name for TEST_P and for the instantiation below.
class ExchangeForms : public ExchangeDb {};

// The stored row and the incoming one share the title t1, and 题名 is set as the column that decides
// duplicates, so the import has to ask. Answering 全是 overwrites the note of row 1 and adds
// nothing.
TEST_P(ExchangeForms, AnImportAsksThroughTheDialogs)
{
    file(1, QStringLiteral("t1"), QStringLiteral("2020"), 1);
    setting(QStringLiteral("导入重复判断"), QStringLiteral("字段名称"), QStringLiteral("题名"));
    loadGrids();
    const QString p = path(QStringLiteral("in.mdb"));
    auto w = CreateExchangeWriter(ExchangeFormat::Database, p);
    ASSERT_TRUE(w->createTable(QStringLiteral("D_FILE3"), {{QStringLiteral("题名"), ExchangeType::Text, 0},
                                                           {QStringLiteral("备注"), ExchangeType::Text, 0}}));
    ASSERT_TRUE(w->appendRow({QStringLiteral("t1"), QStringLiteral("over")}));
    // The writer is closed before the import opens the same file, so that the row is written out
    // by then.
    ASSERT_TRUE(w->close());
    QtImportQuestions asked(nullptr);
    choice.queue(p);
    GridExchange x(*files, choice, progress, asked);
    // First the mapping (不对应), then the overwrite question (全是).
    whenModal([](QWidget* w) {
        w->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
        // Set up after the mapping's button is clicked, so that it acts on the overwrite question
        // and not on the mapping.
        whenModal([](QWidget* w2) { w2->findChild<QPushButton*>(QStringLiteral("btn_AllOk"))->click(); });
    });
    ASSERT_TRUE(x.ImportData(true));
    // The first count shows that the stored row took the new note, the second that no row was
    // added beside it.
    EXPECT_EQ(count(QStringLiteral("D_FILE3"), QStringLiteral("DID=1 AND BZ='over'")), 1);
    EXPECT_EQ(count(QStringLiteral("D_FILE3")), 1);
}

PELOR_BOTH_BACKENDS(ExchangeForms);

TEST(ExportGridView, HiddenColumnsOfTheViewStayOut)
{
    QTemporaryDir dir;
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // A and B hold text such as v00 and C holds the number r + 1, so the check at the end also
    // covers the value types.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            model.setData(model.index(r, c), c == 2 ? QVariant(r + 1) : QVariant(QStringLiteral("v%1%2").arg(r).arg(c)));
    QTableView view;
    view.setModel(&model);
    view.setColumnHidden(1, true);
    ScriptedPrompter prompter;
    const QString target = dir.filePath(QStringLiteral("a.mdb"));
    ScriptedFileChoice files;
    files.queue(target);
    ASSERT_EQ(ExportGridToFile(view, {}, QStringLiteral("T"), prompter, &files), 1);
    QString error;
    auto r = OpenExchangeReader(ExchangeFormat::Database, target, QStringLiteral("T"), &error);
    ASSERT_TRUE(r) << qPrintable(error);
    // The hidden B is missing and a row number column 序号 comes first, so the first row reads 1,
    // v00, 1: its number, A and C.
    EXPECT_EQ(r->columnNames(), (QStringList{QStringLiteral("序号"), QStringLiteral("A"), QStringLiteral("C")}));
    QVariantList v;
    ASSERT_TRUE(r->next(v));
    EXPECT_EQ(v, (QVariantList{1, QStringLiteral("v00"), 1}));
}

}  // namespace
