// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchiveFixture.h"

#include "controls/fielddef/FieldDefGrid.h"
#include "controls/fielddef/FieldTypes.h"
#include "core/DbRoutines.h"
#include "core/TDM_Conn.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

namespace pelor::bench {

namespace {

// Rows per insert statement: 100 rows of 20 values stay far below every server's bind limit.
constexpr int kBatchRows = 100;

// Host, user and port come from the environment and only the database name varies, so the
// maintenance connection and the benchmark's own connection reach the same server. The 2 selects
// PostgreSQL, as in BenchConnString.
QString pgConnString(const QString& database)
{
    return BuildConnString(2, qEnvironmentVariable("PELOR_PG_HOST"), database,
                           qEnvironmentVariable("PELOR_PG_USER"), QString(),
                           qEnvironmentVariable("PELOR_PG_PORT"));
}

// Runs one statement from the server's own postgres database, because PostgreSQL cannot drop the
// database a session is connected to. The connection is local to the call. False means that either
// the connection or the statement failed.
bool onMaintenance(const QString& sql)
{
    TDM_Conn admin;
    return admin.Connect(pgConnString(QStringLiteral("postgres")), QString())
           && admin.DBServer.exec(sql);
}

// The nine columns that widen the file template's 31 to 40.
struct Extra {
    const char* name;
    const char* chName;
    const char* type;
    const char* length;
};
// Must stay at nine entries as long as kFileColumns is 40. build() writes six of them; FWDW, CFWZ
// and JSRQ are not in its insert and get no value there.
const Extra kExtraFileColumns[] = {
    {"ZY", "摘要", "字符", "254"},     {"FWDW", "发文单位", "字符", "60"},
    {"CFWZ", "存放位置", "字符", "64"}, {"BC", "版次", "整数", "0"},
    {"KS", "开本", "整数", "0"},       {"ZS", "字数", "整数", "0"},
    {"FWRQ", "发文日期", "日期", "0"},  {"SWRQ", "收文日期", "日期", "0"},
    {"JSRQ", "接收日期", "日期", "0"},
};

// Starts from the template's rows and appends the extra ones after them. It is a plain function
// because makeTable takes a function pointer, which a capturing lambda could not provide.
void widenedFileTemplate(FieldDefGrid& g)
{
    g.FileTemplate();
    for (const Extra& e : kExtraFileColumns) {
        g.AppendRowAndGo();
        g.AddPresetRow(TRowParam::fromBits(0), kFdColumnCount,
                       {QString(), e.name, e.chName, e.type, e.length, QString(), QString(),
                        QString(), QStringLiteral("0"), FieldAttrNames().first()});
    }
}

}  // namespace

// A missing, non-numeric, zero or negative PELOR_BENCH_FILES leaves the defaults of ArchiveSize.
// Otherwise 20000 files give 200 volumes and 2 projects, and 50 files give 1 and 1, since qMax
// keeps both counts from falling to zero.
ArchiveSize BenchArchiveSize()
{
    ArchiveSize s;
    bool ok = false;
    const int files = qEnvironmentVariableIntValue("PELOR_BENCH_FILES", &ok);
    if (ok && files > 0) {
        s.files = files;
        s.volumes = qMax(1, files / 100);
        s.projects = qMax(1, s.volumes / 100);
    }
    return s;
}

// Each early return leaves m_ok false and a reason in m_error. Without a PostgreSQL port it
// returns before m_dm exists, so callers must test ok() before they use db() or session().
ArchiveFixture::ArchiveFixture(bool postgres, const ArchiveSize& size)
{
    QString conn = QStringLiteral("Provider=SQLite;Data Source=archive.db");
    if (postgres) {
        if (qEnvironmentVariable("PELOR_PG_PORT").isEmpty()) {
            m_error = QStringLiteral("no PostgreSQL server");
            return;
        }
        // The process id keeps the databases of benchmark programs running at the same time apart.
        m_pgName = QStringLiteral("pelor_bench_%1").arg(QCoreApplication::applicationPid());
        // Clears away a database left by an earlier process that had the same id. The result is
        // ignored because the CREATE below fails if the name is still taken.
        onMaintenance(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgName));
        if (!onMaintenance(QStringLiteral("CREATE DATABASE ") + m_pgName)) {
            m_error = QStringLiteral("cannot create the database");
            // With the name empty, the destructor has no database to drop and postgres() answers
            // false.
            m_pgName.clear();
            return;
        }
        conn = pgConnString(m_pgName);
    }
    m_dm = std::make_unique<TDM_Conn>();
    if (!m_dm->Connect(conn, m_dir.path())) {
        m_error = m_dm->DBServer.lastError();
        return;
    }
    // Timing starts after the connection is made, so buildSeconds() covers only making and filling
    // the tables.
    QElapsedTimer timer;
    timer.start();
    m_ok = build(size);
    m_buildSeconds = timer.elapsed() / 1000.0;
}

ArchiveFixture::~ArchiveFixture()
{
    // The fixture's own connection goes first, then the database it was using. The temporary
    // folder is a member and is removed after this body, when an SQLite file in it is no longer
    // held by m_dm.
    m_dm.reset();
    if (!m_pgName.isEmpty())
        onMaintenance(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgName));
}

Database& ArchiveFixture::db() { return m_dm->DBServer; }

// Leaves out the AppState pointer that main.cpp passes as the sixth member. makeTable reads from
// m_prompter what the grid reported through this session.
Session ArchiveFixture::session()
{
    return Session{*m_dm, m_prompter, m_clock, m_end, m_dir.path()};
}

// The template reaches the grid only through OnNewTable, so the handler is set before the
// definition is loaded and saved. When saving fails, the prompter's texts become the error, as the
// grid's messages have no window to appear in.
bool ArchiveFixture::makeTable(const QString& table, void (*fillGrid)(FieldDefGrid&))
{
    FieldDefGrid g(session());
    g.Connection = &db();
    g.TableName = table;
    g.ManagementMode = 0;
    g.OnNewTable = [fillGrid](FieldDefGrid& grid) { fillGrid(grid); };
    g.ClearRows();
    g.LoadDefinition();
    if (g.SaveDefinition())
        return true;
    m_error = table + QStringLiteral(": ") + m_prompter.texts().join(QStringLiteral(" | "));
    return false;
}

// Calls row with the numbers 1 to rows; each call must append exactly one value per entry of
// columns, in the same order, because values are matched to placeholders by position alone. For
// 250 rows the loop starts at 1, 101 and 201: two full batches use the prepared statement and the
// last 50 rows a shorter one. Every failure returns before the commit.
bool ArchiveFixture::fill(const QString& table, const QStringList& columns, int rows,
                          const std::function<void(int, QVariantList&)>& row)
{
    const QString one = QLatin1Char('(')
                        + QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))
                        + QLatin1Char(')');
    const QString head = QStringLiteral("INSERT INTO %1(%2) VALUES ")
                             .arg(table, columns.join(QLatin1Char(',')));
    const QString full = head + QStringList(kBatchRows, one).join(QLatin1Char(','));
    Database& d = db();
    Transaction tx(d);
    if (!tx.ok())
        return false;
    // One statement prepared once for the full batches; its values are bound by position.
    QSqlQuery batch(d.handle());
    if (!batch.prepare(full)) {
        m_error = table + QStringLiteral(": ") + batch.lastError().text();
        return false;
    }
    QVariantList values;
    for (int first = 1; first <= rows; first += kBatchRows) {
        const int n = qMin(kBatchRows, rows - first + 1);
        // Positions start at 0 again for every batch, so values of the previous one must not
        // remain.
        values.clear();
        for (int i = 0; i < n; ++i)
            row(first + i, values);
        bool ok = false;
        if (n == kBatchRows) {
            for (int i = 0; i < values.size(); ++i)
                batch.bindValue(i, d.bindable(values.at(i)));
            ok = batch.exec();
            // The prepared query does not go through d.exec, so its error is handed to the
            // database object; the shared failure branch below reads d.lastError() for both paths.
            if (!ok)
                d.noteError(batch.lastError().text());
        } else {
            // The prepared text has placeholders for 100 rows, so a shorter last batch needs a
            // statement of its own size.
            ok = d.exec(head + QStringList(n, one).join(QLatin1Char(',')), values);
        }
        if (!ok) {
            m_error = table + QStringLiteral(": ") + d.lastError();
            return false;
        }
    }
    return tx.commit();
}

// Makes all three tables first, then fills projects, volumes and files in that order, stopping at
// the first failure. The values are computed from the row number and a fixed date, so runs of the
// same size hold the same data.
bool ArchiveFixture::build(const ArchiveSize& size)
{
    if (!makeTable(QLatin1String(kProjects), [](FieldDefGrid& g) { g.ProjectTemplate(); })
        || !makeTable(QLatin1String(kVolumes), [](FieldDefGrid& g) { g.VolumeTemplate(); })
        || !makeTable(QLatin1String(kFiles), widenedFileTemplate))
        return false;
    const QDateTime base(QDate(2020, 1, 1), QTime(8, 30));
    const QString fonds = QStringLiteral("Q001");
    const bool projects = fill(
        QLatin1String(kProjects),
        {"DID", "PID", "STATUS", "ATTR", "QZH", "PRJCODE", "PRJNAME", "BZ", "CREATETIME"},
        size.projects, [&](int i, QVariantList& v) {
            v << i << -1 << 0 << 0 << fonds << QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'))
              << QStringLiteral("第%1号工程项目").arg(i) << QStringLiteral("备注") << base.addDays(i);
        });
    // Spreads volumes evenly over projects in consecutive blocks. In the full archive this is 100,
    // so volumes 1 to 100 get PID 1 and volume 101 gets (101 - 1) / 100 + 1 = 2.
    const int volumesPerProject = qMax(1, size.volumes / qMax(1, size.projects));
    const bool volumes = projects && fill(
        QLatin1String(kVolumes),
        {"DID", "PID", "STATUS", "ATTR", "QZH", "KEYWORD", "TITLE", "AJH", "ND", "ZYS", "WJJS",
         "BGQX", "MJ", "CREATETIME"},
        size.volumes, [&](int i, QVariantList& v) {
            v << i << (i - 1) / volumesPerProject + 1 << 0 << 0 << fonds
              << QStringLiteral("Q001-%1").arg(i, 6, 10, QLatin1Char('0'))
              << QStringLiteral("关于第%1卷档案整理工作的请示和批复").arg(i)
              << QString::number(i % 1000) << QString::number(2000 + i % 25) << i % 300 << 100
              << QStringLiteral("永久") << QStringLiteral("秘密") << base.addSecs(i * 60LL);
        });
    const int filesPerVolume = qMax(1, size.files / qMax(1, size.volumes));
    return volumes && fill(
        QLatin1String(kFiles),
        {"DID", "PID", "STATUS", "ATTR", "ATTACHED", "QZH", "KEYWORD", "AJH", "JNSXH", "TITLE",
         "ZRZ", "YS", "ND", "ZY", "BC", "KS", "ZS", "FWRQ", "SWRQ", "CREATETIME"},
        size.files, [&](int i, QVariantList& v) {
            // With 100 files per volume, file 101 falls in volume 2. Its number within the volume
            // is 101 % 100 + 1 = 2, while file 200, the last of that volume, wraps round to 1; the
            // numbers stay distinct within a volume.
            const int volume = (i - 1) / filesPerVolume + 1;
            const QDateTime t = base.addSecs(i * 7LL);
            v << i << volume << 0 << 0 << 0 << fonds
              << QStringLiteral("Q001-%1-%2").arg(volume).arg(i % filesPerVolume + 1)
              << QString::number(volume % 1000) << QString::number(i % filesPerVolume + 1)
              << QStringLiteral("关于做好%1年度档案收集归档工作的通知（第%2号）").arg(2000 + i % 25).arg(i)
              << QStringLiteral("档案局办公室") << i % 40 + 1 << QString::number(2000 + i % 25)
              << QStringLiteral("本文件规定了归档范围、保管期限和整理要求。") << i % 3 + 1 << 16
              << i % 5000 << t << t.addDays(3) << t;
        });
}

namespace {

// Indexed by the postgres flag: 0 holds SQLite, 1 PostgreSQL. They are kept at file level so that
// DropSharedArchives() can reach them.
std::unique_ptr<ArchiveFixture> g_shared[2];

}  // namespace

// Only the first call for a kind uses size and ready; later calls return the same archive whatever
// they pass. The pointer stays owned by g_shared and is valid until DropSharedArchives().
ArchiveFixture* SharedArchive(bool postgres, const ArchiveSize& size,
                              const std::function<bool(ArchiveFixture&)>& ready)
{
    static bool tried[2] = {false, false};
    if (!tried[postgres]) {
        // Set before building, so a failure is reported once and not retried by each benchmark. It
        // is also never cleared, so a call after DropSharedArchives() returns null instead of
        // building again.
        tried[postgres] = true;
        g_shared[postgres] = std::make_unique<ArchiveFixture>(postgres, size);
        ArchiveFixture& a = *g_shared[postgres];
        if (!a.ok()) {
            fprintf(stderr, "archive on %s: %s\n", postgres ? "PostgreSQL" : "SQLite", qPrintable(a.error()));
            g_shared[postgres].reset();
        } else if (ready && !ready(a)) {
            // The message must be printed before the reset, because the error text lives in the
            // archive being released.
            fprintf(stderr, "set-up on %s: %s\n", postgres ? "PostgreSQL" : "SQLite", qPrintable(a.db().lastError()));
            g_shared[postgres].reset();
        }
    }
    return g_shared[postgres].get();
}

void DropSharedArchives()
{
    g_shared[0].reset();
    g_shared[1].reset();
}

// Creates S_ALL before anything is registered, then defines the system tables, then enters the
// three tables that build() has already made. After the first failure, ready stays false and the
// remaining calls are skipped.
bool RegisterArchiveCatalogue(ArchiveFixture& a, std::initializer_list<const char*> systemTables)
{
    SchemaBuilder builder(a.session());
    bool ready = builder.CreateCatalogTable(QStringLiteral("S_ALL"));
    for (const char* t : systemTables)
        ready = ready && DefineTable(builder, QString::fromUtf8(t));
    for (const char* t : {ArchiveFixture::kProjects, ArchiveFixture::kVolumes, ArchiveFixture::kFiles}) {
        const QString name = QString::fromLatin1(t);
        ready = ready && builder.RegisterCatalogTable(name, name, 0, 0, QStringLiteral("F_") + name);
    }
    return ready;
}

}  // namespace pelor::bench
