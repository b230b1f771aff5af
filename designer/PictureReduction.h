// The reduction of the work's picture to C64 colours as one step: the old picture in, the new one out.
#pragma once
#include "document/Session.h"
#include "model/ReducePicture.h"

namespace zorp {

// The picture with every pixel reduced; the old picture is left as it was. A null picture gives a null one.
Picture ReducedPicture(const Picture& picture, const ReduceOptions& options);

// The picture as the work's picture settings make it: reduced again with their options when the work's picture
// was reduced with them, else as it is.
Picture RepeatReduction(const PictureSettings& settings, const Picture& picture);

}  // namespace zorp
