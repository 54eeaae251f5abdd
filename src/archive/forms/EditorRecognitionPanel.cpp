// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/forms/EditorRecognitionPanel.h"

#include "archive/editor/EditorRecognition.h"
#include "archive/editor/EditorTexts.h"
#include "core/Session.h"
#include "core/WorkFolder.h"
#include "efiles/forms/TfrmSetOcrServer.h"
#include "platform/imaging/forms/TImgEdit.h"
#include "platform/viewer/forms/TViewerBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDrag>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>

namespace pelor {

namespace t = editortexts;

// Stacks an image control and a viewer box, and the one on top decides where zoom and paging go.
// showFile chooses between them by extension and records the viewer's page count, which stepPage
// later needs. Recognition runs from the drawn rectangle through the clipboard and, for a picture,
// on through a hidden image control and a work file to the OCR server. The text ends in
// m_lastText, from which the event filter on the result label starts a drag.
EditorRecognitionPanel::EditorRecognitionPanel(Session& s, QWidget* parent)
    : QGroupBox(t::kRecognitionCaption, parent), m_s(s)
{
    setObjectName(QStringLiteral("GroupBox_yl"));
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    auto button = [&](const char* name, const char* caption, const std::function<void()>& run) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, run);
        buttons->addWidget(b);
        return b;
    };
    button("btnZoomIn", "放大", [this] { zoomIn(); });
    button("btnZoomOut", "缩小", [this] { zoomOut(); });
    button("btnPrior", "上一页", [this] { stepPage(-1); });
    button("btnNext", "下一页", [this] { stepPage(1); });
    button("btnSelect", "选择", [this] { setMouseMode(1); });
    button("btnDrag", "拖拽", [this] { setMouseMode(0); });
    m_openSet = new QCheckBox(QStringLiteral("上次保存位置打开"), this);
    m_openSet->setObjectName(QStringLiteral("chkOpenSet"));
    buttons->addWidget(m_openSet);
    // The callback is tested at the click, not here, so the owner may set it after construction or
    // leave it unset.
    button("btnSaveSet", "保存设置", [this] {
        if (saveSettings)
            saveSettings();
    });
    button("btnRestore", "恢复", [this] {
        if (restoreSettings)
            restoreSettings();
    });
    buttons->addStretch(1);

    m_pages = new QStackedWidget(this);
    m_image = new TImgEdit(m_pages);
    m_image->setObjectName(QStringLiteral("ImgEdit1"));
    m_image->setSelectionDrawing(true);
    m_viewer = new TViewerBox(m_pages);
    m_viewer->setObjectName(QStringLiteral("AutoVueBox1"));
    m_viewer->setProgramDir(s.programDir);
    m_viewer->setPrompter(&s.prompter);
    m_pages->addWidget(m_image);
    m_pages->addWidget(m_viewer);
    layout->addWidget(m_pages, 1);
    // Never shown: it only turns a clipboard picture into a file, so the page on display is left
    // alone.
    m_paste = new TImgEdit(this);
    m_paste->setObjectName(QStringLiteral("ImgEditPaste"));
    m_paste->hide();
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("lblRecognised"));
    m_result->setWordWrap(true);
    // Routes the label's mouse events through eventFilter, without which its text could not be
    // dragged.
    m_result->installEventFilter(this);
    layout->addWidget(m_result);

    // A rectangle drawn on a loaded page is recognised at once.
    connect(m_image, &TImgEdit::selectionDrawn, this, [this](const QRect& r) {
        if (!r.isEmpty() && !m_image->Image().isEmpty())
            recogniseSelection();
    });
}

// Defined here because the header only forward-declares OcrSettingsWindow, and the unique_ptr
// needs the complete type to delete it.
EditorRecognitionPanel::~EditorRecognitionPanel() = default;

bool EditorRecognitionPanel::showFile(const QString& path, const QString& ext)
{
    if (OpensInImageControl(ext)) {
        m_pages->setCurrentWidget(m_image);
        m_image->setImage(path);
        m_image->setPage(1);
        if (!m_image->Display()) {
            m_s.prompter.message(QStringLiteral("提示"), t::kCannotOpenImage, BoxIcon::Information);
            return false;
        }
        return true;
    }
    m_pages->setCurrentWidget(m_viewer);
    try {
        // The count is kept as the limit for stepPage. An exception counts as zero pages, so the
        // caller gets false and, unlike the image branch, no message is shown from here.
        m_viewerPages = m_viewer->OpenFile(path);
    } catch (const std::exception&) {
        m_viewerPages = 0;
    }
    return m_viewerPages > 0;
}

void EditorRecognitionPanel::showEmptyImage()
{
    m_image->ClearDisplay();
    m_image->setImage(QString());
    m_pages->setCurrentWidget(m_image);
}

void EditorRecognitionPanel::zoomIn()
{
    if (m_pages->currentWidget() == m_image)
        m_image->setZoom(ImageZoomIn(m_image->Zoom()));
    else if (m_viewer->view())
        m_viewer->SetZoom(ViewerZoomIn(m_viewer->GetZoom()));
}

void EditorRecognitionPanel::zoomOut()
{
    if (m_pages->currentWidget() == m_image)
        m_image->setZoom(ImageZoomOut(m_image->Zoom()));
    else if (m_viewer->view())
        m_viewer->SetZoom(ViewerZoomOut(m_viewer->GetZoom()));
}

void EditorRecognitionPanel::stepPage(int step)
{
    if (m_pages->currentWidget() == m_image) {
        if (m_image->Image().isEmpty())
            return;
        // setPage only selects the page and Display draws it, so both are needed. From page 3, 下一页
        // passes 3, 1 and the page count to StepPage, which gives the page to show.
        m_image->setPage(StepPage(m_image->Page(), step, m_image->PageCount()));
        m_image->Display();
    } else if (m_viewer->view()) {
        m_viewer->GotoPage(StepPage(m_viewer->CurrentPage(), step, m_viewerPages));
    }
}

void EditorRecognitionPanel::setMouseMode(int mode)
{
    // Mode 1 comes from 选择 and 0 from 拖拽. The image control is not touched, whichever control is
    // on top.
    if (m_viewer->view())
        m_viewer->SetMouseMode(mode);
}

QString EditorRecognitionPanel::recogniseSelection()
{
    QString text;
    // The selection travels through the system clipboard. Text is tested before a picture, so when
    // both are present the text is used and the OCR server is not called.
    if (m_image->ClipboardCopy()) {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        if (data && data->hasText()) {
            text = data->text();
        } else if (data && data->hasImage()) {
            // The picture pasted at 200 by 200 dots per inch and sent to the server as a TIFF.
            const QString tif = CreateUniqueWorkFile(QStringLiteral("tmpocr.tif"));
            m_paste->CreateBlankImage(1, 1, 200, 6);
            // The conditions run in order: without a work file nothing is pasted, and without a
            // successful paste nothing is saved or sent. Each failure leaves text empty.
            if (!tif.isEmpty() && m_paste->ClipboardPaste() && m_paste->SaveAs(tif, 6, 1)) {
                // Created at the first picture unless setOcrSettingsWindow supplied one, then
                // reused. A supplied window is not owned and must outlive its use here.
                if (!m_ocrWindow) {
                    m_ownOcrWindow = std::make_unique<QtOcrSettingsWindow>();
                    m_ocrWindow = m_ownOcrWindow.get();
                }
                QApplication::setOverrideCursor(Qt::WaitCursor);
                text = RecognisePage(m_s, tif, *m_ocrWindow);
                QApplication::restoreOverrideCursor();
            }
        }
    }
    // Failed copies, pastes, saves and empty recognitions all meet here. m_lastText and the label
    // stay as they were, so an earlier result can still be dragged.
    if (text.isEmpty()) {
        m_s.prompter.message(t::kSystemCaption, t::kNothingRecognised, BoxIcon::Information);
        return {};
    }
    m_lastText = text;
    m_result->setText(text);
    return text;
}

bool EditorRecognitionPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The recognised text leaves the result label by a drag.
    if (watched == m_result && event->type() == QEvent::MouseButtonPress)
        m_dragFrom = static_cast<QMouseEvent*>(event)->position().toPoint();
    // A drag needs text, the left button held and enough distance. With a start distance of 10,
    // moving from (20, 8) to (26, 12) gives 6 + 4 = 10 and starts it, while (25, 12) gives 9 and
    // does not.
    if (watched == m_result && event->type() == QEvent::MouseMove && !m_lastText.isEmpty()
        && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)
        && (static_cast<QMouseEvent*>(event)->position().toPoint() - m_dragFrom).manhattanLength()
               >= QApplication::startDragDistance()) {
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setText(m_lastText);
        // The same text goes out twice: as plain text for any target, and as UTF-8 under the
        // panel's own format so that the form can tell it from other drags.
        data->setData(QLatin1String(kRecognisedMime), m_lastText.toUtf8());
        // The drag takes ownership of the data, and Qt disposes of the drag object itself after
        // exec, so neither is deleted here.
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
        return true;
    }
    return QGroupBox::eventFilter(watched, event);
}

}  // namespace pelor
