// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFrmFlowFilter.h"

#include "controls/forms/ConditionBuilderForm.h"
#include "core/Session.h"
#include "workflow/flows/DmMain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>

namespace pelor {

namespace {

// The three value controls share one place.
const QRect kValuePlace(276, 25, 185, 20);

// Auto-default is switched off because a QDialog otherwise lets Enter press such a button. Enter
// in the value controls has to reach enterPressed and add a condition without also pressing a
// button.
QPushButton* button(QWidget* parent, const char* name, const QString& text, const QRect& at)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setGeometry(at);
    return b;
}

QLabel* label(QWidget* parent, const QString& text, int x)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, 6, 120, 17);
    return l;
}

}  // namespace

TFrmFlowFilter::TFrmFlowFilter(FlowContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_filter(context.session)
{
    setObjectName(QStringLiteral("FrmFlowFilter"));
    setWindowTitle(QStringLiteral("检索条件"));
    setFixedSize(600, 214);

    label(this, QStringLiteral("字段名称"), 10);
    label(this, QStringLiteral("运算符"), 168);
    label(this, QStringLiteral("条件值"), kValuePlace.x());
    m_fieldName = new QComboBox(this);
    m_fieldName->setObjectName(QStringLiteral("cboFieldName"));
    m_fieldName->setGeometry(10, 25, 150, 20);
    m_operator = new QComboBox(this);
    m_operator->setObjectName(QStringLiteral("cboOperator"));
    m_operator->setGeometry(168, 25, 100, 20);
    m_value = new QLineEdit(this);
    m_value->setObjectName(QStringLiteral("edtValue"));
    m_codes = new QComboBox(this);
    m_codes->setObjectName(QStringLiteral("cboValue"));
    m_codes->setEditable(true);
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("edtDate"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // All three editors get the same rectangle and stay visible; which one the user sees depends
    // on the stacking order that bringToFront sets.
    for (QWidget* w : {static_cast<QWidget*>(m_date), static_cast<QWidget*>(m_codes), static_cast<QWidget*>(m_value)})
        w->setGeometry(kValuePlace);
    m_front = m_value;
    // QRect::right() is x + width - 1, here 276 + 185 - 1 = 460, so the button starts at 463 and
    // ends before 添加检索条件 at 492.
    m_flh = button(this, "btnFlh", QStringLiteral("..."), QRect(kValuePlace.right() + 3, 25, 22, 20));
    m_flh->hide();
    QPushButton* add = button(this, "btnAdd", QStringLiteral("添加检索条件"), QRect(492, 23, 100, 24));

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollBox1"));
    m_scroll->setGeometry(10, 56, 333, 113);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("ListBox"));
    m_list->setFixedSize(329, 109);
    m_scroll->setWidget(m_list);

    const struct {
        const char* name;
        const char* text;
        Connector c;
        QRect at;
    } connectors[] = {{"btnAnd", "并且", Connector::And, QRect(352, 56, 60, 24)},
                      {"btnOr", "或者", Connector::Or, QRect(418, 56, 60, 24)},
                      {"btnNot", "非", Connector::Not, QRect(484, 56, 60, 24)},
                      {"btnLeft", "(", Connector::Open, QRect(352, 86, 60, 24)},
                      {"btnRight", ")", Connector::Close, QRect(418, 86, 60, 24)}};
    for (const auto& b : connectors) {
        QPushButton* p = button(this, b.name, QString::fromUtf8(b.text), b.at);
        // The connector is copied into the lambda, because the table is a local that is gone once
        // the constructor returns.
        connect(p, &QPushButton::clicked, this, [this, c = b.c] { connectorPressed(c); });
    }
    QPushButton* del = button(this, "btnDelete", QStringLiteral("删除"), QRect(484, 86, 60, 24));
    QPushButton* ok = button(this, "btnOK", QStringLiteral("确认(&O)"), QRect(420, 180, 80, 26));
    QPushButton* cancel = button(this, "btnCancel", QStringLiteral("取消(&C)"), QRect(510, 180, 80, 26));

    connect(m_fieldName, &QComboBox::currentIndexChanged, this, &TFrmFlowFilter::fieldChanged);
    // The edit and the code list show one text.
    connect(m_codes, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        // The comparison ends the echo between the two handlers. Without it, typing in one control
        // would come back as a new text for that same control and move its cursor to the end.
        if (m_value->text() != t)
            m_value->setText(t);
    });
    connect(m_value, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_codes->currentText() != t)
            m_codes->setEditText(t);
    });
    connect(m_value, &QLineEdit::returnPressed, this, &TFrmFlowFilter::enterPressed);
    connect(m_codes->lineEdit(), &QLineEdit::returnPressed, this, &TFrmFlowFilter::enterPressed);
    connect(add, &QPushButton::clicked, this, &TFrmFlowFilter::AddConditionClick);
    connect(del, &QPushButton::clicked, this, &TFrmFlowFilter::deletePressed);
    // Keeps the filter's selected row in step with the list; the row is -1 when no line is
    // current. refreshList blocks this signal while it refills the list.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { m_filter.selectRow(row); });
    // "..." only marks the classification column; it has nothing to pick from here.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Puts the window back to its starting state: no field chosen, no operators, the plain edit in
// front and empty values. m_filter.Show() must run first, since the field names and the rows are
// read from the filter afterwards.
void TFrmFlowFilter::showEvent(QShowEvent* event)
{
    m_filter.Show();
    {
        // Filling an empty combo box selects its first entry, which would run fieldChanged for a
        // field the user did not choose. The block lasts until the index is back at -1.
        const QSignalBlocker block(m_fieldName);
        m_fieldName->clear();
        m_fieldName->addItems(m_filter.fieldNames());
        m_fieldName->setCurrentIndex(-1);
    }
    m_operator->clear();
    // The date comes from the session's clock, not from the system's.
    m_date->setDate(m_context.session.clock.now().date());
    m_value->setEnabled(true);
    bringToFront(m_value);
    m_flh->hide();
    clearValues();
    refreshList();
    QDialog::showEvent(event);
}

// Asks the filter what the chosen field allows and arranges the operators, the codes and the front
// editor to match. No operator is preselected, so until the user picks one AddConditionClick
// passes -1 as the operator.
void TFrmFlowFilter::fieldChanged(int index)
{
    const FieldChoice c = m_filter.ChooseField(index);
    m_operator->clear();
    m_operator->addItems(c.operators);
    m_operator->setCurrentIndex(-1);
    {
        // Refilling the code list changes its text, and the echo would overwrite m_value. With the
        // signals blocked, the text typed so far survives a change of field and is put back into
        // the code list at the end.
        const QSignalBlocker block(m_codes);
        m_codes->clear();
        m_codes->addItems(c.codes);
        m_codes->setCurrentIndex(-1);
        m_codes->setEditText(m_value->text());
    }
    m_value->setEnabled(c.editEnabled);
    // The date picker wins if both flags are set; with neither set the plain edit is in front.
    bringToFront(c.dateInFront ? static_cast<QWidget*>(m_date)
                 : c.codesInFront ? static_cast<QWidget*>(m_codes)
                                  : static_cast<QWidget*>(m_value));
    m_flh->setVisible(c.classifyVisible);
}

// Raises one editor over the two others and remembers it for frontEditor(). The "..." button is
// raised last so that no editor can cover it.
void TFrmFlowFilter::bringToFront(QWidget* editor)
{
    m_front = editor;
    editor->raise();
    m_flh->raise();
}

void TFrmFlowFilter::clearValues()
{
    m_value->clear();
    // The block starts after m_value->clear(), whose echo may still empty the code list. From here
    // on only the code list is reset, with nothing sent back to the edit.
    const QSignalBlocker block(m_codes);
    m_codes->setCurrentIndex(-1);
    m_codes->setEditText(QString());
}

// Rebuilds the list widget from the filter, which owns the rows and the selection.
void TFrmFlowFilter::refreshList()
{
    // Clearing the list can report row -1. Unblocked, that would reach selectRow and wipe the
    // filter's selection before selected() is read below.
    const QSignalBlocker block(m_list);
    m_list->clear();
    m_list->addItems(m_filter.rows());
    m_list->setCurrentRow(m_filter.selected());
    FitConditionListToRows(m_list, m_filter.rows());
}

// Hands the operator, the text and the date to the filter, which decides whether the condition is
// taken. The values are cleared only when it was added, so a refused entry can be corrected; the
// list is refreshed in both cases.
void TFrmFlowFilter::AddConditionClick()
{
    // For a date field the picker is the source: 5 March 2024 is written to the edit as
    // 2024-03-05, so the text and the date in the input agree.
    if (m_filter.valueClass() == ValueClass::Date)
        m_value->setText(m_date->date().toString(QStringLiteral("yyyy-MM-dd")));
    ConditionInput in;
    in.op = m_operator->currentIndex();
    in.value = m_value->text();
    in.date = m_date->date();
    if (m_filter.AddCondition(in) == ConditionBuilder::Outcome::Added)
        clearValues();
    refreshList();
}

void TFrmFlowFilter::enterPressed()
{
    // Enter can come from the edit or from the code list. Both hold the same text through their
    // echo, so the code list can serve for either.
    m_value->setText(m_codes->currentText());
    AddConditionClick();
}

void TFrmFlowFilter::connectorPressed(Connector c)
{
    // A connector the filter refuses changes no row, so the list is left alone.
    if (m_filter.AddConnector(c))
        refreshList();
}

void TFrmFlowFilter::deletePressed()
{
    // DeleteRow works on the filter's own selection, so the row current in the widget is passed on
    // first; it is -1 when there is none.
    m_filter.selectRow(m_list->currentRow());
    m_filter.DeleteRow();
    refreshList();
}

}  // namespace pelor
