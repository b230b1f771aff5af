#include "designer/PictureReduction.h"

namespace zorp {

Picture ReducedPicture(const Picture& picture, const ReduceOptions& options)
{
    if (picture.isNull())
        return Picture{};
    std::vector<uint32_t> words(static_cast<size_t>(picture.width()) * static_cast<size_t>(picture.height()));
    reducePicture(picture.view(), PixelView{words.data(), picture.width(), picture.height(), picture.width()}, options);
    return Picture(picture.width(), picture.height(), std::move(words));
}

Picture RepeatReduction(const PictureSettings& settings, const Picture& picture)
{
    return settings.reduced ? ReducedPicture(picture, settings.reduce) : picture;
}

}  // namespace zorp
