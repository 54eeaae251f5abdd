// SPDX-License-Identifier: GPL-3.0-or-later
// "图像挂接": the image-attach workbench. Pages are scanned or imported, looked at one, two,
// four or eight at a time, cleaned up, reordered, stitched and deleted, recognised into a field
// of the record, exported, and on closing given the storage configuration they are attached
// under. The rules and the page list are ScanWorkbench's; this window is its surface.
#pragma once

#include "efiles/scan/ScanWorkbench.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QToolBar;

namespace pelor {

class ArchiveGrid;
class FileChoice;
class OcrSettingsWindow;
class Scanner;
class TImgEdit;
struct Session;

class TfrmScaner : public QDialog, public ScanSurface {
    Q_OBJECT
public:
    TfrmScaner(Session& s, ArchiveGrid* grid, QWidget* parent = nullptr);
    ~TfrmScaner() override;

    ScanWorkbench& logic() { return *m_bench; }
    QAction* action(const QString& name) const { return m_actions.value(name); }
    TImgEdit* cell(int n) const { return m_cells.value(n - 1).edit; }
    QLabel* cellLabel(int n) const { return m_cells.value(n - 1).label; }
    QWidget* imageArea() const { return m_area; }
    QMenu* cellMenu() const { return m_cellMenu; }

    // Outputs, read after the modal show and before the window is freed.
    bool attachRequested() const { return m_bench->attachRequested; }
    QString configurationName() const { return m_bench->configurationName; }
    QStringList pages() const { return m_bench->pages(); }

    // The scanner (SANE unless a test gives another), its settings dialog before each scan
    // (unset: the dialog built from the scanner's options), the folder picker of the export
    // and the OCR server's settings window.
    void setScanner(Scanner* scanner) { m_scanner = scanner; }
    std::function<bool(Scanner&)> scannerSettings;
    void setFileChoice(FileChoice* choice) { m_choice = choice; }
    void setOcrSettingsWindow(OcrSettingsWindow* window) { m_ocrWindow = window; }

    // The commands that open dialogs or work on files.
    void scan();
    void scanSetup();
    void importImages();
    void exportImages();
    void moveTo();
    void threshold();
    void showAttributes();
    void mergeWithPage(int page);
    void recognizeToField(const QString& field);
    // A press of a mouse button on a cell, as the user makes it.
    void pressCell(int cell, Qt::MouseButton button, const QPoint& at);

    // ScanSurface
    void layoutCells(int perScreen) override;
    void showCells(const QStringList& cells, int firstPage, int selectedCell, bool reload) override;
    double cellZoom(int cell) const override;
    QPoint cellScroll(int cell) const override;
    void setCellView(int cell, double zoom, QPoint scroll) override;
    void cellEditUndo(int cell, bool redo) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Cell {
        QLabel* label = nullptr;
        TImgEdit* edit = nullptr;
        QString file;
    };
    QAction* makeAction(const char* name, const char* caption, const char* hint = nullptr);
    void buildActions();
    void buildMenus();
    void buildBars();
    void wire();
    void updateActions();
    void updateUndo();
    void setRegionActions(bool on, int cell = 0);
    void process(int operation, int parameter, QAction* sender);
    void forTargets(const std::function<void(TImgEdit*)>& act);
    void setMouseMode(ScanMouseMode mode);
    void toggleMerge(bool on);
    void leaveMerge();
    void showMagnifier(int cell, const QPoint& at);
    void hideMagnifier();
    int cellOf(QObject* watched) const;
    QString pageFileOf(int page) const;
    Scanner& scanner();
    void clearAll();

    Session& m_s;
    ArchiveGrid* m_grid;
    std::unique_ptr<ScanWorkbench> m_bench;
    QHash<QString, QAction*> m_actions;
    QList<Cell> m_cells;
    QWidget* m_area = nullptr;
    TImgEdit* m_hidden = nullptr;
    QWidget* m_magnifier = nullptr;
    TImgEdit* m_magnifierImage = nullptr;
    QMenu* m_cellMenu = nullptr;
    QMenu* m_fieldMenu = nullptr;
    QToolBar* m_bar1 = nullptr;
    QToolBar* m_bar2 = nullptr;
    Scanner* m_scanner = nullptr;
    std::unique_ptr<Scanner> m_ownScanner;
    FileChoice* m_choice = nullptr;
    std::unique_ptr<FileChoice> m_ownChoice;
    OcrSettingsWindow* m_ocrWindow = nullptr;
    std::unique_ptr<OcrSettingsWindow> m_ownOcrWindow;
    int m_perScreen = 4;
    bool m_dragging = false;
    QPoint m_dragFrom;
    int m_magnifiedCell = 0;
    bool m_closing = false;
};

struct ScanWorkbenchCall {
    QString libCode;    // the archive type (or document library) of the record
    QString recordDid;  // the record the pages are attached to
    ArchiveGrid* grid = nullptr;  // the record's grid, for 识别到...; may be null
};

// Opens the workbench modally; when a configuration was chosen on closing, the pages are
// attached to the record (AttachEFile) and its ATTACHED flag set before the window is freed.
// True when pages were attached.
bool ShowScanWorkbench(Session& s, const ScanWorkbenchCall& call, QWidget* parent = nullptr,
                       const std::function<void(TfrmScaner&)>& prepare = {});

}  // namespace pelor
