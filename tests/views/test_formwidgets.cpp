// SPDX-License-Identifier: GPL-3.0-or-later
// The widgets of a running form: a form from the default view of a table of 20 fields reads a
// row, takes typed values and writes them back through the grid's dataset; the widgets carry
// the control names and hand Return, leaving and typing to the loader.
#include "core/Query.h"
#include "form_fixture.h"
#include "views/forms/TVFMForm.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace pelor;
using namespace pelor::views;
using namespace pelor::test;

namespace {

class FormWidgets : public FormDb {
protected:
    // D_FILE3: 20 user fields, texts but for 页数 (integer), 日期 (date) and 备注 (memo).
    void define20()
    {
        QList<FieldDef> fields{{"DID", "ID", 3, 0, 1, 1, 1, 21, 0}};
        const char* const names[] = {"题名", "日期", "备注", "页数", "保管期限", "责任者", "文号",
                                     "件号", "年度", "机构", "主题词", "归档人", "载体", "份数",
                                     "密级依据", "开放状态", "档号", "附注", "存放位置", "说明"};
        for (int i = 0; i < 20; ++i) {
            const int type = i == 1 ? 11 : i == 2 ? 16 : i == 3 ? 3 : 1;
            fields.append({QStringLiteral("F%1").arg(i), QString::fromUtf8(names[i]), type, type == 1 ? 40 : 0, 0, 0, 0, 0, 0});
        }
        defineTable(QStringLiteral("D_FILE3"), fields);
        // 保管期限 is a code field: the default view gives it a combo box on its library.
        defineTable(QStringLiteral("P_BGQX"), {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
                                              {"BGQX", "保管期限", 1, 10, 0, 0, 0, 0, 0},
                                              {"BGQXMC", "保管期限名称", 1, 20, 0, 0, 0, 0, 0}});
        run("UPDATE S_ALL SET TBLCHNAME=?, TBLTYPE=2 WHERE TBLENNAME=?", {QStringLiteral("保管期限"), QStringLiteral("P_BGQX")});
        run("INSERT INTO P_BGQX(DID,BGQX,BGQXMC) VALUES(1,'Y','永久')");
        run("INSERT INTO P_BGQX(DID,BGQX,BGQXMC) VALUES(2,'30','30年')");
    }
    // The grid's dataset over the view's query: its aliases are the columns.
    void openByView(const QString& table)
    {
        KeyedSelect s;
        s.list = QStringLiteral("DID AS \"DID\"");
        QList<DataSetColumn> cols{{QStringLiteral("DID"), QStringLiteral("DID"), 3}};
        for (const TAliasRecord& a : form20->Aliases()) {
            s.list += QStringLiteral(",") + a.Expr + QStringLiteral(" AS \"") + a.Alias + QLatin1Char('"');
            cols.append({a.Alias, a.Expr, 1});
        }
        s.table = table;
        s.where = QStringLiteral(" WHERE 1=1 ");
        s.orderBy = QStringLiteral("DID");
        ASSERT_TRUE(grid->open(s, cols)) << qPrintable(grid->lastError());
    }
    std::unique_ptr<TVFMLoader> form20;
};

// Chinese text arrives from the input method as a committed string.
void commit(QWidget* w, const QString& text)
{
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
}

template <class W>
W* child(QWidget& parent, const QString& name)
{
    W* w = parent.findChild<W*>(name);
    EXPECT_TRUE(w) << qPrintable(name);
    return w;
}

}  // namespace

TEST_P(FormWidgets, AFormFromTheDefaultViewReadsTypesAndWritesARow)
{
    define20();
    run("INSERT INTO D_FILE3(DID,F0,F1,F3,F4,F5) VALUES(1,'旧题名',?,3,'30年','张三')",
        {QDateTime(QDate(2024, 2, 3), QTime(0, 0))});
    ctx->CurLib.Code = QStringLiteral("3");
    ctx->CurLib.LibType = ltLibFile;
    form20 = std::make_unique<TVFMLoader>(*ctx);
    form20->LibCode = QStringLiteral("3");
    form20->LibType = ltLibFile;
    form20->qryType = 1;
    ASSERT_TRUE(form20->LoadView());
    rows = std::make_unique<GridFormDataSet>(*grid, QStringLiteral("D_FILE3"));
    openByView(QStringLiteral("D_FILE3"));
    TVFMForm panel;
    panel.resize(800, 600);
    panel.attach(*form20);
    form20->Query = rows.get();
    form20->SetChangeParentSize(false);
    form20->CreateControls();
    form20->ReadRecord();
    form20->ApplyInitialValues();
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));

    EXPECT_EQ(child<QLabel>(panel, QStringLiteral("C1"))->text(), QStringLiteral("题名"));
    QLineEdit* title = child<QLineEdit>(panel, QStringLiteral("Edt_F0"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), QStringLiteral("旧题名"));
    EXPECT_EQ(title->toolTip(), QStringLiteral("请输入一个字符串"));
    EXPECT_EQ(child<QLineEdit>(panel, QStringLiteral("Edt_F3"))->text(), QStringLiteral("3"));
    EXPECT_EQ(child<QLineEdit>(panel, QStringLiteral("Edt_F5"))->text(), QStringLiteral("张三"));
    auto* term = panel.findChild<QComboBox*>();
    ASSERT_TRUE(term);
    EXPECT_EQ(term->count(), 2);
    EXPECT_EQ(term->currentText(), QStringLiteral("30年"));
    auto* date = panel.findChild<QDateTimeEdit*>();
    ASSERT_TRUE(date);
    EXPECT_EQ(date->date(), QDate(2024, 2, 3));

    title->setFocus();
    title->selectAll();
    commit(title, QStringLiteral("新题名"));
    QLineEdit* pages = child<QLineEdit>(panel, QStringLiteral("Edt_F3"));
    pages->setFocus();
    pages->selectAll();
    QTest::keyClicks(pages, QStringLiteral("12"));
    QLineEdit* place = child<QLineEdit>(panel, QStringLiteral("Edt_F18"));
    place->setFocus();
    QTest::keyClicks(place, QStringLiteral("A-1-2"));
    ASSERT_TRUE(form20->WriteRecord());
    ASSERT_TRUE(grid->post()) << qPrintable(grid->lastError());
    Query q(db());
    ASSERT_TRUE(q.open("SELECT F0,F3,F5,F18,F1 FROM D_FILE3 WHERE DID=1"));
    EXPECT_EQ(q.text("F0"), QStringLiteral("新题名"));
    EXPECT_EQ(q.value("F3").toInt(), 12);
    EXPECT_EQ(q.text("F5"), QStringLiteral("张三"));
    EXPECT_EQ(q.text("F18"), QStringLiteral("A-1-2"));
    EXPECT_EQ(AsDateTime(q.value("F1")).date(), QDate(2024, 2, 3));
    EXPECT_TRUE(prompter.shown().isEmpty()) << qPrintable(prompter.texts().join('|'));
}

TEST_P(FormWidgets, ReturnRunsTheActionsAndLeavingChecksTheValue)
{
    addFile(1, 0, QStringLiteral("DA-1"), QStringLiteral("题一"));
    openFiles();
    add(etEdit, QStringLiteral("EDT_档号"), QStringLiteral("档号"), {10, 10, 109, 29})
        .OnReturnParams() << QStringLiteral("JUMP EDT_页数");
    add(etEdit, QStringLiteral("EDT_页数"), QStringLiteral("页数"), {10, 40, 109, 59});
    add(etEdit, QStringLiteral("EDT_题名"), QStringLiteral("题名"), {10, 70, 109, 89})
        .OnReturnParams() << QStringLiteral("COPY @无此组件 @@1 @@@1");
    TVFMForm panel;
    panel.resize(300, 200);
    panel.attach(*loader);
    loader->setView(&panel);
    create();
    loader->ReadRecord();
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    QLineEdit* dh = child<QLineEdit>(panel, QStringLiteral("Edt_DH"));
    QLineEdit* ys = child<QLineEdit>(panel, QStringLiteral("Edt_YS"));
    QLineEdit* title = child<QLineEdit>(panel, QStringLiteral("Edt_TITLE"));
    dh->setFocus();
    QTest::keyClick(dh, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), ys);

    // Leaving the integer edit with letters in it reports them and keeps the focus there.
    QTest::keyClicks(ys, QStringLiteral("12a"));
    title->setFocus();
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("\"12a\"中录入有错！请输入一个整数")));
    EXPECT_EQ(QApplication::focusWidget(), ys);
    ys->clear();
    loader->TextTyped(&ctl(QStringLiteral("EDT_页数")), QString());

    // An action's error reaches the user as an error box, not the event loop.
    prompter.clear();
    title->setFocus();
    QTest::keyClick(title, Qt::Key_Return);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].caption, QStringLiteral("错误"));
    EXPECT_TRUE(prompter.shown()[0].text.contains(QStringLiteral("表达式定义有误-无效的组件名")));

    // Switching editing off disables the widgets and shades them; on again restores both.
    loader->SetReadOnly(true);
    EXPECT_FALSE(dh->isEnabled());
    EXPECT_EQ(dh->palette().color(QPalette::Base), panel.palette().color(QPalette::Button));
    loader->SetReadOnly(false);
    EXPECT_TRUE(dh->isEnabled());
    EXPECT_EQ(dh->palette().color(QPalette::Base), panel.palette().color(QPalette::Base));
}

TEST_P(FormWidgets, AComboWidgetChoosesTypesAndAppends)
{
    addSecrecy(1, QStringLiteral("1"), QStringLiteral("秘密"));
    addSecrecy(2, QStringLiteral("2"), QStringLiteral("机密"));
    addFile(1, 0, QStringLiteral("DA-1"), QStringLiteral("题一"), {}, {}, QStringLiteral("2"));
    openFiles();
    TComponentRecord& c = add(etComboBox, QStringLiteral("CMB_密级"), QStringLiteral("密级"));
    c.setParamLib(QStringLiteral("密级"));
    c.setOptionExpr(QStringLiteral("$密级名称"));
    c.ValueField = QStringLiteral("密级代码");
    TVFMForm panel;
    panel.resize(300, 200);
    panel.attach(*loader);
    create();
    loader->ReadRecord();
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    auto* combo = child<QComboBox>(panel, QStringLiteral("C1"));
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), QStringLiteral("机密"));
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_EQ(loader->ControlValue(&c), QStringLiteral("1"));
    // A typed code that no item has is appended on Return and carries itself.
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("X9"));
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText(), QStringLiteral("X9"));
    EXPECT_EQ(loader->ControlValue(&c), QStringLiteral("X9"));
    ASSERT_TRUE(loader->WriteRecord());
    ASSERT_TRUE(grid->post()) << qPrintable(grid->lastError());
    bool ok = false;
    EXPECT_EQ(db().scalar("SELECT MJ FROM D_FILE2 WHERE DID=1", {}, &ok).toString(), QStringLiteral("X9"));
}

PELOR_BOTH_BACKENDS(FormWidgets);
