// SPDX-License-Identifier: GPL-3.0-or-later
// Two clients that make the schema of one database at the same moment, as two workstations
// starting together do: both succeed and leave the schema one client alone would have made.
#include "core/Query.h"
#include "core/schema/FirstUse.h"
#include "core/schema/Upgrade.h"
#include "schema_probe.h"
#include "schema_snapshot.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <QProcess>

using namespace pelor;
using namespace pelor::test;

namespace {

class SchemaClientsTest : public DbTest {
protected:
    // Runs the mode in two processes at once against this test's database.
    void twoClients(const char* mode)
    {
        QProcess a, b;
        // Both connect first and then begin at one moment.
        const QString start = QString::number(QDateTime::currentMSecsSinceEpoch() + 1500);
        const QStringList args = {testDb->connString(), testDb->programDir(),
                                  QString::fromLatin1(mode), start};
        a.start(QStringLiteral(PELOR_SCHEMA_WORKER), args);
        b.start(QStringLiteral(PELOR_SCHEMA_WORKER), args);
        ASSERT_TRUE(a.waitForFinished(300000));
        ASSERT_TRUE(b.waitForFinished(300000));
        EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardOutput().constData();
        EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardOutput().constData();
    }

    // On PostgreSQL every table dropped by a committed statement is logged, so that a client
    // that dropped and remade what the other had just made shows (empty tables look the same).
    void logDrops()
    {
        if (!isPostgres())
            return;
        run("CREATE TABLE T_DROPLOG (NAME varchar(200))");
        run("CREATE FUNCTION t_droplog() RETURNS event_trigger LANGUAGE plpgsql AS $$ "
            "DECLARE r record; BEGIN "
            "FOR r IN SELECT * FROM pg_event_trigger_dropped_objects() WHERE object_type='table' "
            "LOOP INSERT INTO t_droplog VALUES (r.object_identity); END LOOP; END $$");
        run("CREATE EVENT TRIGGER t_droplog ON sql_drop EXECUTE FUNCTION t_droplog()");
    }
    QStringList droppedTables()
    {
        if (!isPostgres())
            return {};
        QStringList names;
        Query q(db());
        EXPECT_TRUE(q.open("SELECT NAME FROM T_DROPLOG"));
        for (; !q.eof(); q.next())
            names << q.text("NAME");
        q.close();
        run("DROP EVENT TRIGGER t_droplog");
        run("DROP TABLE T_DROPLOG");
        run("DROP FUNCTION t_droplog()");
        return names;
    }

    // The schema one client alone makes on a database of its own.
    QStringList reference(bool upgraded)
    {
        TestDatabase other(backend());
        EXPECT_TRUE(other.ok());
        TDM_Conn conn;
        EXPECT_TRUE(conn.Connect(other.connString(), other.programDir()));
        const Session s{conn, prompter, clock, programEnd, other.programDir()};
        EXPECT_TRUE(CreateSystemDatabase(s, {[] { return QStringLiteral("pw"); }, true}));
        if (upgraded) {
            EXPECT_TRUE(UpgradeSchema(s));
        }
        return SchemaSnapshot(conn.DBServer);
    }
};

}  // namespace

TEST_P(SchemaClientsTest, TwoClientsUpgradeAtOnce)
{
    ASSERT_TRUE(CreateSystemDatabase(session(), {[] { return QStringLiteral("pw"); }, true}));
    logDrops();
    twoClients("upgrade");
    EXPECT_EQ(droppedTables(), QStringList());
    EXPECT_EQ(count("S_ALL"), 75);
    EXPECT_EQ(SnapshotDiff(reference(true), SchemaSnapshot(db())), QStringList());
}

TEST_P(SchemaClientsTest, TwoClientsMakeTheFirstUseAtOnce)
{
    logDrops();
    twoClients("firstuse");
    EXPECT_EQ(droppedTables(), QStringList());
    EXPECT_EQ(count("S_ALL"), 59);
    EXPECT_EQ(count("S_USER"), 1);
    EXPECT_EQ(SnapshotDiff(reference(false), SchemaSnapshot(db())), QStringList());
    // And then both upgrade.
    logDrops();
    twoClients("upgrade");
    EXPECT_EQ(droppedTables(), QStringList());
    EXPECT_EQ(SnapshotDiff(reference(true), SchemaSnapshot(db())), QStringList());
}

PELOR_BOTH_BACKENDS(SchemaClientsTest);
