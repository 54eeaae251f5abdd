// SPDX-License-Identifier: GPL-3.0-or-later
// The choice of one archived volume (请选择归档后数据): the live archived volumes of a fonds of an
// archive type, with their files below, limited by the user's row filter of the volume table.
// The caller moves loose collected files into the chosen volume; this only chooses.
#pragma once

#include <QString>

namespace pelor {

class ArchiveGrid;
struct Session;

class ArchivedVolumeChoice {
public:
    ArchivedVolumeChoice(Session& session, ArchiveGrid& volumes, ArchiveGrid& files);

    // Sets up and loads the grids for the type and fonds; the labels follow the type's GLMS.
    bool Show(const QString& mode, const QString& fonds, int code);
    // A click in the volume grid: the answer becomes the last selected volume.
    void VolumeClicked();
    // A search condition with its scope ("All" or "Current"); the grid is reloaded.
    bool ApplySearch(const QString& condition, const QString& scope);

    QString VolumeLabel, FileLabel;
    QString Limit;
    QString AnsweredDid;

private:
    Session& m_session;
    ArchiveGrid& m_vol;
    ArchiveGrid& m_file;
};

}  // namespace pelor
