// The pictures the PNG exports write: a Browser view as it is drawn, and a sheet of the object's sprites, in the
// C64 colours of the palette, each pixel scale x scale (Multi pixels are two wide already, as the C64 shows them).
#pragma once
#include "model/BitmapView.h"
#include "model/SpriteModel.h"
#include <cstdint>
#include <vector>

namespace zorp {

constexpr int SheetColumns = 8;
constexpr int SheetGap = 1;   // pixels between two cells, before scaling; transparent

// Pixels as 0xAARRGGBB words, row by row (the layout of a QImage in ARGB32).
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
};

// The scales offered: 1, 2 and 4; anything else throws std::invalid_argument.
void CheckPictureScale(int scale);

// A copy of `view` with every pixel scale x scale, opaque.
PixelImage ScaledPicture(const BitmapView& view, int scale);

enum class BrowserView { Object, Bank, Map };

struct ViewPictureSettings {
    BrowserView view = BrowserView::Object;
    int background = 1;           // "Background C64 color #" of the object view
    bool spritesInBlack = false;  // "sprites in black" of the bank view
    int scale = 1;
};

// The view as "Show", "Show bank" or "Show map" draws it (the map without its numbers, which need a font), scaled:
// 450 x 450, or for "Show" the whole object where it is larger (ObjectViewSize).
PixelImage BrowserViewPicture(const SpriteModel& model, const ViewPictureSettings& settings);

// The current object's sprites in list order, one 24 x 21 cell each filled with C64 colour `background`, 8 cells
// a row with a transparent gap of SheetGap between cells, scaled. An object with no stored sprite gives 0 x 0.
PixelImage SpriteSheetPicture(const SpriteModel& model, int background, int scale);

}  // namespace zorp
