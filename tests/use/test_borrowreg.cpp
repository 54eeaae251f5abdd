// SPDX-License-Identifier: GPL-3.0-or-later
// 借阅登记 opened from its navigation item as a user opens it: the tree by scope and rights, the
// grid of a node by the ALLOW setting, the bar code, lending through the borrower dialog with
// the loan rows, the slip and the rollback of a refused or failing batch, the reservation view
// with 删除 and 作废预约, and the grouping values.
#include "registration_fixture.h"

#include "controls/forms/TROVGrid.h"
#include "controls/forms/Tfrm_search.h"
#include "core/forms/ActionManager.h"
#include "core/mainwindow/ModuleEntries.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "core/Query.h"
#include "core/schema/Ensure.h"
#include "support/ModalHelpers.h"
#include "support/MouseEvents.h"
#include "use/forms/TFrmBorrowReg.h"
#include "use/borrow/Grouping.h"
#include "use/forms/UseModules.h"

#include <QApplication>
#include <QDateEdit>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

const QString kNotFound = QStringLiteral("没有检索到符合条件的记录信息!");

// sendEvent delivers the key before it returns, so the handler has finished by the next line and
// the event can live on the stack. No release follows; the handlers used here have to act on the
// press.
void pressEnter(QWidget* w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// Holds one form at a time and owns it. The QPointer becomes null whenever the form is deleted, by
// whichever path, so each delete here works on a live form or on null. A form pointer taken from
// the host is valid only until the next docking, freeing or closing.
class DockHost : public ModuleHost {
public:
    ~DockHost() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    bool DockModule(QObject* form, QObject*, const ModuleDockOptions&) override
    {
        // The previous form goes before the new one is stored, so docking the form already held
        // would leave the host with a dead pointer. A test that calls open() twice therefore loses
        // its first window and every widget pointer taken from it.
        delete m_form;
        m_form = qobject_cast<QWidget*>(form);
        // The mouse test reads item rectangles and grabs a viewport, which needs a window that is
        // shown at a real size.
        m_form->resize(1100, 700);
        m_form->show();
        return true;
    }
    void CloseModule(QObject* form) override
    {
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }

private:
    QPointer<QWidget> m_form;
};

// Each test opens the window through the navigation table and the registry, then drives it through
// widgets found by object name and actions found by action name. The helpers compare by DID, so
// the expected values are plain numbers: kR is 100, kV is 7 and kF is 21.
class BorrowReg : public RegistrationDb {
protected:
    // Opens the window from the navigation item 借阅登记.
    TFrmBorrowReg* open()
    {
        const NavItemDef* item = nullptr;
        // The item supplies the entry name and its argument, so a wrong row in the navigation
        // table fails the tests as much as a wrong window does. The search doesn't stop at the
        // first match; a later item with the same caption would win.
        for (const NavPanelDef& panel : NavigationTable())
            for (const NavItemDef& i : panel.items)
                if (i.caption == "借阅登记")
                    item = &i;
        EXPECT_NE(item, nullptr);
        // Tests that open the window several times register the modules on the same registry
        // again, so registration has to tolerate being repeated.
        RegisterUseModules(registry);
        EXPECT_TRUE(registry.Call(item->entry, s(), host, item->entryArgument()));
        auto* w = qobject_cast<TFrmBorrowReg*>(host.CurrentModule());
        EXPECT_NE(w, nullptr);
        return w;
    }
    QTreeWidget* tree(TFrmBorrowReg* w) { return w->findChild<QTreeWidget*>("TVBorrowReg"); }
    TROVGrid* grid(TFrmBorrowReg* w) { return w->findChild<TROVGrid*>("DBGrid1"); }
    QTableWidget* list(TFrmBorrowReg* w) { return w->findChild<QTableWidget*>("StringGrid1"); }
    static QStringList captions(QTreeWidgetItem* parent)
    {
        QStringList out;
        for (int i = 0; i < parent->childCount(); ++i)
            out << parent->child(i)->text(0);
        return out;
    }
    static QTreeWidgetItem* child(QTreeWidgetItem* parent, const QString& caption)
    {
        // A null parent is accepted and gives null, so nested calls such as child(child(root, a),
        // b) need no check in between. The first child with the caption wins.
        for (int i = 0; parent && i < parent->childCount(); ++i)
            if (parent->child(i)->text(0) == caption)
                return parent->child(i);
        return nullptr;
    }
    // Chooses the node at the path of captions below the first fonds, expanding on the way.
    QTreeWidgetItem* choose(TFrmBorrowReg* w, const QStringList& path)
    {
        QTreeWidgetItem* node = tree(w)->topLevelItem(0);
        for (const QString& c : path) {
            // Children are made when their parent is expanded, so each step has to expand before
            // it looks for the next caption. A missing caption records a failure and returns null,
            // which leaves the current node as it was.
            node->setExpanded(true);
            node = child(node, c);
            EXPECT_NE(node, nullptr) << qPrintable(c);
            if (!node)
                return nullptr;
        }
        // Qt signals a change of the current item only when it really changes. Without the direct
        // call, choosing the same node twice would leave the grid on its earlier contents, for
        // example on the reservation view.
        if (tree(w)->currentItem() == node)
            w->TVBorrowRegChange(node);  // chosen again, as a click on the chosen node does
        else
            tree(w)->setCurrentItem(node);
        return node;
    }
    // The DIDs of the grid's rows, sorted.
    QList<int> rows(TFrmBorrowReg* w)
    {
        QList<int> out;
        GridDataSet& d = grid(w)->logic().Adq();
        // A closed data set gives an empty list just as an open one without rows does; a test that
        // needs to tell them apart has to ask isOpen itself.
        for (int r = 0, n = d.isOpen() ? d.recordCount() : 0; r < n; ++r)
            out << int(d.keyAt(r));
        // Sorted because the grid's own order is not what these tests check.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Marks the grid rows of the DIDs and runs 加入.
    void add(TFrmBorrowReg* w, const QList<int>& dids)
    {
        // 加入 works on the marked rows, so the records must be in the grid at this moment; DIDs the
        // grid does not show are skipped without a failure.
        mark(w, dids);
        w->findChild<QPushButton*>("btnAdd")->click();
    }
    // Marks exactly the grid rows of the DIDs.
    void mark(TFrmBorrowReg* w, const QList<int>& dids)
    {
        GridDataSet& d = grid(w)->logic().Adq();
        // Earlier marks are dropped first, otherwise a second call would act on the rows of both.
        grid(w)->logic().Marks().clear();
        for (int r = 0; r < d.recordCount(); ++r)
            if (dids.contains(int(d.keyAt(r))))
                grid(w)->logic().Marks().mark(r);
    }
    // The list's record DIDs, in order.
    QStringList listed(TFrmBorrowReg* w)
    {
        QStringList out;
        const BorrowList& l = w->List();
        // The list is asked for emptiness before its rows are read, because an empty list still
        // shows one blank row on screen, and that row must not be reported as a record.
        for (int i = 0; !l.isEmpty() && i < l.rowCount(); ++i)
            out << l.row(i)[kRecordDid];
        return out;
    }
    // 借阅 through the borrower dialog: the borrower of the card, 2024-03-01 09:00, 30 days, 查证, 急.
    void lend(TFrmBorrowReg* w, bool printSlip = false)
    {
        // Messages of earlier steps are dropped here, so after lend() the prompter holds just what
        // this lending said. The queued answer is meant for the question about printing the slip,
        // which comes only after a successful batch.
        prompter.clear();
        prompter.queueAnswers({printSlip});
        // The handler has to be armed before the action is triggered: the dialog runs its own
        // event loop inside trigger(), which does not return until the dialog is closed.
        whenModal([](QWidget* d) {
            auto* card = d->findChild<QLineEdit*>("Edit_YGKH");
            card->setText("C002");
            // Enter makes the dialog look up the borrower of the card. C002 belongs to u2, 张二,
            // whose code, name and department then appear in the loan rows.
            pressEnter(card);
            d->findChild<QDateEdit*>("DTPK_JY")->setDate(QDate(2024, 3, 1));
            d->findChild<QTimeEdit*>("dtp_time")->setTime(QTime(9, 0));
            d->findChild<QSpinBox*>("SpinEdit1")->setValue(30);
            d->findChild<QComboBox*>("cbb1")->setCurrentText("查证");
            d->findChild<QLineEdit*>("edtMemo")->setText("急");
            d->findChild<QPushButton*>("OKBtn")->click();
        });
        w->action("btn_Borrow")->trigger();
    }
    int loans() { return count("S_BORROW", "ISYY IS NULL"); }

    ModuleRegistry registry;
    // Declared after the registry and destroyed before it, and both go before the base fixture, so
    // the window is deleted while the objects it was opened with still exist.
    DockHost host;
};

}  // namespace

TEST_P(BorrowReg, TheTreeShowsTheFondsInScopeAndTheTypesTheUserHolds)
{
    TFrmBorrowReg* w = open();
    ASSERT_NE(w, nullptr);
    // The main menu's 操作(&O) and 检索(&S), in the order of the manager's actions.
    QStringList menu;
    // Each action becomes "category:text", with "-" for a separator. Actions without a category
    // are left out, so those the window has beyond its menu don't disturb the comparison.
    for (QAction* a : ManagerActions(FindActionManager(w)))
        if (!ActionCategory(a).isEmpty())
            menu << ActionCategory(a) + ":" + (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(menu, QStringList({"检索(&S):检索", "操作(&O):打印(&T)", "操作(&O):-", "操作(&O):预约信息(&W)",
                                 "操作(&O):借阅(&V)", "操作(&O):删除"}));
    EXPECT_FALSE(w->action("Act_del_yy")->isEnabled());
    QTreeWidget* t = tree(w);
    ASSERT_EQ(t->topLevelItemCount(), 1);  // 002 lies outside u1's scope
    QTreeWidgetItem* fonds = t->topLevelItem(0);
    EXPECT_EQ(fonds->text(0), "本单位");
    fonds->setExpanded(true);
    // The two types differ in their levels: 文书档案 has volumes and files, 照片档案 has files only, and
    // the tree must not offer a level the type lacks.
    EXPECT_EQ(captions(fonds), QStringList({"文书档案", "照片档案"}));
    EXPECT_EQ(captions(child(fonds, "文书档案")), QStringList({"案卷", "文件"}));
    EXPECT_EQ(captions(child(fonds, "照片档案")), QStringList({"文件"}));
    // Expanding again adds nothing.
    fonds->setExpanded(false);
    fonds->setExpanded(true);
    EXPECT_EQ(fonds->childCount(), 2);

    // A fonds of the scope without archive types warns.
    addFonds(3, "003", "空单位");
    run("UPDATE S_QZH SET ISDEF=0");
    // The scope is text in the BZ column, with the fonds codes between commas. The window has to
    // be opened again to read it; 001 and 003 then give two top-level nodes, and 003 has no types
    // yet.
    run("UPDATE S_ROLERIGHT SET BZ='全宗,001,003,' WHERE GNID=99998");
    w = open();
    ASSERT_EQ(tree(w)->topLevelItemCount(), 2);
    prompter.clear();
    tree(w)->topLevelItem(1)->setExpanded(true);
    EXPECT_EQ(prompter.texts(), QStringList{"档案类型为空，没有添加档案类型！"});
    EXPECT_EQ(tree(w)->topLevelItem(1)->childCount(), 0);
    // Its types are read again at the next expansion.
    run("INSERT INTO S_MLS(DID,PID,QZH,LIBCODE) VALUES(4,0,'003',5)");
    // Setting an expanded node to expanded again signals nothing, so it is collapsed first. The
    // new S_MLS row with LIBCODE 5 is what brings 照片档案 under this fonds.
    tree(w)->topLevelItem(1)->setExpanded(false);
    tree(w)->topLevelItem(1)->setExpanded(true);
    EXPECT_EQ(captions(tree(w)->topLevelItem(1)), QStringList{"照片档案"});

    // A user without any archive-type right.
    logIn(kU3);
    w = open();
    ASSERT_EQ(tree(w)->topLevelItemCount(), 1);
    // Without rights, a single placeholder stands in place of the fonds, and expanding it must
    // neither add children nor fail.
    EXPECT_EQ(tree(w)->topLevelItem(0)->text(0), "无权限操作");
    tree(w)->topLevelItem(0)->setExpanded(true);
    EXPECT_EQ(tree(w)->topLevelItem(0)->childCount(), 0);
}

TEST_P(BorrowReg, ChoosingALevelShowsTheFondsRecordsByTheAllowSetting)
{
    const struct {
        const char* allow;
        QList<int> volumes;
    } cases[] = {
        {nullptr, {1, 2, 7, 8}},  // the default lets collected records be lent
        {"1", {1, 2, 7, 8}},
        {"0", {1, 2, 7}},
        {"abc", {1, 2, 7}},
    };
    for (const auto& c : cases) {
        // The setting stays in the database from one case to the next, so the unset case can only
        // be the first one. Record 8 is the one that tells the cases apart: it shows for unset and
        // "1", and is hidden for "0" and for a text that is no number.
        if (c.allow)
            setAllow(c.allow);
        TFrmBorrowReg* w = open();
        ASSERT_NE(w, nullptr);
        choose(w, {"文书档案", "案卷"});
        EXPECT_EQ(rows(w), c.volumes) << (c.allow ? c.allow : "unset");  // never 9 of fonds 002
        EXPECT_EQ(w->CurrentTable, "D_VOL3");
        EXPECT_EQ(w->CurrentFonds, "001");
    }
    // 借阅去向 of the current record.
    TFrmBorrowReg* w = open();
    choose(w, {"文书档案", "案卷"});
    QString direction;
    whenModal([&](QWidget* d) {
        // The dialog's first line edit is read, or an empty text if it has none, so a missing
        // field fails the comparison below instead of crashing inside the nested event loop.
        // Closing the dialog lets trigger() return.
        direction = d->findChild<QLineEdit*>() ? d->findChild<QLineEdit*>()->text() : QString();
        d->close();
    });
    w->action("actBorrowDirection")->trigger();
    EXPECT_EQ(direction.trimmed(), "卷一");
    // A type node closes the grid and clears the fonds.
    w = open();
    choose(w, {"文书档案"});
    EXPECT_FALSE(grid(w)->logic().Adq().isOpen());
    EXPECT_TRUE(w->CurrentFonds.isEmpty());
}

TEST_P(BorrowReg, TheBarCodeAddsOnlyArchivedRecordsFoundAsTyped)
{
    // With "1" the grid may offer records still in collection. The bar code is stricter: T23 is
    // refused below even under this setting.
    setAllow("1");
    TFrmBorrowReg* w = open();
    ASSERT_NE(w, nullptr);
    auto* edit = w->findChild<QLineEdit*>("Edit1");
    // Before a level is chosen.
    edit->setText("T21");
    prompter.clear();
    pressEnter(edit);
    EXPECT_EQ(prompter.texts(), QStringList{"请选择案卷层或者文件层或者案卷层文件层的子节点！"});

    choose(w, {"文书档案", "文件"});
    // The cases build on each other, because the list is not cleared between them: T21 adds 21,
    // the misses leave it alone, and 1'2 adds 24 behind it. The quote must reach the search as
    // part of the code, and a blank code does nothing and says nothing.
    const struct {
        const char* code;
        QStringList messages;
        QStringList list;
    } cases[] = {
        {"T21", {}, {"21"}},
        {"T23", {kNotFound}, {"21"}},  // still in collection
        {"nope", {kNotFound}, {"21"}},
        {"1'2", {}, {"21", "24"}},
        {"   ", {}, {"21", "24"}},
    };
    for (const auto& c : cases) {
        prompter.clear();
        edit->setText(QString::fromUtf8(c.code));
        pressEnter(edit);
        EXPECT_EQ(prompter.texts(), c.messages) << c.code;
        EXPECT_EQ(listed(w), c.list) << c.code;
        // The field has to be empty after a miss and after the second hit, so that the next scan
        // does not append to the old code.
        if (!c.messages.isEmpty() || c.list.size() > 1)
            EXPECT_TRUE(edit->text().trimmed().isEmpty()) << c.code;
    }
    // The grid shows the record found, only it.
    EXPECT_EQ(rows(w), QList<int>{24});

    // A table without 条码号.
    run("DELETE FROM F_D_VOL3 WHERE FIELDNAME='TMH'");
    choose(w, {"文书档案", "案卷"});
    prompter.clear();
    edit->setText("V7");
    pressEnter(edit);
    EXPECT_EQ(prompter.texts(), QStringList{"在档案库中未找到中文名称为“条码号”的字段！"});
}

TEST_P(BorrowReg, LendingWritesOneLoanRowPerListRowAndThePrintCoversTheBatch)
{
    TFrmBorrowReg* w = open();
    ASSERT_NE(w, nullptr);
    choose(w, {"文书档案", "案卷"});
    // The volume goes into the list first, so the file that belongs to it is refused just below. F
    // lies in no listed volume and is accepted, which gives the order 7, 21.
    add(w, {kV});
    choose(w, {"文书档案", "文件"});
    prompter.clear();
    add(w, {kFileOfV});
    EXPECT_EQ(prompter.texts(), QStringList{"借阅列表中已存在此文件或者包含此文件的案卷!"});
    add(w, {kF});
    ASSERT_EQ(listed(w), QStringList({"7", "21"}));
    EXPECT_EQ(list(w)->item(1, 4)->text(), "A-2-1");

    // The fixture already holds rows in S_BORROW, its reservations among them, so the tests count
    // the growth and not the total.
    const int before = count("S_BORROW");
    lend(w);
    EXPECT_EQ(prompter.texts(), (QStringList{"共2 个文件,借阅成功.", "是否打印借阅单?"}));
    ASSERT_EQ(count("S_BORROW"), before + 2);
    Query q(db());
    // FirstLoanDid is the lowest number of the batch. Reading upward from it must meet the two
    // expected rows in list order and then the end, which proves that the batch wrote nothing
    // else.
    ASSERT_TRUE(q.open("SELECT * FROM S_BORROW WHERE DID>=? ORDER BY DID", {w->FirstLoanDid}));
    const struct {
        int pid;
        const char* level;
        const char* serial;
        const char* keyword;
    } expected[] = {{kV, "案卷", "1", "A-1"}, {kF, "文件", "2", "A-2-1"}};
    for (const auto& e : expected) {
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.integer("PID"), e.pid);
        EXPECT_EQ(q.text("VOLORFILE"), e.level);
        EXPECT_EQ(q.text("XLH"), e.serial);
        EXPECT_EQ(q.text("KEYWORD"), e.keyword);
        EXPECT_EQ(AsDateTime(q.value("JYRQ")), QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
        // The due time is the borrowing time plus the days of the dialog: 2024-03-01 09:00 and 30
        // days give 2024-03-31 09:00, with the time of day kept.
        EXPECT_EQ(AsDateTime(q.value("YJGHSJ")), QDateTime(QDate(2024, 3, 31), QTime(9, 0)));
        EXPECT_EQ(q.text("JYRDM"), "u2");
        EXPECT_EQ(q.text("JYRXM"), "张二");
        EXPECT_EQ(q.text("GNAME"), "办公室");
        EXPECT_EQ(q.text("OPERATOR"), "u1");
        EXPECT_EQ(q.integer("LIBCODE"), 3);
        EXPECT_EQ(q.text("LIBMC"), "文书档案");
        EXPECT_EQ(q.text("QZH"), "001");
        EXPECT_EQ(q.text("WBX"), "正本");
        EXPECT_EQ(q.text("JYMD"), "查证");
        EXPECT_EQ(q.text("BZ"), "急");
        // ISYY tells the rows of the table apart: NULL is a loan, 1 a reservation still waiting,
        // and 0 a reservation that was lent or voided.
        EXPECT_TRUE(q.value("ISYY").isNull());
        q.next();
    }
    EXPECT_TRUE(q.eof());
    // A successful loan empties the list, while FirstLoanDid and LastLoanCount stay behind; the
    // slip is built after the list is gone.
    EXPECT_TRUE(w->List().isEmpty());
    EXPECT_EQ(w->LastLoanCount, 2);

    // 打印's statement covers exactly the batch, and 打印 offers the slips over it.
    const QList<int> slip = dids(w->LoanSlip());
    EXPECT_EQ(slip, dids("SELECT DID FROM S_BORROW WHERE PID IN (7,21) AND ISYY IS NULL ORDER BY DID"));
    EXPECT_EQ(slip.size(), 2);
    QString title;
    whenModal([&](QWidget* d) {
        title = d->windowTitle();
        d->close();
    });
    w->action("btn_Print")->trigger();
    EXPECT_EQ(title, "选择打印报表");

    // An empty list lends nothing.
    prompter.clear();
    w->action("btn_Borrow")->trigger();
    // No handler for a dialog is armed here: the check for an empty list has to come before the
    // borrower dialog opens.
    EXPECT_EQ(prompter.texts(), QStringList{"无借阅内容,借阅操作终止."});
}

TEST_P(BorrowReg, ARefusedOrFailingBatchWritesNothingAndKeepsTheList)
{
    TFrmBorrowReg* w = open();
    ASSERT_NE(w, nullptr);
    // The reservation R1 first, then F.
    choose(w, {"文书档案", "文件"});
    // setChecked changes the state without triggering the action, so its handler is called by hand
    // on the next line.
    w->action("btn_Yuyue")->setChecked(true);
    w->btn_YuyueExecute();
    ASSERT_EQ(rows(w), QList<int>({kR, kR + 1, kR + 2}));
    prompter.clear();
    add(w, {kR});
    EXPECT_EQ(prompter.texts(), QStringList{});
    choose(w, {"文书档案", "文件"});
    add(w, {kF});
    // The list names the archive record, not the reservation: row kR reserves record 1, so "1"
    // appears here and not 100.
    ASSERT_EQ(listed(w), QStringList({"1", "21"}));
    const int before = count("S_BORROW");

    // A rule refuses u2 the borrowing of F.
    addRule("D_FILE3", 1, kU2, "11121", "DID=21");
    lend(w);
    EXPECT_EQ(prompter.texts(), QStringList{"当前借阅用户对档号:A-2-1的档案没有借阅权限"});
    EXPECT_EQ(count("S_BORROW"), before);
    EXPECT_EQ(text("SELECT ISYY FROM S_BORROW WHERE DID=?", {kR}), "1");
    EXPECT_EQ(listed(w), QStringList({"1", "21"}));

    // The second loan row fails.
    clearRights();
    addDefault(3, 2, "11111");
    failOn("INSERT", "S_BORROW", "NEW.XLH='2'");
    lend(w);
    EXPECT_EQ(prompter.texts(), QStringList{"借阅失败,没有写入借阅记录,请重试!"});
    EXPECT_EQ(count("S_BORROW"), before);
    EXPECT_EQ(text("SELECT ISYY FROM S_BORROW WHERE DID=?", {kR}), "1");
    EXPECT_EQ(listed(w), QStringList({"1", "21"}));

    // Lent alone, the reservation keeps its row with ISYY 0 and gains one loan row.
    w->findChild<QPushButton*>("btnClear")->click();
    EXPECT_TRUE(w->List().isEmpty());
    w->action("btn_Yuyue")->setChecked(true);
    w->btn_YuyueExecute();
    // The failing insert is still armed, but a list of one row gets serial 1 and never meets its
    // condition.
    add(w, {kR});
    lend(w);
    EXPECT_EQ(prompter.texts(), (QStringList{"共1 个文件,借阅成功.", "是否打印借阅单?"}));
    EXPECT_EQ(count("S_BORROW"), before + 1);
    EXPECT_EQ(text("SELECT ISYY FROM S_BORROW WHERE DID=?", {kR}), "0");
    EXPECT_EQ(text("SELECT PID FROM S_BORROW WHERE ISYY IS NULL"), "1");
    // The reservation view shows the two still waiting.
    EXPECT_EQ(rows(w), QList<int>({kR + 1, kR + 2}));
}

TEST_P(BorrowReg, TheReservationViewVoidsAndDeletesTheMarkedRows)
{
    // Two more waiting reservations: 103 belongs to the user's fonds and must show up, 104 belongs
    // to 002 and must stay hidden in the view.
    addBorrowRow({{"DID", kR + 3}, {"PID", 3}, {"LIBCODE", 3}, {"ISYY", 1}, {"QZH", "001"}});
    addBorrowRow({{"DID", kR + 4}, {"PID", 3}, {"LIBCODE", 3}, {"ISYY", 1}, {"QZH", "002"}});
    TFrmBorrowReg* w = open();
    ASSERT_NE(w, nullptr);
    // The navigation request opens the reservations of the user's fonds.
    ASSERT_TRUE(registry.Call(QLatin1String(kBorrowReservationsEntry), s(), host));
    // The request has to reuse the open window. Had it docked a new one, the host would have
    // deleted w, and the checks that follow would use a dead pointer.
    ASSERT_EQ(host.CurrentModule(), w);
    EXPECT_TRUE(w->action("btn_Yuyue")->isChecked());
    EXPECT_EQ(w->ReservationView(), 1);
    EXPECT_TRUE(w->action("Act_del_yy")->isEnabled());
    EXPECT_EQ(rows(w), QList<int>({kR, kR + 1, kR + 2, kR + 3}));

    // 作废预约 of three marked reservations.
    mark(w, {kR, kR + 1, kR + 2});
    prompter.clear();
    prompter.queueAnswers({true});
    w->action("act_zfyy")->trigger();
    EXPECT_EQ(prompter.texts(), QStringList{"是否真的要进行此操作?"});
    // Voiding keeps the rows and only sets ISYY to 0, unlike 删除 further down, which removes them.
    EXPECT_EQ(dids("SELECT DID FROM S_BORROW WHERE ISYY=0 ORDER BY DID"), QList<int>({kR, kR + 1, kR + 2}));
    EXPECT_EQ(rows(w), QList<int>{kR + 3});

    // 删除 removes exactly the marked rows.
    addBorrowRow({{"DID", kR + 5}, {"PID", 2}, {"LIBCODE", 3}, {"ISYY", 1}, {"QZH", "001"}});
    // The row was written straight to the database, so the open grid knows nothing of it until it
    // is refreshed.
    grid(w)->logic().RefreshData();
    ASSERT_EQ(rows(w), QList<int>({kR + 3, kR + 5}));
    mark(w, {kR + 5});
    prompter.clear();
    prompter.queueAnswers({true});
    w->action("Act_del_yy")->trigger();
    EXPECT_EQ(prompter.texts(), (QStringList{"是否真的要进行此操作?", "删除完成!"}));
    EXPECT_EQ(count("S_BORROW", "DID=105"), 0);
    // The rows left are the three voided ones, 100 to 102, then 103 and the hidden 104 of the
    // other fonds.
    EXPECT_EQ(count("S_BORROW"), 5);
    EXPECT_EQ(rows(w), QList<int>{kR + 3});
    // Without a marked row.
    grid(w)->logic().Marks().clear();
    prompter.clear();
    w->action("Act_del_yy")->trigger();
    EXPECT_EQ(prompter.texts(), QStringList{"请先选择数据!"});

    // Outside the view 作废预约 is refused.
    choose(w, {"文书档案", "文件"});
    EXPECT_FALSE(w->action("btn_Yuyue")->isChecked());
    EXPECT_FALSE(w->action("Act_del_yy")->isEnabled());
    // A row is marked so that the refusal can come only from the view being left, not from an
    // empty selection. It also comes before the confirmation, since no question is recorded.
    mark(w, {1});
    prompter.clear();
    w->action("act_zfyy")->trigger();
    EXPECT_EQ(prompter.texts(), QStringList{"不允许此操作."});
}

TEST_P(BorrowReg, GroupingNodesGrowOneLevelAtATimeOverTheWholeTable)
{
    // Three fields make three levels below 文件: years, then retention periods, then titles. Each
    // level is built when the node above it is expanded.
    groupBy("D_FILE3", {"ND", "BGQX", "TITLE"});
    TFrmBorrowReg* w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidgetItem* fonds = tree(w)->topLevelItem(0);
    fonds->setExpanded(true);
    QTreeWidgetItem* type = child(fonds, "文书档案");
    // A table without grouping rows: the level node has no children.
    QTreeWidgetItem* volumes = child(type, "案卷");
    volumes->setExpanded(true);
    EXPECT_EQ(volumes->childCount(), 0);

    QTreeWidgetItem* files = child(type, "文件");
    files->setExpanded(true);
    QStringList years = captions(files);
    years.sort();
    EXPECT_EQ(years, QStringList({"2020", "2021"}));  // the empty values make no node
    for (QTreeWidgetItem* year : {child(files, "2020"), child(files, "2021")}) {
        EXPECT_EQ(year->data(0, Qt::UserRole + 1).toInt(), 6);
        EXPECT_EQ(year->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        year->setExpanded(true);
        QStringList periods = captions(year);
        // The order of the nodes is not part of the check. sort() compares character codes, which
        // puts 永久 before 短期 before 长期.
        periods.sort();
        EXPECT_EQ(periods, QStringList({"永久", "短期", "长期"})) << qPrintable(year->text(0));
    }
    // 2020 长期 holds file 3 only; 2020 短期 no file at all.
    choose(w, {"文书档案", "文件", "2020", "短期"});
    // The values of a level are the distinct ones of the whole table, not of the parent node. 短期
    // therefore stands below 2020 although no 2020 file has it, and choosing it gives an open but
    // empty grid.
    EXPECT_EQ(rows(w), QList<int>{});
    QTreeWidgetItem* node = choose(w, {"文书档案", "文件", "2020", "长期"});
    EXPECT_EQ(rows(w), QList<int>{3});
    node->setExpanded(true);
    QTreeWidgetItem* third = child(node, "文件三");
    ASSERT_NE(third, nullptr);
    // TITLE is the last grouping field, so a title node can't grow and must not show an expander.
    EXPECT_EQ(third->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);
    tree(w)->setCurrentItem(third);
    EXPECT_EQ(w->CurrentTable, "D_FILE3");
    EXPECT_EQ(rows(w), QList<int>{3});
    const TJYRec* rec = w->recordOf(third);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->NodeKind, 3);
    EXPECT_EQ(rec->VolumeFlag, 0);
    EXPECT_EQ(rec->NodeId, 3);
    // 检索 searches the file table, within the node's grouping and the fonds.
    QString searched;
    whenModal([&](QWidget* d) {
        auto* dialog = qobject_cast<Tfrm_search*>(d);
        ASSERT_NE(dialog, nullptr);
        // The table name is read before ListAllClick, while the dialog is certainly still open;
        // the check on it follows after trigger() has returned.
        searched = dialog->search().TableName;
        dialog->ListAllClick();
    });
    w->action("act_search")->trigger();
    EXPECT_EQ(searched, "D_FILE3");
    EXPECT_TRUE(grid(w)->logic().Awhere.startsWith("(QZH='001') AND ")) << qPrintable(grid(w)->logic().Awhere);
    EXPECT_EQ(rows(w), QList<int>{3});
    // 加入 from the deep node adds the file.
    add(w, {3});
    EXPECT_EQ(listed(w), QStringList{"3"});
    EXPECT_EQ(w->List().row(0)[kLevelText], "文件");
}

TEST_P(BorrowReg, TheGroupingFieldDialogSavesTheListInOrderAndReplacesTheTablesRows)
{
    groupBy("D_FILE3", {"ND"});
    // The volume table gets a grouping row of its own, which saving for the file table must leave
    // in place.
    groupBy("D_VOL3", {"BGQX"});
    // A field whose name holds another's is a field of its own.
    ASSERT_TRUE(EnsureColumn(s(), "D_FILE3", "FTM", "副题名", 1, 64, true));
    TFrmBorrowReg* w = open();
    ASSERT_NE(w, nullptr);
    // The dialog handler fills these and the checks run after it. ran guards against the dialog
    // never opening, in which case the handler's own checks would be skipped silently.
    QStringList saved, refused, reloaded, afterType;
    bool ran = false;
    whenModal([&](QWidget* d) {
        ran = true;
        EXPECT_EQ(d->windowTitle(), "设置分组字段");
        auto* tv = d->findChild<QTreeWidget*>("TrVw_Sort");
        auto* fields = d->findChild<QTreeWidget*>("LstVw_Field");
        auto* sort = d->findChild<QTreeWidget*>("LstVw_Sort");
        const auto sorted = [&] {
            QStringList out;
            for (int i = 0; i < sort->topLevelItemCount(); ++i)
                out << sort->topLevelItem(i)->text(0) + "/" + sort->topLevelItem(i)->text(1);
            return out;
        };
        // Compares whole captions, so 题名 does not find 副题名. A missing caption records a failure
        // that names it and returns null.
        const auto field = [&](const QString& caption) -> QTreeWidgetItem* {
            for (int i = 0; i < fields->topLevelItemCount(); ++i)
                if (fields->topLevelItem(i)->text(0) == caption)
                    return fields->topLevelItem(i);
            ADD_FAILURE() << qPrintable(caption);
            return nullptr;
        };
        const auto click = [](QWidget* dlg, const char* name) { dlg->findChild<QPushButton*>(name)->click(); };
        QTreeWidgetItem* root = tv->topLevelItem(0);
        ASSERT_EQ(root->text(0), "档案类型列表");
        root->setExpanded(true);
        EXPECT_EQ(captions(root), QStringList({"文书档案", "照片档案"}));
        tv->setCurrentItem(child(child(root, "文书档案"), "文件"));
        EXPECT_EQ(sorted(), QStringList{"年度/升序"});
        EXPECT_TRUE(field("条码号") != nullptr);
        // Five double clicks add three fields: 年度 is in the list from the start and 保管期限 comes
        // twice, and a field already listed is not added again.
        for (const char* c : {"保管期限", "副题名", "题名", "年度", "保管期限"})
            emit fields->itemDoubleClicked(field(c), 0);
        refused = sorted();
        // 副题名 goes again; 题名 up before 保管期限; the first item stays first.
        emit sort->itemDoubleClicked(sort->topLevelItem(2), 0);
        // Removing 副题名 left 年度, 保管期限, 题名. Moving index 2 up gives 年度, 题名, 保管期限. The first item
        // can't go higher, so its first Btn_Prior does nothing; Btn_Next and Btn_Prior then move
        // it down and back, because the selection follows the item.
        sort->setCurrentItem(sort->topLevelItem(2));
        click(d, "Btn_Prior");
        sort->setCurrentItem(sort->topLevelItem(0));
        click(d, "Btn_Prior");
        click(d, "Btn_Next");
        click(d, "Btn_Prior");
        saved = sorted();
        prompter.clear();
        click(d, "Btn_Save");
        EXPECT_EQ(prompter.texts(), QStringList{"设置成功！"});
        // A type node names no table: 保存 changes nothing then.
        tv->setCurrentItem(child(root, "照片档案"));
        afterType = sorted();
        click(d, "Btn_Save");
        // Collapsed and expanded, the root reads the types again.
        run("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) VALUES(9,9,'声像档案',0,0,0,0,0)");
        addRoleRight(kRole, 99999, 0, 9);
        root->setExpanded(false);
        // Collapsing drops the children so that they are read afresh. The indicator has to be
        // forced then, or a root without children could no longer be opened by the user.
        EXPECT_EQ(root->childCount(), 0);
        EXPECT_EQ(root->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        root->setExpanded(true);
        reloaded = captions(root);
        click(d, "Btn_Cancel");
    });
    w->action("act_NodeConfig")->trigger();
    ASSERT_TRUE(ran);
    EXPECT_EQ(refused, QStringList({"年度/升序", "保管期限/升序", "副题名/升序", "题名/升序"}));
    EXPECT_EQ(saved, QStringList({"年度/升序", "题名/升序", "保管期限/升序"}));
    EXPECT_TRUE(afterType.isEmpty());
    EXPECT_EQ(reloaded, QStringList({"文书档案", "照片档案", "声像档案"}));
    Query q(db());
    ASSERT_TRUE(q.open("SELECT FIELDNAME,BZONE,PXFS FROM S_BORROWMLS WHERE TBLNAME='D_FILE3' ORDER BY DID"));
    QStringList rowsSaved;
    // The dialog's captions are stored as field names, the position counts from 1 in BZONE, and 升序
    // becomes ASC. Padding is trimmed before the comparison.
    for (; !q.eof(); q.next())
        rowsSaved << q.text("FIELDNAME").trimmed() + ":" + q.text("BZONE").trimmed() + ":" + q.text("PXFS").trimmed();
    EXPECT_EQ(rowsSaved, QStringList({"ND:1:ASC", "TITLE:2:ASC", "BGQX:3:ASC"}));
    EXPECT_EQ(count("S_BORROWMLS", "TBLNAME='D_VOL3'"), 1);
    // The distinct numbers of the table's rows.
    EXPECT_EQ(count("S_BORROWMLS"), int(dids("SELECT DISTINCT DID FROM S_BORROWMLS").size()));
}

TEST_P(BorrowReg, AFailingGroupingSaveKeepsTheOldRows)
{
    groupBy("D_FILE3", {"ND"});
    // The second of the two new rows fails, so the save has to undo the first one as well as the
    // removal of the old row.
    failOn("INSERT", "S_BORROWMLS", "NEW.BZONE='2'");
    EXPECT_EQ(SaveGroupingFields(s(), "D_FILE3", {{"保管期限", "升序"}, {"题名", "升序"}}), -1);
    // The row is looked up by its field name, because a count of one alone would also fit a single
    // new row that stayed behind.
    EXPECT_EQ(dids("SELECT DID FROM S_BORROWMLS WHERE TBLNAME='D_FILE3' AND FIELDNAME='ND'").size(), 1);
    EXPECT_EQ(count("S_BORROWMLS"), 1);
    // A caption the catalogue does not know replaces nothing either.
    EXPECT_EQ(SaveGroupingFields(s(), "D_FILE3", {{"没有的字段", "升序"}}), -1);
    EXPECT_EQ(count("S_BORROWMLS"), 1);
    // An empty list clears the table's rows.
    EXPECT_EQ(SaveGroupingFields(s(), "D_FILE3", {}), 0);
    EXPECT_EQ(count("S_BORROWMLS"), 0);
}

TEST_P(BorrowReg, AGroupingFieldOutsideTheCatalogueMakesNoNodes)
{
    // The field's name is no catalogued column: it never enters a statement.
    groupBy("D_FILE3", {"ND; DROP TABLE D_FILE3"});
    TFrmBorrowReg* w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidgetItem* files = choose(w, {"文书档案", "文件"});
    files->setExpanded(true);
    EXPECT_EQ(files->childCount(), 0);
    // The odd name is treated as an unknown field, so the level stays childless and the table
    // keeps its records.
    EXPECT_GT(count("D_FILE3"), 0);
    // A value holding a quote is a literal of the condition.
    groupBy("D_FILE3", {"TMH"});
    w = open();
    files = choose(w, {"文书档案", "文件"});
    files->setExpanded(true);
    tree(w)->setCurrentItem(child(files, "1'2"));
    EXPECT_EQ(rows(w), QList<int>{24});
}

TEST_P(BorrowReg, TheMouseMarksListRowsThatCancelRemoves)
{
    TFrmBorrowReg* w = open();
    ASSERT_NE(w, nullptr);
    QTableWidget* l = list(w);
    // The empty list: its one empty row under the headers.
    ASSERT_EQ(l->rowCount(), 1);
    EXPECT_EQ(l->horizontalHeaderItem(1)->text(), "序号");
    EXPECT_EQ(l->horizontalHeaderItem(7)->text(), "案卷或文件号");
    EXPECT_EQ(l->columnWidth(0), 10);
    choose(w, {"文书档案", "文件"});
    add(w, {1, 3, kF});
    ASSERT_EQ(listed(w), QStringList({"1", "3", "21"}));
    // The position is worked out at each use, since the rows can move when the list changes.
    const auto at = [&](int row) { return l->visualItemRect(l->item(row, 1)).center(); };
    const auto clickRow = [&](int row, Qt::KeyboardModifiers mods) {
        // Only a button release is sent, and a release does not move the current cell, so the row
        // is selected beforehand. Without this the window would act on whichever row was current.
        l->setCurrentCell(row, 1, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        mouse(l->viewport(), QEvent::MouseButtonRelease, at(row), Qt::NoButton, mods);
        QApplication::processEvents();
    };
    const auto marked = [&] {
        QList<int> out;
        for (int r = 0; r < w->List().rowCount(); ++r)
            if (w->List().isMarked(r))
                out << r;
        return out;
    };
    // A plain click marks its row; a click with Ctrl adds a row and keeps the earlier marks.
    clickRow(0, Qt::NoModifier);
    EXPECT_EQ(marked(), QList<int>{0});
    clickRow(2, Qt::ControlModifier);
    EXPECT_EQ(marked(), QList<int>({0, 2}));
    // Marked rows are painted in the mark colour.
    l->setCurrentCell(1, 1);
    const QImage shot = l->viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(at(2) + QPoint(0, 6)), QColor(165, 165, 210));
    EXPECT_NE(shot.pixelColor(at(1) + QPoint(0, 6)), QColor(165, 165, 210));
    // 取消 removes the marked rows and numbers the rest from 1.
    w->findChild<QPushButton*>("btnCancel")->click();
    EXPECT_EQ(listed(w), QStringList{"3"});
    EXPECT_EQ(l->item(0, 1)->text(), "1");
    EXPECT_EQ(marked(), QList<int>{});
    // 取消 of the only row empties it.
    l->setCurrentCell(0, 1);
    w->findChild<QPushButton*>("btnCancel")->click();
    EXPECT_TRUE(w->List().isEmpty());
    EXPECT_EQ(l->rowCount(), 1);
}

// The TEST_P bodies above run only through this instantiation, which supplies their parameter.
PELOR_BOTH_BACKENDS(BorrowReg);
