// SPDX-License-Identifier: GPL-3.0-or-later
// Text recognition of one TIFF file by the OCR server: the text lands beside the file, with
// its extension replaced by ".txt". When the server cannot be used the user is told so and the
// settings window opens with the address and port that failed; the file is not tried again.
#pragma once

#include <QString>

namespace pelor {

struct Session;

// The OCR server's settings window as the recognition opens it (TfrmSetOcrServer).
class OcrSettingsWindow {
public:
    virtual ~OcrSettingsWindow() = default;
    virtual void open(Session& s, const QString& address, const QString& port) = 0;
};

// "D:/scan/p1.tif" → "D:/scan/p1.txt".
QString OcrResultPath(const QString& tifPath);

// True when the text file was written. A failure to read S_PATHCONFIG raises OcrSettingsError.
bool RecognizeTifFile(Session& s, const QString& tifPath, OcrSettingsWindow& settingsWindow);

}  // namespace pelor
