// SPDX-License-Identifier: GPL-3.0-or-later
// The disc-package wizard's structure step over 20 archive types (every table of the layout, the
// catalogue tables with 20 rows each, the code tables of S_ALL) into a new working database,
// beside the same statements run bare: each select straight through the driver and its rows
// inserted by a prepared insert into a table made in one plain SQLite file, in one transaction. SQLite and (when the
// test command's PostgreSQL server is reachable) PostgreSQL.
#include "ArchiveFixture.h"
#include "dataexchange/discs/DiscStructure.h"
#include "dataexchange/discs/PackageTables.h"
#include "platform/Progress.h"
#include "platform/ScriptedPrompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace pelor;
using bench::ArchiveFixture;

namespace {

// Type codes run from 101 to 120, so a layout entry kept per type yields 20 tables.
constexpr int kTypes = 20;
constexpr int kRows = 20;
// Holds the program folder, the export folder and bare.mdb; it is deleted with its contents when
// the process ends.
QTemporaryDir files;

// Builds the source the step reads: every table of the layout, rows for the catalogue and code
// tables, then the types, the list of code tables and one user. Only a failed CREATE TABLE makes
// it return false.
bool makeSource(ArchiveFixture& a)
{
    Database& db = a.db();
    // One column list serves every table whatever its kind; the inserts below fill just the
    // columns they name and leave the others null.
    const QString cols = QStringLiteral(" (DID int, CODE varchar(20), NAME varchar(100), USERCODE varchar(20), "
                                        "PASSWD varchar(40), USERNAME varchar(40), HASPRJ int, HASVOL int, STATUS int, "
                                        "TBLENNAME varchar(40), TBLTYPE int, NOTE varchar(200))");
    QStringList tables;
    // Names in the layout are patterns unless their scope is Once. A code table pattern is filled
    // with P_MJ and P_BGQX, giving two tables, and the remaining scope is filled with each type
    // code, giving 20.
    for (const PackageTable& t : PackageTables()) {
        const QString name = QString::fromUtf8(t.name);
        if (t.scope == PackageScope::Once)
            tables << name;
        else if (t.scope == PackageScope::CodeTables)
            tables << name.arg(QStringLiteral("P_MJ")) << name.arg(QStringLiteral("P_BGQX"));
        else
            for (int c = 101; c < 101 + kTypes; ++c)
                tables << name.arg(c);
    }
    // The benchmark's own catalogue: its tables under names of their own kind.
    db.exec(QStringLiteral("DROP TABLE IF EXISTS S_DALX"));
    db.exec(QStringLiteral("DROP TABLE IF EXISTS S_ALL"));
    db.exec(QStringLiteral("DROP TABLE IF EXISTS S_USER"));
    for (const QString& t : std::as_const(tables)) {
        // The archive may already hold a table of this name with other columns, so it is replaced
        // and not reused.
        db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + t);
        if (!db.exec(QStringLiteral("CREATE TABLE ") + t + cols))
            return false;
        // Only tables starting with F_ or P_ get rows, 20 each; the others are copied as bare
        // structure, apart from the three filled below.
        if (t.startsWith(QLatin1String("F_")) || t.startsWith(QLatin1String("P_")))
            for (int r = 1; r <= kRows; ++r)
                db.exec(QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (DID, CODE, NAME, NOTE) VALUES (?,?,?,?)"),
                        {r, QStringLiteral("C%1").arg(r), QStringLiteral("字段名称%1").arg(r), QString(80, QChar(u'注'))});
    }
    // Odd codes get HASPRJ 1 and even ones 0: 101 has projects, 102 has none. So the step meets
    // both kinds, ten of each.
    for (int c = 101; c < 101 + kTypes; ++c)
        db.exec(QStringLiteral("INSERT INTO S_DALX (DID, CODE, HASPRJ, HASVOL, STATUS) VALUES (?,?,?,?,0)"),
                {c, QString::number(c), c % 2, 1});
    db.exec(QStringLiteral("INSERT INTO S_ALL (DID, TBLENNAME, TBLTYPE) VALUES (1,'P_MJ',2), (2,'P_BGQX',2), (3,'P_ZTC',2)"));
    db.exec(QStringLiteral("INSERT INTO S_USER (DID, USERCODE, PASSWD) VALUES (1,'bench','x')"));
    return true;
}

// The archive itself can stay tiny, because the tables and rows being measured come from
// makeSource.
ArchiveFixture* archive(bool postgres)
{
    return bench::SharedArchive(postgres, {1, 10, 100}, [](ArchiveFixture& a) { return makeSource(a); });
}

#define NEED_ARCHIVE(state)                           \
    ArchiveFixture* a = archive(state.range(0) == 1); \
    if (!a) {                                         \
        state.SkipWithError("no database");           \
        return;                                       \
    }

void BM_Structure20Types_Step(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    ScriptedPrompter prompter;
    const QString program = files.filePath(QStringLiteral("program"));
    QDir().mkpath(program);
    int failed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Removed with the clock stopped, so each round starts without the previous round's export
        // folder.
        QDir(files.filePath(QStringLiteral("export"))).removeRecursively();
        state.ResumeTiming();
        SilentProgress progress;
        DiscStructureJob job{&a->db(), &prompter, QStringLiteral("bench"), program, files.filePath(QStringLiteral("export"))};
        const DiscStructureResult r = ExportDiscStructure(job, progress);
        state.PauseTiming();
        // Overwritten every round, so the counter reports the last round's failed tables, not a
        // sum.
        failed = int(r.failedTables.size());
        QFile::remove(r.workFile);
        state.ResumeTiming();
    }
    state.counters["failed"] = failed;
}

void BM_Structure20Types_Bare(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    QList<PackageStatement> statements;
    QString error;
    // The statements are gathered once before the loop: the floor times running them, not working
    // them out.
    WizardStatements(a->db(), QStringLiteral("bench"), statements, error);
    const QString path = files.filePath(QStringLiteral("bare.mdb"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
        {
            // The inner block ends the life of the connection object and its queries before
            // removeDatabase is called; Qt warns and leaves queries unusable if any are still
            // alive then.
            QSqlDatabase out = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
            out.setDatabaseName(path);
            out.open();
            // One transaction over every statement: the tightest floor of a plain program.
            out.transaction();
            for (const PackageStatement& s : std::as_const(statements)) {
                QSqlQuery source(a->db().handle());
                // Forward-only reading keeps Qt from caching rows that are read just once.
                source.setForwardOnly(true);
                source.prepare(s.sql);
                for (const QVariant& b : s.binds)
                    source.addBindValue(b);
                source.exec();
                // Taken after exec but before the first next(), so a select without rows still
                // gives its column names and its table is still made.
                const QSqlRecord r = source.record();
                QStringList defs, marks;
                for (int i = 0; i < r.count(); ++i) {
                    defs << QLatin1Char('"') + r.fieldName(i) + QStringLiteral("\" text");
                    marks << QStringLiteral("?");
                }
                // The table is the fourth word, counted from 0 as section 3: "select * from S_ALL"
                // gives S_ALL. This holds only while the select list contains no spaces.
                const QString table = s.sql.section(QLatin1Char(' '), 3, 3);
                QSqlQuery w(out);
                // The table must exist before the insert is prepared, because SQLite resolves
                // names when it compiles a statement.
                w.exec(QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(table, defs.join(',')));
                w.prepare(QStringLiteral("INSERT INTO \"%1\" VALUES (%2)").arg(table, marks.join(',')));
                while (source.next()) {
                    // Every position is bound again for each row, so no value carries over from
                    // the row before.
                    for (int i = 0; i < r.count(); ++i)
                        w.bindValue(i, source.value(i));
                    w.exec();
                }
            }
            out.commit();
            out.close();
        }
        // Frees the name "bare", which the next round registers again.
        QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    }
    state.counters["statements"] = double(statements.size());
}

}  // namespace

// Argument 0 runs on SQLite and 1 on PostgreSQL, the value NEED_ARCHIVE tests.
#define BOTH(b) BENCHMARK(b)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond)
BOTH(BM_Structure20Types_Step);
BOTH(BM_Structure20Types_Bare);

int main(int argc, char** argv)
{
    bench::ZoneAsTheProgramSetsIt();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::DropSharedArchives();
    return 0;
}
