// SPDX-License-Identifier: GPL-3.0-or-later
// The scanner's settings, built from its option descriptors: a list of values as a choice box,
// a range as a number box, a flag as a check box. 确定 sets the changed options on the device.
#pragma once

#include "platform/scan/Scanner.h"

#include <QDialog>
#include <QHash>

class QWidget;

namespace pelor {

class ScanOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit ScanOptionsDialog(Scanner& scanner, QWidget* parent = nullptr);
    // Sets the values shown on the device; the options it refused.
    QStringList apply();
    // The editor of an option, by its name (its object name too).
    QWidget* editor(const QString& option) const { return m_editors.value(option); }

private:
    Scanner& m_scanner;
    QList<ScanOption> m_options;
    QHash<QString, QWidget*> m_editors;
};

// "选择扫描仪": the device list; true when another device was chosen.
bool ChooseScanner(Scanner& scanner, QWidget* parent = nullptr);

}  // namespace pelor
