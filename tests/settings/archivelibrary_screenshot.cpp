// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a picture of the archive-library manager with a type tree and a level's fields:
//   archivelibrary_screenshot out.png   (under a screen, e.g. xvfb-run)
#include "core/TDM_Conn.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"
#include "platform/FileChoice.h"
#include "platform/ScriptedPrompter.h"
#include "settings/ArchiveTypes.h"
#include "settings/forms/ArchiveLibraryManager.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

using namespace pelor;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QTemporaryDir dir;
    TDM_Conn dm;
    if (!dm.Connect(QStringLiteral("Provider=SQLite;Data Source=shot.db"), dir.path()))
        return 1;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd end;
    Session s{dm, prompter, clock, end, dir.path()};
    SchemaBuilder builder(s);
    if (!builder.CreateCatalogTable(QStringLiteral("S_ALL")))
        return 1;
    for (const char* t : {"S_DALX", "S_TBLCODE", "S_VFM", "S_MLS", "S_HSZ"})
        if (!DefineTable(builder, QLatin1String(t)))
            return 1;
    ArchiveType t;
    if (!AddArchiveType(s, {QStringLiteral("文书档案"), 0, false, true, true, {}}, t)
        || !AddArchiveType(s, {QStringLiteral("科技档案"), 5, true, true, false, {}}, t))
        return 1;
    ScriptedFileChoice files;
    TFrmArchiveLibrary w(s, nullptr, files);
    w.tree()->expandAll();
    w.ChooseNode(w.findNode(QStringLiteral("文书档案"), QStringLiteral("文件")));
    w.resize(1000, 560);
    w.show();
    QTimer::singleShot(300, [&] {
        w.grab().save(QString::fromLocal8Bit(argv[1]));
        app.quit();
    });
    return app.exec();
}
