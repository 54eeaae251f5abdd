// SPDX-License-Identifier: GPL-3.0-or-later
// The cell statement dialog of the table-report designer and its query wizard on the session's
// database, opened from the designer window: statements are tried read only and undone, so one
// that writes fails and every row stays; the wizard lists the archive types and libraries,
// builds an aggregate over a table's fields, and its statement runs.
#include "platform/billdesigner_fixture.h"
#include "platform/report/forms/Tfrm_SETSQL.h"
#include "platform/report/forms/Tfrm_sqlbuild.h"
#include "platform/report/forms/Tfrmreplacestr.h"
#include "reports/annual/BillAdapters.h"
#include "reports/statistics_fixture.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

namespace pelor::test {

using namespace pelor::bill;

namespace {

class BillSqlDialog : public StatisticsDb {
protected:
    void SetUp() override
    {
        StatisticsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The four YS values add up to 10 + 20 + 5 + 100 = 135, and to 35 where STATUS is 0; the
        // tests below rely on both sums.
        run("INSERT INTO D_FILE3(DID,STATUS,ND,YS) VALUES(1,0,'2008',10)");
        run("INSERT INTO D_FILE3(DID,STATUS,ND,YS) VALUES(2,0,'2008',20)");
        run("INSERT INTO D_FILE3(DID,STATUS,ND,YS) VALUES(3,0,'2009',5)");
        run("INSERT INTO D_FILE3(DID,STATUS,ND,YS) VALUES(4,1,'2009',100)");
        // The blanks around the name must not show in the wizard's tree, and DID 7 leads to the
        // table W_QT7.
        run("INSERT INTO W_WJKGL(DID,TBLTYPE,WJKMC) VALUES(7,2,' 图纸库 ')");
        conn = std::make_unique<DatabaseBillConnection>(db());
        report = new TBill(96, &form);
        // Head, body and tail make 4 + 5 + 3 = 12 rows, so row 11, which the replace test uses,
        // lies in the tail.
        report->SetColCount(6);
        report->SetRowCountHead(4);
        report->SetRowCountBody(5);
        report->SetRowCountTail(3);
        report->prompter = &prompter;
        report->COnn = conn.get();
    }

    // The designer opened through Design with cells C2:E2 selected; the statement dialog opened
    // from its button and acted on.
    void inStatementDialog(std::function<void(Tfrm_SETSQL&)> act)
    {
        // Set only from inside the dialog. Without it, a dialog that never opened would skip all
        // the checks in act and the test would still pass.
        bool ran = false;
        // Each whenShown is set up before the call that opens its window: this one before Design,
        // the inner one before the click on btn1.
        whenShown<TBillDesigner>([&](TBillDesigner& d) {
            selectCells(d, 2, 2, 4, 2);
            whenShown<Tfrm_SETSQL>([&](Tfrm_SETSQL& f) {
                ran = true;
                act(f);
                // act may have closed the dialog itself through btnOk; only one still open is
                // cancelled.
                if (f.isVisible())
                    f.reject();
            });
            d.btn1->click();
            d.actExit->trigger();
        });
        report->Design();
        EXPECT_TRUE(ran);
    }

    void clickNode(QTreeWidget* tree, QTreeWidgetItem* item)
    {
        // setCurrentItem only moves the current item. Qt emits itemClicked for mouse clicks, so it
        // is emitted by hand to reach the wizard's handler.
        tree->setCurrentItem(item);
        emit tree->itemClicked(item, 0);
    }

    QWidget form;
    TBill* report = nullptr;
    std::unique_ptr<DatabaseBillConnection> conn;
};

TEST_P(BillSqlDialog, TestAndConfirmRunAStatementButNeverOneThatWrites)
{
    // Between them they remove, change, add and drop, so the row count and the sum of YS checked
    // below would show it if one took effect.
    const char* const writers[] = {"delete from D_FILE3", "update D_FILE3 set YS=0",
                                   "insert into D_FILE3(DID,STATUS) values(9,0)", "drop table D_FILE3"};
    inStatementDialog([&](Tfrm_SETSQL& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("自动生成数据设置"));
        f.Memo1->setPlainText(QStringLiteral("select count(*) from D_FILE3"));
        f.btnTest->click();
        EXPECT_EQ(f.Edit1->text(), QStringLiteral("4"));
        // An ASSERT in a lambda leaves only the lambda; here it guards last(), which needs a
        // non-empty list.
        ASSERT_FALSE(prompter.shown().isEmpty());
        EXPECT_EQ(prompter.shown().last().text, QStringLiteral("该语句可以正确执行"));
        EXPECT_EQ(prompter.shown().last().caption, QStringLiteral("提示"));
        EXPECT_EQ(prompter.shown().last().icon, BoxIcon::Information);

        for (const char* sql : writers) {
            // Emptied so that the check after btnOk proves this statement left no value, rather
            // than finding the 4 of the select before.
            f.Edit1->clear();
            f.Memo1->setPlainText(QString::fromLatin1(sql));
            f.btnTest->click();
            EXPECT_EQ(prompter.shown().last().text, QStringLiteral("该语句不可以正确执行，请检查错误")) << sql;
            EXPECT_EQ(prompter.shown().last().icon, BoxIcon::Warning);
            // btnOk tries the statement itself, whether or not btnTest was pressed, and reports a
            // failure in its own words.
            f.btnOk->click();
            EXPECT_EQ(prompter.shown().last().text, QStringLiteral("sql语句定义有错误")) << sql;
            EXPECT_TRUE(f.isVisible()) << "a failing statement keeps the dialog open";
            EXPECT_TRUE(f.Edit1->text().isEmpty());
            EXPECT_FALSE(db().inTransaction());
            EXPECT_EQ(count("D_FILE3"), 4) << sql;
            // The count alone would miss the update, which changes YS but not the number of rows.
            EXPECT_EQ(db().scalar("SELECT SUM(YS) FROM D_FILE3").toInt(), 135) << sql;
        }
        // A second statement behind a first one never runs.
        f.Memo1->setPlainText(QStringLiteral("select 1; commit; delete from D_FILE3"));
        f.btnTest->click();
        EXPECT_EQ(count("D_FILE3"), 4);
        f.Memo1->setPlainText(QStringLiteral("select no_such_column from D_FILE3"));
        f.btnTest->click();
        EXPECT_EQ(prompter.shown().last().text, QStringLiteral("该语句不可以正确执行，请检查错误"));

        f.Memo1->setPlainText(QStringLiteral("select sum(YS) from D_FILE3 where STATUS=0"));
        // Accepted without a test beforehand. The value is 10 + 20 + 5 = 35, as the row with DID 4
        // has STATUS 1.
        f.btnOk->click();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.Edit1->text(), QStringLiteral("35"));
    });
    // Accepting writes the statement to the whole selection, columns 2 to 4, and leaves column 5
    // beside it alone.
    for (int col = 2; col <= 4; ++col)
        EXPECT_EQ(report->GetCellAt(col, 2)->SqlText, QStringLiteral("select sum(YS) from D_FILE3 where STATUS=0"));
    EXPECT_TRUE(report->GetCellAt(5, 2)->SqlText.isEmpty());
    // The connection writes again once the dialog is done.
    run("INSERT INTO D_FILE3(DID,STATUS,ND,YS) VALUES(5,0,'2010',1)");
    EXPECT_EQ(count("D_FILE3"), 5);
}

TEST_P(BillSqlDialog, TheWizardListsTheTablesAndBuildsAStatementThatRuns)
{
    inStatementDialog([&](Tfrm_SETSQL& dialog) {
        whenShown<Tfrm_sqlbuild>([&](Tfrm_sqlbuild& w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("查询向导"));
            EXPECT_EQ(w.Page(), 1);
            EXPECT_FALSE(w.btnNext->isEnabled());
            EXPECT_FALSE(w.btnPrior->isEnabled());
            QTreeWidget* tree = w.TreeView1;
            QStringList top;
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                top << tree->topLevelItem(i)->text(0);
            // The archive types come first, then the libraries, with the one inserted in SetUp
            // last and trimmed.
            EXPECT_EQ(top, QStringList({"文书", "科技", "照片", "收文库", "发文库", "其它文件库", "图纸库"}));
            // 科技 has project, volume and file levels, so its child nodes name the tables; 文书 has
            // no children and itself stands for D_FILE3.
            QTreeWidgetItem* science = tree->topLevelItem(1);
            ASSERT_EQ(science->childCount(), 3);
            EXPECT_EQ(science->child(0)->text(0), QStringLiteral("科技(项目)"));
            EXPECT_EQ(science->child(1)->text(0), QStringLiteral("科技(案卷)"));
            EXPECT_EQ(science->child(2)->text(0), QStringLiteral("科技(文件)"));
            EXPECT_EQ(tree->topLevelItem(0)->childCount(), 0);

            clickNode(tree, science);
            EXPECT_FALSE(w.btnNext->isEnabled()) << "a type with projects names no table";
            clickNode(tree, science->child(1));
            EXPECT_TRUE(w.btnNext->isEnabled());
            EXPECT_EQ(w.Table(), QStringLiteral("D_VOL5"));
            // 其它文件库 names no table, so btnNext must go off again although D_VOL5 was chosen just
            // before.
            clickNode(tree, tree->topLevelItem(5));
            EXPECT_FALSE(w.btnNext->isEnabled());
            clickNode(tree, tree->topLevelItem(6));
            EXPECT_EQ(w.Table(), QStringLiteral("W_QT7"));
            // Chosen last because the next page lists the fields of the table that is current at
            // that moment.
            clickNode(tree, tree->topLevelItem(0));
            EXPECT_EQ(w.Table(), QStringLiteral("D_FILE3"));

            w.btnNext->click();
            ASSERT_EQ(w.Page(), 2);
            EXPECT_TRUE(w.btnPrior->isEnabled());
            EXPECT_FALSE(w.btnNext->isEnabled()) << "no field chosen yet";
            QStringList fields;
            for (int i = 0; i < w.TreeFields->topLevelItemCount(); ++i)
                fields << w.TreeFields->topLevelItem(i)->text(0);
            // The tree shows captions, not column names: 页数 is YS and 年度 is ND, as the built
            // statement shows.
            EXPECT_TRUE(fields.contains(QStringLiteral("页数")) && fields.contains(QStringLiteral("年度"))) << qPrintable(fields.join(','));

            // Fields dragged from the tree into the list, as a drag carries them.
            const auto drag = [&](const QString& caption) {
                const QList<QTreeWidgetItem*> found = w.TreeFields->findItems(caption, Qt::MatchExactly);
                ASSERT_EQ(found.size(), 1) << qPrintable(caption);
                // Data made by the tree's own model has the format a real drag carries. It must
                // outlive both events, which hold only a pointer to it.
                std::unique_ptr<QMimeData> data(
                    w.TreeFields->model()->mimeData({w.TreeFields->indexFromItem(found[0])}));
                // Item views receive drags on their viewport, not on the view widget itself.
                QWidget* target = w.ListView1->viewport();
                QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(target, &enter);
                EXPECT_TRUE(enter.isAccepted());
                QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(target, &drop);
                EXPECT_TRUE(drop.isAccepted());
            };
            drag(QStringLiteral("页数"));
            drag(QStringLiteral("年度"));
            drag(QStringLiteral("ID"));
            ASSERT_EQ(w.ListView1->topLevelItemCount(), 3);
            // The defaults follow the field type: the integer YS gets a sum, the text ND a count.
            EXPECT_EQ(w.ListView1->topLevelItem(0)->text(1), QStringLiteral("求和"));
            EXPECT_EQ(w.ListView1->topLevelItem(1)->text(1), QStringLiteral("计数"));
            // A text field takes no sum; an integer field any aggregate; 删除 drops a row.
            w.ListView1->setCurrentItem(w.ListView1->topLevelItem(1));
            w.SetAggregate(sqlwizard::Aggregate::Sum);
            EXPECT_EQ(w.ListView1->topLevelItem(1)->text(1), QStringLiteral("计数"));
            w.ListView1->setCurrentItem(w.ListView1->topLevelItem(0));
            w.SetAggregate(sqlwizard::Aggregate::Maximum);
            EXPECT_EQ(w.ListView1->topLevelItem(0)->text(1), QStringLiteral("求最大值"));
            w.ListView1->setCurrentItem(w.ListView1->topLevelItem(2));
            w.DeleteCurrent();
            EXPECT_EQ(w.ListView1->topLevelItemCount(), 2);

            w.btnNext->click();
            ASSERT_EQ(w.Page(), 3);
            // The terms follow the order of the list, and STATUS=0 is added although no step here
            // chose it.
            EXPECT_EQ(w.Memo1->toPlainText(), QStringLiteral("select max(YS),count(ND) from D_FILE3 where STATUS=0"));
            // Going back keeps the chosen fields, and going forward again rebuilds the statement
            // from their present aggregates.
            w.btnPrior->click();
            w.ListView1->setCurrentItem(w.ListView1->topLevelItem(0));
            w.SetAggregate(sqlwizard::Aggregate::Sum);
            w.btnNext->click();
            EXPECT_EQ(w.Memo1->toPlainText(), QStringLiteral("select sum(YS),count(ND) from D_FILE3 where STATUS=0"));
            w.btnFinish->click();
        });
        dialog.btnWizard->click();
        EXPECT_EQ(dialog.Memo1->toPlainText(), QStringLiteral("select sum(YS),count(ND) from D_FILE3 where STATUS=0"));
        dialog.btnTest->click();
        EXPECT_EQ(prompter.shown().last().text, QStringLiteral("该语句可以正确执行"));
        // The statement yields two columns; the edit shows the first, the sum 10 + 20 + 5, not the
        // count 3.
        EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("35"));

        // A cancelled wizard leaves the memo as it was.
        whenShown<Tfrm_sqlbuild>([](Tfrm_sqlbuild& w) { w.btnCancel->click(); });
        dialog.btnWizard->click();
        EXPECT_EQ(dialog.Memo1->toPlainText(), QStringLiteral("select sum(YS),count(ND) from D_FILE3 where STATUS=0"));
    });
}

TEST_P(BillSqlDialog, ReplaceChangesEveryCellsStatementAfterItsQuestion)
{
    report->GetCellAt(0, 1)->SqlText = QStringLiteral("select count(*) from D_FILE3 where ND='2008'");
    report->GetCellAt(4, 11)->SqlText = QStringLiteral("select sum(YS) from D_FILE3 where ND='2008'");
    whenShown<TBillDesigner>([&](TBillDesigner& d) {
        const auto replace = [&](bool answer) {
            // The replace dialog opens from the trigger below and the question follows its OK, so
            // this handler and the queued answer must both be in place first.
            whenShown<Tfrmreplacestr>([](Tfrmreplacestr& f) {
                f.Edit1->setText(QStringLiteral("2008"));
                f.Edit2->setText(QStringLiteral("2009"));
                f.btnOk->click();
            });
            prompter.queueAnswers({answer});
            d.ActReplaceStr->trigger();
            EXPECT_EQ(prompter.shown().last().text, QStringLiteral("确认要进行替换吗？"));
        };
        replace(false);
        EXPECT_EQ(d.Bill().GetCellAt(0, 1)->SqlText, QStringLiteral("select count(*) from D_FILE3 where ND='2008'"));
        replace(true);
        EXPECT_EQ(d.Bill().GetCellAt(0, 1)->SqlText, QStringLiteral("select count(*) from D_FILE3 where ND='2009'"));
        EXPECT_EQ(d.Bill().GetCellAt(4, 11)->SqlText, QStringLiteral("select sum(YS) from D_FILE3 where ND='2009'"));
        // Run for real: the rows with DID 3 and 4 are of 2009, so the count is 2.
        EXPECT_EQ(conn->TrialValue(d.Bill().GetCellAt(0, 1)->SqlText)->toInt(), 2);
        d.actExit->trigger();
    });
    report->Design();
    // Read from report itself after Design has returned, so the change outlives the designer.
    EXPECT_EQ(report->GetCellAt(4, 11)->SqlText, QStringLiteral("select sum(YS) from D_FILE3 where ND='2009'"));
}

PELOR_BOTH_BACKENDS(BillSqlDialog);

}  // namespace

}  // namespace pelor::test
