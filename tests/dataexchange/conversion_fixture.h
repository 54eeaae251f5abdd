// SPDX-License-Identifier: GPL-3.0-or-later
// A small archive for the conversion wizard: two archive types (one with projects and volumes,
// one plain), a document library, fonds, a user with a role, and the catalogue of the targets.
#pragma once

#include "core/UserState.h"
#include "support/TestDatabase.h"

namespace pelor::test {

// Fills the database that DbTest opens with a handful of tables and fixed rows, chosen so that
// neighbouring rows differ in one flag, code or right. SetUp writes the plain tables first and
// then calls catalogue, which creates a field table and numbers its rows. Tests reach the data
// through db(), while user() builds a login record in memory and touches no table.
class ConversionTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A return inside DbTest::SetUp ends only that call, so a skip or fatal failure has to be
        // asked for again here before any table is created.
        if (IsSkipped() || HasFatalFailure())
            return;
        run(QStringLiteral("CREATE TABLE S_DALX (DID int, CODE int, CHNAME varchar(64), STATUS int, HASPRJ int, HASVOL int)"));
        run(QStringLiteral("INSERT INTO S_DALX VALUES (1, 3, '文书', 0, 1, 1), (2, 4, '照片', 0, 0, 0), "
                           "(3, 5, '停用', 1, 0, 0), (4, 6, '科技', 0, 1, 0)"));
        run(QStringLiteral("CREATE TABLE W_WJKGL (DID int, QZID int, TBLTYPE int, WJKMC varchar(64))"));
        run(QStringLiteral("INSERT INTO W_WJKGL VALUES (7, 1, 0, ' 收文 '), (8, 1, 1, '不列')"));
        run(QStringLiteral("CREATE TABLE S_QZH (DID int, QZH varchar(20), QZMC varchar(64))"));
        // The code 12 is a prefix of 123. The right ',123,9,' given below contains the text 12 but
        // not ',12,', so only a comparison with the commas tells the two fonds apart.
        run(QStringLiteral("INSERT INTO S_QZH VALUES (1, '12', '十二'), (2, '123', '一二三'), (3, '9', '九')"));
        run(QStringLiteral("CREATE TABLE S_USER (DID int, USERCODE varchar(20))"));
        run(QStringLiteral("INSERT INTO S_USER VALUES (5, 'LI'), (6, 'WANG')"));
        run(QStringLiteral("CREATE TABLE S_USERROLE (DID int, YHID int, JSID int)"));
        run(QStringLiteral("INSERT INTO S_USERROLE VALUES (1, 5, 20), (2, 6, 21)"));
        run(QStringLiteral("CREATE TABLE S_ROLERIGHT (DID int, JSID int, GNID int, LIBCODE int, BZ varchar(200), GNLX int)"));
        // User 5 (LI) reaches rows 1 to 3 through role 20, user 6 (WANG) only row 4 through role
        // 21. GNLX is not in the column list and stays null.
        run(QStringLiteral("INSERT INTO S_ROLERIGHT (DID, JSID, GNID, LIBCODE, BZ) VALUES (1, 20, 1, 4, NULL), (2, 20, 1, -99, NULL), "
                           "(3, 20, 99998, NULL, ',123,9,'), (4, 21, 1, 6, NULL)"));
        run(QStringLiteral("CREATE TABLE S_SHJZHHDY (SRCNAME varchar(100), DESTNAME varchar(100))"));
        // TM and XX share the caption 题名 on purpose of the data: a lookup by caption alone finds
        // two fields here.
        catalogue(QStringLiteral("F_D_FILE3"), {{"TM", "题名"}, {"ND", "年度"}, {"BZ", "备注"}, {"XX", "题名"}});
        catalogue(QStringLiteral("F_D_VOL3"), {{"AJH", "案卷号"}, {"AJTM", "案卷题名"}});
    }

    void catalogue(const QString& table, const QList<QPair<const char*, const char*>>& fields)
    {
        run(QStringLiteral("CREATE TABLE %1 (DID int, FIELDNAME varchar(30), CHNAME varchar(60), FCATTR int)").arg(table));
        int did = 1;
        for (const auto& [name, ch] : fields)
            run(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, 1)").arg(table),
                {did++, QString::fromUtf8(name), QString::fromUtf8(ch)});
        // The DID field has FCATTR 30 where the listed fields have 1. Its row number 99 stays free
        // as long as fewer than 99 fields are passed.
        run(QStringLiteral("INSERT INTO %1 VALUES (99, 'DID', '系统号', 30)").arg(table));
    }

    static TCurrentUser user(const char* code, const char* did, const char* qzh)
    {
        TCurrentUser u;
        u.UserCode = QString::fromLatin1(code);
        u.DID = QString::fromLatin1(did);
        u.QZH = QString::fromLatin1(qzh);
        return u;
    }
};

}  // namespace pelor::test
