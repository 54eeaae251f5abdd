// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/forms/TfrmSortTemp.h"

#include "archive/forms/TfrmOrderType.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Lets the user build a temporary ORDER BY for one table by moving fields from a left list to a
// right list, with settings that can be saved, recalled and deleted. The sort fields and settings
// are held by m_logic and the widgets only mirror them, so a handler that edits changes m_logic
// first and then redraws through showNames or showSortFields. Both redraws finish with enable,
// which keeps the save and delete buttons in step. AskTempSortOrder runs the dialog modally and
// hands back the text stored when btnOk was clicked.
QTreeWidget* list(QWidget* owner, const char* name, const QStringList& titles)
{
    auto* l = new QTreeWidget(owner);
    l->setObjectName(QLatin1String(name));
    l->setRootIsDecorated(false);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setHeaderLabels(titles);
    return l;
}

}  // namespace

TfrmSortTemp::TfrmSortTemp(Session& session, const QString& table, bool collection, QWidget* parent)
    : QDialog(parent), m_logic(session, table, collection)
{
    setObjectName(QStringLiteral("frmSortTemp"));
    setWindowTitle(QStringLiteral("临时排序设置"));
    ListView1 = list(this, "ListView1", {QStringLiteral("字段名称")});
    ListView2 = list(this, "ListView2", {QStringLiteral("排序字段"), QStringLiteral("排序方式")});
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    auto button = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    btnAdd = button(QStringLiteral(">"), "btnAdd");
    btnRemove = button(QStringLiteral("<"), "btnRemove");
    btnSave = button(QStringLiteral("保存排序设置"), "btnSave");
    btnDelete = button(QStringLiteral("删除选择的设置"), "btnDelete");
    btnOk = button(QStringLiteral("确定"), "btnOk");
    btnCancel = button(QStringLiteral("取消"), "btnCancel");

    auto* settings = new QHBoxLayout;
    settings->addWidget(new QLabel(QStringLiteral("排序设置："), this));
    settings->addWidget(ComboBox1, 1);
    settings->addWidget(btnSave);
    settings->addWidget(btnDelete);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(btnAdd);
    middle->addWidget(btnRemove);
    middle->addStretch();
    auto* lists = new QHBoxLayout;
    lists->addWidget(ListView1, 1);
    lists->addLayout(middle);
    lists->addWidget(ListView2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(settings);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(560, 380);

    connect(btnAdd, &QPushButton::clicked, this, &TfrmSortTemp::addSelected);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, &TfrmSortTemp::addSelected);
    connect(btnRemove, &QPushButton::clicked, this, &TfrmSortTemp::removeSelected);
    connect(ListView2, &QTreeWidget::itemDoubleClicked, this, &TfrmSortTemp::removeSelected);
    // QComboBox emits activated only when the user picks an entry, so the setCurrentIndex in
    // showNames does not come back here as a choice.
    connect(ComboBox1, &QComboBox::activated, this, &TfrmSortTemp::chooseSetting);
    connect(btnSave, &QPushButton::clicked, this, [this] {
        // The names are reloaded only after a successful save; the sort fields and button states
        // are redrawn either way.
        if (m_logic.Save())
            showNames();
        showSortFields();
    });
    connect(btnDelete, &QPushButton::clicked, this, [this] {
        m_logic.DeleteChosen();
        showNames();
        showSortFields();
    });
    connect(btnOk, &QPushButton::clicked, this, [this] {
        // The text must be stored before accept() ends exec(), because the caller reads
        // OrderText() afterwards. Cancelling leaves m_order empty.
        m_order = m_logic.OrderByText();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Rows are added in the order of Fields(), and addSelected relies on row i being field i, so
    // ListView1 must not be sorted or filtered. If loading fails the list stays empty and the
    // dialog still opens.
    if (m_logic.LoadFields()) {
        for (const SortFieldItem& f : m_logic.Fields()) {
            auto* item = new QTreeWidgetItem(ListView1, {f.chName});
            item->setData(0, Qt::UserRole, f.fieldName);
        }
    }
    showNames();
    showSortFields();
}

void TfrmSortTemp::showNames()
{
    // Clearing and refilling would otherwise emit index changes for entries that nobody chose.
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->clear();
    ComboBox1->addItems(m_logic.SettingNames());
    // Adding items to an empty combo box selects the first one by itself, so the choice held by
    // m_logic has to be set after the refill.
    ComboBox1->setCurrentIndex(m_logic.Chosen());
    enable();
}

void TfrmSortTemp::enable()
{
    btnSave->setEnabled(m_logic.SaveEnabled());
    btnDelete->setEnabled(m_logic.DeleteEnabled());
}

void TfrmSortTemp::showSortFields()
{
    ListView2->clear();
    for (const SortFieldItem& f : m_logic.SortFields())
        new QTreeWidgetItem(ListView2, {f.chName, f.directionText()});
    enable();
}

void TfrmSortTemp::addSelected()
{
    const QList<SortFieldItem>& fields = m_logic.Fields();
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ListView1->topLevelItem(i);
        if (!item->isSelected() || i >= fields.size())
            continue;
        // This is a copy, so setting the direction below leaves the entry in Fields() untouched.
        SortFieldItem f = fields.at(i);
        bool present = false;
        // Field names are compared without regard to case: with "Title" already sorted, a selected
        // "TITLE" is skipped. The list is read again for each row, so fields added earlier in the
        // same click count too.
        for (const SortFieldItem& s : m_logic.SortFields())
            present = present || s.fieldName.compare(f.fieldName, Qt::CaseInsensitive) == 0;
        if (present)
            continue;
        // Cancelling the direction passes the field over.
        const std::optional<bool> descending = AskSortDirection(f.chName, this);
        if (!descending)
            continue;
        f.descending = *descending;
        m_logic.Add(f);
    }
    showSortFields();
}

void TfrmSortTemp::removeSelected()
{
    // Row numbers are gathered first and handed over in one call, so they all refer to the list as
    // displayed. With rows 1 and 3 selected, Remove receives 1 and 3 in ascending order; with
    // nothing selected it receives an empty list.
    QList<int> positions;
    for (int i = 0; i < ListView2->topLevelItemCount(); ++i) {
        if (ListView2->topLevelItem(i)->isSelected())
            positions << i;
    }
    m_logic.Remove(positions);
    showSortFields();
}

void TfrmSortTemp::chooseSetting(int index)
{
    // The combo box already shows the picked name, so only the sort fields and the buttons need
    // redrawing.
    m_logic.Choose(index);
    showSortFields();
}

std::optional<QString> AskTempSortOrder(Session& session, const QString& table, bool collection, QWidget* parent)
{
    TfrmSortTemp dialog(session, table, collection, parent);
    // No value means the dialog was cancelled; an accepted dialog returns its text even when that
    // is empty, so callers must test the optional and not the string.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.OrderText();
}

}  // namespace pelor
