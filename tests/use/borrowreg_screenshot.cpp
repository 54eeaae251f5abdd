// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of 借阅登记 with its tree, a grouped file level's grid and a filled borrow list, and of
// 设置分组字段 on a file level, for people to look at (not a test): written into the folder named
// by PELOR_SCREENSHOT_DIR, or the current folder.
#include "registration_fixture.h"
#include "controls/forms/TROVGrid.h"
#include "use/forms/TFrmBorrowReg.h"
#include "use/forms/TFrm_NodeConfig.h"

#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

class RegistrationPictures : public RegistrationDb {};

QTreeWidgetItem* child(QTreeWidgetItem* parent, const QString& caption)
{
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (parent->child(i)->text(0) == caption)
            return parent->child(i);
    return nullptr;
}

}  // namespace

TEST_P(RegistrationPictures, TheWindowAndTheGroupingDialog)
{
    if (isPostgres())
        GTEST_SKIP() << "one picture of each";
    const QDir dir(qEnvironmentVariable("PELOR_SCREENSHOT_DIR", QDir::currentPath()));
    groupBy("D_FILE3", {"ND", "BGQX"});
    TFrmBorrowReg window(s(), nullptr, "借阅登记");
    window.resize(1100, 680);
    window.show();
    auto* tree = window.findChild<QTreeWidget*>("TVBorrowReg");
    QTreeWidgetItem* fonds = tree->topLevelItem(0);
    fonds->setExpanded(true);
    QTreeWidgetItem* type = child(fonds, "文书档案");
    type->setExpanded(true);
    QTreeWidgetItem* files = child(type, "文件");
    files->setExpanded(true);
    QTreeWidgetItem* year = child(files, "2021");
    ASSERT_NE(year, nullptr);
    year->setExpanded(true);
    tree->setCurrentItem(year);
    ArchiveGrid& g = window.findChild<TROVGrid*>("DBGrid1")->logic();
    g.Marks().clear();
    g.Marks().markAll(g.Adq().recordCount());
    window.AddClick();
    EXPECT_FALSE(window.List().isEmpty());
    EXPECT_TRUE(window.grab().save(dir.filePath("borrowreg_window.png")));

    TFrm_NodeConfig dialog(s());
    auto* tv = dialog.findChild<QTreeWidget*>("TrVw_Sort");
    QTreeWidgetItem* root = tv->topLevelItem(0);
    root->setExpanded(true);
    tv->setCurrentItem(child(child(root, "文书档案"), "文件"));
    dialog.show();
    EXPECT_TRUE(dialog.grab().save(dir.filePath("borrowreg_grouping.png")));
}

PELOR_BOTH_BACKENDS(RegistrationPictures);
