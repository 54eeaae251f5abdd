// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScanWorkbench.h"

#include "ScanTexts.h"
#include "platform/Prompter.h"
#include "platform/imaging/ImageDocument.h"
#include "platform/imaging/ImageProc.h"
#include "platform/imaging/TiffFile.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace pelor {

namespace {

// Keeps an ordered list of page files and shows a window of it in the cells of a surface. Pages
// and cells count from 1: m_first is the page in cell 1, and an m_selected of 0 means that no cell
// is selected. Commands change the list or rewrite page files in the work folder, record an undo
// point, and then refresh the surface. There is one undo point, and undo and redo run the same
// step, which leaves behind what is needed to go back the other way.
QString u(const char* text) { return QString::fromUtf8(text); }

int degreesOf(ScanRotation r)
{
    switch (r) {
    case ScanRotation::Left: return -90;
    case ScanRotation::Right: return 90;
    case ScanRotation::Half: return 180;
    default: return 0;
    }
}

// QFile::copy does not overwrite, so the target goes first; when the copy then fails, the target
// is gone.
bool copyOver(const QString& from, const QString& to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

// Exchanges two files through a third name.
bool exchangeFiles(const QString& a, const QString& b, const QString& through)
{
    // A leftover under the third name would make the first rename fail.
    QFile::remove(through);
    if (!QFile::rename(a, through))
        return false;
    // When the second file cannot take the first one's name, the first gets its own name back.
    if (!QFile::rename(b, a)) {
        QFile::rename(through, a);
        return false;
    }
    return QFile::rename(through, b);
}

int compressionFor(int pageType)
{
    // Group 4 encodes two-level images only. JPEG loses detail, so palette and grey pages get LZW
    // instead.
    if (pageType == kPageBlackWhite)
        return kCompressGroup4;
    return pageType >= kPageRgb24 ? kCompressJpeg : kCompressLzw;
}

}  // namespace

const QVector<int>& ScanZoomSteps()
{
    // The steps must stay in ascending order, as both zoom functions search neighbouring pairs.
    static const QVector<int> steps{2, 3, 5, 7, 10, 15, 20, 30, 50, 70, 100, 150, 200, 300, 500, 700, 1000, 2000, 3000, 5000};
    return steps;
}

// Goes to the next greater step: 100 and 125 both give 150. Below the first step, and from the
// last one on, the zoom stays as it is.
double ScanZoomIn(double zoom)
{
    const QVector<int>& s = ScanZoomSteps();
    for (int k = 1; k < s.size(); ++k)
        if (s[k - 1] <= zoom && zoom < s[k])
            return s[k];
    return zoom;
}

// The bounds are the other way round from ScanZoomIn, so a zoom exactly on a step still moves: 150
// and 125 both give 100. At 2 or less, or above 5000, nothing changes.
double ScanZoomOut(double zoom)
{
    const QVector<int>& s = ScanZoomSteps();
    for (int k = 1; k < s.size(); ++k)
        if (s[k - 1] < zoom && zoom <= s[k])
            return s[k - 1];
    return zoom;
}

ScanCellGeometry ScanCellLayout(int cell, int perScreen, int areaWidth, int areaHeight)
{
    // Up to three cells share one row, more take two: 8 gives two rows of 4 columns. With columns
    // 200 wide, cell 6 is the second of the lower row, at x = 200 * (6 - 4 - 1) = 200.
    const int rows = perScreen > 3 ? 2 : 1;
    const int columns = qMax(1, perScreen / rows);
    const int width = areaWidth / columns;
    const int height = areaHeight / rows;
    int x = 0, y = 0;
    if (cell <= columns) {
        x = width * (cell - 1);
    } else {
        y = height;
        x = width * (cell - columns - 1);
    }
    // The upper strip is 17 high and the area below it ends 5 above the cell's lower edge, with 2
    // free on either side.
    return {QRect(x + 2, y, width - 4, 17), QRect(x + 2, y + 17, width - 4, height - 22)};
}

bool RotatePageFile(const QString& file, ScanRotation rotation)
{
    if (rotation == ScanRotation::None)
        return true;
    // Source and result are the same file, so the page keeps its name and the list needs no
    // change.
    return RotateImageFile(file, file, degreesOf(rotation)) != 0;
}

ScanWorkbench::ScanWorkbench(Prompter& prompter, ScanSurface& surface) : m_prompter(prompter), m_surface(&surface) {}

// The counter moves on at once, so a name that ends up unused is skipped and not given out again
// until clearPages restarts the count.
QString ScanWorkbench::takePageFile() { return m_folder.file(QString::number(m_counter++) + QStringLiteral(".tif")); }

void ScanWorkbench::appendPage(const QString& file) { m_pages << file; }

QString ScanWorkbench::selectedFile() const { return m_selected > 0 ? fileOfCell(m_selected) : QString(); }

QString ScanWorkbench::fileOfCell(int cell) const
{
    // With m_first 5, cell 3 shows page 7, which is index 6 of the list. Cells outside the screen
    // or past the last page give an empty string, which callers use as the test for an empty cell.
    const int page = m_first + cell - 1;
    return cell >= 1 && cell <= m_perScreen && page <= pageCount() ? m_pages[page - 1] : QString();
}

QVector<int> ScanWorkbench::shownPages() const
{
    QVector<int> out;
    for (int cell = 1; cell <= m_perScreen; ++cell) {
        const int page = m_first + cell - 1;
        // A cell past the last page gives 0, so the result has one entry for each cell.
        out << (page <= pageCount() ? page : 0);
    }
    return out;
}

void ScanWorkbench::layout()
{
    m_surface->layoutCells(m_perScreen);
    m_selected = 0;
    refresh();
}

void ScanWorkbench::refresh(bool reload)
{
    // After pages were removed, the selected cell may be empty; the selection is dropped before
    // the surface is told of it.
    if (m_selected > 0 && fileOfCell(m_selected).isEmpty())
        m_selected = 0;
    QStringList cells;
    for (int cell = 1; cell <= m_perScreen; ++cell)
        cells << fileOfCell(cell);
    // Commands that rewrite a page under its old name pass reload as true, since the file names
    // alone would show no change.
    m_surface->showCells(cells, m_first, m_selected, reload);
}

void ScanWorkbench::nextScreen()
{
    // On the last screen the position stays, but the selection is still cleared.
    if (m_first + m_perScreen <= pageCount())
        m_first += m_perScreen;
    m_selected = 0;
    refresh();
}

void ScanWorkbench::previousScreen()
{
    m_first = qMax(1, m_first - m_perScreen);
    m_selected = 0;
    refresh();
}

void ScanWorkbench::firstScreen()
{
    m_first = 1;
    m_selected = 0;
    refresh();
}

void ScanWorkbench::lastScreen()
{
    // With 10 pages and 4 on a screen, (9 / 4) * 4 + 1 = 9, so the last screen shows pages 9 and
    // 10.
    m_first = pageCount() > 0 ? ((pageCount() - 1) / m_perScreen) * m_perScreen + 1 : 1;
    m_selected = 0;
    refresh();
}

void ScanWorkbench::setPagesPerScreen(int n)
{
    if (n != 1 && n != 2 && n != 4 && n != 8)
        return;
    // The selected page leads to the new screen. This has to come before layout, which clears the
    // selection.
    if (m_selected > 0)
        m_first = m_first + m_selected - 1;
    // Screens start at multiples of n plus 1: page 7 with n = 4 gives (6 / 4) * 4 + 1 = 5. One
    // page per screen needs no such rounding.
    if (n > 1)
        m_first = ((m_first - 1) / n) * n + 1;
    m_perScreen = n;
    layout();
}

bool ScanWorkbench::selectCell(int cell)
{
    // An empty cell cannot be selected, and trying to leaves the earlier selection in place. The
    // surface is not refreshed here.
    if (fileOfCell(cell).isEmpty())
        return false;
    m_selected = cell;
    return true;
}

void ScanWorkbench::clearSelection() { m_selected = 0; }

void ScanWorkbench::recordUndoPoint(ScanUndoKind kind, const QString& commandCaption)
{
    m_canRedo = false;
    m_canUndo = true;
    QString plain = commandCaption;
    // Takes out the shortcut mark, so "拼接(&M)" becomes "拼接" before it follows the undo and redo
    // texts.
    plain.remove(QRegularExpression(QStringLiteral("\\(&?.\\)|&")));
    m_redoCaption = u(scantexts::kRedo) + plain;
    m_undoCaption = u(scantexts::kUndo) + plain;
    // Starts from a fresh point, which also empties processedCells; cells must therefore be added
    // after this call.
    m_undo = UndoPoint();
    m_undo.kind = kind;
    m_undo.perScreen = m_perScreen;
    m_undo.first = m_first;
    m_undo.selected = m_selected;
    // Only a processed single page has its view recorded, for step to put back.
    if (kind == ScanUndoKind::Processed && m_selected > 0) {
        m_undo.zoom = m_surface->cellZoom(m_selected);
        m_undo.scroll = m_surface->cellScroll(m_selected);
    }
}

void ScanWorkbench::pageListStep(const QString& caption)
{
    recordUndoPoint(ScanUndoKind::PageList, caption);
    // The list is copied as it stands, so callers must come here before they change it.
    m_snapshot = m_pages;
}

void ScanWorkbench::undo()
{
    if (!m_canUndo)
        return;
    // Undo and redo differ only in the flags around step, which turns the recorded state over each
    // time.
    step(false);
    m_canUndo = false;
    m_canRedo = true;
}

void ScanWorkbench::redo()
{
    if (!m_canRedo)
        return;
    step(true);
    m_canUndo = true;
    m_canRedo = false;
}

QString ScanWorkbench::undoCopyOf(int cell) const
{
    // These copies belong to cells, not pages, and hold good only while the screen is the recorded
    // one. A single selected page uses "undo1" whatever its cell.
    return m_folder.file(QStringLiteral("undo") + QString::number(cell));
}

void ScanWorkbench::step(bool redo)
{
    (void)redo;
    // The recorded screen has to be back first, because the cases below find their files by cell
    // number.
    if (m_undo.perScreen != m_perScreen) {
        m_perScreen = m_undo.perScreen;
        m_first = m_undo.first;
        m_surface->layoutCells(m_perScreen);
    }
    if (m_undo.first != m_first) {
        m_first = m_undo.first;
        m_selected = m_undo.selected;
    }
    const bool imageKind = m_undo.kind == ScanUndoKind::RotateLeft || m_undo.kind == ScanUndoKind::RotateRight
                           || m_undo.kind == ScanUndoKind::Rotate180 || m_undo.kind == ScanUndoKind::Processed;
    // targetCells goes by the selection, so it must match the one the command ran with, or other
    // pages would be turned.
    if (imageKind)
        m_selected = m_undo.selected;
    bool reload = false;
    switch (m_undo.kind) {
    // After the swap the snapshot holds the list just left, ready for the opposite step.
    case ScanUndoKind::PageList: std::swap(m_pages, m_snapshot); break;
    case ScanUndoKind::RotateLeft:
    case ScanUndoKind::RotateRight:
    case ScanUndoKind::Rotate180: {
        // Rotations keep no copy of the file: the page is turned the opposite way, and a half turn
        // undoes itself.
        const ScanRotation back = m_undo.kind == ScanUndoKind::RotateLeft    ? ScanRotation::Right
                                  : m_undo.kind == ScanUndoKind::RotateRight ? ScanRotation::Left
                                                                             : ScanRotation::Half;
        for (int cell : targetCells())
            RotatePageFile(fileOfCell(cell), back);
        // The kind now names the turn just made, so the next step reverses that one.
        m_undo.kind = m_undo.kind == ScanUndoKind::RotateLeft    ? ScanUndoKind::RotateRight
                      : m_undo.kind == ScanUndoKind::RotateRight ? ScanUndoKind::RotateLeft
                                                                 : ScanUndoKind::Rotate180;
        reload = true;
        break;
    }
    case ScanUndoKind::EditUndo:
    case ScanUndoKind::EditRedo:
        // The cell's control does this step with its own edit history.
        if (m_selected > 0)
            m_surface->cellEditUndo(m_selected, m_undo.kind == ScanUndoKind::EditRedo);
        // The control shows its own edit already; reading the file again would lose its redo.
        m_undo.kind = m_undo.kind == ScanUndoKind::EditUndo ? ScanUndoKind::EditRedo : ScanUndoKind::EditUndo;
        break;
    case ScanUndoKind::Processed: {
        const QString through = m_folder.file(QStringLiteral("tempprocfile"));
        if (m_undo.selected > 0) {
            // The page and its copy change places, so the result of the processing survives for
            // redo.
            exchangeFiles(fileOfCell(m_undo.selected), m_folder.file(QStringLiteral("undo1")), through);
        } else {
            // Without a selection, each processed cell has its own copy.
            for (int cell : m_undo.processedCells)
                if (!fileOfCell(cell).isEmpty())
                    exchangeFiles(fileOfCell(cell), undoCopyOf(cell), through);
        }
        reload = true;
        break;
    }
    case ScanUndoKind::None: break;
    }
    refresh(reload);
    // Done after the refresh has shown the exchanged file. A zoom of 0 or less counts as not
    // recorded.
    if (m_undo.kind == ScanUndoKind::Processed && m_undo.selected > 0 && m_undo.zoom > 0)
        m_surface->setCellView(m_undo.selected, m_undo.zoom, m_undo.scroll);
}

void ScanWorkbench::showAround(int page)
{
    // Page 10 with 4 on a screen gives first page 9 and cell 2.
    m_first = ((page - 1) / m_perScreen) * m_perScreen + 1;
    m_selected = page - m_first + 1;
}

bool ScanWorkbench::moveSelectedTo(const QString& typed)
{
    bool ok = false;
    const int n = typed.trimmed().toInt(&ok);
    // A missing selection gets the same message as a bad number.
    if (!ok || n < 1 || n > pageCount() || m_selected == 0) {
        m_prompter.message(u(scantexts::kError), u(scantexts::kBadNumber), BoxIcon::Stop);
        return false;
    }
    pageListStep();
    const int from = selectedPage();
    // The page is taken out and put in at position n, and the pages between shift by one place.
    m_pages.move(from - 1, n - 1);
    showAround(n);
    refresh();
    return true;
}

bool ScanWorkbench::deleteSelected()
{
    if (m_selected == 0) {
        m_prompter.message(u(scantexts::kError), u(scantexts::kNothingToDelete), BoxIcon::Stop);
        return false;
    }
    pageListStep();
    m_pages.removeAt(selectedPage() - 1);
    m_selected = 0;
    // Deleting the only page of the last screen steps back: with 4 on a screen and page 9 of 9
    // deleted, m_first goes from 9 to 5.
    if (m_first > pageCount() && m_first > 1)
        m_first = qMax(1, m_first - m_perScreen);
    refresh();
    return true;
}

void ScanWorkbench::clearPages()
{
    pageListStep();
    m_pages.clear();
    // The names start again at 0.tif.
    m_counter = 0;
    m_first = 1;
    m_selected = 0;
    refresh();
}

QVector<int> ScanWorkbench::targetCells() const
{
    // A selection limits a command to that one page; without one it applies to each page on the
    // screen, not to the whole list.
    if (m_selected > 0)
        return fileOfCell(m_selected).isEmpty() ? QVector<int>() : QVector<int>{m_selected};
    QVector<int> out;
    for (int cell = 1; cell <= m_perScreen; ++cell)
        if (!fileOfCell(cell).isEmpty())
            out << cell;
    return out;
}

void ScanWorkbench::rotateTargets(ScanRotation rotation, const QString& commandCaption)
{
    const QVector<int> cells = targetCells();
    if (cells.isEmpty())
        return;
    for (int cell : cells)
        RotatePageFile(fileOfCell(cell), rotation);
    const ScanUndoKind kind = rotation == ScanRotation::Left    ? ScanUndoKind::RotateLeft
                              : rotation == ScanRotation::Right ? ScanUndoKind::RotateRight
                                                                : ScanUndoKind::Rotate180;
    // The undo point needs only the direction and the selection, so it can be recorded after the
    // files were turned.
    recordUndoPoint(kind, commandCaption);
    refresh(true);
}

bool ScanWorkbench::askGrey(int page, const QString& file)
{
    const BoxAnswer answer = m_prompter.ask(u(scantexts::kGreyCaption), u(scantexts::kGreyQuestion).arg(page),
                                            BoxIcon::Question, BoxButtons::YesNo, BoxAnswer::Yes);
    if (answer != BoxAnswer::Yes)
        return false;
    // The file itself is rewritten as grey under its own name; true means it is ready for
    // processing.
    ImageDocument doc;
    if (!doc.load(file))
        return false;
    doc.convertTo(kPageGray8);
    return doc.saveAsTiff(file, kPageGray8, kCompressLzw);
}

bool ScanWorkbench::processFile(const QString& file, const QString& undoCopy, int operation, int parameter,
                                const QRect& region, bool prepared)
{
    ImageDocument doc;
    if (!doc.load(file))
        return false;
    // Copied before any change to grey, so that undo brings the colour page back. A prepared page
    // already had its copy made by prepareThreshold.
    if (!prepared)
        copyOver(file, undoCopy);
    if (operation == kProcThreshold && doc.pageType() == kPageBlackWhite)
        return false;
    const int page = m_pages.indexOf(file) + 1;
    // Refusing the change to grey leaves the page as it was.
    if (!prepared && doc.pageType() > kPageGray8 && !askGrey(page, file))
        return false;
    // StartProcess reads the file from disk, so this rewrite must come first. A page that askGrey
    // has just converted is not written again, as doc still holds its former type.
    if (doc.compression() == kCompressJpeg && doc.pageType() <= kPageGray8)
        doc.saveAsTiff(file, doc.pageType(), kCompressLzw);
    const QString out = m_folder.file(QStringLiteral("tempprocfile.tif"));
    const bool whole = region.isNull();
    // QRect's right and bottom lie inside the region, so 1 is added: left 10 and width 50 give
    // right 59, passed as 60. Four times -1 stands for the whole page.
    const int ok = StartProcess(file, out, operation, whole ? -1 : region.left(), whole ? -1 : region.top(),
                                whole ? -1 : region.right() + 1, whole ? -1 : region.bottom() + 1, parameter);
    if (!ok)
        return false;
    // The result goes to a file of its own and replaces the page only after the processing
    // succeeded.
    return copyOver(out, file);
}

void ScanWorkbench::processImage(int operation, int parameter, const QRect& region, const QString& commandCaption,
                                 bool thresholdPrepared)
{
    // Comes before the loop, since it empties the list that the loop fills.
    recordUndoPoint(ScanUndoKind::Processed, commandCaption);
    if (m_selected == 0) {
        for (int cell : targetCells()) {
            // The region counts only for a selected page; here each page is processed whole. A
            // page that refuses does not stop the others.
            processFile(fileOfCell(cell), undoCopyOf(cell), operation, parameter, {}, false);
            m_undo.processedCells << cell;
        }
    } else {
        const QString file = fileOfCell(m_selected);
        if (!file.isEmpty())
            processFile(file, m_folder.file(QStringLiteral("undo1")), operation, parameter, region, thresholdPrepared);
    }
    refresh(true);
}

// Readies the selected page for a threshold: the undo copy is made and a colour page turned grey.
// processImage can then run with thresholdPrepared and do neither again, while cancelThreshold
// takes the page back.
bool ScanWorkbench::prepareThreshold(const QRect& region)
{
    const QString file = selectedFile();
    if (file.isEmpty()) {
        m_prompter.message(u(scantexts::kError), u(scantexts::kSelectFirst), BoxIcon::Stop);
        return false;
    }
    ImageDocument doc;
    if (!doc.load(file))
        return false;
    if (doc.pageType() == kPageBlackWhite) {
        m_prompter.message(u(scantexts::kError), u(scantexts::kBinaryRefused), BoxIcon::Stop);
        return false;
    }
    const QString undoCopy = m_folder.file(QStringLiteral("undo1"));
    if (doc.pageType() > kPageGray8) {
        if (m_prompter.ask(u(scantexts::kGreyCaption), u(scantexts::kGreyQuestion).arg(selectedPage()),
                           BoxIcon::Question, BoxButtons::YesNo, BoxAnswer::Yes)
            != BoxAnswer::Yes)
            return false;
        // This must precede the conversion, or cancelling would bring back a grey page.
        copyOver(file, undoCopy);
        doc.convertTo(kPageGray8);
        if (!doc.saveAsTiff(file, kPageGray8, kCompressLzw))
            return false;
        refresh(true);
    } else {
        copyOver(file, undoCopy);
    }
    // A region drawn towards the upper left has its corners put in order first.
    const QRect r = region.normalized();
    return CopyImage1(file, m_folder.file(QStringLiteral("tempBinaryS")), r.left(), r.top(), r.right() + 1,
                      r.bottom() + 1)
           != 0;
}

void ScanWorkbench::cancelThreshold()
{
    disableUndo();
    const QString file = selectedFile();
    const QString undoCopy = m_folder.file(QStringLiteral("undo1"));
    // Brings back the page as it was before the conversion to grey. The copy does not tell which
    // page it came from, so the selection must still be the one prepareThreshold worked on.
    if (!file.isEmpty() && QFile::exists(undoCopy))
        copyOver(undoCopy, file);
    refresh(true);
}

bool ScanWorkbench::startMerge()
{
    if (selectedPage() == 0)
        return false;
    // Kept as a page number, so it still holds when the user moves to another screen to find the
    // second page.
    m_mergeFirst = selectedPage();
    return true;
}

void ScanWorkbench::stopMerge()
{
    m_mergeFirst = 0;
    refresh();
}

void ScanWorkbench::finishMerge(int secondPage, const QString& resultFile, bool merged)
{
    const int first = m_mergeFirst;
    // Cleared in either case, so a failed merge does not stay pending.
    m_mergeFirst = 0;
    // Only a result that was written replaces the pages: a failed stitch keeps both.
    if (merged && first > 0 && secondPage > 0 && secondPage != first && secondPage <= pageCount()
        && QFileInfo(resultFile).isFile()) {
        pageListStep(QStringLiteral("拼接(&M)"));
        // The result goes in before the second page is removed, because the removal may shift the
        // first page's index.
        m_pages[first - 1] = resultFile;
        m_pages.removeAt(secondPage - 1);
        // Merging page 5 with page 2 leaves the result at 4; with page 7 it stays at 5.
        const int shown = secondPage < first ? first - 1 : first;
        showAround(shown);
    } else {
        m_selected = 0;
    }
    refresh();
}

QStringList ScanWorkbench::scannedFiles() const
{
    QDir dir(m_folder.path());
    QStringList names = dir.entryList({QStringLiteral("Img*.*")}, QDir::Files);
    QCollator order;
    // Numeric order puts Img2 before Img10, which keeps the pages in scanning order.
    order.setNumericMode(true);
    std::sort(names.begin(), names.end(), order);
    QStringList out;
    for (const QString& name : names)
        out << m_folder.file(name);
    return out;
}

void ScanWorkbench::removeScannedFiles() const
{
    for (const QString& file : scannedFiles())
        QFile::remove(file);
}

int ScanWorkbench::takeScannedFiles(const QStringList& scanned)
{
    // An empty scan records no undo point, so the earlier one remains usable.
    if (scanned.isEmpty()) {
        refresh();
        return 0;
    }
    pageListStep();
    int added = 0;
    for (const QString& file : scanned) {
        ImageDocument doc;
        // The first file that cannot be read ends the run, and the files after it stay where they
        // are.
        if (!doc.load(file))
            break;
        // The document is emptied before the file is rotated, so what is needed from it is read
        // here.
        const int pageType = doc.pageType();
        const bool multiPage = doc.pageCount() > 1;
        const bool tiff = doc.fileType() == kFileTiff;
        const QString page = takePageFile();
        // The scanned file as a TIFF file, turned as the settings say (every page of it).
        QString source = file;
        // When the conversion fails, source remains the scanned file and is used as it is.
        if (!tiff) {
            const QString converted = file + QStringLiteral(".tif");
            if (doc.saveAsTiff(converted, pageType, compressionFor(pageType)))
                source = converted;
        }
        doc.clear();
        if (rotateAfterScan != ScanRotation::None)
            RotateImageFile(source, source, degreesOf(rotateAfterScan));
        // The processing reads one page: a multi-page document is taken as it is.
        bool made = false;
        if (pageType < kPagePalette4 && processMask != 0 && !multiPage)
            made = StartProcess(source, page, processMask, -1, -1, -1, -1, m_noise) != 0;
        // Pages that were not processed, or whose processing failed, are taken over unprocessed.
        if (!made)
            made = copyOver(source, page);
        // For a TIFF scan both names are the same, and the second removal finds nothing.
        QFile::remove(source);
        QFile::remove(file);
        if (!made)
            continue;
        appendPage(page);
        ++added;
    }
    refresh();
    return added;
}

int ScanWorkbench::importFiles(const QStringList& files, int targetPageType, ScanRotation rotation)
{
    if (files.isEmpty())
        return 0;
    pageListStep();
    int added = 0;
    for (const QString& file : files) {
        ImageDocument doc;
        // Unlike a scan, an import goes on with the next file after one that cannot be read.
        if (!doc.load(file)) {
            m_prompter.message(u(scantexts::kImportError), u(scantexts::kBadFormat).arg(file), BoxIcon::Stop);
            continue;
        }
        if (rotation != ScanRotation::None)
            doc.rotate(degreesOf(rotation));
        // Pages of type kPagePalette4 are stored as kPagePalette8. The target type can only lower
        // the page's own type, and 0 or less keeps it.
        int pageType = doc.pageType() == kPagePalette4 ? kPagePalette8 : doc.pageType();
        if (targetPageType > 0 && targetPageType < pageType)
            pageType = targetPageType;
        // The counter moves only after a successful save, so a failed file leaves no gap in the
        // names.
        const QString page = m_folder.file(QString::number(m_counter) + QStringLiteral(".tif"));
        // When the chosen compression fails, the page is tried once more uncompressed, and left
        // out only if that fails too.
        if (!doc.saveAsTiff(page, pageType, compressionFor(pageType))
            && !doc.saveAsTiff(page, pageType, kCompressNone))
            continue;
        ++m_counter;
        appendPage(page);
        ++added;
    }
    refresh();
    return added;
}

}  // namespace pelor
