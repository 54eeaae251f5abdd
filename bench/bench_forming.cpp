// SPDX-License-Identifier: GPL-3.0-or-later
// Automatic volume forming, on SQLite and (when the test command's PostgreSQL server is
// reachable) on PostgreSQL: 10,000 loose files of type 3 in 5 retention groups, 200 pages a
// volume (about 1,500 volumes), six roll-up rules and the code QZH-AJH, formed by FormVolumes
// beside the same statements prepared once and run bare in one transaction. Each iteration
// starts from the same loose files.
#include "BenchSession.h"
#include "collection/forming/VolumeForming.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <map>

using namespace pelor;

namespace {

// Both benchmarks work on one data set: fill builds it, reset loosens the files again before an
// iteration, and then either FormVolumes or the hand-run statements put them into volumes. The two
// share nothing but that starting state, so each run must begin with reset. Both report a volumes
// counter, which shows whether the timings stand for the same amount of work. File i goes to group
// i % 5, so each group gets 2,000 files.
constexpr int kFiles = 10000;
const QStringList kGroups = {"永久", "长期", "短期", "30年", "10年"};

// One slot for each database, SQLite and PostgreSQL. They outlive the single benchmarks, so main
// drops the tables through them and then empties them.
std::unique_ptr<bench::SessionFixture> g_made[2];

// Builds the whole data set and stops with false at the first statement that fails. The drops come
// first because tables left on a server by an earlier run would make CREATE TABLE fail.
bool fill(Database& db)
{
    for (const char* t : {"D_FILE3", "D_VOL3", "F_D_FILE3", "F_D_VOL3", "W_PATHCONFIG", "D_FZZD3", "D_PXZD3",
                          "D_DHGZ3", "S_DAWJKZDDY"})
        DropTable(db, QLatin1String(t));
    const QStringList ddl = {
        "CREATE TABLE D_FILE3(DID INTEGER PRIMARY KEY, PID INTEGER, QZH VARCHAR(20), BGQX VARCHAR(20), YS INTEGER, "
        "TITLE VARCHAR(60), ATTR INTEGER, STATUS INTEGER, BMID VARCHAR(20), ATTREX VARCHAR(20), HH VARCHAR(20), "
        "JH VARCHAR(20), WJRQ VARCHAR(20))",
        "CREATE INDEX IX_D_FILE3_PID ON D_FILE3(PID)",
        "CREATE TABLE D_VOL3(DID INTEGER PRIMARY KEY, PID INTEGER, CREATOR VARCHAR(20), ATTR INTEGER, STATUS INTEGER, "
        "QZH VARCHAR(20), AJH VARCHAR(20), BMID VARCHAR(20), ATTREX VARCHAR(20), KEYWORD VARCHAR(64), YS INTEGER, "
        "MAXYS INTEGER, MINYS INTEGER, JS INTEGER, QSRQ VARCHAR(20), FW VARCHAR(40))",
        "CREATE TABLE F_D_FILE3(DID INTEGER PRIMARY KEY, FIELDNAME VARCHAR(32), CHNAME VARCHAR(64), FCATTR INTEGER, "
        "FIELDTYPE INTEGER)",
        "CREATE TABLE F_D_VOL3(DID INTEGER PRIMARY KEY, FIELDNAME VARCHAR(32), CHNAME VARCHAR(64), FCATTR INTEGER, "
        "FIELDTYPE INTEGER)",
        "CREATE TABLE W_PATHCONFIG(DID INTEGER PRIMARY KEY, PATHNAME VARCHAR(64), PATHVALUE VARCHAR(254), BZ VARCHAR(64))",
        "CREATE TABLE D_FZZD3(DID INTEGER PRIMARY KEY, FENNAME VARCHAR(32), FCHNAME VARCHAR(64))",
        "CREATE TABLE D_PXZD3(DID INTEGER PRIMARY KEY, PXFS INTEGER, FENNAME VARCHAR(32), FCHNAME VARCHAR(64))",
        "CREATE TABLE D_DHGZ3(DID INTEGER PRIMARY KEY, TBLNAME VARCHAR(64), XCFSSX INTEGER, XCFS VARCHAR(32), XCHS VARCHAR(200))",
        "CREATE TABLE S_DAWJKZDDY(DID INTEGER PRIMARY KEY, SRCTBL VARCHAR(64), SFIELD VARCHAR(64), DSTTBL VARCHAR(64), "
        "DFIELD VARCHAR(64), DYGZ VARCHAR(64), BZ VARCHAR(64))",
        "INSERT INTO W_PATHCONFIG VALUES(1,'总页数','200','3')",
        "INSERT INTO W_PATHCONFIG VALUES(2,'案卷规则','0','3')",
        "INSERT INTO D_FZZD3 VALUES(1,'BGQX','保管期限')",
        "INSERT INTO D_PXZD3 VALUES(1,0,'WJRQ','文件日期')",
        "INSERT INTO D_DHGZ3 VALUES(1,'D_VOL3',0,'QZH','全部')",
        "INSERT INTO D_DHGZ3 VALUES(2,'D_VOL3',1,'-','')",
        "INSERT INTO D_DHGZ3 VALUES(3,'D_VOL3',0,'AJH','全部')",
        "INSERT INTO D_VOL3(DID,PID,ATTR,STATUS,QZH,AJH) VALUES(1,-1,1,0,'001','4')",
    };
    for (const QString& s : ddl)
        if (!db.exec(s))
            return false;
    // One counter runs on through the three loops below, so the field rows take 1 to 13 and 14 to
    // 29 and the rules 30 to 35. The rules are read back ORDER BY DID, which keeps them in the
    // order listed here.
    int did = 0;
    // FIELDTYPE 3 for the whole-number columns, 1 for text.
    const auto type = [](const QString& f) {
        return QStringList{"DID", "PID", "YS", "ATTR", "STATUS", "MAXYS", "MINYS", "JS"}.contains(f) ? 3 : 1;
    };
    for (const char* f : {"DID", "PID", "QZH", "BGQX", "YS", "TITLE", "ATTR", "STATUS", "BMID", "ATTREX", "HH", "JH", "WJRQ"})
        if (!db.exec("INSERT INTO F_D_FILE3 VALUES(?,?,?,0,?)", {++did, QLatin1String(f), QLatin1String(f), type(f)}))
            return false;
    for (const char* f : {"DID", "PID", "CREATOR", "ATTR", "STATUS", "QZH", "AJH", "BMID", "ATTREX", "KEYWORD", "YS",
                          "MAXYS", "MINYS", "JS", "QSRQ", "FW"})
        if (!db.exec("INSERT INTO F_D_VOL3 VALUES(?,?,?,0,?)", {++did, QLatin1String(f), QLatin1String(f), type(f)}))
            return false;
    const QList<QStringList> rules = {{"YS", "YS", "求和"},   {"YS", "MAXYS", "最大值"}, {"YS", "MINYS", "最小值"},
                                      {"DID", "JS", "计数"}, {"WJRQ", "QSRQ", "等于"}, {"YS", "FW", "最小值-最大数值"}};
    for (const QStringList& r : rules)
        if (!db.exec("INSERT INTO S_DAWJKZDDY(DID,SRCTBL,SFIELD,DSTTBL,DFIELD,DYGZ) VALUES(?,'D_FILE3',?,'D_VOL3',?,?)",
                     {++did, r[0], r[1], r[2]}))
            return false;
    // All the files go in under one transaction, committed only if every insert worked. The 11
    // must equal both the number of columns named and the length of the list the lambda returns.
    Transaction tx(db);
    return bench::InsertRows(db, "INSERT INTO D_FILE3(DID,PID,QZH,BGQX,YS,TITLE,ATTR,STATUS,BMID,ATTREX,WJRQ) VALUES", 11,
                             kFiles,
                             [](int i) {
                                 // The page count takes only three values, as i * 7 % 21 is 0, 7
                                 // or 14: 20, 27 or 34 pages. The padded number in WJRQ makes its
                                 // text order the same as the order of i, so sorting by WJRQ gives
                                 // a fixed sequence.
                                 return QVariantList{i + 1, -1, "001", kGroups[i % 5], 20 + (i * 7) % 21,
                                                     QStringLiteral("文件%1").arg(i), 1, 0, "001_1", "X",
                                                     QStringLiteral("2020-%1").arg(i, 6, 10, QLatin1Char('0'))};
                             })
           && tx.commit();
}

bench::SessionFixture* fixture(bool postgres) { return bench::SessionOf(g_made, postgres, fill); }
using Fixture = bench::SessionFixture;

// Volume 1 is part of the data and stays, so the largest DID is 1 again and new volumes start at
// 2. HH and JH are cleared along with PID because placing a file sets all three.
bool reset(Database& db)
{
    return db.exec("DELETE FROM D_VOL3 WHERE DID>1") && db.exec("UPDATE D_FILE3 SET PID=-1,HH=NULL,JH=NULL");
}

void BM_Forming_Run(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state);
    Database& db = f->dm.DBServer;
    qint64 volumes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reset(db);
        state.ResumeTiming();
        // The condition is the same one the bare statements spell out in their WHERE clauses;
        // change both together or the two timings no longer compare.
        const VolumeFormingOutcome out = FormVolumes(*f->session, {"3", "PID=-1 AND STATUS=0", "1"});
        if (!out.finished) {
            state.SkipWithError(qPrintable(f->prompter.texts().join('|')));
            return;
        }
        volumes = out.volumes.size();
    }
    state.counters["volumes"] = double(volumes);
}

// Keeps one prepared query for each distinct SQL text. The reference run returns stays valid while
// other texts are added, but running the same text again replaces its result, and clearing the map
// ends it.
struct Bare {
    Database& db;
    std::map<QString, std::unique_ptr<QSqlQuery>> prepared;
    explicit Bare(Database& d) : db(d) {}
    QSqlQuery& run(const QString& sql, const QVariantList& binds = {})
    {
        auto& q = prepared[sql];
        if (!q) {
            q = std::make_unique<QSqlQuery>(db.handle());
            q->setForwardOnly(true);
            q->prepare(sql);
        }
        for (int i = 0; i < binds.size(); ++i)
            q->bindValue(i, db.bindable(binds[i]));
        // The query goes straight to the driver's handle, so a transaction start that the
        // connection still holds back must be sent first.
        db.sendHeld();
        // A failure is only printed and the run goes on, so check stderr before trusting a timing.
        if (!q->exec())
            fprintf(stderr, "bare: %s: %s\n", qPrintable(sql), qPrintable(q->lastError().text()));
        return *q;
    }
};

// The run's statements by hand: the checks, the groups and their files, a volume insert and a
// savepointed placement per file, the roll-ups, the codes and the finishing.
void BM_Forming_Bare(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state);
    Database& db = f->dm.DBServer;
    const Dialect& d = db.dialect();
    // The roll-ups as one UPDATE per 500 volumes, over each volume's live files.
    const QString live = " FROM D_FILE3 F WHERE F.STATUS=0 AND F.PID=D_VOL3.DID)";
    // Takes the field from the live file with the lowest DID in the volume. The live fragment
    // above closes the subselect that its users open, so the parentheses balance only once the
    // pieces are joined.
    const auto first = [](const QString& f) {
        return "(SELECT F." + f + " FROM D_FILE3 F WHERE F.DID=(SELECT MIN(G.DID) FROM D_FILE3 G WHERE G.STATUS=0 AND "
               "G.PID=D_VOL3.DID))";
    };
    // For the first volume of the group that starts at file 0, the pages are 20, 34, 27, 20, 34,
    // 27, 20. That gives YS 182, MAXYS 34, MINYS 20, JS 7 and FW '20-34'. COALESCE turns the NULL
    // of a volume without live files into 0 or an empty text.
    const QStringList rollups = {
        "QZH=" + first("QZH"), "ATTREX=" + first("ATTREX"), "YS=COALESCE((SELECT SUM(F.YS)" + live + ",0)",
        "MAXYS=COALESCE((SELECT MAX(F.YS)" + live + ",0)", "MINYS=COALESCE((SELECT MIN(F.YS)" + live + ",0)",
        "JS=COALESCE((SELECT COUNT(F.DID)" + live + ",0)", "QSRQ=" + first("WJRQ"),
        "FW=COALESCE((SELECT " + d.concat({d.castToText("MIN(F.YS)"), "'-'", d.castToText("MAX(F.YS)")}) + live + ",'')"};
    const QString rollup = "UPDATE D_VOL3 SET " + rollups.join(',') + " WHERE DID IN (";
    qint64 volumes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reset(db);
        state.ResumeTiming();
        Bare bare(db);
        Transaction tx(db);
        TakeLock(db, d.workLock(5713000003LL, "D_VOL3"));
        // The results of this check and the next are not read; they are run for their cost. The
        // limit of 200 pages is written out in the loop below.
        bare.run("SELECT COUNT(*) FROM D_FILE3 WHERE PID=-1 AND STATUS=0 and ( BGQX is null or BGQX='')");
        bare.run("SELECT MAX(YS) FROM D_FILE3 WHERE PID=-1 AND STATUS=0 AND  1=1 ");
        QSqlQuery& max = bare.run("SELECT MAX(DID) FROM D_VOL3");
        // MAX over an empty table yields NULL, which reads as 0. Here it is 1, so low is 2.
        qint64 did = max.next() ? max.value(0).toLongLong() : 0;
        const qint64 low = did + 1;
        QStringList groups;
        QSqlQuery& g = bare.run("SELECT BGQX FROM D_FILE3 WHERE PID=-1 AND STATUS=0 AND  1=1  GROUP BY BGQX");
        while (g.next())
            groups << g.value(0).toString().trimmed();
        // Follows the '4' that the seeded volume carries in AJH.
        qint64 number = 5;
        for (const QString& group : groups) {
            struct File {
                qint64 did, pages;
            };
            std::vector<File> files;
            QSqlQuery& q = bare.run("SELECT DID,YS,TITLE,ATTR,BMID FROM D_FILE3 WHERE PID=-1 AND STATUS=0 AND  1=1  AND  "
                                    "1=1  AND BGQX=? ORDER BY WJRQ",
                                    {group});
            // The files are copied out before any is placed, since the placements update the very
            // table and PID column this query filters on.
            while (q.next())
                files.push_back({q.value(0).toLongLong(), q.value(1).toLongLong()});
            qint64 sum = 0;
            int items = 0;
            bool open = false;
            for (const File& file : files) {
                // The test comes before the file is added, so a volume may reach exactly 200
                // pages. With 182 pages in, a file of 34 would make 216 and starts a new volume.
                // Testing open first lets a single file above 200 pages still get a volume of its
                // own.
                if (open && sum + file.pages > 200) {
                    ++number;
                    open = false;
                }
                if (!open) {
                    // ATTR 9 marks a volume as still being formed; the code query and the closing
                    // update select on it. QZH goes in empty and is filled by the roll-up.
                    bare.run("INSERT INTO D_VOL3 (CREATOR,DID,ATTR,STATUS,QZH,AJH,PID,BMID) VALUES (?,?,9,0,?,?,-1,?)",
                             {"", ++did, "", QString::number(number), "001_1"});
                    open = true;
                    sum = 0;
                    items = 0;
                }
                db.exec(d.savepoint("p"));
                bare.run("UPDATE D_FILE3 SET PID=?,HH=?,JH=? WHERE DID=?",
                         {did, QString::number(number), QString::number(items + 1), file.did});
                db.exec(d.releaseSavepoint("p"));
                ++items;
                sum += file.pages;
            }
            // A volume never spans two groups: open starts false for each group, so the number
            // must move on here as well.
            ++number;
        }
        bare.run("SELECT FIELDNAME, FIELDTYPE FROM F_D_FILE3");
        bare.run("SELECT FIELDNAME, FIELDTYPE FROM F_D_VOL3");
        bare.run("SELECT SFIELD, DFIELD, DYGZ FROM S_DAWJKZDDY WHERE SRCTBL=? AND DSTTBL=? ORDER BY DID", {"D_FILE3", "D_VOL3"});
        // DIDs 2 to 1431 make batches of 500, 500 and 430. The two full batches have the same text
        // and share one prepared query; the last has fewer marks and is prepared separately.
        for (qint64 v = low; v <= did; v += 500) {
            QStringList marks;
            QVariantList binds;
            for (qint64 i = v; i <= did && i < v + 500; ++i) {
                marks << "?";
                binds << i;
            }
            bare.run(rollup + marks.join(',') + ')', binds);
        }
        // This has to follow the roll-ups, which supply QZH: the first volume then gets '001-5'.
        // The rows are gathered before the updates change the table being read.
        std::vector<std::pair<qint64, QString>> codes;
        QSqlQuery& c = bare.run("SELECT DID,QZH,AJH FROM D_VOL3 v WHERE ATTR=9 AND DID>=? AND DID<=?", {low, did});
        while (c.next())
            codes.push_back({c.value(0).toLongLong(), c.value(1).toString().trimmed() + "-" + c.value(2).toString().trimmed()});
        for (const auto& [v, code] : codes)
            bare.run("UPDATE D_VOL3 SET KEYWORD=? WHERE DID=?", {code, v});
        bare.run("UPDATE D_VOL3 AS v SET ATTR=1 WHERE ATTR=9 AND DID>=? AND DID<=?", {low, did});
        // Ends every query, and with it any result not read to its end, before the commit. The
        // references max, g and c must not be used after this.
        bare.prepared.clear();
        tx.commit();
        // Run after the commit, outside the transaction. Neither update finds a row here, as every
        // ATTR is 1 by now.
        db.exec("UPDATE D_FILE3 SET ATTR=1 WHERE ATTR=9999");
        db.exec("UPDATE D_VOL3 SET ATTR=1 WHERE ATTR=9999");
        // 1431 - 2 + 1 = 1,430: each volume takes seven files, so 2,000 files need 286 volumes in
        // each of the five groups. Had none been formed, did would be low - 1 and the result 0.
        volumes = did - low + 1;
    }
    state.counters["volumes"] = double(volumes);
}

}  // namespace

// Argument 0 selects SQLite and 1 PostgreSQL. With one iteration, each figure is a single forming
// of all the files.
BENCHMARK(BM_Forming_Run)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Forming_Bare)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // A slot is empty if its database was never used, and one that is not ok is left alone. The
    // tables go while the connection is still there.
    for (auto& made : g_made)
        if (made && made->ok)
            for (const char* t : {"D_FILE3", "D_VOL3", "F_D_FILE3", "F_D_VOL3", "W_PATHCONFIG", "D_FZZD3", "D_PXZD3",
                                  "D_DHGZ3", "S_DAWJKZDDY"})
                DropTable(made->dm.DBServer, QLatin1String(t));
    // Done by hand because g_made is static and would otherwise be destroyed after main returns,
    // when the application object is already gone.
    for (auto& made : g_made)
        made.reset();
    benchmark::Shutdown();
    return 0;
}
