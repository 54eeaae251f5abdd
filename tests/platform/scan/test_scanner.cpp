// SPDX-License-Identifier: GPL-3.0-or-later
// Scanning through SANE's test backend (a real SANE device program), configured in a folder of
// the test's own: one page to a file, the feeder's ten frames into one multi-page file, no
// device without the backend, and a jam that keeps nothing of the broken page. SANE reads its
// configuration folder once per process, so each case needs a process of its own (as CTest
// runs them); a second case in one process is skipped.
#include "platform/imaging/TiffFile.h"
#include "platform/scan/Scanner.h"
#include "support/SaneQuickExit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pelor {
namespace {

class SaneTest : public ::testing::Test {
protected:
    // A SANE configuration naming the test backend (or nothing) with its own test.conf.
    void configure(const QByteArray& dll, const QByteArray& testConf = {})
    {
        static bool configured = false;
        if (configured)
            GTEST_SKIP() << "SANE keeps the first configuration of the process";
        configured = true;
        ASSERT_TRUE(dir.isValid());
        write("dll.conf", dll);
        write("test.conf", "number_of_devices 1\nmode Gray\ndepth 8\nresolution 50\n" + testConf);
        qputenv("SANE_CONFIG_DIR", dir.path().toLocal8Bit());
    }
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void TearDown() override { qunsetenv("SANE_CONFIG_DIR"); }
    QString out(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

TEST_F(SaneTest, OneScanGivesOneFile)
{
    configure("test\n");
    if (IsSkipped())
        return;
    SaneScanner scanner;
    ASSERT_TRUE(scanner.available());
    EXPECT_EQ(scanner.device(), "test:0");
    const ScanOutcome r = scanner.scanToFiles(out("Img"), false);
    EXPECT_FALSE(r.failed) << r.status.toStdString();
    ASSERT_EQ(r.files, QStringList{out("Img0.tif")});
    TiffReader tif;
    ASSERT_TRUE(tif.open(r.files[0]));
    EXPECT_EQ(tif.pageCount(), 1);
    const TiffPageInfo info = tif.pageInfo(0);
    EXPECT_EQ(info.pageType, kPageGray8);
    EXPECT_GT(info.width, 100);
    EXPECT_NEAR(info.xResolution, 50, 0.5);
}

TEST_F(SaneTest, TheFeedersFramesGoIntoOneFileOrOneFileEach)
{
    configure("test\n");
    if (IsSkipped())
        return;
    SaneScanner scanner;
    ASSERT_TRUE(scanner.setOption("source", "Automatic Document Feeder"));
    const QList<ScanOption> options = scanner.options();
    const auto source = std::find_if(options.begin(), options.end(), [](const ScanOption& o) { return o.name == "source"; });
    ASSERT_NE(source, options.end());
    EXPECT_EQ(source->value.toString(), "Automatic Document Feeder");
    EXPECT_TRUE(source->choices.contains("Flatbed"));

    ScanOutcome r = scanner.scanToFiles(out("Img"), true);
    EXPECT_FALSE(r.failed) << r.status.toStdString();
    EXPECT_EQ(r.pages, 10);
    ASSERT_EQ(r.files, QStringList{out("Img0.tif")});
    TiffReader tif;
    ASSERT_TRUE(tif.open(r.files[0]));
    EXPECT_EQ(tif.pageCount(), 10);

    QDir(dir.path()).remove("Img0.tif");
    // Options last for one scan: the device is opened afresh for each.
    ASSERT_TRUE(scanner.setOption("source", "Automatic Document Feeder"));
    r = scanner.scanToFiles(out("Img"), false);
    EXPECT_EQ(r.files.size(), 10);
    EXPECT_EQ(QFileInfo(r.files.last()).fileName(), "Img9.tif");
}

TEST_F(SaneTest, WithoutTheBackendThereIsNoScanner)
{
    configure("");
    if (IsSkipped())
        return;
    SaneScanner scanner;
    EXPECT_FALSE(scanner.available());
    const ScanOutcome r = scanner.scanToFiles(out("Img"), false);
    EXPECT_TRUE(r.failed);
    EXPECT_TRUE(r.files.isEmpty());
}

TEST_F(SaneTest, AJamEndsTheScanWithoutTheBrokenPage)
{
    configure("test\n", "read-status-code \"SANE_STATUS_JAMMED\"\n");
    if (IsSkipped())
        return;
    SaneScanner scanner;
    ASSERT_TRUE(scanner.available());
    const ScanOutcome r = scanner.scanToFiles(out("Img"), false);
    EXPECT_TRUE(r.failed);
    EXPECT_TRUE(r.files.isEmpty());
    EXPECT_FALSE(r.status.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(out("Img0.tif")));
}

TEST_F(SaneTest, OptionsCanBeReadAndSet)
{
    configure("test\n");
    if (IsSkipped())
        return;
    SaneScanner scanner;
    EXPECT_TRUE(scanner.setOption("resolution", 75.0));
    EXPECT_FALSE(scanner.setOption("no-such-option", 1));
    EXPECT_FALSE(scanner.setOption("source", "Nowhere")) << "a value outside the list is refused";
    bool found = false;
    for (const ScanOption& o : scanner.options())
        if (o.name == "resolution") {
            found = true;
            EXPECT_NEAR(o.value.toDouble(), 75, 0.01);
            EXPECT_TRUE(o.hasRange);
        }
    EXPECT_TRUE(found);
    const ScanOutcome r = scanner.scanToFiles(out("Img"), false);
    ASSERT_EQ(r.files.size(), 1);
    TiffReader tif;
    ASSERT_TRUE(tif.open(r.files[0]));
    EXPECT_NEAR(tif.pageInfo(0).xResolution, 75, 0.5);
}

}  // namespace
}  // namespace pelor
