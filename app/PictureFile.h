// Reads a picture file for the canvases: exact pixels (no colour management, no rotation), bounded in size.
#pragma once
#include <QImage>
#include <QString>

namespace zorp {

// Pictures larger than this many pixels are refused before any pixel is decoded.
constexpr long long MaxPicturePixels = 4096LL * 4096LL;

// The picture in RGB32; throws std::runtime_error with a message naming the file and the reason.
QImage loadPictureFile(const QString& path);

// The open dialog for a picture ("Bitmap Files|*.bmp" first; with `otherFormats` also the other formats Qt reads).
// The chosen path, or an empty string when cancelled.
QString askPictureFile(const QString& title, bool otherFormats = true);

}  // namespace zorp
