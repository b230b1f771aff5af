#include "model/Conversion.h"

namespace zorp {

namespace {

// Reads one frame row into PC colours; the fast path reads the row straight from the picture.
inline void readRow(const BitmapView& bitmap, int x, int y, PcColor (&row)[SpriteWidth])
{
    if (y >= 0 && y < bitmap.height && x >= 0 && x + SpriteWidth <= bitmap.width) {
        const uint32_t* src = bitmap.bits + static_cast<long>(y) * bitmap.stride + x;
        for (int c = 0; c < SpriteWidth; ++c)
            row[c] = pcFromArgb(src[c]);
        return;
    }
    for (int c = 0; c < SpriteWidth; ++c)
        row[c] = bitmap.pixel(x + c, y);
}

}  // namespace

ConversionResult CopySprite(const DesignSprite& frame, const BitmapView& bitmap)
{
    ConversionResult result;
    bool empty = true;
    PcColor row[SpriteWidth];
    if (frame.mode == 0) {
        bool full = true;
        for (int r = 0; r < SpriteHeight; ++r) {
            readRow(bitmap, frame.x, frame.y + r, row);
            for (int b = 0; b < 3; ++b) {
                uint8_t byte = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    if (row[b * 8 + bit] == frame.pcColor1)
                        byte |= static_cast<uint8_t>(0x80u >> bit);
                }
                if (byte != 0)
                    empty = false;
                if (byte != 0xFF)
                    full = false;
                result.data[static_cast<size_t>(3 * r + b)] = byte;
            }
        }
        result.data[63] = static_cast<uint8_t>(frame.c64Color1);
        result.status = empty ? ConversionStatus::Empty : full ? ConversionStatus::Full : ConversionStatus::Neither;
        return result;
    }
    for (int r = 0; r < SpriteHeight; ++r) {
        readRow(bitmap, frame.x, frame.y + r, row);
        for (int k = 0; k < 12; ++k) {
            const PcColor a = row[2 * k];
            const PcColor b = row[2 * k + 1];
            uint8_t pair;
            if (a == frame.pcColor1 || b == frame.pcColor1)
                pair = 2;
            else if (a == frame.pcColor2 || b == frame.pcColor2)
                pair = 3;
            else if (a == frame.pcColor3 || b == frame.pcColor3)
                pair = 1;
            else
                continue;
            empty = false;
            result.data[static_cast<size_t>(3 * r + k / 4)] |= static_cast<uint8_t>(pair << (6 - 2 * (k % 4)));
        }
    }
    result.data[63] = static_cast<uint8_t>(frame.c64Color1 + 0x80);
    result.status = empty ? ConversionStatus::Empty : ConversionStatus::Neither;
    return result;
}

SpriteData SlotData(StoreOption option, const ConversionResult& result, int32_t mode, const SpriteData& previous)
{
    SpriteData data{};
    switch (option) {
    case StoreOption::CopyData:
        return result.data;
    case StoreOption::KeepData:
        return previous;
    case StoreOption::ClearData:
        return data;
    case StoreOption::FillData:
        data.fill(mode == 0 ? 0xFF : 0xAA);
        return data;
    }
    return result.data;
}

}  // namespace zorp
