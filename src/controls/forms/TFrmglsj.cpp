// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFrmglsj.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace pelor {

// Lets the user pair one import column with one parent column. FillLists loads the two choices and
// resets the pair, Button1Click writes the pair into the third list as text, and the other two
// buttons close the dialog with different results. The caller then reads mapping(), which depends
// on that result.
TFrmglsj::TFrmglsj(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frmglsj"));
    setWindowTitle(QStringLiteral("设置档案数据关联对应关系"));
    auto* grid = new QGridLayout(this);
    auto list = [&](QListWidget*& box, const char* name, const char* caption, int column) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        box = new QListWidget(this);
        box->setObjectName(QString::fromUtf8(name));
        grid->addWidget(label, 0, column);
        grid->addWidget(box, 1, column);
    };
    list(ListBox1, "ListBox1", "导入数据的字段列表", 0);
    list(ListBox2, "ListBox2", "上级数据的字段列表", 1);
    list(ListBox3, "ListBox3", "与上级字段对应关系", 2);
    auto* buttons = new QHBoxLayout;
    auto button = [&](QPushButton*& b, const char* name, const char* text) {
        b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromUtf8(name));
        // Keeps Enter from pressing one of these buttons by accident, as dialog buttons otherwise
        // react to it.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    };
    button(Button1, "Button1", "加入");
    button(Button2, "Button2", "对应");
    button(Button3, "Button3", "不对应");
    grid->addLayout(buttons, 2, 0, 1, 3);
    // Stays disabled until Button1Click has put a pair in the third list.
    Button2->setEnabled(false);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(1); });
    connect(Button3, &QPushButton::clicked, this, [this] { done(2); });
    resize(560, 360);
}

void TFrmglsj::FillLists(const QStringList& importColumns, const QStringList& parentColumns)
{
    ListBox1->clear();
    ListBox1->addItems(importColumns);
    ListBox2->clear();
    ListBox2->addItems(parentColumns);
    ListBox3->clear();
    // The third list was just emptied, so there is no pair left to confirm.
    Button2->setEnabled(false);
}

void TFrmglsj::Button1Click()
{
    const QListWidgetItem* a = ListBox1->currentItem();
    const QListWidgetItem* b = ListBox2->currentItem();
    // One chosen side is enough; the other is left empty. "A" and "B" give "A=B", "A" alone gives
    // "A=".
    if (!a && !b)
        return;
    // The list holds at most one pair, and a new one replaces the old.
    ListBox3->clear();
    ListBox3->addItem((a ? a->text() : QString()) + QLatin1Char('=') + (b ? b->text() : QString()));
    Button2->setEnabled(true);
}

QString TFrmglsj::mapping() const
{
    // The pair may still be in the list after closing with result 2 or cancelling, so the result
    // is checked first.
    return result() == 1 && ListBox3->count() > 0 ? ListBox3->item(0)->text() : QString();
}

}  // namespace pelor
