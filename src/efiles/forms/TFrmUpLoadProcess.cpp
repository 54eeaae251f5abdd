// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFrmUpLoadProcess.h"

#include "efiles/attach/AttachTexts.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Bars count in ints; byte counts of large files are shown in KiB.
int BarValue(qint64 bytes, qint64 total)
{
    // The unit depends on the total, not on the value, so range and progress of one file always
    // agree. A total of 3 GiB (3221225472 bytes) exceeds 2^30 and becomes 3145728, which fits an
    // int; a total of exactly 2^30 is still counted in bytes.
    return total > (qint64(1) << 30) ? int(bytes / 1024) : int(bytes);
}

}  // namespace

TFrmUpLoadProcess::TFrmUpLoadProcess(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TFrmUpLoadProcess"));
    setWindowTitle(QString::fromUtf8(attachtexts::kUploadCaption));
    auto* layout = new QVBoxLayout(this);
    m_label1 = new QLabel(QStringLiteral("M文件上传进度："), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_gauge2 = new QProgressBar(this);
    m_gauge2->setObjectName(QStringLiteral("Gauge2"));
    m_label2 = new QLabel(QStringLiteral("0/0"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_gauge1 = new QProgressBar(this);
    m_gauge1->setObjectName(QStringLiteral("Gauge1"));
    layout->addWidget(m_label1);
    layout->addWidget(m_gauge2);
    layout->addWidget(m_label2);
    layout->addWidget(m_gauge1);
    layout->addStretch();
    setFixedWidth(420);
}

// Resets the file bar for a new run and shows the window without blocking, as the caller goes on
// working.
void TFrmUpLoadProcess::open(int fileTotal, bool fileServer)
{
    m_total = fileTotal;
    // A range of 0 to 0 would turn a QProgressBar into a busy indicator, so an empty run still
    // gets a maximum of 1.
    m_gauge1->setRange(0, std::max(fileTotal, 1));
    m_gauge1->setValue(0);
    m_label1->setVisible(fileServer);
    m_gauge2->setVisible(fileServer);
    setFixedHeight(fileServer ? 196 : 120);
    show();
    raise();
    // The upload runs on without returning to the event loop, so pending paint events are handled
    // here and after each later update.
    QApplication::processEvents();
}

void TFrmUpLoadProcess::setFilesDone(int done)
{
    // QProgressBar ignores a value above its maximum; limiting it lets the bar end full instead of
    // standing still.
    m_gauge1->setValue(std::min(done, m_gauge1->maximum()));
    QApplication::processEvents();
}

void TFrmUpLoadProcess::showFile(const QString& fileName, int n)
{
    m_label1->setText(QStringLiteral("“") + fileName + QStringLiteral("”上传进度："));
    m_label2->setText(QStringLiteral("%1/%2").arg(n).arg(m_total));
    QApplication::processEvents();
}

// Has to come before setBytesDone for each file, because it stores the total that chooses the
// unit.
void TFrmUpLoadProcess::setByteTotal(qint64 total)
{
    m_byteTotal = total;
    m_gauge2->setRange(0, std::max(1, BarValue(total, total)));
    m_gauge2->setValue(0);
    QApplication::processEvents();
}

void TFrmUpLoadProcess::setBytesDone(qint64 done)
{
    m_gauge2->setValue(std::min(BarValue(done, m_byteTotal), m_gauge2->maximum()));
    QApplication::processEvents();
}

// Keeps the finished window visible for pauseMs in a local event loop, so it goes on painting
// meanwhile; zero or less hides it at once.
void TFrmUpLoadProcess::close()
{
    if (pauseMs > 0) {
        QEventLoop wait;
        QTimer::singleShot(pauseMs, &wait, &QEventLoop::quit);
        wait.exec();
    }
    hide();
}

}  // namespace pelor
