// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer engine beside the bare library calls it stands on: opening a 1,000-page G4 TIFF
// and a 1,000-page PDF and showing page 500 at 100 % (libtiff: open, set the directory, read
// the scan lines; poppler: load, render the page), a zoom step beside a bare render at the same
// scale, and a 20 MiB TIFF sent to an OCR peer on loopback beside a bare socket write of the
// same bytes. The counters give the resident memory the open file and its shown page take.
#include "BenchMemory.h"
#include "platform/imaging/TiffFile.h"
#include "platform/ocr/OcrClient.h"
#include "platform/viewer/ViewerDocument.h"
#include "platform/viewer/ViewerView.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtEndian>

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <poppler-qt6.h>
#include <sys/socket.h>
#include <tiffio.h>
#include <unistd.h>

#include <atomic>
#include <thread>

using namespace pelor;

namespace {

// Both sample files get 1,000 pages. kShown is a page number counted from 1, as gotoPage is given
// it; the bare libtiff, Poppler and TiffReader calls count from 0 and get kShown - 1 = 499.
constexpr int kPages = 1000;
constexpr int kShown = 500;

// The directory is made at the first call and removed with its contents at normal program end, so
// the samples last through all benchmarks.
QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A typed A4 page scanned at 300 dpi, the usual archive scan: 40 lines of Chinese text.
QImage scannedPage()
{
    QImage page(2480, 3508, QImage::Format_Grayscale8);
    // A new QImage leaves its pixels unset, so the page is made white before any text is drawn.
    page.fill(255);
    QPainter p(&page);
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setPixelSize(48);
    p.setFont(font);
    // Each row moves its first i % 7 characters to its end, so neighbouring rows differ: with i =
    // 8 one character moves.
    const QString line = QStringLiteral("关于档案数字化加工与电子文件归档管理工作的通知，各部门应按要求整理。");
    for (int i = 0; i < 40; ++i)
        p.drawText(QPointF(250, 350 + i * 75), line.mid(i % 7) + line.left(i % 7));
    return page;
}

const QString& tiffFile()
{
    // The initialiser runs at the first call only. Callers fetch the path before their timed loop,
    // so making the sample is not measured.
    static const QString path = [] {
        const QString p = QDir(folder().path()).filePath(QStringLiteral("thousand.tif"));
        // The page is drawn once and the vector holds shared copies of it. QImage copies its
        // pixels only on a write, so 1,000 entries don't take 1,000 times 8.7 MB.
        std::vector<QImage> pages(kPages, scannedPage());
        WriteTiffPages(p, pages, kPageBlackWhite, kCompressGroup4, 200);
        return p;
    }();
    return path;
}

const QString& pdfFile()
{
    static const QString path = [] {
        const QString p = QDir(folder().path()).filePath(QStringLiteral("thousand.pdf"));
        QPdfWriter writer(p);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // At 72 dpi one painter unit is one point. The last text line sits at 60 + 39 * 18 = 762,
        // just above the box at 780.
        writer.setResolution(72);
        QPainter painter(&writer);
        for (int page = 0; page < kPages; ++page) {
            // QPdfWriter starts with a page already open. Calling newPage for the first round too
            // would leave a blank page in front and shift page 500.
            if (page > 0)
                writer.newPage();
            for (int line = 0; line < 40; ++line)
                painter.drawText(QPointF(60, 60 + line * 18),
                                 QStringLiteral("第%1页 第%2行 archive page text for the viewer benchmark").arg(page + 1).arg(line));
            painter.drawRect(QRectF(60, 780, 400, 40));
        }
        // Ending the painter completes the PDF, so the file can be opened as soon as its path is
        // returned.
        painter.end();
        return p;
    }();
    return path;
}

void memoryCounters(benchmark::State& state, long before)
{
    // Dividing by 1024 turns a reading of 51200 into 50. The growth can be negative if the process
    // gave memory back since before was read.
    state.counters["rss_mb"] = double(bench::RssKb()) / 1024.0;
    state.counters["rss_growth_mb"] = double(bench::RssKb() - before) / 1024.0;
}

void BM_ViewerTiffOpenAndShowPage500(benchmark::State& state)
{
    const QString& path = tiffFile();
    // Read after tiffFile(), so memory taken by building the sample counts in the starting value
    // and not as growth.
    const long before = bench::RssKb();
    for (auto _ : state) {
        // A new view in each round makes every round open the file again. Its size equals the
        // scanned page, so at 100 % the picture should be 2480 pixels wide, which is checked
        // below.
        ViewerView view(QSize(2480, 3508));
        view.openFile(path, OfficeConversion{});
        view.gotoPage(kShown);
        view.setZoom(100);
        QPoint at;
        QImage shown = view.renderShown(&at);
        benchmark::DoNotOptimize(shown.constBits());
        if (shown.width() != 2480)
            state.SkipWithError("page 500 not shown whole");
    }
    memoryCounters(state, before);
}

void BM_BareLibtiffPage500(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(tiffFile());
    for (auto _ : state) {
        TIFF* tif = TIFFOpen(path.constData(), "r");
        // TIFF directories form a linked chain, so reaching number 499 means following the earlier
        // ones; that walk is part of the cost measured here.
        TIFFSetDirectory(tif, kShown - 1);
        uint32_t w = 0, h = 0;
        TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
        TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
        // Format_Mono packs eight pixels in a byte, like libtiff's bilevel rows: 2480 pixels need
        // 310 bytes, and QImage pads the row to 312. A file with more bits per pixel would overrun
        // the row.
        QImage page(int(w), int(h), QImage::Format_Mono);
        // Group 4 codes each row against the one above it, so the rows are read from top to
        // bottom.
        for (uint32_t y = 0; y < h; ++y)
            TIFFReadScanline(tif, page.scanLine(int(y)), y, 0);
        benchmark::DoNotOptimize(page.constBits());
        TIFFClose(tif);
    }
}

void BM_ViewerPdfOpenAndShowPage500(benchmark::State& state)
{
    const QString& path = pdfFile();
    const long before = bench::RssKb();
    for (auto _ : state) {
        // A4 in whole points: 210 mm / 25.4 * 72 is about 595 and 297 mm gives 842. The bare run
        // renders at 72 dpi, which yields about the same picture size.
        ViewerView view(QSize(595, 842));
        view.openFile(path, OfficeConversion{});
        view.gotoPage(kShown);
        view.setZoom(100);
        QPoint at;
        QImage shown = view.renderShown(&at);
        benchmark::DoNotOptimize(shown.constBits());
        if (shown.isNull())
            state.SkipWithError("page 500 not shown");
    }
    memoryCounters(state, before);
}

void BM_BarePopplerPage500(benchmark::State& state)
{
    const QString& path = pdfFile();
    for (auto _ : state) {
        std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(path);
        // Poppler smooths neither shapes nor text unless asked, and unsmoothed rendering is less
        // work, so both hints are set before rendering.
        doc->setRenderHint(Poppler::Document::Antialiasing);
        doc->setRenderHint(Poppler::Document::TextAntialiasing);
        // The page is declared after the document and so is destroyed before it.
        std::unique_ptr<Poppler::Page> page = doc->page(kShown - 1);
        QImage image = page->renderToImage(72, 72);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Each step a zoom not shown before (100 % to 149.9 %), so nothing comes from the kept pictures.
double stepZoom(int i) { return 100.0 + (i % 500) * 0.1; }

void BM_ViewerPdfZoomStep(benchmark::State& state)
{
    ViewerView view(QSize(1000, 1000));
    view.openFile(pdfFile(), OfficeConversion{});
    view.gotoPage(kShown);
    int i = 0;
    for (auto _ : state) {
        // The counter is raised first, so the series starts at 100.1 %. Step 499 gives 149.9 %,
        // step 500 gives 100 %, and from there the values repeat.
        view.setZoom(stepZoom(++i));
        QPoint at;
        QImage shown = view.renderShown(&at);
        benchmark::DoNotOptimize(shown.constBits());
    }
}

void BM_BarePopplerZoomStep(benchmark::State& state)
{
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(pdfFile());
    doc->setRenderHint(Poppler::Document::Antialiasing);
    doc->setRenderHint(Poppler::Document::TextAntialiasing);
    int i = 0;
    for (auto _ : state) {
        // Poppler takes a resolution where the viewer takes a percentage: 100.1 % becomes 72.072
        // dpi and 149.9 % becomes 107.928 dpi.
        const double dpi = 72.0 * stepZoom(++i) / 100.0;
        std::unique_ptr<Poppler::Page> page = doc->page(kShown - 1);
        QImage image = page->renderToImage(dpi, dpi);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_ViewerTiffZoomStep(benchmark::State& state)
{
    ViewerView view(QSize(1000, 1000));
    view.openFile(tiffFile(), OfficeConversion{});
    view.gotoPage(kShown);
    int i = 0;
    for (auto _ : state) {
        view.setZoom(stepZoom(++i) / 2);  // 50 % to 75 %: the whole page fits the view
        QPoint at;
        QImage shown = view.renderShown(&at);
        benchmark::DoNotOptimize(shown.constBits());
    }
}

void BM_BareQtScaleZoomStep(benchmark::State& state)
{
    TiffReader reader;
    reader.open(tiffFile());
    // Decoded once before the loop, so the rounds time the scaling alone.
    const QImage page = reader.readPage(kShown - 1);
    int i = 0;
    for (auto _ : state) {
        // Dividing by 200 gives the viewer run's halved percentage as a factor: step 1 is 0.5005.
        // The output is then 2480 * 0.5005 = 1241.24, rounded up to 1242 pixels wide, so the cut
        // last column still has room.
        const double s = stepZoom(++i) / 200.0;
        QImage out(qCeil(page.width() * s), qCeil(page.height() * s), QImage::Format_RGB32);
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(s, s);
        p.drawImage(0, 0, page);
        p.end();
        benchmark::DoNotOptimize(out.constBits());
    }
}

// A loopback peer: the OCR exchange (answering a short text), or a sink that reads size bytes.
class Peer {
public:
    // The socket is already listening when the constructor returns, so a client may connect at
    // once; the kernel queues it until serve() accepts.
    explicit Peer(bool ocr) : m_ocr(ocr)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroing the address leaves port 0, which lets the kernel pick a free port. getsockname
        // then reports the chosen one.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_fd, 8);
        socklen_t len = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    // The order matters: serve() sees the flag within one 50 ms poll once idle, join waits for it
    // to leave, and only then is the descriptor it polls closed.
    ~Peer()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_fd);
    }
    quint16 port() const { return m_port; }

private:
    // Reads exactly n bytes, since recv may return fewer: a 4-byte read may come as 3 and then 1.
    // Returns false when the connection ends or fails first.
    bool take(int c, char* out, size_t n)
    {
        size_t got = 0;
        while (got < n) {
            const ssize_t r = ::recv(c, out + got, n - got, 0);
            if (r <= 0)
                return false;
            got += size_t(r);
        }
        return true;
    }
    // Reads byte by byte up to the newline, so that nothing after it, such as the length that
    // follows, is swallowed. It also stops when the connection ends.
    void line(int c)
    {
        char ch = 0;
        while (take(c, &ch, 1) && ch != '\n') {
        }
    }
    // MSG_NOSIGNAL makes a send to a closed connection fail with an error; otherwise SIGPIPE would
    // end the whole benchmark.
    void say(int c, const char* text) { ::send(c, text, strlen(text), MSG_NOSIGNAL); }
    // Runs on m_thread and handles one connection at a time: an optional greeting, a 4-byte
    // length, that many bytes, then the answer.
    void serve()
    {
        std::vector<char> sink(1 << 20);
        while (!m_stop) {
            // Waiting at most 50 ms lets the loop look at m_stop again; a bare accept could block
            // for good and hang the destructor.
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int c = ::accept(m_fd, nullptr, nullptr);
            if (m_ocr) {
                line(c);
                say(c, "ReadyToReceive\r\n");
            }
            char length[4];
            take(c, length, 4);
            // The length comes high byte first: 20 MiB is 20971520, sent as 01 40 00 00. The bytes
            // then pass through the 1 MiB sink in at least 20 reads.
            size_t left = qFromBigEndian<quint32>(length);
            while (left > 0) {
                const size_t n = std::min(left, sink.size());
                if (!take(c, sink.data(), n))
                    break;
                left -= n;
            }
            if (m_ocr) {
                say(c, "ReadyToReceive\r\nTxtFile\r\n");
                line(c);
                // The first four bytes are the length 12, then come four characters of 3 UTF-8
                // bytes each, 16 in all. say() can't send this, as strlen would stop at the first
                // zero byte.
                const char text[] = "\0\0\0\x0c识别结果";
                ::send(c, text, 16, MSG_NOSIGNAL);
                line(c);
            } else {
                say(c, "k");
            }
            ::close(c);
        }
    }
    bool m_ocr;
    int m_fd = -1;
    quint16 m_port = 0;
    // Atomic because the destroying thread sets it while the serving thread reads it.
    std::atomic<bool> m_stop{false};
    // Declared last, so the other members are initialised before a thread can exist.
    std::thread m_thread;
};

const QByteArray& twentyMiB()
{
    static const QByteArray bytes = [] {
        QByteArray b(20 << 20, '\0');
        // i * 31 alone repeats every 256 bytes; adding i >> 12 shifts the pattern by one in each
        // 4096-byte block. Byte 0 is 0 and byte 4096 is 1.
        for (int i = 0; i < b.size(); ++i)
            b[i] = char(i * 31 + (i >> 12));
        return b;
    }();
    return bytes;
}

void BM_OcrSend20MiB(benchmark::State& state)
{
    Peer peer(true);
    QBuffer tif;
    tif.setData(twentyMiB());
    tif.open(QIODevice::ReadOnly);
    OcrServer server{QStringLiteral("127.0.0.1"), peer.port()};
    for (auto _ : state) {
        // Each exchange announces the full size, so the buffer has to be back at its start.
        tif.seek(0);
        QByteArray text;
        if (ExchangeTifForText(server, tif, tif.size(), &text) != OcrOutcome::Recognised)
            state.SkipWithError("the exchange failed");
    }
    state.SetBytesProcessed(state.iterations() * twentyMiB().size());
}

void BM_BareSocketWrite20MiB(benchmark::State& state)
{
    Peer peer(false);
    const QByteArray& bytes = twentyMiB();
    for (auto _ : state) {
        // The peer closes the connection after one exchange, so each round needs a new socket.
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), peer.port());
        socket.waitForConnected(5000);
        uchar length[4];
        qToBigEndian(quint32(bytes.size()), length);
        socket.write(reinterpret_cast<const char*>(length), 4);
        socket.write(bytes);
        // write() only queues the data. With no event loop running, the waiting calls are what
        // push it out.
        while (socket.bytesToWrite() > 0)
            socket.waitForBytesWritten(5000);
        socket.waitForReadyRead(5000);  // the peer's "k": every byte arrived
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

}  // namespace

BENCHMARK(BM_ViewerTiffOpenAndShowPage500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLibtiffPage500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewerPdfOpenAndShowPage500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePopplerPage500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewerPdfZoomStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePopplerZoomStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewerTiffZoomStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareQtScaleZoomStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OcrSend20MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSocketWrite20MiB)->Unit(benchmark::kMillisecond);

// The application object comes first because the samples draw text, and they are made lazily
// inside the first benchmark that needs them.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);  // QPdfWriter's fonts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
