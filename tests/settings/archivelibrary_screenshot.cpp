// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a picture of the archive-library manager with a type tree and a level's fields:
//   archivelibrary_screenshot out.png   (under a screen, e.g. xvfb-run)
#include "screenshot_session.h"
#include "platform/FileChoice.h"
#include "settings/ArchiveTypes.h"
#include "settings/forms/ArchiveLibraryManager.h"

#include <QApplication>
#include <QTreeWidget>

using namespace pelor;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    ScreenshotSession shot;
    if (!shot.Open({"S_DALX", "S_TBLCODE", "S_VFM", "S_MLS", "S_HSZ"}))
        return 1;
    Session& s = *shot.session;
    ArchiveType t;
    if (!AddArchiveType(s, {QStringLiteral("文书档案"), 0, false, true, true, {}}, t)
        || !AddArchiveType(s, {QStringLiteral("科技档案"), 5, true, true, false, {}}, t))
        return 1;
    ScriptedFileChoice files;
    TFrmArchiveLibrary w(s, nullptr, files);
    w.tree()->expandAll();
    w.ChooseNode(w.findNode(QStringLiteral("文书档案"), QStringLiteral("文件")));
    w.resize(1000, 560);
    return SaveWhenPainted(app, w, argv[1]);
}
