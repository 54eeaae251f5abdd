// SPDX-License-Identifier: GPL-3.0-or-later
// The state of one electronic-file viewer window: the record's files and the current one, the
// display that shows it, pages, zoom and rotation, the rights that enable Save As and printing,
// and the action states. The window implements ViewerSurface over its viewer box, image
// control, web page and office display; tests drive the logic through a fake one.
#pragma once

#include "efiles/store/FetchEFile.h"
#include "efiles/viewer/ViewerRules.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelor {

struct Session;

class ViewerSurface {
public:
    virtual ~ViewerSurface() = default;
    // The viewer box: the page count of the opened file (-1 without the engine); raises on a
    // file it cannot show.
    virtual int engineOpen(const QString& file) = 0;
    virtual int engineFileKind() const = 0;
    virtual double engineZoom() const = 0;
    virtual void engineSetZoom(double percent) = 0;
    virtual void engineFitTo(int how) = 0;
    virtual void engineGotoPage(int page) = 0;
    virtual void engineSetRotation(int angle) = 0;
    virtual void engineSetMouseMode(int mode) = 0;
    // The image-edit control: false when it cannot show the file.
    virtual bool imageOpen(const QString& file) = 0;
    virtual int imagePageCount() const = 0;
    virtual int imageFileType() const = 0;
    virtual double imageZoom() const = 0;
    virtual void imageSetZoom(double percent) = 0;
    virtual void imageFitTo(int option) = 0;
    virtual void imageShowPage(int page) = 0;
    // Brings one display to the front and hides the others.
    virtual void showDisplay(ViewerDisplay display) = 0;
    // Hides the viewer box and the image control (before a web, media or office file).
    virtual void hideBoxes() = 0;
    // The desktop's own program for a file or address; false when none could be started.
    virtual bool openOutside(const QString& fileOrAddress) = 0;
    // A local page in the web display (no scripts, no remote loads), or an address handed on.
    virtual void showWeb(const QString& fileOrAddress) = 0;
    // A Word or Excel file shown read-only.
    virtual void showOffice(const QString& file) = 0;
    // Lets the window settle (the wait before a web, media or office file).
    virtual void pause(int ms) = 0;
};

struct ViewerStates {
    bool prevFile = false, nextFile = false;
    bool firstPage = false, prevPage = false, nextPage = false, lastPage = false;
    bool viewTools = true;    // the tool buttons of zoom, fit, rotation, modes, copy and 识别
    bool engineTools = true;  // rotation, modes and fitting for file kinds 1 and 2
    bool saveAs = false;
    bool print = false;
    bool settingsMenus = true;  // 辅助设置 and 颜色 (off once a file went to the desktop)
};

struct ViewerOpening {
    QString fileName;                      // the cached local copy
    std::optional<QList<EFileListItem>> fileList;  // the caller's list, if any
    int selected = 0;                      // its selected item
    QString libCode;
    QString tableName, recordDid, recordAttr = QStringLiteral("0");
    bool allowDownload = false;
    QStringList outsideSuffixes;           // FILEBROWSER
};

class ViewerLogic {
public:
    ViewerLogic(Session& s, ViewerSurface& surface, ViewerOpening opening);
    ~ViewerLogic();

    // Opening steps: the current file shown, the states refreshed, the print right asked once
    // (counting a use of a temporary grant).
    void open();

    void showCurrentFile();
    void previousFile();
    void nextFile();
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    // 转到 with the typed text; true when the page changed.
    bool gotoPage(const QString& text);
    void zoomIn();
    void zoomOut();
    // A zoom box text; entries only.
    void zoomTo(const QString& text);
    void fitWidth();
    void fitWindow();
    void rotateClockwise();
    void rotateCounterClockwise();
    // 1 select, 0 pan, 2 zoom to the dragged area.
    void setMouseMode(int mode);

    // Save As: the proposed name (trimmed TITLE "." EXT of the current item's row; empty
    // without a list or row), the filter, and the copy to the chosen name.
    QString proposedSaveName() const;
    QString saveAsFilter() const { return SaveAsFilter(m_current); }
    bool saveAs(const QString& chosen);

    // The "mms://" address of the current media file; empty without a list or row.
    QString mediaAddress();

    ViewerStates states() const;
    QString currentFile() const { return m_current; }
    int fileIndex() const { return m_fileIndex; }
    int fileCount() const { return m_fileCount; }
    int page() const { return m_page; }
    int pageCount() const { return m_pageCount; }
    int fileKind() const { return m_fileKind; }
    ViewerDisplay display() const { return m_display; }
    ViewerDisplay shown() const { return m_shown; }
    double zoom() const { return m_zoom; }
    QString zoomText() const { return ZoomText(m_zoom); }
    int rotation() const { return m_rotation; }
    int mouseMode() const { return m_mouseMode; }
    bool canPrint() const { return m_canPrint; }
    const ViewerOpening& opening() const { return m_open; }
    // The current item of the list, or null.
    const EFileListItem* currentItem() const;

private:
    void showPage();
    void readZoom();
    void applyZoom(double percent);
    void moveFile(int step);

    Session& m_s;
    ViewerSurface& m_surface;
    ViewerOpening m_open;
    QString m_current;
    QString m_ediPage;  // the page written for the last EDI document
    int m_fileIndex = 1, m_fileCount = 1;
    int m_page = 0, m_pageCount = 0, m_fileKind = 0;
    ViewerDisplay m_display = ViewerDisplay::Engine;  // answers page and zoom commands
    ViewerDisplay m_shown = ViewerDisplay::Engine;    // in front
    double m_zoom = 100;
    int m_rotation = 0;
    int m_mouseMode = 1;
    bool m_canPrint = false;
    bool m_outsideUsed = false;
    QString m_mediaServer;
};

}  // namespace pelor
