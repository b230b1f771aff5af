#include "c64run/C64FramePicture.h"
#include "model/BitmapView.h"

namespace zorp {

PixelImage C64FramePicture(const C64Frame& frame, const C64PaletteTable& palette, int scale)
{
    PixelImage picture;
    picture.width = frame.width * scale;
    picture.height = frame.height * scale;
    picture.argb.resize(static_cast<size_t>(picture.width * picture.height));
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.argb[static_cast<size_t>(y * picture.width + x)] =
                argbFromPc(palette[static_cast<size_t>(frame.at(x / scale, y / scale))]);
    return picture;
}

}  // namespace zorp
