// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tf_setcolor.h"

#include "platform/viewer/ViewerView.h"

#include <QColorDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

// Shows two colours as swatches and lets the user change each through a picker, working on its own
// copies. Index 0 is the foreground and 1 the background for labels, swatches and choose(). A
// change goes into the member at once and the swatches are repainted from there, so the getters
// return it even after a cancel; the opener must look at the dialog's result first.
Tf_setcolor::Tf_setcolor(quint32 fore, quint32 back, QWidget* parent) : QDialog(parent), m_fore(fore), m_back(back)
{
    setObjectName(QStringLiteral("f_setcolor"));
    setWindowTitle(QStringLiteral("颜色设置"));
    auto* group = new QGroupBox(QStringLiteral("选项："), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(group);
    const QString labels[2] = {QStringLiteral("前景色"), QStringLiteral("背景色")};
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(labels[i], group);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        m_swatch[i] = new QFrame(group);
        m_swatch[i]->setObjectName(QStringLiteral("Shape%1").arg(i + 1));
        m_swatch[i]->setFrameShape(QFrame::Box);
        m_swatch[i]->setFixedSize(60, 22);
        // Without this the frame would not paint its palette's Window colour, which is how
        // paintSwatches() shows the choice.
        m_swatch[i]->setAutoFillBackground(true);
        auto* set = new QPushButton(QStringLiteral("设置"), group);
        set->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        // i is captured by value because the loop variable is gone by the time of a click.
        connect(set, &QPushButton::clicked, this, [this, i] { choose(i); });
        grid->addWidget(label, i, 0);
        grid->addWidget(m_swatch[i], i, 1);
        grid->addWidget(set, i, 2);
    }
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    m_choice = [this](quint32 current) -> std::optional<quint32> {
        const QColor c = QColorDialog::getColor(QColor::fromRgba(current), this);
        // Qt answers a cancelled dialog with an invalid colour.
        if (!c.isValid())
            return std::nullopt;
        return c.rgba();
    };
    paintSwatches();
}

void Tf_setcolor::choose(int index)
{
    // A reference, so the assignment below reaches the member. Windows colour values keep red in
    // the lowest byte and ARGB keeps it in bits 16 to 23: pure red is 0x0000FF in one and 0xFF0000
    // under the alpha byte in the other. Hence the conversion both ways.
    quint32& colour = index == 0 ? m_fore : m_back;
    if (const auto chosen = m_choice(ArgbOfColorRef(colour))) {
        colour = ColorRefOfArgb(*chosen);
        paintSwatches();
    }
}

void Tf_setcolor::paintSwatches()
{
    const quint32 colours[2] = {m_fore, m_back};
    for (int i = 0; i < 2; ++i) {
        QPalette p = m_swatch[i]->palette();
        p.setColor(QPalette::Window, QColor::fromRgba(ArgbOfColorRef(colours[i])));
        m_swatch[i]->setPalette(p);
    }
}

}  // namespace pelor
