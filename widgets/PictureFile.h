// Reads a picture file for the canvases: exact pixels (no colour management, no rotation), bounded in size, and
// a file whose bytes do not hold the picture its header claims is refused rather than read in part.
#pragma once
#include "widgets/PictureCheck.h"
#include <QImage>
#include <QString>

namespace zorp {

// The picture in RGB32; throws std::runtime_error with a message naming the file and the reason.
// The one loader of every picture the user picks ("Load Bitmap..", the editor's background, the animation's bitmap).
QImage loadPictureFile(const QString& path);

// The same for a file's bytes already read; `path` only names the file in the messages.
QImage decodePictureBytes(const QString& path, const std::vector<uint8_t>& bytes);

// The open dialog for a picture ("Bitmap Files|*.bmp" first; with `otherFormats` also the other formats Qt reads).
// The chosen path, or an empty string when cancelled.
QString askPictureFile(const QString& title, bool otherFormats = true);

}  // namespace zorp
