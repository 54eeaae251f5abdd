// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tf_process.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace pelor {

Tf_process::Tf_process(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("f_process"));
    setWindowTitle(QStringLiteral("处理数据"));
    // A fixed frame with a title but no buttons of its own, always on top.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    setCursor(Qt::WaitCursor);

    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("正在处理数据，请耐心等待。。。。"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lbl1 = new QLabel(this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    btn1 = new QPushButton(QStringLiteral("取消"), this);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn1->setCursor(Qt::ArrowCursor);
    btn1->setAutoDefault(false);
    layout->addWidget(Label1);
    layout->addWidget(lbl1);
    layout->addWidget(ProgressBar1);
    layout->addWidget(btn1, 0, Qt::AlignHCenter);
    setFixedSize(360, 150);

    tmr1 = new QTimer(this);
    tmr1->setObjectName(QStringLiteral("tmr1"));
    tmr1->setInterval(100);
    connect(tmr1, &QTimer::timeout, this, [this] { tmr1Timer(); });
    connect(btn1, &QPushButton::clicked, this, [this] { btn1Click(); });
}

Tf_process::~Tf_process() = default;

void Tf_process::StepIt()
{
    int next = ProgressBar1->value() + Step;
    if (next > ProgressBar1->maximum())
        next = ProgressBar1->minimum() + (next - ProgressBar1->maximum() - 1);
    ProgressBar1->setValue(next);
}

void Tf_process::FormDeactivate()
{
    // Only to the front: taking the activation back would keep the user from every other
    // window while the work runs.
    if (isVisible())
        raise();
}

bool Tf_process::event(QEvent* e)
{
    const bool handled = QDialog::event(e);
    if (e->type() == QEvent::WindowDeactivate)
        FormDeactivate();
    return handled;
}

void Tf_process::start(const QString& text, int total)
{
    if (!text.isEmpty())
        Label1->setText(text);
    if (total > 0) {
        tmr1->stop();
        ProgressBar1->setRange(0, total);
    } else {
        // An amount nobody can count: the bar only shows that work goes on.
        ProgressBar1->setRange(0, 100);
        tmr1->start();
    }
    ProgressBar1->setValue(0);
    if (!isVisible()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        show();
    }
    QCoreApplication::processEvents();
}

void Tf_process::setDetail(const QString& text) { lbl1->setText(text); }

bool Tf_process::update(int position)
{
    if (!tmr1->isActive())
        ProgressBar1->setValue(qBound(ProgressBar1->minimum(), position, ProgressBar1->maximum()));
    QCoreApplication::processEvents();
    return !Cancelled;
}

void Tf_process::finish()
{
    tmr1->stop();
    hide();
}

}  // namespace pelor
