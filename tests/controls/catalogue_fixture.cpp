// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue_fixture.h"

#include "core/Query.h"

namespace pelor::test {

// Builds the catalogue tables on top of the trees' fixture and offers helpers that write rows with
// plain SQL and read a node back as a TreeRec. SetUp empties S_MLS and S_MLNODE, so a test begins
// with no nodes but its own, and it stops early when the base set-up was skipped or failed. The
// year table is not part of SetUp: a test calls defineYearTable before its first addYearRow.
void CatalogueDb::SetUp()
{
    TreesDb::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    defineTables({"S_MLS", "S_MLNODE"});
    if (HasFatalFailure())
        return;
    run("DELETE FROM S_MLS");
    run("DELETE FROM S_MLNODE");
    // DID 1 is also the default user of options().
    addUser(1, 12, "ROOT");
}

void CatalogueDb::addNode(int did, int pid, const QString& qzh, int kind, int libCode, const QString& name,
                          const QString& aw, const QString& bz, int type)
{
    // The code JDDM is derived from the DID, so node 7 is stored with C7.
    run("INSERT INTO S_MLS(DID,PID,QZH,JDDM,JDMC,JDSX,LIBCODE,AW,TYPE,BZ) VALUES(?,?,?,?,?,?,?,?,?,?)",
        {did, pid, qzh, QStringLiteral("C%1").arg(did), name, kind, libCode, aw, type, bz});
}

void CatalogueDb::addListRow(int did, int pid, int win, int wnin)
{
    run("INSERT INTO S_MLNODE(DID,PID,WIN,WNIN,BZ) VALUES(?,?,?,?,'')", {did, pid, win, wnin});
}

void CatalogueDb::defineYearTable()
{
    defineCatalogedTable("D_FILE7", {
        {"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
        {"PID", "父ID", 3, 0, 0, 0, 1, 21, 0},
        {"ND", "年度", 1, 8, 0, 0, 0, 0, 0},
        {"MJ", "密级", 1, 16, 0, 0, 0, 0, 0},
        {"QZH", "全宗号", 1, 16, 0, 0, 0, 21, 0},
        {"STATUS", "状态", 3, 0, 0, 0, 1, 21, 0},
    });
}

void CatalogueDb::addYearRow(int did, const QString& nd, const QString& mj, const QString& qzh, int status)
{
    run("INSERT INTO D_FILE7(DID,PID,ND,MJ,QZH,STATUS) VALUES(?,0,?,?,?,?)", {did, nd, mj, qzh, status});
}

TreeRec CatalogueDb::rec(int did)
{
    TreeRec r;
    Query q(db());
    // A missing node fails the test without ending it; the DID is printed and the caller gets a
    // default TreeRec.
    EXPECT_TRUE(q.open("SELECT * FROM S_MLS WHERE DID=?", {did}) && !q.eof()) << did;
    if (q.eof())
        return r;
    r.DID = q.integer("DID");
    r.PID = q.integer("PID");
    r.LIBCODE = q.integer("LIBCODE");
    r.JDSX = q.integer("JDSX");
    r.QZH = q.text("QZH");
    r.JDDM = q.text("JDDM");
    r.JDMC = q.text("JDMC");
    r.AW = q.text("AW");
    r.BZ = q.text("BZ");
    return r;
}

TreeLoadOptions CatalogueDb::options(int userDid, const QString& qzh) const
{
    TreeLoadOptions o;
    o.UserDid = userDid;
    o.Qzh = qzh;
    return o;
}

}  // namespace pelor::test
