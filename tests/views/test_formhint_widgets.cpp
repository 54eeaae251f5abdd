// SPDX-License-Identifier: GPL-3.0-or-later
// The special edits on a shown form: the help cursor, the classification picker window, Return
// in 分类号 and a double click in 主题词.
#include "controls/forms/Tf_FlbQuery.h"
#include "hint_fixture.h"
#include "support/ModalHelpers.h"
#include "views/forms/TVFMForm.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::views;
using namespace pelor::test;

namespace {

using FormHintWidgets = FormHints;

TEST_P(FormHintWidgets, DoubleClicksAndReturnFillTheSpecialEdits)
{
    addConnector(1, QStringLiteral("-"));
    addWord(10, 3, QStringLiteral("档案"));
    addTerm(QStringLiteral("档案"));
    addTerm(QStringLiteral("工作"));
    loader->ClassPicker = nullptr;  // the form's own picker window
    TVFMForm panel;
    panel.resize(300, 300);
    panel.attach(*loader);
    form();
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    auto* flh = panel.findChild<QLineEdit*>(QStringLiteral("Edt_FLH"));
    auto* flname = panel.findChild<QLineEdit*>(QStringLiteral("Edt_FLNAME"));
    auto* ztc = panel.findChild<QLineEdit*>(QStringLiteral("Edt_ZTC"));
    auto* title = panel.findChild<QLineEdit*>(QStringLiteral("Edt_TITLE"));
    ASSERT_TRUE(flh && flname && ztc && title);
    EXPECT_EQ(flh->cursor().shape(), Qt::WhatsThisCursor);
    EXPECT_EQ(flh->toolTip(), QStringLiteral("双击选取分类号,回车自动索引分类号"));
    EXPECT_NE(title->cursor().shape(), Qt::WhatsThisCursor);

    // The picker: the second level under A is chosen.
    QString caption;
    whenModal([&](QWidget* w) {
        auto* picker = qobject_cast<Tf_FlbQuery*>(w);
        ASSERT_TRUE(picker);
        caption = picker->windowTitle();
        QTreeWidgetItem* a = picker->tree()->topLevelItem(0);
        ASSERT_TRUE(a && a->childCount() == 1);
        picker->tree()->setCurrentItem(a->child(0));
        picker->Btn_OKClick();
    });
    QTest::mouseDClick(flh, Qt::LeftButton);
    EXPECT_EQ(caption, QStringLiteral("选择分类"));
    EXPECT_EQ(flh->text(), QStringLiteral("A-A1"));
    EXPECT_EQ(flname->text(), QStringLiteral("甲一"));

    // Return in 分类号 indexes the class from the title.
    loader->TextTyped(&ctl(QStringLiteral("EDT_题名")), QStringLiteral("档案工作"));
    title->setText(QStringLiteral("档案工作"));
    flh->setFocus();
    QTest::keyClick(flh, Qt::Key_Return);
    EXPECT_EQ(flh->text(), QStringLiteral("A-A1A11"));
    EXPECT_EQ(flname->text(), QStringLiteral("甲一一"));

    QTest::mouseDClick(ztc, Qt::LeftButton);
    EXPECT_EQ(ztc->text(), QStringLiteral("档案 工作 "));
}

PELOR_BOTH_BACKENDS(FormHintWidgets);

}  // namespace
