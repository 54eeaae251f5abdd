// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tf_InputOptionExpr.h"

#include "views/ActionLines.h"
#include "views/forms/DialogParts.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace pelor::views {

// Edits the expression that forms a combo box's option texts, together with the field that
// supplies the stored value, and previews both on the library's rows. Edit loads the library, then
// the expression and the value field, and runs the dialog; showEvent fills the preview for the
// first time. While the window is visible, the setters refresh the preview themselves. Typed text
// reaches m_optionExpr only through "测试" or "确定", whereas a value field chosen from the list is
// stored at once.
Tf_InputOptionExpr::Tf_InputOptionExpr(ViewContext& ctx) : m_lib(ctx)
{
    setObjectName(QStringLiteral("f_InputOptionExpr"));
    setWindowTitle(QStringLiteral("自定义选项构成"));
    m_expr = parts::Edit("Edit_Expr", this);
    m_fields = parts::List("ListBox_Field", this);
    m_valueFields = parts::Combo("ComboBox_ValueField", this);
    m_test = parts::List("ListBox_Test", this);
    m_value = new QLabel(this);
    m_value->setObjectName(QStringLiteral("Label_Value"));
    m_string = parts::Edit("Edit_String", this);
    m_addString = parts::Button("添加字符串", "btnAddString", this);
    m_addField = parts::Button("添加域", "btnAddField", this);
    m_testButton = parts::Button("测试", "btnTest", this);
    auto* ok = parts::Button("确定", "btnOK", this);
    auto* cancel = parts::Button("取消", "btnCancel", this);

    connect(m_string, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_addString->setEnabled(!t.isEmpty()); });
    // Row -1 means no current field, so clearing the list also disables the button.
    connect(m_fields, &QListWidget::currentRowChanged, this,
            [this](int row) { m_addField->setEnabled(row >= 0); });
    connect(m_addString, &QPushButton::clicked, this, [this] { append(LiteralTerm(m_string->text())); });
    auto addField = [this] {
        if (QListWidgetItem* i = m_fields->currentItem())
            append(LibFieldTerm(i->text()));
    };
    connect(m_addField, &QPushButton::clicked, this, addField);
    connect(m_fields, &QListWidget::itemDoubleClicked, this, addField);
    // Stores the edit's text as the option expression and, as the window is visible, rebuilds the
    // test list. The caller's copy changes only when Edit ends with "确定".
    connect(m_testButton, &QPushButton::clicked, this, [this] { SetOptionExpr(m_expr->text()); });
    connect(m_valueFields, &QComboBox::activated, this,
            [this] { SetValueField(m_valueFields->currentText()); });
    // The item is null when the list loses its current row, and the value label is then emptied.
    connect(m_test, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* i) {
        m_value->setText(i ? i->data(Qt::UserRole).toString() : QString());
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        // Text typed since the last "测试" is not yet in m_optionExpr, which Edit compares and
        // returns, so it has to be taken over before accept.
        SetOptionExpr(m_expr->text());
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QWidget* w : {static_cast<QWidget*>(m_fields), static_cast<QWidget*>(m_string),
                       static_cast<QWidget*>(m_expr)})
        w->installEventFilter(this);

    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("表达式："), this), 0, 0);
    g->addWidget(m_expr, 0, 1, 1, 2);
    g->addWidget(m_testButton, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("可供添加的数据域名称："), this), 1, 0);
    g->addWidget(new QLabel(QStringLiteral("测试："), this), 1, 2);
    g->addWidget(m_fields, 2, 0, 1, 2);
    g->addWidget(m_test, 2, 2, 1, 2);
    g->addWidget(m_addField, 3, 0);
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(new QLabel(QStringLiteral("值："), this));
    valueRow->addWidget(m_value, 1);
    g->addLayout(valueRow, 3, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("字符串："), this), 4, 0);
    g->addWidget(m_string, 4, 1);
    g->addWidget(m_addString, 4, 2);
    g->addWidget(new QLabel(QStringLiteral("写入数据库的值来源于："), this), 5, 0);
    g->addWidget(m_valueFields, 5, 1);
    g->addWidget(ok, 6, 2);
    g->addWidget(cancel, 6, 3);
    resize(560, 380);
}

// Offers the library's field names in both lists. A value field that this library lacks gives
// index -1 and shows no choice, though m_valueField keeps its name.
void Tf_InputOptionExpr::fillLists()
{
    const QStringList names = m_lib.FieldChNames();
    m_fields->clear();
    m_fields->addItems(names);
    m_valueFields->clear();
    m_valueFields->addItems(names);
    m_valueFields->setCurrentIndex(int(names.indexOf(m_valueField)));
}

void Tf_InputOptionExpr::SetParamLibCHName(const QString& chName)
{
    m_lib.SetParamLibCHName(chName);
    fillLists();
}

void Tf_InputOptionExpr::SetParamLib(const QString& table)
{
    m_lib.SetParamLib(table);
    fillLists();
}

void Tf_InputOptionExpr::SetOptionExpr(const QString& expr)
{
    m_optionExpr = expr;
    // When the text comes from the edit itself, setting it again would move the cursor to the end
    // and drop the undo history.
    if (m_expr->text() != expr)
        m_expr->setText(expr);
    // A hidden dialog skips the row query, since showEvent fills the list anyway.
    if (isVisible())
        fillTestList();
}

void Tf_InputOptionExpr::SetValueField(const QString& field)
{
    m_valueField = field;
    // Changing the index from code does not emit activated, so this does not call itself through
    // the combo box's handler.
    m_valueFields->setCurrentIndex(int(m_lib.FieldChNames().indexOf(field)));
    if (isVisible())
        fillTestList();
}

// Previews the text now in the edit, not m_optionExpr, so showing the dialog again or choosing a
// value field also takes in typing that has not been stored.
void Tf_InputOptionExpr::fillTestList()
{
    m_test->clear();
    m_value->clear();
    for (const OptionItem& item : m_lib.TestItems(m_expr->text(), m_valueField)) {
        auto* i = new QListWidgetItem(item.Text, m_test);
        // The stored value travels with the item, so the label can show it without another query.
        // It must be set before the row becomes current below, as that is when the label reads it.
        i->setData(Qt::UserRole, item.Value);
    }
    if (m_test->count() > 0)
        m_test->setCurrentRow(0);
}

void Tf_InputOptionExpr::append(const QString& term)
{
    m_expr->setText(AppendTerm(m_expr->text(), term));
}

void Tf_InputOptionExpr::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_string->clear();
    m_fields->setCurrentRow(-1);
    // Set directly, because the handlers run only on a change: an edit already empty or a row
    // already at -1 would send no signal.
    m_addString->setEnabled(false);
    m_addField->setEnabled(false);
    // The rows as the expression shows them at once, without a first "测试".
    fillTestList();
}

bool Tf_InputOptionExpr::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        // The expression edit is the remaining case, so Return there runs the test.
        QPushButton* b = watched == m_fields ? m_addField : watched == m_string ? m_addString : m_testButton;
        b->setDefault(true);
    }
    return QDialog::eventFilter(watched, e);
}

// The library comes first, since the value field is looked up among its fields. Both references
// stay untouched unless the dialog is confirmed and at least one value differs; then both are
// written, even if only one changed.
bool Tf_InputOptionExpr::Edit(const QString& paramLibChName, QString& optionExpr, QString& valueField)
{
    SetParamLibCHName(paramLibChName);
    SetOptionExpr(optionExpr);
    SetValueField(valueField);
    if (exec() != QDialog::Accepted)
        return false;
    if (m_optionExpr == optionExpr && m_valueField == valueField)
        return false;
    optionExpr = m_optionExpr;
    valueField = m_valueField;
    return true;
}

}  // namespace pelor::views
