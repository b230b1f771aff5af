// The entry points of libzorp_codecs.so, which the command line loads when a command codes a PNG with libpng
// (a project's picture, a reduced picture) or writes a GIF with giflib (cli/CommandCodecs.h). It needs no Qt.
// Each returns false with the message in `problem` instead of throwing.
#pragma once
#include "c64run/C64Run.h"
#include "document/Session.h"
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zorp {

constexpr const char* CodecsModuleName = "libzorp_codecs.so";

// The project file's PNG of the picture (`kept`: the coded bytes the picture keeps, coded only once) or one
// made afresh.
using EncodePngEntry = bool(const Picture& picture, bool kept, std::vector<uint8_t>& bytes, std::string& problem);
constexpr const char* EncodePngEntryName = "zorpEncodePng";

// A project's picture from its PNG: nullopt for bytes the project refuses.
using DecodePngEntry = bool(const std::vector<uint8_t>& bytes, std::optional<Picture>& picture, std::string& problem);
constexpr const char* DecodePngEntryName = "zorpDecodePng";

// An animated GIF of C64 frames, as C64GifWriter makes it: started, given the frames one by one, finished (which
// also lets it go; so does a failed start or add).
struct GifInProgress;
using GifStartEntry = GifInProgress*(const C64PaletteTable& palette, int scale, std::string& problem);
constexpr const char* GifStartEntryName = "zorpGifStart";
using GifAddEntry = bool(GifInProgress* gif, const C64Frame& frame, std::string& problem);
constexpr const char* GifAddEntryName = "zorpGifAdd";
using GifFinishEntry = bool(GifInProgress* gif, std::vector<uint8_t>& bytes, std::string& problem);
constexpr const char* GifFinishEntryName = "zorpGifFinish";

}  // namespace zorp
