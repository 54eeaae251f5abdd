// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/forms/Tfrm_defaultoper.h"

#include "core/Messages.h"
#include "core/Session.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

// Edits the default rights of an archive type as a row of check boxes backed by m_logic. The
// constructor only builds the widgets; the first show event loads the rights and fills them in.
// Each click goes to the logic with its position counted from 1, and then all boxes are redrawn,
// since one tick may change others. Confirm closes the dialog only when saving succeeds.
Tfrm_defaultoper::Tfrm_defaultoper(Session& session, const QString& typeCode, int kind, QWidget* parent)
    : QDialog(parent), m_session(session), m_logic(session, typeCode, kind)
{
    setObjectName(QStringLiteral("frm_defaultoper"));
    setWindowTitle(QStringLiteral("默认权限"));
    auto* title = new QLabel(QStringLiteral("请选择默认权限"), this);
    title->setObjectName(QStringLiteral("Label1"));
    auto* typeCaption = new QLabel(QStringLiteral("档案类型："), this);
    typeCaption->setObjectName(QStringLiteral("lbl1"));
    m_typeName = new QLabel(this);
    m_typeName->setObjectName(QStringLiteral("lbl2"));
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(typeCaption);
    typeRow->addWidget(m_typeName, 1);

    // Needs at least kMaskLength entries, as does RightNames(), because the loop indexes both.
    const char* names[] = {"chk1", "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"};
    auto* boxes = new QGridLayout;
    for (int i = 0; i < kMaskLength; ++i) {
        auto* b = new QCheckBox(RightNames().at(i), this);
        b->setObjectName(QLatin1String(names[i]));
        m_boxes << b;
        // Two boxes per row: index 3 lands in row 1, column 1.
        boxes->addWidget(b, i / 2, i % 2);
        const int position = i + 1;
        // A click of the user; the coupling shows at once.
        connect(b, &QCheckBox::clicked, this, [this, position](bool ticked) {
            m_logic.SetTicked(position, ticked);
            showBoxes();
        });
    }
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("Button2"));
    connect(ok, &QPushButton::clicked, this, &Tfrm_defaultoper::Confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(typeRow);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
}

// Positions start at 1, so position 1 is m_boxes[0]. Position 0 or one past the last box gives
// null.
QCheckBox* Tfrm_defaultoper::box(int position) const
{
    return position >= 1 && position <= m_boxes.size() ? m_boxes.at(position - 1) : nullptr;
}

void Tfrm_defaultoper::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    // Later show events return above, so unsaved ticks are not replaced by a second load.
    m_shown = true;
    m_logic.Load();
    m_typeName->setText(m_logic.TypeName());
    showBoxes();
}

void Tfrm_defaultoper::showBoxes()
{
    // setChecked does not emit clicked, so this redraw cannot call itself again through the click
    // handler.
    for (int p = 1; p <= kMaskLength; ++p)
        box(p)->setChecked(m_logic.Ticked(p));
    box(2)->setEnabled(m_logic.BrowseEnabled());
}

void Tfrm_defaultoper::Confirm()
{
    // On failure the dialog stays open with its ticks, and the user can try again or cancel.
    if (!m_logic.Save()) {
        MsgWarn(m_session.prompter, QStringLiteral("保存默认权限失败：") + m_session.db().lastError());
        return;
    }
    accept();
}

}  // namespace pelor
