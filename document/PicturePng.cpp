#include "document/PicturePng.h"

#include "model/PictureLimits.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <utility>
#include <cstring>
#include <memory>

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
        if (keys_[slot] == word) [[likely]]
            return values_[slot];
        return lookUp(word, slot);
    }
    const std::vector<uint32_t>& colours() const { return colours_; }

private:
    static constexpr int SlotBits = 12;

    // A word the table does not hold in its slot.
    [[gnu::noinline]] int lookUp(uint32_t word, uint32_t slot)
    {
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

    // A picture's words have their alpha byte set, so the empty key 0 matches none of them.
    std::vector<uint32_t> keys_ = std::vector<uint32_t>(size_t{1} << SlotBits, 0);
    std::vector<uint8_t> values_ = std::vector<uint8_t>(size_t{1} << SlotBits, 0);
    std::vector<uint32_t> colours_;
};

// The colours of a picture of at most 256 colours, with each pixel's index in `indices`; else an empty list.
std::vector<uint32_t> indexPicture(const Picture& picture, std::vector<uint8_t>& indices)
{
    ColourIndex index;
    const uint32_t* words = picture.bits();
    const size_t count = static_cast<size_t>(picture.width()) * static_cast<size_t>(picture.height());
    indices.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const int value = index.indexOf(words[i]);
        if (value < 0) {
            indices.clear();
            return {};
        }
        indices[i] = static_cast<uint8_t>(value);
    }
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
// A row of indices packed at `Depth` bits, the leftmost pixel in a byte's highest bits.
template <int Depth>
void packRow(const uint8_t* indices, size_t width, uint8_t* packed)
{
    constexpr size_t PerByte = 8 / Depth;
    for (size_t i = 0; i < (width + PerByte - 1) / PerByte; ++i) {
        unsigned byte = 0;
        for (size_t k = 0; k < PerByte; ++k) {
            const size_t x = i * PerByte + k;
            byte |= (x < width ? indices[x] : 0u) << (8 - Depth * (k + 1));
        }
        packed[i] = static_cast<uint8_t>(byte);
    }
}

// A row of `Depth`-bit indices looked up into words; returns the words and-ed together, whose alpha byte is no
// longer 0xFF when an index beyond the palette (its entries' alpha byte 0) turned up.
template <int Depth>
uint32_t unpackRow(const uint8_t* packed, size_t width, const uint32_t (&colours)[256], uint32_t* words)
{
    constexpr size_t PerByte = 8 / Depth;
    constexpr unsigned Mask = (1u << Depth) - 1;
    const size_t whole = width / PerByte;
    uint32_t all = 0xFFFFFFFFu;
    for (size_t i = 0; i < whole; ++i)
        for (size_t k = 0; k < PerByte; ++k) {
            const uint32_t word = colours[(packed[i] >> (8 - Depth * (k + 1))) & Mask];
            words[i * PerByte + k] = word;
            all &= word;
        }
    for (size_t x = whole * PerByte; x < width; ++x) {
        words[x] = colours[(packed[whole] >> (8 - Depth * (x - whole * PerByte + 1))) & Mask];
        all &= words[x];
    }
    return all;
}

struct EncodeInput {
    const Picture* picture;
    std::vector<uint8_t> indices;   // each pixel's palette index
    std::vector<uint32_t> palette;  // empty: RGB
    std::vector<png_color> entries;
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
    png_set_compression_strategy(png, Z_RLE);  // runs only: a flat area packs as well, noise costs no search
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
    png_set_IHDR(png, info, width, height, depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_PLTE(png, info, entries.data(), static_cast<int>(entries.size()));
    png_write_info(png, info);
    for (png_uint_32 y = 0; y < height; ++y) {
        const uint8_t* indices = input.indices.data() + size_t{y} * width;
        switch (depth) {
        case 1: packRow<1>(indices, width, row.data()); break;
        case 2: packRow<2>(indices, width, row.data()); break;
        case 4: packRow<4>(indices, width, row.data()); break;
        default: std::copy_n(indices, width, row.data()); break;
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

// libpng's warnings are not printed; the one about an index beyond the palette is kept in the read's notes.
void quietWarning(png_structp png, png_const_charp message)
{
    auto* notes = static_cast<PngNotes*>(png_get_error_ptr(png));
    if (notes != nullptr && std::strstr(message, "palette index") != nullptr)
        notes->indexBeyondPalette = true;
}

struct ReadLayout {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    // An indexed, non-interlaced PNG is read as its packed indices and looked up here; every other kind goes
    // through libpng's transforms.
    bool indexed = false;
    int depth = 0;
    uint32_t colours[256];
};

// Reads the header: the size, and the transforms that give every PNG as 0xFFRRGGBB words.
bool readHeader(png_structp png, png_infop info, ReadLayout& layout)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    int depth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &layout.width, &layout.height, &depth, &colourType, &interlace, nullptr, nullptr);
    // the callers check the size first; this keeps the decoder itself to the pictures ZORP holds
    if (layout.width == 0 || layout.height == 0 || !pictureFits(layout.width, layout.height))
        return false;
    png_colorp entries = nullptr;
    int count = 0;
    if (colourType == PNG_COLOR_TYPE_PALETTE && interlace == PNG_INTERLACE_NONE &&
        png_get_PLTE(png, info, &entries, &count) != 0) {
        for (int i = 0; i < count && i < 256; ++i)
            layout.colours[i] = 0xFF000000u | (uint32_t{entries[i].red} << 16) | (uint32_t{entries[i].green} << 8) |
                                entries[i].blue;
        // an index beyond the palette reads as entry 0, as Qt's reader gives it; its alpha byte 0 marks it
        for (int i = count; i < 256; ++i)
            layout.colours[i] = (count > 0 ? layout.colours[0] : 0) & 0x00FFFFFFu;
        if (auto* notes = static_cast<PngNotes*>(png_get_error_ptr(png)))
            notes->paletteSize = count;
        layout.indexed = true;
        layout.depth = depth;
        png_read_update_info(png, info);
        return png_get_rowbytes(png, info) == (size_t{layout.width} * static_cast<size_t>(depth) + 7) / 8;
    }
    png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, a transparency chunk to alpha
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_strip_alpha(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == size_t{layout.width} * 4;
}

// The packed indices of each row, row by row through `packed`, looked up into the picture's words.
bool readIndexedRows(png_structp png, png_infop info, const ReadLayout& layout, uint32_t* words,
                     std::vector<uint8_t>& packed)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    for (png_uint_32 y = 0; y < layout.height; ++y) {
        png_read_row(png, packed.data(), nullptr);
        uint32_t* out = words + size_t{y} * layout.width;
        uint32_t all = 0;
        switch (layout.depth) {
        case 1: all = unpackRow<1>(packed.data(), layout.width, layout.colours, out); break;
        case 2: all = unpackRow<2>(packed.data(), layout.width, layout.colours, out); break;
        case 4: all = unpackRow<4>(packed.data(), layout.width, layout.colours, out); break;
        default: all = unpackRow<8>(packed.data(), layout.width, layout.colours, out); break;
        }
        if ((all >> 24) != 0xFF) {
            // an index beyond the palette: noted, and read as entry 0
            if (auto* notes = static_cast<PngNotes*>(png_get_error_ptr(png)))
                notes->indexBeyondPalette = true;
            for (png_uint_32 x = 0; x < layout.width; ++x)
                out[x] |= 0xFF000000u;
        }
    }
    png_read_end(png, info);
    return true;
}

bool readRows(png_structp png, png_infop info, std::vector<png_bytep>& rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_image(png, rows.data());
    png_read_end(png, info);
    return true;
}

// A buffer of `count` words, left uninitialised (the decoder writes every word).
std::shared_ptr<uint32_t[]> pixelBuffer(size_t count) { return std::shared_ptr<uint32_t[]>(new uint32_t[count]); }

// Each coder's own key for the bytes a picture keeps.
const char EncoderKey = 0;

}  // namespace

std::vector<uint8_t> EncodePicturePng(const Picture& picture)
{
    if (picture.isNull())
        throw ProjectError("An empty picture cannot be coded as PNG");
    EncodeInput input{&picture, {}, {}, {}, std::vector<uint8_t>(static_cast<size_t>(picture.width()))};
    input.palette = indexPicture(picture, input.indices);
    for (const uint32_t word : input.palette)
        input.entries.push_back(png_color{static_cast<png_byte>(word >> 16), static_cast<png_byte>(word >> 8),
                                          static_cast<png_byte>(word)});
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

namespace {

// The rows after the header, once the source is set; nullopt for a PNG that is not `expected` in size (when given).
std::optional<Picture> decodeWith(png_structp png, png_infop info, const std::pair<int, int>* expected)
{
    ReadLayout layout;
    if (!readHeader(png, info, layout))
        return std::nullopt;
    if (expected && (layout.width != static_cast<png_uint_32>(expected->first) ||
                     layout.height != static_cast<png_uint_32>(expected->second)))
        return std::nullopt;
    // the session's buffer itself: each row is decoded into its place, every alpha byte 0xFF
    const size_t width = layout.width, height = layout.height;
    const std::shared_ptr<uint32_t[]> words = pixelBuffer(width * height);
    bool read = false;
    if (layout.indexed) {
        std::vector<uint8_t> packed(width);
        read = readIndexedRows(png, info, layout, words.get(), packed);
    } else {
        std::vector<png_bytep> rows(height);
        for (size_t y = 0; y < height; ++y)
            rows[y] = reinterpret_cast<png_bytep>(words.get() + y * width);
        read = readRows(png, info, rows);
    }
    if (!read)
        return std::nullopt;
    return Picture(static_cast<int>(width), static_cast<int>(height), words.get(), words);
}

}  // namespace

std::optional<Picture> DecodePicturePng(const std::vector<uint8_t>& bytes, PngNotes* notes)
{
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, notes, nullptr, quietWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::optional<Picture> picture;
    if (info != nullptr) {
        ReadSource source{&bytes};
        png_set_read_fn(png, &source, readBytes);
        picture = decodeWith(png, info, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return picture;
}

std::optional<Picture> DecodePicturePngFile(const std::string& path, int width, int height, PngNotes* notes)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, notes, nullptr, quietWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::optional<Picture> picture;
    if (info != nullptr) {
        png_init_io(png, file);  // libpng's own reader: a file that ends early is an error
        const std::pair<int, int> expected{width, height};
        picture = decodeWith(png, info, &expected);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return picture;
}

PngCoder projectPngCoder()
{
    PngCoder coder;
    coder.encode = [](const Picture& picture) {
        return *picture.coded(&EncoderKey, [&] { return EncodePicturePng(picture); });
    };
    // a project's picture with an index beyond its palette is refused, as a picture file is
    coder.decode = [](const std::vector<uint8_t>& bytes) -> std::optional<Picture> {
        PngNotes notes;
        std::optional<Picture> picture = DecodePicturePng(bytes, &notes);
        if (notes.indexBeyondPalette)
            return std::nullopt;
        return picture;
    };
    return coder;
}

}  // namespace zorp
