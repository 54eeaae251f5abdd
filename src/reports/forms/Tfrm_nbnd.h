// SPDX-License-Identifier: GPL-3.0-or-later
// The year dialog "输入年度" of the standard annual report import, and the import as the windows
// call it.
#pragma once

#include "reports/annual/StandardAnnualReport.h"

#include <QDialog>

class QLineEdit;

namespace pelor {

struct Session;
class FileChoice;

class Tfrm_nbnd : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_nbnd(QWidget* parent = nullptr);
    // The year as typed.
    QString year() const;

private:
    QLineEdit* Edit1 = nullptr;
};

// Asks through the dialog.
class DialogYearAsker : public AnnualYearAsker {
public:
    explicit DialogYearAsker(QWidget* parent) : m_parent(parent) {}
    std::optional<QString> askYear() override;

private:
    QWidget* m_parent;
};

// 读入标准年报 of the annual report windows: the year dialog, the open dialog (the program's own
// unless files are given) and the import with its message.
bool ReadStandardAnnualReport(Session& session, QWidget* parent, FileChoice* files = nullptr);

}  // namespace pelor
