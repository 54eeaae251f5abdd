// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrmMustInputSet.h"

#include "settings/forms/FormParts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

// Lets the user pick fields of one table and fonds into a list and save that list. The constructor
// builds the widgets before it loads m_logic, because the loaded fields go straight into cmbField.
// The picked entries live in m_logic: adding, deleting and clearing change them there and then
// call showEntries, which redraws the list from Entries(), so a row's position is also its index
// in m_logic.
TfrmMustInputSet::TfrmMustInputSet(Session& session, const QString& table, const QString& fonds, QWidget* parent)
    : QDialog(parent), m_logic(session, table, fonds)
{
    build();
    m_logic.Load();
    for (const tFieldRecord& f : m_logic.Fields())
        cmbField->addItem(f.CHNAME);
    showEntries(-1);
}

void TfrmMustInputSet::build()
{
    setObjectName(QStringLiteral("frmMustInputSet"));
    setWindowTitle(QStringLiteral("必填项设置"));
    resize(360, 320);
    auto* top = new QVBoxLayout(this);
    auto* choice = new QHBoxLayout;
    top->addLayout(choice);
    choice->addWidget(NamedLabel(this, "lblField", "字段"));
    cmbField = new QComboBox(this);
    cmbField->setObjectName(QStringLiteral("cmbField"));
    choice->addWidget(cmbField, 1);
    QPushButton* add = NamedButton(this, "btnAdd", "增加", choice);
    lstMustAdd = new QTreeWidget(this);
    lstMustAdd->setObjectName(QStringLiteral("lstMustAdd"));
    lstMustAdd->setHeaderLabels({QStringLiteral("必填项"), QStringLiteral("字段名")});
    lstMustAdd->setRootIsDecorated(false);
    lstMustAdd->header()->setSectionResizeMode(QHeaderView::Stretch);
    top->addWidget(lstMustAdd, 1);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    QPushButton* remove = NamedButton(this, "btnDelete", "删除", buttons);
    QPushButton* clear = NamedButton(this, "btnClear", "清空", buttons);
    buttons->addStretch();
    QPushButton* ok = NamedButton(this, "btnOk", "确定", buttons);
    QPushButton* cancel = NamedButton(this, "btnCancel", "取消", buttons);

    connect(add, &QPushButton::clicked, this, [this] {
        // Add gets the visible caption, the same CHNAME the constructor put into the box. When it
        // answers false, the list and its selection stay as they are.
        if (m_logic.Add(cmbField->currentText()))
            showEntries(int(m_logic.Entries().size()) - 1);
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        const int row = lstMustAdd->indexOfTopLevelItem(lstMustAdd->currentItem());
        m_logic.Remove(row);
        // Keeps the selection near the deleted row. With three entries, deleting row 2 leaves two,
        // and qMin(2, 1) selects row 1; deleting row 0 selects row 0 again, now the next entry.
        // With no current row, row is -1 and nothing gets selected.
        showEntries(qMin(row, int(m_logic.Entries().size()) - 1));
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        m_logic.Clear();
        showEntries(-1);
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        // A failed Save keeps the dialog open, so the entries are not lost.
        if (m_logic.Save())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmMustInputSet::showEntries(int selected)
{
    lstMustAdd->clear();
    for (const tFieldRecord& e : m_logic.Entries())
        lstMustAdd->addTopLevelItem(new QTreeWidgetItem({e.CHNAME, e.FIELDNAME}));
    // An index outside the list, such as -1 for an empty one, leaves no row current.
    if (selected >= 0 && selected < lstMustAdd->topLevelItemCount())
        lstMustAdd->setCurrentItem(lstMustAdd->topLevelItem(selected));
}

bool ShowMustInputSet(Session& session, const QString& table, const QString& fonds, QWidget* parent)
{
    TfrmMustInputSet form(session, table, fonds, parent);
    return form.exec() == QDialog::Accepted;
}

}  // namespace pelor
