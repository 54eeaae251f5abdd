// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConditionBuilderForm.h"

#include "Tf_FlbQuery.h"

#include "core/Lookups.h"
#include "core/Session.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Connects the entry widgets and the condition list to a ConditionBuilder, which holds the
// conditions; the window only shows its state. Choosing a field yields a FieldChoice that fills
// the operators and brings one of three editors to the front. Whichever editor is used, the value
// is gathered in the text field, which is what gets handed to the builder. After a change the list
// is filled again from the builder's rows. Showing the window starts the entry afresh, so fields
// and operators are not filled in the constructor.
const QString kAddCaption = QStringLiteral("添加检索条件");
const QString kChangeCaption = QStringLiteral("修改检索条件");
constexpr int kListWidth = 330;
constexpr int kListHeight = 110;

// Buttons in a dialog are auto-default unless told otherwise, and Enter in an editor would then
// press one of them as well as adding the condition.
QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

ConditionBuilderForm::ConditionBuilderForm(Session& session, const BuilderRules& rules, const QString& name,
                                           QWidget* parent)
    : QDialog(parent), m_session(session), m_builder(session, rules)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("检索"));
    m_fieldName = new QComboBox(this);
    m_fieldName->setObjectName(QStringLiteral("Comb_FieldName"));
    m_operator = new QComboBox(this);
    m_operator->setObjectName(QStringLiteral("Comb_Operator"));
    m_editors = new QStackedWidget(this);
    m_value = new QLineEdit(m_editors);
    m_value->setObjectName(QStringLiteral("Edit_Value"));
    m_date = new QDateEdit(m_editors);
    m_date->setObjectName(QStringLiteral("DTP_Date"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_codes = new QComboBox(m_editors);
    m_codes->setObjectName(QStringLiteral("Comb_Comb"));
    // Must come before the returnPressed connection below, since only an editable combo box has a
    // line edit.
    m_codes->setEditable(true);
    m_editors->addWidget(m_value);
    m_editors->addWidget(m_date);
    m_editors->addWidget(m_codes);
    m_classify = new QToolButton(this);
    m_classify->setObjectName(QStringLiteral("spdClassify"));
    m_classify->setText(QStringLiteral("..."));
    m_classify->hide();
    m_add = button(this, "BitBtn1", kAddCaption);

    auto* entry = new QGridLayout;
    entry->addWidget(new QLabel(QStringLiteral("字段名"), this), 0, 0);
    entry->addWidget(new QLabel(QStringLiteral("运算符"), this), 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("条件值"), this), 0, 2);
    entry->addWidget(m_fieldName, 1, 0);
    entry->addWidget(m_operator, 1, 1);
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(m_editors, 1);
    valueRow->addWidget(m_classify);
    entry->addLayout(valueRow, 1, 2);
    entry->addWidget(m_add, 1, 3);
    entry->setColumnStretch(2, 1);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("SB_Condition"));
    // Has no parent here because setWidget makes the scroll area its owner. The area does not
    // resize its widget by default, so a list grown beyond the view gets scroll bars.
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("ListBox_Condition"));
    m_list->setFixedSize(kListWidth, kListHeight);
    m_scroll->setWidget(m_list);
    m_scroll->setMinimumSize(kListWidth + 24, kListHeight + 24);

    auto* connectors = new QVBoxLayout;
    const struct {
        const char* name;
        const char* text;
        Connector c;
    } buttons[] = {{"Btn_And", "并且", Connector::And}, {"Btn_Or", "或者", Connector::Or},
                   {"Btn_Not", "非", Connector::Not},  {"Btn_Left", "(", Connector::Open},
                   {"Btn_Right", ")", Connector::Close}};
    for (const auto& b : buttons) {
        QPushButton* p = button(this, b.name, QString::fromUtf8(b.text));
        // The connector is captured by value, as the loop variable and the table are gone when the
        // button is clicked.
        connect(p, &QPushButton::clicked, this, [this, c = b.c] { connectorPressed(c); });
        connectors->addWidget(p);
    }
    QPushButton* del = button(this, "Btn_Del", QStringLiteral("删除"));
    connectors->addWidget(del);
    m_newRow = button(this, "Btn_New", QStringLiteral("新行"));
    connectors->addWidget(m_newRow);
    connectors->addStretch();

    auto* listRow = new QHBoxLayout;
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(new QLabel(QStringLiteral("检索条件："), this));
    listColumn->addWidget(m_scroll, 1);
    listRow->addLayout(listColumn, 1);
    listRow->addLayout(connectors);

    m_listAll = button(this, "Button_ListAll", QStringLiteral("列所有"));
    m_query = button(this, "Button_Query", QStringLiteral("检索"));
    m_cancel = button(this, "Button_Cancel", QStringLiteral("取消"));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_listAll);
    bottom->addWidget(m_query);
    bottom->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(entry);
    layout->addLayout(listRow, 1);
    layout->addLayout(bottom);

    connect(m_fieldName, &QComboBox::currentIndexChanged, this, &ConditionBuilderForm::fieldChanged);
    // The code list and the text field mirror one another. The echo ends by itself: setting a text
    // that is already there emits no signal, and the other direction compares first. An empty text
    // field is not passed on to the code list.
    connect(m_codes, &QComboBox::currentTextChanged, this, [this](const QString& t) { m_value->setText(t); });
    connect(m_value, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!t.isEmpty() && t != m_codes->currentText())
            m_codes->setEditText(t);
    });
    connect(m_value, &QLineEdit::returnPressed, this, &ConditionBuilderForm::enterPressed);
    connect(m_codes->lineEdit(), &QLineEdit::returnPressed, this, &ConditionBuilderForm::enterPressed);
    connect(m_add, &QPushButton::clicked, this, &ConditionBuilderForm::BitBtn1Click);
    connect(del, &QPushButton::clicked, this, &ConditionBuilderForm::deletePressed);
    connect(m_newRow, &QPushButton::clicked, this, [this] {
        m_builder.NewRow();
        refreshList();
    });
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ListBox_ConditionClick(m_list->row(item)); });
    connect(m_classify, &QToolButton::clicked, this, &ConditionBuilderForm::classify);
    connect(m_listAll, &QPushButton::clicked, this, &ConditionBuilderForm::Button_ListAllClick);
    connect(m_query, &QPushButton::clicked, this, &ConditionBuilderForm::Button_QueryClick);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* ConditionBuilderForm::frontEditor() const { return m_editors->currentWidget(); }

// Prepares the builder before its field names are read, then clears the entry and draws the list.
void ConditionBuilderForm::showEvent(QShowEvent* event)
{
    m_builder.Show();
    {
        // Adding items to an empty combo box selects the first one, which would run fieldChanged
        // for a field the user has not chosen.
        const QSignalBlocker block(m_fieldName);
        m_fieldName->clear();
        m_fieldName->addItems(m_builder.fieldNames());
        m_fieldName->setCurrentIndex(-1);
    }
    m_operator->clear();
    m_date->setDate(m_session.clock.now().date());
    m_classify->hide();
    m_value->setEnabled(true);
    m_editors->setCurrentWidget(m_value);
    resetEntry();
    refreshList();
    QDialog::showEvent(event);
}

void ConditionBuilderForm::fieldChanged(int index) { applyChoice(m_builder.ChooseField(index)); }

// Shared by choosing a field and by clicking a condition. It leaves the operator and the code
// unselected, so a caller restoring a condition must set its operator and value afterwards.
void ConditionBuilderForm::applyChoice(const FieldChoice& c)
{
    m_operator->clear();
    m_operator->addItems(c.operators);
    m_operator->setCurrentIndex(-1);
    {
        // Unblocked, filling the list would select the first code and copy it into the text field
        // through the mirror connection.
        const QSignalBlocker block(m_codes);
        m_codes->clear();
        m_codes->addItems(c.codes);
        m_codes->setCurrentIndex(-1);
    }
    m_value->setEnabled(c.editEnabled);
    // The date picker wins over the code list when both are asked for; the text field is the
    // fallback.
    m_editors->setCurrentWidget(c.dateInFront ? static_cast<QWidget*>(m_date)
                                : c.codesInFront ? static_cast<QWidget*>(m_codes)
                                                 : static_cast<QWidget*>(m_value));
    m_classify->setVisible(c.classifyVisible);
}

// Also drops the selected code, since BitBtn1Click reports a code as chosen from the index alone,
// and returns the button to its adding caption.
void ConditionBuilderForm::resetEntry()
{
    m_value->clear();
    const QSignalBlocker block(m_codes);
    m_codes->setCurrentIndex(-1);
    m_codes->setEditText(QString());
    m_add->setText(kAddCaption);
}

// Rebuilds the items and takes the selection from the builder. Setting the current row emits no
// itemClicked, so this does not load a condition into the entry.
void ConditionBuilderForm::refreshList()
{
    m_list->clear();
    m_list->addItems(m_builder.rows());
    m_list->setCurrentRow(m_builder.selected());
}

// The list must already hold the rows, because the row height is measured on its first item. The
// width starts from the present one, so shorter rows never narrow it.
void FitConditionListToRows(QListWidget* list, const QStringList& rows)
{
    const QFontMetrics fm(list->font());
    int width = list->width();
    for (const QString& row : rows) {
        const int w = fm.horizontalAdvance(row + QStringLiteral("  "));
        if (w > kListWidth - 1 && w > width)
            width = w;
    }
    // An empty list has no first item and reports -1; the font height then takes its place.
    const int itemHeight = qMax(list->sizeHintForRow(0), fm.height());
    const int height = int(rows.size()) * itemHeight;
    // With rows 16 pixels high, 7 rows need 112 and set the height to 112 plus the frame on both
    // sides; 6 rows need 96 and leave the height as it is.
    list->setFixedSize(width, height > kListHeight - 1 ? height + 2 * list->frameWidth() : list->height());
}

void ConditionBuilderForm::FitConditionList() { FitConditionListToRows(m_list, m_builder.rows()); }

void ConditionBuilderForm::BitBtn1Click()
{
    // For a date column the picker's date replaces the text, so the value carries the same date as
    // in.date.
    if (m_builder.valueClass() == ValueClass::Date)
        m_value->setText(m_date->date().toString(QStringLiteral("yyyy-MM-dd")));
    ConditionInput in;
    // The index is -1 while no operator is chosen.
    in.op = m_operator->currentIndex();
    in.value = m_value->text();
    in.codeChosen = m_codes->currentIndex() >= 0;
    in.date = m_date->date();
    const ConditionBuilder::Outcome done = m_builder.AddCondition(in);
    // With any other outcome the entry keeps what was typed, so the user can correct it and press
    // again.
    if (done == ConditionBuilder::Outcome::Added || done == ConditionBuilder::Outcome::Changed)
        resetEntry();
    refreshList();
    FitConditionList();
}

// Enter in the text field and in the code list both end here; the value is taken from the code
// list, which mirrors non-empty typed text.
void ConditionBuilderForm::enterPressed()
{
    m_value->setText(m_codes->currentText());
    BitBtn1Click();
}

void ConditionBuilderForm::connectorPressed(Connector c)
{
    // A connector the builder refuses changes neither the list nor the caption.
    if (m_builder.AddConnector(c)) {
        m_add->setText(kAddCaption);
        refreshList();
        FitConditionList();
    }
}

void ConditionBuilderForm::deletePressed()
{
    // Moving through the list with the arrow keys emits no itemClicked, so the builder is told the
    // current row before it deletes. The list keeps its size afterwards.
    m_builder.selectRow(m_list->currentRow());
    m_builder.DeleteRow();
    m_add->setText(kAddCaption);
    refreshList();
}

// Loads a clicked condition back into the entry for changing. For a connector row, or a condition
// without a known field, only the caption is set.
void ConditionBuilderForm::ListBox_ConditionClick(int row)
{
    const ConditionBuilder::RowClick r = m_builder.ClickRow(row);
    m_add->setText(r.condition ? kChangeCaption : kAddCaption);
    if (!r.condition || r.field < 0)
        return;
    {
        // The click already returned the field's choice; unblocked, this would run fieldChanged
        // and ask the builder to choose the field again.
        const QSignalBlocker block(m_fieldName);
        m_fieldName->setCurrentIndex(r.field);
    }
    // Has to precede the operator and the value, because it empties the operator list and resets
    // the code list.
    applyChoice(r.choice);
    m_operator->setCurrentIndex(r.op);
    if (r.date.isValid())
        m_date->setDate(r.date);
    // applyChoice has just decided whether this column takes typed text; a disabled field is left
    // alone.
    if (m_value->isEnabled())
        m_value->setText(r.value);
}

void ConditionBuilderForm::Button_QueryClick()
{
    // Embedded in another window the button is hidden and the window asks for the condition.
    if (m_builder.Query() && !m_query->isHidden())
        accept();
}

void ConditionBuilderForm::Button_ListAllClick()
{
    // Accepts without asking for a result, unlike the query button, which keeps the window open
    // when the builder's Query returns false.
    m_builder.ListAll();
    accept();
}

void ConditionBuilderForm::classify()
{
    Tf_FlbQuery picker(m_session, this);
    QString code;
    LibCodeOfTableName(m_builder.table(), code);
    // The picker needs the library code of the builder's table before it opens. Cancelling it
    // leaves the value untouched.
    picker.LibCode = code;
    if (picker.exec() == QDialog::Accepted)
        m_value->setText(picker.ChosenCode);
}

}  // namespace pelor
