// SPDX-License-Identifier: GPL-3.0-or-later
// Saving through the archive data grid, on SQLite and (when the test command's PostgreSQL server
// is reachable) on PostgreSQL, each beside the statements the save needs run bare, prepared once,
// in one transaction:
// - a file row of a volume of 100 files saved under its volume grid with six roll-up rules (two
//   largest values, two smallest, a sum and a range): the volume number pushed to the siblings,
//   the live files counted, the row written, per rule its aggregate and the volume table's
//   update, then the volume row saved once with what changed (which pushes its number to its
//   files again);
// - 1,000 rows appended to an empty volume (no number, no level to roll up) with an
//   auto-numbered field, followed fields and
//   default values: per row the largest number, the count of the volume's files and the
//   numbered insert.
// The archive holds PELOR_BENCH_FILES files (100,000 unless set) in volumes of 100.
#include "ArchiveFixture.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/RowNumbers.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace pelor;
using bench::ArchiveFixture;

namespace {

bench::ArchiveSize saveArchiveSize()
{
    if (!qEnvironmentVariable("PELOR_BENCH_FILES").isEmpty())
        return bench::BenchArchiveSize();
    return bench::ArchiveSize{10, 1000, 100000};
}

// The rules of the save: (file column, volume column, word).
const char* const kRules[][3] = {{"ND", "ND", "最大值"},      {"ZRZ", "ZRZ", "最大值"},
                                 {"JNSXH", "MLH", "最小值"},  {"ND", "GDRQ", "最小值"},
                                 {"YS", "ZYS", "求和"},       {"FWRQ", "QZRQ", "最小值-最大值"}};
// The volume whose files are saved; the empty volume the appends go into.
const int kSavedVolume = 1;
const int kAppendVolume = 2;

ArchiveFixture* archive(bool postgres)
{
    return bench::SharedArchive(postgres, saveArchiveSize(), [postgres](ArchiveFixture& a) {
        bool ready = bench::RegisterArchiveCatalogue(
            a, {"S_USER", "S_GROUP", "S_TBLCODE", "S_XTPXZD", "S_DAWJKZDDY", "S_ZDDYFZB", "S_UPDATECRRP",
                "S_UPDATEEXP", "S_DEFAULTVALUEDY", "S_REPEATFIELDVALUE", "P_MJ", "P_BGQX"});
        Database& db = a.db();
        ready = ready && db.exec(QStringLiteral("CREATE INDEX IX_D_FILE1_PID ON D_FILE1(PID)"))
                && db.exec(QStringLiteral("INSERT INTO S_GROUP(DID,PID,GNAME) VALUES(1,0,'档案室')"))
                && db.exec(QStringLiteral("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME) VALUES(1,1,'ROOT','管理员')"))
                && db.exec(QStringLiteral("INSERT INTO S_ZDDYFZB(DID,SCTABLE) VALUES(1,'D_FILE1')"))
                // The saved volume's files share its level; the append volume is empty.
                && db.exec(QStringLiteral("UPDATE D_FILE1 SET MJ='秘密' WHERE PID=?"), {kSavedVolume})
                && db.exec(QStringLiteral("UPDATE D_FILE1 SET PID=? WHERE PID=?"), {kSavedVolume + 1000000, kAppendVolume})
                && db.exec(QStringLiteral("UPDATE D_VOL1 SET AJH=NULL, MJ=NULL WHERE DID=?"), {kAppendVolume})
                && db.exec(QStringLiteral("INSERT INTO S_DEFAULTVALUEDY(DID,SRCTBLNAME,DESTTBLNAME,DESTFIELDNAME,"
                                          "DEFAULTVALUE) VALUES(1,'CurrentUser.DID','D_FILE1','ZBR',''),"
                                          "(2,'固定值','D_FILE1','GDFS','2')"));
        int did = 0;
        for (const auto& r : kRules)
            ready = ready && db.exec(QStringLiteral("INSERT INTO S_DAWJKZDDY(DID,SRCTBL,DSTTBL,SFIELD,DFIELD,DYGZ) "
                                                    "VALUES(?,'D_FILE1','D_VOL1',?,?,?)"),
                                     {++did, QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2])});
        if (postgres)
            db.exec(QStringLiteral("ANALYZE"));
        return ready;
    });
}

#define NEED_ARCHIVE(state)                           \
    ArchiveFixture* a = archive(state.range(0) == 1); \
    if (!a) {                                         \
        state.SkipWithError("no database");           \
        return;                                       \
    }

std::unique_ptr<ArchiveGrid> gridOn(ArchiveFixture& a, const char* table, const QString& limit)
{
    auto g = std::make_unique<ArchiveGrid>(a.session());
    g->SetCon(&a.db());
    g->Auser = QStringLiteral("ROOT");
    g->Aqzh = QStringLiteral("Q001");
    g->DAlxdm = 1;
    g->SetTbname(QString::fromLatin1(table));
    g->Alimit = limit;
    return g;
}

// A volume grid and its file grid, chained as the archive windows chain them.
struct Chain {
    std::unique_ptr<ArchiveGrid> volumes, files;
    bool ok = false;
    Chain(ArchiveFixture& a, int volume)
    {
        volumes = gridOn(a, ArchiveFixture::kVolumes, QStringLiteral("STATUS=0 AND DID<=2"));
        files = gridOn(a, ArchiveFixture::kFiles, QStringLiteral("STATUS=0"));
        volumes->SonGrid = files.get();
        files->ParentGrid = volumes.get();
        ok = volumes->LoadData() && volumes->Adq().locate(QStringLiteral("DID"), volume);
    }
};

// Statements prepared once, each run with its values; false when one failed.
struct Bare {
    Database& db;
    std::map<QString, std::unique_ptr<QSqlQuery>> prepared;
    explicit Bare(Database& d) : db(d) {}
    QVariant run(const QString& sql, const QVariantList& binds = {})
    {
        auto& q = prepared[sql];
        if (!q) {
            q = std::make_unique<QSqlQuery>(db.handle());
            q->setForwardOnly(true);
            q->prepare(sql);
        }
        for (int i = 0; i < binds.size(); ++i)
            q->bindValue(i, db.bindable(binds[i]));
        // Run past the connection: the start of its transaction goes first.
        db.sendHeld();
        if (!q->exec())
            fprintf(stderr, "bare: %s: %s\n", qPrintable(sql), qPrintable(q->lastError().text()));
        QVariant first;
        if (q->isSelect() && q->next())
            first = q->value(0);
        q->finish();
        return first;
    }
};

void BM_FileSave_Grid(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    Chain c(*a, kSavedVolume);
    if (!c.ok) {
        state.SkipWithError("volumes");
        return;
    }
    GridDataSet& q = c.files->Adq();
    int pages = 1;
    for (auto _ : state) {
        q.edit();
        q.setValue(QStringLiteral("页数"), ++pages % 50 + 1);
        if (!q.post()) {
            state.SkipWithError(qPrintable(q.lastError()));
            return;
        }
    }
    state.counters["volume_pages"] = c.volumes->Adq().value(QStringLiteral("总页数")).toDouble();
}

void BM_FileSave_Bare(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    Database& db = a->db();
    Bare bare(db);
    const QString ajh = db.scalar(QStringLiteral("SELECT AJH FROM D_VOL1 WHERE DID=?"), {kSavedVolume}).toString();
    const int did = db.scalar(QStringLiteral("SELECT MIN(DID) FROM D_FILE1 WHERE PID=?"), {kSavedVolume}).toInt();
    const QVariant vol = kSavedVolume;
    int pages = 1;
    for (auto _ : state) {
        Transaction t(db);
        auto pushNumber = [&] {
            bare.run(QStringLiteral("UPDATE D_FILE1 SET AJH=? where status=0 and pid=?"), {ajh, vol});
        };
        pushNumber();
        benchmark::DoNotOptimize(
            bare.run(QStringLiteral("SELECT COUNT(*) FROM D_FILE1 WHERE PID=? AND STATUS=0"), {vol}).toInt());
        bare.run(QStringLiteral("UPDATE D_FILE1 SET YS=? WHERE DID=?"), {++pages % 50 + 1, did});
        QVariant sum;
        for (const auto& r : kRules) {
            const QString f = QString::fromUtf8(r[0]);
            const QString word = QString::fromUtf8(r[2]);
            QVariant value;
            if (word == QStringLiteral("求和"))
                sum = value = bare.run(QStringLiteral("Select SUM(%1) From D_FILE1 Where PID=? And STATUS=0  And DID<>?").arg(f),
                                       {vol, did});
            else if (word == QStringLiteral("最小值-最大值"))
                value = bare.run(QStringLiteral("Select MIN(%1) , MAX(%1)  From D_FILE1 Where PID=? And STATUS=0 and %1 "
                                                "is not null ").arg(f),
                                 {vol});
            else
                value = bare.run(QStringLiteral("Select %2(%1) From D_FILE1 Where PID=? And STATUS=0 and %1 is not null ")
                                     .arg(f, word == QStringLiteral("最大值") ? QStringLiteral("MAX") : QStringLiteral("MIN")),
                                 {vol});
            bare.run(QStringLiteral("Update D_VOL1 Set %1=? where DID=?").arg(QString::fromUtf8(r[1])), {value.toString(), vol});
        }
        // The volume row saved once with what changed (the sum): its number pushed to its files.
        pushNumber();
        bare.run(QStringLiteral("UPDATE D_VOL1 SET ZYS=? WHERE DID=?"), {sum, vol});
        t.commit();
    }
}

const int kAppends = 1000;

void BM_Appends_Grid(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    for (auto _ : state) {
        state.PauseTiming();
        a->db().exec(QStringLiteral("DELETE FROM D_FILE1 WHERE PID=?"), {kAppendVolume});
        Chain c(*a, kAppendVolume);
        ArchiveGrid& g = *c.files;
        g.RepeatRecord = true;
        g.RepeatField = QStringList{QStringLiteral("卷内顺序号")};
        g.RepeatFieldOp = QStringList{QStringLiteral("自增")};
        g.FollowList = QStringList{QStringLiteral("所属部门"), QStringLiteral("年度"), QStringLiteral("保管期限")};
        // The roll-ups are the save benchmark's.
        g.RangeField.clear();
        g.RangeFieldOp.clear();
        if (!c.ok || !g.LoadData()) {
            state.SkipWithError("load");
            return;
        }
        state.ResumeTiming();
        GridDataSet& q = g.Adq();
        for (int i = 0; i < kAppends; ++i) {
            if (!q.append() || !q.post()) {
                state.SkipWithError(qPrintable(q.lastError()));
                return;
            }
        }
        state.PauseTiming();
        state.counters["last_number"] = q.value(QStringLiteral("卷内顺序号")).toDouble();
        state.ResumeTiming();
    }
}

void BM_Appends_Bare(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    Database& db = a->db();
    Bare bare(db);
    const QVariant vol = kAppendVolume;
    const Dialect& d = db.dialect();
    const QString among = QStringLiteral(" from D_FILE1 where status=0 and QZH=? and JNSXH is not null and PID = ? and attr=?");
    const QString maxSql = QStringLiteral("select max(JNSXH) as MaxValue") + among + QStringLiteral(" and ")
                           + d.textLength(QStringLiteral("JNSXH")) + QStringLiteral("=(select max(")
                           + d.textLength(QStringLiteral("JNSXH")) + QLatin1Char(')') + among + QLatin1Char(')');
    const QVariantList maxBinds{QStringLiteral("Q001"), vol, 1, QStringLiteral("Q001"), vol, 1};
    for (auto _ : state) {
        state.PauseTiming();
        db.exec(QStringLiteral("DELETE FROM D_FILE1 WHERE PID=?"), {vol});
        state.ResumeTiming();
        for (int i = 0; i < kAppends; ++i) {
            const QString max = bare.run(maxSql, maxBinds).toString();
            const QString number = ArchiveGrid::IncrementText(max.isEmpty() ? QStringLiteral("0") : max);
            Transaction t(db);
            const int files = bare.run(QStringLiteral("SELECT COUNT(*) FROM D_FILE1 WHERE PID=? AND STATUS=0"), {vol}).toInt();
            benchmark::DoNotOptimize(files);
            const QDateTime now = QDateTime::currentDateTime();
            InsertNumberedRow(db, QStringLiteral("D_FILE1"), [&](int did) {
                bare.run(QStringLiteral("INSERT INTO D_FILE1(EDITOR,EDITTIME,STATUS,ATTR,ATTREX,ATTACHED,PID,DID,QZH,"
                                        "JNSXH,GDFS,ZBR) VALUES(?,?,?,?,?,?,?,?,?,?,?,?)"),
                         {QStringLiteral("ROOT"), now, 0, 1, 0, 0, vol, did, QStringLiteral("Q001"), number, 2,
                          QStringLiteral("管理员")});
                return true;
            });
            t.commit();
        }
    }
}

}  // namespace

#define BOTH(b) BENCHMARK(b)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond)
BOTH(BM_FileSave_Grid);
BOTH(BM_FileSave_Bare);
BOTH(BM_Appends_Grid)->Iterations(3);
BOTH(BM_Appends_Bare)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::DropSharedArchives();
    return 0;
}
