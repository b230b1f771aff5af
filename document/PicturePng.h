// The project file's pictures as standard PNG, coded with libpng and chosen for speed: a picture of at most 256
// colours is written indexed, at the smallest bit depth that holds its colours, otherwise as 8-bit RGB; rows are
// not filtered and zlib runs at its fastest level. Reading accepts any PNG and decodes it straight into the
// picture's own buffer. The coded bytes are kept with the picture, so saving it again codes nothing.
#pragma once
#include "document/ProjectFile.h"
#include "document/Session.h"
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zorp {

// The coder the window and the command line give the project file.
PngCoder projectPngCoder();

// One PNG of the picture (no cache).
std::vector<uint8_t> EncodePicturePng(const Picture& picture);

// What a read met that does not stop it: a colour index beyond the palette, read as entry 0.
struct PngNotes {
    bool indexBeyondPalette = false;
    int paletteSize = 0;
};

// The picture a PNG holds (alpha dropped, 16-bit channels rounded to 8), or nullopt for bytes that are not a
// whole, readable PNG.
std::optional<Picture> DecodePicturePng(const std::vector<uint8_t>& bytes, PngNotes* notes = nullptr);

// The same read from a file as it goes, so that the file's bytes are never held beside the pixels; nullopt also
// when the PNG is not `width` x `height` (the size already checked from the file's header).
std::optional<Picture> DecodePicturePngFile(const std::string& path, int width, int height, PngNotes* notes = nullptr);

}  // namespace zorp
