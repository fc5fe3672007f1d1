#pragma once
// JPEG streams crafted the way a damaged or hostile file would be, and files of other types than
// a regular file, made under a given name.

#include <QByteArray>
#include <QString>

// The stream cut in half, with the end marker FF D9 put back after the cut.
QByteArray CutInHalfWithEndMarker(const QByteArray &jpeg);

// A progressive grey picture of side × side pixels (a multiple of 8) whose every block is mid
// grey: one DC scan, then `acScans` scans of the AC coefficients, each one a run of empty blocks.
// The repeated scans are valid and draw no warning from the decoder, but each is one more pass
// over every block.
QByteArray ProgressiveWithRepeatedScans(int acScans, int side = 4096);

// Files that are not regular files: each raises std::runtime_error when it cannot be made.
void MakeFifo(const QString &fileName);
void MakeSocket(const QString &fileName);  // bound and listening until the process ends
void MakeSymlink(const QString &target, const QString &fileName);
