// SPDX-License-Identifier: GPL-3.0-or-later
// The image-attach workbench beside the bare calls it stands on: a screen of four 300 dpi A4
// pages shown in the workbench's cells (decoded, fitted to the cell width and painted) beside
// decoding them with libtiff and drawing them fitted to the same cell with a painter; deskewing
// and noise removal of one page beside the bare Leptonica calls; and ten frames of SANE's test
// device through the feeder beside `scanimage --batch` with the same options.
#include "core/Session.h"
#include "core/TDM_Conn.h"
#include "efiles/forms/TfrmScaner.h"
#include "platform/imaging/forms/TImgEdit.h"
#include "platform/ScriptedPrompter.h"
#include "platform/imaging/ImageProc.h"
#include "platform/imaging/TiffFile.h"
#include "platform/scan/Scanner.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <leptonica/allheaders.h>
#include <tiffio.h>

using namespace pelor;

namespace {

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString file(const QString& name) { return QDir(folder().path()).filePath(name); }

// A typed A4 page scanned at 300 dpi in black and white, 40 lines of text, turned a little as a
// page fed by hand is.
QImage scannedPage(double skew = 0)
{
    QImage page(2480, 3508, QImage::Format_Grayscale8);
    page.fill(255);
    QPainter p(&page);
    p.translate(1240, 1754);
    p.rotate(skew);
    p.translate(-1240, -1754);
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setPixelSize(48);
    p.setFont(font);
    const QString line = QStringLiteral("关于档案数字化加工与电子文件归档管理工作的通知，各部门应按要求整理。");
    for (int i = 0; i < 40; ++i)
        p.drawText(QPointF(250, 350 + i * 75), line.mid(i % 7) + line.left(i % 7));
    for (int i = 0; i < 400; ++i)
        p.fillRect((i * 7919) % 2400 + 40, (i * 104729) % 3400 + 50, 3, 3, Qt::black);  // specks
    return page;
}

const QStringList& pages()
{
    static const QStringList list = [] {
        QStringList out;
        for (int i = 0; i < 4; ++i) {
            const QString p = file(QStringLiteral("page%1.tif").arg(i));
            WriteTiffPages(p, {scannedPage(i * 0.5)}, kPageBlackWhite, kCompressGroup4, 300);
            out << p;
        }
        return out;
    }();
    return list;
}

struct Workbench {
    TDM_Conn dm;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd end;
    Session session{dm, prompter, clock, end, folder().path()};
    TfrmScaner window{session, nullptr};
    Workbench()
    {
        window.resize(1024, 720);
        window.show();
        QApplication::processEvents();
        for (const QString& p : pages()) {
            const QString copy = window.logic().takePageFile();
            QFile::copy(p, copy);
            window.logic().appendPage(copy);
        }
        window.logic().attachRequested = true;
    }
};

void BM_WorkbenchScreenOfFour(benchmark::State& state)
{
    Workbench bench;
    const int width = bench.window.cell(1)->width();
    for (auto _ : state) {
        bench.window.logic().refresh(true);
        QPixmap shown = bench.window.imageArea()->grab();
        benchmark::DoNotOptimize(shown.cacheKey());
    }
    state.counters["cell_width"] = width;
}

void BM_BareDecodeAndScaleFour(benchmark::State& state)
{
    Workbench bench;  // the same cell
    const QSize cell = bench.window.cell(1)->viewport()->size();
    for (auto _ : state) {
        for (const QString& p : pages()) {
            TIFF* tif = TIFFOpen(QFile::encodeName(p).constData(), "r");
            uint32_t w = 0, h = 0;
            TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
            TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
            QImage page(int(w), int(h), QImage::Format_Mono);
            page.setColorTable({0xffffffffu, 0xff000000u});
            for (uint32_t y = 0; y < h; ++y)
                TIFFReadScanline(tif, page.scanLine(int(y)), y, 0);
            TIFFClose(tif);
            // Drawn fitted to the width into the cell, as a painter draws a shown page.
            QImage shown(cell, QImage::Format_RGB32);
            shown.fill(Qt::white);
            QPainter painter(&shown);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRect(0, 0, cell.width(), int(qint64(h) * cell.width() / w)), page);
            painter.end();
            benchmark::DoNotOptimize(shown.constBits());
        }
    }
}

const QString& skewedPage()
{
    static const QString p = [] {
        const QString path = file(QStringLiteral("skewed.tif"));
        WriteTiffPages(path, {scannedPage(3)}, kPageBlackWhite, kCompressGroup4, 300);
        return path;
    }();
    return p;
}

void BM_DeskewAndNoise(benchmark::State& state)
{
    const QString out = file(QStringLiteral("processed.tif"));
    for (auto _ : state)
        if (!StartProcess(skewedPage(), out, kProcDeskew | kProcNoise, -1, -1, -1, -1, 4))
            state.SkipWithError("processing failed");
}

void BM_BareLeptonicaDeskewAndNoise(benchmark::State& state)
{
    const QByteArray in = QFile::encodeName(skewedPage());
    const QByteArray out = QFile::encodeName(file(QStringLiteral("bare.tif")));
    for (auto _ : state) {
        PIX* pix = pixRead(in.constData());
        PIX* straight = pixDeskew(pix, 0);
        PIX* clean = pixSelectBySize(straight, 4, 4, 8, L_SELECT_IF_EITHER, L_SELECT_IF_GT, nullptr);
        pixWrite(out.constData(), clean, IFF_TIFF_G4);
        pixDestroy(&clean);
        pixDestroy(&straight);
        pixDestroy(&pix);
    }
}

void BM_ScanTenFrames(benchmark::State& state)
{
    const QString dir = file(QStringLiteral("ours"));
    QDir().mkpath(dir);
    SaneScanner scanner;
    for (auto _ : state) {
        scanner.setOption(QStringLiteral("source"), QStringLiteral("Automatic Document Feeder"));
        const ScanOutcome r = scanner.scanToFiles(dir + QStringLiteral("/Img"), false);
        if (r.files.size() != 10)
            state.SkipWithError("ten frames were not taken");
    }
}

void BM_BareScanimageBatch(benchmark::State& state)
{
    const QString dir = file(QStringLiteral("bare"));
    QDir().mkpath(dir);
    for (auto _ : state) {
        QProcess scan;
        scan.start(QStringLiteral("scanimage"),
                   {QStringLiteral("-d"), QStringLiteral("test:0"), QStringLiteral("--source"),
                    QStringLiteral("Automatic Document Feeder"), QStringLiteral("--format=tiff"),
                    QStringLiteral("--batch=") + dir + QStringLiteral("/out%d.tif")});
        // scanimage with the test device now and then hangs starting its reader thread.
        if (!scan.waitForFinished(20000)) {
            scan.kill();
            scan.waitForFinished();
            state.SkipWithError("scanimage hung");
            break;
        }
        const int rc = scan.exitCode();
        if (rc != 0 || !QFile::exists(dir + QStringLiteral("/out10.tif")))
            state.SkipWithError("scanimage failed");
    }
}

}  // namespace

BENCHMARK(BM_WorkbenchScreenOfFour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDecodeAndScaleFour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeskewAndNoise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLeptonicaDeskewAndNoise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanTenFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareScanimageBatch)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // SANE's test device, with the options both scans use, in a configuration of our own.
    const QString sane = QDir(folder().path()).filePath(QStringLiteral("sane"));
    QDir().mkpath(sane);
    QFile dll(sane + QStringLiteral("/dll.conf"));
    if (dll.open(QIODevice::WriteOnly))
        dll.write("test\n");
    dll.close();
    QFile conf(sane + QStringLiteral("/test.conf"));
    if (conf.open(QIODevice::WriteOnly))
        conf.write("number_of_devices 1\nmode Gray\ndepth 8\nresolution 300\ntest-picture \"Color pattern\"\n");
    conf.close();
    qputenv("SANE_CONFIG_DIR", sane.toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
