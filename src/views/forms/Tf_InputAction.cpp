// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tf_InputAction.h"

#include "views/ActionLines.h"
#include "views/DesignerLookups.h"
#include "views/ViewDesign.h"
#include "views/ViewLookups.h"
#include "views/forms/DialogParts.h"
#include "views/forms/Tf_InputExpr.h"
#include "views/forms/Tf_StrRule.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pelor::views {

namespace {

// Composes action lines from a page of choices and lets the user edit the collected lines as plain
// text. Edit loads the lines into the memo, Prepare fills the lists from the design and the
// current library, and the dialog then runs modally. Choosing an action switches the page and
// resets its inputs; the add button gathers that page's inputs into an ActionChoices and appends
// the composed line to the memo. The memo alone carries the result, so choices not yet added are
// not part of what Edit returns.
QWidget* page(const char* name, QStackedWidget* pages)
{
    auto* w = new QWidget(pages);
    w->setObjectName(QString::fromUtf8(name));
    pages->addWidget(w);
    return w;
}

// An empty list gets index -1, which means no choice, so currentText is then empty.
void chooseFirst(QComboBox* c) { c->setCurrentIndex(c->count() > 0 ? 0 : -1); }

void refill(QComboBox* c, const QStringList& items)
{
    c->clear();
    c->addItems(items);
    chooseFirst(c);
}

}  // namespace

Tf_InputAction::Tf_InputAction(ViewContext& ctx, Tf_InputExpr& expr, Tf_StrRule& rule)
    : m_ctx(ctx), m_exprDialog(expr), m_ruleDialog(rule)
{
    setObjectName(QStringLiteral("f_InputAction"));
    setWindowTitle(QStringLiteral("输入动作"));
    // The words go in before the change signal is connected below. Filling an empty combo box
    // selects its first entry, and a connected handler would then run while the pages are still
    // unbuilt.
    m_action = parts::Combo("ComboBox_Action", this);
    m_action->addItems(ActionWords());
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("Label_Hint"));
    QWidget* pages = buildPages();
    m_addAction = parts::Button("添加动作", "btnAddAction", this);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo_Act"));
    auto* ok = parts::Button("确定", "btnOK", this);
    auto* cancel = parts::Button("取消", "btnCancel", this);

    connect(m_action, &QComboBox::currentIndexChanged, this, [this] { actionChanged(); });
    connect(m_addAction, &QPushButton::clicked, this, [this] { addAction(); });
    // The memo is cleaned before accept, because Edit reads it back after exec returns.
    connect(ok, &QPushButton::clicked, this, [this] {
        m_memo->setPlainText(DropBlankLines(m_memo->toPlainText().split(QLatin1Char('\n'))).join(QLatin1Char('\n')));
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("动作："), this));
    top->addWidget(m_action, 1);
    top->addWidget(m_addAction);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pages);
    layout->addWidget(m_hint);
    layout->addWidget(new QLabel(QStringLiteral("执行如下的动作："), this));
    layout->addWidget(m_memo, 1);
    layout->addLayout(buttons);
    resize(520, 460);
}

// Creates the stacked pages and their inputs. The lists stay empty here: Prepare fills the
// component lists, while actionChanged and libraryChanged fill those that depend on the action or
// the table.
QWidget* Tf_InputAction::buildPages()
{
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("Notebook"));
    // In the order of ActionPage.
    QWidget* p = page("SetValue", m_pages);
    m_setValue = parts::Edit("Edit_SetValue", p);
    m_setValueExpr = parts::Button("输入表达式", "btnSetValueExpr", p);
    auto* sv = new QHBoxLayout(p);
    sv->addWidget(m_setValue, 1);
    sv->addWidget(m_setValueExpr);
    // The design is read at click time, so the expression dialog works on the one given to the
    // latest Prepare, which must still be alive. A cancelled dialog leaves e as it was, and the
    // same text is written back.
    connect(m_setValueExpr, &QPushButton::clicked, this, [this] {
        QString e = m_setValue->text();
        m_exprDialog.Edit(e, m_design);
        m_setValue->setText(e);
    });

    p = page("Jump", m_pages);
    m_jumpCaption = new QLabel(p);
    m_jumpCaption->setObjectName(QStringLiteral("Label_Jump"));
    m_jumpControl = parts::Combo("ComboBox_Jump", p);
    auto* j = new QFormLayout(p);
    j->addRow(m_jumpCaption, m_jumpControl);

    p = page("ShowIntLikeStr", m_pages);
    m_intControl = parts::Combo("ComboBox_IntControl", p);
    m_intLength = parts::Edit("Edit_IntLength", p);
    auto* si = new QFormLayout(p);
    si->addRow(QStringLiteral("进行补零的数据来源于："), m_intControl);
    si->addRow(QStringLiteral("数据总长度："), m_intLength);

    p = page("Copy", m_pages);
    m_copyControl = parts::Combo("ComboBox_CopyControl", p);
    m_copyStart = parts::Edit("Edit_CopyStart", p);
    m_copyLength = parts::Edit("Edit_CopyLength", p);
    auto* cp = new QFormLayout(p);
    cp->addRow(QStringLiteral("截取数据的值来源于："), m_copyControl);
    cp->addRow(QStringLiteral("截取开始位置："), m_copyStart);
    cp->addRow(QStringLiteral("截取数据长度："), m_copyLength);

    p = page("ADDINTODATABASE", m_pages);
    m_addControl = parts::Combo("ComboBox_AddControl", p);
    m_lib = parts::Combo("ComboBox_Lib", p);
    m_libField = parts::Combo("ComboBox_LibField", p);
    m_storeAll = parts::Radio("存储全部", "RadioButton_All", p);
    m_storePart = parts::Radio("存储部分数据", "RadioButton_Part", p);
    m_addStart = parts::Edit("Edit_AddStart", p);
    m_addLength = parts::Edit("Edit_AddLength", p);
    auto* ad = new QFormLayout(p);
    ad->addRow(QStringLiteral("存储数据来源于："), m_addControl);
    ad->addRow(QStringLiteral("数据存储到表："), m_lib);
    ad->addRow(QStringLiteral("数据存储到字段："), m_libField);
    ad->addRow(m_storeAll, m_storePart);
    ad->addRow(QStringLiteral("数据开始于:"), m_addStart);
    ad->addRow(QStringLiteral("存储数据长度:"), m_addLength);
    // The activated signal comes only from a choice by the user. Code that refills the library
    // list must therefore call libraryChanged itself, as actionChanged does.
    connect(m_lib, &QComboBox::activated, this, [this] { libraryChanged(); });
    // Start and length can be edited only while partial storage is chosen.
    connect(m_storePart, &QRadioButton::toggled, this, [this](bool on) {
        m_addStart->setEnabled(on);
        m_addLength->setEnabled(on);
    });

    p = page("Expression", m_pages);
    m_ruleField = parts::Combo("ComboBox_RuleField", p);
    m_rule = parts::Edit("Edit_Rule", p);
    m_ruleExpr = parts::Button("输入表达式", "btnRuleExpr", p);
    auto* ex = new QFormLayout(p);
    ex->addRow(QStringLiteral("指定规则的数据位于:"), m_ruleField);
    auto* ruleRow = new QHBoxLayout;
    ruleRow->addWidget(m_rule, 1);
    ruleRow->addWidget(m_ruleExpr);
    ex->addRow(ruleRow);
    connect(m_ruleExpr, &QPushButton::clicked, this, [this] {
        m_ruleDialog.Execute();
        // A blank rule keeps the text already in the edit. The trimming serves this test only; the
        // rule is taken over with its spaces.
        if (!m_ruleDialog.Rule().trimmed().isEmpty())
            m_rule->setText(m_ruleDialog.Rule());
    });
    return m_pages;
}

// Must run before the dialog is used, since it sets the design and the view table that the other
// methods read. A null design gives empty component lists.
void Tf_InputAction::Prepare(ViewDesign* design)
{
    m_design = design;
    m_viewTable = ViewTableName(m_ctx.CurLib.Code, m_ctx.CurLib.LibType);
    const QStringList names = design ? ComponentNames(design->Components(), false) : QStringList();
    // The rule dialog's control list is filled here too, so it offers the same components as the
    // pages.
    for (QComboBox* c : {m_jumpControl, m_intControl, m_copyControl, m_addControl, m_ruleDialog.ControlList()})
        refill(c, names);
    // Setting index 0 emits a signal only if the index was different. Blocking it and calling
    // actionChanged directly makes the step run exactly once in both cases.
    const QSignalBlocker quiet(m_action);
    m_action->setCurrentIndex(0);
    actionChanged();
}

// Shows the page and hint of the chosen action and puts that page's inputs back to their starting
// values. Pages without a case below, Jump among them, keep what they hold.
void Tf_InputAction::actionChanged()
{
    const QString a = m_action->currentText();
    const ActionPageInfo info = ActionPageOf(a);
    // The enum value serves as the page index, so a new page needs the same position in ActionPage
    // and in buildPages.
    m_pages->setCurrentIndex(int(info.page));
    m_hint->setText(info.hint);
    if (info.page == ActionPage::Jump)
        m_jumpCaption->setText(info.caption);
    switch (info.page) {
    case ActionPage::ShowIntLikeStr:
        chooseFirst(m_intControl);
        m_intLength->setText(QStringLiteral("0"));
        break;
    case ActionPage::Copy:
        chooseFirst(m_copyControl);
        m_copyStart->setText(QStringLiteral("0"));
        m_copyLength->setText(QStringLiteral("0"));
        break;
    case ActionPage::AddIntoDatabase:
        chooseFirst(m_addControl);
        // The table list comes first, because libraryChanged reads its current entry to find the
        // fields.
        refill(m_lib, ParamLibNames(m_ctx, false));
        libraryChanged();
        m_storeAll->setChecked(true);
        m_addStart->setText(QStringLiteral("0"));
        m_addLength->setText(QStringLiteral("0"));
        // Disabled explicitly, because the toggled handler runs only when m_storePart changes. On
        // the first visit it is already unchecked and sends no signal.
        m_addStart->setEnabled(false);
        m_addLength->setEnabled(false);
        break;
    case ActionPage::Expression:
        m_rule->clear();
        refill(m_ruleField, UserFieldChNames(m_ctx, m_viewTable));
        break;
    default: break;
    }
}

void Tf_InputAction::libraryChanged()
{
    // A name without a table gives an empty string, which empties the field list instead of asking
    // for the fields of a nameless table.
    const QString table = FindLibTable(m_ctx, m_lib->currentText()).value_or(QString());
    refill(m_libField, table.isEmpty() ? QStringList() : UserFieldChNames(m_ctx, table));
}

// Collects the inputs of the current action's page and appends one line at the end of the memo,
// wherever the cursor stands. Inputs that belong to other pages are left unset in the choices,
// except the expression, which is filled for every action.
void Tf_InputAction::addAction()
{
    ActionChoices c;
    c.action = m_action->currentText();
    c.viewTable = m_viewTable;
    c.expression = m_setValue->text();
    switch (ActionPageOf(c.action).page) {
    case ActionPage::Jump: c.control = m_jumpControl->currentText(); break;
    case ActionPage::ShowIntLikeStr:
        c.control = m_intControl->currentText();
        c.width = m_intLength->text();
        break;
    case ActionPage::Copy:
        c.control = m_copyControl->currentText();
        c.start = m_copyStart->text();
        c.length = m_copyLength->text();
        break;
    case ActionPage::AddIntoDatabase:
        c.control = m_addControl->currentText();
        // The table has to be resolved before the next line, which looks up the chosen field's
        // catalogue name within it.
        c.libTable = FindLibTable(m_ctx, m_lib->currentText()).value_or(QString());
        c.fieldName = CatalogueFieldName(m_ctx, c.libTable, m_libField->currentText());
        // Start and length are passed with either radio button; this flag tells which one is
        // pressed.
        c.partStored = m_storePart->isChecked();
        c.start = m_addStart->text();
        c.length = m_addLength->text();
        break;
    case ActionPage::Expression:
        c.fieldName = CatalogueFieldName(m_ctx, m_viewTable, m_ruleField->currentText());
        c.rule = m_rule->text();
        break;
    default: break;
    }
    m_memo->appendPlainText(ComposeActionLine(c));
}

// Leaves lines untouched and returns false when the dialog is cancelled or the text comes back
// equal. Blank lines dropped on "确定" count as a change: "a", "", "b" comes back as "a", "b" and
// gives true.
bool Tf_InputAction::Edit(QStringList& lines, ViewDesign* design)
{
    m_memo->setPlainText(lines.join(QLatin1Char('\n')));
    Prepare(design);
    if (exec() != QDialog::Accepted)
        return false;
    const QString text = m_memo->toPlainText();
    // Splitting an empty string gives a list with one empty entry, not an empty list. Without this
    // case, an event with no lines would be reported as changed.
    const QStringList edited = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    if (edited == lines)
        return false;
    lines = edited;
    return true;
}

}  // namespace pelor::views
