// SPDX-License-Identifier: GPL-3.0-or-later
// "电子文件识别", the record editor's recognition panel: a scanned page in the image control or
// any other file in the viewer box, zoom, pages, the select and drag modes, and a rectangle drawn
// on the page turned into text (the clipboard's text as it is, a picture through the OCR
// server), which the user then drags onto an edit or memo of the form. A preview box beside it
// shows the chosen file alone.
#pragma once

#include <QGroupBox>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QStackedWidget;

namespace pelor {

class OcrSettingsWindow;
class TImgEdit;
class TViewerBox;
struct Session;

// The MIME format of a recognised text dragged onto the form (beside the plain text).
inline constexpr const char* kRecognisedMime = "application/x-pelor-recognised";

class EditorRecognitionPanel : public QGroupBox {
    Q_OBJECT
public:
    EditorRecognitionPanel(Session& s, QWidget* parent = nullptr);
    ~EditorRecognitionPanel() override;

    TImgEdit* image() const { return m_image; }
    TViewerBox* viewer() const { return m_viewer; }
    QCheckBox* openAtStart() const { return m_openSet; }
    // The last text recognised, which the result label drags.
    QString lastText() const { return m_lastText; }
    // The OCR server's settings window (TfrmSetOcrServer unless a test gives another).
    void setOcrSettingsWindow(OcrSettingsWindow* window) { m_ocrWindow = window; }

    // A fetched file: pages in the image control, other files in the viewer box. False, after
    // the message, when the image control cannot open the page.
    bool showFile(const QString& path, const QString& ext);
    // The empty image control, as for another row.
    void showEmptyImage();
    void zoomIn();
    void zoomOut();
    void stepPage(int step);
    // 选择 and 拖拽: the viewer box's mouse mode.
    void setMouseMode(int mode);
    // The selection of the image control as text; empty after the message when nothing was
    // recognised.
    QString recogniseSelection();

    // 保存设置 and 恢复: the window's place, asked of and given to the editor.
    std::function<void()> saveSettings;
    std::function<void()> restoreSettings;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Session& m_s;
    QStackedWidget* m_pages;
    TImgEdit* m_image;
    TImgEdit* m_paste;  // the page a recognised picture is pasted into
    TViewerBox* m_viewer;
    QLabel* m_result;
    QCheckBox* m_openSet;
    OcrSettingsWindow* m_ocrWindow = nullptr;
    std::unique_ptr<OcrSettingsWindow> m_ownOcrWindow;
    QString m_lastText;
    int m_viewerPages = 0;
    QPoint m_dragFrom;
};

}  // namespace pelor
