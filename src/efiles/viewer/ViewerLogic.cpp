// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewerLogic.h"

#include "core/EFileRights.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/WorkFolder.h"
#include "efiles/store/RuleLayout.h"
#include "efiles/viewer/ViewerTexts.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace pelor {

namespace {

// Drives one viewer window: it picks the display for the current file, sends commands to the
// ViewerSurface and keeps what comes back. Both open() and moveFile() end in showCurrentFile(),
// which sets m_display and m_shown. Page and zoom commands follow m_display, while m_shown tells
// what is in front, so the two differ once a web or office file covers the engine or image
// control. states() only reads these members, so it has to be asked again after a command.
QString T(const char16_t* text) { return QString::fromUtf16(text); }

// The EDI document's annotation page, written anew for each document in a file of its own.
QString WriteEdiPage(const QString& ediPath)
{
    // An empty return tells the caller that no page could be had.
    const QString page = CreateUniqueWorkFile(QStringLiteral("test.htm"));
    if (page.isEmpty())
        return {};
    QSaveFile f(page);
    // QSaveFile puts the text in place only at commit, so a failed write never leaves half a page;
    // the file reserved under that name is then removed as well.
    if (!f.open(QIODevice::WriteOnly) || f.write(EdiPageText(ediPath).toLocal8Bit()) < 0 || !f.commit()) {
        QFile::remove(page);
        return {};
    }
    return page;
}

}  // namespace

// m_current is read from m_open, not from the parameter, which has been moved from by then; this
// relies on m_open being declared before m_current.
ViewerLogic::ViewerLogic(Session& s, ViewerSurface& surface, ViewerOpening opening)
    : m_s(s), m_surface(surface), m_open(std::move(opening)), m_current(m_open.fileName)
{
    m_fileCount = m_open.fileList ? int(m_open.fileList->size()) : 1;
    // File positions count from 1 while the list counts from 0: selected 2 becomes file 3. Without
    // a list the window shows file 1 of 1.
    m_fileIndex = m_open.fileList ? m_open.selected + 1 : 1;
}

ViewerLogic::~ViewerLogic()
{
    if (!m_ediPage.isEmpty())
        QFile::remove(m_ediPage);
}

void ViewerLogic::open()
{
    // The file comes first, since it decides which display the zoom is read from.
    showCurrentFile();
    readZoom();
    // The answer is kept in m_canPrint, so states() can be called often without asking for the
    // right again.
    m_canPrint = HasEFileRight(m_s, QStringLiteral("原文打印"), m_open.tableName, m_open.recordDid, false,
                               m_open.recordAttr);
}

// The pointer leads into the list held by m_open and is good only as long as this object. A
// selection of -1 gives position 0 and so null.
const EFileListItem* ViewerLogic::currentItem() const
{
    if (!m_open.fileList || m_fileIndex < 1 || m_fileIndex > m_open.fileList->size())
        return nullptr;
    return &m_open.fileList->at(m_fileIndex - 1);
}

void ViewerLogic::showCurrentFile()
{
    // The page takes the place of the EDI file in m_current, so the display choice and everything
    // later that reads m_current work on the page. The page before it is deleted first, which
    // leaves at most one for the destructor to remove.
    if (UpperSuffix(m_current) == QLatin1String(".EDI")) {
        if (!m_ediPage.isEmpty())
            QFile::remove(m_ediPage);
        m_ediPage = WriteEdiPage(m_current);
        m_current = m_ediPage;
    }
    const ViewerDisplay display = ChooseDisplay(m_current, m_open.outsideSuffixes);
    switch (display) {
    case ViewerDisplay::Outside:
        // Set even when the download is refused, and not cleared for later files. The early return
        // leaves m_display and m_shown as they were, since nothing in the window changed.
        m_outsideUsed = true;
        if (!m_open.allowDownload)
            MsgInfo(m_s.prompter, T(viewertext::kNoDownload));
        else if (!m_surface.openOutside(m_current))
            MsgWarn(m_s.prompter, T(viewertext::kNoProgram));
        return;
    case ViewerDisplay::Web:
    case ViewerDisplay::Media:
    case ViewerDisplay::Office:
        m_surface.pause(400);
        m_surface.hideBoxes();
        // These displays need the download right too. On refusal the boxes are already hidden, but
        // m_shown keeps its old value.
        if (!m_open.allowDownload) {
            MsgInfo(m_s.prompter, T(viewertext::kNoDownload));
            return;
        }
        if (display == ViewerDisplay::Office) {
            m_surface.showDisplay(ViewerDisplay::Office);
            m_surface.showOffice(m_current);
        } else if (display == ViewerDisplay::Media) {
            // Without the record's list there is no row to stream from.
            const QString address = mediaAddress();
            if (address.isEmpty())
                return;
            // Media goes to the web display as a stream address, not as the local copy, so from
            // here on it counts as Web.
            m_surface.showDisplay(ViewerDisplay::Web);
            m_surface.showWeb(address);
        } else {
            m_surface.showDisplay(ViewerDisplay::Web);
            m_surface.showWeb(m_current);
        }
        // m_display is left alone: page and zoom commands still go to the engine or image control
        // used last.
        m_shown = display == ViewerDisplay::Office ? ViewerDisplay::Office : ViewerDisplay::Web;
        return;
    case ViewerDisplay::Image:
        // m_display must be set before readZoom(), which uses it to choose whom to ask.
        m_display = m_shown = ViewerDisplay::Image;
        m_surface.showDisplay(ViewerDisplay::Image);
        m_surface.imageOpen(m_current);
        // Fitted before the zoom is read below, so that m_zoom holds the fitted value.
        m_surface.imageFitTo(0);
        m_page = 1;
        m_pageCount = m_surface.imagePageCount();
        m_fileKind = m_surface.imageFileType();
        readZoom();
        return;
    case ViewerDisplay::Engine:
        m_display = m_shown = ViewerDisplay::Engine;
        m_surface.showDisplay(ViewerDisplay::Engine);
        m_page = 1;
        try {
            // Raises on a file that cannot be shown. The count is -1 without the engine, and then
            // every page command except gotoPage() does nothing.
            m_pageCount = m_surface.engineOpen(m_current);
            m_fileKind = m_surface.engineFileKind();
        } catch (...) {
            // With no pages and kind 0, states() turns off the next-page, last-page and engine
            // tools.
            m_pageCount = 0;
            m_fileKind = 0;
            m_s.prompter.message(T(viewertext::kInfoCaption), T(viewertext::kViewError), BoxIcon::Information);
        }
        m_mouseMode = 1;
        readZoom();
        return;
    }
}

ViewerStates ViewerLogic::states() const
{
    ViewerStates st;
    st.viewTools = m_shown != ViewerDisplay::Web;
    // With the image control in charge these stay on; with the engine they depend on the file
    // kind.
    st.engineTools = m_display != ViewerDisplay::Engine || m_fileKind == 1 || m_fileKind == 2;
    st.prevFile = m_fileIndex > 1;
    st.nextFile = m_fileIndex < m_fileCount;
    st.firstPage = st.prevPage = m_page > 1;
    st.nextPage = st.lastPage = m_page < m_pageCount;
    st.saveAs = m_open.allowDownload;
    st.print = m_canPrint;
    st.settingsMenus = !m_outsideUsed;
    return st;
}

// Moves only once the file has been fetched: on a failed fetch the position, the path and the
// display all stay. In a list of 3, a step of 1 from file 3 gives 4 and is ignored.
void ViewerLogic::moveFile(int step)
{
    const int index = m_fileIndex + step;
    if (!m_open.fileList || index < 1 || index > m_fileCount)
        return;
    const QString path = FetchEFileToCache(m_s, &m_open.fileList->at(index - 1), m_open.libCode);
    if (path.isEmpty())
        return;
    m_fileIndex = index;
    m_current = path;
    showCurrentFile();
}

void ViewerLogic::previousFile() { moveFile(-1); }
void ViewerLogic::nextFile() { moveFile(1); }

void ViewerLogic::showPage()
{
    if (m_display == ViewerDisplay::Image)
        m_surface.imageShowPage(m_page);
    else
        m_surface.engineGotoPage(m_page);
}

void ViewerLogic::firstPage()
{
    // Tests the page count, not the current page, so the page is sent again even when it is
    // already the first.
    if (m_pageCount > 0) {
        m_page = 1;
        showPage();
    }
}

void ViewerLogic::previousPage()
{
    if (m_page > 1) {
        --m_page;
        showPage();
    }
}

void ViewerLogic::nextPage()
{
    if (m_page < m_pageCount) {
        ++m_page;
        showPage();
    }
}

void ViewerLogic::lastPage()
{
    if (m_pageCount > 0) {
        m_page = m_pageCount;
        showPage();
    }
}

bool ViewerLogic::gotoPage(const QString& text)
{
    const std::optional<int> page = PageFromText(text, m_pageCount);
    if (page)
        m_page = *page;
    // Shown even when the entry was refused, which brings the display back to the page in m_page.
    showPage();
    return page.has_value();
}

void ViewerLogic::readZoom()
{
    m_zoom = m_display == ViewerDisplay::Image ? m_surface.imageZoom() : m_surface.engineZoom();
}

void ViewerLogic::applyZoom(double percent)
{
    if (m_display == ViewerDisplay::Image)
        m_surface.imageSetZoom(percent);
    else
        m_surface.engineSetZoom(percent);
    // Read back instead of keeping the requested value, so m_zoom is what the display reports and
    // the next zoom step starts from there.
    readZoom();
}

void ViewerLogic::zoomIn() { applyZoom(ZoomedIn(m_zoom)); }
void ViewerLogic::zoomOut() { applyZoom(ZoomedOut(m_zoom)); }

void ViewerLogic::zoomTo(const QString& text)
{
    if (const std::optional<int> v = ZoomEntry(text))
        applyZoom(*v);
}

void ViewerLogic::fitWidth()
{
    if (m_display == ViewerDisplay::Image)
        m_surface.imageFitTo(1);
    else
        m_surface.engineFitTo(1);
    readZoom();
}

void ViewerLogic::fitWindow()
{
    if (m_display == ViewerDisplay::Image)
        m_surface.imageFitTo(0);
    else
        m_surface.engineFitTo(0);
    readZoom();
}

void ViewerLogic::rotateClockwise()
{
    m_rotation = RotatedClockwise(m_rotation);
    // Angles go to the engine whatever m_display is; ViewerSurface has no rotation for the image
    // control.
    m_surface.engineSetRotation(m_rotation);
}

void ViewerLogic::rotateCounterClockwise()
{
    m_rotation = RotatedCounterClockwise(m_rotation);
    m_surface.engineSetRotation(m_rotation);
}

void ViewerLogic::setMouseMode(int mode)
{
    m_mouseMode = mode;
    m_surface.engineSetMouseMode(mode);
}

QString ViewerLogic::proposedSaveName() const
{
    const EFileListItem* item = currentItem();
    // The code becomes part of the table name, which cannot be a bound value, so it is checked
    // before the query is built.
    if (!item || !IsLibraryCode(m_open.libCode))
        return {};
    Query q(m_s.db());
    if (!q.open(QStringLiteral("select TITLE,EXT from E_FILE") + m_open.libCode + QStringLiteral(" where DID=?"),
                {item->did.toLongLong()}) ||
        q.eof())
        return {};
    return q.value(0).toString().trimmed() + QLatin1Char('.') + q.value(1).toString().trimmed();
}

bool ViewerLogic::saveAs(const QString& chosen)
{
    const QString target = SaveAsTarget(chosen, m_current);
    if (target.isEmpty())
        return false;
    // Copied beside the target first, so that a failed copy leaves an existing file whole.
    const QString part = target + QStringLiteral(".part");
    // QFile::copy does not overwrite, so a leftover part file would make the copy fail.
    QFile::remove(part);
    bool ok = QFile::copy(m_current, part);
    if (ok) {
        // QFile::rename does not overwrite either, so the old file has to go first, and goes only
        // after the copy is complete.
        QFile::remove(target);
        ok = QFile::rename(part, target);
    }
    if (!ok) {
        QFile::remove(part);
        m_s.prompter.message(T(viewertext::kInfoCaption), T(viewertext::kSaveFailed), BoxIcon::Information);
    }
    return ok;
}

QString ViewerLogic::mediaAddress()
{
    const EFileListItem* item = currentItem();
    if (!item || !IsLibraryCode(m_open.libCode))
        return {};
    QString stream;
    Query q(m_s.db());
    if (q.open(QStringLiteral("select PATHNAME,EFILENAME,PZM from E_FILE") + m_open.libCode +
                   QStringLiteral(" where DID=?"),
               {item->did.toLongLong()}) &&
        !q.eof()) {
        // The slash is added in any case, so an empty stream further down means that no row was
        // read. PATHNAME a/b and EFILENAME x.mp3 give a/b/x.mp3.
        stream = q.value(0).toString().trimmed() + QLatin1Char('/') + q.value(1).toString().trimmed();
        // PZM names the server entry whose SERVERADDR becomes the host of the address.
        const QString pzm = q.value(2).toString().trimmed();
        Query c(m_s.db());
        if (c.open(QStringLiteral("select SERVERADDR from S_FWQPZ where PZNAME=?"), {pzm}) && !c.eof())
            m_mediaServer = c.value(0).toString().trimmed();
    }
    if (stream.isEmpty())
        return {};
    return QStringLiteral("mms://") + m_mediaServer + QLatin1Char('/') + stream;
}

}  // namespace pelor
