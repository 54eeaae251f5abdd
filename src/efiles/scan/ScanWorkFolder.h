// SPDX-License-Identifier: GPL-3.0-or-later
// The work folder of one workbench: a private folder of its own in the user's work folder
// (Img/<unique>), so that two workbenches, or two users, never touch each other's pages. It is
// removed with everything in it when the workbench is freed.
#pragma once

#include <QString>

namespace pelor {

class ScanWorkFolder {
public:
    ScanWorkFolder();
    ~ScanWorkFolder();
    ScanWorkFolder(const ScanWorkFolder&) = delete;
    ScanWorkFolder& operator=(const ScanWorkFolder&) = delete;

    // With a trailing slash; empty when the folder could not be made.
    QString path() const { return m_path; }
    QString file(const QString& name) const { return m_path + name; }
    // Deletes every file of the folder, keeping the folder.
    void clearFiles() const;

private:
    QString m_path;
};

}  // namespace pelor
