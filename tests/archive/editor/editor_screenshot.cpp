// SPDX-License-Identifier: GPL-3.0-or-later
// A picture of "查看数据" for people to look at (not a test): the form of a file row, its file
// list with the icons of S_TB and the recognition panel showing the first page.
//   PELOR_SHOT=out.png xvfb-run -a build/tests/archive/editor/archive_editor_screenshot --gtest_filter='*SQLite'
#include "archive/forms/EditorRecognitionPanel.h"
#include "archive/forms/Tfrm_EDitdata.h"
#include "controls/grid/ArchiveGrid.h"
#include "editor_fixture.h"
#include "efiles/attach/AttachEFile.h"
#include "efiles/forms/TFrmUpLoadProcess.h"
#include "settings/StorageConfig.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

// Attaches three drawn pages to file row 71 through the real upload path, opens the edit form on
// that row and saves a grab of the window. The storage row has to exist before the upload, and the
// upload has to finish before the form opens, so that the file list has entries to show.
class EditorShot : public EditorDb {};

QByteArray IconPng(const QColor& colour)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Covers x 2 to 13 and y 1 to 14 of the 16 by 16 image, leaving a transparent margin around
    // the block.
    p.fillRect(2, 1, 12, 14, colour);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

TEST_P(EditorShot, FileRowWithItsFilesAndTheRecognitionPanel)
{
    const QString out = qEnvironmentVariable("PELOR_SHOT");
    // Without a target path there is nothing to write, so an ordinary test run skips before any
    // data is added.
    if (out.isEmpty())
        GTEST_SKIP() << "PELOR_SHOT names no picture";
    run("INSERT INTO S_TB(DID,EXT,TB) VALUES(1,'.png',?)", {IconPng(QColor(40, 120, 200))});
    run("INSERT INTO S_TB(DID,EXT,TB) VALUES(2,'.Default',?)", {IconPng(QColor(160, 160, 160))});
    run("UPDATE D_FILE2 SET ZRZ='档案室', ND='2026', MJ='内部', BGQX='永久', YS=12 WHERE DID=71");
    StorageConfig store;
    store.name = "库";
    store.dbType = kStoreSqlite;
    store.dbName = programPath("store.db");
    ASSERT_EQ(AddStorageRow(s(), store), StorageWrite::Done);
    const QString folder = programPath("pages");
    ASSERT_TRUE(QDir().mkpath(folder));
    QStringList list;
    for (int i = 1; i <= 3; ++i) {
        QImage page(620, 860, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter p(&page);
        p.setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 28));
        p.drawText(QRect(40, 60, 540, 80), Qt::AlignCenter, QStringLiteral("关于档案整理的通知"));
        p.setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 14));
        // Baselines run from 200 to 200 + 17 * 32 = 744, so the 18 lines fit in the page height of
        // 860.
        for (int l = 0; l < 18; ++l)
            p.drawText(60, 200 + l * 32, QStringLiteral("第%1页　档案收集、整理、归档的工作要求第%2条").arg(i).arg(l + 1));
        // Painting has to end before the image is saved and before the painter's device goes out
        // of scope.
        p.end();
        const QString path = QDir(folder).filePath(QStringLiteral("第%1页.png").arg(i));
        ASSERT_TRUE(page.save(path));
        // The upload list is flat, three strings to a file: the DID of the owning row, the path
        // and an empty third entry. Three pages give nine strings.
        list << "71" << path << QString();
    }
    {
        TFrmUpLoadProcess window;
        window.pauseMs = 0;
        AttachRequest r;
        r.libCode = "2";
        r.configName = "库";
        r.list = list;
        ASSERT_TRUE(AttachEFile(s(), r, window));
    }
    open("01", "D_VOL2", 2);
    RecordEditorLinks links;
    links.captionPrefix = ws->CaptionPrefix;
    Tfrm_EDitdata e(s(), *file, links, {}, false);
    ASSERT_TRUE(e.openRecord());
    e.resize(1280, 760);
    e.show();
    e.findChild<QPushButton*>("btnShowOCRWindow")->click();
    e.fileList()->setCurrentItem(e.fileList()->topLevelItem(0));
    // Handles pending layout and paint events first, so that the grab shows the opened panel and
    // the selected file.
    QApplication::processEvents();
    EXPECT_TRUE(e.grab().save(out));
}

PELOR_BOTH_BACKENDS(EditorShot);
