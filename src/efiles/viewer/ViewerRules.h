// SPDX-License-Identifier: GPL-3.0-or-later
// The electronic-file viewer's rules that need no window: which display shows a file, the zoom
// steps and list, rotation, page numbers typed, the Save As filter, the annotation page of an
// EDI document and the joining of recognised text.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelor {

// Outside: the desktop's own program; Web: the web page display (also HTTP addresses);
// Media: a stream address handed on; Office: Word and Excel files, read-only; Image: the
// image-edit control; Engine: the viewer box (everything else).
enum class ViewerDisplay { Engine, Image, Web, Media, Office, Outside };

// The upper-cased text from the last "." of the file name, with the dot; empty without one.
QString UpperSuffix(const QString& path);
// The part of the file name after its first "." is listed (case ignored) among suffixes.
bool HasOutsideViewer(const QString& path, const QStringList& suffixes);
// The display of a file, by the rules in their order (an EDI document is its written page).
ViewerDisplay ChooseDisplay(const QString& path, const QStringList& outsideSuffixes);

// The zoom box's entries: text and percent.
const QList<QPair<QString, int>>& ZoomList();
// Whole percent followed by "%".
QString ZoomText(double percent);
int ZoomedIn(double percent);   // × 1.3, whole part, no upper bound
int ZoomedOut(double percent);  // ÷ 1.3, whole part, at least 5
// A zoom box text that is one of the entries; none otherwise.
std::optional<int> ZoomEntry(const QString& text);

// The angle sent after a turn: clockwise adds 270, counter-clockwise 90 (mod 360).
int RotatedClockwise(int angle);
int RotatedCounterClockwise(int angle);

// A page typed in 转到: a whole number from 1 to pageCount, else none.
std::optional<int> PageFromText(const QString& text, int pageCount);

// The Save As filter in the "description|pattern" form: "pdf files (*.pdf)|*.pdf"; empty
// without a suffix. The description's suffix is at most 8 characters.
QString SaveAsFilter(const QString& path);
// The same as a file dialog's filter: "pdf files (*.pdf)".
QString DialogFilter(const QString& filter);
// The chosen name with the current file's suffix appended when it has none.
QString SaveAsTarget(const QString& chosen, const QString& currentFile);

// The page that opens an EDI document in its annotation control (lines joined by CR LF).
QString EdiPageText(const QString& ediPath);

// Recognised text: every blank removed, the lines joined without separators.
QString JoinRecognisedLines(const QString& text);

}  // namespace pelor
