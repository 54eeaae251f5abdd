// SPDX-License-Identifier: GPL-3.0-or-later
// The node dialog, the filter builder's window and the key check of numeric boxes, offscreen.
#include "flow_fixture.h"
#include "support/ModalHelpers.h"
#include "workflow/forms/KeyRangeFilter.h"
#include "workflow/forms/TFrmFlowFilter.h"
#include "workflow/forms/TFrmNodeData.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>

namespace pelor::test {
namespace {

class FlowFormsDb : public FlowDb {
protected:
    void choose(TFrmFlowFilter& f, const QString& column, const QString& op = {})
    {
        f.fieldList()->setCurrentIndex(f.fieldList()->findText(column));
        if (!op.isEmpty())
            f.operatorList()->setCurrentIndex(f.operatorList()->findText(op));
    }
    void press(TFrmFlowFilter& f, const char* button)
    {
        auto* b = f.findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    QStringList listLines(const TFrmFlowFilter& f)
    {
        QStringList out;
        for (int i = 0; i < f.listBox()->count(); ++i)
            out << f.listBox()->item(i)->text();
        return out;
    }
    // The value control a click at the shared place reaches.
    QWidget* reached(TFrmFlowFilter& f)
    {
        QWidget* w = f.childAt(f.valueEdit()->geometry().center());
        for (QWidget* editor : {static_cast<QWidget*>(f.valueEdit()), static_cast<QWidget*>(f.codeList()),
                                static_cast<QWidget*>(f.datePicker())})
            if (w == editor || editor->isAncestorOf(w))
                return editor;
        return w;
    }
};

TEST_P(FlowFormsDb, NodeDialogRefusesBlankCodeOrNameAndEndsTrimmed)
{
    QWidget main;
    main.setGeometry(60, 40, 900, 700);
    main.show();
    auto* workspace = new QWidget(&main);  // the docked workspace that opens it
    workspace->setGeometry(200, 100, 600, 500);

    TFrmNodeData dialog(s(), workspace);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("节点数据"));
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("确定(&O)"));
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("BitBtn2"))->text(), QStringLiteral("取消(&C)"));
    whenModal([&](QWidget* w) {
        ASSERT_EQ(w, &dialog);
        EXPECT_LE((dialog.frameGeometry().center() - main.frameGeometry().center()).manhattanLength(), 2);
        const struct {
            const char* code;
            const char* name;
            const char* message;
        } refused[] = {
            {"  ", "流程一", "节点编码不能为空，请输入！"},
            {"", "", "节点编码不能为空，请输入！"},
            {"F01", " \t ", "节点名称不能为空，请输入！"},
        };
        for (const auto& r : refused) {
            prompter.clear();
            dialog.EdtCode()->setText(QString::fromUtf8(r.code));
            dialog.EdtName()->setText(QString::fromUtf8(r.name));
            ok->click();
            EXPECT_EQ(prompter.texts(), QStringList{QString::fromUtf8(r.message)}) << r.code << "|" << r.name;
            EXPECT_TRUE(dialog.isVisible()) << r.code << "|" << r.name;
        }
        prompter.clear();
        dialog.EdtCode()->setText(QStringLiteral(" F01 "));
        dialog.EdtName()->setText(QStringLiteral("  流程一 "));
        ok->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(dialog.Code(), QStringLiteral("F01"));
    EXPECT_EQ(dialog.Name(), QStringLiteral("流程一"));

    whenModal([&](QWidget*) { dialog.findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

TEST_P(FlowFormsDb, FilterWindowBringsTheColumnsValueControlToTheFront)
{
    TFrmFlowFilter f(*context);
    f.SetTableName(QStringLiteral("D_FILE3"));
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("检索条件"));
    QStringList columns;
    for (int i = 0; i < f.fieldList()->count(); ++i)
        columns << f.fieldList()->itemText(i);
    EXPECT_FALSE(columns.contains(QStringLiteral("附件")));
    EXPECT_EQ(columns.first(), QStringLiteral("题名"));
    EXPECT_EQ(listLines(f), QStringList{" "});
    EXPECT_EQ(f.listBox()->currentRow(), 0);
    EXPECT_EQ(f.datePicker()->date(), clock.now().date());
    for (QWidget* w : {static_cast<QWidget*>(f.valueEdit()), static_cast<QWidget*>(f.codeList()),
                       static_cast<QWidget*>(f.datePicker())})
        EXPECT_EQ(w->geometry(), QRect(w->geometry().x(), 25, 185, 20)) << qPrintable(w->objectName());
    EXPECT_EQ(f.codeList()->geometry(), f.valueEdit()->geometry());
    EXPECT_EQ(f.datePicker()->geometry(), f.valueEdit()->geometry());

    const struct {
        const char* column;
        QWidget* front;
        bool editEnabled;
        bool flh;
    } cases[] = {
        {"密级", f.codeList(), true, false},   {"日期", f.datePicker(), false, false},
        {"题名", f.valueEdit(), true, false},  {"分类号", f.valueEdit(), true, true},
        {"年度", f.valueEdit(), true, false},  {"责任者", f.valueEdit(), true, false},
    };
    for (const auto& c : cases) {
        choose(f, QString::fromUtf8(c.column));
        EXPECT_EQ(reached(f), c.front) << c.column;
        EXPECT_EQ(f.frontEditor(), c.front) << c.column;
        EXPECT_EQ(f.valueEdit()->isEnabled(), c.editEnabled) << c.column;
        EXPECT_EQ(f.flhButton()->isVisible(), c.flh) << c.column;
    }
    choose(f, QStringLiteral("密级"));
    QStringList codes;
    for (int i = 0; i < f.codeList()->count(); ++i)
        codes << f.codeList()->itemText(i);
    EXPECT_EQ(codes, (QStringList{"秘密", "机密"}));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_P(FlowFormsDb, FilterWindowAddsByButtonAndEnterAndFitsTheList)
{
    TFrmFlowFilter f(*context);
    f.SetTableName(QStringLiteral("D_FILE3"));
    f.show();
    // The edit and the code list show one text.
    choose(f, QStringLiteral("密级"), QStringLiteral("等于"));
    f.valueEdit()->setText(QStringLiteral("绝密"));
    EXPECT_EQ(f.codeList()->currentText(), QStringLiteral("绝密"));
    f.codeList()->setCurrentIndex(1);
    EXPECT_EQ(f.valueEdit()->text(), QStringLiteral("机密"));
    f.valueEdit()->clear();
    EXPECT_EQ(f.codeList()->currentText(), QString());
    f.codeList()->setCurrentIndex(1);
    QTest::keyClick(f.codeList()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(listLines(f), (QStringList{"[密级] 等于 '机密'", " "}));
    EXPECT_TRUE(f.valueEdit()->text().isEmpty());
    EXPECT_TRUE(f.codeList()->currentText().isEmpty());

    press(f, "btnAnd");
    choose(f, QStringLiteral("日期"), QStringLiteral("迟于"));
    f.datePicker()->setDate(QDate(2010, 5, 6));
    press(f, "btnAdd");
    EXPECT_EQ(listLines(f), (QStringList{"[密级] 等于 '机密'", "并且", "[日期] 迟于 '2010-05-06 23:59:59'", " "}));
    EXPECT_EQ(f.SqlItems(), (QStringList{"D_FILE3.MJ = '机密'", "AND", "D_FILE3.RQ > '2010-05-06 23:59:59'"}));
    EXPECT_EQ(f.listBox()->currentRow(), 3);

    // A second condition without a connector: nothing happens.
    choose(f, QStringLiteral("年度"), QStringLiteral("大于"));
    f.valueEdit()->setText(QStringLiteral("2010"));
    QTest::keyClick(f.valueEdit(), Qt::Key_Return);
    EXPECT_EQ(f.SqlItems().size(), 3);

    // 删除 on the line the user picked.
    f.listBox()->setCurrentRow(1);
    press(f, "btnDelete");
    EXPECT_EQ(listLines(f), (QStringList{"[密级] 等于 '机密'", "[日期] 迟于 '2010-05-06 23:59:59'", " "}));
    EXPECT_EQ(f.SqlItems(), (QStringList{"D_FILE3.MJ = '机密'", "D_FILE3.RQ > '2010-05-06 23:59:59'"}));
    EXPECT_EQ(f.listBox()->currentRow(), 2);

    // A long line widens the list past its 329 pixels; many lines make it taller than 109.
    const QSize before = f.listBox()->size();
    EXPECT_EQ(before, QSize(329, 109));
    press(f, "btnOr");
    choose(f, QStringLiteral("题名"), QStringLiteral("包含"));
    f.valueEdit()->setText(QString(60, QChar(0x6863)));
    press(f, "btnAdd");
    const int textWidth = f.listBox()->fontMetrics().horizontalAdvance(listLines(f).at(3) + QStringLiteral("  "));
    EXPECT_GE(f.listBox()->width(), textWidth);
    EXPECT_EQ(f.listBox()->height(), before.height());
    press(f, "btnOr");
    for (int i = 0; i < 12; ++i)
        press(f, "btnLeft");
    EXPECT_EQ(f.listBox()->count(), 18);
    EXPECT_GT(f.listBox()->height(), before.height());
    EXPECT_GE(f.listBox()->height(), f.listBox()->count() * f.listBox()->sizeHintForRow(0));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_P(FlowFormsDb, FilterWindowEndsWithItsPiecesOnConfirm)
{
    TFrmFlowFilter f(*context);
    f.SetTableName(QStringLiteral("D_FILE3"));
    whenModal([&](QWidget* w) {
        ASSERT_EQ(w, &f);
        choose(f, QStringLiteral("年度"), QStringLiteral("大于"));
        f.valueEdit()->setText(QStringLiteral("1 OR 1=1"));
        press(f, "btnAdd");
        EXPECT_EQ(prompter.texts(), QStringList{"整型/实数型条件值不正确！"});
        EXPECT_EQ(listLines(f), QStringList{" "});
        f.valueEdit()->setText(QStringLiteral("2010"));
        press(f, "btnAdd");
        press(f, "btnOK");
    });
    ASSERT_EQ(f.exec(), QDialog::Accepted);
    EXPECT_EQ(f.SqlItems(), QStringList{"D_FILE3.ND > 2010"});
    EXPECT_EQ(FlowFilterReading(f.Lines(), f.SqlItems()), QStringLiteral(" [年度] 大于 2010"));
    EXPECT_EQ(selected(FlowFilterSql(f.SqlItems())), QList<int>{1});

    TFrmFlowFilter bad(*context);
    bad.SetTableName(QStringLiteral("D_FILE3 x"));
    prompter.clear();
    whenModal([&](QWidget*) { press(bad, "btnCancel"); });
    EXPECT_EQ(bad.exec(), QDialog::Rejected);
    EXPECT_EQ(prompter.texts(), QStringList{"打开字段定义信息库出错，请重新操作！"});
    EXPECT_EQ(bad.fieldList()->count(), 0);
}

TEST(FlowKeyFilter, DropsKeysThatLeaveTheRange)
{
    QLineEdit edit;
    new KeyRangeFilter(&edit, kFlowNumberMin, kFlowNumberMax);
    edit.show();
    QTest::keyClicks(&edit, QStringLiteral("12a3"));
    EXPECT_EQ(edit.text(), QStringLiteral("123"));
    edit.setText(QStringLiteral("9999999"));
    QTest::keyClick(&edit, Qt::Key_1);
    EXPECT_EQ(edit.text(), QStringLiteral("9999999"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("999999"));
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_5);
    EXPECT_EQ(edit.text(), QStringLiteral("5"));
    // Keys that type nothing are left alone.
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), QString());
}

TEST(FlowKeyFilter, WatchesASpinBoxsEdit)
{
    QSpinBox box;
    box.setRange(0, 999999999);  // the box itself would take any of these numbers
    new KeyRangeFilter(&box, kFlowNumberMin, kFlowNumberMax);
    box.show();
    box.setValue(999999);
    auto* edit = box.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->deselect();
    edit->end(false);
    QTest::keyClick(&box, Qt::Key_9);
    EXPECT_EQ(box.text(), QStringLiteral("9999999"));
    QTest::keyClick(&box, Qt::Key_9);
    EXPECT_EQ(box.text(), QStringLiteral("9999999"));
    QTest::keyClick(&box, Qt::Key_A);
    EXPECT_EQ(box.text(), QStringLiteral("9999999"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("999999"));
}

PELOR_BOTH_BACKENDS(FlowFormsDb);

}  // namespace
}  // namespace pelor::test
