// SPDX-License-Identifier: GPL-3.0-or-later
// Seals on PDFs made by img2pdf, read back by qpdf, pdftotext and pdftoppm; seals on pictures;
// the sealed copy of a document through a converter.
#include "MediaFixtures.h"
#include "platform/ScriptedPrompter.h"
#include "platform/pdf/PdfSeal.h"

#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelor;
using namespace pelor::test;

namespace {

// Seals generated PDFs and pictures and judges the results with separate programs: qpdf counts
// pages and reports encryption, pdftotext gives the text and pdftoppm the pixels. Each test works
// in temporary folders of its own, so inputs and outputs vanish with it. The PDF checks look
// mostly for SEALCOPY, one of the ten seal texts built here. Sealing after a conversion runs with
// CopyConverter, which hands over a ready PDF, and a ScriptedPrompter whose answers must be queued
// before the call; the real converter gets a test of its own.
SealTexts Texts()
{
    return {QStringLiteral("霁川档案馆"), QStringLiteral("SEALCOPY"), QStringLiteral("2027-01-01"),
            QStringLiteral("复印件"), QStringLiteral("A4"), QStringLiteral("第1页"),
            QStringLiteral("经手人"), QStringLiteral("张三"), QStringLiteral("用途"), QStringLiteral("查阅")};
}

// Only standard output comes back. The exit code and error text are dropped, so a program that is
// missing or fails shows up as an empty or partial string; the wait ends after 60000 ms.
QString ToolOutput(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Output without a number becomes 0 through toInt(), so a PDF that qpdf cannot read fails a page
// count comparison instead of stopping the test.
int QpdfPages(const QString& pdf)
{
    return ToolOutput(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), pdf}).trimmed().toInt();
}

// Pages count from 1 and both ends are included, so (2, 3) reads two pages. The final "-" sends
// the text to standard output, where ToolOutput collects it; without it pdftotext writes a text
// file.
QString PageText(const QString& pdf, int first, int last)
{
    return ToolOutput(QStringLiteral("pdftotext"),
                      {QStringLiteral("-f"), QString::number(first), QStringLiteral("-l"),
                       QString::number(last), pdf, QStringLiteral("-")});
}

// Draws one page small and grey so that two drawings can be compared byte for byte. Give each
// drawing in a folder its own tag: with a reused tag, a failed run would read back the older
// picture.
QByteArray PageRaster(const QString& dir, const QString& pdf, int page, const QString& tag)
{
    const QString base = dir + QStringLiteral("/r-") + tag;
    // With -singlefile no page number is added to the output name, which is what makes the path
    // read below predictable.
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-f"),
                                         QString::number(page), QStringLiteral("-l"), QString::number(page),
                                         QStringLiteral("-singlefile"), QStringLiteral("-gray"), pdf, base});
    return ReadBytes(base + QStringLiteral(".pgm"));
}

// Stands in for LibreOffice: copies a ready PDF.
class CopyConverter : public PdfConverter {
public:
    explicit CopyConverter(QString pdf) : m_pdf(std::move(pdf)) {}
    bool convert(const QString& file, const QString& outputPdf) override
    {
        converted = file;
        // QFile::copy does not overwrite, so an earlier output has to go first. It goes even when
        // an empty m_pdf then makes the conversion fail.
        QFile::remove(outputPdf);
        return !m_pdf.isEmpty() && QFile::copy(m_pdf, outputPdf);
    }
    // The file last handed to convert(), set before the outcome is known, so a failed conversion
    // records it too.
    QString converted;

private:
    QString m_pdf;
};

}  // namespace

TEST(PdfSeal, FirstPageOfAThreePageDocumentIsSealedAndTheOthersKept)
{
    QTemporaryDir dir;
    const QString source = PicturePdf(dir.path(), 3);
    ASSERT_FALSE(source.isEmpty());
    const QString sealed = dir.filePath(QStringLiteral("sealed.pdf"));
    ASSERT_TRUE(SealPdfFile(Texts(), source, sealed));
    EXPECT_EQ(QpdfPages(sealed), 3);
    const QString first = PageText(sealed, 1, 1);
    EXPECT_TRUE(first.contains(QStringLiteral("SEALCOPY"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("霁川档案馆"))) << first.toStdString();
    EXPECT_FALSE(PageText(sealed, 2, 3).contains(QStringLiteral("SEALCOPY")));
    // Pages 2 and 3 draw as before; page 1 does not.
    for (int page : {2, 3})
        EXPECT_EQ(PageRaster(dir.path(), source, page, QStringLiteral("s%1").arg(page)),
                  PageRaster(dir.path(), sealed, page, QStringLiteral("d%1").arg(page)));
    // Extractable text alone would not show that the seal is drawn; a changed raster of page 1
    // does.
    EXPECT_NE(PageRaster(dir.path(), source, 1, QStringLiteral("s1")),
              PageRaster(dir.path(), sealed, 1, QStringLiteral("d1")));
    EXPECT_TRUE(QFileInfo(source).size() > 0);
}

TEST(PdfSeal, EveryPageOrOnePageAndTheBackgroundKind)
{
    QTemporaryDir dir;
    const QString one = PicturePdf(dir.path(), 1);
    ASSERT_FALSE(one.isEmpty());
    ASSERT_TRUE(SealPdfFile(Texts(), one, dir.filePath(QStringLiteral("one.pdf"))));
    EXPECT_EQ(QpdfPages(dir.filePath(QStringLiteral("one.pdf"))), 1);
    EXPECT_TRUE(PageText(dir.filePath(QStringLiteral("one.pdf")), 1, 1).contains(QStringLiteral("SEALCOPY")));

    // PicturePdf is told only a folder and a page count, so the second source gets a folder of its
    // own to keep it apart from the first.
    QTemporaryDir three;
    const QString source = PicturePdf(three.path(), 3);
    TPdfSeal seal;
    seal.sParams = Texts();
    seal.MarkKind = TMarkKind::mkBackground;
    seal.PositionType = TPositionType::ptCenter;
    // A destination without the extension is given ".pdf".
    ASSERT_TRUE(seal.stamp(source, dir.filePath(QStringLiteral("all"))));
    const QString all = dir.filePath(QStringLiteral("all.pdf"));
    EXPECT_EQ(QpdfPages(all), 3);
    // The text of all three pages is searched at once: three hits, one seal for each page.
    EXPECT_EQ(PageText(all, 1, 3).count(QStringLiteral("SEALCOPY")), 3);
}

TEST(PdfSeal, RefusedStampsLeaveNoOutput)
{
    QTemporaryDir dir;
    const QString source = PicturePdf(dir.path(), 2);
    // Source and destination are the same file in the first refusal, so the bytes are kept to show
    // that the source was not touched.
    const QByteArray before = ReadBytes(source);
    QString error;
    TPdfSeal seal;
    seal.sParams = Texts();
    EXPECT_FALSE(seal.stamp(source, source, &error));
    EXPECT_EQ(ReadBytes(source), before);

    // An existing destination is not replaced, and the answer says so.
    const QString existing = WriteBytes(dir.path(), QStringLiteral("old.pdf"), "old");
    EXPECT_FALSE(seal.stamp(source, existing, &error));
    EXPECT_EQ(ReadBytes(existing), QByteArray("old"));

    // A file that is no PDF.
    const QString junk = WriteBytes(dir.path(), QStringLiteral("junk.pdf"), "not a pdf");
    EXPECT_FALSE(seal.stamp(junk, dir.filePath(QStringLiteral("junk-out.pdf")), &error));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("junk-out.pdf"))));
}

TEST(PdfSeal, OptionTextsEncryptTheOutput)
{
    QTemporaryDir dir;
    const QString source = PicturePdf(dir.path(), 1);
    TPdfSeal seal;
    seal.sParams = Texts();
    // Each option text is a keyword, a space and a value: "user_pw reader" makes "reader" the
    // password that opens the file, as used with qpdf below.
    seal.AllowParams = QStringLiteral("allow Printing");
    seal.OwnerParam = QStringLiteral("owner_pw master");
    seal.UserParam = QStringLiteral("user_pw reader");
    const QString out = dir.filePath(QStringLiteral("locked.pdf"));
    ASSERT_TRUE(seal.stamp(source, out));
    // qpdf answers --requires-password through its exit code, which ToolOutput drops, so this
    // process is run directly.
    QProcess check;
    check.start(QStringLiteral("qpdf"), {QStringLiteral("--requires-password"), out});
    check.waitForFinished();
    EXPECT_EQ(check.exitCode(), 0);  // 0: a password is needed
    const QString shown = ToolOutput(QStringLiteral("qpdf"), {QStringLiteral("--password=reader"),
                                                              QStringLiteral("--show-encryption"), out});
    EXPECT_TRUE(shown.contains(QStringLiteral("print high resolution: allowed"))) << shown.toStdString();
    // Only printing was named in AllowParams; extraction was not, and stays forbidden.
    EXPECT_TRUE(shown.contains(QStringLiteral("extract for any purpose: not allowed"))) << shown.toStdString();
}

TEST(PdfSeal, PictureKeepsItsSizeAndCarriesTheSeal)
{
    QTemporaryDir dir;
    const QString picture = Picture(dir.path(), QStringLiteral("p.png"), 400, 300);
    ASSERT_FALSE(picture.isEmpty());
    const QString jpeg = dir.filePath(QStringLiteral("p.jpg"));
    ASSERT_TRUE(DrawSealImage(Texts(), picture, jpeg));
    const QImage in(picture), out(jpeg);
    EXPECT_EQ(out.size(), in.size());
    // The seal's frame passes through the lower right corner, in white over the picture.
    EXPECT_NE(out.copy(out.width() - 185, out.height() - 125, 185, 125),
              in.convertToFormat(QImage::Format_RGB32).copy(in.width() - 185, in.height() - 125, 185, 125));
    EXPECT_FALSE(DrawSealImage(Texts(), dir.filePath(QStringLiteral("missing.png")),
                               dir.filePath(QStringLiteral("m.jpg"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("m.jpg"))));
}

TEST(PdfSeal, SealedCopyGoesThroughTheConverterAndTheQuestion)
{
    QTemporaryDir dir;
    const QString pdf = PicturePdf(dir.path(), 2);
    const QString doc = WriteBytes(dir.path(), QStringLiteral("letter.odt"), "x");
    const QString dest = WriteBytes(dir.path(), QStringLiteral("copy.pdf"), "stale");
    CopyConverter converter(pdf);
    ScriptedPrompter prompter;
    prompter.queueAnswers({false});
    EXPECT_FALSE(PrintSealedCopy(converter, prompter, Texts(), doc, dest));
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, QStringLiteral("已经转换成印章文件，是否进行打印?"));
    // The conversion has run although the answer was no: the question comes after it and decides
    // only about going on.
    EXPECT_EQ(converter.converted, doc);

    prompter.queueAnswers({true});
    ASSERT_TRUE(PrintSealedCopy(converter, prompter, Texts(), doc, dest));  // the stale copy goes first
    // The destination held "stale", so two readable pages show that it was replaced.
    EXPECT_EQ(QpdfPages(dest), 2);
    EXPECT_TRUE(PageText(dest, 1, 1).contains(QStringLiteral("SEALCOPY")));

    // Braces are needed here: with parentheses the line would declare a function. The empty path
    // makes each conversion fail.
    CopyConverter failing{QString()};
    // A yes is queued so that the false result must come from the failed conversion and not from
    // the answer.
    prompter.queueAnswers({true});
    EXPECT_FALSE(PrintSealedCopy(failing, prompter, Texts(), doc, dir.filePath(QStringLiteral("none.pdf"))));
}

TEST(PdfSeal, LibreOfficeConvertsAnOfficeDocument)
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "no soffice";
    QTemporaryDir dir;
    const QString text = WriteBytes(dir.path(), QStringLiteral("note.txt"), "Converted by the office\n");
    LibreOfficeConverter converter;
    const QString out = dir.filePath(QStringLiteral("note.pdf"));
    ASSERT_TRUE(converter.convert(text, out));
    EXPECT_TRUE(PageText(out, 1, 1).contains(QStringLiteral("Converted by the office")));
}
