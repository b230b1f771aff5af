#include "model/SpriteModel.h"

namespace zorp {

void ChangeOrder(SpriteModel& model, int frameNumber)
{
    if (frameNumber < 0 || frameNumber >= static_cast<int>(model.frameDepth.size()))
        return;  // no frame: nothing comes to the front
    const int32_t depth = model.frameDepth[static_cast<size_t>(frameNumber)];
    for (auto& d : model.frameDepth)
        if (d < depth)
            ++d;
    model.frameDepth[static_cast<size_t>(frameNumber)] = 0;
}

}  // namespace zorp
