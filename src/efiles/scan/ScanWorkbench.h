// SPDX-License-Identifier: GPL-3.0-or-later
// The state of the image-attach workbench, held apart from its window: the page files in their
// order, the file counter, the screen (pages per screen, first page, selected cell), the scan
// settings, the undo point with its page-list snapshot, and the stitching mode. The window is a
// surface the logic asks to lay out, refresh and redisplay its cells; the page files are
// worked on here through the imaging library and the image documents.
#pragma once

#include "efiles/scan/ScanWorkFolder.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

namespace pelor {

class Prompter;

// The zoom steps of the cells (and of the import preview), in percent.
const QVector<int>& ScanZoomSteps();
// The next step above or below the zoom; a zoom outside the steps stays.
double ScanZoomIn(double zoom);
double ScanZoomOut(double zoom);

// Where cell i (1-based) of n per screen lies in an area: its label and its image control.
struct ScanCellGeometry {
    QRect label;
    QRect image;
};
ScanCellGeometry ScanCellLayout(int cell, int perScreen, int areaWidth, int areaHeight);

enum class ScanRotation { None = 0, Left = 1, Right = 2, Half = 3 };
enum class ScanMouseMode { Drag, Select, Magnify };

// Processing bits of the scan settings and the imaging library.
enum ScanProcessBits { kProcDeskew = 1, kProcNoise = 2, kProcBorder = 4, kProcThreshold = 8 };

// What the window does for the logic.
class ScanSurface {
public:
    virtual ~ScanSurface() = default;
    // Places the first perScreen cells and hides the others (their images cleared).
    virtual void layoutCells(int perScreen) = 0;
    // Shows page files in the cells from the first: cells[i] is the file of cell i + 1, empty for
    // an empty cell; selectedCell 0 for none. reload makes cells already showing a file read it
    // again (it was changed on disk) keeping their zoom and scroll position.
    virtual void showCells(const QStringList& cells, int firstPage, int selectedCell, bool reload) = 0;
    // The zoom and scroll position of a cell, and setting them.
    virtual double cellZoom(int cell) const = 0;
    virtual QPoint cellScroll(int cell) const = 0;
    virtual void setCellView(int cell, double zoom, QPoint scroll) = 0;
    // The image control's own undo or redo of its last edit in a cell, saved into the file.
    virtual void cellEditUndo(int cell, bool redo) = 0;
};

// The kinds of undoable steps.
enum class ScanUndoKind { None, PageList, Processed, RotateLeft, RotateRight, Rotate180, EditUndo, EditRedo };

class ScanWorkbench {
public:
    ScanWorkbench(Prompter& prompter, ScanSurface& surface);

    void setSurface(ScanSurface& surface) { m_surface = &surface; }
    const ScanWorkFolder& folder() const { return m_folder; }
    QString workFolder() const { return m_folder.path(); }

    // The pages, in order.
    const QStringList& pages() const { return m_pages; }
    int pageCount() const { return int(m_pages.size()); }
    int pageCounter() const { return m_counter; }
    // WorkFolder + counter + ".tif", the counter moved on.
    QString takePageFile();
    void appendPage(const QString& file);

    int pagesPerScreen() const { return m_perScreen; }
    int firstPage() const { return m_first; }
    int selectedCell() const { return m_selected; }
    // The page of the selected cell, 0 without one.
    int selectedPage() const { return m_selected > 0 ? m_first + m_selected - 1 : 0; }
    QString selectedFile() const;
    // The page numbers shown in the cells, 0 for an empty cell.
    QVector<int> shownPages() const;
    QString fileOfCell(int cell) const;

    // The command states that follow from the screen.
    bool canNext() const { return pageCount() >= m_first + m_perScreen; }
    bool canPrevious() const { return m_first >= 2; }
    bool hasPages() const { return !m_pages.isEmpty(); }

    void layout();
    void refresh(bool reload = false);
    void nextScreen();
    void previousScreen();
    void firstScreen();
    void lastScreen();
    void setPagesPerScreen(int n);
    // A press on a cell that shows a page; false for an empty cell.
    bool selectCell(int cell);
    void clearSelection();

    // The undo point: the step's kind and the view it was made in; the caption of the command
    // that made it (empty for none) for the undo and redo captions.
    void recordUndoPoint(ScanUndoKind kind, const QString& commandCaption = {});
    ScanUndoKind undoKind() const { return m_undo.kind; }
    bool canUndo() const { return m_canUndo; }
    bool canRedo() const { return m_canRedo; }
    void disableUndo() { m_canUndo = m_canRedo = false; }
    QString undoCaption() const { return m_undoCaption; }
    QString redoCaption() const { return m_redoCaption; }
    void undo();
    void redo();

    // 移动到...: the typed number; "图号输入错误" for anything but 1 to the page count.
    bool moveSelectedTo(const QString& typed);
    // 删除文件: "未选中要删除的图像" without a selected cell.
    bool deleteSelected();
    // 清空文件.
    void clearPages();

    // The cells the image commands act on: the selected one, else every shown cell with a page.
    QVector<int> targetCells() const;
    // Rotation of the targets, saved into their files, with the undo point (kind by the angle).
    void rotateTargets(ScanRotation rotation, const QString& commandCaption = {});
    // Processing by the imaging library (operation bits, parameter) over the targets; region is
    // SelectionRect of the selected cell, null for the whole image. thresholdPrepared: the
    // threshold command has made the undo copy and the grey conversion itself.
    void processImage(int operation, int parameter, const QRect& region = {}, const QString& commandCaption = {},
                      bool thresholdPrepared = false);
    int noiseLevel() const { return m_noise; }
    void setNoiseLevel(int level) { m_noise = level; }

    // Thresholding, first half: the checks, the undo copy and the region copied to
    // WorkFolder + "tempBinaryS". False when nothing more happens.
    bool prepareThreshold(const QRect& region);
    // The threshold dialog was cancelled: the file is restored from its undo copy.
    void cancelThreshold();

    // Stitching: the first page, then the result of the dialog for the second page.
    int mergeFirstPage() const { return m_mergeFirst; }
    bool startMerge();
    void stopMerge();
    // The file the stitching of the page with the first page is written to (the counter moves).
    QString mergeResultFile() { return takePageFile(); }
    // merged is true only when the dialog wrote the result file.
    void finishMerge(int secondPage, const QString& resultFile, bool merged);

    // Scan settings.
    ScanRotation rotateAfterScan = ScanRotation::None;
    int processMask = 0;
    ScanMouseMode mouseMode = ScanMouseMode::Drag;

    // Scanned files (in the folder's order) made into pages: rotated, saved as TIFF, processed
    // by ProcessMask when black and white or grey. A file that cannot be read ends the loop;
    // the pages taken before it stay. Answers the pages added.
    int takeScannedFiles(const QStringList& scanned);
    // The scan template's files in the work folder, in the folder's order.
    QStringList scannedFiles() const;
    void removeScannedFiles() const;

    // Import: the chosen files in order, the target page type (0 none) and rotation.
    // "不支持的图像格式: %s !" for a file that cannot be read; the others come in.
    int importFiles(const QStringList& files, int targetPageType, ScanRotation rotation);

    // Outputs for the caller.
    bool attachRequested = false;
    QString configurationName;

private:
    struct UndoPoint {
        ScanUndoKind kind = ScanUndoKind::None;
        int perScreen = 4;
        int first = 1;
        int selected = 0;
        double zoom = 0;
        QPoint scroll;
        QVector<int> processedCells;  // the cells whose undo copies exist ("proc" over the screen)
    };
    void pageListStep(const QString& caption = {});
    void step(bool redo);
    void showAround(int page);
    bool askGrey(int page, const QString& file);
    bool processFile(const QString& file, const QString& undoCopy, int operation, int parameter, const QRect& region,
                     bool prepared);
    QString undoCopyOf(int cell) const;

    Prompter& m_prompter;
    ScanSurface* m_surface;
    ScanWorkFolder m_folder;
    QStringList m_pages;
    QStringList m_snapshot;
    int m_counter = 0;
    int m_perScreen = 4;
    int m_first = 1;
    int m_selected = 0;
    int m_noise = 4;
    int m_mergeFirst = 0;
    UndoPoint m_undo;
    bool m_canUndo = false;
    bool m_canRedo = false;
    QString m_undoCaption;
    QString m_redoCaption;
};

// Rotates a page file and saves it in place with its page type; false when it cannot be read
// or written.
bool RotatePageFile(const QString& file, ScanRotation rotation);

}  // namespace pelor
