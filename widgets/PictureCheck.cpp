/*
 * Decides from a picture's raw bytes whether it may be decoded, and decodes run-length bitmaps and
 * GIFs itself. The leading bytes select the bitmap, GIF or PNG path, and unrecognised content
 * passes with an empty result. Each path tests sizes before reading the fields or allocating the
 * pixels that depend on them, so the order of the tests matters. The first fault found ends the
 * work and becomes the problem text; an empty text means the file passed. A separate function
 * loads the bytes from disk and turns a failure into a message.
 */
#include "widgets/PictureCheck.h"

#include "document/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <gif_lib.h>

namespace zorp {

namespace {

using Bytes = std::span<const uint8_t>;

// Neither reader checks bounds: the caller must already know that the file reaches past the last
// byte read.
uint32_t le16(Bytes file, size_t at) { return file[at] | (file[at + 1] << 8); }
uint32_t le32(Bytes file, size_t at)
{
    return file[at] | (file[at + 1] << 8) | (file[at + 2] << 16) | (static_cast<uint32_t>(file[at + 3]) << 24);
}

std::string plural(long long count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

std::string missing(long long bytes) { return "is shorter than its picture needs: " + plural(bytes, "byte", "bytes") + " missing"; }

std::string shortHeaders(long long bytes) { return "is shorter than its headers: " + plural(bytes, "byte", "bytes") + " missing"; }

// An empty problem is allowed and gives a result that passes, which the PNG path relies on.
PictureCheck refused(std::string problem)
{
    PictureCheck check;
    check.problem = std::move(problem);
    return check;
}

// A colour mask of a bit-field bitmap: one run of at most 8 bits inside the pixel.
std::string maskProblem(uint32_t mask, int bits)
{
    // Must come first: the shift loop below waits for a set lowest bit and would never end on 0.
    if (mask == 0)
        return "has a colour mask of 0, which gives no colour";
    // The test for 32 keeps the shift legal, since shifting a 32-bit value by 32 is undefined.
    if (bits < 32 && (mask >> bits) != 0)
        return "has a colour mask " + hex(mask) + " beyond its " + std::to_string(bits) + "-bit pixels";
    uint32_t run = mask;
    while ((run & 1) == 0)
        run >>= 1;
    // With the trailing zeros gone, a single run plus one is a power of two that shares no bit
    // with it. Mask 0x07E0 becomes 0x3F, and 0x3F & 0x40 is 0; 0x0F0F & 0x0F10 leaves 0x0F00, so
    // that mask is refused.
    if ((run & (run + 1)) != 0)
        return "has a colour mask " + hex(mask) + " that is not one run of bits";
    int width = 0;
    for (; run != 0; run >>= 1)
        ++width;
    if (width > 8)
        return "has a colour mask " + hex(mask) + " of " + std::to_string(width) +
               " bits; ZORP reads at most 8 bits a colour";
    return {};
}

// RLE4/RLE8 data from `data` on, into a picture filled with palette entry 0 (rows bottom-up in the file).
PictureCheck decodeRunLength(Bytes data, int width, int height, int bits, const std::vector<uint32_t>& palette)
{
    PictureCheck check;
    check.decoded = true;
    check.width = width;
    check.height = height;
    // The palette has at least one entry here, because a colour count of 0 in the header stands
    // for the full 2^bits.
    check.pixels.assign(static_cast<size_t>(width) * height, palette[0]);
    const long long colours = static_cast<long long>(palette.size());
    long long x = 0;
    long long y = 0;  // rows counted from the bottom, as stored
    std::string badIndex;
    auto put = [&](uint32_t index) {
        if (x < width && y < height) {
            // Only the first bad index is noted and decoding goes on, so data that also turns out
            // to be cut off is reported as cut off. Indices that fall outside the picture are
            // ignored, whatever their value.
            if (index >= colours && badIndex.empty())
                badIndex = "uses colour index " + std::to_string(index) + " at pixel (" + std::to_string(x) + ", " +
                           std::to_string(height - 1 - y) + "), beyond its palette of " +
                           plural(colours, "colour", "colours");
            else if (index < colours)
                check.pixels[static_cast<size_t>(height - 1 - y) * width + x] = palette[index];
        }
        ++x;
    };
    const std::string cut = "is shorter than its picture needs: its run-length data stops before the end-of-picture mark";
    size_t at = 0;
    // Ends once the last row is closed, so data that finishes with an end of line needs no
    // end-of-picture mark.
    while (y < height) {
        if (at + 2 > data.size())
            return refused(cut);
        const uint32_t count = data[at];
        const uint32_t value = data[at + 1];
        at += 2;
        if (count > 0) {  // a run of one index (RLE8) or of two alternating indices (RLE4)
            // A run stops at the right edge and never wraps into the next row. In RLE4 the high
            // half comes first: count 3 with value 0x12 gives 1, 2, 1.
            for (uint32_t i = 0; i < count && x < width; ++i)
                put(bits == 8 ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F));
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++y;
        } else if (value == 1) {  // end of picture: the rest keeps entry 0
            break;
        } else if (value == 2) {  // delta: the pixels jumped over keep entry 0
            if (at + 2 > data.size())
                return refused(cut);
            // The jump is relative and x is not reset. It may leave the picture: put() then draws
            // nothing, and a y past the top row ends the loop.
            x += data[at];
            y += data[at + 1];
            at += 2;
        } else {  // absolute run of `value` indices, padded to a whole 16-bit word
            // Five RLE4 indices take (5 + 1) / 2 = 3 bytes, padded to 4; three RLE8 indices take
            // 3, also padded to 4.
            const size_t bytes = bits == 8 ? value : (value + 1) / 2;
            const size_t padded = bytes + (bytes % 2);
            if (at + bytes > data.size())
                return refused(cut);
            for (uint32_t i = 0; i < value; ++i) {
                const uint8_t byte = data[at + (bits == 8 ? i : i / 2)];
                put(bits == 8 ? byte : (i % 2 == 0 ? byte >> 4 : byte & 0x0F));
            }
            // A pad byte missing at the very end is not tested for here: the position stops at the
            // end, and as y has not changed, the next pass reports the cut.
            at = std::min(data.size(), at + padded);
        }
    }
    if (!badIndex.empty())
        return refused(badIndex);
    return check;
}

}  // namespace

// Works through the headers from the front, each size test covering the fields read after it, then
// the palette and the pixel data. Run-length data is returned decoded; for other bitmaps a passing
// result carries no pixels and leaves the decoding to the caller.
PictureCheck checkWindowsBitmap(Bytes file)
{
    const long long size = static_cast<long long>(file.size());
    constexpr long long FileHeader = 14;
    if (size < FileHeader + 4)
        return refused(shortHeaders(FileHeader + 4 - size));
    const uint32_t infoSize = le32(file, 14);
    // The four Windows headers of 40 bytes or more hold 32-bit sizes; any other size is read the way the old
    // 12-byte header is (16-bit sizes), which is how the decoder reads it too.
    const bool infoHeader = infoSize == 40 || infoSize == 64 || infoSize == 108 || infoSize == 124;
    // The fields read below end at byte 54 with a 32-bit header and at byte 26 with the 16-bit
    // one.
    const long long fieldsEnd = FileHeader + (infoHeader ? 40 : 12);
    if (size < fieldsEnd)
        return refused(shortHeaders(fieldsEnd - size));
    long long width = 0;
    long long height = 0;
    uint32_t compression = 0;
    uint32_t coloursUsed = 0;
    if (infoHeader) {
        width = static_cast<int32_t>(le32(file, 18));
        height = static_cast<int32_t>(le32(file, 22));
        compression = le32(file, 30);
        coloursUsed = le32(file, 46);
    } else {
        width = static_cast<int16_t>(le16(file, 18));
        height = static_cast<int16_t>(le16(file, 20));
    }
    const uint32_t planes = le16(file, infoHeader ? 26 : 22);
    const int bits = static_cast<int>(le16(file, infoHeader ? 28 : 24));
    // Height is already 64 bits wide, so even the lowest 32-bit value can be negated without
    // overflow.
    const long long rows = height < 0 ? -height : height;
    if (!pictureFits(width, rows))
        return refused(pictureTooLarge(width, rows));
    if (!infoHeader && infoSize != 12)
        return refused("has a bitmap header of " + plural(infoSize, "byte", "bytes") +
                       ", which is not one of the Windows bitmap headers");
    // The earlier test covered only the first 40 bytes of the header; a 108-byte one needs the
    // file to hold 14 + 108 = 122 bytes.
    if (size < FileHeader + infoSize)
        return refused(shortHeaders(FileHeader + infoSize - size));
    if (planes != 1)
        return refused("has " + std::to_string(planes) + " colour planes; a Windows bitmap has 1");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return refused("has " + std::to_string(bits) + " bits a pixel, which is not a Windows bitmap depth");
    constexpr uint32_t Plain = 0, Rle8 = 1, Rle4 = 2, BitFields = 3;
    const bool runLength = (compression == Rle8 && bits == 8) || (compression == Rle4 && bits == 4);
    const bool bitFields = compression == BitFields && (bits == 16 || bits == 32);
    if (compression != Plain && !runLength && !bitFields)
        return refused("uses compression method " + std::to_string(compression) + " with " + std::to_string(bits) +
                       "-bit pixels, which ZORP does not read");
    if (width <= 0 || height == 0)
        return refused("has no pixels (" + std::to_string(width) + " x " + std::to_string(height) + ")");
    if (runLength && height < 0)
        return refused("is a run-length bitmap stored top-down, which a Windows bitmap cannot be");

    // The colour masks follow a 40-byte header, or lie inside the larger ones; the palette follows the header.
    const bool indexed = bits <= 8;
    // Palette entries take 3 bytes after the 12-byte header and 4 after the others.
    const long long entry = infoSize == 12 ? 3 : 4;
    const long long colours = indexed ? (coloursUsed != 0 ? coloursUsed : 1LL << bits) : 0;
    // This also bounds the palette's size in the sum below and the number of entries read later.
    if (colours > (1LL << bits))
        return refused("has a palette of " + plural(colours, "colour", "colours") + ", more than its " +
                       std::to_string(bits) + "-bit pixels can use");
    const bool masksAfterHeader = bitFields && infoSize == 40;
    // An 8-bit bitmap with a 40-byte header and a full palette ends its headers at 14 + 40 + 256 *
    // 4 = 1078; a 4-bit one with the 12-byte header at 14 + 12 + 16 * 3 = 74.
    const long long headersEnd = FileHeader + infoSize + (masksAfterHeader ? 12 : 0) + colours * entry;
    if (size < headersEnd)
        return refused(shortHeaders(headersEnd - size));
    const long long offset = static_cast<int32_t>(le32(file, 10));
    if (offset < headersEnd)
        return refused("has its pixel data at offset " + std::to_string(offset) + ", inside its headers (they end at byte " +
                       std::to_string(headersEnd) + ")");
    // An offset equal to the size passes here; the empty pixel data is then refused further down
    // as too short.
    if (offset > size)
        return refused("has its pixel data at offset " + std::to_string(offset) + ", past its end (" +
                       plural(size, "byte", "bytes") + ")");
    if (bitFields) {
        uint32_t used = 0;
        for (int channel = 0; channel < 3; ++channel) {
            // Byte 54 is right in both layouts: it is just after a 40-byte header (14 + 40) and
            // also where the larger headers keep their masks.
            const uint32_t mask = le32(file, 54 + 4 * channel);
            if (std::string problem = maskProblem(mask, bits); !problem.empty())
                return refused(problem);
            if ((used & mask) != 0)
                return refused("has overlapping colour masks");
            used |= mask;
        }
    }

    std::vector<uint32_t> palette;
    for (long long i = 0; i < colours; ++i) {
        const size_t at = static_cast<size_t>(FileHeader + infoSize + i * entry);
        // Stored as blue, green, red. A fourth byte, where there is one, is skipped by the step of
        // `entry`.
        palette.push_back(0xFF000000u | (file[at + 2] << 16) | (file[at + 1] << 8) | file[at]);
    }
    const Bytes data = file.subspan(static_cast<size_t>(offset));
    if (runLength)
        return decodeRunLength(data, static_cast<int>(width), static_cast<int>(rows), bits, palette);

    // Rows are padded to whole 32-bit words: 9 pixels of 24 bits are 216 bits, and (216 + 31) / 32
    // * 4 gives 28 bytes. The last row must have its padding too.
    const long long rowBytes = (width * bits + 31) / 32 * 4;
    const long long needed = rowBytes * rows;
    if (static_cast<long long>(data.size()) < needed)
        return refused(missing(needed - static_cast<long long>(data.size())));
    // With a full palette no index can be out of range, so the scan is needed only for a shorter
    // one.
    if (indexed && colours < (1LL << bits)) {
        for (long long row = 0; row < rows; ++row) {
            const uint8_t* line = data.data() + row * rowBytes;
            for (long long x = 0; x < width; ++x) {
                const long long bit = x * bits;
                // The leftmost pixel sits in the highest bits. For 4-bit pixels x = 3 starts at
                // bit 12, so byte 1 is shifted by 8 - 4 - 4 = 0 and its low half remains.
                const uint32_t index = (line[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                if (index >= colours)
                    return refused("uses colour index " + std::to_string(index) + " at pixel (" + std::to_string(x) +
                                   ", " + std::to_string(height < 0 ? row : rows - 1 - row) +
                                   "), beyond its palette of " + plural(colours, "colour", "colours"));
            }
        }
    }
    return {};
}

namespace {

// giflib reads the file's bytes from memory through this.
struct GifSource {
    Bytes file;
    // Never exceeds the file's size, so the subtraction in readGifBytes cannot wrap.
    size_t at = 0;
};

int readGifBytes(GifFileType* gif, GifByteType* into, int length)
{
    auto& source = *static_cast<GifSource*>(gif->UserData);
    // Near the end this returns fewer bytes than asked for, which is how giflib learns that the
    // data has run out.
    const size_t count = std::min(static_cast<size_t>(std::max(length, 0)), source.file.size() - source.at);
    std::memcpy(into, source.file.data() + source.at, count);
    source.at += count;
    return static_cast<int>(count);
}

// A read that ran out of bytes is a cut-off file, whatever part giflib was reading.
std::string gifProblem(int error, const GifSource& source)
{
    if (error == D_GIF_ERR_EOF_TOO_SOON || error == D_GIF_ERR_READ_FAILED || source.at == source.file.size())
        return "is shorter than its picture needs: its image data is cut off";
    const char* text = GifErrorString(error);
    return std::string("is not a GIF picture ZORP can read: ") + (text != nullptr ? text : "unknown error");
}

}  // namespace

// Skips records up to the first image, then draws that image's rows onto the filled screen. It
// stops there, so later images and the closing record are not read.
PictureCheck decodeGif(Bytes file)
{
    GifSource source{file};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, readGifBytes, &error);
    if (gif == nullptr)
        return refused(gifProblem(error, source));
    // Closes the GIF on every return below. It is declared after `source`, so it is destroyed
    // first, while the bytes giflib reads from still exist.
    struct Closer {
        GifFileType* gif;
        ~Closer() { DGifCloseFile(gif, nullptr); }
    } closer{gif};

    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR)
            return refused(gifProblem(gif->Error, source));
        if (record == TERMINATE_RECORD_TYPE)
            return refused("holds no picture");
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
                return refused(gifProblem(gif->Error, source));
            // An extension's blocks must be read to the end before the next record can be. Their
            // content is dropped, so a transparent index is drawn in its table colour.
            while (block != nullptr)
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
                    return refused(gifProblem(gif->Error, source));
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE)
            return refused(gifProblem(D_GIF_ERR_WRONG_RECORD, source));
        if (DGifGetImageDesc(gif) == GIF_ERROR)
            return refused(gifProblem(gif->Error, source));
        break;
    }

    const GifImageDesc& frame = gif->Image;
    // Without a screen size, the picture reaches to the frame's far edge: Left 10 and Width 30
    // give 40.
    const long long width = gif->SWidth > 0 ? gif->SWidth : static_cast<long long>(frame.Left) + frame.Width;
    const long long height = gif->SHeight > 0 ? gif->SHeight : static_cast<long long>(frame.Top) + frame.Height;
    // The frame is tested as well as the screen because it may be the larger one, and the line
    // buffer takes its width.
    if (!pictureFits(width, height) || !pictureFits(frame.Width, frame.Height))
        return refused(pictureTooLarge(std::max<long long>(width, frame.Width), std::max<long long>(height, frame.Height)));
    if (width <= 0 || height <= 0 || frame.Width <= 0 || frame.Height <= 0)
        return refused("has no pixels");
    // The image's own table wins over the global one.
    const ColorMapObject* colours = frame.ColorMap != nullptr ? frame.ColorMap : gif->SColorMap;
    if (colours == nullptr)
        return refused("has no colour table");
    auto colour = [](const GifColorType& c) { return 0xFF000000u | (c.Red << 16) | (c.Green << 8) | c.Blue; };

    PictureCheck check;
    check.decoded = true;
    check.width = static_cast<int>(width);
    check.height = static_cast<int>(height);
    // The background index may lie beyond the table; black is used then.
    const bool background = gif->SColorMap != nullptr && gif->SBackGroundColor < gif->SColorMap->ColorCount;
    check.pixels.assign(static_cast<size_t>(width * height),
                        background ? colour(gif->SColorMap->Colors[gif->SBackGroundColor]) : 0xFF000000u);
    // Interlaced rows come in four passes: every 8th from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
    std::vector<int> rowOrder;
    // For 10 rows the interlaced order is 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    if (frame.Interlace) {
        for (const auto& [first, step] : {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}})
            for (int row = first; row < frame.Height; row += step)
                rowOrder.push_back(row);
    } else {
        for (int row = 0; row < frame.Height; ++row)
            rowOrder.push_back(row);
    }
    std::vector<GifPixelType> line(static_cast<size_t>(frame.Width));
    for (const int row : rowOrder) {
        // Lines come out in stored order, so each is decoded even if its row falls below the
        // screen.
        if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR)
            return refused(gifProblem(gif->Error, source));
        const long long y = static_cast<long long>(frame.Top) + row;
        for (int i = 0; i < frame.Width; ++i) {
            // Tested before clipping, so unlike in a run-length bitmap, a bad index outside the
            // visible area also refuses the file.
            if (line[i] >= colours->ColorCount)
                return refused("uses colour index " + std::to_string(line[i]) + " at pixel (" + std::to_string(i) +
                               ", " + std::to_string(row) + ") of its picture, beyond its colour table of " +
                               plural(colours->ColorCount, "colour", "colours"));
            const long long x = static_cast<long long>(frame.Left) + i;
            // Left and Top are unsigned in a GIF, so only the right and bottom edges need
            // clipping.
            if (x < width && y < height)
                check.pixels[static_cast<size_t>(y * width + x)] = colour(colours->Colors[line[i]]);
        }
    }
    return check;
}

// Steps from chunk to chunk by the stated lengths, without looking at the data or the checksums.
// An empty string means IEND was reached; whatever follows it is ignored.
std::string checkPngChunks(Bytes file)
{
    const std::string cut = "is shorter than its picture needs: its chunk data is cut off";
    size_t at = 8;  // the signature
    while (at + 8 <= file.size()) {
        const uint32_t length = (file[at] << 24) | (file[at + 1] << 16) | (file[at + 2] << 8) | file[at + 3];
        if (length > 0x7FFFFFFFu)
            return "has a chunk of " + std::to_string(length) + " bytes, more than a PNG chunk can hold";
        // A chunk is 4 bytes of length, 4 of type, the data and 4 of checksum. The sum is made in
        // 64 bits so that it cannot wrap.
        if (length + 12ULL > file.size() - at)
            return cut;
        if (std::memcmp(file.data() + at + 4, "IEND", 4) == 0)
            return {};
        // A first chunk with 13 data bytes takes 25 in all, moving the position from 8 to 33.
        at += 12 + static_cast<size_t>(length);
    }
    return cut;
}

PictureCheck checkPictureBytes(Bytes file)
{
    if (file.size() >= 2 && file[0] == 'B' && file[1] == 'M')
        return checkWindowsBitmap(file);
    if (file.size() >= 6 && std::memcmp(file.data(), "GIF8", 4) == 0)
        return decodeGif(file);
    // An intact PNG gives an empty text here and so a passing result, with the pixels still to be
    // decoded.
    if (file.size() >= 8 && std::memcmp(file.data(), "\x89PNG\r\n\x1a\n", 8) == 0)
        return refused(checkPngChunks(file));
    return {};
}

std::string describeReadFailure(const std::string& path, int error)
{
    const std::string quoted = "\"" + path + "\"";
    switch (error) {
    case EACCES:
    case EPERM:
        return "Cannot read " + quoted + ": permission denied";
    case EISDIR:
        return quoted + " is a folder";
    case ENOENT:
    // Here a part of the path is not a folder, so the file cannot exist and is reported like a
    // missing one.
    case ENOTDIR:
        return "Cannot load the picture " + quoted + ": File not found";
    default:
        return "Cannot read " + quoted + ": " + std::strerror(error);
    }
}

std::string readPictureFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    const RegularFileFault fault = readRegularFile(path, MaxPictureFileBytes, [&bytes](const char* piece, size_t count) {
        bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(piece), reinterpret_cast<const uint8_t*>(piece) + count);
    });
    switch (fault.kind) {
    case RegularFileFault::None:
        break;
    case RegularFileFault::Open:
    case RegularFileFault::Stat:
    case RegularFileFault::Read:
    case RegularFileFault::Folder:
        // A read can fail after some pieces were appended, so they are dropped.
        bytes.clear();
        return describeReadFailure(path, fault.error);
    case RegularFileFault::NotRegular:
        return "\"" + path + "\" is not a regular file";
    case RegularFileFault::TooLarge:
        bytes.clear();
        // The size is named only when it is not negative. The division rounds down: 600000000
        // bytes are shown as 572 MB.
        if (fault.size >= 0)
            return "\"" + path + "\" is " + std::to_string(fault.size / (1024 * 1024)) +
                   " MB, larger than any picture ZORP can hold";
        return "\"" + path + "\" is larger than any picture ZORP can hold";
    }
    return {};
}

}  // namespace zorp
