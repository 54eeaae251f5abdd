// SPDX-License-Identifier: GPL-3.0-or-later
// The threshold of a region: a preview of the black-and-white region that follows a track bar
// from 浅 to 深, starting at the threshold the library chose.
#pragma once

#include <QDialog>

class QSlider;

namespace pelor {

class TImgEdit;

class Tfrm_scanner_Binary : public QDialog {
    Q_OBJECT
public:
    Tfrm_scanner_Binary(const QString& source, const QString& preview1, const QString& preview2,
                        QWidget* parent = nullptr);
    // The library's first answer; false (the dialog closes unconfirmed) when it failed.
    bool started() const { return m_started; }
    int threshold() const;
    QSlider* trackBar() const { return m_track; }
    TImgEdit* preview() const { return m_preview; }
    // The preview file shown now.
    QString shownFile() const;
    int exec() override;

private:
    void start();
    void moved();
    void showPreview(const QString& file);

    QString m_source;
    QString m_files[2];
    int m_shown = 0;
    bool m_started = false;
    bool m_busy = false;
    bool m_again = false;
    QSlider* m_track;
    TImgEdit* m_preview;
};

}  // namespace pelor
