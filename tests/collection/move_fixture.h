// SPDX-License-Identifier: GPL-3.0-or-later
// Two archive types with projects, volumes and files, 3 (the source) and 7 (the target), both in
// display mode "11", with their index tables; the correspondences D_PRJ3→D_PRJ7, D_VOL3→D_VOL7
// and D_FILE3→D_FILE7; fonds 001 with top group 7 and its sub-group 9, fonds 002 without groups
// and fonds 003 marked as not in use; user u1 in group 7.
#pragma once

#include "rights_fixture.h"

namespace pelor::test {

class MoveDb : public RightsDb {
protected:
    void SetUp() override;

    // A collected row (ATTR 1) with the state columns.
    void addRow(const QString& table, int did, int pid, const QString& title, const QString& qzh = "009",
                int attached = 0);
    void addIndexRow(const QString& table, int did, int pid, const QString& name, int swt = 0);
    void addPair(const QString& src, const QString& dst, const QString& sfield, const QString& dfield);

    // Project 1 "工程" with volumes 11 and 12; files 21 (ATTACHED 1) and 22 in 11, 23 in 12; file
    // 21 has index rows 5 and 6.
    void addProject();

private:
    void makeTable(const QString& table, const QString& tpl, bool hasPrj, bool hasVol);
};

}  // namespace pelor::test
