// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrmBSShowFieldSet.h"

#include "controls/forms/TDALXTreeView.h"
#include "core/Session.h"
#include "core/SqlBinds.h"
#include "core/UserState.h"
#include "core/forms/WindowRoutines.h"
#include "settings/forms/FieldListParts.h"
#include "settings/forms/FormParts.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

// Lets the user tick which fields of a table are shown. Choosing a table in the tree passes it to
// m_logic, showFields() lists the fields with their ticks, and each tick the user changes goes
// back through SetShown(). The OK button calls Confirm() before closing, while Cancel just closes.
// The tree is filled on showing, not on construction.
TfrmBSShowFieldSet::TfrmBSShowFieldSet(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session), m_logic(session)
{
    build();
}

void TfrmBSShowFieldSet::build()
{
    setObjectName(QStringLiteral("frmBSShowFieldSet"));
    setWindowTitle(QStringLiteral("网页字段设置"));
    auto* top = new QVBoxLayout(this);
    top->addWidget(NamedLabel(this, "lblHeader", "用于设置在BS端显示的字段"));
    auto* body = new QHBoxLayout;
    top->addLayout(body, 1);
    tDALXTree = new TDALXTreeView(this);
    tDALXTree->setObjectName(QStringLiteral("tDALXTree"));
    tDALXTree->setConnection(&m_session);
    body->addWidget(tDALXTree, 1);
    LstBSShowFieldSet = ReportList(this, "LstBSShowFieldSet", {QStringLiteral("字段名称"), QStringLiteral("字段英文名称")});
    // The second column carries the field name but stays out of the user's sight.
    LstBSShowFieldSet->setColumnHidden(1, true);
    body->addWidget(LstBSShowFieldSet, 1);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    QPushButton* invert = NamedButton(this, "btnInvert", "反选", buttons);
    buttons->addStretch();
    QPushButton* ok = NamedButton(this, "btnOk", "确定", buttons);
    QPushButton* cancel = NamedButton(this, "btnCancel", "取消", buttons);

    connect(tDALXTree, &TDALXTreeView::OnDALXTreeChange, this, [this](int, int, const QString& table) {
        m_logic.ChooseTable(table);
        showFields();
    });
    connect(LstBSShowFieldSet, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
        // Filling the list raises itemChanged too; the flag lets only the user's ticks through to
        // SetShown().
        if (!m_filling)
            m_logic.SetShown(LstBSShowFieldSet->indexOfTopLevelItem(item), item->checkState(0) == Qt::Checked);
    });
    connect(invert, &QPushButton::clicked, this, [this] {
        m_logic.Invert();
        showFields();
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        m_logic.Confirm();
        close();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
}

void TfrmBSShowFieldSet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored. Refilling the tree then would lose the user's place in it.
    if (event->spontaneous())
        return;
    ApplyFormSkin(true, this);
    tDALXTree->clear();
    // Falls back to user 0 when there is no state or the id does not read as a number.
    const int user = m_session.state ? IntOf(m_session.state->CurrentUser.DID).value_or(0) : 0;
    tDALXTree->Fill(user);
}

void TfrmBSShowFieldSet::showFields()
{
    m_filling = true;
    LstBSShowFieldSet->clear();
    // Items are added in the order of Fields(), so an item's top-level index is also its field
    // index in SetShown().
    for (const WebField& f : m_logic.Fields()) {
        auto* item = new QTreeWidgetItem(LstBSShowFieldSet, {f.chName, f.fieldName});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, f.shown ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;
}

}  // namespace pelor
