// SPDX-License-Identifier: GPL-3.0-or-later
// The workbench's image-processing entries on pages made by ImageMagick and by hand: deskew,
// noise, black border, threshold (chosen and given), region copies and both stitchings, with
// the failures that must write nothing; and the image document's editing half.
#include "platform/imaging/ImageDocument.h"
#include "platform/imaging/ImageProc.h"
#include "platform/imaging/TiffFile.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pelor {
namespace {

// Runs the image-processing entry points on small pages with known pixels and checks the files
// they write. The processing tests create an input in a temporary directory, call an entry with
// input and output paths, and expect 1 for success or 0 for refusal. Results are loaded again
// through ImageDocument and judged by size, page type and pixels, so it is the saved file that is
// tested. Where several refused calls share an output name, one check at the end that it does not
// exist covers them. The directory belongs to the fixture, so no test sees another's files.
class ImageProcTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // execute gives a negative value when the program cannot be started or crashes, so a machine
    // without ImageMagick also yields false.
    bool convert(const QStringList& args) { return QProcess::execute("convert", args) == 0; }
    // A page of width × height in a page type, painted by paint.
    QString page(const QString& name, int width, int height, int pageType, const std::function<void(QPainter&)>& paint)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        paint(p);
        // Painting must be finished before the image goes to the writer.
        p.end();
        const QString file = path(name);
        // LZW loses nothing, so the tests can compare exact grey and colour values after reading
        // back. This is EXPECT because ASSERT macros cannot be used in a function that returns a
        // value; the path is returned even if writing failed.
        EXPECT_TRUE(WriteTiffPages(file, {image}, pageType, pageType == kPageBlackWhite ? kCompressGroup4 : kCompressLzw,
                                   300));
        return file;
    }
    QImage read(const QString& file)
    {
        ImageDocument doc;
        EXPECT_TRUE(doc.load(file)) << file.toStdString();
        return doc.image();
    }
    // A file that does not load gives 0 without failing here; the caller's comparison has to catch
    // it.
    int pageTypeOf(const QString& file)
    {
        ImageDocument doc;
        return doc.load(file) ? doc.pageType() : 0;
    }
    // Counts pixels with a grey below 128. QRect's bottom and right are inclusive, hence <=:
    // QRect(100, 100, 200, 30) covers x 100 to 299 and y 100 to 129, 6000 pixels. The rectangle
    // must lie inside the image.
    static int dark(const QImage& image, const QRect& r)
    {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += qGray(image.pixel(x, y)) < 128;
        return n;
    }
    QTemporaryDir dir;
};

TEST_F(ImageProcTest, DeskewStraightensAPageDrawnAskew)
{
    QStringList args{"-size", "1200x1500", "xc:white", "-fill", "black"};
    // Thirty rows of ten bars stand in for lines of text. y % 3 varies the width by row: 60 at y =
    // 150, 65 at 190, 70 at 230, so the right edges do not line up from row to row.
    for (int y = 150; y < 1350; y += 40)
        for (int x = 150; x < 1000; x += 90)
            args << "-draw" << QString("rectangle %1,%2 %3,%4").arg(x).arg(y).arg(x + 60 + (y % 3) * 5).arg(y + 14);
    const QString straight = path("straight.png"), skewed = path("skewed.tif");
    args << straight;
    ASSERT_TRUE(convert(args));
    // Turning enlarges the canvas, and the corners it exposes are filled with white. Group 4
    // stores only one-bit pixels, so the page is made monochrome first.
    ASSERT_TRUE(convert({straight, "-background", "white", "-rotate", "3", "-monochrome", "-compress", "Group4", skewed}));
    double before = 0, after = 0;
    // Measuring the input first proves that it really is askew; otherwise the limit of 0.5 below
    // would also pass for a page that was straight all along. Only the size of the angle is
    // compared, not its sign.
    ASSERT_TRUE(FindPageSkew(skewed, &before));
    EXPECT_GT(std::abs(before), 2.5);
    // The third argument is a set of bits: in these tests 1 deskews, 2 removes noise, 4 removes
    // the border and 8 applies a threshold. Four times -1 in place of a region means the whole
    // page.
    ASSERT_EQ(StartProcess(skewed, path("deskewed.tif"), 1, -1, -1, -1, -1, 0), 1);
    ASSERT_TRUE(FindPageSkew(path("deskewed.tif"), &after));
    EXPECT_LT(std::abs(after), 0.5);
    EXPECT_EQ(pageTypeOf(path("deskewed.tif")), kPageBlackWhite);
}

TEST_F(ImageProcTest, NoiseAndBorderRemovalKeepTheText)
{
    for (int pageType : {kPageBlackWhite, kPageGray8}) {
        SCOPED_TRACE(pageType);
        const QString file = page("noisy.tif", 400, 300, pageType, [](QPainter& p) {
            p.fillRect(0, 0, 400, 20, Qt::black);     // a black border along the top
            p.fillRect(100, 100, 200, 30, Qt::black);  // the text
            // Twenty specks of 2 × 2 pixels, 15 apart, from x = 60 to 346 in rows 200 and 201, all
            // inside the rectangle counted below.
            for (int i = 0; i < 20; ++i)
                p.fillRect(60 + i * 15, 200, 2, 2, Qt::black);  // specks
        });
        ASSERT_EQ(StartProcess(file, path("clean.tif"), 2, -1, -1, -1, -1, 4), 1);
        QImage clean = read(path("clean.tif"));
        EXPECT_EQ(dark(clean, QRect(50, 190, 320, 20)), 0) << "the specks are gone";
        // The exact count of 6000 also catches a filter that nibbles at the edges of the text.
        EXPECT_EQ(dark(clean, QRect(100, 100, 200, 30)), 200 * 30) << "the text stays";
        EXPECT_GT(dark(clean, QRect(0, 0, 400, 20)), 0) << "noise removal leaves the border";

        // Bits combine in one call. The output replaces that of the first call, so the ASSERT must
        // hold before the file is read again.
        ASSERT_EQ(StartProcess(file, path("clean.tif"), 4 | 2, -1, -1, -1, -1, 4), 1);
        clean = read(path("clean.tif"));
        EXPECT_EQ(dark(clean, QRect(0, 0, 400, 20)), 0);
        EXPECT_EQ(dark(clean, QRect(100, 100, 200, 30)), 200 * 30);
        EXPECT_EQ(pageTypeOf(path("clean.tif")), pageType);
    }
}

TEST_F(ImageProcTest, ThresholdOfARegionLeavesTheRestOfThePage)
{
    const QString file = page("grey.tif", 200, 100, kPageGray8, [](QPainter& p) {
        p.fillRect(0, 0, 200, 100, QColor(100, 100, 100));
    });
    // With a region only the pixels inside it are compared with 150: 100 is below it and turns
    // black at (10, 10), while x = 150 lies outside and keeps its grey.
    ASSERT_EQ(StartProcess(file, path("t.tif"), 8, 0, 0, 100, 100, 150), 1);
    QImage out = read(path("t.tif"));
    EXPECT_EQ(qGray(out.pixel(10, 10)), 0) << "darker than 150 becomes black";
    EXPECT_EQ(qGray(out.pixel(150, 10)), 100) << "outside the region the grey stays";
    // Over the whole page the result is stored as black and white. Here 100 is not below 50, so
    // the page turns white.
    ASSERT_EQ(StartProcess(file, path("t.tif"), 8, -1, -1, -1, -1, 50), 1);
    EXPECT_EQ(pageTypeOf(path("t.tif")), kPageBlackWhite);
    EXPECT_EQ(qGray(read(path("t.tif")).pixel(10, 10)), 255);

    EXPECT_EQ(StartProcess(file, path("bad.tif"), 8, -1, -1, -1, -1, 0), 0) << "threshold 0 is refused";
    // No operation bit is set, which is refused too.
    EXPECT_EQ(StartProcess(file, path("bad.tif"), 0, -1, -1, -1, -1, 0), 0);
    EXPECT_EQ(StartProcess(path("missing.tif"), path("bad.tif"), 1, -1, -1, -1, -1, 0), 0);
    EXPECT_EQ(StartProcess(file, path("bad.tif"), 1, 300, 300, 400, 400, 0), 0) << "a region outside the page";
    EXPECT_FALSE(QFileInfo::exists(path("bad.tif")));
}

TEST_F(ImageProcTest, BinaryImageChoosesAThresholdBetweenTheTwoLevels)
{
    const QString file = page("two.tif", 100, 100, kPageGray8, [](QPainter& p) {
        p.fillRect(0, 0, 100, 100, QColor(200, 200, 200));
        // Painted over the first fill, so the order matters: columns 0 to 49 end at 60 and columns
        // 50 to 99 at 200.
        p.fillRect(0, 0, 50, 100, QColor(60, 60, 60));
    });
    // The threshold goes in and comes out: -1 asks for a choice, which is written back, while a
    // given value is used and left as it was.
    int threshold = -1;
    ASSERT_EQ(BinaryImage(file, path("b.tif"), &threshold), 1);
    EXPECT_GT(threshold, 60);
    // Pixels below the threshold turn black, so 61 to 200 are exactly the values that separate the
    // levels: 60 would leave the dark half white, 201 would blacken the light half.
    EXPECT_LE(threshold, 200);
    QImage out = read(path("b.tif"));
    EXPECT_EQ(qGray(out.pixel(10, 50)), 0);
    EXPECT_EQ(qGray(out.pixel(90, 50)), 255);
    threshold = 250;
    ASSERT_EQ(BinaryImage(file, path("b.tif"), &threshold), 1);
    EXPECT_EQ(threshold, 250);
    // 200 is below the given 250, so the light half turns black as well.
    EXPECT_EQ(qGray(read(path("b.tif")).pixel(90, 50)), 0);
    EXPECT_EQ(BinaryImage(path("missing.tif"), path("c.tif"), &threshold), 0);
}

TEST_F(ImageProcTest, CopyImage1CopiesTheRegion)
{
    const QString file = page("src.tif", 120, 80, kPageRgb24, [](QPainter& p) { p.fillRect(20, 10, 30, 20, Qt::blue); });
    // The numbers are left, top, right and bottom, the last two exclusive: 50 - 20 by 30 - 10
    // gives 30 × 20. Pixel (5, 5) of the copy is (25, 15) of the source.
    ASSERT_EQ(CopyImage1(file, path("part.tif"), 20, 10, 50, 30), 1);
    const QImage part = read(path("part.tif"));
    EXPECT_EQ(part.size(), QSize(30, 20));
    EXPECT_EQ(QColor(part.pixel(5, 5)), QColor(Qt::blue));
    EXPECT_EQ(CopyImage1(file, path("none.tif"), 20, 10, 20, 30), 0) << "an empty region";
}

TEST_F(ImageProcTest, StitchingJoinsTheSeamPoints)
{
    const QString a = page("a.tif", 100, 50, kPageBlackWhite, [](QPainter& p) { p.fillRect(0, 0, 10, 10, Qt::black); });
    const QString b = page("b.tif", 100, 50, kPageGray8, [](QPainter& p) { p.fillRect(90, 40, 10, 10, Qt::black); });
    // Side by side from the right edge of the first to the left edge of the second.
    ASSERT_EQ(MergeImage(a, b, path("ab.tif"), 1, 100, 0, 0, 0), 1);
    QImage ab = read(path("ab.tif"));
    EXPECT_EQ(ab.size(), QSize(200, 50));
    EXPECT_EQ(qGray(ab.pixel(5, 5)), 0);
    // The second page starts at column 100, so its square at 90 to 99 lands at 190 to 199.
    EXPECT_EQ(qGray(ab.pixel(195, 45)), 0);
    // Joining a black-and-white page to a grey one gives a grey page, so neither loses levels.
    EXPECT_EQ(pageTypeOf(path("ab.tif")), kPageGray8);
    // One above the other, the first cut at row 30 and the second's first 10 rows cut away.
    ASSERT_EQ(MergeImage(a, b, path("ab2.tif"), 2, 0, 30, 0, 10), 1);
    // 30 rows of the first and 50 - 10 of the second make 70.
    EXPECT_EQ(read(path("ab2.tif")).size(), QSize(100, 70));
    // In colour: the second page's origin at (100, 0) of the first.
    const QString c = page("c.tif", 100, 50, kPageRgb24, [](QPainter& p) { p.fillRect(0, 0, 10, 10, Qt::red); });
    ASSERT_EQ(MergeRGBImage(a, c, path("ac.tif"), 1, 100, 0, 0, 0), 1);
    QImage ac = read(path("ac.tif"));
    EXPECT_EQ(ac.size(), QSize(200, 50));
    EXPECT_EQ(QColor(ac.pixel(105, 5)), QColor(Qt::red));
    EXPECT_EQ(pageTypeOf(path("ac.tif")), kPageRgb24);

    EXPECT_EQ(MergeImage(a, path("missing.tif"), path("fail.tif"), 1, 100, 0, 0, 0), 0);
    EXPECT_EQ(MergeImage(a, b, path("fail.tif"), 3, 100, 0, 0, 0), 0) << "no such layout";
    EXPECT_FALSE(QFileInfo::exists(path("fail.tif")));
}

TEST_F(ImageProcTest, TheDocumentEditsUndoAndSave)
{
    const QString file = page("e.tif", 60, 40, kPageGray8, [](QPainter& p) { p.fillRect(0, 0, 30, 10, Qt::black); });
    ImageDocument doc;
    ASSERT_TRUE(doc.load(file));
    EXPECT_FALSE(doc.canUndo());
    doc.rotate(90);
    EXPECT_EQ(doc.image().size(), QSize(40, 60));
    EXPECT_TRUE(doc.modified());
    ASSERT_TRUE(doc.undoEdit());
    EXPECT_EQ(doc.image().size(), QSize(60, 40));
    ASSERT_TRUE(doc.redoEdit());
    EXPECT_EQ(doc.image().size(), QSize(40, 60));
    // save takes no path and writes over the loaded file, which is why a second document can check
    // it under the same name.
    ASSERT_TRUE(doc.save());
    EXPECT_FALSE(doc.modified());
    ImageDocument again;
    ASSERT_TRUE(again.load(file));
    EXPECT_EQ(again.image().size(), QSize(40, 60));
    EXPECT_EQ(again.pageType(), kPageGray8);

    // A clockwise quarter turn takes the 30 × 10 bar to columns 30 to 39 and rows 0 to 29, where
    // (35, 5) lies.
    again.clearRegion(QRect(0, 0, 40, 60));
    EXPECT_EQ(qGray(again.image().pixel(35, 5)), 255);
    // Only the page type is changed here; the file was written with LZW, and saving picks the
    // compression that suits the new type.
    again.convertTo(kPageBlackWhite);
    ASSERT_TRUE(again.save());
    ImageDocument bw;
    ASSERT_TRUE(bw.load(file));
    EXPECT_EQ(bw.pageType(), kPageBlackWhite);
    EXPECT_EQ(bw.compression(), kCompressGroup4) << "a black-and-white page saves in group 4";
}

}  // namespace
}  // namespace pelor
