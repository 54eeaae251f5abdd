// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tf_InputExpr.h"

#include "views/ActionLines.h"
#include "views/ViewDesign.h"
#include "views/forms/DialogParts.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace pelor::views {

// Builds an expression by appending terms to one line edit, which the user can also type into.
// Each add button, or a double click on a field, turns its source into a term and hands it to
// append. The public Expr is both input and output: Execute shows it in the edit, and only "确定"
// writes the edit's text back. Edit wraps this for callers that want to know whether their own
// string changed.
Tf_InputExpr::Tf_InputExpr()
{
    setObjectName(QStringLiteral("f_InputExpr"));
    setWindowTitle(QStringLiteral("输入表达式"));
    m_expr = parts::Edit("Edit_Expr", this);
    m_fields = parts::List("ListBox_Field", this);
    m_controls = parts::List("ListBox_Control", this);
    m_defaults = parts::List("ListBox_Default", this);
    m_defaults->addItems({QStringLiteral("登录用户名称"), QStringLiteral("登录用户代码"), QStringLiteral("当前时间"),
                          QStringLiteral("当前部门信息"), QStringLiteral("所有部门信息"), QStringLiteral("当前单位信息")});
    m_string = parts::Edit("Edit_String", this);
    m_addString = parts::Button("添加字符串", "btnAddString", this);
    m_addField = parts::Button("添加域", "btnAddField", this);
    m_addControl = parts::Button("添加组件值", "btnAddControl", this);
    m_addDefault = parts::Button("添加默认值", "btnAddDefault", this);
    auto* ok = parts::Button("确定", "btnOK", this);
    auto* cancel = parts::Button("取消", "btnCancel", this);

    // An empty string cannot be added: the button follows the edit's content.
    connect(m_string, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_addString->setEnabled(!t.isEmpty()); });
    connect(m_addString, &QPushButton::clicked, this, [this] { append(LiteralTerm(m_string->text())); });
    // Shared by the button and the double click. With no current field, as in an empty list, it
    // does nothing.
    auto addField = [this] {
        if (QListWidgetItem* i = m_fields->currentItem())
            append(FieldTerm(i->text()));
    };
    connect(m_addField, &QPushButton::clicked, this, addField);
    connect(m_fields, &QListWidget::itemDoubleClicked, this, addField);
    connect(m_addControl, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem* i = m_controls->currentItem())
            append(i->text());
    });
    // Qt keeps the current item and the selection apart, so both are checked here; Execute clears
    // both, and nothing is added until the user picks an entry.
    connect(m_addDefault, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem* i = m_defaults->currentItem(); i && i->isSelected())
            append(i->text());
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        Expr = m_expr->text();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The casts give the list one element type, as the widgets' own pointer types differ.
    // eventFilter relies on just these four being watched.
    for (QWidget* w : {static_cast<QWidget*>(m_fields), static_cast<QWidget*>(m_controls),
                       static_cast<QWidget*>(m_defaults), static_cast<QWidget*>(m_string)})
        w->installEventFilter(this);

    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("表达式："), this), 0, 0);
    g->addWidget(m_expr, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("可供添加的数据域名称："), this), 1, 0);
    g->addWidget(new QLabel(QStringLiteral("组件："), this), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("默认值："), this), 1, 2);
    g->addWidget(m_fields, 2, 0);
    g->addWidget(m_controls, 2, 1);
    g->addWidget(m_defaults, 2, 2);
    g->addWidget(m_addField, 3, 0);
    g->addWidget(m_addControl, 3, 1);
    g->addWidget(m_addDefault, 3, 2);
    g->addWidget(new QLabel(QStringLiteral("字符串："), this), 4, 0);
    g->addWidget(m_string, 4, 1);
    g->addWidget(m_addString, 4, 2);
    g->addWidget(ok, 5, 1);
    g->addWidget(cancel, 5, 2);
    resize(560, 360);
}

bool Tf_InputExpr::eventFilter(QObject* watched, QEvent* e)
{
    // Entering a list or the string edit makes its add button the default, so Return adds.
    if (e->type() == QEvent::FocusIn) {
        // The last branch stands for the string edit, the only other widget with this filter.
        QPushButton* b = watched == m_fields     ? m_addField
                         : watched == m_controls ? m_addControl
                         : watched == m_defaults ? m_addDefault
                                                 : m_addString;
        b->setDefault(true);
    }
    // Passing the event on lets the widget still handle its own focus change.
    return QDialog::eventFilter(watched, e);
}

void Tf_InputExpr::append(const QString& term)
{
    m_expr->setText(AppendTerm(m_expr->text(), term));
}

// Expects Expr to be set beforehand, as Edit does. The lists are cleared before the design is
// tested, so a call without one does not show the fields of an earlier design.
bool Tf_InputExpr::Execute(ViewDesign* design)
{
    m_fields->clear();
    m_controls->clear();
    if (design) {
        m_fields->addItems(design->SourceFields());
        m_controls->addItems(ComponentNames(design->Components(), true));
    }
    m_fields->setCurrentRow(0);
    m_controls->setCurrentRow(0);
    m_defaults->clearSelection();
    m_defaults->setCurrentItem(nullptr);
    m_string->clear();
    // Needed besides clear, which sends no textChanged when the edit is already empty, as on the
    // first showing.
    m_addString->setEnabled(false);
    m_expr->setText(Expr);
    return exec() == QDialog::Accepted;
}

// The caller's string is written only after "确定" with a different text. With "a" passed in and "a"
// confirmed, the result is false, the same as for a cancelled dialog.
bool Tf_InputExpr::Edit(QString& expr, ViewDesign* design)
{
    Expr = expr;
    if (!Execute(design) || Expr == expr)
        return false;
    expr = Expr;
    return true;
}

}  // namespace pelor::views
