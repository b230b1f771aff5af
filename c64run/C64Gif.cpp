#include "c64run/C64Gif.h"
#include "model/BitmapView.h"
#include <gif_lib.h>
#include <stdexcept>
#include <string>

namespace zorp {

namespace {

constexpr int FrameDelayCentiseconds = 2;  // 1/50 s

int appendBytes(GifFileType* gif, const GifByteType* bytes, int length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + length);
    return length;
}

void check(int status, GifFileType* gif, const char* what)
{
    if (status != GIF_OK)
        throw std::runtime_error(std::string("the GIF could not be written (") + what + ": " +
                                 GifErrorString(gif ? gif->Error : 0) + ")");
}

}  // namespace

struct C64GifWriter::State {
    std::vector<uint8_t> bytes;
    GifFileType* gif = nullptr;
    ColorMapObject* colours = nullptr;
    int scale = 1;
    std::vector<GifByteType> row;

    ~State()
    {
        if (gif) {
            int error = 0;
            EGifCloseFile(gif, &error);
        }
        if (colours)
            GifFreeMapObject(colours);
    }
};

C64GifWriter::C64GifWriter(const C64PaletteTable& palette, int scale) : state_(std::make_unique<State>())
{
    if (scale < 1 || scale > 4)
        throw std::invalid_argument("the GIF's scale is 1 to 4");
    state_->scale = scale;
    int error = 0;
    state_->gif = EGifOpen(&state_->bytes, appendBytes, &error);
    if (!state_->gif)
        throw std::runtime_error(std::string("the GIF could not be started: ") + GifErrorString(error));
    std::vector<GifColorType> entries(16);
    for (size_t i = 0; i < 16; ++i)
        entries[i] = {static_cast<GifByteType>(palette[i] & 0xFF), static_cast<GifByteType>((palette[i] >> 8) & 0xFF),
                      static_cast<GifByteType>((palette[i] >> 16) & 0xFF)};
    state_->colours = GifMakeMapObject(16, entries.data());
    EGifSetGifVersion(state_->gif, true);
    check(EGifPutScreenDesc(state_->gif, C64FrameWidth * scale, C64FrameHeight * scale, 4, 0, state_->colours),
          state_->gif, "screen");
    // loop for ever (NETSCAPE2.0, count 0)
    static const GifByteType netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType loop[] = {1, 0, 0};
    check(EGifPutExtensionLeader(state_->gif, APPLICATION_EXT_FUNC_CODE), state_->gif, "loop");
    check(EGifPutExtensionBlock(state_->gif, sizeof netscape, netscape), state_->gif, "loop");
    check(EGifPutExtensionBlock(state_->gif, sizeof loop, loop), state_->gif, "loop");
    check(EGifPutExtensionTrailer(state_->gif), state_->gif, "loop");
}

C64GifWriter::~C64GifWriter() = default;

void C64GifWriter::addFrame(const C64Frame& frame)
{
    State& s = *state_;
    if (!s.gif)
        throw std::logic_error("the GIF is finished");
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = FrameDelayCentiseconds;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    check(EGifPutExtension(s.gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension), s.gif, "delay");
    const int width = frame.width * s.scale;
    check(EGifPutImageDesc(s.gif, 0, 0, width, frame.height * s.scale, false, nullptr), s.gif, "frame");
    s.row.resize(static_cast<size_t>(width));
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < width; ++x)
            s.row[static_cast<size_t>(x)] = static_cast<GifByteType>(frame.at(x / s.scale, y));
        for (int copy = 0; copy < s.scale; ++copy)
            check(EGifPutLine(s.gif, s.row.data(), width), s.gif, "frame");
    }
}

std::vector<uint8_t> C64GifWriter::finish()
{
    State& s = *state_;
    if (s.gif) {
        int error = 0;
        GifFileType* gif = s.gif;
        s.gif = nullptr;
        if (EGifCloseFile(gif, &error) != GIF_OK)
            throw std::runtime_error(std::string("the GIF could not be finished: ") + GifErrorString(error));
    }
    return s.bytes;
}

}  // namespace zorp
