// SPDX-License-Identifier: GPL-3.0-or-later
// 加入光盘 in show mode "00" of 10,000 file rows of the benchmark archive (a million files), each
// with one electronic file of 100 KiB written by a stand-in fetch, over discs of 400 MB (three
// discs): the whole action beside the bare work it is made of — the same copy statements through
// the table copy and the same fetches to the same places. SQLite and (when the test command's
// PostgreSQL server is reachable) PostgreSQL.
#include "ArchiveFixture.h"
#include "core/ConnString.h"
#include "core/Database.h"
#include "dataexchange/copy/TADOBatchMove.h"
#include "dataexchange/discs/DiscAdd.h"
#include "dataexchange/discs/DiscLayout.h"
#include "dataexchange/discs/DiscStructure.h"
#include "platform/Progress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace pelor;
using bench::ArchiveFixture;

namespace {

constexpr int kRows = 10000;
// Together with kRows this sets the number of discs: 10,000 files of 102,400 bytes are
// 1,024,000,000 bytes, more than two discs of 400 MB hold and less than three.
constexpr int kFileBytes = 100 * 1024;

// Adds what the archive lacks for this action: an electronic file for each of the first 10,000
// file rows, and the two tree nodes. File row 7 gets the electronic file 5000007 with PID 7. The
// chain stops at the first statement that fails and gives false.
bool ready(ArchiveFixture& a)
{
    Database& db = a.db();
    return db.exec(QStringLiteral("CREATE TABLE E_FILE1 (DID integer, PID integer, EXT varchar(20), STATUS integer, "
                                  "PZM varchar(20))"))
           && db.exec(QStringLiteral("CREATE INDEX IX_E_FILE1_PID ON E_FILE1(PID)"))
           && db.exec(QStringLiteral("INSERT INTO E_FILE1 SELECT DID + 5000000, DID, 'pdf', 0, '' FROM D_FILE1 WHERE DID <= %1")
                          .arg(kRows))
           && db.exec(QStringLiteral("CREATE TABLE S_MLS (DID integer, PID integer, JDMC varchar(40))"))
           && db.exec(QStringLiteral("INSERT INTO S_MLS VALUES (1, 0, 'fonds'), (2, 1, 'node')"));
}

// Describes the rows to add, for both benchmarks. The search uses the same kRows bound as ready(),
// so each chosen file row has its electronic file. The node chain goes from node 2 up to its
// parent 1, as S_MLS has them.
DiscRecordSource source()
{
    DiscRecordSource s;
    s.showMode = QStringLiteral("00");
    s.typeCode = 1;
    s.fileTable = QStringLiteral("D_FILE1");
    s.fileLimit = QStringLiteral("STATUS=0");
    s.fileSearch = QStringLiteral("DID <= %1").arg(kRows);
    s.nodeChain = {2, 1};
    return s;
}

// Built on the first call and then reused, so the fetches are measured writing the bytes and not
// making them.
const QByteArray& content()
{
    static const QByteArray bytes(kFileBytes, 'x');
    return bytes;
}

// Writes the same bytes whatever is asked for, so no file server takes part. A file that can't be
// opened and a short write both give error 3; success gives 0 and true.
bool fetch(const QString&, const QString&, const QString& path, int& error)
{
    QFile f(path);
    error = f.open(QIODevice::WriteOnly) && f.write(content()) == kFileBytes ? 0 : 3;
    return error == 0;
}

// Declares a in the benchmark and returns from it when there is no archive. ready is passed as the
// setup of the shared archive.
#define NEED_ARCHIVE(state)                                                                            \
    ArchiveFixture* a = bench::SharedArchive(state.range(0) == 1, bench::BenchArchiveSize(), ready); \
    if (!a) {                                                                                          \
        state.SkipWithError("no database");                                                            \
        return;                                                                                        \
    }

// A fresh working database and export folder for each run.
struct Run {
    // dir is a member, so it exists before this body runs and both paths can be built on it. The
    // work file is copied and disc 1's folders are made here, because both benchmarks write into
    // them straight away.
    explicit Run(const QString& programDir)
    {
        workFile = QDir(dir.path()).filePath(QStringLiteral("work.mdb"));
        exportDir = QDir(dir.path()).filePath(QStringLiteral("set"));
        CopyTemplateDatabase(programDir, workFile);
        MakeDiscFolders(DiscFolder(exportDir, 1));
    }
    QTemporaryDir dir;
    QString workFile, exportDir;
};

void BM_AddToDisc(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    // One program folder serves all passes; only the work database and the export folder are made
    // again for each.
    QTemporaryDir program;
    int discs = 0;
    for (auto _ : state) {
        // Copying the template and making the folders happen with the clock stopped, so only the
        // action itself is timed.
        state.PauseTiming();
        Run run(program.path());
        state.ResumeTiming();
        DiscAddJob job;
        job.source = &a->db();
        job.prompter = &a->prompter();
        job.programDir = program.path();
        job.exportDir = run.exportDir;
        job.workFile = run.workFile;
        job.capacity = 400;
        job.fondsName = QStringLiteral("fonds");
        job.fetch = fetch;
        DiscExportState disc;
        SilentProgress progress;
        // The job, the export state and the progress are new in each pass, so the disc numbering
        // doesn't carry over from an earlier one.
        const DiscAddResult r = AddToDisc(job, source(), true, false, disc, progress);
        // Every file row must have brought its electronic file. A run that left some out would be
        // quicker and not comparable with the bare one.
        if (!r.ok || r.efileRows != kRows)
            state.SkipWithError("the run failed");
        discs = disc.discNumber;
        state.PauseTiming();
        // Deletes about a gigabyte of written files before another pass could add more, again
        // outside the timing.
        run.dir.remove();
        state.ResumeTiming();
    }
    // Printed beside the time, so that a reader can see that the export was split over several
    // discs.
    state.counters["discs"] = discs;
}

void BM_AddToDisc_Bare(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    QTemporaryDir program;
    // Built once before the loop from the same source, so the bare figure has the cost of running
    // the statements but not of composing them.
    const DiscStatements built = BuildDiscStatements(source(), true);
    for (auto _ : state) {
        state.PauseTiming();
        Run run(program.path());
        state.ResumeTiming();
        TADOBatchMove mover(program.path());
        BatchTable dest;
        dest.ConnectionString = WorkDatabaseConnection(run.workFile);
        BatchQuery query;
        query.Connection = &a->db();
        mover.DestTable = &dest;
        mover.SourceQuery = &query;
        // Leaves the tables open from one Execute to the next, which is why Close is called by
        // hand after the last statement.
        mover.KeepOpen = true;
        // The mover keeps a pointer to the query, so replacing its SQL is enough to give the next
        // Execute its statement.
        for (const QString& sql : built.statements) {
            query.SQL = sql;
            mover.Execute();
        }
        mover.Close();
        // The fetches to the places the action gives them (the split's discs aside).
        const QString folder = DiscFolder(run.exportDir, 1);
        // Opening a file for writing doesn't create its folder, so the folder has to be there
        // before the first fetch.
        QDir(folder).mkpath(QStringLiteral("file/1"));
        for (int i = 1; i <= kRows; ++i) {
            int error = 0;
            // 5000000 + i repeats the DIDs that ready() gave the electronic files, so i = 1 writes
            // the file of 5000001. All of them go to disc 1's folder here.
            fetch({}, {}, DiscFilePath(folder, QStringLiteral("1"), QString::number(5000000 + i), QStringLiteral("pdf")), error);
        }
        state.PauseTiming();
        run.dir.remove();
        state.ResumeTiming();
    }
}

}  // namespace

// One pass for each database, since a pass writes 10,000 files; the macro leaves the semicolon to
// its user.
#define BOTH(b) BENCHMARK(b)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond)->Iterations(1)
BOTH(BM_AddToDisc);
BOTH(BM_AddToDisc_Bare);

int main(int argc, char** argv)
{
    bench::ZoneAsTheProgramSetsIt();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Both benchmarks use the same archives, so these are dropped only after the last has run.
    bench::DropSharedArchives();
    return 0;
}
