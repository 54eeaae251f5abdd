// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue_fixture.h"
#include "controls/forms/TPelorDicFrm.h"
#include "controls/forms/TfrmCopyNode.h"
#include "controls/forms/tPeLorDicTree.h"
#include "support/ModalHelpers.h"

#include <QAction>
#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

// One recorded OnRovChange emission. The SetUp lambda fills it by position from the signal's
// arguments, so the field order must follow the signal: four neighbouring strings would swap
// without a compile error.
struct RovChange {
    QString showMode, table, where, qzh;
    int libCode = 0;
};
// One recorded OnRovUpdate emission, filled by position as well. Here the library code comes
// first, unlike in RovChange.
struct RovUpdate {
    int libCode = 0;
    QString table, detail, operation, qzh;
};

// Seeds a small node table and a tree widget on top of it, then records what the tree signals.
// Nodes 5, 6, 8 and 14 hang under fonds node 1, and 8 leads to 11 and then 12. That makes nine
// rows with 14 as the highest id, and the tests rely on both numbers for expected counts and for
// the ids of new nodes.
class CatalogueTree : public CatalogueDb {
protected:
    void SetUp() override
    {
        CatalogueDb::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be checked again here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Type 7 is the one type row. Node 14 below refers to type 9, which has no row, and so
        // stands for a node whose type is gone.
        addType(7, "年度档案", 0, 0);
        defineYearTable();
        addFonds(1, "001", "一号");
        addFonds(2, "002", "二号");
        addFonds(3, "003", "三号");
        addNode(1, 0, "001", kJdsxFonds, -1, "一号全宗");
        addNode(2, 0, "002", kJdsxFonds, -1, "二号全宗");
        // The blanks around the title check trimming on display, and the empty fonds number checks
        // how a node of no fonds passes the Qzh filter.
        addNode(3, 0, "", kJdsxClass, -1, " 公共 ");
        addNode(5, 1, "001", kJdsxClass, -1, "五");
        addNode(6, 1, "001", kJdsxClass, -1, "六");
        addNode(8, 1, "001", kJdsxArchive, 7, "年度");
        // Nodes 11 and 12 carry one condition apiece, so picking 12 shows how a parent's condition
        // is joined to its own.
        addNode(11, 8, "001", kJdsxData, 7, "秘密", "D_FILE7.MJ='秘密'");
        addNode(12, 11, "001", kJdsxData, 7, "二〇二〇", "D_FILE7.ND='2020'");
        addNode(14, 1, "001", kJdsxArchive, 9, "已删类型");
        // The third argument is a record added to the node's list, the fourth a record taken out,
        // and -1 leaves that side unused. These two rows give "DID not in (40)" and "DID in (41)".
        addListRow(1, 12, -1, 40);
        addListRow(2, 12, 41, -1);
        tree = std::make_unique<tPeLorDicTree>();
        tree->setConnecttion(&s());
        tree->UserDid = 1;
        tree->HasMenu = true;
        // The receiver runs directly inside the signal, so what it writes to StatusWhere is in
        // place when the tree goes on after the emission.
        QObject::connect(tree.get(), &tPeLorDicTree::OnRovChange, [this](auto mode, auto table, auto where,
                                                                         auto qzh, int lib) {
            changes.append({mode, table, where, qzh, lib});
            // Puts the page's own condition back on each emission, as the tree extends StatusWhere
            // with the node's condition. Without this the conditions of successive picks would
            // pile up. It reads the member, so a test can change base before it selects.
            tree->StatusWhere = base;
        });
        QObject::connect(tree.get(), &tPeLorDicTree::OnRovUpdate,
                         [this](int lib, auto table, auto detail, auto op, auto qzh) {
                             updates.append({lib, table, detail, op, qzh});
                         });
    }
    void TearDown() override
    {
        // The tree was given the address of s(), so it goes before the base fixture tears down.
        // After a skipped SetUp the pointer is still null and reset does nothing.
        tree.reset();
        CatalogueDb::TearDown();
    }
    // Walks the loaded items depth first and gives null when the node is not in the tree yet. The
    // hasRec test comes first because placeholder items carry no record. Look nodes up again after
    // a reload instead of keeping the pointer.
    QTreeWidgetItem* find(int did)
    {
        for (QTreeWidgetItemIterator it(tree.get()); *it; ++it)
            if (tPeLorDicTree::hasRec(*it) && tPeLorDicTree::recOf(*it).DID == did)
                return *it;
        return nullptr;
    }
    QStringList texts(QTreeWidgetItem* parent)
    {
        QStringList out;
        for (int i = 0; i < parent->childCount(); ++i)
            out << parent->child(i)->text(0);
        return out;
    }
    // A failed ASSERT leaves this helper but not the calling test, and it needs a void return
    // type. The same holds for select().
    void loadAndExpandFonds1()
    {
        tree->LoadTree();
        QTreeWidgetItem* fonds = find(1);
        ASSERT_TRUE(fonds);
        tree->ExpandFondsNode(fonds);
    }
    // Goes through the current item, as a user's pick would, so it can raise OnRovChange and
    // append to changes.
    void select(int did)
    {
        QTreeWidgetItem* n = find(did);
        ASSERT_TRUE(n) << did;
        tree->setCurrentItem(n);
    }

    std::unique_ptr<tPeLorDicTree> tree;
    QList<RovChange> changes;
    QList<RovUpdate> updates;
    QString base = "STATUS=0 AND QZH='001'";
};

}  // namespace

TEST_P(CatalogueTree, LoadsTopLevelLazilyAndExpandsAFonds)
{
    // With the list form of the filter, fonds 002 drops out while the node of no fonds stays. The
    // plain "001" further down leaves one top-level node.
    tree->Qzh = ",001,";
    tree->LoadTree();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem* fonds = tree->topLevelItem(0);
    EXPECT_EQ(fonds->text(0), "一号全宗");
    EXPECT_EQ(tree->topLevelItem(1)->text(0), "公共");
    EXPECT_EQ(fonds->data(0, TreeImageRole).toInt(), 0);
    EXPECT_EQ(fonds->data(0, TreeSelectedImageRole).toInt(), 1);
    // A fonds starts with one placeholder child that has no record, which lets it show as
    // expandable before its children are read.
    ASSERT_EQ(fonds->childCount(), 1);
    EXPECT_EQ(fonds->child(0)->text(0), "temp");
    EXPECT_FALSE(tPeLorDicTree::hasRec(fonds->child(0)));
    // takeChild hands ownership to the caller, hence the delete. Other tests expand with the
    // placeholder still there, so expansion has to work from both states.
    delete fonds->takeChild(0);
    tree->ExpandFondsNode(fonds);
    EXPECT_EQ(texts(fonds), (QStringList{"五", "六", "年度", "已删类型"}));
    // Node 12 lies three levels below the fonds, yet one expansion is enough to find it: the whole
    // subtree is loaded at once.
    QTreeWidgetItem* data = find(12);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->parent(), find(11));
    EXPECT_EQ(data->data(0, TreeImageRole).toInt(), 7);
    EXPECT_EQ(find(8)->data(0, TreeImageRole).toInt(), 4);

    tree->Qzh = "001";
    tree->LoadTree();
    EXPECT_EQ(tree->topLevelItemCount(), 1);
}

TEST_P(CatalogueTree, PickingANodeTellsThePageItsTableAndCondition)
{
    loadAndExpandFonds1();
    tree->StatusWhere = base;
    select(12);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0].showMode, "00");
    EXPECT_EQ(changes[0].table, "D_File7");
    // Node 12's own condition comes first, then its list rows: record 40 is taken out and 41 let
    // in. The condition of parent 11 is joined last with "and", outside the brackets, so it also
    // limits the records let in by the list.
    EXPECT_EQ(changes[0].where,
              "((1=1 AND D_FILE7.ND='2020') AND (DID not in (40)) OR (DID in (41))) and (D_FILE7.MJ='秘密')");
    EXPECT_EQ(changes[0].qzh, "001");
    EXPECT_EQ(changes[0].libCode, 7);
    // The handler had reset StatusWhere to base during the signal, so this shows that the tree
    // appends after emitting.
    EXPECT_EQ(tree->StatusWhere, base + " and " + changes[0].where);
    // Nodes without an archive type, or of a type that is gone, raise nothing.
    select(1);
    select(5);
    select(14);
    EXPECT_EQ(changes.size(), 1);
    select(8);
    EXPECT_EQ(changes.size(), 2);
    // Node 8 has no condition of its own, and "(1=1)" keeps the text valid when it is appended
    // with "and".
    EXPECT_EQ(changes[1].where, "(1=1)");
}

TEST_P(CatalogueTree, AnUnknownVariantShowsTheOpenError)
{
    tree->Datatype = "2";
    tree->LoadTree();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    // Comparing the whole list also proves that the message came once.
    EXPECT_EQ(prompter.texts(), QStringList{"目录树信息库打开错!"});
    EXPECT_EQ(prompter.shown().at(0).caption, "提示");
}

TEST_P(CatalogueTree, MenuItemsAndTheirStates)
{
    loadAndExpandFonds1();
    QStringList items;
    for (QAction* a : tree->popupMenu()->actions())
        items << (a->isSeparator() ? QString("-") : a->text());
    EXPECT_EQ(items, (QStringList{"添加节点", "添加子节点", "-", "编辑节点", "删除节点", "上移节点", "下移节点", "-",
                                  "复制节点", "复制全宗节点", "粘贴节点", "-", "属性"}));
    select(5);
    // Item states depend on the selected node and are worked out here, so this must be called
    // after select(). No menu is opened.
    tree->PopupMenuPopup();
    EXPECT_TRUE(tree->menuItem("复制节点")->isEnabled());
    EXPECT_FALSE(tree->menuItem("复制全宗节点")->isEnabled());
    // Nothing has been copied yet, so there is nothing to paste.
    EXPECT_FALSE(tree->menuItem("粘贴节点")->isEnabled());
    select(1);
    tree->PopupMenuPopup();
    EXPECT_FALSE(tree->menuItem("复制节点")->isEnabled());
    EXPECT_TRUE(tree->menuItem("复制全宗节点")->isEnabled());
    EXPECT_TRUE(tree->menuItem("属性")->isEnabled());
}

TEST_P(CatalogueTree, DeleteRefusesNodesWithChildrenAndTakesDataNodeLists)
{
    tree->LoadTree();
    // The fonds has not been expanded, so its one child is the placeholder. Deletion must be
    // refused all the same.
    select(1);
    tree->DeleteNode();
    EXPECT_EQ(prompter.texts(), QStringList{"该节点下还存在子节点，不能删除！"});
    tree->ExpandFondsNode(find(1));
    select(12);
    prompter.clear();
    // The queued answer declines the confirmation, and the row must survive. The second call
    // accepts it.
    prompter.queueAnswers({false});
    tree->DeleteNode();
    EXPECT_EQ(count("S_MLS", "DID=12"), 1);
    prompter.queueAnswers({true});
    tree->DeleteNode();
    EXPECT_EQ(prompter.texts(), (QStringList{"您确定删除该节点？", "您确定删除该节点？"}));
    EXPECT_EQ(prompter.shown().at(0).caption, "信息");
    EXPECT_EQ(count("S_MLS", "DID=12"), 0);
    // The two list rows seeded for node 12 have to go together with the node.
    EXPECT_EQ(count("S_MLNODE", "PID=12"), 0);
    EXPECT_FALSE(find(12));
    // The refused and the declined attempts raise no update; one entry stands for the one real
    // deletion.
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates[0].detail, "删除数据节点");
    EXPECT_EQ(updates[0].operation, "删除");
    EXPECT_EQ(updates[0].table, "D_File7");
    EXPECT_EQ(updates[0].libCode, 7);
    EXPECT_EQ(updates[0].qzh, "001");
}

TEST_P(CatalogueTree, MovesFollowTheOrderKeys)
{
    loadAndExpandFonds1();
    select(5);
    tree->MoveNodeDown();
    EXPECT_EQ(texts(find(1)), (QStringList{"六", "五", "年度", "已删类型"}));
    tree->MoveNodeUp();
    // Node 5 is first again after the first move up, so this one has nowhere to go and must pass
    // without a message.
    tree->MoveNodeUp();
    EXPECT_EQ(texts(find(1)), (QStringList{"五", "六", "年度", "已删类型"}));
    EXPECT_TRUE(prompter.texts().isEmpty());
    // Reads the order back from the database, which shows that the moves changed stored keys and
    // not just the items on screen.
    tree->LoadTree();
    tree->ExpandFondsNode(find(1));
    EXPECT_EQ(texts(find(1)), (QStringList{"五", "六", "年度", "已删类型"}));
}

TEST_P(CatalogueTree, AddChildThroughTheNodeForm)
{
    loadAndExpandFonds1();
    select(8);
    // Has to be set up before AddChildNode, because the modal form blocks that call until the
    // callback closes it.
    whenModal([](QWidget* w) {
        w->findChild<QLineEdit*>("JDName")->setText("子分类");
        auto* fl = w->findChild<QRadioButton*>("FLRadio");
        EXPECT_TRUE(fl->isEnabled());
        EXPECT_FALSE(w->findChild<QRadioButton*>("DARadio")->isEnabled());
        fl->setChecked(true);
        w->findChild<QPushButton*>("SureBtn")->click();
    });
    tree->AddChildNode();
    // The new id is the highest seeded one plus one: 14 + 1 = 15.
    QTreeWidgetItem* added = find(15);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->parent(), find(8));
    EXPECT_EQ(added->data(0, TreeImageRole).toInt(), 3);
    // The form is given no type here; the child takes 7 from its parent, node 8.
    EXPECT_EQ(rec(15).LIBCODE, 7);
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates[0].detail, "添加新的分类节点");
    EXPECT_EQ(updates[0].table, "D_File7");
    EXPECT_EQ(updates[0].operation, "添加");
}

TEST_P(CatalogueTree, CopyTickedEntriesAndPaste)
{
    loadAndExpandFonds1();
    // Added behind the tree's back, so the tree has to be loaded and expanded again before it
    // knows node 20.
    addNode(20, 8, "001", kJdsxClass, 7, "目标");
    tree->LoadTree();
    tree->ExpandFondsNode(find(1));
    select(8);
    whenModal([](QWidget* w) {
        auto* list = w->findChild<QTreeWidget*>("lstCopyNode");
        // The form offers the direct children of node 8, which are 11 and 20. Ticking the first
        // one brings its child 12 along.
        ASSERT_EQ(list->topLevelItemCount(), 2);
        EXPECT_FALSE(w->findChild<QPushButton*>("btnOK")->isEnabled());
        list->topLevelItem(0)->setCheckState(0, Qt::Checked);
        EXPECT_TRUE(w->findChild<QPushButton*>("btnOK")->isEnabled());
        w->findChild<QPushButton*>("btnOK")->click();
    });
    tree->CopyNode();
    // The data node 11 with its child 12, not the target 20.
    ASSERT_EQ(tree->copyList().size(), 2);
    // Type and kind are those of node 8, where the copy was started, not of the ticked data node.
    EXPECT_EQ(tree->copiedType(), 7);
    EXPECT_EQ(tree->copiedKind(), kJdsxArchive);
    select(8);
    tree->PopupMenuPopup();
    EXPECT_TRUE(tree->menuItem("粘贴节点")->isEnabled());
    tree->PasteNodes();
    QTreeWidgetItem* top = find(21);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->parent(), find(8));
    EXPECT_EQ(top->text(0), "秘密");
    ASSERT_TRUE(find(22));
    EXPECT_EQ(find(22)->parent(), top);
    // Pasted nodes get new ids after 20: 11 becomes 21 and 12 becomes 22. The parent link must be
    // moved to the new id as well, or 22 would hang under the original 11.
    EXPECT_EQ(rec(22).PID, 21);
}

TEST_P(CatalogueTree, PasteStoppedByAnErrorAddsNothingAndSaysWhy)
{
    loadAndExpandFonds1();
    // Makes the insert of the copied node 12 fail while the copy of 11 is still allowed. The DID >
    // 14 part spares the original row, which the PostgreSQL constraint would otherwise reject as
    // soon as it is added.
    if (isPostgres())
        run("ALTER TABLE S_MLS ADD CONSTRAINT no_copy CHECK (NOT (DID > 14 AND JDMC = '二〇二〇'))");
    else
        run("CREATE TRIGGER no_copy BEFORE INSERT ON S_MLS WHEN NEW.DID > 14 AND NEW.JDMC='二〇二〇' "
            "BEGIN SELECT RAISE(ABORT, 'no copy'); END");
    select(8);
    whenModal([](QWidget* w) {
        w->findChild<QCheckBox*>("chkSelectAll")->click();
        w->findChild<QPushButton*>("btnOK")->click();
    });
    tree->CopyNode();
    ASSERT_EQ(tree->copyList().size(), 2);
    const int before = find(8)->childCount();
    tree->PasteNodes();
    // Still the nine seeded rows: a copy of 11 that got in before the failure must not remain.
    EXPECT_EQ(count("S_MLS"), 9);
    EXPECT_EQ(find(8)->childCount(), before);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown().at(0).icon, BoxIcon::Stop);
    EXPECT_FALSE(prompter.shown().at(0).text.isEmpty());
}

TEST_P(CatalogueTree, CopyFondsKeepsTheFormOpenOnAUsedFonds)
{
    loadAndExpandFonds1();
    select(1);
    // Counts how far the callback got. If it never ran, its checks would be passed over in
    // silence.
    int attempts = 0;
    whenModal([&](QWidget* w) {
        auto* fonds = w->findChild<QComboBox*>("QzComb");
        EXPECT_TRUE(w->findChild<QWidget*>("QZPanel")->isVisible());
        ASSERT_EQ(fonds->count(), 3);
        w->findChild<QLineEdit*>("JDName")->setText("复制的全宗");
        fonds->setCurrentIndex(1);  // 002 is in use
        w->findChild<QPushButton*>("SureBtn")->click();
        ++attempts;
        EXPECT_TRUE(w->isVisible());
        fonds->setCurrentIndex(2);
        w->findChild<QPushButton*>("SureBtn")->click();
        ++attempts;
    });
    tree->CopyFondsNode();
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(prompter.texts(), QStringList{"您复制生成的全宗已经存在，请重新选择全宗！"});
    // Fonds 1 has seven rows: 1, 5, 6, 8, 11, 12 and 14. Node 14 is copied with its type 9
    // although that type has no row.
    EXPECT_EQ(count("S_MLS", "QZH='003'"), 7);
    EXPECT_EQ(count("S_MLS", "QZH='003' AND PID=0"), 1);
    EXPECT_EQ(count("S_MLS", "QZH='003' AND LIBCODE=9"), 1);
    // The form object outlives the call, so the copy mode must be off again before its next use.
    EXPECT_FALSE(tree->nodeForm()->logic().copyFondsMode());
    // Nodes 1, 2 and 3 plus the copied fonds; Qzh is not set here, so no filter applies.
    EXPECT_EQ(tree->topLevelItemCount(), 4);
}

TEST_P(CatalogueTree, PropertiesShowCountsAndRename)
{
    // Under node 12's condition and STATUS=0 just the first row counts: the second differs in its
    // last value and the third in its year. That gives "1 条".
    addYearRow(1, "2020", "秘密", "001", 0);
    addYearRow(2, "2020", "秘密", "001", 1);
    addYearRow(3, "2021", "秘密", "001", 0);
    loadAndExpandFonds1();
    // Must precede select(), since the handler copies base into StatusWhere during the selection.
    base = "STATUS=0";
    select(12);
    whenModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "二〇二〇  属性");
        EXPECT_EQ(w->findChild<QLineEdit*>("edtArchivesProperty")->text(), "数据节点");
        EXPECT_EQ(w->findChild<QLineEdit*>("edtArchivesFonts")->text(), "一号");
        EXPECT_EQ(w->findChild<QLineEdit*>("edtFileNum")->text(), "1 条");
        EXPECT_EQ(w->findChild<QLineEdit*>("edtProjNum")->text(), "0 条");
        EXPECT_FALSE(w->findChild<QLineEdit*>("EdtBz")->isHidden());
        auto* ok = w->findChild<QPushButton*>("btnOK");
        EXPECT_FALSE(ok->isEnabled());
        w->findChild<QLineEdit*>("edtArchivesName")->setText("A, B 类");
        EXPECT_TRUE(ok->isEnabled());
        ok->click();
    });
    tree->ShowNodeProperties();
    // The comma and the blank in the new name have to reach the database unchanged.
    EXPECT_EQ(rec(12).JDMC, "A, B 类");
    EXPECT_EQ(find(12)->text(0), "A, B 类");

    select(5);
    whenModal([](QWidget* w) {
        // Node 5 has no archive type, so there is no table to count in and the field stays empty.
        EXPECT_EQ(w->findChild<QLineEdit*>("edtFileNum")->text(), "");
        EXPECT_TRUE(w->findChild<QLineEdit*>("EdtBz")->isHidden());
        w->findChild<QPushButton*>("btnCancle")->click();
    });
    tree->ShowNodeProperties();
}

PELOR_BOTH_BACKENDS(CatalogueTree);
