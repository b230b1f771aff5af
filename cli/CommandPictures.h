// Picture files and PNG exports for the command line. Qt's picture readers and writers need Qt Gui, which costs
// more to load than a whole export, so they sit in a module of their own (libzorp_pictures.so beside the program)
// that is loaded only by a command that reads a picture file or writes a PNG.
#pragma once
#include "document/Session.h"
#include "export/Pictures.h"
#include <cstdint>
#include <string>
#include <vector>

namespace zorp {

// The picture file, as the window's "Load Bitmap.." reads it; std::runtime_error names the file and the reason.
Picture LoadPictureForCommand(const std::string& path);

// The PNG file of an export's picture, the window's bytes; std::runtime_error on failure.
std::vector<uint8_t> PngBytesForCommand(const PixelImage& image);

}  // namespace zorp
