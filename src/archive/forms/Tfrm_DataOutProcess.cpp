// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/forms/Tfrm_DataOutProcess.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

// Shows the progress of a long loop that runs in the interface thread. start() sets the range and
// shows the box, update() moves the bar and lets waiting events run, and finish() hides it. A
// click on 取消 can arrive only while events run; it sets CancelCode, and update() then returns
// false.
Tfrm_DataOutProcess::Tfrm_DataOutProcess(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_DataOutProcess"));
    setWindowTitle(QStringLiteral("导入数据处理"));
    // A title without border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    lbl1 = new QLabel(QStringLiteral("正在处理数据，请耐心等待。。。。"), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Keeps Return from pressing 取消, which a dialog would otherwise take as its default button.
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, [this] { CancelCode = kCancelled; });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl1);
    layout->addWidget(ProgressBar1);
    layout->addWidget(btnCancel, 0, Qt::AlignHCenter);
    setFixedSize(380, 130);
}

Tfrm_DataOutProcess::~Tfrm_DataOutProcess() = default;

void Tfrm_DataOutProcess::StepIt() { ProgressBar1->setValue(qMin(ProgressBar1->value() + 1, ProgressBar1->maximum())); }

bool Tfrm_DataOutProcess::event(QEvent* e)
{
    const bool handled = QDialog::event(e);
    // To the front only: taking the activation back would keep the user from the other windows.
    if (e->type() == QEvent::WindowDeactivate && isVisible())
        raise();
    return handled;
}

void Tfrm_DataOutProcess::start(const QString& text, int total)
{
    if (!text.isEmpty())
        lbl1->setText(text);
    // A total of 0 or less gives the range 0 to 0, which Qt draws as a busy bar.
    ProgressBar1->setRange(0, qMax(total, 0));
    ProgressBar1->setValue(0);
    if (!isVisible())
        show();
    QCoreApplication::processEvents();
}

void Tfrm_DataOutProcess::setDetail(const QString& text) { lbl1->setText(text); }

bool Tfrm_DataOutProcess::update(int position)
{
    // QProgressBar ignores a value outside its range, so it is clamped first: with a total of 50,
    // position 60 shows 50.
    ProgressBar1->setValue(qBound(ProgressBar1->minimum(), position, ProgressBar1->maximum()));
    QCoreApplication::processEvents();
    return !cancelled();
}

void Tfrm_DataOutProcess::finish() { hide(); }

}  // namespace pelor
