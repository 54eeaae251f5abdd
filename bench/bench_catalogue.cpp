// SPDX-License-Identifier: GPL-3.0-or-later
// Expanding a fonds of 10,000 catalogue nodes (beside a second fonds of as many), beside the bare
// select it is built from: the rows with their parents found, and the same in the tree widget
// (offscreen), on SQLite and (when the test command's PostgreSQL server is reachable:
// PELOR_PG_HOST/PORT/USER/DATABASE) on PostgreSQL.
#include "BenchSession.h"
#include "controls/catalogue/CatalogueNodes.h"
#include "controls/forms/tPeLorDicTree.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/TDM_Conn.h"
#include "platform/ScriptedPrompter.h"

#include <QApplication>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace pelor;

namespace {

constexpr int kNodes = 10000;

using Fixture = bench::SessionFixture;

// Two fonds nodes (DID 1 and 2), each with 20 archive nodes and below them classification and data
// nodes nested up to three deep.
QVariantList nodeRow(int i)
{
    const int fonds = i / kNodes;  // 0 or 1
    const int k = i % kNodes;
    const int base = 10 + fonds * kNodes;
    const int did = base + k;
    int pid = 0, kind = 0;
    if (k < 20) {
        pid = fonds + 1;
        kind = 1;
    } else {
        pid = base + (k < 420 ? k % 20 : 20 + (k * 7) % std::min(k - 20, 4000));
        kind = k % 3 == 0 ? 2 : 0;
    }
    return {did, pid, fonds == 0 ? QStringLiteral("001") : QStringLiteral("002"), QStringLiteral("C%1").arg(did),
            QStringLiteral("节点%1").arg(did), kind, 3, kind == 2 ? QStringLiteral("D_FILE3.ND='2020'") : QString(), 0,
            QString()};
}

bool fill(Database& db)
{
    for (const char* t : {"S_MLS", "S_DALX", "S_USER", "S_ROLE", "S_USERROLE", "S_ROLERIGHT"})
        db.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
    const QStringList ddl{
        "CREATE TABLE S_MLS (DID int not null PRIMARY KEY, PID int, QZH varchar(16), JDDM varchar(32), "
        "JDMC varchar(254), JDSX int, LIBCODE int, AW varchar(1024), TYPE int, BZ varchar(64), DATATYLE varchar(64))",
        "CREATE TABLE S_DALX (DID int not null PRIMARY KEY, CODE int, CHNAME varchar(64), STATUS int, HASPRJ int, "
        "HASVOL int)",
        "CREATE TABLE S_USER (DID int not null PRIMARY KEY, USERCODE varchar(38), USERNAME varchar(38))",
        "CREATE TABLE S_ROLE (DID int not null PRIMARY KEY, JSMC varchar(64))",
        "CREATE TABLE S_USERROLE (DID int not null PRIMARY KEY, YHID int, JSID int)",
        "CREATE TABLE S_ROLERIGHT (DID int not null PRIMARY KEY, JSID int, LIBCODE int, GNLX int)",
    };
    for (const QString& s : ddl)
        if (!db.exec(s))
            return false;
    Transaction t(db);
    return db.exec("INSERT INTO S_DALX VALUES(3,3,'文书档案',0,1,1)") && db.exec("INSERT INTO S_USER VALUES(1,'ROOT','根')")
           && db.exec("INSERT INTO S_MLS(DID,PID,QZH,JDMC,JDSX,LIBCODE,TYPE) VALUES(1,0,'001','一',3,-1,0)")
           && db.exec("INSERT INTO S_MLS(DID,PID,QZH,JDMC,JDSX,LIBCODE,TYPE) VALUES(2,0,'002','二',3,-1,0)")
           && bench::InsertRows(db, "INSERT INTO S_MLS(DID,PID,QZH,JDDM,JDMC,JDSX,LIBCODE,AW,TYPE,BZ) VALUES", 10, 2 * kNodes,
                         nodeRow)
           && t.commit();
}

std::unique_ptr<Fixture> made[2];

Fixture* fixture(bool postgres) { return bench::SessionOf(made, postgres, fill); }

// The expansion's statement with its values written in, every column of every row read.
void BM_FondsBareSelect(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state)
    const QString sql = QStringLiteral(
        "SELECT S_MLS.DID, S_MLS.PID, S_MLS.LIBCODE, S_MLS.JDSX, S_MLS.QZH, S_MLS.JDDM, S_MLS.JDMC, S_MLS.AW, "
        "S_MLS.BZ FROM S_MLS Left join S_DALX on S_MLS.LIBCODE=S_DALX.CODE WHERE (S_DALX.STATUS=0 OR S_DALX.STATUS "
        "IS NULL) AND S_MLS.DID>0 AND ((S_MLS.JDSX<>2) OR (S_MLS.JDSX=2 AND S_MLS.TYPE=0)) and S_MLS.QZH='001' "
        "ORDER BY  S_MLS.PID, S_MLS.BZ, S_MLS.DID");
    for (auto _ : state) {
        Query q(f->dm.DBServer);
        int n = 0;
        q.open(sql);
        for (; !q.eof(); q.next()) {
            for (int c = 0; c < q.columnCount(); ++c)
                benchmark::DoNotOptimize(q.value(c).toString());
            ++n;
        }
        // The fonds node itself comes too.
        if (n != kNodes + 1)
            state.SkipWithError("rows missing");
    }
}

// The rows of the fonds with the filter, each placed under the latest node of its parent.
void BM_FondsExpandRows(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state)
    TreeLoadOptions o;
    o.UserDid = 1;
    for (auto _ : state) {
        TreeRecs rows;
        LoadFondsRows(f->dm.DBServer, o, QStringLiteral("001"), rows);
        QHash<int, int> latest;
        latest.insert(1, -1);
        int placed = 0;
        for (int i = 0; i < rows.size(); ++i) {
            if (!latest.contains(rows[i].PID))
                continue;
            latest.insert(rows[i].DID, i);
            ++placed;
        }
        if (placed != kNodes)
            state.SkipWithError("nodes missing");
    }
}

// The tree widget expanding the fonds node.
void BM_FondsExpandTree(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state)
    tPeLorDicTree tree;
    tree.setConnecttion(f->session.get());
    tree.UserDid = 1;
    for (auto _ : state) {
        state.PauseTiming();
        tree.LoadTree();
        QTreeWidgetItem* fonds = tree.topLevelItem(0);
        state.ResumeTiming();
        tree.ExpandFondsNode(fonds);
        state.PauseTiming();
        int n = 0;
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            ++n;
        if (n != kNodes + 3)
            state.SkipWithError("nodes missing");
        tree.ClearNodes();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_FondsBareSelect)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FondsExpandRows)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FondsExpandTree)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    made[0].reset();
    made[1].reset();
    return 0;
}
