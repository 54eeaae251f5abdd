// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a picture of the storage-configuration window with one FTP configuration:
//   settings_screenshot out.png   (under a screen, e.g. xvfb-run)
#include "screenshot_session.h"
#include "core/schema/Ensure.h"
#include "settings/StorageConfig.h"
#include "settings/forms/TFrm_newSverpz.h"

#include <QApplication>

using namespace pelor;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    ScreenshotSession shot;
    if (!shot.Open({"S_FWQPZ"}))
        return 1;
    Session& s = *shot.session;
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
    return SaveWhenPainted(app, w, argv[1]);
}
