// SPDX-License-Identifier: GPL-3.0-or-later
#include "dataexchange/forms/Tfrm_cdProgress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace pelor {

namespace {
// QPointer turns null by itself when the window is destroyed, so the destructor has nothing to
// reset and Current() gives null from then on.
QPointer<Tfrm_cdProgress> g_current;
}

Tfrm_cdProgress::Tfrm_cdProgress(QWidget* parent) : QDialog(parent)
{
    // The one before it gives way: the export routines share one window.
    if (g_current && g_current != this)
        g_current->finish();
    g_current = this;
    setObjectName(QStringLiteral("Frm_cdProgress"));
    setWindowTitle(QStringLiteral("进度条"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint);
    Label1 = new QLabel(QStringLiteral("正在导出数据请稍等。。。。"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lbl1 = new QLabel(this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(lbl1);
    layout->addWidget(ProgressBar1);
    resize(380, 110);
}

Tfrm_cdProgress::~Tfrm_cdProgress() = default;

Tfrm_cdProgress* Tfrm_cdProgress::Current() { return g_current; }

void Tfrm_cdProgress::start(const QString& text, int total)
{
    if (!text.isEmpty())
        setWindowTitle(text);
    // A negative total becomes 0, and Qt draws a bar whose range is 0 to 0 as a busy indicator.
    ProgressBar1->setRange(0, qMax(total, 0));
    ProgressBar1->setValue(0);
    m_running = true;
    show();
    raise();
    QApplication::processEvents();
}

void Tfrm_cdProgress::setDetail(const QString& text) { lbl1->setText(text); }

bool Tfrm_cdProgress::update(int position)
{
    // QProgressBar ignores a value beyond its maximum, so the position is capped: with a total of
    // 10, position 12 shows as 10. Pending events are then handled so that the bar repaints while
    // the caller keeps the GUI thread busy.
    ProgressBar1->setValue(qMin(position, ProgressBar1->maximum()));
    QApplication::processEvents();
    return true;
}

void Tfrm_cdProgress::finish()
{
    // Clears the flag that closeEvent tests, so the window can be closed again. It is only hidden
    // here: Current() still returns it until it is destroyed or a newer window takes its place.
    m_running = false;
    hide();
}

void Tfrm_cdProgress::closeEvent(QCloseEvent* event)
{
    // The step writes on until it ends; the window goes with it.
    if (m_running)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void Tfrm_cdProgress::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        raise();
}

}  // namespace pelor
