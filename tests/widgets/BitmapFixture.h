// Small Windows bitmap and GIF files built byte by byte for the picture tests.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace zorp::fixture {

using Bytes = std::vector<uint8_t>;

inline void put16(Bytes& bytes, size_t at, uint32_t value)
{
    bytes[at] = value & 0xFF;
    bytes[at + 1] = (value >> 8) & 0xFF;
}
inline void put32(Bytes& bytes, size_t at, uint32_t value)
{
    put16(bytes, at, value & 0xFFFF);
    put16(bytes, at + 2, value >> 16);
}

// A Windows bitmap with a 40-byte header: the palette (0x00RRGGBB entries) or the three masks follow it, then
// the pixel data exactly as given; the pixel offset points right after the headers unless `offset` says otherwise.
struct Bitmap {
    int32_t width = 2;
    int32_t height = 2;
    int bits = 24;
    uint32_t compression = 0;
    std::vector<uint32_t> palette;
    std::vector<uint32_t> masks;
    Bytes pixels;
    int64_t offset = -1;

    Bytes bytes() const
    {
        Bytes file(54 + 4 * (palette.size() + masks.size()));
        file[0] = 'B';
        file[1] = 'M';
        put32(file, 14, 40);
        put32(file, 18, static_cast<uint32_t>(width));
        put32(file, 22, static_cast<uint32_t>(height));
        put16(file, 26, 1);
        put16(file, 28, bits);
        put32(file, 30, compression);
        put32(file, 46, static_cast<uint32_t>(palette.size()));
        size_t at = 54;
        for (uint32_t mask : masks) {
            put32(file, at, mask);
            at += 4;
        }
        for (uint32_t colour : palette) {
            put32(file, at, colour);
            at += 4;
        }
        put32(file, 10, static_cast<uint32_t>(offset >= 0 || offset < -1 ? offset : static_cast<int64_t>(file.size())));
        file.insert(file.end(), pixels.begin(), pixels.end());
        put32(file, 2, static_cast<uint32_t>(file.size()));
        return file;
    }
};

inline Bytes fromBase64(const std::string& text)
{
    const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    Bytes out;
    uint32_t buffer = 0;
    int held = 0;
    for (char c : text) {
        const size_t value = digits.find(c);
        if (value == std::string::npos)
            continue;
        buffer = (buffer << 6) | static_cast<uint32_t>(value);
        held += 6;
        if (held >= 8) {
            held -= 8;
            out.push_back(static_cast<uint8_t>(buffer >> held));
        }
    }
    return out;
}

// A GIF of one `width` x `height` picture of 8-bit `indices` over a 256-entry global colour table (entry i is
// `palette(i)` as 0xRRGGBB), its data stored uncompressed: a clear code every 254 indices keeps the codes 9 bits wide.
template <typename Palette>
Bytes gif(int width, int height, const std::vector<uint8_t>& indices, Palette palette)
{
    Bytes codes;
    uint32_t bits = 0;
    int held = 0;
    auto code = [&](uint32_t value) {
        bits |= value << held;
        held += 9;
        for (; held >= 8; held -= 8, bits >>= 8)
            codes.push_back(static_cast<uint8_t>(bits & 0xFF));
    };
    code(256);
    for (size_t i = 0; i < indices.size(); ++i) {
        code(indices[i]);
        if (i % 254 == 253)
            code(256);
    }
    code(257);
    if (held > 0)
        codes.push_back(static_cast<uint8_t>(bits & 0xFF));
    Bytes file = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0xF7, 0, 0};
    put16(file, 6, static_cast<uint32_t>(width));
    put16(file, 8, static_cast<uint32_t>(height));
    for (int i = 0; i < 256; ++i) {
        const uint32_t rgb = palette(i);
        file.insert(file.end(), {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)});
    }
    const size_t descriptor = file.size();
    file.insert(file.end(), {0x2C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8});  // no local table, minimum code size 8
    put16(file, descriptor + 5, static_cast<uint32_t>(width));
    put16(file, descriptor + 7, static_cast<uint32_t>(height));
    for (size_t at = 0; at < codes.size(); at += 255) {
        const size_t length = std::min<size_t>(255, codes.size() - at);
        file.push_back(static_cast<uint8_t>(length));
        file.insert(file.end(), codes.begin() + static_cast<long>(at), codes.begin() + static_cast<long>(at + length));
    }
    file.insert(file.end(), {0, 0x3B});
    return file;
}

}  // namespace zorp::fixture
