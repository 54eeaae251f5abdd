// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/editor/EditorRecognition.h"

#include "archive/editor/EditorTexts.h"
#include "core/IniFile.h"
#include "core/Session.h"
#include "efiles/ocr/RecognizeTifFile.h"
#include "efiles/viewer/ViewerRules.h"

#include <QDir>
#include <QFile>

#include <exception>

namespace pelor {

namespace {

// Keeps the recognition window's settings in the INI file, works out zoom and page steps, sorts
// files by extension and turns a page into text. Each settings function opens the INI file anew,
// so nothing is held in memory between calls, and the savers set their own keys before writing the
// file. RecognisePage uses up the page it is given.
const QString kSection = QStringLiteral("OCR_WINDOW_POSITION");

QString settingsFile(const QString& programDir) { return QDir(programDir).filePath(QStringLiteral("设置.ini")); }

}  // namespace

std::optional<OcrWindowPosition> ReadOcrWindowPosition(const QString& programDir)
{
    const IniFile ini(settingsFile(programDir));
    OcrWindowPosition p;
    p.left = ini.readInteger(kSection, QStringLiteral("LEFT"));
    p.top = ini.readInteger(kSection, QStringLiteral("TOP"));
    p.width = ini.readInteger(kSection, QStringLiteral("WIDTH"));
    p.height = ini.readInteger(kSection, QStringLiteral("HEIGHT"));
    p.scrollBoxHeight = ini.readInteger(kSection, QStringLiteral("SCROLLBOX_HEIGHT"));
    // Only the size decides whether a position counts as stored. Left and top may be zero or
    // negative, as on a screen left of the main one, and the scroll box height is not checked.
    if (p.width <= 0 || p.height <= 0)
        return std::nullopt;
    return p;
}

bool SaveOcrWindowPosition(Session& s, const OcrWindowPosition& p)
{
    IniFile ini(settingsFile(s.programDir));
    const std::pair<const char*, int> values[] = {{"LEFT", p.left},
                                                  {"TOP", p.top},
                                                  {"WIDTH", p.width},
                                                  {"HEIGHT", p.height},
                                                  {"SCROLLBOX_HEIGHT", p.scrollBoxHeight}};
    for (const auto& [key, value] : values)
        ini.setValue(kSection, QLatin1String(key), QString::number(value));
    // The message of success comes after the write, so a failed save returns false without one.
    if (!ini.save())
        return false;
    s.prompter.message(editortexts::kSystemCaption, editortexts::kOcrSettingsSaved, BoxIcon::Information);
    return true;
}

bool ReadOcrAutoOpen(const QString& programDir)
{
    return IniFile(settingsFile(programDir)).readInteger(kSection, QStringLiteral("OCR_WINDOW_AUTOOPEN")) == 1;
}

bool SaveOcrAutoOpen(const QString& programDir, bool open)
{
    IniFile ini(settingsFile(programDir));
    ini.setValue(kSection, QStringLiteral("OCR_WINDOW_AUTOOPEN"), open ? QStringLiteral("1") : QStringLiteral("0"));
    return ini.save();
}

double ImageZoomIn(double zoom) { return zoom * 1.5; }
// Undoes one ImageZoomIn: 2.0 goes to 3.0 and back to 2.0.
double ImageZoomOut(double zoom) { return zoom / 1.5; }
// The fraction is cut off, not rounded, and the two viewer steps do not cancel out: 75 grows to 97
// (from 97.5), and 97 shrinks to 77 (from 77.6).
int ViewerZoomIn(double zoom) { return int(zoom * 1.3); }
int ViewerZoomOut(double zoom) { return int(zoom * 0.8); }

int StepPage(int page, int step, int pageCount)
{
    // Handled first because qBound needs its lower limit not to exceed the upper one. Otherwise
    // the step is clamped: page 3 plus 5 of 6 pages gives 6, and page 1 minus 1 gives 1.
    if (pageCount < 1)
        return 1;
    return qBound(1, page + step, pageCount);
}

bool OpensInImageControl(const QString& ext)
{
    QString e = ext.trimmed().toUpper();
    // One leading dot is dropped, so " .tif" and "TIF" are the same; the comparison below is of
    // the whole text, not of a prefix.
    if (e.startsWith(QLatin1Char('.')))
        e.remove(0, 1);
    // The stored kinds of scanned pages, and the plain image extensions.
    for (const char* known : {"11TIF", "11JPG", "111BMP", "TIF", "TIFF", "JPG", "JPEG", "BMP"}) {
        if (e == QLatin1String(known))
            return true;
    }
    return false;
}

QString RecognisePage(Session& s, const QString& tifPath, OcrSettingsWindow& settings)
{
    QString text;
    try {
        if (RecognizeTifFile(s, tifPath, settings)) {
            QFile f(OcrResultPath(tifPath));
            if (f.open(QIODevice::ReadOnly))
                text = JoinRecognisedLines(QString::fromUtf8(f.readAll()));
        }
    } catch (const std::exception&) {
        // The server's settings could not be read: nothing recognised.
    }
    // Both files go on every path, recognised or not, so tifPath must be a file the caller can
    // spare. The reader above is out of scope and closed by now, which Windows needs before a file
    // can be removed.
    QFile::remove(OcrResultPath(tifPath));
    QFile::remove(tifPath);
    return text;
}

}  // namespace pelor
