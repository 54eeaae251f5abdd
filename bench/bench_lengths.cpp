// SPDX-License-Identifier: GPL-3.0-or-later
// The length check of an import's values against the table's field catalogue: 100,000 rows of
// 40 columns (30 text columns of the widths an archive file table has, 10 numbers), checked as
// the grid's import checks them (lengths read once, a slot per column, text from a file), beside
// the bare floor that only looks at each value's length, which binding it does anyway.
#include "BenchConnection.h"
#include "core/FieldLengths.h"
#include "core/TDM_Conn.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>

using namespace pelor;

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 40;
constexpr int kTextColumns = 30;

struct Rows {
    FieldLengths lengths;
    std::vector<int> columnSlots;
    std::vector<QVariantList> rows;
    bool ok = false;
};

void fill(Rows& made)
{
    {
        // The catalogue is read from a database of its own, let go of once read.
        QTemporaryDir dir;
        TDM_Conn dm;
        if (!dm.Connect(bench::BenchConnString(false), dir.path()))
            return;
        Database& db = dm.DBServer;
        db.exec(QStringLiteral("CREATE TABLE F_BENCH_L (DID int, FIELDNAME varchar(32), CHNAME varchar(64), "
                               "FIELDTYPE int, LENGTH int)"));
        for (int c = 0; c < kColumns; ++c)
            db.exec(QStringLiteral("INSERT INTO F_BENCH_L VALUES(?,?,?,?,?)"),
                    {c, QStringLiteral("C%1").arg(c), QStringLiteral("列%1").arg(c), c < kTextColumns ? 1 : 3,
                     c < kTextColumns ? 32 + 8 * (c % 28) : 0});
        made.ok = made.lengths.read(db, QStringLiteral("BENCH_L"));
        for (int c = 0; c < kColumns; ++c)
            made.columnSlots.push_back(made.lengths.slot(QStringLiteral("C%1").arg(c)));
        made.rows.reserve(kRows);
        for (int r = 0; r < kRows; ++r) {
            QVariantList row;
            row.reserve(kColumns);
            for (int c = 0; c < kColumns; ++c)
                row << (c < kTextColumns ? QVariant(QStringLiteral("第%1件档案的第%2项内容").arg(r).arg(c))
                                         : QVariant(qlonglong(r) * c));
            made.rows.push_back(std::move(row));
        }
    }
}

Rows& rows()
{
    static Rows r;
    static const bool filled = (fill(r), true);
    (void)filled;
    return r;
}

void BM_LengthCheck100k(benchmark::State& state)
{
    Rows& r = rows();
    if (!r.ok) {
        state.SkipWithError("no catalogue");
        return;
    }
    for (auto _ : state) {
        int faults = 0;
        for (const QVariantList& row : r.rows)
            for (int c = 0; c < kColumns; ++c)
                faults += r.lengths.check(r.columnSlots[size_t(c)], row[c], true, QString()).has_value();
        benchmark::DoNotOptimize(faults);
    }
    state.counters["rows"] = kRows;
}

// The floor: each text value's length read, as binding it reads it.
void BM_LengthCheck100k_Bare(benchmark::State& state)
{
    Rows& r = rows();
    for (auto _ : state) {
        qsizetype units = 0;
        for (const QVariantList& row : r.rows)
            for (int c = 0; c < kColumns; ++c)
                if (row[c].typeId() == QMetaType::QString)
                    units += static_cast<const QString*>(row[c].constData())->size();
        benchmark::DoNotOptimize(units);
    }
    state.counters["rows"] = kRows;
}

}  // namespace

BENCHMARK(BM_LengthCheck100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LengthCheck100k_Bare)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
