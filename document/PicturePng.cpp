#include "document/PicturePng.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace zorp {

namespace {

// The picture's colours in the order they first appear, when there are at most 256 of them. A small
// direct-mapped table remembers each word's index, so most pixels cost one look-up.
class ColourIndex {
public:
    // Returns the index of `word`, adding it; -1 once a 257th colour turns up.
    int indexOf(uint32_t word)
    {
        const uint32_t slot = (word * 0x9E3779B1u) >> (32 - SlotBits);
        if (keys_[slot] == word)
            return values_[slot];
        int index = -1;
        for (size_t i = 0; i < colours_.size(); ++i)
            if (colours_[i] == word) {
                index = static_cast<int>(i);
                break;
            }
        if (index < 0) {
            if (colours_.size() == 256)
                return -1;
            index = static_cast<int>(colours_.size());
            colours_.push_back(word);
        }
        keys_[slot] = word;
        values_[slot] = static_cast<uint8_t>(index);
        return index;
    }
    const std::vector<uint32_t>& colours() const { return colours_; }

private:
    static constexpr int SlotBits = 12;
    // A picture's words have their alpha byte set, so the empty key 0 matches none of them.
    std::vector<uint32_t> keys_ = std::vector<uint32_t>(size_t{1} << SlotBits, 0);
    std::vector<uint8_t> values_ = std::vector<uint8_t>(size_t{1} << SlotBits, 0);
    std::vector<uint32_t> colours_;
};

// The colours of a picture of at most 256 colours, else an empty list.
std::vector<uint32_t> paletteOf(const Picture& picture)
{
    ColourIndex index;
    const uint32_t* words = picture.bits();
    const size_t count = static_cast<size_t>(picture.width()) * static_cast<size_t>(picture.height());
    for (size_t i = 0; i < count; ++i)
        if (index.indexOf(words[i]) < 0)
            return {};
    return index.colours();
}

int bitDepthFor(size_t colours) { return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8; }

void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void noFlush(png_structp) {}

// Writes the PNG through `png`; libpng's errors arrive as a jump back to the setjmp here (only plain values
// live in these functions, so the jump skips no destructor).
struct EncodeInput {
    const Picture* picture;
    std::vector<uint32_t> palette;  // empty: RGB
    std::vector<png_color> entries;
    ColourIndex index;
    std::vector<uint8_t> row;
};

bool encodeInto(png_structp png, png_infop info, EncodeInput& input)
{
    const Picture& picture = *input.picture;
    const std::vector<uint32_t>& palette = input.palette;
    if (setjmp(png_jmpbuf(png)))
        return false;
    const auto width = static_cast<png_uint_32>(picture.width());
    const auto height = static_cast<png_uint_32>(picture.height());
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    if (palette.empty()) {
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                     PNG_FILTER_TYPE_BASE);
        png_write_info(png, info);
        // the words are B, G, R, A in memory: RGB order back, and the fourth byte left out
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
        for (png_uint_32 y = 0; y < height; ++y)
            png_write_row(png, reinterpret_cast<png_const_bytep>(picture.bits() + size_t{y} * width));
        png_write_end(png, nullptr);
        return true;
    }
    const int depth = bitDepthFor(palette.size());
    std::vector<png_color>& entries = input.entries;
    std::vector<uint8_t>& row = input.row;
    ColourIndex& index = input.index;
    png_set_IHDR(png, info, width, height, depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_PLTE(png, info, entries.data(), static_cast<int>(entries.size()));
    png_write_info(png, info);
    const int perByte = 8 / depth;
    for (png_uint_32 y = 0; y < height; ++y) {
        const uint32_t* words = picture.bits() + size_t{y} * width;
        std::fill(row.begin(), row.end(), 0);
        for (png_uint_32 x = 0; x < width; ++x) {
            const auto value = static_cast<uint8_t>(index.indexOf(words[x]));
            const int shift = 8 - depth * (1 + static_cast<int>(x % perByte));  // the leftmost pixel highest
            row[x / perByte] |= static_cast<uint8_t>(value << shift);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    return true;
}

struct ReadSource {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};

void readBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* source = static_cast<ReadSource*>(png_get_io_ptr(png));
    if (length > source->bytes->size() - source->at)
        png_error(png, "the PNG ends early");
    std::memcpy(data, source->bytes->data() + source->at, length);
    source->at += length;
}

void quietWarning(png_structp, png_const_charp) {}

// Reads the header: the size, and the transforms that give every PNG as 0xFFRRGGBB words.
bool readHeader(png_structp png, png_infop info, png_uint_32& width, png_uint_32& height)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    int depth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
    if (width == 0 || height == 0 || width > MaxProjectPictureSide || height > MaxProjectPictureSide)
        return false;
    png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, a transparency chunk to alpha
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_strip_alpha(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == size_t{width} * 4;
}

bool readRows(png_structp png, png_infop info, std::vector<png_bytep>& rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_image(png, rows.data());
    png_read_end(png, info);
    return true;
}

// Each coder's own key for the bytes a picture keeps.
const char EncoderKey = 0;

}  // namespace

std::vector<uint8_t> EncodePicturePng(const Picture& picture)
{
    if (picture.isNull())
        throw ProjectError("An empty picture cannot be coded as PNG");
    EncodeInput input{&picture, paletteOf(picture), {}, {}, std::vector<uint8_t>(static_cast<size_t>(picture.width()))};
    for (const uint32_t word : input.palette) {
        input.entries.push_back(png_color{static_cast<png_byte>(word >> 16), static_cast<png_byte>(word >> 8),
                                          static_cast<png_byte>(word)});
        input.index.indexOf(word);
    }
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, quietWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info != nullptr) {
        png_set_write_fn(png, &out, appendBytes, noFlush);
        written = encodeInto(png, info, input);
    }
    png_destroy_write_struct(&png, &info);
    if (!written)
        throw ProjectError("The picture cannot be coded as PNG");
    return out;
}

std::optional<Picture> DecodePicturePng(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, quietWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::optional<Picture> picture;
    if (info != nullptr) {
        ReadSource source{&bytes};
        png_set_read_fn(png, &source, readBytes);
        png_uint_32 width = 0, height = 0;
        if (readHeader(png, info, width, height)) {
            // the session's buffer itself: each row is decoded into its place
            std::vector<uint32_t> words(size_t{width} * height);
            std::vector<png_bytep> rows(height);
            for (png_uint_32 y = 0; y < height; ++y)
                rows[y] = reinterpret_cast<png_bytep>(words.data() + size_t{y} * width);
            if (readRows(png, info, rows))
                picture = Picture(static_cast<int>(width), static_cast<int>(height), std::move(words));
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return picture;
}

PngCoder projectPngCoder()
{
    PngCoder coder;
    coder.encode = [](const Picture& picture) {
        return *picture.coded(&EncoderKey, [&] { return EncodePicturePng(picture); });
    };
    coder.decode = DecodePicturePng;
    return coder;
}

}  // namespace zorp
