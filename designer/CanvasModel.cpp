/*
 * Holds the canvas rules and drawing as free functions that work on the model, the interaction
 * state and raw pixel views passed in. The interaction functions form a small state machine: a
 * tool is armed, a press starts a band or a pick is applied, and the end function sets the next
 * mode. The drawing functions go through a clipping fill or check each pixel, so frames may hang
 * over the edge of the view. Frame drawing can also record where it left ink, which lets
 * RedrawSprites erase just those places.
 */
#include "designer/CanvasModel.h"

#include <algorithm>

namespace zorp {

namespace {

// Both ends are inclusive: a frame at (100, 50) holds x 100 to 123 and y 50 to 70.
bool contains(const DesignSprite& frame, int x, int y)
{
    return x >= frame.x && x <= frame.x + SpriteWidth - 1 && y >= frame.y && y <= frame.y + SpriteHeight - 1;
}

// Clips to the view before writing: left -2 with width 5 fills columns 0 to 2. An area wholly
// outside, or one with no width or height, draws nothing.
void fill(PixelView view, int left, int top, int width, int height, PcColor colour)
{
    const int x0 = std::max(0, left), y0 = std::max(0, top);
    const int x1 = std::min(view.width, left + width), y1 = std::min(view.height, top + height);
    if (x0 >= x1 || y0 >= y1)
        return;
    const uint32_t value = argbFromPc(colour);
    for (int y = y0; y < y1; ++y) {
        uint32_t* line = view.bits + static_cast<long>(y) * view.stride;
        std::fill(line + x0, line + x1, value);
    }
}

// One-pixel outline over the pixels left..left+width-1, top..top+height-1.
void frame(PixelView view, int left, int top, int width, int height, PcColor colour)
{
    // Each side is clipped by itself, so the sides still in view are drawn when others fall
    // outside.
    fill(view, left, top, width, 1, colour);
    fill(view, left, top + height - 1, width, 1, colour);
    fill(view, left, top, 1, height, colour);
    fill(view, left + width - 1, top, 1, height, colour);
}

}  // namespace

int InArea(const SpriteModel& model, int x, int y)
{
    int found = -1;
    for (int i = 0; i < model.current().frameCount; ++i) {
        if (!model.isVisible(i) || !contains(model.frame(i), x, y))
            continue;
        // The strict comparison lets the lower index win when two frames have the same depth.
        if (found < 0 || model.frameDepth[static_cast<size_t>(i)] < model.frameDepth[static_cast<size_t>(found)])
            found = i;
    }
    return found;
}

// Testing the four corners is enough because all frames have the same size: two such rectangles
// that overlap always have a corner of one inside the other. For cx = 100 the right column is 123,
// so a frame at x = 124 is free.
bool Collision(const SpriteModel& model, int frameNumber, int cx, int cy)
{
    const int right = cx + SpriteWidth - 1, bottom = cy + SpriteHeight - 1;
    for (int j = 0; j < model.current().frameCount; ++j) {
        if (j == frameNumber)
            continue;
        const DesignSprite& other = model.frame(j);
        if (contains(other, cx, cy) || contains(other, right, cy) || contains(other, cx, bottom) ||
            contains(other, right, bottom))
            return true;
    }
    return false;
}

bool DragStepAccepted(const SpriteModel& model, int cx, int cy, bool refuseOverlap, int pictureWidth, int pictureHeight)
{
    if (!DragInside(cx, cy, pictureWidth, pictureHeight))
        return false;
    // The selected frame is left out of the test, or its own old position would block a small
    // step.
    return !(refuseOverlap && Collision(model, model.state.selectedFrame, cx, cy));
}

bool ArmForFrameColour(CanvasInteraction& state, int selectedFrame, int target)
{
    // Stored before the mode is checked, so during a running pick another target can be chosen
    // although the function returns false.
    state.pickTarget = target;
    if (state.canvasMode != CanvasMode::Normal || selectedFrame == -1)
        return false;
    state.canvasMode = CanvasMode::PickColor;
    return true;
}

bool ArmForSharedColour(CanvasInteraction& state, int target)
{
    if (state.canvasMode != CanvasMode::Normal)
        return false;
    state.canvasMode = CanvasMode::PickColor;
    state.pickTarget = target;
    return true;
}

bool ArmEyedropper(CanvasInteraction& state, int selectedFrame)
{
    if (state.canvasMode != CanvasMode::Normal)
        return false;
    // The result is ignored on purpose: without a selected frame this call sets only the target,
    // and the next line enters the mode anyway. ApplyPick then returns None for such a pick.
    ArmForFrameColour(state, selectedFrame, 1);
    state.canvasMode = CanvasMode::PickColor;
    return true;
}

void LeaveColourPick(CanvasInteraction& state) { state.canvasMode = CanvasMode::Normal; }

bool ArmCover(CanvasInteraction& state)
{
    if (state.canvasMode != CanvasMode::Normal)
        return false;
    state.canvasMode = CanvasMode::CoverArmed;
    // Resets the rectangle so that none from an earlier band remains while the tool waits for the
    // press.
    state.selectionRect = SelectionRect{};
    return true;
}

bool StartRubberBand(CanvasInteraction& state, int x, int y)
{
    if (state.canvasMode != CanvasMode::CoverArmed && state.canvasMode != CanvasMode::SelectArmed)
        return false;
    // Both corners start at the pressed point.
    state.selectionRect = SelectionRect{x, y, x, y};
    state.canvasMode = state.canvasMode == CanvasMode::CoverArmed ? CanvasMode::CoverDragging : CanvasMode::SelectDragging;
    return true;
}

// A drag from (50, 40) to (10, 60) gives the band (10, 40, 50, 60). Called when no drag is
// running, it still returns the ordered rectangle but changes no state.
SelectionRect EndRubberBand(CanvasInteraction& state)
{
    const SelectionRect& r = state.selectionRect;
    // Copied out before the branches below overwrite the rectangle that `r` refers to.
    const SelectionRect band{std::min(r.x1, r.x2), std::min(r.y1, r.y2), std::max(r.x1, r.x2), std::max(r.y1, r.y2)};
    if (state.canvasMode == CanvasMode::CoverDragging) {
        state.canvasMode = CanvasMode::Normal;
        state.selectionRect = band;
    } else if (state.canvasMode == CanvasMode::SelectDragging) {
        state.canvasMode = CanvasMode::SelectArmed;
        state.selectionRect = SelectionRect{};
    }
    return band;
}

// Targets 4, 5 and 6 are answered before the selection is looked at, since they need no frame. For
// them the model stays unchanged and the return value tells the caller what to update.
PickEffect ApplyPick(SpriteModel& model, int target, PcColor colour)
{
    if (target == 4)
        return PickEffect::SharedD025;
    if (target == 5)
        return PickEffect::SharedD026;
    if (target == BackgroundPickTarget)
        return PickEffect::PictureBackground;
    const int selected = model.state.selectedFrame;
    // Keeps the frame index in 0 to 255 and the target in 1 to 3, so the choice below can treat
    // whatever is not 1 or 2 as 3.
    if (selected < 0 || selected >= 256 || target < 1 || target > 3)
        return PickEffect::None;
    DesignSprite& frame = model.frame(selected);
    (target == 1 ? frame.pcColor1 : target == 2 ? frame.pcColor2 : frame.pcColor3) = colour;
    return PickEffect::FrameColour;
}

// With a row starting A, B, C, adding C gives C, B, A, while adding a new X gives X, A, B, C and
// drops the last entry.
void ColLastUsedAdd(ColourRow& row, PcColor colour)
{
    bool found = false;
    for (size_t i = 0; i < row.size(); ++i) {
        if (row[i] == colour) {
            row[i] = row[0];
            row[0] = colour;
            found = true;
        }
    }
    if (found)
        return;
    // Runs from the end so that each entry is copied before it is overwritten.
    for (size_t i = row.size() - 1; i > 0; --i)
        row[i] = row[i - 1];
    row[0] = colour;
}

// The row starts out grey, but only the first n entries are compared, so a grey that really occurs
// in the picture still gets its own place.
ColourRow ScanBitmapColors(const BitmapView& bitmap)
{
    ColourRow colours;
    colours.fill(MidGrey);
    size_t n = 0;
    for (int y = 0; y < CanvasSize; ++y) {
        for (int x = 0; x < CanvasSize; ++x) {
            const PcColor colour = bitmap.pixel(x, y);
            bool known = false;
            for (size_t i = 0; i < n && !known; ++i)
                known = colours[i] == colour;
            if (known)
                continue;
            colours[n++] = colour;
            // The row is full, so the rest of the picture need not be read.
            if (n == colours.size())
                return colours;
        }
    }
    return colours;
}

void DrawPaletteRow(PixelView strip, const ColourRow& row, int top)
{
    for (int i = 0; i < 8; ++i)
        fill(strip, 12 * i, top, 12, 12, row[static_cast<size_t>(i)]);
    // Outlines are 13 wide on a 12-pixel step, so neighbours share a column: the first covers 0 to
    // 12, the second 12 to 24. The last one ends at column 96.
    for (int i = 0; i < 8; ++i)
        frame(strip, 12 * i, top, 13, 12, Black);
}

void DrawPalette(PixelView strip, const ColourRow& lastUsed, const ColourRow& bitmapColours, PcColor face)
{
    fill(strip, 0, 0, strip.width, strip.height, face);
    DrawPaletteRow(strip, lastUsed, 0);
    DrawPaletteRow(strip, bitmapColours, 24);
}

// An area at x = -3 with width 25 is stored as x = 0 with width 22. Code that later walks these
// rectangles, such as OverlayLayer::redraw, depends on this clipping.
void OverlayInk::add(const PixelView& overlay, ViewRect area)
{
    const int x0 = std::max(0, area.x), y0 = std::max(0, area.y);
    const int x1 = std::min(overlay.width, area.x + area.width), y1 = std::min(overlay.height, area.y + area.height);
    if (x0 < x1 && y0 < y1)
        rects.push_back(ViewRect{x0, y0, x1 - x0, y1 - y0});
}

void DrawSprite(PixelView overlay, const SpriteModel& model, int frameNumber, const DigitGlyphs& digits,
                const CanvasView& view, OverlayInk* ink)
{
    const DesignSprite& sprite = model.frame(frameNumber);
    // Selection comes first: a frame that is both selected and multi-selected gets the red
    // outline.
    const PcColor pen = frameNumber == model.state.selectedFrame                 ? OutlineRed
                        : model.multiSelected[static_cast<size_t>(frameNumber)] ? OutlineGreen
                                                                                 : OutlineYellow;
    // Through (x, y), (x+24, y), (x+24, y+21), (x, y+21) in picture pixels: on the first screen pixel of the
    // frame's first column and row, and one pixel outside its right and bottom edges.
    const ViewRect area = view.toView(sprite.x, sprite.y, SpriteWidth, SpriteHeight);
    // The outline's right column lies at area.x + area.width, so a sum of 0 still shows in column
    // 0 and only a negative one is skipped.
    if (area.x > overlay.width || area.y > overlay.height || area.x + area.width < 0 || area.y + area.height < 0)
        return;
    frame(overlay, area.x, area.y, area.width + 1, area.height + 1, pen);
    if (ink) {
        // Four thin strips rather than the whole rectangle keep later erasing small. The upright
        // ones leave out the corner rows, which the horizontal strips already hold.
        ink->add(overlay, ViewRect{area.x, area.y, area.width + 1, 1});
        ink->add(overlay, ViewRect{area.x, area.y + area.height, area.width + 1, 1});
        ink->add(overlay, ViewRect{area.x, area.y + 1, 1, area.height - 1});
        ink->add(overlay, ViewRect{area.x + area.width, area.y + 1, 1, area.height - 1});
    }

    char text[8];
    int length = 0;
    // Digits are stored last one first, 137 as 7, 3, 1, and the loop below reads them backwards.
    // The length test makes frame 0 produce one digit.
    for (int n = frameNumber; length == 0 || n > 0; n /= 10)
        text[length++] = static_cast<char>('0' + n % 10);
    const uint32_t red = argbFromPc(NumberRed);
    int left = area.x + 3;
    const int top = area.y + 3;
    int textHeight = 0;
    for (int k = length - 1; k >= 0; --k) {
        const DigitGlyph& glyph = digits[static_cast<size_t>(text[k] - '0')];
        for (int r = 0; r < glyph.height; ++r) {
            const int y = top + r;
            if (y < 0 || y >= overlay.height)
                continue;
            uint32_t* line = overlay.bits + static_cast<long>(y) * overlay.stride;
            const uint8_t* mask = glyph.mask.data() + static_cast<size_t>(r * glyph.width);
            for (int c = 0; c < glyph.width; ++c) {
                const int x = left + c;
                // Digits are clipped pixel by pixel, as a number can hang over any edge of the
                // view.
                if (mask[c] && x >= 0 && x < overlay.width)
                    line[x] = red;
            }
        }
        left += glyph.width;
        textHeight = std::max(textHeight, glyph.height);
    }
    // By now `left` is past the last digit, so the difference is the total width of the number.
    if (ink)
        ink->add(overlay, ViewRect{area.x + 3, top, left - area.x - 3, textHeight});
}

// Whitens the whole overlay and records no ink, so it does not rely on what was there before.
void ShowSprites(PixelView overlay, const SpriteModel& model, const DigitGlyphs& digits, const CanvasView& view)
{
    fill(overlay, 0, 0, overlay.width, overlay.height, White);
    for (int i = 0; i < model.current().frameCount; ++i)
        if (model.isVisible(i))
            DrawSprite(overlay, model, i, digits, view);
}

void RedrawSprites(PixelView overlay, const SpriteModel& model, const DigitGlyphs& digits, const CanvasView& view,
                   OverlayInk& ink)
{
    // The old ink must be whitened while its rectangles are still known; cleared first, the old
    // outlines would stay on screen.
    for (const ViewRect& r : ink.rects)
        fill(overlay, r.x, r.y, r.width, r.height, White);
    ink.rects.clear();
    for (int i = 0; i < model.current().frameCount; ++i)
        if (model.isVisible(i))
            DrawSprite(overlay, model, i, digits, view, &ink);
}

// With `ink` given, the next RedrawSprites erases the mark along with the outlines.
void MarkPixel(PixelView overlay, const CanvasView& view, int x, int y, PcColor colour, OverlayInk* ink)
{
    const ViewRect at = view.toView(x, y, 1, 1);
    fill(overlay, at.x, at.y, at.width, at.height, colour);
    if (ink)
        ink->add(overlay, at);
}

void ClearZoom(PixelView preview)
{
    fill(preview, 0, 0, preview.width, preview.height, White);
    frame(preview, 0, 0, preview.width, preview.height, Black);
}

void DrawZoom(PixelView preview, const SpriteModel& model, const BitmapView& bitmap)
{
    // Cleared first, so each early return leaves a finished, empty preview.
    ClearZoom(preview);
    const int selected = model.state.selectedFrame;
    if (model.state.zoomEnabled == 0 || selected < 0 || selected >= 256)
        return;
    const DesignSprite& sprite = model.frame(selected);
    const auto P = [&](int c, int r) { return bitmap.pixel(sprite.x + c, sprite.y + r); };
    if (model.state.zoomAllColors != 0) {
        // The offset of 1 skips the border: column 23 fills 70 to 72, next to the border at 73.
        for (int r = 0; r < SpriteHeight; ++r)
            for (int c = 0; c < SpriteWidth; ++c)
                fill(preview, 1 + 3 * c, 1 + 3 * r, 3, 3, P(c, r));
        return;
    }
    // Mode 0 compares single pixels with pcColor1 only; whatever does not match stays white.
    if (sprite.mode == 0) {
        for (int r = 0; r < SpriteHeight; ++r)
            for (int c = 0; c < SpriteWidth; ++c)
                if (P(c, r) == sprite.pcColor1)
                    fill(preview, 1 + 3 * c, 1 + 3 * r, 3, 3, sprite.pcColor1);
        return;
    }
    // The mask keeps the index within 0 to 15, so 17 reads entry 1.
    const auto paletteColour = [&](int32_t index) { return model.palette[static_cast<size_t>(index & 15)]; };
    for (int r = 0; r < SpriteHeight; ++r) {
        // Other modes work on twelve pairs per row, each drawn six pixels wide: k = 5 reads
        // columns 10 and 11 and starts at x = 31.
        for (int k = 0; k < SpriteWidth / 2; ++k) {
            const PcColor a = P(2 * k, r), b = P(2 * k + 1, r);
            // One matching pixel is enough for the pair, and the rules are tried in order: a pair
            // holding pcColor2 and pcColor1 is drawn in c64Color1. A pair that matches none stays
            // white.
            const auto matches = [&](PcColor rule) { return a == rule || b == rule; };
            if (matches(sprite.pcColor1))
                fill(preview, 1 + 6 * k, 1 + 3 * r, 6, 3, paletteColour(sprite.c64Color1));
            else if (matches(sprite.pcColor2))
                fill(preview, 1 + 6 * k, 1 + 3 * r, 6, 3, paletteColour(sprite.c64Color2));
            else if (matches(sprite.pcColor3))
                fill(preview, 1 + 6 * k, 1 + 3 * r, 6, 3, paletteColour(sprite.c64Color3));
        }
    }
}

}  // namespace zorp
