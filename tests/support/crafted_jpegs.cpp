/*
 * Makes awkward inputs for tests of picture reading: JPEG streams that are damaged, costly to
 * decode or coded in CMYK, and paths that are not regular files. The progressive stream is put
 * together by hand, with segment and bytes forming the marker segments and BitWriter the coded
 * data that follows a scan header. The functions that damage a stream return a changed copy, and
 * most first check that the bytes they rely on are there. CMYK pictures go through libjpeg, whose
 * errors leave by longjmp and become exceptions only after the encoder is destroyed.
 */
#include "tests/support/crafted_jpegs.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QByteArray segment(int marker, const QByteArray &body)
{
    // The length field counts its own two bytes but not the marker: a 65-byte body gives 67,
    // written 00 43. It has 16 bits, so a body can hold at most 65533 bytes.
    const int length = int(body.size()) + 2;
    QByteArray bytes;
    bytes.append(char(0xFF)).append(char(marker)).append(char(length >> 8)).append(char(length & 0xFF));
    return bytes + body;
}

// Entropy-coded bits, written most significant first; the last byte is padded with ones and
// every FF byte is followed by a stuffed zero.
class BitWriter {
public:
    // Writes the low `count` bits of `value`: put(5, 4) gives 0101, and a count of 0 writes
    // nothing, which the run code with n = 0 relies on.
    void put(unsigned value, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            putBit((value >> i) & 1u);
    }
    QByteArray finish()
    {
        // putBit sets the count back to 0 when a byte is full, which ends the loop; data that
        // already ends on a byte boundary gets no padding. Three zero bits become 1F.
        while (m_count != 0)
            putBit(1);
        return m_bytes;
    }

private:
    void putBit(unsigned bit)
    {
        m_byte = (m_byte << 1) | bit;
        if (++m_count < 8)
            return;
        m_bytes.append(char(m_byte));
        // Without the zero a decoder would take the FF and the byte after it for a marker.
        if (m_byte == 0xFF)
            m_bytes.append(char(0));
        m_byte = 0;
        m_count = 0;
    }
    QByteArray m_bytes;
    unsigned m_byte = 0;
    int m_count = 0;
};

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

}  // namespace

// The end marker closes the stream formally although half of the data is gone. An odd size rounds
// down: 101 bytes keep 50 and become 52.
QByteArray CutInHalfWithEndMarker(const QByteArray &jpeg)
{
    return jpeg.left(jpeg.size() / 2) + QByteArray::fromHex("FFD9");
}

QByteArray ProgressiveWithRepeatedScans(int acScans, int side)
{
    // `side` must be a multiple of 8, as partial blocks are not counted: 20 would give 4 blocks
    // where a decoder expects 9. It must also fit the frame header's 16 bits.
    const int blocks = (side / 8) * (side / 8);
    QByteArray jpeg = QByteArray::fromHex("FFD8");
    jpeg += segment(0xDB, QByteArray(1, 0) + QByteArray(64, 1));  // quantisation: all ones
    jpeg += segment(0xC2, bytes({8, side >> 8, side & 0xFF, side >> 8, side & 0xFF, 1, 1, 0x11, 0}));
    // DC table: one code "0", difference category 0. AC table: the fifteen runs of empty blocks
    // EOB0 … EOB14, each a 4-bit code (its number); EOBn is a run of 2^n blocks plus n bits.
    jpeg += segment(0xC4, bytes({0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00}));
    // 0x10 means AC table 0, and the sixteen counts after it put fifteen codes at length 4. Codes
    // are assigned in order, so EOBn gets the code n; 1111 stays unused, as JPEG reserves the code
    // of all ones.
    QByteArray acTable = bytes({0x10, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    for (int n = 0; n <= 14; ++n)
        acTable.append(char(n << 4));
    jpeg += segment(0xC4, acTable);

    BitWriter dc;
    // A zero difference needs no further bits, so a block costs one bit: 16384 blocks take 2048
    // bytes.
    for (int i = 0; i < blocks; ++i)
        dc.put(0, 1);
    // The band 0 to 0 makes this the DC scan, which a progressive stream must have before the AC
    // scans of a component.
    jpeg += segment(0xDA, bytes({1, 1, 0x00, 0, 0, 0x00})) + dc.finish();

    BitWriter ac;
    for (int left = blocks; left > 0;) {
        // 32767 is the longest run EOB14 can express: 2^14 plus the largest 14-bit number, 16383.
        const int run = std::min(left, 32767);
        // n is the exponent of the highest power of two within the run: for 100 blocks n is 6, and
        // the remainder 36 follows in six bits.
        const int n = std::bit_width(unsigned(run)) - 1;
        ac.put(unsigned(n), 4);
        ac.put(unsigned(run - (1 << n)), n);
        left -= run;
    }
    // The scan covers coefficients 1 to 63 of all blocks in very few bytes. With side 1024, 16384
    // blocks need 4 + 14 bits, so a scan is 13 bytes with its header, and each repeat sends the
    // decoder over the whole picture again.
    const QByteArray acScan = segment(0xDA, bytes({1, 1, 0x00, 1, 63, 0x00})) + ac.finish();
    for (int i = 0; i < acScans; ++i)
        jpeg += acScan;
    return jpeg + QByteArray::fromHex("FFD9");
}

QByteArray WithStrayBytesBeforeEnd(const QByteArray &jpeg, const QByteArray &stray)
{
    if (!jpeg.endsWith(QByteArray::fromHex("FFD9")))
        throw std::runtime_error("the stream does not end with its end marker");
    return jpeg.left(jpeg.size() - 2) + stray + QByteArray::fromHex("FFD9");
}

QByteArray WithStrayBytesAfterFirstSegment(const QByteArray &jpeg, const QByteArray &stray)
{
    // Six bytes are the least that hold the start marker, the segment's marker and its length.
    if (jpeg.size() < 6 || !jpeg.startsWith(QByteArray::fromHex("FFD8FF")))
        throw std::runtime_error("the stream does not start with a marker segment");
    const int length = (int(static_cast<unsigned char>(jpeg[4])) << 8) | static_cast<unsigned char>(jpeg[5]);
    // The length starts at offset 4 and counts itself, so a segment of length 16 ends at offset
    // 20.
    const int end = 4 + length;
    return jpeg.left(end) + stray + jpeg.mid(end);
}

QByteArray WithBadHuffmanCode(const QByteArray &jpeg)
{
    const qsizetype scan = jpeg.indexOf(QByteArray::fromHex("FFDA"));
    if (scan < 0 || scan + 4 > jpeg.size())
        throw std::runtime_error("the stream has no scan");
    const int length = (int(static_cast<unsigned char>(jpeg[scan + 2])) << 8)
                       | static_cast<unsigned char>(jpeg[scan + 3]);
    const qsizetype data = scan + 2 + length;
    // The 2 leaves out the end marker: with 1000 bytes and data from 600, the middle is 600 + 398
    // / 2 = 799.
    const qsizetype middle = data + (jpeg.size() - 2 - data) / 2;
    if (middle + 32 > jpeg.size() - 2)
        throw std::runtime_error("the scan is too short to corrupt");
    QByteArray corrupt = jpeg;
    // Each pair is a stuffed FF, so the decoder reads 128 one-bits in a row, and no JPEG Huffman
    // code consists of ones alone. The size stays the same.
    for (qsizetype i = 0; i < 32; i += 2) {
        corrupt[middle + i] = char(0xFF);
        corrupt[middle + i + 1] = char(0x00);
    }
    return corrupt;
}

namespace {

struct EncoderErrors {
    // Must stay the first member: encoderFailed casts libjpeg's pointer to it back to the whole
    // structure.
    jpeg_error_mgr base;
    std::jmp_buf exit;
};

// libjpeg requires that this handler not return; its default one would end the process.
[[noreturn]] void encoderFailed(j_common_ptr encoder)
{
    std::longjmp(reinterpret_cast<EncoderErrors *>(encoder->err)->exit, 1);
}

// Encodes the rows into `out`; false when the encoder fails. Nothing with a destructor lives
// between the setjmp and the encoder's calls.
bool encodeCmyk(jpeg_compress_struct &encoder, EncoderErrors &errors, QSize size, const CmykCoding &coding,
                const std::function<void(int, unsigned char *)> &fillRow, std::vector<JSAMPLE> &row,
                unsigned char *&out, unsigned long &outSize)
{
    if (setjmp(errors.exit) != 0)
        return false;
    jpeg_create_compress(&encoder);
    jpeg_mem_dest(&encoder, &out, &outSize);
    encoder.image_width = JDIMENSION(size.width());
    encoder.image_height = JDIMENSION(size.height());
    encoder.input_components = 4;
    encoder.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&encoder);
    // Comes after jpeg_set_defaults, which picks a colour space itself, and before the progression
    // script, which depends on the components.
    jpeg_set_colorspace(&encoder, coding.ycck ? JCS_YCCK : JCS_CMYK);  // writes the Adobe marker
    jpeg_set_quality(&encoder, coding.quality, TRUE);
    if (coding.progressive)
        jpeg_simple_progression(&encoder);
    encoder.arith_code = coding.arithmetic ? TRUE : FALSE;
    jpeg_start_compress(&encoder, TRUE);
    JSAMPROW line = row.data();
    while (encoder.next_scanline < encoder.image_height) {
        // One buffer serves all rows, so fillRow has to write the full width times four bytes;
        // libjpeg advances next_scanline.
        fillRow(int(encoder.next_scanline), line);
        jpeg_write_scanlines(&encoder, &line, 1);
    }
    jpeg_finish_compress(&encoder);
    return true;
}

}  // namespace

QByteArray MakeCmykJpeg(QSize size, const CmykCoding &coding,
                        const std::function<void(int y, unsigned char *row)> &fillRow)
{
    std::vector<JSAMPLE> row(std::size_t(size.width()) * 4);
    jpeg_compress_struct encoder{};
    EncoderErrors errors;
    encoder.err = jpeg_std_error(&errors.base);
    // Must follow jpeg_std_error, which fills in the default handlers.
    errors.base.error_exit = encoderFailed;
    unsigned char *out = nullptr;
    unsigned long outSize = 0;
    const bool encoded = encodeCmyk(encoder, errors, size, coding, fillRow, row, out, outSize);
    jpeg_destroy_compress(&encoder);
    QByteArray bytes = encoded ? QByteArray(reinterpret_cast<const char *>(out), qsizetype(outSize))
                               : QByteArray();
    std::free(out);
    if (!encoded)
        throw std::runtime_error("cannot encode a CMYK test picture");
    return bytes;
}

QByteArray MakeCmykJpeg(QSize size, const unsigned char (&inverted)[4], bool ycck)
{
    CmykCoding coding;
    coding.ycck = ycck;
    return MakeCmykJpeg(size, coding, [&inverted, width = size.width()](int, unsigned char *row) {
        // Repeats the four values pixel by pixel; they reach the encoder as given, with no
        // inversion here.
        for (int i = 0; i < width * 4; ++i)
            row[i] = inverted[i % 4];
    });
}

void MakeFifo(const QString &fileName)
{
    if (::mkfifo(QFile::encodeName(fileName).constData(), 0644) != 0)
        throw std::runtime_error("cannot make the FIFO " + fileName.toStdString());
}

void MakeSocket(const QString &fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must leave room for a closing zero, which the zeroed structure supplies as the copy
    // brings none.
    if (std::size_t(path.size()) >= sizeof address.sun_path)
        throw std::runtime_error("socket path too long: " + fileName.toStdString());
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::listen(fd, 1) != 0)
        throw std::runtime_error("cannot make the socket " + fileName.toStdString());
    // The socket file stays after the descriptor is closed; a listening socket is the harder case
    // for a reader, so it stays open until the process ends.
}

void MakeSymlink(const QString &target, const QString &fileName)
{
    if (!QFile::link(target, fileName))
        throw std::runtime_error("cannot make the link " + fileName.toStdString());
}
