// SPDX-License-Identifier: GPL-3.0-or-later
#include "appraisal_fixture.h"

#include <QDateTime>

namespace pelor::test {

// Prepares the workspace's database for the appraisal tests and supplies the rows, requests and
// failures they work with. SetUp runs after the workspace's own, registers the X_ copy tables,
// names the user 档案员 and fixes the clock, so that marks and batch names are predictable. awOf
// builds its condition from that name and a time, and addCopy stamps its rows with the same pair,
// so a row added by hand falls into a batch made at that moment.
void AppraisalDb::SetUp()
{
    WorkspaceDb::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    defineTables({"P_BGQX"});
    if (HasFatalFailure())
        return;
    // The copy tables in the table catalogue, as the archive types' window registers them.
    SchemaBuilder builder(s());
    for (const char* t : {"D_PRJ1", "D_VOL1", "D_FILE1", "D_VOL2", "D_FILE2", "D_FILE3"}) {
        const QString copy = QStringLiteral("X_") + QLatin1String(t);
        ASSERT_TRUE(builder.RegisterCatalogTable(copy, copy, 0, 0, QStringLiteral("F_") + copy));
    }
    run("DELETE FROM P_BGQX");
    run("INSERT INTO P_BGQX(BGQXDM,BGQXMC,BCNS,BZ) VALUES(1,'十年',10,'')");
    run("UPDATE S_USER SET USERNAME='档案员' WHERE DID=?", {kU1});
    logIn(kU1);
    clock.set(QDateTime(QDate(2010, 5, 6), QTime(7, 8, 9)));
    prompter.clear();
}

void AppraisalDb::addArchived(const QString& table, int did, int pid, int status, const QString& nd, const QString& bgqx)
{
    addRow(table, did, pid, "001", "u1", status, 0, 0);
    if (!table.contains("PRJ"))  // projects carry no year or retention period
        run(QStringLiteral("UPDATE %1 SET ND=?, BGQX=? WHERE DID=?").arg(table), {nd, bgqx, did});
}

void AppraisalDb::addCopy(const QString& table, int did, int pid, int status, int attr, const QString& time)
{
    run(QStringLiteral("INSERT INTO %1(DID,PID,QZH,CREATOR,STATUS,ATTR,ATTREX,DELTOR,DELTIME) "
                       "VALUES(?,?,'001','u1',?,?,3,'档案员','%2')")
            .arg(table, time),
        {did, pid, status, attr});
}

void AppraisalDb::failOn(const QString& table, const QString& event, const QString& when)
{
    // PostgreSQL needs a function for a trigger to call, while SQLite takes the body inline. The
    // names are built from the table alone, so a second call for the same table in one database
    // would clash with the first.
    if (isPostgres()) {
        run(QStringLiteral("CREATE FUNCTION fail_%1() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ "
                           "LANGUAGE plpgsql")
                .arg(table.toLower()));
        run(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %2 ON %1 FOR EACH ROW WHEN (%3) EXECUTE FUNCTION fail_%4()")
                .arg(table, event, QString(when).replace("NEW.", "NEW."), table.toLower()));
    } else {
        run(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %2 ON %1 WHEN %3 BEGIN SELECT RAISE(ABORT,'refused'); END")
                .arg(table, event, when));
    }
}

int AppraisalDb::intOf(const QString& sql, const QVariantList& binds)
{
    return text(sql, binds).toInt();
}

QString AppraisalDb::awOf(const QString& time)
{
    return QStringLiteral("DELTOR='档案员' and DELTIME='%1'").arg(time);
}

CopyRequest AppraisalDb::volumeCopy(const QList<int>& dids)
{
    // Both limits keep deleted rows out: a file with STATUS 1 under a chosen volume is not copied.
    CopyRequest r;
    r.typeCode = 2;
    r.level = CopyLevel::Volumes;
    r.dids = dids;
    r.fileLimit = "STATUS=0";
    r.volumeLimit = "STATUS=0";
    r.fonds = "001";
    r.nodeText = "文书档案";
    return r;
}

}  // namespace pelor::test
