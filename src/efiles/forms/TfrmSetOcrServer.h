// SPDX-License-Identifier: GPL-3.0-or-later
// "设置OCR服务器": the OCR server's address and port, saved into S_PATHCONFIG by "确定".
#pragma once

#include "efiles/ocr/RecognizeTifFile.h"

#include <QDialog>

class QLineEdit;

namespace pelor {

class TfrmSetOcrServer : public QDialog {
    Q_OBJECT
public:
    TfrmSetOcrServer(Session& s, const QString& address, const QString& port, QWidget* parent = nullptr);
    // Whether "确定" saved the settings.
    bool saved() const { return m_saved; }

private:
    void save();

    Session& m_s;
    QLineEdit* m_address;
    QLineEdit* m_port;
    bool m_saved = false;
};

// Opens the window modally with the values the settings hold; true when they were saved.
bool ShowOcrServerSettings(Session& s, QWidget* parent = nullptr);

// The recognition's settings window: TfrmSetOcrServer, modal, over the active window.
class QtOcrSettingsWindow : public OcrSettingsWindow {
public:
    void open(Session& s, const QString& address, const QString& port) override;
};

}  // namespace pelor
