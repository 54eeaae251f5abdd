// SPDX-License-Identifier: GPL-3.0-or-later
// 借阅管理 opened from its navigation item 归还管理 as a user opens it: the tree and the actions,
// returns and renewals through their dialogs, the return query, the card number, the filter,
// 另存为 and 个性设置.
#include "returns_fixture.h"

#include "controls/forms/TROVGrid.h"
#include "core/FunctionRights.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "platform/FileChoice.h"
#include "support/ModalHelpers.h"
#include "use/forms/TFrmBorrowManage.h"
#include "use/forms/UseModules.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QApplication>
#include <QKeyEvent>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

// The key press goes straight to the widget with sendEvent, so its handler has finished when this
// returns and neither focus nor the event loop matters. No key release follows.
void pressEnter(QWidget* w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// Holds one docked form and owns it. The pointer is a QPointer, so it turns null when the form is
// destroyed elsewhere, for instance by closing itself, and a later delete or CurrentModule() then
// works on null instead of a dead object.
class DockHost : public ModuleHost {
public:
    ~DockHost() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    bool DockModule(QObject* form, QObject*, const ModuleDockOptions&) override
    {
        delete m_form;
        // From here the host owns the form. It has to be a QWidget, because the result of the cast
        // is used unchecked below.
        m_form = qobject_cast<QWidget*>(form);
        m_form->resize(1000, 560);
        m_form->show();
        return true;
    }
    void CloseModule(QObject* form) override
    {
        // A request for a form other than the docked one changes nothing.
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }

private:
    QPointer<QWidget> m_form;
};

// Drives the window through its own widgets and actions, found by object name, so renaming one of
// them in the form breaks these helpers rather than the build. Each test calls open() once and
// then usually chooses a node before it looks at the list.
class ReturnForms : public ReturnsDb {
protected:
    // Opens the window from the navigation item 归还管理.
    TFrmBorrowManage* open()
    {
        // The item is looked up by caption, and its entry and argument are passed on as they
        // stand, so the table and the registration are tested together with the window.
        const NavItemDef* item = nullptr;
        for (const NavPanelDef& panel : NavigationTable())
            for (const NavItemDef& i : panel.items)
                if (i.caption == "归还管理")
                    item = &i;
        // The ASSERT_ macros work only in functions returning void. This one returns the window,
        // so it uses EXPECT_, and each test asserts the pointer itself before going on.
        EXPECT_NE(item, nullptr);
        RegisterUseModules(registry);
        EXPECT_TRUE(registry.Call(item->entry, s(), host, item->entryArgument()));
        auto* w = qobject_cast<TFrmBorrowManage*>(host.CurrentModule());
        EXPECT_NE(w, nullptr);
        return w;
    }
    QTreeWidget* tree(TFrmBorrowManage* w) { return w->findChild<QTreeWidget*>("TVManage"); }
    TROVGrid* returns(TFrmBorrowManage* w) { return w->findChild<TROVGrid*>("DBGrid1"); }
    // Expands the first fonds and chooses its node 归还管理.
    void chooseReturns(TFrmBorrowManage* w)
    {
        // The function nodes exist only while the fonds is expanded, so expanding has to come
        // before child(0).
        QTreeWidgetItem* fonds = tree(w)->topLevelItem(0);
        fonds->setExpanded(true);
        ASSERT_EQ(fonds->childCount(), 3);
        tree(w)->setCurrentItem(fonds->child(0));
    }
    // Gives the DIDs in ascending order, whatever order the grid shows. A data set that is not
    // open gives an empty list too, so an empty result does not tell the two apart.
    QList<int> listed(TFrmBorrowManage* w)
    {
        QList<int> out;
        TROVGrid* g = returns(w);
        GridDataSet& rows = g->logic().Adq();
        for (int r = 0, n = rows.isOpen() ? rows.recordCount() : 0; r < n; ++r)
            out << int(rows.keyAt(r));  // the rows are keyed by DID
        std::sort(out.begin(), out.end());
        return out;
    }
    QString status(TFrmBorrowManage* w) { return w->findChild<QStatusBar*>("StatusBar1")->currentMessage(); }
    // One digit for each action in the order of the list below. "1110000" means that btn_Find,
    // btn_GH and btn_XJ are enabled and the other four are not.
    QString enabled(TFrmBorrowManage* w)
    {
        QString out;
        for (const char* n : {"btn_Find", "btn_GH", "btn_XJ", "btn_CHCX", "btn_CH", "btn_Count", "actTBTJ"})
            out += w->action(n)->isEnabled() ? '1' : '0';
        return out;
    }
    // The window finds the statistics window through it, for as long as it is open.
    ModuleRegistry registry;
    // Declared after the registry and so destroyed before it: a window still docked at the end of
    // a test goes while the registry it uses is alive.
    DockHost host;
};

}  // namespace

TEST_P(ReturnForms, TheTreeOffersTheFondsAndTheirFunctionNodes)
{
    TFrmBorrowManage* w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidget* t = tree(w);
    ASSERT_EQ(t->topLevelItemCount(), 2);
    EXPECT_EQ(t->topLevelItem(0)->text(0), "本单位");
    EXPECT_EQ(enabled(w), "0000000");  // 图表统计 waits for the statistics window to be registered

    QTreeWidgetItem* fonds = t->topLevelItem(0);
    fonds->setExpanded(true);
    QStringList nodes;
    for (int i = 0; i < fonds->childCount(); ++i)
        nodes << fonds->child(i)->text(0);
    EXPECT_EQ(nodes, QStringList({"归还管理", "催还管理", "借阅统计"}));
    fonds->setExpanded(false);
    EXPECT_EQ(fonds->childCount(), 0);

    // The digits are those of enabled(): node 1 turns on the fourth and fifth, btn_CHCX and
    // btn_CH, and node 2 the sixth, btn_Count.
    const struct {
        int node;
        const char* actions;
    } cases[] = {{0, "1110000"}, {1, "0001100"}, {2, "0000010"}};
    // Collapsing removed the nodes, so they are made again here and fetched anew with child() in
    // the loop; item pointers from before the collapse could not be used.
    fonds->setExpanded(true);
    for (const auto& c : cases) {
        t->setCurrentItem(fonds->child(c.node));
        EXPECT_EQ(enabled(w), c.actions) << c.node;
        EXPECT_EQ(w->currentFonds(), "001");
    }
    t->setCurrentItem(fonds->child(0));
    EXPECT_EQ(listed(w), QList<int>({1, 2, 5}));
    // The fonds itself is not a function node: choosing it empties currentFonds(), and 个性设置 then
    // answers with a request to choose a node first.
    t->setCurrentItem(fonds);
    EXPECT_TRUE(w->currentFonds().isEmpty());
    w->action("Action_Field")->trigger();
    EXPECT_EQ(prompter.texts(), QStringList({"请先选择催还、归还或者统计信息,再进行个性设置操作。"}));
}

TEST_P(ReturnForms, AUserWithoutFondsScopeSeesNoFonds)
{
    // The login comes before open(), so that the tree is filled for this user. Its single
    // top-level item is then a notice and not a fonds.
    logIn(kU1);
    TFrmBorrowManage* w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(tree(w)->topLevelItemCount(), 1);
    EXPECT_EQ(tree(w)->topLevelItem(0)->text(0), "无权限操作");
}

TEST_P(ReturnForms, ReturningTheMarkedLoansThroughTheDateDialog)
{
    TFrmBorrowManage* w = open();
    ASSERT_NE(w, nullptr);
    chooseReturns(w);
    ArchiveGrid& g = returns(w)->logic();
    g.Marks().mark(0);
    g.Marks().mark(1);
    // The keys of the marked rows are read before the return, because the returned loans leave the
    // list and the marks cannot be asked for them afterwards.
    QList<int> marked;
    g.ForEachMarkedKey([&](qint64 key) {
        marked << int(key);
        return true;
    });
    ASSERT_EQ(marked.size(), 2);
    QString caption;
    // The answer is set up before trigger(), since the modal dialog holds trigger() until it is
    // closed. The blanks around the remark are there to show that it is stored trimmed.
    whenModal([&](QWidget* d) {
        caption = d->windowTitle();
        d->findChild<QPlainTextEdit*>("MemXG")->setPlainText(" 按时 ");
        d->findChild<QPushButton*>("OKBtn")->click();
    });
    w->action("btn_GH")->trigger();
    EXPECT_EQ(caption, "归还时间");
    EXPECT_EQ(prompter.texts(), QStringList({"归还成功!"}));
    for (int did : marked) {
        EXPECT_EQ(db().scalar("SELECT SJGHSJ FROM S_BORROW WHERE DID=?", {did}).toDateTime(), now());
        EXPECT_EQ(text("SELECT JYXG FROM S_BORROW WHERE DID=" + QString::number(did)), "按时");
    }
    // Three loans were out, 1, 2 and 5; two are returned, so one row stays and becomes row 0 for
    // the second attempt.
    EXPECT_EQ(listed(w).size(), 1);

    // A date yesterday does nothing and says nothing.
    prompter.clear();
    g.Marks().mark(0);
    whenModal([&](QWidget* d) {
        d->findChild<QDateEdit*>("DateTimePicker1")->setDate(now().date().addDays(-1));
        d->findChild<QPushButton*>("OKBtn")->click();
    });
    w->action("btn_GH")->trigger();
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_EQ(listed(w).size(), 1);
}

TEST_P(ReturnForms, RenewingTheCurrentLoanByMonths)
{
    // 31 January of a leap year tells months from days: one month later is 29 February, while one
    // day later would be 1 February.
    clock.set(QDateTime(QDate(2024, 1, 31), QTime(9, 0)));
    TFrmBorrowManage* w = open();
    ASSERT_NE(w, nullptr);
    chooseReturns(w);
    ArchiveGrid& g = returns(w)->logic();
    // The DID is taken from the current row, as the renewal works on that row without any mark.
    const int did = g.Adq().value(QStringLiteral("DID")).toInt();
    whenModal([&](QWidget* d) {
        d->findChild<QSpinBox*>("SpinEdit1")->setValue(1);
        d->findChild<QComboBox*>("ComboBox1")->setCurrentIndex(1);
        d->findChild<QPushButton*>("OKBtn")->click();
    });
    w->action("btn_XJ")->trigger();
    EXPECT_EQ(db().scalar("SELECT XJSJ FROM S_BORROW WHERE DID=?", {did}).toDateTime().date(), QDate(2024, 2, 29));
    // Cancelling is not silent here: it gives the second of the two messages expected below.
    whenModal([&](QWidget* d) { d->findChild<QPushButton*>("CancelBtn")->click(); });
    w->action("btn_XJ")->trigger();
    EXPECT_EQ(prompter.texts(), QStringList({"续借操作成功!", "续借操作失败。"}));
}

TEST_P(ReturnForms, TheReturnQueryTheCardAndTheFilterNarrowTheList)
{
    TFrmBorrowManage* w = open();
    ASSERT_NE(w, nullptr);
    chooseReturns(w);
    // A missing borrower keeps the dialog; then the operator tab lists u1's loans.
    QString caption;
    QStringList shown;
    whenModal([&](QWidget* d) {
        caption = d->windowTitle();
        auto* tabs = d->findChild<QTabWidget*>("PageControl1");
        EXPECT_FALSE(tabs->isTabVisible(4));
        d->findChild<QComboBox*>("cmbJYR")->setCurrentText("");
        d->findChild<QPushButton*>("OKBtn")->click();
        // The messages are copied while the dialog is still open, so the list holds what the first
        // click on OKBtn caused and nothing that came after the dialog.
        shown = prompter.texts();
        EXPECT_TRUE(d->isVisible());
        tabs->setCurrentIndex(3);
        // The start is moved back to 1 December so that the loans made in that month fall into the
        // range. Of 1, 2 and 5, loan 2 drops out by its operator.
        d->findChild<QDateEdit*>("DateFrom3")->setDate(QDate(2025, 12, 1));
        d->findChild<QComboBox*>("cmbCZZ")->setCurrentText("u1");
        d->findChild<QPushButton*>("OKBtn")->click();
    });
    w->action("btn_Find")->trigger();
    EXPECT_EQ(caption, "归还查询条件选择");
    EXPECT_EQ(shown, QStringList({"请选择借阅人!"}));
    EXPECT_EQ(listed(w), QList<int>({1, 5}));
    EXPECT_EQ(status(w), "归还查询共 2 条记录.");

    auto* card = w->findChild<QLineEdit*>("edtCardNo");
    card->setText("C002");
    pressEnter(card);
    EXPECT_EQ(listed(w), QList<int>({1}));
    EXPECT_TRUE(card->text().isEmpty());
    // An unknown card is no error: the list becomes empty and the status bar counts 0 records.
    card->setText("NOCARD");
    pressEnter(card);
    EXPECT_TRUE(listed(w).isEmpty());
    EXPECT_EQ(status(w), "归还查询共 0 条记录.");

    // The unknown card left an empty list. The tree reports a choice only when the current item
    // changes, so the fonds is chosen first and then the node again, which lists the loans anew
    // for the filter.
    tree(w)->setCurrentItem(tree(w)->topLevelItem(0));
    chooseReturns(w);
    tree(w)->setCurrentItem(tree(w)->topLevelItem(0)->child(0));
    auto* filter = w->findChild<QLineEdit*>("Edit1");
    filter->setText("查");
    pressEnter(filter);
    EXPECT_EQ(listed(w), QList<int>({1, 2}));
    filter->setText("证");
    pressEnter(filter);
    EXPECT_EQ(listed(w), QList<int>({1}));
}

TEST_P(ReturnForms, SaveAsWritesTheReturnGridAndPrintOffersItsReports)
{
    TFrmBorrowManage* w = open();
    ASSERT_NE(w, nullptr);
    chooseReturns(w);
    QTemporaryDir dir;
    ScriptedFileChoice files;
    const QString file = dir.filePath("loans.xlsx");
    files.queue(file);
    // The scripted choice has to be in place before the action runs; it answers with the queued
    // path where a user would pick a file.
    w->setFiles(&files);
    w->action("btn_Saveas")->trigger();
    // Checks that something was written, not what the workbook holds.
    EXPECT_TRUE(QFileInfo(file).size() > 0);

    // 打印 offers the reports over the grid's statement.
    QString title;
    whenModal([&](QWidget* d) {
        title = d->windowTitle();
        d->close();
    });
    w->action("Act_print")->trigger();
    EXPECT_EQ(title, "选择打印报表");
}

PELOR_BOTH_BACKENDS(ReturnForms);
