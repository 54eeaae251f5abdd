// SPDX-License-Identifier: GPL-3.0-or-later
// The form "收发文立卷" opened from its navigation item: the library tree, entries dragged into
// the list and removed by a double click, the button's state, and 组卷 through the forming dialog
// cancelled once and then run.
#include "collection/forms/CollectionModules.h"
#include "collection/forms/Tfrm_LjData.h"
#include "collection/forms/Tfrm_makejuan.h"
#include "controls/forms/TROVGrid.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "filing_fixture.h"
#include "support/ModalHelpers.h"

#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using namespace pelor;
using namespace pelor::test;

namespace {

// The registry call needs a host argument. This one has no window and turns down docking, which is
// enough here because the form opens as a modal window of its own.
class NoHost : public ModuleHost {
public:
    QObject* CurrentModule() const override { return nullptr; }
    void FreeCurrentModule() override {}
    bool DockModule(QObject*, QObject*, const ModuleDockOptions&) override { return false; }
    void CloseModule(QObject*) override {}
    QObject* WindowObject() override { return nullptr; }
};

// Gives the first item with that caption, or null when there is none. The result points into the
// navigation table rather than to a copy, so it must not outlive that table.
const NavItemDef* navItem(const QString& caption)
{
    for (const NavPanelDef& panel : NavigationTable())
        for (const NavItemDef& item : panel.items)
            if (item.caption == caption)
                return &item;
    return nullptr;
}

// Acts on the first shown top-level window of the class once it is there.
template <typename W>
void whenShown(std::function<void(W*)> act)
{
    // Looks again each 10 ms until a visible window of the class turns up. It has to be armed
    // before the click that opens the dialog, because that click does not return while the dialog
    // runs.
    QTimer::singleShot(10, [act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<W*>(w); found && found->isVisible()) {
                // Returns without arming the timer again, so one call serves one dialog. A second
                // dialog needs a second whenShown.
                act(found);
                return;
            }
        whenShown<W>(act);
    });
}

// Drags the tree node onto the list as the mouse does: its item data dropped on the viewport.
void drop(Tfrm_LjData* form, QTreeWidgetItem* node)
{
    // The drag data is taken from the tree's current index, so the node must become current first.
    form->tree()->setCurrentItem(node);
    // mimeData() hands over a new object. The events below merely borrow the pointer, so it has to
    // live until both have been sent.
    std::unique_ptr<QMimeData> mime(form->tree()->model()->mimeData({form->tree()->currentIndex()}));
    QWidget* target = form->list()->viewport();
    const QPoint at = target->rect().center();
    // Qt gives a drop to a widget that has accepted the drag, so the enter event goes first.
    QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    QDropEvent dropped(QPointF(at), Qt::CopyAction, mime.get(), Qt::LeftButton, {});
    QApplication::sendEvent(target, &dropped);
}

// One text per row in list order, the table and the category joined by a slash, for instance
// "收文/收发文".
QStringList listed(Tfrm_LjData* form)
{
    QStringList out;
    for (int i = 0; i < form->list()->topLevelItemCount(); ++i)
        out << form->list()->topLevelItem(i)->text(0) + "/" + form->list()->topLevelItem(i)->text(1);
    return out;
}

// Searches child nodes as well as roots, and whole captions: "收文" does not match "收文一". Null when
// nothing is found.
QTreeWidgetItem* node(QTreeWidget* tree, const QString& caption)
{
    const auto found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

using FilingForm = FilingDb;

}  // namespace

TEST_P(FilingForm, TheNavigationItemOpensTheFormThatFilesTheListedLibraries)
{
    libRow(1, "甲");
    libRow(2, "乙");
    const NavItemDef* item = navItem("文件立卷");
    ASSERT_NE(item, nullptr);
    ModuleRegistry registry;
    RegisterCollectionModules(registry);
    ASSERT_TRUE(registry.Has(item->entry));

    // Collects captions and counts in the order of the steps, so the single comparison after the
    // form has closed checks both their content and their order.
    QStringList seen;
    bool openAfterCancel = false;
    bool modal = false;
    // Set up before the registry call, which returns after the modal form has closed. A failed
    // ASSERT in here leaves the lambda alone, and the checks after the call still run.
    whenModal([&](QWidget* w) {
        auto* form = qobject_cast<Tfrm_LjData*>(w);
        ASSERT_NE(form, nullptr);
        modal = form->isModal();
        seen << form->windowTitle() << form->findChild<QLabel*>("Label3")->text();
        for (QGroupBox* box : form->findChildren<QGroupBox*>())
            seen << box->title();
        seen << form->list()->headerItem()->text(0) + "|" + form->list()->headerItem()->text(1);
        QTreeWidget* tree = form->tree();
        // Writes each root with its children in one text, such as "收文:收文一,收文二".
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QStringList children;
            for (int c = 0; c < tree->topLevelItem(i)->childCount(); ++c)
                children << tree->topLevelItem(i)->child(c)->text(0);
            seen << tree->topLevelItem(i)->text(0) + ":" + children.join(',');
        }
        auto* combo = form->findChild<QComboBox*>("Cmbx_VolFile");
        auto* button = form->findChild<QPushButton*>("btn1");
        seen << QString::number(combo->count()) << button->text() << form->findChild<QPushButton*>("btn2")->text();
        EXPECT_FALSE(button->isEnabled());

        drop(form, node(tree, "收文"));
        drop(form, node(tree, "收文一"));    // its root is listed
        drop(form, node(tree, "其它文件"));  // no table of its own
        drop(form, node(tree, "发文一"));
        // Two of the four drops are taken. A root is listed by its own caption, a child with its
        // root's caption in front: "发文-发文一".
        EXPECT_EQ(listed(form), (QStringList{"收文/收发文", "发文-发文一/收发文"}));
        EXPECT_FALSE(button->isEnabled()) << "no type chosen";
        combo->setCurrentIndex(combo->findText("文书档案"));
        EXPECT_TRUE(button->isEnabled());
        const QByteArray shot = qgetenv("PELOR_SCREENSHOT");
        // Saved on one of the two databases, so the second run does not overwrite the picture.
        if (!shot.isEmpty() && !isPostgres())
            form->grab().save(QString::fromUtf8(shot));

        // A double click removes the entry; an empty list disables 组卷.
        for (int i = 0; i < 2; ++i) {
            // The remaining row moves up after a removal, so the top row and its position are read
            // afresh in both rounds.
            QTreeWidgetItem* first = form->list()->topLevelItem(0);
            const QPoint at = form->list()->visualItemRect(first).center();
            QTest::mouseClick(form->list()->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(form->list()->viewport(), Qt::LeftButton, {}, at);
        }
        EXPECT_TRUE(listed(form).isEmpty());
        EXPECT_FALSE(button->isEnabled());
        drop(form, node(tree, "收文"));
        // The type chosen above is still set, so one entry in the list is enough to enable the
        // button again.
        ASSERT_TRUE(button->isEnabled());

        // The forming dialog shows only this filing's copies; leaving it undoes the filing.
        whenShown<Tfrm_makejuan>([&](Tfrm_makejuan* dialog) {
            // Expected to be 2, one for each library row inserted at the start.
            seen << QString::number(dialog->grid()->logic().Adq().recordCount());
            dialog->findChild<QAction*>("Tc")->trigger();
        });
        // The click comes back once the dialog has been left, so the next two lines see the state
        // after the cancel: the form still open and no row in D_FILE3.
        button->click();
        openAfterCancel = form->isVisible();
        seen << QString::number(count("D_FILE3"));
        whenShown<Tfrm_makejuan>([&](Tfrm_makejuan* dialog) { dialog->findChild<QAction*>("zujuan")->trigger(); });
        button->click();
    });
    NoHost host;
    ASSERT_TRUE(registry.Call(item->entry, s(), host, item->entryArgument()));
    EXPECT_TRUE(modal);
    EXPECT_EQ(seen, (QStringList{"收发文立卷", "收发文自动组卷时：选择收发文数据范围与档案类型", "收发文文件列表：", "选择结果：",
                                 "选择的数据表|类别", "收文:收文一,收文二", "发文:发文一", "其它文件:其它一", "2", "组卷", "退出",
                                 "2", "0"}));
    EXPECT_TRUE(openAfterCancel);
    // The first text belongs to the cancelled filing, the second to the completed one.
    EXPECT_EQ(prompter.texts(), (QStringList{"组卷失败！", "文件立卷成功！"}));
    EXPECT_EQ(libStates(), (QStringList{"1|0", "1|0"}));
    // A PID above 0 shows that both copies hang under a parent row.
    EXPECT_EQ(count("D_FILE3", "ATTR=1 AND PID>0"), 2);
}

PELOR_BOTH_BACKENDS(FilingForm);
