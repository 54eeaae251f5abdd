// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tfrm_scanner_Binary.h"

#include "platform/imaging/ImageProc.h"
#include "platform/imaging/forms/TImgEdit.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace pelor {

// Lets the user pick the black-and-white threshold of an image while watching the result. start()
// makes the first preview at the threshold BinaryImage chooses and puts the slider there; after
// that the slider's signal leads to moved(), which makes a new preview for the current position.
// Two preview files take turns, so the one on show is not overwritten while the next is written.
// The slider is connected after start(), and exec() refuses to open if start() failed.
Tfrm_scanner_Binary::Tfrm_scanner_Binary(const QString& source, const QString& preview1, const QString& preview2,
                                         QWidget* parent)
    : QDialog(parent), m_source(source), m_files{preview1, preview2}
{
    setObjectName(QStringLiteral("Tfrm_scanner_Binary"));
    setWindowTitle(QStringLiteral("frm_scanner_Binary"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("预览"), this));
    m_preview = new TImgEdit(this);
    m_preview->setObjectName(QStringLiteral("ImgPreview"));
    m_preview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_preview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_preview->setMinimumSize(320, 240);
    layout->addWidget(m_preview, 1);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("浅"), this));
    m_track = new QSlider(Qt::Horizontal, this);
    m_track->setObjectName(QStringLiteral("TrackBar1"));
    m_track->setRange(1, 255);
    bar->addWidget(m_track, 1);
    bar->addWidget(new QLabel(QStringLiteral("深"), this));
    layout->addLayout(bar);
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAutoDefault(false);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    start();
    connect(m_track, &QSlider::valueChanged, this, &Tfrm_scanner_Binary::moved);
}

void Tfrm_scanner_Binary::start()
{
    int threshold = -1;
    // -1 leaves the choice to BinaryImage, which hands back the threshold it used through the same
    // variable.
    if (!BinaryImage(m_source, m_files[0], &threshold))
        return;
    m_started = true;
    m_shown = 0;
    showPreview(m_files[0]);
    // The library's choice, without a new preview (the signal is connected afterwards).
    m_track->setValue(threshold);
}

int Tfrm_scanner_Binary::exec()
{
    // Without a first preview there is nothing to judge by, so the caller gets the same answer as
    // for 取消 and no window appears.
    if (!m_started)
        return QDialog::Rejected;
    return QDialog::exec();
}

int Tfrm_scanner_Binary::threshold() const { return m_track->value(); }

QString Tfrm_scanner_Binary::shownFile() const { return m_files[m_shown]; }

void Tfrm_scanner_Binary::showPreview(const QString& file)
{
    m_preview->setZoom(100);
    m_preview->setImage(file);
    m_preview->ClearDisplay();
    m_preview->setImage(file);
    m_preview->Display();
}

void Tfrm_scanner_Binary::moved()
{
    // Moves that come while a preview is made are taken up by one more round.
    if (m_busy) {
        m_again = true;
        return;
    }
    m_busy = true;
    // The position is read anew in each round, so moves in between are skipped: if the slider
    // passes 120 and stops at 140 while the preview for 100 is made, the next round makes 140
    // alone.
    do {
        m_again = false;
        int threshold = m_track->value();
        // Switches between the two files: 1 - 0 is 1 and 1 - 1 is 0.
        const int next = 1 - m_shown;
        // On failure the index is left alone, so shownFile() still names the last good preview,
        // while threshold() already follows the slider.
        if (BinaryImage(m_source, m_files[next], &threshold)) {
            m_shown = next;
            showPreview(m_files[next]);
        }
    } while (m_again);
    m_busy = false;
}

}  // namespace pelor
