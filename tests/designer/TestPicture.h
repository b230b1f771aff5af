// A small picture for the designer core tests: white, with rectangles of chosen PC colours painted on it.
#pragma once
#include "model/BitmapView.h"
#include <vector>

namespace zorp::test {

struct TestPicture {
    int width = 450;
    int height = 450;
    std::vector<uint32_t> pixels;

    TestPicture(int w = 450, int h = 450) : width(w), height(h), pixels(static_cast<size_t>(w * h), argbFromPc(0xFFFFFF)) {}

    void fill(int x, int y, int w, int h, PcColor colour)
    {
        PixelView view = pixelView();
        for (int r = y; r < y + h; ++r)
            for (int c = x; c < x + w; ++c)
                view.setPc(c, r, colour);
    }
    PixelView pixelView() { return PixelView{pixels.data(), width, height, width}; }
    BitmapView view() const { return BitmapView{pixels.data(), width, height, width}; }
};

}  // namespace zorp::test
