// A light read-only view of a picture's pixels, so the core can read the bitmap without a widget.
#pragma once
#include "model/Records.h"
#include <cstdint>

namespace zorp {

// Turns a 0xAARRGGBB screen pixel into the 0x00BBGGRR PC colour, and back.
constexpr PcColor pcFromArgb(uint32_t argb)
{
    return ((argb & 0xFFu) << 16) | (argb & 0xFF00u) | ((argb >> 16) & 0xFFu);
}
constexpr uint32_t argbFromPc(PcColor pc)
{
    return 0xFF000000u | ((pc & 0xFFu) << 16) | (pc & 0xFF00u) | ((pc >> 16) & 0xFFu);
}

// Pixels are 32-bit 0xAARRGGBB words (the layout of a QImage in RGB32/ARGB32), rows `stride` words apart.
struct BitmapView {
    const uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // in pixels

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // The PC colour at (x, y); a position outside the picture reads 0xFFFFFFFF.
    PcColor pixel(int x, int y) const
    {
        if (!contains(x, y))
            return OutsidePicture;
        return pcFromArgb(bits[static_cast<long>(y) * stride + x]);
    }
};

// A writable view of the same layout, for the core's drawing routines.
struct PixelView {
    uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    void setPc(int x, int y, PcColor pc)
    {
        if (contains(x, y))
            bits[static_cast<long>(y) * stride + x] = argbFromPc(pc);
    }
    PcColor pc(int x, int y) const
    {
        if (!contains(x, y))
            return OutsidePicture;
        return pcFromArgb(bits[static_cast<long>(y) * stride + x]);
    }
    BitmapView view() const { return BitmapView{bits, width, height, stride}; }
};

}  // namespace zorp
