// SPDX-License-Identifier: GPL-3.0-or-later
// What the workbench tests share: a surface that records what the logic shows, page files made
// as small TIFF pages, and a private temp folder so that the work folders of tests running side
// by side never meet.
#pragma once

#include "efiles/scan/ScanWorkbench.h"
#include "platform/ScriptedPrompter.h"
#include "platform/imaging/ImageDocument.h"
#include "platform/imaging/TiffFile.h"

#include <QImage>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pelor::test {

class RecordingSurface : public ScanSurface {
public:
    void layoutCells(int perScreen) override { laidOut << perScreen; }
    void showCells(const QStringList& shownCells, int first, int selected, bool reload) override
    {
        cells = shownCells;
        firstPage = first;
        selectedCell = selected;
        reloads += reload ? 1 : 0;
    }
    double cellZoom(int cell) const override { return zoom.value(cell, 100); }
    QPoint cellScroll(int cell) const override { return scroll.value(cell); }
    void setCellView(int cell, double z, QPoint s) override
    {
        zoom[cell] = z;
        scroll[cell] = s;
    }
    void cellEditUndo(int cell, bool redo) override { edits << (redo ? cell : -cell); }

    QList<int> laidOut;
    QStringList cells;
    int firstPage = 0;
    int selectedCell = -1;
    int reloads = 0;
    QMap<int, double> zoom;
    QMap<int, QPoint> scroll;
    QList<int> edits;
};

// A page of width × height in a page type, with a dark bar across its top left quarter so that
// rotations can be told apart.
inline bool MakePage(const QString& path, int width, int height, int pageType = kPageGray8)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(pageType >= kPagePalette8 ? QColor(200, 30, 30) : QColor(Qt::white));
    QPainter p(&image);
    p.fillRect(0, 0, width / 2, qMax(1, height / 4), Qt::black);
    p.end();
    const int compression = pageType == kPageBlackWhite ? kCompressGroup4 : kCompressLzw;
    return WriteTiffPages(path, {image}, pageType, compression, 200);
}

inline QSize PageSize(const QString& path)
{
    ImageDocument doc;
    return doc.load(path) ? doc.image().size() : QSize();
}

// ImageMagick's convert, for files of other kinds.
inline bool Convert(const QStringList& args)
{
    return QProcess::execute(QStringLiteral("convert"), args) == 0;
}

// tiffinfo's report of a file.
inline QString TiffInfo(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("tiffinfo"), {path});
    p.waitForFinished(30000);
    return QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
}

class ScanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        m_oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", tmp.path().toLocal8Bit());
        bench = std::make_unique<ScanWorkbench>(prompter, surface);
        ASSERT_FALSE(bench->workFolder().isEmpty());
    }
    void TearDown() override
    {
        bench.reset();
        qputenv("TMPDIR", m_oldTmp);
    }
    // Pages 1..n made in the work folder as the scanner would leave them.
    void addPages(int n, int width = 40, int height = 20)
    {
        for (int i = 0; i < n; ++i) {
            const QString file = bench->takePageFile();
            ASSERT_TRUE(MakePage(file, width, height));
            bench->appendPage(file);
        }
        bench->refresh();
    }
    // The page numbers of the pages in their order, by their file names (0.tif is page 1).
    QList<int> order() const
    {
        QList<int> out;
        for (const QString& f : bench->pages())
            out << QFileInfo(f).baseName().toInt() + 1;
        return out;
    }

    QTemporaryDir tmp;
    ScriptedPrompter prompter;
    RecordingSurface surface;
    std::unique_ptr<ScanWorkbench> bench;

private:
    QByteArray m_oldTmp;
};

}  // namespace pelor::test
