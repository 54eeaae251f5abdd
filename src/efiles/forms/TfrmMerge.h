// SPDX-License-Identifier: GPL-3.0-or-later
// "图像拼接": two pages one above the other (or side by side), scrolled by hand or by picked
// points so that the seam lines up, then stitched into the result file.
#pragma once

#include "efiles/scan/ScanMerge.h"

#include <QDialog>

class QAction;
class QLabel;

namespace pelor {

class TImgEdit;

class TfrmMerge : public QDialog {
    Q_OBJECT
public:
    TfrmMerge(const QString& first, const QString& second, const QString& result, QWidget* parent = nullptr);

    // True once the result file was written by 拼接.
    bool merged() const { return m_merged; }
    MergeLayout layoutMode() const { return m_layout; }
    TImgEdit* image(int n) const { return n == 1 ? m_one : m_two; }
    int activeImage() const { return m_active; }
    QPoint pick(int n) const { return n == 1 ? m_pick1 : m_pick2; }
    QAction* action(const char* name) const;

    void setLayoutMode(MergeLayout layout);
    void exchange();
    void startPicking();
    // A mark made in image n at a point of its view.
    void markAt(int n, const QPoint& at);
    void preview();
    bool merge();
    void rotateImage(int n, int degrees);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void place();
    void showBoth();
    void setActive(int n);

    QString m_files[2];
    QString m_result;
    TImgEdit* m_one;
    TImgEdit* m_two;
    QLabel* m_label1;
    QLabel* m_label2;
    QWidget* m_area;
    MergeLayout m_layout = MergeLayout::OneAboveTheOther;
    int m_active = 1;
    bool m_merged = false;
    bool m_picking[2] = {false, false};
    bool m_panning = false;
    QPoint m_pick1, m_pick2;
    QPoint m_panFrom;
};

}  // namespace pelor
