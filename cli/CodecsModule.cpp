// libzorp_codecs.so: the project file's PNG coder and the C64 frames' GIF writer, for the command line.
#include "cli/CodecsModule.h"

#include "c64run/C64Gif.h"
#include "document/PicturePng.h"

#include <exception>
#include <memory>
#include <type_traits>

namespace zorp {

struct GifInProgress {
    GifInProgress(const C64PaletteTable& palette, int scale) : writer(palette, scale) {}
    C64GifWriter writer;
};

}  // namespace zorp

extern "C" {

bool zorpEncodePng(const zorp::Picture& picture, bool kept, std::vector<uint8_t>& bytes, std::string& problem)
{
    try {
        bytes = kept ? zorp::projectPngCoder().encode(picture) : zorp::EncodePicturePng(picture);
        return true;
    } catch (const std::exception& error) {
        problem = error.what();
        return false;
    }
}

bool zorpDecodePng(const std::vector<uint8_t>& bytes, std::optional<zorp::Picture>& picture, std::string& problem)
{
    try {
        picture = zorp::projectPngCoder().decode(bytes);
        return true;
    } catch (const std::exception& error) {
        problem = error.what();
        return false;
    }
}

zorp::GifInProgress* zorpGifStart(const zorp::C64PaletteTable& palette, int scale, std::string& problem)
{
    try {
        return new zorp::GifInProgress(palette, scale);
    } catch (const std::exception& error) {
        problem = error.what();
        return nullptr;
    }
}

bool zorpGifAdd(zorp::GifInProgress* gif, const zorp::C64Frame& frame, std::string& problem)
{
    try {
        gif->writer.addFrame(frame);
        return true;
    } catch (const std::exception& error) {
        problem = error.what();
        delete gif;
        return false;
    }
}

bool zorpGifFinish(zorp::GifInProgress* gif, std::vector<uint8_t>& bytes, std::string& problem)
{
    const std::unique_ptr<zorp::GifInProgress> finished(gif);
    try {
        bytes = finished->writer.finish();
        return true;
    } catch (const std::exception& error) {
        problem = error.what();
        return false;
    }
}
}

static_assert(std::is_same_v<decltype(zorpEncodePng), zorp::EncodePngEntry>);
static_assert(std::is_same_v<decltype(zorpDecodePng), zorp::DecodePngEntry>);
static_assert(std::is_same_v<decltype(zorpGifStart), zorp::GifStartEntry>);
static_assert(std::is_same_v<decltype(zorpGifAdd), zorp::GifAddEntry>);
static_assert(std::is_same_v<decltype(zorpGifFinish), zorp::GifFinishEntry>);
