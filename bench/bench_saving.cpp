// SPDX-License-Identifier: GPL-3.0-or-later
// Saving archived rows, on SQLite and (when the test command's PostgreSQL server is reachable) on
// PostgreSQL, each beside the same statements run bare, prepared once:
// - a new file row saved with a three-part archival code (fonds, year, the first six
//   characters of the title), two fields that must be unique (题名, 责任者) and one auto number
//   (卷内顺序号 by year, across the table): before the transaction the rule and the duplicate
//   count, in it the entry checks, the log row, the numbering under the table's work lock and
//   the numbered insert;
// - a 5,000-row workbook without files read by 读入快图档文件 beside appending the same rows through
//   the grid with the same save steps.
// The archive holds PELOR_BENCH_FILES files (20,000 unless set).
#include "ArchiveFixture.h"
#include "archive/import/KtdImport.h"
#include "archive/saving/ArchivalCode.h"
#include "archive/saving/AutoNumbers.h"
#include "archive/saving/EntryChecks.h"
#include "archive/saving/SaveSteps.h"
#include "controls/grid/ArchiveGrid.h"
#include "controls/grid/Numbering.h"
#include "core/DbRoutines.h"
#include "core/RowNumbers.h"
#include "core/schema/ArchiveTypeTables.h"
#include "efiles/attach/UploadProgress.h"
#include "platform/exchange/Workbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace pelor;
using bench::ArchiveFixture;

namespace {

// Only the environment variable changes the size; the 200 volumes and 20,000 files apply when it
// is unset or empty.
bench::ArchiveSize savingSize()
{
    if (!qEnvironmentVariable("PELOR_BENCH_FILES").isEmpty())
        return bench::BenchArchiveSize();
    return bench::ArchiveSize{10, 200, 20000};
}

ArchiveFixture* archive(bool postgres)
{
    return bench::SharedArchive(postgres, savingSize(), [postgres](ArchiveFixture& a) {
        bool ready = bench::RegisterArchiveCatalogue(
            a, {"S_USER", "S_GROUP", "S_TBLCODE", "S_XTPXZD", "S_DAWJKZDDY", "S_ZDDYFZB", "S_UPDATECRRP",
                "S_UPDATEEXP", "S_DEFAULTVALUEDY", "S_REPEATFIELDVALUE", "P_MJ", "P_BGQX", "S_LOG", "S_ZZZDSZ",
                "S_FWQPZ"});
        Database& db = a.db();
        ready = ready && CreateArchiveTypeTables(a.session(), QStringLiteral("1"), QStringLiteral("工程档案"));
        // Numbers the parts of the code rule. The rule is read back ORDER BY DID, so the order of
        // this list is the order of the parts in the code.
        int did = 0;
        for (const auto& part : {std::pair{0, "QZH|全部"}, {1, "-"}, {0, "ND|全部"}, {1, "-"}, {0, "TITLE|copy,1,6"}}) {
            // Splits field and treatment: "TITLE|copy,1,6" gives TITLE and copy,1,6. The separator
            // "-" has no second part, and value(1) then returns an empty text where p[1] would be
            // out of range. For year 2030 and title 000007新文件 the five parts make
            // Q001-2030-000007.
            const QStringList p = QString::fromUtf8(part.second).split(QLatin1Char('|'));
            ready = ready && db.exec(QStringLiteral("INSERT INTO D_DHGZ1(DID,TBLNAME,XCFSSX,XCFS,XCHS) VALUES(?,'D_FILE1',?,?,?)"),
                                     {++did, part.first, p[0], p.value(1)});
        }
        // Both fields are marked as not repeatable, so 责任者 is first filled from the DID to be
        // different in each row. The indexes serve the lookups by TITLE, ZRZ, KEYWORD and ND that
        // each save makes; without them every save would scan the table. The S_ZZZDSZ row asks for
        // JNSXH to be numbered by ND with four digits.
        ready = ready && db.exec(QStringLiteral("UPDATE F_D_FILE1 SET NOTDUP=1 WHERE FIELDNAME IN ('TITLE','ZRZ')"))
                && db.exec(QStringLiteral("UPDATE D_FILE1 SET ZRZ=") + db.dialect().concat({QStringLiteral("'人'"),
                                                                                           db.dialect().castToText(QStringLiteral("DID"))}))
                && db.exec(QStringLiteral("CREATE INDEX IX_D_FILE1_TITLE ON D_FILE1(TITLE)"))
                && db.exec(QStringLiteral("CREATE INDEX IX_D_FILE1_ZRZ ON D_FILE1(ZRZ)"))
                && db.exec(QStringLiteral("CREATE INDEX IX_D_FILE1_KEYWORD ON D_FILE1(KEYWORD)"))
                && db.exec(QStringLiteral("CREATE INDEX IX_D_FILE1_ND ON D_FILE1(ND)"))
                && db.exec(QStringLiteral("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME) VALUES(1,0,'ROOT','管理员')"))
                && db.exec(QStringLiteral("INSERT INTO S_ZZZDSZ(DID,QZH,LIBCODE,TABLENAME,TYPE,FIELDNAME,DESTFIELDNAME,"
                                          "DESTFIELDCHNAME,DESTFIELDLENGTH,ALLDATA) VALUES(1,'Q001',1,'D_FILE1',0,'ND',"
                                          "'JNSXH','卷内顺序号','4',1)"));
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

// A grid of loose new file rows with the workspace's save steps.
std::unique_ptr<ArchiveGrid> savingGrid(ArchiveFixture& a, Session& s)
{
    // The grid is set up completely before LoadData. Its handlers keep a reference to the session,
    // so the session must outlive the returned grid; the callers declare it first.
    auto g = std::make_unique<ArchiveGrid>(s);
    g->SetCon(&a.db());
    g->Auser = QStringLiteral("ROOT");
    g->Aqzh = QStringLiteral("Q001");
    g->DAlxdm = 1;
    g->attr = 0;
    g->SetTbname(QLatin1String(ArchiveFixture::kFiles));
    // A condition that is never true: the grid opens without rows and serves only for appending.
    g->Alimit = QStringLiteral("1=0");
    // Runs ahead of the save. If no code can be composed, GridAbort is thrown to stop the save
    // instead of letting a row go in without one.
    g->Ondbbeforesave = [&s](ArchiveGrid& grid) {
        if (!ComposeArchivalCode(s, grid, {}))
            throw GridAbort{};
    };
    // The order matters: the entry rules are checked first, and the log row is written after them.
    g->Ondbbeforepost = [&s](ArchiveGrid& grid) {
        CheckEntryRules(s, grid);
        WriteNewRowLog(s, grid);
    };
    if (!g->LoadData())
        return nullptr;
    return g;
}

// Runs statements straight on the Qt connection, past the grid and the Database's own counting.
// Each distinct text is prepared once and kept for the life of the object, so it must be destroyed
// before the connection closes.
struct Bare {
    Database& db;
    std::map<QString, std::unique_ptr<QSqlQuery>> prepared;
    explicit Bare(Database& d) : db(d) {}
    int runs = 0;
    // Returns the first column of the first row, or an invalid QVariant for a select without rows
    // and for statements that return none. A failure is printed and the run goes on.
    QVariant run(const QString& sql, const QVariantList& binds = {})
    {
        ++runs;
        // operator[] adds an empty pointer for a text seen for the first time, which the test
        // below fills. The text is the key, so values that change between saves belong in binds;
        // written into the text, they would prepare a new statement each time.
        auto& q = prepared[sql];
        if (!q) {
            q = std::make_unique<QSqlQuery>(db.handle());
            q->setForwardOnly(true);
            q->prepare(sql);
        }
        for (int i = 0; i < binds.size(); ++i)
            q->bindValue(i, db.bindable(binds[i]));
        db.sendHeld();
        if (!q->exec())
            fprintf(stderr, "bare: %s: %s\n", qPrintable(sql), qPrintable(q->lastError().text()));
        QVariant first;
        if (q->isSelect() && q->next())
            first = q->value(0);
        // Releases the result but keeps the statement prepared. A select left open after its first
        // row would hold its read on the table while later statements write to it.
        q->finish();
        return first;
    }
};

// Shared by both save benchmarks and both databases and never set back, so a title or 责任者 made
// from it doesn't repeat within the process and the uniqueness checks find no match.
int g_serial = 0;

void BM_CodedSave_Grid(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    Session s = a->session();
    auto g = savingGrid(*a, s);
    if (!g) {
        state.SkipWithError("grid");
        return;
    }
    // Empties the year before counting starts, so that the automatic numbers, which run by year,
    // don't continue from an earlier benchmark.
    a->db().exec(QStringLiteral("DELETE FROM D_FILE1 WHERE ND='2030'"));
    GridDataSet& q = g->Adq();
    // Taken after the clean-up, so the counter below covers only the statements of the saves.
    const quint64 sent = a->db().statementCount();
    for (auto _ : state) {
        const QString n = QString::number(++g_serial);
        q.append();
        q.setValue(QStringLiteral("全宗号"), QStringLiteral("Q001"));
        q.setValue(QStringLiteral("年度"), QStringLiteral("2030"));
        // Padding to six digits makes the first six characters the serial number: 7 gives
        // 000007新文件. As the code uses just these six, each row gets a code of its own.
        q.setValue(QStringLiteral("题名"), QStringLiteral("%1新文件").arg(n, 6, QLatin1Char('0')));
        q.setValue(QStringLiteral("责任者"), QStringLiteral("新人") + n);
        // Saves the appended row through the handlers set in savingGrid and with the numbering. On
        // failure the prompter's texts become the error message.
        if (!SaveWithAutoNumbers(s, *g, QStringLiteral("-1"), 0)) {
            state.SkipWithError(qPrintable(a->prompter().texts().join(QLatin1Char('|'))));
            return;
        }
    }
    state.counters["statements"] = double(a->db().statementCount() - sent) / double(state.iterations());
    // Read from the row saved last, as a sign that numbering took place and how far it went.
    state.counters["last_number"] = q.value(QStringLiteral("卷内顺序号")).toDouble();
}

void BM_CodedSave_Bare(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    Database& db = a->db();
    Bare bare(db);
    const Dialect& d = db.dialect();
    // NOTNULL is a keyword in both SQLite and PostgreSQL, so the column name has to go through the
    // dialect.
    const QString nn = d.sqlName(QStringLiteral("NOTNULL"));
    // Used twice in maxSql, once outside and once in the subselect. The QZH placeholder therefore
    // appears twice, which is why Q001 is bound twice when it runs.
    const QString among = QStringLiteral(" From D_FILE1 Where (QZH=? And STATUS=0 And PID = -1 And ND='2030') And JNSXH is not null");
    // JNSXH is compared as text, where '9' is greater than '10'. Looking only at the longest
    // values makes the text maximum the numeric one: with 9 and 10 present only 10 has length 2
    // and wins. A year without numbers gives '0'.
    const QString maxSql = QStringLiteral("Select ") + d.ifNull(QStringLiteral("Max(JNSXH)"), QStringLiteral("'0'"))
                           + QStringLiteral(" as MaxValue") + among + QStringLiteral(" And ") + d.textLength(QStringLiteral("JNSXH"))
                           + QStringLiteral("=(Select Max(") + d.textLength(QStringLiteral("JNSXH")) + QLatin1Char(')') + among
                           + QLatin1Char(')');
    // Empty where the dialect needs no such statement; the loop then leaves the step out.
    const QString lock = d.workLock(4400000001LL, QStringLiteral("D_FILE1"));
    db.exec(QStringLiteral("DELETE FROM D_FILE1 WHERE ND='2030'"));
    for (auto _ : state) {
        const QString n = QString::number(++g_serial);
        const QString title = QStringLiteral("%1新文件").arg(n, 6, QLatin1Char('0'));
        // Written out by hand after the rule rows inserted in archive(); a change to the rule
        // there has to be repeated here.
        const QString code = QStringLiteral("Q001-2030-") + title.left(6);
        // Before the transaction: the rule, the catalogue's names, the duplicate count.
        bare.run(QStringLiteral("SELECT XCFSSX,XCFS,XCHS FROM D_DHGZ1 WHERE TBLNAME=? ORDER BY DID"), {QStringLiteral("D_FILE1")});
        bare.run(QStringLiteral("SELECT FIELDNAME,CHNAME FROM F_D_FILE1 WHERE FCATTR<>21 ORDER BY DID"));
        bare.run(QStringLiteral("select count(*) from D_FILE1 where status=0 and attr=0 and KEYWORD=?"), {code});
        // Starts here and not at the top of the loop, so the reads above stay outside it, as they
        // do in the grid's save.
        Transaction t(db);
        bare.run(QStringLiteral("Select CHNAME, ") + nn + QStringLiteral(", NOTDUP From F_D_FILE1 Where FCATTR<>21 And (") + nn
                 + QStringLiteral("=1 or NOTDUP=1) ORDER BY DID"));
        bare.run(QStringLiteral("Select DID From D_FILE1 Where TITLE=?"), {title});
        bare.run(QStringLiteral("Select DID From D_FILE1 Where ZRZ=?"), {QStringLiteral("新人") + n});
        for (const char* f : {"TITLE", "KEYWORD"})
            bare.run(QStringLiteral("select CHNAME from F_D_FILE1 where ") + d.equalsIgnoringCase(QStringLiteral("FIELDNAME")),
                     {QLatin1String(f)});
        // The server's time goes into the log row, so it has to be fetched before that insert.
        const QVariant now = bare.run(d.serverTimeStatement());
        // InsertNumberedRow supplies the DID and the callback does the insert with it; returning
        // true reports the row as written.
        InsertNumberedRow(db, QStringLiteral("S_LOG"), [&](int did) {
            bare.run(QStringLiteral("INSERT INTO S_LOG(DID,LIBCODE,SRCTENNAME,DETAIL,KEYWORD,TITLE,USERCODE,OPERATION,BZ,OPERTIME) "
                                    "VALUES(?,'1','D_FILE1','增加',?,?,'ROOT','增加','',?)"),
                     {did, code, title, now});
            return true;
        });
        bare.run(QStringLiteral("Select DID, QZH, LIBCODE, TABLENAME, TYPE, FIELDNAME, DESTFIELDNAME, DESTFIELDCHNAME, "
                                "DESTFIELDLENGTH, ALLDATA From S_ZZZDSZ Where QZH=? And TABLENAME=? And TYPE=? ORDER BY DID"),
                 {QStringLiteral("Q001"), QStringLiteral("D_FILE1"), 0});
        // Comes before the highest number is read. Taken later, two saves could read the same
        // maximum and give out the same number.
        if (!lock.isEmpty())
            bare.run(lock);
        bare.run(QStringLiteral("select CHNAME from F_D_FILE1 where ") + d.equalsIgnoringCase(QStringLiteral("FIELDNAME")),
                 {QStringLiteral("ND")});
        bare.run(QStringLiteral("Select * From D_FILE1 Where 1=0"));
        bare.run(QStringLiteral("SELECT FIELDNAME FROM F_D_FILE1 WHERE CHNAME=?"), {QStringLiteral("年度")});
        for (const char* f : {"ND", "年度"})
            bare.run(QStringLiteral("Select DID, CODETBL, DESCODE, DESSHOW From S_TBLCODE Where ")
                         + d.equalsIgnoringCase(QStringLiteral("TBLNAME")) + QStringLiteral(" And SRCFIELDNAME=?"),
                     {QStringLiteral("D_FILE1"), QString::fromUtf8(f)});
        const QString max = bare.run(maxSql, {QStringLiteral("Q001"), QStringLiteral("Q001")}).toString();
        // Example: a maximum of 0012 becomes 12, then 13, and is padded to 0013. The first row of
        // an empty year gets 0001.
        const QString number = tControlData::PadZeros(4, QString::number(max.toLongLong() + 1));
        InsertNumberedRow(db, QStringLiteral("D_FILE1"), [&](int did) {
            // PID -1, STATUS 0, fonds Q001 and year 2030 are exactly what the maximum filters on,
            // so the next pass counts this row and takes the number after it.
            bare.run(QStringLiteral("INSERT INTO D_FILE1(DID,PID,QZH,STATUS,ATTR,ATTREX,ATTACHED,KEYWORD,TITLE,ZRZ,ND,JNSXH,"
                                    "GDFS,EDITOR,EDITTIME) VALUES(?,-1,'Q001',0,0,0,0,?,?,?,'2030',?,1,'ROOT',?)"),
                     {did, code, title, QStringLiteral("新人") + n, number, QDateTime::currentDateTime()});
            return true;
        });
        t.commit();
    }
    // The bare statements pass the connection's count: told by their own number.
    state.counters["statements"] = double(bare.runs) / double(state.iterations());
}

constexpr int kWorkbookRows = 5000;

QString workbookPath(ArchiveFixture& a)
{
    // Keeps the path for the whole process, so the file is written once, in the first archive's
    // program directory, and all workbook benchmarks read the same one. After a failed write it is
    // empty, and the next call tries again.
    static QString path;
    if (!path.isEmpty())
        return path;
    Workbook book;
    Sheet& sheet = book.addSheet(QStringLiteral("Sheet1"));
    const char* header[] = {"题名", "责任者", "年度", "_FILENAME"};
    // Cells are counted from 1: the captions fill row 1, and data row r goes to row r + 2, so the
    // 5,000 rows end at row 5001.
    for (int c = 0; c < 4; ++c)
        sheet.setText(1, c + 1, QString::fromUtf8(header[c]));
    for (int r = 0; r < kWorkbookRows; ++r) {
        sheet.setText(r + 2, 1, QStringLiteral("图%1").arg(r));
        sheet.setText(r + 2, 2, QStringLiteral("设计%1").arg(r));
        sheet.setText(r + 2, 3, QStringLiteral("2031"));
        sheet.setText(r + 2, 4, QStringLiteral("D:\\out\\%1_图.dwg").arg(r));
    }
    path = QDir(a.session().programDir).filePath(QStringLiteral("ktd.xls"));
    if (!WriteXlsxWorkbook(book, path))
        path.clear();
    return path;
}

void clearImported(ArchiveFixture& a)
{
    // The workbook's rows are all of year 2031 and the single saves use 2030, so neither clean-up
    // removes the other's rows. The log is emptied whole, which lets each pass start with the same
    // table.
    a.db().exec(QStringLiteral("DELETE FROM D_FILE1 WHERE ND='2031'"));
    a.db().exec(QStringLiteral("DELETE FROM S_LOG"));
}

void BM_Workbook_Import(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    const QString path = workbookPath(*a);
    Session s = a->session();
    SilentUploadProgress upload;
    for (auto _ : state) {
        state.PauseTiming();
        clearImported(*a);
        // A new grid for each pass, made while the clock is paused, so neither its loading nor
        // rows left from an earlier pass count.
        auto g = savingGrid(*a, s);
        state.ResumeTiming();
        const KtdImportOutcome out = ImportKtdWorkbook(s, *g, path, upload);
        // The outcome must report all 5,000 rows; a partial import would look faster than it is.
        if (out.rows != kWorkbookRows) {
            state.SkipWithError("rows");
            return;
        }
    }
}

void BM_Workbook_GridAppends(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    const QString path = workbookPath(*a);
    Session s = a->session();
    for (auto _ : state) {
        state.PauseTiming();
        clearImported(*a);
        auto g = savingGrid(*a, s);
        state.ResumeTiming();
        // The rows as the workbook holds them: the import reads them too.
        const std::optional<Workbook> book = ReadWorkbook(path);
        // Points into book, which therefore has to stay alive until the last row is appended.
        const Sheet* sheet = book->sheet(1);
        GridDataSet& q = g->Adq();
        // Starts at 2 to pass over the captions and ends at 5001, the last row workbookPath
        // writes.
        for (int r = 2; r <= kWorkbookRows + 1; ++r) {
            q.append();
            q.setValue(QStringLiteral("题名"), sheet->text(r, 1));
            q.setValue(QStringLiteral("责任者"), sheet->text(r, 2));
            q.setValue(QStringLiteral("年度"), sheet->text(r, 3));
            q.setValue(QStringLiteral("ATTACHED"), 1);
            // Each post saves one row and is meant to run the same handlers as the import's grid,
            // since both come from savingGrid.
            if (!q.post()) {
                state.SkipWithError("post");
                return;
            }
        }
    }
}

// Reading the workbook alone, the share of both above.
void BM_Workbook_Read(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    const QString path = workbookPath(*a);
    // The workbook is a temporary that lives until the end of the whole expression, so the sheet
    // pointer is still valid when rowCount is called.
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadWorkbook(path)->sheet(1)->rowCount());
}

}  // namespace

// Registered for SQLite alone: reading the file doesn't involve the database, so a second run on
// PostgreSQL would measure the same thing.
BENCHMARK(BM_Workbook_Read)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
// A fixed 500 saves for both series, so they add equally many rows and their statement counts and
// times can be set side by side.
BENCHMARK(BM_CodedSave_Grid)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK(BM_CodedSave_Bare)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK(BM_Workbook_Import)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Workbook_GridAppends)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::ZoneAsTheProgramSetsIt();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Stays ahead of the return, while the application object still exists for the SQL drivers.
    bench::DropSharedArchives();
    benchmark::Shutdown();
    return 0;
}
