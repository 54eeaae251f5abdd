// SPDX-License-Identifier: GPL-3.0-or-later
// A database for the catalogue tree: the tree's tables S_MLS and S_MLNODE beside the users, roles,
// fonds and archive types of the trees' fixture, and an archive table of type 7 (file level only)
// with a year, a secrecy level, a fonds and a status.
#pragma once

#include "controls/catalogue/CatalogueNodes.h"
#include "trees_fixture.h"

namespace pelor::test {

class CatalogueDb : public TreesDb {
protected:
    void SetUp() override;

    void addNode(int did, int pid, const QString& qzh, int kind, int libCode, const QString& name,
                 const QString& aw = {}, const QString& bz = {}, int type = 0);
    // A record list row of data node pid: included (win) or taken out (wnin); the other is -1.
    void addListRow(int did, int pid, int win, int wnin);
    // The archive table D_FILE7 and its rows.
    void defineYearTable();
    void addYearRow(int did, const QString& nd, const QString& mj, const QString& qzh, int status);

    TreeRec rec(int did);
    TreeLoadOptions options(int userDid = 1, const QString& qzh = {}) const;
};

}  // namespace pelor::test
