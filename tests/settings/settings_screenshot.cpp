// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a picture of the storage-configuration window with one FTP configuration:
//   settings_screenshot out.png   (under a screen, e.g. xvfb-run)
#include "core/TDM_Conn.h"
#include "core/schema/Ensure.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"
#include "platform/ScriptedPrompter.h"
#include "settings/StorageConfig.h"
#include "settings/forms/TFrm_newSverpz.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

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
    if (!builder.CreateCatalogTable(QStringLiteral("S_ALL")) || !DefineTable(builder, QStringLiteral("S_FWQPZ")))
        return 1;
    StorageConfig c;
    c.name = QStringLiteral("档案文件服务器");
    c.ccfs = kStorageFileServer;
    c.server = QStringLiteral("192.168.1.20");
    c.user = QStringLiteral("archive");
    c.password = QStringLiteral("p@ss;x");
    c.dbName = QStringLiteral("\\efiles");
    c.port = QStringLiteral("2121");
    c.remark = QStringLiteral("主存储");
    c.isDefault = true;
    if (AddStorageRow(s, c) != StorageWrite::Done)
        return 1;
    TFrm_newSverpz w(s);
    w.resize(760, 460);
    w.show();
    QTimer::singleShot(300, [&] {
        w.grab().save(QString::fromLocal8Bit(argv[1]));
        app.quit();
    });
    return app.exec();
}
