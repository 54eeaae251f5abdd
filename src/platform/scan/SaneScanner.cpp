// SPDX-License-Identifier: GPL-3.0-or-later
#include "Scanner.h"

#include "platform/imaging/TiffFile.h"

#include <QImage>

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <cstring>
#include <future>
#include <vector>

namespace pelor {

namespace {

// Lists SANE devices, reads and sets the options of one of them, and scans its pages into TIFF
// files. The handle is opened on demand by open(), and options(), setOption() and scanToFiles()
// share it through State, so options set beforehand apply to the scan that follows. A scan starts
// a frame, reads it with readFrame() into a QImage and hands it to the TIFF writer, going on until
// a feeder is empty. It closes the handle at the end, and options set through that handle are not
// applied again by this code.
QString statusText(SANE_Status status) { return QString::fromLocal8Bit(sane_strstatus(status)); }

// One frame as a picture; null when the frame could not be read whole.
struct Frame {
    QImage image;
    SANE_Status status = SANE_STATUS_GOOD;
};

// Expects sane_start() to have succeeded on the handle. It gathers the raw bytes up to the end of
// the frame and then converts them to one of three image formats. The cancel flag may be null.
Frame readFrame(SANE_Handle h, const std::atomic<bool>* cancel)
{
    Frame f;
    SANE_Parameters p;
    f.status = sane_get_parameters(h, &p);
    if (f.status != SANE_STATUS_GOOD)
        return f;
    // Devices that deliver red, green and blue as separate frames are turned down, since one frame
    // would not make a whole picture.
    if (p.format != SANE_FRAME_GRAY && p.format != SANE_FRAME_RGB) {
        f.status = SANE_STATUS_UNSUPPORTED;
        return f;
    }
    std::vector<unsigned char> data;
    // SANE reports -1 lines when the height is not known in advance. The count therefore only
    // serves to reserve memory.
    if (p.lines > 0 && p.bytes_per_line > 0)
        data.reserve(size_t(p.lines) * size_t(p.bytes_per_line));
    std::vector<unsigned char> chunk(64 * 1024);
    for (;;) {
        // The flag is looked at before each read of at most 64 KB, so cancelling waits for no more
        // than the read in progress.
        if (cancel && cancel->load()) {
            sane_cancel(h);
            f.status = SANE_STATUS_CANCELLED;
            return f;
        }
        SANE_Int got = 0;
        const SANE_Status s = sane_read(h, chunk.data(), SANE_Int(chunk.size()), &got);
        if (s == SANE_STATUS_EOF)
            break;
        if (s != SANE_STATUS_GOOD) {
            f.status = s;
            return f;
        }
        data.insert(data.end(), chunk.begin(), chunk.begin() + got);
    }
    const int bpl = p.bytes_per_line;
    const int width = p.pixels_per_line;
    // The height comes from the bytes that arrived: 30100 bytes at 300 per line make 100 lines,
    // and the incomplete last one is dropped.
    const int lines = bpl > 0 ? int(data.size() / size_t(bpl)) : 0;
    if (width <= 0 || lines <= 0) {
        f.status = SANE_STATUS_IO_ERROR;
        return f;
    }
    QImage image;
    if (p.format == SANE_FRAME_GRAY && p.depth == 1) {
        image = QImage(width, lines, QImage::Format_Mono);
        image.setColorTable({0xffffffffu, 0xff000000u});  // SANE's 1 is black
        // Rows are copied one by one because QImage pads its lines to 4 bytes and the scanner may
        // pad differently. A width of 10 pixels takes (10 + 7) / 8 = 2 bytes.
        for (int y = 0; y < lines; ++y)
            std::memcpy(image.scanLine(y), data.data() + size_t(y) * bpl, size_t((width + 7) / 8));
    } else if (p.format == SANE_FRAME_GRAY) {
        image = QImage(width, lines, QImage::Format_Grayscale8);
        const int step = p.depth == 16 ? 2 : 1;  // 16-bit samples in host order: the high byte
        for (int y = 0; y < lines; ++y) {
            const unsigned char* in = data.data() + size_t(y) * bpl;
            uchar* out = image.scanLine(y);
            if (step == 1)
                std::memcpy(out, in, size_t(width));
            else
                for (int x = 0; x < width; ++x)
                    out[x] = in[x * 2 + 1];
        }
    } else {
        image = QImage(width, lines, QImage::Format_RGB888);
        const int step = p.depth == 16 ? 2 : 1;
        for (int y = 0; y < lines; ++y) {
            const unsigned char* in = data.data() + size_t(y) * bpl;
            uchar* out = image.scanLine(y);
            // Both sides store red, green and blue in that order, so an 8-bit row is copied whole:
            // 100 pixels are 300 bytes.
            if (step == 1)
                std::memcpy(out, in, size_t(width) * 3);
            else
                for (int x = 0; x < width * 3; ++x)
                    out[x] = in[x * 2 + 1];
        }
    }
    f.image = image;
    return f;
}

// Tells the three formats made by readFrame() apart; anything that is neither mono nor 8-bit gray
// counts as RGB.
int pageTypeOf(const QImage& image)
{
    if (image.format() == QImage::Format_Mono)
        return kPageBlackWhite;
    return image.format() == QImage::Format_Grayscale8 ? kPageGray8 : kPageRgb24;
}

// Group 4 encodes only two-level pictures, so gray and colour pages take LZW.
int compressionOf(int pageType) { return pageType == kPageBlackWhite ? kCompressGroup4 : kCompressLzw; }

// Source names are free text chosen by the SANE backend, hence the search for a part of the name.
// "Automatic Document Feeder" and "ADF Duplex" match, "Flatbed" and an empty source do not.
bool isFeeder(const QString& source)
{
    return source.contains(QLatin1String("Feeder"), Qt::CaseInsensitive)
           || source.contains(QLatin1String("ADF"), Qt::CaseInsensitive);
}

}  // namespace

// A non-null handle belongs to the device named here. The listed flag tells "not asked yet" from
// "asked and nothing found".
struct SaneScanner::State {
    bool initialised = false;
    QStringList devices;
    bool listed = false;
    QString device;
    SANE_Handle handle = nullptr;
};

SaneScanner::SaneScanner() : m(std::make_unique<State>())
{
    SANE_Int version = 0;
    m->initialised = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
}

SaneScanner::~SaneScanner()
{
    // The handle has to be closed before sane_exit(), after which no SANE handle may be used.
    if (m->handle)
        sane_close(m->handle);
    if (m->initialised)
        sane_exit();
}

QStringList SaneScanner::devices()
{
    if (!m->initialised)
        return {};
    if (!m->listed) {
        // The list and its strings belong to SANE, so the names are copied. Only local devices are
        // asked for, and the answer is kept for the life of the object, even when it is empty.
        const SANE_Device** list = nullptr;
        if (sane_get_devices(&list, SANE_TRUE) == SANE_STATUS_GOOD && list)
            for (int i = 0; list[i]; ++i)
                m->devices << QString::fromLocal8Bit(list[i]->name);
        m->listed = true;
    }
    return m->devices;
}

QString SaneScanner::device()
{
    // The first listed device is the default. With an empty list value(0) gives an empty string,
    // which open() treats as a failure.
    if (m->device.isEmpty())
        m->device = devices().value(0);
    return m->device;
}

void SaneScanner::setDevice(const QString& name)
{
    if (name == m->device)
        return;
    // The open handle belongs to the previous device and must not outlive the change of name. The
    // new name is not checked until open() uses it.
    if (m->handle)
        sane_close(m->handle);
    m->handle = nullptr;
    m->device = name;
}

bool SaneScanner::open()
{
    if (m->handle)
        return true;
    const QString name = device();
    if (name.isEmpty())
        return false;
    return sane_open(name.toLocal8Bit().constData(), &m->handle) == SANE_STATUS_GOOD;
}

QList<ScanOption> SaneScanner::options()
{
    QList<ScanOption> out;
    if (!open())
        return out;
    SANE_Int count = 0;
    // Option 0 holds the number of options, itself included. A count of 5 means that options 1 to
    // 4 follow.
    if (sane_control_option(m->handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
        return out;
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(m->handle, i);
        if (!d || !SANE_OPTION_IS_ACTIVE(d->cap))
            continue;
        ScanOption o;
        o.name = QString::fromLatin1(d->name ? d->name : "");
        o.title = QString::fromLocal8Bit(d->title ? d->title : "");
        o.settable = SANE_OPTION_IS_SETTABLE(d->cap);
        // The extra zero byte ends a string value that fills its whole size. A 4-byte option gets
        // 9 bytes here.
        std::vector<char> value(size_t(qMax<SANE_Int>(d->size, 8)) + 1, 0);
        const bool readable = d->type != SANE_TYPE_BUTTON && d->type != SANE_TYPE_GROUP
                              && sane_control_option(m->handle, i, SANE_ACTION_GET_VALUE, value.data(), nullptr)
                                     == SANE_STATUS_GOOD;
        switch (d->type) {
        case SANE_TYPE_BOOL:
            o.kind = ScanOption::Bool;
            if (readable)
                o.value = *reinterpret_cast<SANE_Bool*>(value.data()) != 0;
            break;
        case SANE_TYPE_INT:
        case SANE_TYPE_FIXED: {
            o.kind = d->type == SANE_TYPE_INT ? ScanOption::Int : ScanOption::Fixed;
            // SANE_Fixed has 16 fraction bits, so the word 0x00018000 becomes 1.5.
            auto number = [&](SANE_Word w) { return d->type == SANE_TYPE_INT ? double(w) : SANE_UNFIX(w); };
            if (readable && d->size == SANE_Int(sizeof(SANE_Word)))
                o.value = number(*reinterpret_cast<SANE_Word*>(value.data()));
            else
                o.settable = false;  // lists of numbers are left to their defaults
            if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
                o.hasRange = true;
                o.minimum = number(d->constraint.range->min);
                o.maximum = number(d->constraint.range->max);
                o.step = number(d->constraint.range->quant);
            } else if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
                // The first word of the list is its length: {3, 100, 200, 300} gives 100, 200 and
                // 300.
                for (SANE_Int k = 1; k <= d->constraint.word_list[0]; ++k)
                    o.values << number(d->constraint.word_list[k]);
            }
            break;
        }
        case SANE_TYPE_STRING:
            o.kind = ScanOption::Text;
            if (readable)
                o.value = QString::fromLocal8Bit(value.data());
            if (d->constraint_type == SANE_CONSTRAINT_STRING_LIST)
                for (int k = 0; d->constraint.string_list[k]; ++k)
                    o.choices << QString::fromLocal8Bit(d->constraint.string_list[k]);
            break;
        case SANE_TYPE_BUTTON: o.kind = ScanOption::Button; break;
        case SANE_TYPE_GROUP: o.kind = ScanOption::Group; o.settable = false; break;
        }
        out << o;
    }
    return out;
}

// Finds the option by name and converts the value to the option's own type. An unknown, inactive
// or read-only option gives false. The device may round a value, which is not reported here;
// options() shows the value in force.
bool SaneScanner::setOption(const QString& name, const QVariant& value)
{
    if (!open())
        return false;
    SANE_Int count = 0;
    if (sane_control_option(m->handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
        return false;
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(m->handle, i);
        if (!d || !d->name || name != QLatin1String(d->name))
            continue;
        if (!SANE_OPTION_IS_SETTABLE(d->cap) || !SANE_OPTION_IS_ACTIVE(d->cap))
            return false;
        SANE_Status status = SANE_STATUS_INVAL;
        switch (d->type) {
        case SANE_TYPE_BOOL: {
            SANE_Bool b = value.toBool() ? SANE_TRUE : SANE_FALSE;
            status = sane_control_option(m->handle, i, SANE_ACTION_SET_VALUE, &b, nullptr);
            break;
        }
        case SANE_TYPE_INT:
        case SANE_TYPE_FIXED: {
            // Lists of numbers are refused, in line with options(), which marks them as not
            // settable.
            if (d->size != SANE_Int(sizeof(SANE_Word)))
                return false;
            SANE_Word w = d->type == SANE_TYPE_INT ? SANE_Word(value.toInt()) : SANE_FIX(value.toDouble());
            status = sane_control_option(m->handle, i, SANE_ACTION_SET_VALUE, &w, nullptr);
            break;
        }
        case SANE_TYPE_STRING: {
            QByteArray text = value.toString().toLocal8Bit();
            // The backend may use all d->size bytes of the buffer, so it is never smaller than
            // that, even for a short text. "Gray" in a 32-byte option gets 32 bytes, the rest
            // zero.
            std::vector<char> buffer(size_t(qMax<SANE_Int>(d->size, SANE_Int(text.size()) + 1)), 0);
            std::memcpy(buffer.data(), text.constData(), size_t(qMin<qsizetype>(text.size(), buffer.size() - 1)));
            status = sane_control_option(m->handle, i, SANE_ACTION_SET_VALUE, buffer.data(), nullptr);
            break;
        }
        case SANE_TYPE_BUTTON:
            status = sane_control_option(m->handle, i, SANE_ACTION_SET_VALUE, nullptr, nullptr);
            break;
        default: return false;
        }
        return status == SANE_STATUS_GOOD;
    }
    return false;
}

ScanOutcome SaneScanner::scanToFiles(const QString& filesTemplate, bool multiPage, const std::atomic<bool>* cancel)
{
    ScanOutcome out;
    if (!open()) {
        out.failed = true;
        out.status = QStringLiteral("the scanner cannot be opened");
        return out;
    }
    QString source;
    // Used for the TIFF files when the device has no readable resolution option.
    double dpi = 200;
    for (const ScanOption& o : options()) {
        if (o.name == QLatin1String(SANE_NAME_SCAN_SOURCE))
            source = o.value.toString();
        else if (o.name == QLatin1String(SANE_NAME_SCAN_RESOLUTION) && o.value.toDouble() > 0)
            dpi = o.value.toDouble();
    }
    const bool feeder = isFeeder(source);
    std::vector<QImage> pages;
    // Each page file is written beside the reading of the next frame.
    std::vector<std::pair<QString, std::future<bool>>> writes;
    for (;;) {
        const SANE_Status started = sane_start(m->handle);
        if (started != SANE_STATUS_GOOD) {
            if (started != SANE_STATUS_NO_DOCS || pages.empty())
                out.status = statusText(started);
            // An empty feeder is the normal end: after three sheets the fourth sane_start()
            // reports no documents and the scan has not failed. Other errors end it as failed, but
            // pages read before are still written.
            out.failed = started != SANE_STATUS_NO_DOCS;
            break;
        }
        Frame f = readFrame(m->handle, cancel);
        if (f.status != SANE_STATUS_GOOD) {
            out.status = statusText(f.status);
            out.failed = true;
            break;
        }
        pages.push_back(f.image);
        if (!multiPage) {
            const QString file = filesTemplate + QString::number(writes.size()) + QStringLiteral(".tif");
            QImage frame = f.image;
            // The task gets its own copies of the name, image and resolution, because the loop
            // goes on while it runs. Copying a QImage only shares its pixels.
            writes.emplace_back(file, std::async(std::launch::async, [file, frame, dpi] {
                                    const int type = pageTypeOf(frame);
                                    return WriteTiffPages(file, {frame}, type, compressionOf(type), dpi);
                                }));
            pages.clear();
        }
        ++out.pages;
        if (!feeder)
            break;
    }
    // SANE wants this call after the last frame even when nothing was cancelled; it ends the scan
    // on the device.
    sane_cancel(m->handle);
    // get() waits for each writer, so the files are complete on return and listed in scan order. A
    // file that could not be written is left out.
    for (auto& [file, written] : writes)
        if (written.get())
            out.files << file;
    // Each scan opens the device afresh, as a new document: a feeder counts its sheets from it.
    sane_close(m->handle);
    m->handle = nullptr;
    if (multiPage && !pages.empty()) {
        const QString file = filesTemplate + QStringLiteral("0.tif");
        // The whole document gets one type, the richest found: black and white pages with one gray
        // page among them are stored as gray. This relies on the constants rising from black and
        // white to RGB.
        int type = kPageBlackWhite;
        for (const QImage& page : pages)
            type = qMax(type, pageTypeOf(page));
        if (WriteTiffPages(file, pages, type, compressionOf(type), dpi))
            out.files << file;
    }
    return out;
}

}  // namespace pelor
