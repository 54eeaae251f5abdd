// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/forms/CommonPrintEntries.h"
#include "controls/forms/TfrmCommonPrint.h"
#include "controls/forms/Tfrm_cs.h"
#include "platform/report/forms/ReportExports.h"
#include "platform/report/forms/TReportPreview.h"
#include "print_fixture.h"
#include "support/ModalHelpers.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace pelor::test {
namespace {

// Drives the print dialog, its parameter prompt and the entry functions that open them, on both
// database backends. The fixture seeds sixty files and two reports, and gives each dialog preview
// and print hooks that record page counts instead of opening a window or a printer. Modal windows
// are handled by a callback that must be registered before the call that opens them, because that
// call returns only once the window is closed.
class CommonPrintForms : public PrintDb {
protected:
    void SetUp() override
    {
        PrintDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Sixty rows fill two pages of the template, which is the page count the tests expect.
        for (int i = 1; i <= 60; ++i)
            addFile(i, QStringLiteral("关于档案工作的通知%1").arg(i));
        addReport(10, QStringLiteral("文件目录"),
                  QStringLiteral("select D_FILE3.TITLE as \"文件_题名\" from D_FILE3 where 1=1 "), {}, {},
                  Template(), QStringLiteral("D_FILE3"), 0, QStringLiteral("全部文件"));
        // This report has one placeholder and one label, so preparing it asks for a value; the
        // report above asks for nothing.
        addReport(11, QStringLiteral("按年度"),
                  QStringLiteral("select D_FILE3.TITLE as \"文件_题名\" from D_FILE3 where ND='##1'"), {},
                  QStringLiteral("年度"));
    }
    std::unique_ptr<TfrmCommonPrint> dialog()
    {
        auto d = std::make_unique<TfrmCommonPrint>(session(), QStringLiteral("D_FILE3"), QStringLiteral("0"),
                                                   Window() + QStringLiteral(" ORDER BY D_FILE3.DID"));
        // The hooks write into the fixture, which outlives the dialogs the tests create.
        d->showPreview = [this](report::Report& r) { previewed.append(r.pageCount()); };
        d->printReport = [this](report::Report& r) { printed.append(r.pageCount()); };
        return d;
    }
    QPushButton* button(QWidget* w, const char* name)
    {
        // Answers null for an unknown name, and the tests use the result unchecked, so the names
        // must match the form's object names.
        return w->findChild<QPushButton*>(QLatin1String(name));
    }
    QList<int> previewed, printed;
};

TEST_P(CommonPrintForms, TheListShowsTheReportsAndTheButtonsActOnTheChosenOne)
{
    auto d = dialog();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("选择打印报表"));
    QTreeWidget* list = d->ListView1();
    ASSERT_EQ(list->objectName(), QStringLiteral("ListView1"));
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("报表名称"));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("备注"));
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // The list is sorted by name and not by number: 按年度 is report 11 and stands before report 10.
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("按年度"));
    EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("全部文件"));
    EXPECT_EQ(button(d.get(), "BitBtn1")->text(), QStringLiteral("打印预览"));
    EXPECT_EQ(button(d.get(), "BitBtn3")->text(), QStringLiteral("打印"));
    EXPECT_EQ(button(d.get(), "BitBtn2")->text(), QStringLiteral("关闭"));

    // Nothing is chosen: nothing happens.
    button(d.get(), "BitBtn1")->click();
    button(d.get(), "BitBtn3")->click();
    EXPECT_TRUE(previewed.isEmpty() && printed.isEmpty());
    EXPECT_TRUE(prompter.shown().isEmpty());

    list->setCurrentItem(list->topLevelItem(1));
    button(d.get(), "BitBtn1")->click();
    EXPECT_EQ(previewed, QList<int>{2});
    button(d.get(), "BitBtn3")->click();
    EXPECT_EQ(printed, QList<int>{2});
    // The signal is emitted directly, so the dialog need not be shown. Item 1 is also still the
    // current one.
    emit list->itemDoubleClicked(list->topLevelItem(1), 0);
    EXPECT_EQ(previewed, (QList<int>{2, 2})) << "a double click previews";
}

TEST_P(CommonPrintForms, TheParameterPromptShowsOnePairPerLabelAndClosingConfirms)
{
    auto d = dialog();
    // The function is stored in the dialog itself, so it captures a plain pointer, which is valid
    // for as long as the function can be called.
    d->askParameters = [d = d.get()](const QStringList& labels) { return Tfrm_cs::Ask(labels, d); };
    QStringList shownLabels;
    // Starts at -1 so that a prompt that never appeared differs from one without visible edits.
    int visibleEdits = -1;
    whenModal([&](QWidget* w) {
        auto* prompt = qobject_cast<Tfrm_cs*>(w);
        ASSERT_TRUE(prompt);
        shownLabels << prompt->label(0)->text();
        visibleEdits = 0;
        for (const char* name : {"edt1", "Edit1", "Edit2", "Edit3"})
            visibleEdits += prompt->findChild<QLineEdit*>(QLatin1String(name))->isVisible();
        prompt->edit(0)->setText(QStringLiteral("2020"));
        // The typed year must still be used, so closing counts as confirming; the ND='2020' below
        // shows that it reached the statement.
        prompt->close();  // the window's close box, not 确定
    });
    d->ListView1()->setCurrentItem(d->ListView1()->topLevelItem(0));
    d->BitBtn1Click();
    EXPECT_EQ(shownLabels, QStringList{QStringLiteral("年度")});
    EXPECT_EQ(visibleEdits, 1);
    ASSERT_EQ(previewed, QList<int>{2}) << "the 60 files of 2020";
    EXPECT_TRUE(d->logic().lastStatement().contains(QStringLiteral("ND='2020'")));
}

// Pictures of 选择打印报表, of the preview and of the PDF's first page (pdftoppm) for a person to
// look at, saved when PELOR_SCREENSHOT_DIR names a folder.
TEST_P(CommonPrintForms, PicturesOfTheDialogThePreviewAndThePdf)
{
    const QString shots = qEnvironmentVariable("PELOR_SCREENSHOT_DIR");
    // Keeps the pictures of the two backends from overwriting each other.
    const QString suffix = isPostgres() ? QStringLiteral("pg") : QStringLiteral("sqlite");
    auto d = dialog();
    d->move(20, 20);
    d->show();
    d->ListView1()->setCurrentItem(d->ListView1()->topLevelItem(1));
    // Lets pending layout and paint events run, so that the grab shows the finished window.
    QApplication::processEvents();
    const QImage list = d->grab().toImage();
    EXPECT_FALSE(list.isNull());
    std::unique_ptr<report::Report> kept;
    // Replaces the recording hook. The preview lives on the stack and is gone when the hook
    // returns, so the picture and the PDF have to be made inside it.
    d->showPreview = [&](report::Report& r) {
        report::TReportPreview preview(r, *d->files, d.get());
        preview.resize(900, 760);
        preview.show();
        preview.setZoom(0.75);
        QApplication::processEvents();
        const QImage shown = preview.grab().toImage();
        EXPECT_FALSE(shown.isNull());
        if (!shots.isEmpty())
            shown.save(shots + QStringLiteral("/print-preview-%1.png").arg(suffix));
        ASSERT_TRUE(report::ExportPdf(r, testDb->programDir() + QStringLiteral("/report.pdf")));
    };
    d->BitBtn1Click();
    const QString pdf = testDb->programDir() + QStringLiteral("/report.pdf");
    EXPECT_TRUE(QFile::exists(pdf));
    // Without the folder the windows are still drawn and the PDF is still written; only the
    // pictures are left out.
    if (shots.isEmpty())
        return;
    list.save(shots + QStringLiteral("/common-print-%1.png").arg(suffix));
    // Draws page 1 alone at 60 dpi. The exit code is ignored, so a machine without pdftoppm gets
    // no picture but no failure either.
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                       QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                       shots + QStringLiteral("/report-pdf-%1").arg(suffix)});
}

TEST_P(CommonPrintForms, TheEntriesShowTheDialogOnTheGridsMarkedRows)
{
    auto g = grid(QStringLiteral("D_FILE3"));
    ASSERT_TRUE(g->LoadData());
    // Rows 4 and 5 of the unfiltered grid are files 5 and 6, the numbers expected in the
    // statement.
    g->Marks().markRange(4, 5);
    QString statement;
    int listed = -1;
    auto look = [&](QWidget* w) {
        auto* d = qobject_cast<TfrmCommonPrint*>(w);
        ASSERT_TRUE(d);
        statement = d->logic().statement();
        listed = d->ListView1()->topLevelItemCount();
        // Pressing 关闭 ends the modal loop; until then the entry function does not return.
        d->findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();
    };
    whenModal(look);
    ShowCommonPrint(session(), QStringLiteral("D_FILE3"), *g, QStringLiteral("0"), true);
    EXPECT_EQ(listed, 2);
    EXPECT_TRUE(statement.contains(QStringLiteral("WHERE DID IN (5,6)"))) << qPrintable(statement);
    whenModal(look);
    ShowCommonPrintSql(session(), QStringLiteral("D_FILE3"), QStringLiteral("select * from D_FILE3"),
                       QStringLiteral("2"), nullptr);
    // Without a grid there are no marks to narrow by, although g still has some. The text comes
    // back with its keywords in upper case.
    EXPECT_EQ(statement, QStringLiteral("SELECT * FROM D_FILE3"));
}

// Needs no database, so it is a plain TEST and runs once.
TEST(Tfrm_csForm, FourLabelsAtMostAndTheOkButton)
{
    Tfrm_cs two({QStringLiteral("年度"), QStringLiteral("保管期限")});
    two.show();
    EXPECT_EQ(two.objectName(), QStringLiteral("frm_cs"));
    EXPECT_TRUE(two.findChild<QLabel*>(QStringLiteral("lbl1"))->isVisible());
    EXPECT_EQ(two.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("保管期限"));
    EXPECT_FALSE(two.findChild<QLabel*>(QStringLiteral("Label2"))->isVisible());
    EXPECT_FALSE(two.findChild<QLineEdit*>(QStringLiteral("Edit3"))->isVisible());
    two.edit(1)->setText(QStringLiteral("永久"));
    auto* ok = two.findChild<QPushButton*>(QStringLiteral("btnOK"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->text(), QStringLiteral("确定"));
    ok->click();
    EXPECT_EQ(two.result(), QDialog::Accepted);
    // There is one value per label, not per edit, and an empty one keeps its place. Otherwise 永久
    // would move up to the first placeholder.
    EXPECT_EQ(two.Values(), (QStringList{QString(), QStringLiteral("永久")}));
}

PELOR_BOTH_BACKENDS(CommonPrintForms);

}  // namespace
}  // namespace pelor::test
