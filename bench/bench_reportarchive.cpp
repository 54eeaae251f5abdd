// SPDX-License-Identifier: GPL-3.0-or-later
// 导出报表 of 200 reports with 50 KB layouts into an encrypted report archive, beside the same
// statement and the same members written into a zip with libzip unencrypted (SQLite and PostgreSQL).
#include "BenchSession.h"
#include "reports/maintenance/ReportArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <zip.h>

using namespace pelor;

namespace {

// Each pass reads 200 layouts of 51,200 bytes, 10,240,000 bytes in all, so the layouts far
// outweigh the names and short texts beside them.
constexpr int kReports = 200;
constexpr int kLayoutBytes = 50 * 1024;

// Static storage, so the pointer that fixture() returns stays good from one benchmark function to
// the next. main() resets both slots itself.
std::unique_ptr<bench::SessionFixture> made[2];

// A layout as the designer stores it: XML cells with their own positions and texts.
QByteArray layoutOf(int report)
{
    // Cells are appended until the text reaches 51,200 bytes and the surplus is cut, so each
    // layout has the same size. The report number enters only through the width: report 3, cell 20
    // gives 3 % 40 + 20 % 17 = 6, and reports 0 and 40 come out identical.
    QByteArray out("<?xml version=\"1.0\" encoding=\"UTF-8\"?><report>");
    for (int cell = 0; out.size() < kLayoutBytes; ++cell)
        out += QStringLiteral("<cell x=\"%1\" y=\"%2\" w=\"%3\" text=\"借阅_字段%4\"/>")
                   .arg(cell * 7 % 190).arg(cell * 13 % 270).arg(report % 40 + cell % 17).arg(cell)
                   .toUtf8();
    out.truncate(kLayoutBytes);
    return out;
}

bench::SessionFixture* fixture(bool postgres)
{
    return bench::SessionOf(made, postgres, [](Database& db) {
        // SQLite and PostgreSQL name their byte type differently. The single arg() below replaces
        // both %1 marks, so the two layout columns share it.
        const QString bytes = db.kind() == DbKind::Sqlite ? QStringLiteral("blob") : QStringLiteral("bytea");
        // The result is ignored because the drop fails on a database that has no such table yet;
        // only the create and the inserts decide whether the fixture is usable.
        db.exec(QStringLiteral("DROP TABLE S_REPORT"));
        return db.exec(QStringLiteral("CREATE TABLE S_REPORT (DID int not null PRIMARY KEY, RPTNAME varchar(128), "
                                      "BZ varchar(64), CREATETIME timestamp, SRCTBL varchar(64), SQLSTR varchar(2000), "
                                      "STAITEM %1, RPTITEM %1)").arg(bytes))
               && bench::InsertRows(db, QStringLiteral("INSERT INTO S_REPORT(DID,RPTNAME,BZ,SRCTBL,SQLSTR,STAITEM,RPTITEM) VALUES"),
                                    7, kReports, [](int i) {
                                        // DIDs run from 1 to 200, the same range allReports() asks
                                        // for. CREATETIME is not in the insert list, so it stays
                                        // null in each row.
                                        return QVariantList{i + 1, QStringLiteral("借阅单%1").arg(i), QStringLiteral("说明"),
                                                            QStringLiteral("S_BORROW"), QStringLiteral("select * from S_BORROW"),
                                                            QByteArray("借阅_借阅人\n借阅_借阅日期\n"), layoutOf(i)};
                                    });
    });
}

QList<qint64> allReports()
{
    QList<qint64> dids;
    for (int i = 1; i <= kReports; ++i)
        dids << i;
    return dids;
}

void BM_ExportReports(benchmark::State& state)
{
    bench::SessionFixture* f = fixture(state.range(0) == 1);
    if (!f->ok) {
        state.SkipWithError("no database");
        return;
    }
    QFile ini(QDir(f->dir.path()).filePath(QStringLiteral("设置.ini")));
    if (!ini.open(QIODevice::WriteOnly) || ini.write(QStringLiteral("[报表]\n报表文件密码=bench-pw\n").toUtf8()) <= 0)
        state.SkipWithError("no settings");
    // Closed before the loop, so the whole settings text is in the file by the time an export
    // runs.
    ini.close();
    const QString path = QDir(f->dir.path()).filePath(QStringLiteral("all.rpt"));
    const QList<qint64> dids = allReports();
    for (auto _ : state) {
        // A new object per iteration, so its construction is timed with the export. Each iteration
        // writes to the same path.
        ReportExport logic(*f->session);
        if (!logic.Export(dids, path))
            state.SkipWithError("the export failed");
    }
    QFile::remove(path);
}

// The bare work: the same statement, its members written straight from the rows, no encryption.
void BM_LibzipWritesTheSameMembers(benchmark::State& state)
{
    bench::SessionFixture* f = fixture(state.range(0) == 1);
    if (!f->ok) {
        state.SkipWithError("no database");
        return;
    }
    const QString path = QDir(f->dir.path()).filePath(QStringLiteral("bare.zip"));
    QStringList numbers;
    for (qint64 d : allReports())
        numbers << QString::number(d);
    // Built once, outside the timed loop. The numbers are generated integers, so they are joined
    // straight into the text instead of being bound.
    const QString sql = QStringLiteral("SELECT DID,RPTNAME,BZ,CREATETIME,SRCTBL,SQLSTR,STAITEM,RPTITEM FROM S_REPORT WHERE DID IN (") +
                        numbers.join(',') + ')';
    for (auto _ : state) {
        Query q(f->session->db());
        if (!q.open(sql)) {
            state.SkipWithError("the statement failed");
            break;
        }
        int error = 0;
        // ZIP_TRUNCATE makes each iteration start from an empty archive, although the file of the
        // iteration before is still there.
        zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        // zip_source_buffer with a last argument of 0 neither copies nor frees the bytes, and
        // libzip reads them only in zip_close, so this list must live until then. Growing it moves
        // the QByteArray objects but not their heap data, so pointers already handed over stay
        // valid.
        QList<QByteArray> keep;
        QByteArray list;
        for (; !q.eof(); q.next()) {
            // The DID keeps member names apart when two reports share a name. The first row, DID 1
            // named 借阅单0, yields 借阅单0_1.ini from column 6 (STAITEM) and 借阅单0_1.rls from column 7
            // (RPTITEM).
            const QString base = q.value(1).toString() + '_' + q.value(0).toString();
            list += (QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                 q.value(4).toString(), q.value(5).toString()}.join('\t') + QStringLiteral("\r\n")).toUtf8();
            for (const auto& [col, ext] : {std::pair{6, ".ini"}, std::pair{7, ".rls"}}) {
                keep << q.value(col).toByteArray();
                zip_file_add(za, (base + QLatin1String(ext)).toUtf8().constData(),
                             zip_source_buffer(za, keep.last().constData(), keep.last().size(), 0), 0);
            }
        }
        // Kept only after the last row: appending to the text later could move its buffer away
        // from the pointer libzip holds.
        keep << list;
        zip_file_add(za, "rpt.lst", zip_source_buffer(za, keep.last().constData(), keep.last().size(), 0), 0);
        // The members are compressed and written here, so most failures of the archive surface in
        // this result.
        if (zip_close(za) != 0)
            state.SkipWithError("zip failed");
    }
    QFile::remove(path);
}

BENCHMARK(BM_ExportReports)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibzipWritesTheSameMembers)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Released while the application object still exists; static destructors would run only after
    // main() has destroyed it.
    made[0].reset();
    made[1].reset();
    return 0;
}
