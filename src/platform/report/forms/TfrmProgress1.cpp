// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/forms/TfrmProgress1.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace pelor {

// Shows a progress window while a long operation runs in the same thread. The operation calls
// start() first, then setDetail() and update() as it goes, and finish() to hide the window.
// start() and update() run queued events, which lets the window repaint, but also means other
// slots can run in the middle of the operation.
TfrmProgress1::TfrmProgress1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmProgress1"));
    setWindowTitle(QStringLiteral("进度显示"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("处理数据，请稍候．．．"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    layout->addWidget(Label1);
    layout->addWidget(lblStatus);
    layout->addWidget(ProgressBar1);
    setFixedSize(320, 110);
}

TfrmProgress1::~TfrmProgress1() = default;

bool TfrmProgress1::event(QEvent* e)
{
    const bool handled = QDialog::event(e);
    // The operation runs while it is shown: the window keeps the activation so that nothing
    // else is used meanwhile.
    if (e->type() == QEvent::WindowDeactivate && isVisible()) {
        raise();
        activateWindow();
    }
    return handled;
}

void TfrmProgress1::start(const QString& text, int total)
{
    if (!text.isEmpty())
        Label1->setText(text);
    // A total of zero or less gives the range 0 to 0, which Qt draws as a busy bar without a
    // percentage.
    ProgressBar1->setRange(0, total > 0 ? total : 0);
    ProgressBar1->setValue(0);
    // On a 1920x1040 area at the origin the centres are (959, 519) and (159, 54), so the window
    // moves to (800, 465).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
    QCoreApplication::processEvents();
}

void TfrmProgress1::setDetail(const QString& text) { lblStatus->setText(text); }

bool TfrmProgress1::update(int position)
{
    // A busy bar has maximum 0 and is left alone. Otherwise position is capped: 12 of 10 shows 10.
    if (ProgressBar1->maximum() > 0)
        ProgressBar1->setValue(std::min(position, ProgressBar1->maximum()));
    QCoreApplication::processEvents();
    return true;
}

void TfrmProgress1::finish() { hide(); }

}  // namespace pelor
