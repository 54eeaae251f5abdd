// SPDX-License-Identifier: GPL-3.0-or-later
// Exporting the pages to a folder, the export dialog's folder that follows the prefix, the
// storage configurations offered on closing, and the closing question.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace pelor {

class Prompter;
struct Session;

// The highest number already used by files prefix*.tif of the folder (the part of the name
// between the prefix and the last four characters; a part that is no number counts as -1);
// -1 when none.
int HighestExportNumber(const QString& folder, const QString& prefix);
// The name of export number n: prefix + n with at least five digits + ".tif".
QString ExportFileName(const QString& prefix, int number);
// Copies the pages, in order, to the folder under the following numbers, replacing files of
// the same name; the files written.
QStringList ExportPages(const QStringList& pages, const QString& folder, const QString& prefix);

// The export dialog's folder: it follows the prefix under the last chosen parent folder.
class ExportTarget {
public:
    explicit ExportTarget(QString parent) : m_parent(withSlash(std::move(parent))) {}
    QString parent() const { return m_parent; }
    // Typing a prefix: the folder field's new text.
    QString folderForPrefix(const QString& prefix) const { return m_parent + prefix; }
    // The folder field edited by hand: its text becomes the parent.
    void setParentFromField(const QString& text) { m_parent = withSlash(text); }
    // A folder picked with "...": false (nothing changes) when it does not exist.
    bool pickParent(const QString& folder);
    // 确定: whether the dialog closes confirmed. An existing folder holding prefix*.tif asks
    // "该目录中有同前缀的文件，继续导出到该目录？"; a missing one is created level by level, and
    // "目录无效" is shown when it cannot be.
    bool confirm(Prompter& prompter, const QString& folderField, const QString& prefix, QString* folder) const;

    static QString withSlash(QString path);

private:
    QString m_parent;
};

// The storage configurations of S_FWQPZ, in row order, trimmed; the last one with ISDEFAULT 1
// preselected, else the first (-1 without rows or when they cannot be read).
struct ScanConfigurations {
    QStringList names;
    int selected = -1;
    bool read = false;  // false when S_FWQPZ could not be read
};
ScanConfigurations ReadScanConfigurations(Session& s);

// Closing with pages not yet given a configuration. chooseConfiguration shows the
// configuration dialog and answers the chosen name (none when not confirmed). Answers whether
// the workbench may close; attach and name are set when a configuration was chosen.
bool ConfirmScanClose(Prompter& prompter, bool hasPages, const std::function<bool(QString*)>& chooseConfiguration,
                      bool* attach, QString* name, bool* dialogShown = nullptr);

// [多页扫描] dysm of 设置.ini in the program folder: true for "1".
bool MultiPageScanning(const QString& programDir);

}  // namespace pelor
