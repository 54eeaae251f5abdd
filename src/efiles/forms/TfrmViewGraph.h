// SPDX-License-Identifier: GPL-3.0-or-later
// "浏览电子文件": one record's electronic files, one at a time, in the viewer box, the image
// control, the web page display or the read-only office display, with the menus, tool bars and
// status panels of the viewer. The rules and state are ViewerLogic's; this window is its
// surface. Copy, cut, paste, print and screen keys are taken by the window while it shows.
#pragma once

#include "efiles/viewer/ViewerLogic.h"

#include <QDialog>
#include <QHash>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QStackedWidget;
class QTextBrowser;

namespace pelor {

class ArchiveGrid;
class FileChoice;
class OcrSettingsWindow;
class TImgEdit;
class TViewerBox;

class TfrmViewGraph : public QDialog, public ViewerSurface {
    Q_OBJECT
public:
    TfrmViewGraph(Session& s, ViewerOpening opening, ArchiveGrid* grid, QWidget* parent = nullptr);
    ~TfrmViewGraph() override;

    ViewerLogic& logic() { return *m_logic; }
    // Tests answer the save dialog and the OCR settings window.
    void setFileChoice(FileChoice* choice) { m_choice = choice; }
    void setOcrSettingsWindow(OcrSettingsWindow* window) { m_ocrWindow = window; }
    TViewerBox* engineBox() const { return m_box; }

    // 识别, 识别到字段.. (the field of the grid's current row) and 识别到word.. (the chosen file).
    void recognise();
    void recogniseToField(const QString& field);
    void recogniseToWord();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ViewerSurface
    int engineOpen(const QString& file) override;
    int engineFileKind() const override;
    double engineZoom() const override;
    void engineSetZoom(double percent) override;
    void engineFitTo(int how) override;
    void engineGotoPage(int page) override;
    void engineSetRotation(int angle) override;
    void engineSetMouseMode(int mode) override;
    bool imageOpen(const QString& file) override;
    int imagePageCount() const override;
    int imageFileType() const override;
    double imageZoom() const override;
    void imageSetZoom(double percent) override;
    void imageFitTo(int option) override;
    void imageShowPage(int page) override;
    void showDisplay(ViewerDisplay display) override;
    void hideBoxes() override;
    bool openOutside(const QString& fileOrAddress) override;
    void showWeb(const QString& fileOrAddress) override;
    void showOffice(const QString& file) override;
    void pause(int ms) override;

    QAction* action(const char* name, const QString& caption, const QString& hint = {});
    void buildActions();
    void buildMenus();
    void refresh();
    void run(void (ViewerLogic::*step)());
    void saveAs();
    void print();
    void colours();
    void gotoPage();
    void boxPressed(Qt::MouseButton button, QPoint at);
    void boxMoved(Qt::MouseButtons buttons, QPoint at);
    // The selection's text: the clipboard's text as it is, or the bitmap recognised by the OCR
    // server with its blanks removed; none when the server could not be used.
    struct Recognised {
        QString text;
        bool fromBitmap = false;
    };
    std::optional<Recognised> recogniseSelection();
    // The result dialog for a recognised bitmap; none when 取消 was chosen.
    std::optional<QString> confirmed(const Recognised& r);

    Session& m_s;
    ArchiveGrid* m_grid;
    std::unique_ptr<ViewerLogic> m_logic;
    FileChoice* m_choice = nullptr;
    std::unique_ptr<FileChoice> m_ownChoice;
    OcrSettingsWindow* m_ocrWindow = nullptr;
    std::unique_ptr<OcrSettingsWindow> m_ownOcrWindow;

    QHash<QString, QAction*> m_actions;
    QStackedWidget* m_stack;
    TViewerBox* m_box;
    TImgEdit* m_image;
    QTextBrowser* m_web;
    TViewerBox* m_office;
    TImgEdit* m_ocrImage;  // behind the others: turns a clipboard bitmap into a TIFF
    QComboBox* m_zoomBox;
    QLabel* m_panels[9];
    QMenu* m_boxMenu;
    QMenu* m_fieldMenu;
    QAction* m_settingsBrowser;
    QAction* m_settingsColours;
    QList<QAction*> m_toolActions;  // enabled only while the web display is hidden
    bool m_dragging = false;
    QPoint m_last;
    bool m_opened = false;
    bool m_keysTaken = false;
};

// Opens the viewer modally on a fetched file; false always (callers ignore it). Without a grid
// the record is named by its table and DID.
bool ShowEFileViewer(Session& s, const QString& fileName, ArchiveGrid* grid,
                     const std::optional<QList<EFileListItem>>& fileList, int selected, const QString& libCode,
                     bool allowDownload, QWidget* parent = nullptr, const QString& tableName = {},
                     const QString& recordDid = {});

}  // namespace pelor
