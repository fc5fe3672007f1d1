#include "platform/pictures/jpeg_decode.h"

#include "platform/numbers/errors.h"

#include <QSysInfo>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <csetjmp>
#include <cstddef>
#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>
#include <jerror.h>

namespace jpeg {
namespace {

std::atomic<std::uint64_t> decoderRuns{0};

enum class Layout { Complete, NotJpeg, Truncated, Malformed, TooManyScans };

// What the decoding of a stream costs, in nanoseconds of a 2.6 GHz x86-64 core running
// libjpeg-turbo 2.1, fitted to picture_bench's largest pictures (RGB and CMYK, baseline,
// progressive and arithmetic-coded, noise and many scans) to within a tenth:
//   the inverse transform, upsampling and colour conversion of every block of 64 samples;
constexpr std::int64_t NanosecondsPerBlock = 102;
//   one pass over a block in each scan that covers its component (a progressive picture's scans
//   each pass over the blocks again, even when they hold no data for them);
constexpr std::int64_t NanosecondsPerBlockInScan = 5;
//   every byte of entropy-coded data, by the frame's coding.
constexpr std::int64_t NanosecondsPerSequentialHuffmanByte = 7;
constexpr std::int64_t NanosecondsPerProgressiveHuffmanByte = 27;
constexpr std::int64_t NanosecondsPerArithmeticByte = 100;

// A component of the frame: its identifier and its blocks.
struct Component {
    int id = -1;
    std::int64_t blocks = 0;
};

// What the walk over the stream found: the size the first frame header states, its components,
// the scans, and what decoding them all would cost.
struct Outline {
    std::int64_t width = 0;
    std::int64_t height = 0;
    int scans = 0;
    unsigned char frameMarker = 0;
    Component components[4];
    int componentCount = 0;
    std::int64_t cost = 0;
};

std::int64_t nanosecondsPerByte(unsigned char frameMarker)
{
    // SOF9 … SOF15 are arithmetic-coded; SOF2, SOF6, SOF10 and SOF14 progressive.
    if (frameMarker >= 0xC9)
        return NanosecondsPerArithmeticByte;
    return (frameMarker & 0x03) == 0x02 ? NanosecondsPerProgressiveHuffmanByte
                                        : NanosecondsPerSequentialHuffmanByte;
}

std::int64_t ceilDiv(std::int64_t a, std::int64_t b)
{
    return (a + b - 1) / b;
}

// Reads the frame header's components (at most four count; the decoder refuses more) and adds
// the cost of their blocks' transforms.
void readFrame(const unsigned char *header, std::size_t length, Outline &outline)
{
    const int count = std::min(int(header[7]), int(std::size(outline.components)));
    int hMax = 1;
    int vMax = 1;
    for (int c = 0; c < count && 8 + 3 * std::size_t(c) + 2 < length; ++c) {
        hMax = std::max(hMax, header[9 + 3 * c] >> 4);
        vMax = std::max(vMax, header[9 + 3 * c] & 0x0F);
    }
    for (int c = 0; c < count && 8 + 3 * std::size_t(c) + 2 < length; ++c) {
        const int h = std::max(1, header[9 + 3 * c] >> 4);
        const int v = std::max(1, header[9 + 3 * c] & 0x0F);
        Component &component = outline.components[outline.componentCount++];
        component.id = header[8 + 3 * c];
        component.blocks = ceilDiv(ceilDiv(outline.width * h, hMax), 8)
                           * ceilDiv(ceilDiv(outline.height * v, vMax), 8);
        outline.cost += component.blocks * NanosecondsPerBlock;
    }
}

// Adds the cost of one scan: a pass over the blocks of the components it names, and its data.
void addScan(const unsigned char *header, std::size_t length, std::size_t dataBytes, Outline &outline)
{
    const int count = length > 2 ? header[2] : 0;
    for (int s = 0; s < count && 3 + 2 * std::size_t(s) < length; ++s)
        for (int c = 0; c < outline.componentCount; ++c)
            if (outline.components[c].id == header[3 + 2 * s])
                outline.cost += outline.components[c].blocks * NanosecondsPerBlockInScan;
    outline.cost += std::int64_t(dataBytes) * nanosecondsPerByte(outline.frameMarker);
}

bool isStandaloneMarker(unsigned char marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

bool isFrameMarker(unsigned char marker)
{
    // SOF0 … SOF15 without DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the marker segments and entropy-coded scans up to the end marker. It tells a stream cut
// short from a broken one, and counts the scans before the decoder spends time on any of them.
Layout walk(const unsigned char *data, std::size_t size, Outline &outline)
{
    if (size < 2 || data[0] != 0xFF || data[1] != 0xD8)
        return Layout::NotJpeg;
    bool sawFrame = false;
    std::size_t pos = 2;
    for (;;) {
        // Stray bytes before a marker are skipped as the decoder skips them: anything up to an
        // FF, any run of FF, and an FF 00 pair, which stands for no marker. The decoder warns
        // of them, but they hold no picture data, so the stream is still whole.
        for (;;) {
            while (pos < size && data[pos] != 0xFF)
                ++pos;
            while (pos < size && data[pos] == 0xFF)
                ++pos;
            if (pos >= size || data[pos] != 0x00)
                break;
            ++pos;
        }
        if (pos >= size)
            return Layout::Truncated;
        const unsigned char marker = data[pos++];
        if (marker == 0xD9)
            return sawFrame && outline.scans > 0 ? Layout::Complete : Layout::Malformed;
        if (marker == 0xD8)
            return Layout::Malformed;
        if (isStandaloneMarker(marker))
            continue;
        if (size - pos < 2)
            return Layout::Truncated;
        const std::size_t length = (std::size_t(data[pos]) << 8) | data[pos + 1];
        if (length < 2)
            return Layout::Malformed;
        if (size - pos < length)
            return Layout::Truncated;
        if (isFrameMarker(marker) && !sawFrame) {
            if (length < 8)
                return Layout::Malformed;
            outline.height = (std::int64_t(data[pos + 3]) << 8) | data[pos + 4];
            outline.width = (std::int64_t(data[pos + 5]) << 8) | data[pos + 6];
            outline.frameMarker = marker;
            readFrame(data + pos, length, outline);
            sawFrame = true;
        }
        const unsigned char *segmentStart = data + pos;
        pos += length;
        if (marker != 0xDA)
            continue;
        if (!sawFrame)
            return Layout::Malformed;
        if (++outline.scans > MaxScans)
            return Layout::TooManyScans;
        const std::size_t scanData = pos;
        // Entropy-coded data runs to the next marker other than a stuffed zero or a restart.
        for (;;) {
            if (pos >= size)
                return Layout::Truncated;
            if (data[pos] != 0xFF) {
                ++pos;
                continue;
            }
            if (size - pos < 2)
                return Layout::Truncated;
            const unsigned char next = data[pos + 1];
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
                pos += 2;
                continue;
            }
            if (next == 0xFF) {
                ++pos;
                continue;
            }
            break;  // a marker: the outer loop reads it
        }
        addScan(segmentStart, length, pos - scanData, outline);
    }
}

// Nanoseconds as seconds with one decimal, written with a comma.
std::string tenths(std::int64_t nanoseconds)
{
    const std::int64_t t = (nanoseconds + 50'000'000) / 100'000'000;
    return std::to_string(t / 10) + "," + std::to_string(t % 10);
}

[[noreturn]] void refuse(const std::string &quotedName, const std::string &why)
{
    throw EInvalidGraphic("Рисунок JPEG " + quotedName + " " + why);
}

// Warnings of the decoder that lose no picture data. The decoder skips stray bytes before a
// marker (as the walk above does) and tells of an unknown JFIF version; the picture decodes
// whole either way, and Qt's own reader shows such files.
bool losesNoData(int warning)
{
    return warning == JWRN_EXTRANEOUS_DATA || warning == JWRN_JFIF_MAJOR;
}
// Every other warning means that something is missing or guessed and is refused:
//   JWRN_JPEG_EOF          the stream ends early; the decoder pads it with an end marker;
//   JWRN_HIT_MARKER        a scan's data ends before its blocks do; the rest is filled in;
//   JWRN_HUFF_BAD_CODE,
//   JWRN_ARITH_BAD_CODE    a corrupt entropy-coded stream; the rest of the scan is lost;
//   JWRN_MUST_RESYNC       a restart marker is missing or wrong; blocks are skipped;
//   JWRN_BOGUS_PROGRESSION,
//   JWRN_NOT_SEQUENTIAL    scans that do not fit together; coefficients are left out;
//   JWRN_ADOBE_XFORM       an unknown colour transform; the colours are a guess;
//   JWRN_BOGUS_ICC         a broken colour profile;
//   JWRN_TOO_MUCH_DATA     never raised here (the program reads no more lines than there are).

// The decoder's error manager: an error, or a warning that loses data, ends the decoding with a
// jump back to decodeStream(); trace messages are ignored.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf exit;
    int code = 0;
};

[[noreturn]] void leaveWith(j_common_ptr decoder, int code)
{
    auto *manager = reinterpret_cast<ErrorManager *>(decoder->err);
    manager->code = code;
    std::longjmp(manager->exit, 1);
}

[[noreturn]] void leave(j_common_ptr decoder)
{
    leaveWith(decoder, decoder->err->msg_code);
}

void onMessage(j_common_ptr decoder, int level)
{
    if (level < 0 && !losesNoData(decoder->err->msg_code))
        leave(decoder);
}

void onNothing(j_common_ptr) {}

// The decoder's own guard beside the walk's count of scans.
void onProgress(j_common_ptr decoder)
{
    auto *stream = reinterpret_cast<j_decompress_ptr>(decoder);
    if (stream->input_scan_number > MaxScans)
        leaveWith(decoder, 0);
}

enum class Outcome { Decoded, BadHeader, OutOfMemory, Corrupt };

// Adobe's CMYK as print workflows store it, each ink inverted (255 is no ink), converted to RGB
// as Qt's own reader converts it: every colour scaled by the inverted black.
void cmykToRgb(const JSAMPLE *cmyk, QRgb *rgb, JDIMENSION width)
{
    for (JDIMENSION i = 0; i < width; ++i, cmyk += 4) {
        const int k = cmyk[3];
        rgb[i] = qRgb(k * cmyk[0] / 255, k * cmyk[1] / 255, k * cmyk[2] / 255);
    }
}

// Decodes into `image`, already made at the size of the walk's frame. Between the setjmp and the
// end nothing here owns a resource: the decoder's memory is freed by jpeg_destroy_decompress in
// Decode, whichever way this ends.
Outcome decodeStream(jpeg_decompress_struct &stream, ErrorManager &errors, jpeg_progress_mgr &progress,
                     const unsigned char *data, std::size_t size, const Outline &frame,
                     unsigned int scaleDenom, QImage &image)
{
    if (setjmp(errors.exit) != 0)
        return errors.code == JERR_OUT_OF_MEMORY ? Outcome::OutOfMemory : Outcome::Corrupt;
    jpeg_create_decompress(&stream);  // clears every field but the error manager
    stream.progress = &progress;
    jpeg_mem_src(&stream, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&stream, TRUE) != JPEG_HEADER_OK || stream.image_width != frame.width
        || stream.image_height != frame.height)
        return Outcome::BadHeader;
    stream.scale_num = 1;
    stream.scale_denom = scaleDenom;
    const bool cmyk = stream.jpeg_color_space == JCS_CMYK || stream.jpeg_color_space == JCS_YCCK;
    // Format_RGB32 keeps a pixel as the 32-bit value 0xffRRGGBB; the decoder fills the fourth
    // byte with 0xff.
    stream.out_color_space = cmyk                                            ? JCS_CMYK
                             : QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX
                                                                             : JCS_EXT_XRGB;
    jpeg_start_decompress(&stream);
    if (stream.output_width != JDIMENSION(image.width())
        || stream.output_height != JDIMENSION(image.height()))
        return Outcome::BadHeader;
    JSAMPARRAY cmykRow = cmyk ? (*stream.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&stream),
                                                            JPOOL_IMAGE, stream.output_width * 4, 1)
                              : nullptr;
    while (stream.output_scanline < stream.output_height) {
        uchar *line = image.scanLine(int(stream.output_scanline));
        JSAMPROW row = cmyk ? cmykRow[0] : line;
        if (jpeg_read_scanlines(&stream, &row, 1) != 1)
            return Outcome::Corrupt;
        if (cmyk)
            cmykToRgb(row, reinterpret_cast<QRgb *>(line), stream.output_width);
    }
    // Reads on to the end marker, so a broken scan after the last line is still seen.
    jpeg_finish_decompress(&stream);
    return Outcome::Decoded;
}

}  // namespace

namespace {

// Walks the stream and checks the size its frame header states; raises every error that can be
// told without decoding.
Outline inspect(const QByteArray &bytes, const std::string &quotedName)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    Outline outline;
    switch (walk(data, std::size_t(bytes.size()), outline)) {
    case Layout::Complete: break;
    case Layout::NotJpeg: throw EInvalidGraphic("Файл " + quotedName + " не является рисунком JPEG");
    case Layout::Truncated: refuse(quotedName, "повреждён: файл обрывается раньше конца рисунка");
    case Layout::Malformed: refuse(quotedName, "повреждён: нарушена структура файла");
    case Layout::TooManyScans:
        refuse(quotedName, "отклонён: в нём больше " + std::to_string(MaxScans)
                               + " сканов, раскрывать его пришлось бы слишком долго");
    }

    if (outline.width == 0 || outline.height == 0)
        refuse(quotedName, "повреждён: в заголовке нет размеров рисунка");
    if (outline.width * outline.height * 4 > MaxDecodedBytes)
        refuse(quotedName, "слишком велик: " + std::to_string(outline.width) + " × "
                               + std::to_string(outline.height) + " точек, для раскрытия нужно больше "
                               + std::to_string(MaxDecodedBytes >> 20) + " МиБ памяти");
    if (outline.cost > MaxDecodeNanoseconds)
        refuse(quotedName,
               "отклонён: раскрывать его пришлось бы слишком долго, около " + tenths(outline.cost) + " с");
    return outline;
}

// Decodes the stream at its own size, or at an eighth of it (`scaleDenom` 8), raising the same
// errors either way; `frame` is the size the header states.
QImage decode(const QByteArray &bytes, const std::string &quotedName, unsigned int scaleDenom, Outline &frame)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto size = std::size_t(bytes.size());
    // The size is checked from the header before anything is decoded.
    const Outline outline = inspect(bytes, quotedName);

    frame = outline;
    // libjpeg rounds a scaled size up: ceil(size / scaleDenom).
    QImage image(int((outline.width + scaleDenom - 1) / scaleDenom),
                 int((outline.height + scaleDenom - 1) / scaleDenom), QImage::Format_RGB32);
    if (image.isNull())
        refuse(quotedName, "не удаётся раскрыть: не хватает памяти");

    jpeg_decompress_struct stream{};
    ErrorManager errors;
    stream.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = leave;
    errors.base.emit_message = onMessage;
    errors.base.output_message = onNothing;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = onProgress;
    decoderRuns.fetch_add(1, std::memory_order_relaxed);
    const Outcome outcome = decodeStream(stream, errors, progress, data, size, outline, scaleDenom, image);
    jpeg_destroy_decompress(&stream);
    switch (outcome) {
    case Outcome::Decoded: return image;
    case Outcome::BadHeader: refuse(quotedName, "повреждён: заголовок рисунка не читается");
    case Outcome::OutOfMemory: refuse(quotedName, "не удаётся раскрыть: не хватает памяти");
    case Outcome::Corrupt: break;
    }
    refuse(quotedName, "повреждён: данные рисунка неполны или искажены");
}

}  // namespace

QImage Decode(const QByteArray &bytes, const std::string &quotedName)
{
    Outline frame;
    return decode(bytes, quotedName, 1, frame);
}

Header Inspect(const QByteArray &bytes, const std::string &quotedName)
{
    const Outline outline = inspect(bytes, quotedName);
    return {QSize(int(outline.width), int(outline.height)), outline.cost};
}

QSize Check(const QByteArray &bytes, const std::string &quotedName)
{
    // At an eighth of the size the decoder still reads every coded bit of the stream, so it
    // meets every flaw it warns of, but keeps only each block's mean colour.
    Outline frame;
    decode(bytes, quotedName, 8, frame);
    return QSize(int(frame.width), int(frame.height));
}

std::uint64_t DecoderRuns()
{
    return decoderRuns.load(std::memory_order_relaxed);
}

}  // namespace jpeg
