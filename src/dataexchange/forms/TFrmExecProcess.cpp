// SPDX-License-Identifier: GPL-3.0-or-later
#include "dataexchange/forms/TFrmExecProcess.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace pelor {

// Shows a small busy window with a text and a moving bar while long work runs on the same thread.
// start sets the text and shows the window, update and start let Qt process events so that it is
// repainted, and finish closes it. showEvent and closeEvent switch the bar's motion on and off, so
// it follows the window however it is shown or closed.
TFrmExecProcess::TFrmExecProcess(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmExecProcess"));
    setWindowTitle(QStringLiteral("正在执行"));
    // Topmost, without moving or sizing it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    Label1 = new QLabel(QStringLiteral("正在执行..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    amWait = new QProgressBar(this);
    amWait->setObjectName(QStringLiteral("amWait"));
    amWait->setTextVisible(false);
    amWait->setRange(0, 1);
    amWait->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(amWait);
    setFixedSize(360, 100);
}

TFrmExecProcess::~TFrmExecProcess() = default;

void TFrmExecProcess::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The animation runs while the window shows: a bar without an end moves on its own.
    amWait->setEnabled(true);
    // A range of 0 to 0 puts QProgressBar into its busy state; closeEvent returns to 0 to 1, which
    // stands still.
    amWait->setRange(0, 0);
    QCoreApplication::processEvents();
    raise();
    QCoreApplication::processEvents();
}

void TFrmExecProcess::closeEvent(QCloseEvent* event)
{
    amWait->setRange(0, 1);
    amWait->setEnabled(false);
    QDialog::closeEvent(event);
}

void TFrmExecProcess::start(const QString& text, int)
{
    if (!text.isEmpty())
        Label1->setText(text);
    // A second start on an open window changes only the text, and an empty text keeps the former
    // one.
    if (!isVisible())
        show();
    QCoreApplication::processEvents();
}

void TFrmExecProcess::setDetail(const QString& text) { Label1->setText(text); }

bool TFrmExecProcess::update(int)
{
    QCoreApplication::processEvents();
    // The work can't be stopped from here, so the answer is to go on.
    return true;
}

void TFrmExecProcess::finish() { close(); }

}  // namespace pelor
