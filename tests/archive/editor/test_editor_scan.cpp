// SPDX-License-Identifier: GPL-3.0-or-later
// 图像挂接 of "查看数据": three pages scanned through SANE's test backend in the scanning
// workbench are attached to the row under the configuration chosen on closing, with ATTACHED 1.
#include "archive/forms/Tfrm_EDitdata.h"
#include "controls/grid/ArchiveGrid.h"
#include "editor_fixture.h"
#include "efiles/forms/TfrmScaner.h"
#include "settings/StorageConfig.h"
#include "support/ModalHelpers.h"
#include "support/SaneQuickExit.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

// Scans pages in the workbench opened from the editor and checks that they end up attached to the
// row shown. SetUp adds a storage configuration, points SANE at its test backend and opens the
// grids. The test then hands the editor a prepareScanner hook, which sets up what happens in each
// workbench before it is shown.
class EditorScan : public EditorDb {
protected:
    void SetUp() override
    {
        EditorDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        StorageConfig store;
        // The same name is given to the workbench on closing and is expected in PZM of the
        // attached rows.
        store.name = "库";
        store.dbType = kStoreSqlite;
        store.dbName = programPath("store.db");
        ASSERT_EQ(AddStorageRow(s(), store), StorageWrite::Done);
        const QString dir = programPath("sane");
        ASSERT_TRUE(QDir().mkpath(dir));
        // dll.conf lists the backends SANE loads; with test alone, no real device is needed.
        write(dir + "/dll.conf", "test\n");
        write(dir + "/test.conf", "number_of_devices 1\nmode Gray\ndepth 8\nresolution 50\n");
        // SANE looks here for its configuration, so this is set before any scanning starts.
        qputenv("SANE_CONFIG_DIR", dir.toLocal8Bit());
        open("01", "D_VOL2", 2);
        prompter.clear();
    }
    void TearDown() override
    {
        // The variable belongs to the whole process and would otherwise carry over into later
        // tests.
        qunsetenv("SANE_CONFIG_DIR");
        EditorDb::TearDown();
    }
    void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

}  // namespace

TEST_P(EditorScan, ThreeScannedPagesAreAttachedToTheRow)
{
    RecordEditorLinks links;
    links.captionPrefix = ws->CaptionPrefix;
    RecordEditorWindowLinks window;
    int scanned = 0;
    window.prepareScanner = [&](TfrmScaner& bench) {
        bench.scannerSettings = [](Scanner&) { return true; };
        // Registered on every opening, which is why the second click below is served as well.
        whenModal([&](QWidget* d) {
            auto* w = qobject_cast<TfrmScaner*>(d);
            ASSERT_NE(w, nullptr);
            for (int i = 0; i < 3; ++i)
                w->scan();
            // Copied out while the workbench is still open, for the check after the click.
            scanned = int(w->pages().size());
            // The request and the configuration are set before closing, as the attaching follows
            // the close.
            w->logic().attachRequested = true;
            w->logic().configurationName = "库";
            w->close();
        });
    };
    Tfrm_EDitdata e(s(), *file, links, window, false);
    ASSERT_TRUE(e.openRecord());
    e.show();
    e.findChild<QPushButton*>("SpeedButton1")->click();
    ASSERT_EQ(scanned, 3) << qPrintable(prompter.texts().join('|'));
    EXPECT_EQ(count("E_FILE2", "PID=71 AND STATUS=0 AND PZM='库'"), 3) << qPrintable(prompter.texts().join('|'));
    EXPECT_EQ(count("D_FILE2", "DID=71 AND ATTACHED=1"), 1);
    EXPECT_EQ(e.fileList()->topLevelItemCount(), 3);
    // The neighbouring row stays unmarked, so only the row shown was changed.
    EXPECT_EQ(count("D_FILE2", "DID=72 AND ATTACHED=1"), 0);
    // The workbench opens again in the same session.
    scanned = 0;
    // With the count reset, the 3 must come from this opening; its pages join the earlier ones, 3
    // + 3 = 6.
    e.findChild<QPushButton*>("SpeedButton1")->click();
    EXPECT_EQ(scanned, 3) << qPrintable(prompter.texts().join('|'));
    EXPECT_EQ(e.fileList()->topLevelItemCount(), 6);
    e.close();
}

PELOR_BOTH_BACKENDS(EditorScan);
