// The entry points of libzorp_pictures.so, which the command line loads when a command reads a picture file or
// writes a PNG (cli/CommandPictures.h). Each returns false with the message in `problem` instead of throwing.
#pragma once
#include "document/Session.h"
#include "export/Pictures.h"
#include <cstdint>
#include <string>
#include <vector>

namespace zorp {

constexpr const char* PicturesModuleName = "libzorp_pictures.so";

using LoadPictureEntry = bool(const std::string& path, Picture& picture, std::string& problem);
constexpr const char* LoadPictureEntryName = "zorpLoadPicture";

using PngBytesEntry = bool(const PixelImage& image, std::vector<uint8_t>& bytes, std::string& problem);
constexpr const char* PngBytesEntryName = "zorpPngBytes";

}  // namespace zorp
