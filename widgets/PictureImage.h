// Pictures of the session to and from QImage, and the Qt PNG coder the project file is given (no display needed).
#pragma once
#include "document/ProjectFile.h"
#include "document/Session.h"
#include <QImage>

namespace zorp {

// The pixels of `image` (converted to RGB32 first); a null image gives a null picture.
Picture pictureFromImage(const QImage& image);
// An RGB32 image of the picture's pixels; a null picture gives a null image.
QImage imageFromPicture(const Picture& picture);
// An RGB32 image that shows the picture's own pixels without a copy of them (it keeps them alive); a widget that
// shows the session's picture holds no second copy. Drawing on the image copies it first, as Qt does.
QImage imageSharingPicture(const Picture& picture);

// Lossless PNG through QImage.
PngCoder qtPngCoder();

}  // namespace zorp
