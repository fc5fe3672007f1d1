// The longest a formula picture that passes the file size limit keeps the window waiting: the
// largest pictures that are accepted, and the crafted ones that are refused, loaded from disk on a
// screen of one device pixel a pixel and of two (argument "ratio"). At two the loader also looks
// for the sheet's picture at twice the resolution; the rows with one beside the sheet say so.
// Every accepted row is to stay under 2 s a load, the most a step between sheets may take.

#include "platform/numbers/errors.h"
#include "platform/pictures/jpeg_decode.h"
#include "platform/pictures/picture.h"
#include "tests/support/crafted_jpegs.h"
#include "tests/support/test_pictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace {

// Noise at the given quality: the most entropy-coded data a picture of that size holds
// (progressive: spread over the encoder's scans).
QByteArray noise(bool progressive, int side = 4096, int quality = 100)
{
    QImage image(side, side, QImage::Format_RGB32);
    QRandomGenerator random(13);
    for (int y = 0; y < image.height(); ++y)
        random.fillRange(reinterpret_cast<quint32 *>(image.scanLine(y)), image.width());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// A CMYK picture as a print workflow leaves a scanned sheet: smooth inks with grain of the given
// strength (0 … 255) on top, stored inverted as Adobe's tools store it.
QByteArray cmyk(QSize size, CmykCoding coding, int grain)
{
    std::uint32_t state = 13;
    return MakeCmykJpeg(size, coding, [&state, size, grain](int y, unsigned char *row) {
        for (int x = 0; x < size.width(); ++x) {
            const int smooth[4] = {x * 255 / size.width(), y * 255 / size.height(), (x + y) / 16 % 256, 40};
            for (int c = 0; c < 4; ++c) {
                state = state * 1664525u + 1013904223u;
                const int value = smooth[c] + int(state >> 24) * grain / 255 - grain / 2;
                row[x * 4 + c] = static_cast<unsigned char>(255 - std::clamp(value, 0, 255));
            }
        }
    });
}

CmykCoding coded(bool progressive, bool arithmetic, int quality = 95)
{
    CmykCoding coding;
    coding.progressive = progressive;
    coding.arithmetic = arithmetic;
    coding.quality = quality;
    return coding;
}

struct Sheet {
    std::function<QByteArray()> make;
    bool accepted = true;
    // The picture at twice the resolution beside it, if any.
    std::function<QByteArray()> makeDouble = {};
};

void load(benchmark::State &state, const Sheet &sheet)
{
    const qreal ratio = qreal(state.range(0));
    QTemporaryDir dir;
    const QString file = dir.filePath("matematic1.jpg");
    const QByteArray bytes = sheet.make();
    WriteBytes(file, bytes);
    state.counters["file_bytes"] = double(bytes.size());
    // The loader's own estimate of the decoding, which it refuses above jpeg::MaxDecodeNanoseconds.
    try {
        state.counters["estimate_ms"] = double(jpeg::Inspect(bytes, "").decodeNanoseconds) / 1e6;
    } catch (const Exception &) {
    }
    if (sheet.makeDouble) {
        const QByteArray sharp = sheet.makeDouble();
        WriteBytes(DoubleResolutionName(file), sharp);
        state.counters["2x_bytes"] = double(sharp.size());
    }
    const std::uint64_t runsBefore = jpeg::DecoderRuns();
    for (auto _ : state) {
        TPicture picture;
        try {
            picture.LoadFromFile(file, ratio);
            if (!sheet.accepted)
                state.SkipWithError("loaded a file that is to be refused");
        } catch (const Exception &) {
            if (!sheet.accepted)
                continue;
            state.SkipWithError("refused a file that is to load");
            break;
        }
        benchmark::DoNotOptimize(picture.Graphic().constBits());
    }
    // Passes of the decoder over a stream, per load: 1 for a sheet alone, 2 with its double.
    state.counters["decoder_runs"] = benchmark::Counter(double(jpeg::DecoderRuns() - runsBefore),
                                                        benchmark::Counter::kAvgIterations);
}

#define SHEET_ROW(name, ...)                                                                                 \
    BENCHMARK_CAPTURE(load, name, Sheet{__VA_ARGS__})                                                        \
        ->ArgName("ratio")                                                                                   \
        ->Arg(1)                                                                                             \
        ->Arg(2)                                                                                             \
        ->Unit(benchmark::kMillisecond)

// 4096 × 4096, baseline, from an image with some structure.
SHEET_ROW(baseline_4096, [] { return MakeJpeg(QSize(4096, 4096)); });
SHEET_ROW(progressive_4096, [] { return MakeJpeg(QSize(4096, 4096), Qt::red, true); });
SHEET_ROW(noise_baseline_4096, [] { return noise(false); });
SHEET_ROW(noise_progressive_4096, [] { return noise(true); });
// An 18-megapixel photo, and the largest picture accepted, 8192 × 8192 (256 MiB decoded); as
// noise, at the highest quality that still fits the 64 MiB file limit.
SHEET_ROW(photo_5184x3456, [] { return MakeJpeg(QSize(5184, 3456)); });
SHEET_ROW(baseline_8192, [] { return MakeJpeg(QSize(8192, 8192)); });
SHEET_ROW(progressive_8192, [] { return MakeJpeg(QSize(8192, 8192), Qt::red, true); });
SHEET_ROW(noise_baseline_8192, [] { return noise(false, 8192, 90); });
// Progressive noise of that size takes about 1.7 s and is refused: its estimate is above the limit.
SHEET_ROW(
    noise_progressive_8192, [] { return noise(true, 8192, 90); }, false);
SHEET_ROW(most_scans_8192, [] { return ProgressiveWithRepeatedScans(jpeg::MaxScans - 1, 8192); });
// As many scans as are accepted, each a pass over all 262 144 blocks.
SHEET_ROW(most_scans_4096, [] { return ProgressiveWithRepeatedScans(jpeg::MaxScans - 1); });
// 18-megapixel scans of a printed sheet in CMYK, the slowest kind to decode: four components at
// full resolution, progressive or arithmetic-coded. Arithmetic coding takes four times as long a
// byte as progressive Huffman coding: a fine-grained scan is refused, a smoother one loads.
SHEET_ROW(cmyk_progressive_5184x3456, [] { return cmyk(QSize(5184, 3456), coded(true, false), 96); });
SHEET_ROW(cmyk_arithmetic_5184x3456, [] { return cmyk(QSize(5184, 3456), coded(false, true), 8); });
SHEET_ROW(cmyk_progressive_arithmetic_5184x3456,
          [] { return cmyk(QSize(5184, 3456), coded(true, true), 8); });
SHEET_ROW(
    grainy_cmyk_arithmetic_5184x3456, [] { return cmyk(QSize(5184, 3456), coded(false, true), 96); }, false);

// With the sheet at twice the resolution beside it: at ratio 2 that one is decoded whole and the
// sheet itself is only checked, when both together stay within the time one picture may take;
// otherwise the sheet alone is decoded.
SHEET_ROW(
    noise_progressive_4096_with_8192, [] { return noise(true, 4096, 75); }, true,
    [] { return noise(true, 8192, 70); });
SHEET_ROW(
    most_scans_4096_with_8192, [] { return ProgressiveWithRepeatedScans(jpeg::MaxScans - 1); }, true,
    [] { return ProgressiveWithRepeatedScans(jpeg::MaxScans - 1, 8192); });
SHEET_ROW(
    cmyk_4096_with_too_slow_8192, [] { return cmyk(QSize(4096, 4096), coded(true, false), 96); }, true,
    [] { return cmyk(QSize(8192, 8192), coded(true, false, 80), 16); });
// A picture at twice the resolution that is not twice the size: refused from its header, so at
// ratio 2 the sheet costs what it costs at ratio 1.
SHEET_ROW(
    photo_5184x3456_with_wrong_8192, [] { return MakeJpeg(QSize(5184, 3456)); }, true,
    [] { return noise(true, 8192, 90); });

// Refused before decoding: one scan too many, and 50 000 scans (1.3 MB).
SHEET_ROW(
    one_scan_too_many_4096, [] { return ProgressiveWithRepeatedScans(jpeg::MaxScans); }, false);
SHEET_ROW(
    bomb_50000_scans_4096, [] { return ProgressiveWithRepeatedScans(50000); }, false);
// A baseline picture whose frame says 4096 × 4096 but whose data ends after a few blocks.
SHEET_ROW(
    short_data_4096, [] { return WithFrameSize(MakeJpeg(QSize(64, 64)), 4096, 4096); }, false);
// A file just under the size limit: a small picture followed by 64 MiB less a byte of padding,
// which the decoder never reads.
SHEET_ROW(largest_file, [] {
    QByteArray bytes = MakeJpeg(QSize(64, 64));
    bytes += QByteArray(int(TPicture::MaxFileBytes) - int(bytes.size()), '\0');
    return bytes;
});

}  // namespace
