#include "model/SpriteModel.h"

namespace zorp {

void ChangeOrder(SpriteModel& model, int frameNumber)
{
    const int32_t depth = model.frameDepth[static_cast<size_t>(frameNumber)];
    for (auto& d : model.frameDepth)
        if (d < depth)
            ++d;
    model.frameDepth[static_cast<size_t>(frameNumber)] = 0;
}

}  // namespace zorp
