// SPDX-License-Identifier: GPL-3.0-or-later
// The archive the cross-library search is tried on: archive type 3 文书档案 with volumes (text
// fields TITLE, KEYWORD and JNSXH), the document library 收文库 (DID 5, W_QT5), the user "clerk"
// of fonds 001, pyftpdlib as the file server for electronic files:
//   D_VOL3  1 '城市规划档案' (live, archived, 001)   2 '城市规划' (deleted)
//   D_FILE3 1 '规划图纸' (volume 1)                  2 '城市规划说明' (in collection, ATTR 1)
//   W_QT5   1 '城市规划通知'
#pragma once

#include "efiles/efile_records_fixture.h"

namespace pelor::test {

class SearchDb : public EFileRecordsDb {
protected:
    void SetUp() override
    {
        EFileRecordsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addVolume(1, "城市规划档案");
        addVolume(2, "城市规划", 1);
        addFile(1, 1, "规划图纸");
        addFile(2, 1, "城市规划说明", 0, 1);
        addLibrary(5, "收文库");
        addLibraryRow(5, 1, "城市规划通知");
        state.CurrentUser.QZH = "001";
    }

    void addVolume(int did, const QString& title, int status = 0, int attr = 0, const QString& qzh = "001")
    {
        run("INSERT INTO D_VOL3(DID,PID,TITLE,STATUS,ATTR,QZH) VALUES(?,-1,?,?,?,?)", {did, title, status, attr, qzh});
    }
    void addFile(int did, int pid, const QString& title, int status = 0, int attr = 0, const QString& qzh = "001")
    {
        run("INSERT INTO D_FILE3(DID,PID,TITLE,STATUS,ATTR,QZH) VALUES(?,?,?,?,?,?)", {did, pid, title, status, attr, qzh});
    }
    // A document library (a W_WJKGL row) with its table W_QT<did>: TITLE, KEYWORD, STATUS.
    void addLibrary(int did, const QString& name)
    {
        run("INSERT INTO W_WJKGL(DID,TBLTYPE,WJKMC) VALUES(?,0,?)", {did, name});
        defineCatalogedTable("W_QT" + QString::number(did), {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
                                                             {"TITLE", "题名", 1, 254, 0, 0, 0, 0, 0},
                                                             {"KEYWORD", "文号", 1, 64, 0, 0, 0, 0, 0},
                                                             {"STATUS", "状态", 3, 0, 0, 0, 1, 21, 0}});
    }
    void addLibraryRow(int library, int did, const QVariant& title, int status = 0)
    {
        run("INSERT INTO W_QT" + QString::number(library) + "(DID,TITLE,STATUS) VALUES(?,?,?)", {did, title, status});
    }
    // The fonds-scope right of a role of the user.
    void giveFondsScope(int userDid, const QString& bz)
    {
        addRole(7, "查档员");
        giveRole(userDid, 7);
        addRoleRight(7, 99998, 0, -99, bz);
    }
};

}  // namespace pelor::test
