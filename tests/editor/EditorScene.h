// A small stored object for the editor tests: frames stored over a blank picture (so every sprite starts empty),
// the editor state at its start values and a zoom view image to paint into.
#pragma once
#include "editor/EditorState.h"
#include "editor/ZoomModel.h"
#include "model/Frames.h"
#include "model/Store.h"

#include <vector>

namespace zorp::test {

struct SpriteSetup {
    int x = 0, y = 0;
    int mode = 0;  // 0 HiRes, 1 Multi
    int c1 = 1, c2 = 2, c3 = 3;
};

struct EditorScene {
    SpriteModel model;
    EditorState state;
    ZoomSettings settings;
    std::vector<uint32_t> picture = std::vector<uint32_t>(64 * 64, 0xFFFFFFFFu);
    std::vector<uint32_t> zoomPixels = std::vector<uint32_t>(ZoomViewWidth * ZoomViewHeight, 0);

    // Frame i becomes slot i; within one layer the first frame is drawn last (in front).
    explicit EditorScene(const std::vector<SpriteSetup>& sprites)
    {
        ResetSpriteModel(model);
        model.current().frameCount = 0;
        for (const SpriteSetup& setup : sprites) {
            const int i = CreateSprite(model, setup.x, setup.y, FrameDefaults{});
            DesignSprite& frame = model.frame(i);
            frame.mode = setup.mode;
            frame.c64Color1 = setup.c1;
            frame.c64Color2 = setup.c2;
            frame.c64Color3 = setup.c3;
            frame.pcColor1 = frame.pcColor2 = frame.pcColor3 = 0x123456;  // matches nothing: the sprites start empty
        }
        CopyObject(model, BitmapView{picture.data(), 64, 64, 64}, StoreSettings{});
        CheckFreeSprites(model);
        ResetEditorState(state);
        settings.background = BitmapView{picture.data(), 64, 64, 64};
    }

    ZoomModel zoom() { return ZoomModel(model, state, settings); }
    PixelView view() { return PixelView{zoomPixels.data(), ZoomViewWidth, ZoomViewHeight, ZoomViewWidth}; }
    PcColor at(int x, int y) { return view().pc(x, y); }
    PcColor c64(int index) const { return model.palette[static_cast<size_t>(index)]; }
    void redraw() { zoom().ShowZoom(view()); }

    // The stored pixel of slot s: HiRes 0/1, Multi the pair of its double-wide pixel.
    int pixel(int s, int px, int py) { return zoom().PixelValue(s, px, py); }
    void setPixel(int s, int px, int py, int value)
    {
        uint8_t& byte = model.bank.spriteOf(s)[static_cast<size_t>(3 * py + px / 8)];
        const int shift = model.slot(s).mode == 0 ? 7 - px % 8 : (7 - px) & 6;
        const int mask = model.slot(s).mode == 0 ? 1 : 3;
        byte = static_cast<uint8_t>((byte & ~(mask << shift)) | (value << shift));
    }
    void pen(int color, int mode)
    {
        state.penColor = static_cast<uint8_t>(color);
        state.penMode = static_cast<uint8_t>(mode);
    }
    // One click of the right button on the middle of cell (cx, cy): one draw step, no stroke.
    DrawOutcome drawAt(int cx, int cy)
    {
        const int z = settings.zoom;
        return zoom().oe_Draw(cx * z + z / 2, cy * z + z / 2, view());
    }
};

}  // namespace zorp::test
