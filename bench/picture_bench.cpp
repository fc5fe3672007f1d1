// The longest a formula picture that passes the file size limit keeps the window waiting: the
// largest pictures that are accepted, and the crafted ones that are refused, loaded from disk.

#include "platform/errors.h"
#include "platform/jpeg_decode.h"
#include "platform/picture.h"
#include "tests/formula_sheet/crafted_jpegs.h"
#include "tests/formula_sheet/test_pictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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

void load(benchmark::State &state, const std::function<QByteArray()> &make, bool accepted)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("matematic1.jpg");
    const QByteArray bytes = make();
    WriteBytes(file, bytes);
    state.counters["file_bytes"] = double(bytes.size());
    for (auto _ : state) {
        TPicture picture;
        try {
            picture.LoadFromFile(file);
            if (!accepted)
                state.SkipWithError("loaded a file that is to be refused");
        } catch (const Exception &) {
            if (accepted)
                state.SkipWithError("refused a file that is to load");
        }
        benchmark::DoNotOptimize(picture.Graphic().constBits());
    }
}

// 4096 × 4096, baseline, from an image with some structure.
BENCHMARK_CAPTURE(load, baseline_4096, [] { return MakeJpeg(QSize(4096, 4096)); }, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, progressive_4096, [] { return MakeJpeg(QSize(4096, 4096), Qt::red, true); }, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, noise_baseline_4096, [] { return noise(false); }, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, noise_progressive_4096, [] { return noise(true); }, true)
    ->Unit(benchmark::kMillisecond);
// An 18-megapixel photo, and the largest picture accepted, 8192 × 8192 (256 MiB decoded); as
// noise, at the highest quality that still fits the 64 MiB file limit.
BENCHMARK_CAPTURE(load, photo_5184x3456, [] { return MakeJpeg(QSize(5184, 3456)); }, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, baseline_8192, [] { return MakeJpeg(QSize(8192, 8192)); }, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, progressive_8192, [] { return MakeJpeg(QSize(8192, 8192), Qt::red, true); }, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, noise_baseline_8192, [] { return noise(false, 8192, 90); }, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, noise_progressive_8192, [] { return noise(true, 8192, 90); }, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, most_scans_8192, [] { return ProgressiveWithRepeatedScans(jpeg::MaxScans - 1, 8192); }, true)
    ->Unit(benchmark::kMillisecond);
// As many scans as are accepted, each a pass over all 262 144 blocks.
BENCHMARK_CAPTURE(load, most_scans_4096, [] { return ProgressiveWithRepeatedScans(jpeg::MaxScans - 1); }, true)
    ->Unit(benchmark::kMillisecond);
// Refused before decoding: one scan too many, and 50 000 scans (1.3 MB).
BENCHMARK_CAPTURE(load, one_scan_too_many_4096, [] { return ProgressiveWithRepeatedScans(jpeg::MaxScans); }, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, bomb_50000_scans_4096, [] { return ProgressiveWithRepeatedScans(50000); }, false)
    ->Unit(benchmark::kMillisecond);
// A baseline picture whose frame says 4096 × 4096 but whose data ends after a few blocks.
BENCHMARK_CAPTURE(load, short_data_4096, [] { return WithFrameSize(MakeJpeg(QSize(64, 64)), 4096, 4096); }, false)
    ->Unit(benchmark::kMillisecond);
// A file just under the size limit: a small picture followed by 64 MiB less a byte of padding,
// which the decoder never reads.
BENCHMARK_CAPTURE(load, largest_file, [] {
    QByteArray bytes = MakeJpeg(QSize(64, 64));
    bytes += QByteArray(int(TPicture::MaxFileBytes) - int(bytes.size()), '\0');
    return bytes;
}, true)->Unit(benchmark::kMillisecond);

}  // namespace
