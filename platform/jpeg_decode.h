#pragma once
// Decoding of a whole JPEG stream held in memory. Only a stream that decodes without a single
// warning of the decoder is accepted: the decoder would otherwise fill what is missing or broken
// with grey and call the result a picture.

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <cstdint>
#include <string>

namespace jpeg {

// Largest decoded picture accepted (32 bits a pixel), in bytes: 4096 × 4096 pixels.
constexpr std::int64_t MaxDecodedBytes = std::int64_t(64) << 20;
// Most scans accepted in one stream. Every scan of a progressive picture is one more pass over
// all of its blocks (about 2 ms for 4096 × 4096 pixels), and a baseline picture has at most four;
// the encoders' progressive scripts use ten or so.
constexpr int MaxScans = 100;

// Decodes `bytes` into a picture of 32 bits a pixel, or raises EInvalidGraphic whose Russian
// message names the file as `quotedName`.
QImage Decode(const QByteArray &bytes, const std::string &quotedName);

// Checks `bytes` as Decode does, raising the same errors, and gives the picture's size, but keeps
// no picture: the whole stream is read, the pixels are made at an eighth of the size only.
QSize Check(const QByteArray &bytes, const std::string &quotedName);

}  // namespace jpeg
