// SPDX-License-Identifier: GPL-3.0-or-later
// Files for the viewer and imaging tests, made the way other programs make them: TIFF pages by
// ImageMagick's convert joined by tiffcp, PDF files by img2pdf and QPdfWriter, an office
// document by LibreOffice.
#pragma once

#include <QDir>
#include <QFile>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace pelor::test {

// Runs a tool and answers whether it succeeded; its output goes into the failure message.
inline bool RunTool(const QString& program, const QStringList& args, int ms = 60000)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " did not finish";
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAll().toStdString();
        return false;
    }
    return true;
}

// A page of width × height pixels at 200 dpi, white with a black box at (50, 40, 100 × 60);
// colour is an ImageMagick colour for the box (black by default), options say how it is stored.
inline QString MakeTiff(const QString& dir, const QString& name, const QStringList& options, int width = 400,
                        int height = 300, const QString& colour = QStringLiteral("black"))
{
    const QString path = QDir(dir).filePath(name);
    QStringList args = {QStringLiteral("-size"), QStringLiteral("%1x%2").arg(width).arg(height),
                        QStringLiteral("xc:white"), QStringLiteral("-fill"), colour, QStringLiteral("-draw"),
                        QStringLiteral("rectangle 50,40 149,99"), QStringLiteral("-density"), QStringLiteral("200"),
                        QStringLiteral("-units"), QStringLiteral("PixelsPerInch")};
    args << options << path;
    return RunTool(QStringLiteral("convert"), args) ? path : QString();
}

inline QString G4Tiff(const QString& dir, const QString& name = QStringLiteral("g4.tif"), int width = 400,
                      int height = 300)
{
    return MakeTiff(dir, name, {QStringLiteral("-monochrome"), QStringLiteral("-compress"), QStringLiteral("Group4")},
                    width, height);
}

inline QString LzwTiff(const QString& dir)
{
    return MakeTiff(dir, QStringLiteral("lzw.tif"),
                    {QStringLiteral("-type"), QStringLiteral("TrueColor"), QStringLiteral("-compress"), QStringLiteral("LZW")},
                    400, 300, QStringLiteral("red"));
}

inline QString JpegTiff(const QString& dir)
{
    return MakeTiff(dir, QStringLiteral("jpeg.tif"),
                    {QStringLiteral("-type"), QStringLiteral("Grayscale"), QStringLiteral("-compress"), QStringLiteral("JPEG")});
}

// Four pages: G4, LZW, JPEG, G4.
inline QString FourPageTiff(const QString& dir)
{
    const QString g4 = G4Tiff(dir), lzw = LzwTiff(dir), jpeg = JpegTiff(dir);
    const QString path = QDir(dir).filePath(QStringLiteral("four.tif"));
    return RunTool(QStringLiteral("tiffcp"), {g4, lzw, jpeg, g4, path}) ? path : QString();
}

inline QString Picture(const QString& dir, const QString& name, int width = 400, int height = 300)
{
    return MakeTiff(dir, name, {}, width, height);
}

// A PDF of picture pages by img2pdf (ImageMagick may not write PDF here).
inline QString PicturePdf(const QString& dir, int pages)
{
    QStringList args;
    for (int i = 0; i < pages; ++i)
        args << Picture(dir, QStringLiteral("pdfpage%1.png").arg(i));
    const QString path = QDir(dir).filePath(QStringLiteral("pictures.pdf"));
    args << QStringLiteral("-o") << path;
    return RunTool(QStringLiteral("img2pdf"), args) ? path : QString();
}

// A Letter-sized PDF with text: on every page the words of lines, line i at 100 + 40 i points
// from the top, starting 72 points from the left, in 14-point type.
inline QString TextPdf(const QString& dir, const QStringList& lines, int pages = 1)
{
    const QString path = QDir(dir).filePath(QStringLiteral("text.pdf"));
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&writer);
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setPixelSize(14);
    p.setFont(font);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        for (int i = 0; i < lines.size(); ++i)
            p.drawText(QPointF(72, 100 + 40 * i), lines[i]);
    }
    p.end();
    return path;
}

inline QString WriteBytes(const QString& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(dir).filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The page count pdfinfo reads from a PDF file; -1 when it cannot.
inline int PdfInfoPages(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return -1;
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAll()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

}  // namespace pelor::test

namespace pelor::test {

// An .odt document made by LibreOffice from a text file, with a profile of the test's own.
inline QString OfficeDocument(const QString& dir, const QString& text)
{
    const QString txt = WriteBytes(dir, QStringLiteral("letter.txt"), text.toUtf8());
    const QString profile = QStringLiteral("file://") + QDir(dir).filePath(QStringLiteral("lo-test-profile"));
    if (!RunTool(QStringLiteral("soffice"),
                 {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=") + profile,
                  QStringLiteral("--convert-to"), QStringLiteral("odt"), QStringLiteral("--outdir"), dir, txt},
                 180000))
        return {};
    const QString odt = QDir(dir).filePath(QStringLiteral("letter.odt"));
    return QFile::exists(odt) ? odt : QString();
}

}  // namespace pelor::test
