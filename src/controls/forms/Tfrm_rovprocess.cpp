// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tfrm_rovprocess.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

namespace {
// Shows progress for a loop that runs on the window's own thread. start sets text and range,
// update is called as rows pass and now and then repaints and runs queued events, and finish hides
// the window. A click on cancel is handled during those events, so update can report it to the
// loop.
constexpr int kEventsEveryMs = 50;
}

Tfrm_rovprocess::Tfrm_rovprocess(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_rovprocess"));
    setWindowTitle(QStringLiteral("处理数据"));
    // On top, a title without buttons of its own.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setCursor(Qt::WaitCursor);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("正在处理数据，请耐心等待。。。。"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lbl1 = new QLabel(this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    btn1 = new QPushButton(QStringLiteral("取消"), this);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn1->setCursor(Qt::ArrowCursor);
    // Keeps Enter from triggering the cancel button by way of the dialog's default button.
    btn1->setAutoDefault(false);
    layout->addWidget(Label1);
    layout->addWidget(lbl1);
    layout->addWidget(ProgressBar1);
    layout->addWidget(btn1, 0, Qt::AlignHCenter);
    setFixedSize(360, 150);
    connect(btn1, &QPushButton::clicked, this, [this] { btn1Click(); });
}

bool Tfrm_rovprocess::event(QEvent* e)
{
    const bool handled = QDialog::event(e);
    // Back in front when it loses the activation.
    if (e->type() == QEvent::WindowDeactivate && isVisible())
        raise();
    return handled;
}

// An empty text keeps the present label. A total of -5 or 0 gives the range 0 to 0, which Qt draws
// as a busy bar.
void Tfrm_rovprocess::start(const QString& text, int total)
{
    if (!text.isEmpty())
        Label1->setText(text);
    // An amount nobody counted shows motion only.
    ProgressBar1->setRange(0, std::max(total, 0));
    ProgressBar1->setValue(0);
    if (!isVisible())
        show();
    // Lets the window paint before the work takes over the thread.
    QCoreApplication::processEvents();
    m_sinceEvents.start();
}

// Only stored, so it is cheap per row; update or finish puts it on the label.
void Tfrm_rovprocess::setDetail(const QString& text) { m_detail = text; }

bool Tfrm_rovprocess::update(int position)
{
    // Calls 10 or 49 ms after the last refresh skip the screen, one at 50 ms refreshes. A timer
    // that was never started refreshes at once.
    if (!m_sinceEvents.isValid() || m_sinceEvents.elapsed() >= kEventsEveryMs) {
        lbl1->setText(m_detail);
        if (ProgressBar1->maximum() > 0)
            ProgressBar1->setValue(std::min(position, ProgressBar1->maximum()));
        QCoreApplication::processEvents();
        m_sinceEvents.restart();
    }
    // Read after the events have run, so a click handled just now already stops the loop.
    return !cancelled();
}

void Tfrm_rovprocess::finish()
{
    lbl1->setText(m_detail);
    hide();
}

}  // namespace pelor
