// SPDX-License-Identifier: GPL-3.0-or-later
// TIFF pages by libtiff and the image-edit control: what it reports of files ImageMagick made,
// the page types and compressions it writes (read back by us and by tiffinfo), a blank page
// with a pasted picture saved as TIFF, fitting and printing every page.
#include "MediaFixtures.h"
#include "platform/imaging/ImageDocument.h"
#include "platform/imaging/TiffFile.h"
#include "platform/imaging/forms/TImgEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace pelor;
using namespace pelor::test;

namespace {

// Checks TIFF reading and writing, the image document and the edit control against files of known
// layout. Input comes from the media fixtures or from SamplePage, is opened by TiffReader,
// ImageDocument or TImgEdit, and is judged by page count, page type, compression, resolution and a
// few pixels. Written files are read back, and tiffinfo gives a second opinion on the compression,
// so an error shared by writer and reader would still show. TiffReader counts pages from 0,
// ImageDocument and the control from 1. The last test patches the bytes of a good file to break
// its chain of directories.
class ImagingTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so no test writes to an invalid
    // directory.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString file(const QString& name) const { return QDir(dir.path()).filePath(name); }
    QTemporaryDir dir;
};

// If tiffinfo cannot be started the text is empty, and the caller's search for a scheme name then
// fails. The text covers the whole file, not one page.
QString TiffInfo(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("tiffinfo"), {path});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A page with a black box on white and a red stripe, for every page type.
QImage SamplePage()
{
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The box covers x 10 to 49 and y 10 to 29, the stripe rows 50 to 59 at full width. The tests
    // sample (20, 20) for black, (100, 20) for white and (60, 55) for red, all well away from an
    // edge where JPEG would blur.
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 50; ++x)
            image.setPixel(x, y, qRgb(0, 0, 0));
    for (int y = 50; y < 60; ++y)
        for (int x = 0; x < 120; ++x)
            image.setPixel(x, y, qRgb(200, 30, 30));
    return image;
}

}  // namespace

TEST_F(ImagingTest, WhatTheReaderReportsOfImageMagickFiles)
{
    const QString four = FourPageTiff(dir.path());
    ASSERT_FALSE(four.isEmpty());
    TiffReader reader;
    ASSERT_TRUE(reader.open(four));
    ASSERT_EQ(reader.pageCount(), 4);
    // One entry for each page in file order; the four differ so that a reader that repeated the
    // first page's values would be caught.
    struct Expect {
        int pageType;
        int compression;
    } pages[] = {{kPageBlackWhite, kCompressGroup4}, {kPageRgb24, kCompressLzw}, {kPageGray8, kCompressJpeg},
                 {kPageBlackWhite, kCompressGroup4}};
    for (int i = 0; i < 4; ++i) {
        const TiffPageInfo info = reader.pageInfo(i);
        EXPECT_EQ(info.pageType, pages[i].pageType) << i;
        EXPECT_EQ(info.compression, pages[i].compression) << i;
        EXPECT_EQ(info.width, 400);
        EXPECT_EQ(info.height, 300);
        EXPECT_NEAR(info.xResolution, 200, 0.5);
        const QImage page = reader.readPage(i);
        ASSERT_EQ(page.size(), QSize(400, 300)) << i;
        // The limit holds for the red box too: qGray weighs red by 11/32, so pure red comes out as
        // 87.
        EXPECT_LT(qGray(page.pixel(60, 50)), 128) << i;  // inside the box
        EXPECT_GT(qGray(page.pixel(300, 200)), 200) << i;
    }
    // Valid indexes are 0 to 3. One past the end gives a null image and a negative index a page
    // type of 0, instead of a failure the caller must handle.
    EXPECT_TRUE(reader.readPage(4).isNull());
    EXPECT_EQ(reader.pageInfo(-1).pageType, 0);
    // A red box stays red in the colour page.
    EXPECT_GT(qRed(reader.readPage(1).pixel(60, 50)), 200);
}

TEST_F(ImagingTest, PageTypesAndCompressionsWrittenAndReadBack)
{
    struct Case {
        int pageType;
        int compression;
        const char* scheme;  // as tiffinfo names it
    } cases[] = {
        {kPageBlackWhite, kCompressGroup4, "CCITT Group 4"}, {kPageBlackWhite, kCompressLzw, "LZW"},
        {kPageGray4, kCompressLzw, "LZW"},                  {kPageGray8, kCompressJpeg, "JPEG"},
        {kPageGray8, kCompressLzw, "LZW"},                  {kPagePalette8, kCompressLzw, "LZW"},
        {kPageRgb24, kCompressJpeg, "JPEG"},                {kPageRgb24, kCompressLzw, "LZW"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new name for each case, so that a file left by an earlier case cannot satisfy a later
        // one.
        const QString path = file(QStringLiteral("w%1.tif").arg(n++));
        QString error;
        ASSERT_TRUE(WriteTiffPages(path, {SamplePage(), SamplePage()}, c.pageType, c.compression, 300, &error))
            << c.pageType << "/" << c.compression << ": " << error.toStdString();
        EXPECT_TRUE(TiffInfo(path).contains(QString::fromLatin1(c.scheme))) << c.scheme;
        TiffReader reader;
        ASSERT_TRUE(reader.open(path));
        EXPECT_EQ(reader.pageCount(), 2);
        // The second page is examined because every TIFF page has its own tags: type, compression
        // and resolution must be set again for each one, not only for the first.
        const TiffPageInfo info = reader.pageInfo(1);
        EXPECT_EQ(info.pageType, c.pageType);
        EXPECT_EQ(info.compression, c.compression);
        EXPECT_NEAR(info.xResolution, 300, 0.5);
        const QImage back = reader.readPage(1);
        ASSERT_EQ(back.size(), QSize(120, 80));
        // The limits are wide because JPEG does not give back exact values.
        EXPECT_LT(qGray(back.pixel(20, 20)), 60) << c.pageType;   // the black box
        EXPECT_GT(qGray(back.pixel(100, 20)), 200) << c.pageType; // white
        // Only these two types keep colour. The stripe was painted with red 200 and green 30, a
        // difference of 170; asking for 100 leaves room for JPEG loss and for the nearest palette
        // entry.
        if (c.pageType == kPageRgb24 || c.pageType == kPagePalette8)
            EXPECT_GT(qRed(back.pixel(60, 55)) - qGreen(back.pixel(60, 55)), 100);
    }
}

TEST_F(ImagingTest, CombinationsThatDoNotGoTogetherWriteNothing)
{
    // Group 4 codes one-bit pixels only, so colour and grey are refused; JPEG is refused for
    // one-bit pages and for palette pages, where a small loss would turn an index into another
    // colour. The last two cases pair a valid half with a compression or a page type the writer
    // does not accept.
    struct Case {
        int pageType, compression;
    } cases[] = {{kPageRgb24, kCompressGroup4}, {kPageGray8, kCompressGroup4}, {kPageBlackWhite, kCompressJpeg},
                 {kPagePalette8, kCompressJpeg}, {kPageRgb24, 42},           {9, kCompressLzw}};
    for (const Case& c : cases) {
        const QString path = file(QStringLiteral("bad.tif"));
        QString error;
        EXPECT_FALSE(WriteTiffPages(path, {SamplePage()}, c.pageType, c.compression, 200, &error));
        EXPECT_FALSE(error.isEmpty());
        // All cases share one name, so this must hold in every round: a file left by one case
        // would fail the later ones too.
        EXPECT_FALSE(QFile::exists(path)) << c.pageType << "/" << c.compression;
    }
    // A list without pages and a null image are refused as well. The error argument may be left
    // out.
    EXPECT_FALSE(WriteTiffPages(file(QStringLiteral("none.tif")), {}, kPageRgb24, kCompressLzw, 200));
    EXPECT_FALSE(WriteTiffPages(file(QStringLiteral("null.tif")), {QImage()}, kPageRgb24, kCompressLzw, 200));
}

TEST_F(ImagingTest, TheDocumentReportsEachFileAndPage)
{
    struct Case {
        QString path;
        int fileType, pages, pageType, compression;
    };
    // The TIFF stays first because the second half of the test takes cases[0] as its four-page
    // file. The expected page type and compression are those of page 1, the page shown after
    // loading.
    const std::vector<Case> cases = {
        {FourPageTiff(dir.path()), kFileTiff, 4, kPageBlackWhite, kCompressGroup4},
        {MakeTiff(dir.path(), QStringLiteral("a.jpg"), {QStringLiteral("-type"), QStringLiteral("TrueColor")}, 400, 300,
                  QStringLiteral("red")),
         kFileJpeg, 1, kPageRgb24, kCompressJpeg},
        {MakeTiff(dir.path(), QStringLiteral("g.jpg"), {QStringLiteral("-type"), QStringLiteral("Grayscale")}),
         kFileJpeg, 1, kPageGray8, kCompressJpeg},
        {MakeTiff(dir.path(), QStringLiteral("a.bmp"), {QStringLiteral("-type"), QStringLiteral("TrueColor")}, 400, 300,
                  QStringLiteral("red")),
         kFileBmp, 1, kPageRgb24, kCompressNone},
    };
    for (const Case& c : cases) {
        ImageDocument doc;
        ASSERT_TRUE(doc.load(c.path)) << doc.error().toStdString();
        EXPECT_EQ(doc.fileType(), c.fileType) << c.path.toStdString();
        EXPECT_EQ(doc.pageCount(), c.pages);
        EXPECT_EQ(doc.page(), 1);
        EXPECT_EQ(doc.pageType(), c.pageType) << c.path.toStdString();
        EXPECT_EQ(doc.compression(), c.compression) << c.path.toStdString();
        // A margin is needed because BMP stores whole pixels per metre: 200 dpi is 7874.02, kept
        // as 7874, which reads back as slightly under 200.
        EXPECT_NEAR(doc.xResolution(), 200, 1) << c.path.toStdString();
    }
    ImageDocument doc;
    ASSERT_TRUE(doc.load(cases[0].path));
    // Page 3 here is index 2 of TiffReader, the grey JPEG page. Type and compression follow the
    // current page, not the file.
    ASSERT_TRUE(doc.setPage(3));
    EXPECT_EQ(doc.pageType(), kPageGray8);
    EXPECT_EQ(doc.compression(), kCompressJpeg);
    // A page beyond the fourth is refused and the current page stays.
    EXPECT_FALSE(doc.setPage(5));
    EXPECT_EQ(doc.page(), 3);
    // The same document still holds the four-page file, so this also shows that a failed load
    // empties it instead of keeping the old picture.
    EXPECT_FALSE(doc.load(WriteBytes(dir.path(), QStringLiteral("empty.tif"), {})));
    EXPECT_TRUE(doc.isEmpty());
    EXPECT_FALSE(doc.error().isEmpty());
}

TEST_F(ImagingTest, AClipboardPictureBecomesATiffFileForRecognition)
{
    TImgEdit edit;
    QImage picture(90, 40, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // A single black row at y = 20, so (40, 20) must come back dark and (40, 10) white.
    for (int x = 5; x < 85; ++x)
        picture.setPixel(x, 20, qRgb(0, 0, 0));
    QGuiApplication::clipboard()->setImage(picture);
    // As the viewer turns a selection into a file for OCR: a blank 1 × 1 page at 200 × 200 dpi in
    // 24-bit colour, the clipboard pasted into it, saved as TIFF.
    edit.CreateBlankImage(1, 1, 200, kPageRgb24);
    EXPECT_EQ(edit.PageType(), kPageRgb24);
    EXPECT_DOUBLE_EQ(edit.XResolution(), 200);
    ASSERT_TRUE(edit.ClipboardPaste());
    EXPECT_TRUE(edit.ImageModified());
    const QString out = file(QStringLiteral("tmpocr.tif"));
    ASSERT_TRUE(edit.SaveAs(out, kPageRgb24, kCompressLzw));
    TiffReader reader;
    ASSERT_TRUE(reader.open(out));
    const TiffPageInfo info = reader.pageInfo(0);
    // Pasting enlarges the 1 × 1 page to the size of the picture, while the resolution stays the
    // 200 dpi of the blank page.
    EXPECT_EQ(QSize(info.width, info.height), QSize(90, 40));
    EXPECT_NEAR(info.yResolution, 200, 0.5);
    EXPECT_LT(qGray(reader.readPage(0).pixel(40, 20)), 50);
    EXPECT_GT(qGray(reader.readPage(0).pixel(40, 10)), 200);
    // Black and white pages go in group 4; a colour page does not.
    EXPECT_TRUE(edit.SaveAs(file(QStringLiteral("bw.tif")), kPageBlackWhite, kCompressGroup4));
    // The page type and compression must suit each other here as they must for WriteTiffPages.
    EXPECT_FALSE(edit.SaveAs(file(QStringLiteral("no.tif")), kPageRgb24, kCompressGroup4));
    // An empty clipboard pastes nothing.
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(edit.ClipboardPaste());
}

TEST_F(ImagingTest, TheControlShowsFitsAndPrintsEveryPage)
{
    TImgEdit edit;
    edit.resize(222, 222);
    edit.show();
    edit.setImage(FourPageTiff(dir.path()));
    // setImage returns nothing to check; Display reports whether the file could be shown, so it is
    // called again after each change of file or page.
    ASSERT_TRUE(edit.Display());
    EXPECT_EQ(edit.PageCount(), 4);
    EXPECT_EQ(edit.FileType(), kFileTiff);
    // The viewport is measured, not the 222 × 222 control, since a frame takes part of that room.
    // It is read once before fitting, and both zoom checks rest on it.
    const QSize room = edit.viewport()->size();
    edit.FitTo(1);
    // Zoom is in percent. FitTo(1) fits the width: a viewport 200 wide would give 200 * 100 / 400
    // = 50.
    EXPECT_DOUBLE_EQ(edit.Zoom(), room.width() * 100.0 / 400);
    edit.FitTo(0);
    // FitTo(0) takes the smaller ratio so that the whole page is visible: 200 × 200 would give 50
    // by width and 66.7 by height, hence 50.
    EXPECT_DOUBLE_EQ(edit.Zoom(), qMin(room.width() * 100.0 / 400, room.height() * 100.0 / 300));
    edit.setZoom(150);
    edit.setPage(2);
    ASSERT_TRUE(edit.Display());
    EXPECT_EQ(edit.PageType(), kPageRgb24);
    // At 150 percent the 400 × 300 page is 600 × 450, larger than the viewport: the inner widget
    // takes the full size and the control stays as it is.
    EXPECT_EQ(edit.widget()->size(), QSize(600, 450));

    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file(QStringLiteral("all.pdf")));
    ASSERT_TRUE(edit.PrintImage(&printer));
    EXPECT_EQ(PdfInfoPages(file(QStringLiteral("all.pdf"))), 4);
    EXPECT_EQ(edit.document().page(), 2);  // printing leaves the shown page

    // The file begins with the big-endian byte-order mark but holds no usable page.
    edit.setImage(WriteBytes(dir.path(), QStringLiteral("broken.tif"), "MM\0*broken"));
    EXPECT_FALSE(edit.Display());
}

TEST_F(ImagingTest, ADirectoryChainInACircleOrOutOfTheFileEndsThere)
{
    QByteArray bytes = ReadBytes(FourPageTiff(dir.path()));
    // The two readers below take little-endian numbers, so the patching is only right for a file
    // marked II.
    ASSERT_TRUE(bytes.startsWith("II"));
    auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    std::vector<quint32> ifds;
    // Bytes 4 to 7 of the header give the first directory. A directory is a 2-byte entry count, 12
    // bytes for each entry and then the 4-byte offset of the next, 0 after the last. With 15
    // entries that offset sits 2 + 180 = 182 bytes in.
    for (quint32 at = u32(4); at != 0; at = u32(at + 2 + 12 * u16(at)))
        ifds.push_back(at);
    ASSERT_EQ(ifds.size(), 4u);
    struct Case {
        // Four pages are expected in each case: the last directory itself is sound, only its link
        // is bad, so the reader must count it and stop there.
        const char* name;
        quint32 lastNext;  // where the last directory's next offset points
        int pages;
    } cases[] = {
        {"back to the second page", ifds[1], 4},
        {"to itself", ifds[3], 4},
        {"beyond the end of the file", quint32(bytes.size() + 100), 4},
    };
    for (const Case& c : cases) {
        QByteArray patched = bytes;
        // Writes exactly four bytes, as lastNext is a quint32; a wider type would run on into the
        // data behind the directory. data() detaches the copy, so bytes stays intact for the next
        // case.
        qToLittleEndian(c.lastNext, patched.data() + ifds[3] + 2 + 12 * u16(ifds[3]));
        TiffReader reader;
        ASSERT_TRUE(reader.open(WriteBytes(dir.path(), QStringLiteral("loop.tif"), patched))) << c.name;
        EXPECT_EQ(reader.pageCount(), c.pages) << c.name;
        // The last page is read before the first, so the reader has to go back through the chain
        // as well as forward.
        EXPECT_EQ(reader.readPage(3).size(), QSize(400, 300)) << c.name;
        EXPECT_EQ(reader.readPage(0).size(), QSize(400, 300)) << c.name;  // back to the first page
    }
}
