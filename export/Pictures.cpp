#include "export/Pictures.h"

#include "model/BrowserViews.h"
#include "model/SpriteDrawing.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace zorp {

void CheckPictureScale(int scale)
{
    if (scale != 1 && scale != 2 && scale != 4)
        throw std::invalid_argument("a picture is saved at 1x, 2x or 4x, not " + std::to_string(scale) + "x");
}

namespace {

PixelImage scaled(const PixelImage& source, int scale)
{
    if (scale == 1)
        return source;
    PixelImage out;
    out.width = source.width * scale;
    out.height = source.height * scale;
    out.argb.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.argb[static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)] =
                source.argb[static_cast<size_t>(y / scale) * static_cast<size_t>(source.width) + static_cast<size_t>(x / scale)];
    return out;
}

PixelImage blank(int width, int height, uint32_t argb)
{
    PixelImage image;
    image.width = width;
    image.height = height;
    image.argb.assign(static_cast<size_t>(width) * static_cast<size_t>(height), argb);
    return image;
}

PixelView viewOf(PixelImage& image) { return PixelView{image.argb.data(), image.width, image.height, image.width}; }

}  // namespace

PixelImage ScaledPicture(const BitmapView& view, int scale)
{
    CheckPictureScale(scale);
    PixelImage copy = blank(view.width, view.height, 0);
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x)
            copy.argb[static_cast<size_t>(y) * static_cast<size_t>(view.width) + static_cast<size_t>(x)] = argbFromPc(view.pixel(x, y));
    return scaled(copy, scale);
}

PixelImage BrowserViewPicture(const SpriteModel& model, const ViewPictureSettings& settings)
{
    CheckPictureScale(settings.scale);
    const ViewSize size = settings.view == BrowserView::Object ? ObjectViewSize(model.current()) : ViewSize{};
    PixelImage view = blank(size.width, size.height, argbFromPc(White));
    switch (settings.view) {
    case BrowserView::Object:
        ShowObjectView(viewOf(view), model, settings.background);
        break;
    case BrowserView::Bank:
        ShowBankView(viewOf(view), model, settings.spritesInBlack);
        break;
    case BrowserView::Map:
        ShowMapView(viewOf(view), model);
        break;
    }
    return scaled(view, settings.scale);
}

PixelImage SpriteSheetPicture(const SpriteModel& model, int background, int scale)
{
    CheckPictureScale(scale);
    const SpriteObject& object = model.current();
    const int count = object.slotCount;
    if (count == 0)
        return {};
    const int columns = std::min(count, SheetColumns);
    const int rows = (count + SheetColumns - 1) / SheetColumns;
    PixelImage sheet = blank(columns * (SpriteWidth + SheetGap) - SheetGap, rows * (SpriteHeight + SheetGap) - SheetGap, 0);
    const uint32_t fill = argbFromPc(model.palette[static_cast<size_t>(background & 15)]);
    for (int i = 0; i < count; ++i) {
        const int x0 = (i % SheetColumns) * (SpriteWidth + SheetGap);
        const int y0 = (i / SheetColumns) * (SpriteHeight + SheetGap);
        for (int y = 0; y < SpriteHeight; ++y)
            std::fill_n(sheet.argb.begin() + static_cast<long>((y0 + y) * sheet.width + x0), SpriteWidth, fill);
        const int s = object.slotList[static_cast<size_t>(i)];
        EdShowSprite(viewOf(sheet), model, s, model.slot(s).dataIndex & 0xFF, x0, y0, false);
    }
    return scaled(sheet, scale);
}

}  // namespace zorp
