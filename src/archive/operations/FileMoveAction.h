// SPDX-License-Identifier: GPL-3.0-or-later
// Whether 文件迁移 is offered: on the file grid of a type that has volumes, open, with a row and
// a selection. Whether the type has volumes is read from S_DALX when the workspace says so (a
// cell click, a change of grids, the pop-up menu) and when the type changes; the rest comes from
// the grids as they are held, so the idle update runs no statement.
#pragma once

namespace pelor {

class ArchiveWorkspace;
struct Session;

class FileMoveAction {
public:
    // Reads the type's HASVOL again, then answers the state.
    bool Update(Session& session, ArchiveWorkspace& workspace);
    // The state from the HASVOL read last (read again only when the type changed).
    bool Enabled(Session& session, ArchiveWorkspace& workspace);

private:
    void read(Session& session, int typeCode);

    bool m_read = false;
    int m_code = 0;
    bool m_hasVolumes = false;
};

}  // namespace pelor
