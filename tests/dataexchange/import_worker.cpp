// SPDX-License-Identifier: GPL-3.0-or-later
// A client that imports n rows of a SQLite source of its own into D_FILE3 through the target
// grid, as the wizard's plain import does: pelor_import_worker <conn> <dir> <n>. Prints the rows
// imported.
#include "controls/grid/ArchiveGrid.h"
#include "core/TDM_Conn.h"
#include "core/UserState.h"
#include "dataexchange/conversion/ConversionImport.h"
#include "dataexchange/conversion/ConversionRows.h"
#include "platform/Progress.h"
#include "platform/ScriptedPrompter.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

// Connects to the shared database as a separate process, fills a private source file with rows t0,
// t1 and so on, and imports them in one run. The setup steps end with their own exit codes from 2
// to 5, so the caller can tell where it stopped. Code 1 means the import ran but was not committed
// or fell short of n.
int main(int argc, char** argv)
{
    using namespace pelor;
    QCoreApplication app(argc, argv);
    if (argc < 4)
        return 2;
    TDM_Conn dm;
    if (!dm.Connect(QString::fromUtf8(argv[1]), QString::fromUtf8(argv[2]))) {
        std::fprintf(stderr, "%s\n", qPrintable(dm.DBServer.lastError()));
        return 3;
    }
    // Text that is not a number becomes 0, and the run then expects no rows.
    const int n = atoi(argv[3]);
    // Each process gets its own folder, so workers running at once never share a source file.
    // Declared before source, it is also removed after it.
    QTemporaryDir dir;
    Database source;
    ConnectTarget t;
    t.kind = DbKind::Sqlite;
    t.driver = QStringLiteral("QSQLITE");
    t.databaseName = dir.filePath(QStringLiteral("src.db"));
    if (!source.open(t) || !source.exec(QStringLiteral("CREATE TABLE src (TM varchar(20))")))
        return 4;
    // Insert results are not looked at here; a missing row shows at the end, when imported differs
    // from n.
    for (int i = 0; i < n; ++i)
        source.exec(QStringLiteral("INSERT INTO src VALUES (?)"), {QStringLiteral("t%1").arg(i)});
    ScriptedPrompter prompter;
    SystemClock clock;
    ProgramEnd end;
    AppState state;
    state.CurrentUser.UserCode = QStringLiteral("u1");
    // The session refers to the objects declared above it, and the grid is built on the session,
    // so this order of declaration also gives the right order of destruction.
    Session session{dm, prompter, clock, end, QString::fromUtf8(argv[2]), &state};
    ArchiveGrid grid(session);
    grid.SetCon(&dm.DBServer);
    grid.Auser = QStringLiteral("u1");
    grid.SetTbname(QStringLiteral("D_FILE3"));
    // Loads the grid without rows, so the existing contents of D_FILE3 are not read into it.
    grid.Awhere = QStringLiteral("1=0");
    if (!grid.LoadData())
        return 5;
    ImportOptions o;
    o.kind = ImportKind::Plain;
    o.target = TNodeInfo{1, QStringLiteral("文件库"), QStringLiteral("D_FILE3")};
    o.pairs = {{QStringLiteral("TM"), QStringLiteral("题名")}};
    o.range = 1;
    o.fonds = QStringLiteral("001");
    QueryRows rows(source, QStringLiteral("select * from src"));
    SilentProgress progress;
    const ImportOutcome out = RunConversionImport(session, grid, rows, progress, o);
    // One line: the count, a blank, then the prompter's messages joined by bars.
    std::printf("%d %s\n", out.imported, qPrintable(prompter.texts().join(QLatin1Char('|'))));
    return out.committed() && out.imported == n ? 0 : 1;
}
