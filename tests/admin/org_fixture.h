// SPDX-License-Identifier: GPL-3.0-or-later
// The administration database with the rows that name a user or a group beside the user and
// group rows themselves, for the deletions of the user workspace:
//   S_DAOPER, S_GZOPER   a row of u1 (ISUSER 1, GID 5), of group 档案科 (ISUSER 0, GID 7) and of
//                        u3 (ISUSER 1, GID 7: the same number as the group)
//   S_TMPRIGHT           the requests of the fixture (u1's: ISFQSQ 1, GID 5) and three grants
//                        (ISFQSQ 0) of the same three kinds
//   S_TBLSETTIME         a login window of u1 and one of u3, open this century
// and a trigger that refuses a deletion from a table, for the failing actions.
#pragma once

#include "admin_fixture.h"

#include "core/Query.h"

namespace pelor::test {

class OrgDb : public AdminDb {
protected:
    void SetUp() override
    {
        AdminDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        defineTables({"S_DAOPER"});
        if (HasFatalFailure())
            return;
        const struct {
            int did;
            int gid;
            int isUser;
        } members[] = {{1, 5, 1}, {2, 7, 0}, {3, 7, 1}};
        for (const auto& m : members) {
            run("INSERT INTO S_DAOPER(DID,PID,SRCTBL,GID,LIBCODE,QX,ISUSER) VALUES(?,1,'D_FILE3',?,3,'11111',?)",
                {m.did, m.gid, m.isUser});
            run("INSERT INTO S_GZOPER(DID,SRCTBL,GID,LIBCODE,GZ,GZMS,QX,ISUSER) VALUES(?,'D_FILE3',?,3,"
                "'TITLE=''u1 的文件''','题名','11111',?)",
                {m.did, m.gid, m.isUser});
            run("INSERT INTO S_TMPRIGHT(DID,PID,SRCTENNAME,GID,LIBCODE,TITLE,QXLX,FQFS,FQCS,ISFQSQ,ISUSER,CLJG,FQZT) "
                "VALUES(?,1,'D_FILE3',?,3,'u1 的文件',1,0,3,0,?,0,1)",
                {m.did + 10, m.gid, m.isUser});
        }
        const QDateTime from(QDate(2000, 1, 1), QTime(8, 0));
        const QDateTime to(QDate(2099, 12, 31), QTime(8, 0));
        run("INSERT INTO S_TBLSETTIME(DID,LOGINTYPE,SETTIMEBEGIN,SETTIMEEND,REMINDTIME,SETTYPE,USERDID) "
            "VALUES(1,0,?,?,0,1,5)",
            {from, to});
        run("INSERT INTO S_TBLSETTIME(DID,LOGINTYPE,SETTIMEBEGIN,SETTIMEEND,REMINDTIME,SETTYPE,USERDID) "
            "VALUES(2,0,?,?,0,1,7)",
            {from, to});
    }

    // The rows naming members, as "table/GID/ISUSER" (S_TMPRIGHT with ISFQSQ), sorted.
    QStringList memberRows()
    {
        QStringList rows;
        for (const char* t : {"S_DAOPER", "S_GZOPER"}) {
            Query q(db());
            EXPECT_TRUE(q.open(QStringLiteral("SELECT GID,ISUSER FROM %1").arg(QLatin1String(t))));
            for (; !q.eof(); q.next())
                rows << QStringLiteral("%1/%2/%3").arg(QLatin1String(t), q.text("GID"), q.text("ISUSER"));
        }
        Query q(db());
        EXPECT_TRUE(q.open("SELECT GID,ISUSER,ISFQSQ FROM S_TMPRIGHT"));
        for (; !q.eof(); q.next())
            rows << QStringLiteral("S_TMPRIGHT/%1/%2/%3").arg(q.text("GID"), q.text("ISUSER"), q.text("ISFQSQ"));
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // Deletions from table fail from now on.
    void refuseDeletes(const QString& table)
    {
        if (isPostgres()) {
            run("CREATE OR REPLACE FUNCTION refused_delete() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                "'forced failure'; END $$ LANGUAGE plpgsql");
            run(QStringLiteral("CREATE TRIGGER refused BEFORE DELETE ON %1 FOR EACH ROW EXECUTE FUNCTION "
                               "refused_delete()")
                    .arg(table.toLower()));
        } else {
            run(QStringLiteral("CREATE TRIGGER refused BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, 'forced "
                               "failure'); END")
                    .arg(table));
        }
    }
};

}  // namespace pelor::test
