#pragma once
// Decoding of a whole JPEG stream held in memory. A stream is accepted only when every pixel of
// the picture is decoded from data the stream holds: the decoder would otherwise fill what is
// missing or broken with grey and call the result a picture. Irregularities that lose no picture
// data (stray bytes before a marker) are let through; see jpeg_decode.cpp for which are which.

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <cstdint>
#include <string>

namespace jpeg {

// Largest decoded picture accepted (32 bits a pixel), in bytes: Qt's own default allocation
// limit for a read picture since Qt 6.5, 256 MiB, that is 8192 × 8192 pixels.
constexpr std::int64_t MaxDecodedBytes = std::int64_t(256) << 20;
// Most scans accepted in one stream. Every scan of a progressive picture is one more pass over
// all of its blocks (about 2 ms for 4096 × 4096 pixels), and a baseline picture has at most four;
// the encoders' progressive scripts use ten or so.
constexpr int MaxScans = 100;

// Decodes `bytes` into a picture of 32 bits a pixel, or raises EInvalidGraphic whose Russian
// message names the file as `quotedName`. CMYK and YCCK pictures are converted to RGB.
QImage Decode(const QByteArray &bytes, const std::string &quotedName);

// Longest decoding accepted, as estimated from the stream's headers and the amount of its data
// before anything is decoded, in nanoseconds. With reading the file and showing the picture a
// step between formula sheets so stays under 2 s.
constexpr std::int64_t MaxDecodeNanoseconds = 1'600'000'000;

// What a stream's headers tell before it is decoded: the picture's size, and what decoding it
// would cost (nanoseconds, estimated).
struct Header {
    QSize size;
    std::int64_t decodeNanoseconds = 0;
};

// The checks Decode makes before it decodes anything (the stream's layout, its scans, its size,
// its cost): raises those errors, decodes nothing.
Header Inspect(const QByteArray &bytes, const std::string &quotedName);

// Checks `bytes` as Decode does, raising the same errors, and gives the picture's size, but keeps
// no picture: the whole stream is read, the pixels are made at an eighth of the size only.
QSize Check(const QByteArray &bytes, const std::string &quotedName);

// How many times the decoder has been run over a stream since the program started, by Decode
// and Check alike; a stream refused from its header is not counted. Tests and benchmarks see from
// it how often a picture is decoded.
std::uint64_t DecoderRuns();

}  // namespace jpeg
