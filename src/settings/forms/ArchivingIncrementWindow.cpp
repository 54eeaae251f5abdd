// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchivingIncrementWindow.h"

#include "controls/forms/TDALXTreeView.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "settings/forms/FormParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

// Lets the user tick, for one level of an archive type, the fields that increment on archiving and
// the fields they are classed by. A choice in the tree goes to m_logic.ChooseNode, after which
// showFields rebuilds both lists from the fields and ticks m_logic holds. A tick made by the user
// goes straight back to m_logic, and m_filling keeps the two directions apart. The OK button calls
// Save before closing; Cancel closes without it.
TfrmArchivingIncrement::TfrmArchivingIncrement(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_logic(session)
{
    // Closing destroys the window and m_logic with it, so it has to be created with new, and a
    // plain pointer to it dangles after close.
    setAttribute(Qt::WA_DeleteOnClose);
    // Must precede Fill: it creates tvTypes and connects its change signal, so a change raised
    // during filling already has a handler.
    build();
    tvTypes->setConnection(&session);
    tvTypes->Fill(StateOf(session).CurrentUser.DID.toInt());
}

void TfrmArchivingIncrement::build()
{
    setObjectName(QStringLiteral("frmArchivingIncrement"));
    setWindowTitle(QStringLiteral("归档自增字段设置"));
    auto* top = new QVBoxLayout(this);
    top->addWidget(NamedLabel(this, "lblHeading", "设置当前档案类型归档时按照某些分类字段自动增加的字段"));
    auto* body = new QHBoxLayout;
    top->addLayout(body, 1);
    tvTypes = new TDALXTreeView(this);
    tvTypes->setObjectName(QStringLiteral("tvTypes"));
    body->addWidget(tvTypes);
    auto list = [&](QListWidget*& l, const char* name, const char* label) {
        auto* col = new QVBoxLayout;
        col->addWidget(NamedLabel(this, (QByteArray(name) + "Label").constData(), label));
        l = new QListWidget(this);
        l->setObjectName(QLatin1String(name));
        l->setAccessibleName(QStringLiteral("字段名称"));
        col->addWidget(l, 1);
        body->addLayout(col);
    };
    list(lstSerial, "lstSerial", "设置自增字段");
    list(lstClass, "lstClass", "设置分类字段");
    connect(tvTypes, &TDALXTreeView::OnDALXTreeChange, this, [this](int code, int level, const QString& table) {
        m_logic.ChooseNode(code, level, table);
        showFields();
    });
    // The row number serves as the field's index in m_logic because showFields adds the items in
    // the order of Fields().
    connect(lstSerial, &QListWidget::itemChanged, this, [this](QListWidgetItem* i) {
        if (!m_filling)
            m_logic.SetSerialTicked(lstSerial->row(i), i->checkState() == Qt::Checked);
    });
    connect(lstClass, &QListWidget::itemChanged, this, [this](QListWidgetItem* i) {
        if (!m_filling)
            m_logic.SetClassTicked(lstClass->row(i), i->checkState() == Qt::Checked);
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    top->addLayout(buttons);
    connect(NamedButton(this, "btnOk", "确定", buttons), &QPushButton::clicked, this, [this] {
        m_logic.Save();
        close();
    });
    connect(NamedButton(this, "btnCancel", "取消", buttons), &QPushButton::clicked, this, &QWidget::close);
    resize(640, 440);
}

void TfrmArchivingIncrement::showFields()
{
    m_filling = true;
    // Each item joins its list on construction, so the setters below raise itemChanged. Without
    // m_filling, setData would already report the row as unticked before its stored tick was
    // applied. The ticks list needs an entry for every field.
    auto fill = [&](QListWidget* l, const QList<bool>& ticks) {
        l->clear();
        for (int i = 0; i < m_logic.Fields().size(); ++i) {
            auto* item = new QListWidgetItem(m_logic.Fields()[i].ChName, l);
            item->setData(Qt::UserRole, m_logic.Fields()[i].FieldName);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(ticks[i] ? Qt::Checked : Qt::Unchecked);
        }
    };
    fill(lstSerial, m_logic.SerialTicks());
    fill(lstClass, m_logic.ClassTicks());
    m_filling = false;
}

}  // namespace pelor
