#pragma once
// JPEG streams crafted the way a damaged or hostile file would be, and files of other types than
// a regular file, made under a given name.

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>

// The stream cut in half, with the end marker FF D9 put back after the cut.
QByteArray CutInHalfWithEndMarker(const QByteArray &jpeg);

// A progressive grey picture of side × side pixels (a multiple of 8) whose every block is mid
// grey: one DC scan, then `acScans` scans of the AC coefficients, each one a run of empty blocks.
// The repeated scans are valid and draw no warning from the decoder, but each is one more pass
// over every block.
QByteArray ProgressiveWithRepeatedScans(int acScans, int side = 4096);

// The stream with `stray` inserted just before its end marker, or just after the first marker
// segment that follows the start marker: bytes that belong to no segment, which the decoder skips
// with the warning "Corrupt JPEG data: N extraneous bytes before marker".
QByteArray WithStrayBytesBeforeEnd(const QByteArray &jpeg, const QByteArray &stray);
QByteArray WithStrayBytesAfterFirstSegment(const QByteArray &jpeg, const QByteArray &stray);

// The stream with 32 bytes in the middle of its first scan's entropy-coded data overwritten by
// FF 00 pairs: a run of one-bits longer than any Huffman code, so the decoder meets a bad code and
// loses the rest of the scan.
QByteArray WithBadHuffmanCode(const QByteArray &jpeg);

// A baseline four-component JPEG of one flat colour, stored as Adobe's tools store CMYK: each ink
// inverted (255 is no ink), with an Adobe marker; `ycck` transforms it to YCCK as it is stored.
// `inverted` holds the stored C, M, Y, K bytes.
QByteArray MakeCmykJpeg(QSize size, const unsigned char (&inverted)[4], bool ycck);

// How a four-component JPEG is coded: baseline or progressive (the encoder's standard script),
// Huffman or arithmetic coding.
struct CmykCoding {
    bool ycck = false;
    bool progressive = false;
    bool arithmetic = false;
    int quality = 95;
};
// A four-component JPEG whose stored (inverted) C, M, Y, K bytes of row y are written by `fillRow`
// into its `row` of width × 4 bytes.
QByteArray MakeCmykJpeg(QSize size, const CmykCoding &coding,
                        const std::function<void(int y, unsigned char *row)> &fillRow);

// Files that are not regular files: each raises std::runtime_error when it cannot be made.
void MakeFifo(const QString &fileName);
void MakeSocket(const QString &fileName);  // bound and listening until the process ends
void MakeSymlink(const QString &target, const QString &fileName);
