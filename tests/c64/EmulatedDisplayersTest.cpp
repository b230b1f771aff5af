// Runs every displayer's export on the emulated C64 with the stand-in KERNAL and compares each frame, pixel for
// pixel, with ZORP's own drawing of what the export promises: the Browser's "Show" of the object (with the one
// multicolour pair of the C64 and its hardware order), the fonts preview, the table's sprites, and the animation's
// steps with their delays.
#include "c64run/C64Reference.h"
#include "c64run/C64Run.h"
#include "document/AnimationSequence.h"
#include "export/AnimationProgram.h"
#include "export/DisplayerImage.h"
#include "export/FontsScreen.h"
#include "export/ObjectProgram.h"
#include "export/StoredObject.h"
#include "export/TableFiles.h"
#include "model/BrowserViews.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zorp {
namespace {

using Bytes = std::vector<uint8_t>;

#if defined(ZORP_C64_PROGRAMS)
const char* const ProgramsDir = ZORP_C64_PROGRAMS;
#else
const char* const ProgramsDir = nullptr;
#endif

constexpr int ScreenWidth = 320, ScreenHeight = 200;
constexpr int StartBorder = ReadyBorderColour, StartBackground = ReadyBackgroundColour;

// What the C64 should show: the border colour around the 320 x 200 text screen, whose pixels come from a drawing.
struct Expected {
    std::vector<uint32_t> screen = std::vector<uint32_t>(ScreenWidth * ScreenHeight);
    PcColor border = 0;

    PixelView view() { return PixelView{screen.data(), ScreenWidth, ScreenHeight, ScreenWidth}; }
    PcColor at(int x, int y) const
    {
        const int sx = x - C64ScreenLeft, sy = y - C64ScreenTop;
        if (sx < 0 || sy < 0 || sx >= ScreenWidth || sy >= ScreenHeight)
            return border;
        return PixelView{const_cast<uint32_t*>(screen.data()), ScreenWidth, ScreenHeight, ScreenWidth}.pc(sx, sy);
    }
};

PcColor at(const Expected& expected, int x, int y) { return expected.at(x, y); }
PcColor at(const std::vector<PcColor>& frame, int x, int y)
{
    return frame[static_cast<size_t>(y * C64FrameWidth + x)];
}

// "" when the frame shows exactly what is expected, else how many pixels differ and where the first one is.
template <typename Reference>
std::string difference(const std::vector<PcColor>& frame, const Reference& expected)
{
    int differing = 0;
    std::string first;
    for (int y = 0; y < C64FrameHeight; ++y)
        for (int x = 0; x < C64FrameWidth; ++x) {
            const PcColor shown = frame[static_cast<size_t>(y * C64FrameWidth + x)];
            const PcColor wanted = at(expected, x, y);
            if (shown == wanted)
                continue;
            if (differing++ == 0) {
                char text[120];
                std::snprintf(text, sizeof text, "first at screen pixel (%d, %d): %06X instead of %06X",
                              x - C64ScreenLeft, y - C64ScreenTop, shown, wanted);
                first = text;
            }
        }
    return differing == 0 ? "" : std::to_string(differing) + " pixels differ, " + first;
}

// The object's sprites with the multicolours of its first Multi sprite, as the C64 (which has one pair) shows them.
SpriteModel withSharedPair(SpriteModel model, int objectIndex)
{
    const SpriteObject& object = model.objects[static_cast<size_t>(objectIndex)];
    std::optional<BankSlot> first;
    for (int i = 0; i < object.slotCount; ++i) {
        BankSlot& slot = model.slot(object.slotList[static_cast<size_t>(i)]);
        if (slot.mode != 1)
            continue;
        if (!first)
            first = slot;
        slot.c64Color2 = first->c64Color2;
        slot.c64Color3 = first->c64Color3;
    }
    return model;
}

// Sprite bytes in which every row differs and every bit pair occurs, so that a sprite shown a line or a pixel off,
// or with a wrong colour for one bit pair, shows.
SpriteData patterned(int seed)
{
    SpriteData data{};
    for (int i = 0; i < 63; ++i)
        data[static_cast<size_t>(i)] = static_cast<uint8_t>((i * 37 + seed * 11 + 0x1B) ^ (i % 3 == 1 ? 0xE4 : 0));
    return data;
}

class EmulatedDisplayers : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!ProgramsDir)
            GTEST_SKIP() << "the C64 displayers are not part of this build";
    }

    static DisplayerImage image(const std::string& name)
    {
        const DisplayerLoad load = loadDisplayerImage({ProgramsDir}, name);
        EXPECT_EQ(load.status, DisplayerStatus::Ok) << name;
        return load.image;
    }

    static void start(C64Run& run, const Bytes& program)
    {
        std::string error;
        ASSERT_TRUE(run.start(program, nullptr, error)) << error;
    }
};

struct ObjectCase {
    const char* name;
    std::vector<testing::StoredSprite> sprites;
};

// `count` sprites `columns` wide, rows `down` lines apart, `across` pixels apart, list order column by column;
// sprite i is Multi when `multi(i)`.
std::vector<testing::StoredSprite> grid(int count, int columns, int across, int down, int top = 0,
                                        int firstSlot = 0, bool (*multi)(int) = nullptr)
{
    std::vector<testing::StoredSprite> sprites;
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        const int column = i / rows, row = i % rows;
        const int slot = firstSlot + i;
        SpriteData data = patterned(slot);
        data[63] = 0;
        sprites.push_back({.slot = slot, .x = across * column, .y = top + down * row, .c64Color1 = 1 + slot % 15,
                           .c64Color2 = (slot + 4) % 16, .c64Color3 = (slot + 9) % 16,
                           .mode = multi && multi(i) ? 1 : 0, .data = data});
    }
    return sprites;
}

bool everyThird(int i) { return i % 3 == 1; }

TEST_F(EmulatedDisplayers, ObjectProgramShowsTheBrowsersDrawing)
{
    // the last column at X 240, 264 on the C64: the ninth X bit
    const std::vector<testing::StoredSprite> eight = grid(8, 4, 80, 30, 0, 10, everyThird);
    std::vector<testing::StoredSprite> fiveAndSix = grid(5, 5, 26, 21);
    for (testing::StoredSprite& s : grid(6, 6, 26, 21, 60, 5))
        fiveAndSix.push_back(s);
    const std::vector<ObjectCase> cases = {
        {"one HiRes sprite", {{.slot = 3, .x = 5, .y = 7, .c64Color1 = 2, .data = patterned(3)}}},
        {"one Multi sprite",
         {{.slot = 9, .x = 30, .y = 11, .c64Color1 = 7, .c64Color2 = 5, .c64Color3 = 10, .mode = 1,
           .data = patterned(9)}}},
        {"eight sprites, two with the ninth X bit, Multi sprites of different pairs", eight},
        {"twelve sprites three wide, rows touching", grid(12, 3, 24, 21, 0, 0, everyThird)},
        {"twenty sprites four wide, rows touching", grid(20, 4, 24, 21, 0, 0, everyThird)},
        {"a row of five, then a row of six", fiveAndSix},
    };
    for (const ObjectCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SpriteModel model = testing::modelWith(c.sprites, 30, 40);
        C64Run run;
        start(run, ObjectProgramBytes(model, image("disp.prg")));

        const std::vector<PcColor> expected = ObjectReferenceFrame(
            withSharedPair(model, model.state.currentObject), model.state.currentObject, 0, 0);
        run.runFrames(10);  // past the displayer's start (clearing the screen, setting the sprites up)
        for (int frame = 0; frame < 3; ++frame) {
            run.runFrames(1);
            EXPECT_EQ(difference(run.frameColours(model.palette), expected), "") << "frame " << run.frameCount();
        }
    }
}

TEST_F(EmulatedDisplayers, FontsProgramShowsTheConvertedScreen)
{
    struct Row {
        int colour;
        int background;
    };
    for (const Row& row : std::vector<Row>{{1, 0}, {6, 1}}) {
        SCOPED_TRACE("colour " + std::to_string(row.colour));
        // two sprites at odd places, so cells cut across them; the second, in another colour, does not count
        const SpriteModel model = testing::modelWith(
            {{.slot = 0, .x = 3, .y = 5, .c64Color1 = row.colour, .data = patterned(1)},
             {.slot = 1, .x = 29, .y = 17, .c64Color1 = row.colour, .data = patterned(2)},
             {.slot = 2, .x = 60, .y = 0, .c64Color1 = (row.colour + 1) % 16, .data = patterned(3)}});
        std::vector<uint32_t> pixels(450 * 450);
        const PixelView preview{pixels.data(), 450, 450, 450};
        DrawFontsPreview(preview, model, true, row.colour);
        const FontsScreen fonts = ConvertFontsScreen(preview.view(), FontsSettingsFor(model, true, row.colour));
        ASSERT_EQ(fonts.columnsLeftOut + fonts.rowsLeftOut, 0);
        C64Run run;
        start(run, FontsProgramBytes(image("fntdisp.prg"), fonts.charsetAndScreen()));

        const std::vector<PcColor> expected = FontsReferenceFrame(model, preview.view(), true, row.colour);
        ASSERT_EQ(FontsBackgroundColour(row.colour), row.background);
        run.runFrames(3);
        EXPECT_EQ(difference(run.frameColours(model.palette), expected), "");
    }
}

TEST_F(EmulatedDisplayers, TableProgramMovesItsSpritesOneEntryEveryFrameFor300Frames)
{
    constexpr int Length = 300, Offset = 37, Sprites = 8, Frames = 300;
    ValueTable table;
    table.length = Length;
    // X crosses 255; the low bytes as Y cover the whole screen and the border. X stays below 337: the emulator
    // (chips at the vendored commit) draws no pixel of hardware sprite 0 from X 337 on, the last 7 pixels of the
    // text screen's right edge.
    for (int i = 0; i < Length; ++i)
        table.values[static_cast<size_t>(i)] = 24 + (i * 37) % 313;
    const SpriteModel model = testing::modelWith({});
    C64Run run;
    start(run, TableProgramBytes(image("tbldisp.prg"), table, Offset, Sprites));

    // at step t sprite k shows entry (t + k * Offset) mod n as X and the entry n / 4 further on as Y: solid light
    // grey 24 x 21 sprites, all of one colour, so that their order does not matter
    const auto drawing = [&](int t) {
        Expected expected;
        expected.border = model.palette[StartBorder];
        PixelView view = expected.view();
        for (uint32_t& pixel : expected.screen)
            pixel = argbFromPc(model.palette[StartBackground]);
        for (int k = 0; k < Sprites; ++k) {
            const int xIndex = (t + k * Offset) % Length;
            const int x = table.values[static_cast<size_t>(xIndex)] - 24;
            const int y = (table.values[static_cast<size_t>((xIndex + Length / 4) % Length)] & 0xFF) - 50;
            for (int row = 0; row < SpriteHeight; ++row)
                for (int column = 0; column < SpriteWidth; ++column)
                    view.setPc(x + column, y + row, model.palette[15]);
        }
        return expected;
    };

    run.runFrames(3);
    std::vector<PcColor> frame = run.frameColours(model.palette);
    int step = -1;
    for (int t = 0; t < Length && step < 0; ++t)
        if (difference(frame, drawing(t)).empty())
            step = t;
    ASSERT_GE(step, 0) << "the third frame shows no step of the table";
    for (int f = 1; f < Frames; ++f) {
        run.runFrames(1);
        const std::string fault = difference(run.frameColours(model.palette), drawing((step + f) % Length));
        ASSERT_EQ(fault, "") << "frame " << run.frameCount();
    }
}

TEST_F(EmulatedDisplayers, AnimationProgramShowsEachStepForItsDelayFor600Frames)
{
    // three objects, the first two with overlapping sprites in the Browser's other order; delays of 1 frame to
    // over a second
    SpriteModel model = testing::modelWith({});
    const std::vector<std::vector<testing::StoredSprite>> objects = {
        {{.slot = 0, .x = 0, .y = 0, .c64Color1 = 2, .data = patterned(0), .layer = 3},
         {.slot = 1, .x = 10, .y = 8, .c64Color1 = 5, .c64Color2 = 3, .c64Color3 = 8, .mode = 1, .data = patterned(1)}},
        {{.slot = 2, .x = 40, .y = 30, .c64Color1 = 7, .c64Color2 = 1, .c64Color3 = 4, .mode = 1, .data = patterned(2)},
         {.slot = 3, .x = 50, .y = 36, .c64Color1 = 9, .c64Color2 = 12, .c64Color3 = 13, .mode = 1,
          .data = patterned(3), .layer = 1},
         {.slot = 4, .x = 250, .y = 150, .c64Color1 = 1, .data = patterned(4)}},
        {{.slot = 5, .x = 100, .y = 100, .c64Color1 = 14, .data = patterned(5)}},
    };
    model.state.objectCount = static_cast<int32_t>(objects.size());
    for (size_t i = 0; i < objects.size(); ++i)
        testing::storeSprites(model, static_cast<int>(i), objects[i]);

    struct Row {
        const char* name;
        PlaybackMode mode;
        std::vector<int> delays;
    };
    const std::vector<Row> rows = {
        {"loop", PlaybackMode::Loop, {7, 1, 60}},
        {"back and forth", PlaybackMode::PingPong, {3, 11, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AnimationSequence sequence;
        sequence.mode = row.mode;
        for (size_t i = 0; i < row.delays.size(); ++i)
            sequence.steps.push_back({static_cast<int32_t>(i), row.delays[i]});
        C64Run run;
        start(run, AnimationProgramBytes(model, sequence, image("animdisp.prg")));

        // the Browser's drawing of each step's object, with its shared pair and sprite i in front of i + 1
        std::vector<Expected> stepDrawings;
        for (size_t i = 0; i < objects.size(); ++i) {
            SpriteModel shown = withSharedPair(model, static_cast<int>(i));
            for (const testing::StoredSprite& s : objects[i])
                shown.slot(s.slot).layer = 0;
            Expected& expected = stepDrawings.emplace_back();
            expected.border = model.palette[StartBorder];
            for (uint32_t& pixel : expected.screen)
                pixel = argbFromPc(model.palette[StartBackground]);
            ShowStoredObject(expected.view(), shown, static_cast<int>(i), 0, 0);
        }
        const auto stepShown = [&](const std::vector<PcColor>& frame) {
            for (size_t i = 0; i < stepDrawings.size(); ++i)
                if (difference(frame, stepDrawings[i]).empty())
                    return static_cast<int>(i);
            return -1;
        };

        constexpr int Frames = 600;
        std::vector<int> shown;
        run.runFrames(2);
        for (int f = 0; f < Frames; ++f) {
            run.runFrames(1);
            shown.push_back(stepShown(run.frameColours(model.palette)));
            ASSERT_GE(shown.back(), 0) << "frame " << run.frameCount() << " shows no step whole";
        }
        // the frames are the sequence's own from some point of its cycle on
        const int64_t cycle = CycleFrames(sequence);
        bool matched = false;
        for (int64_t phase = 0; phase < cycle && !matched; ++phase) {
            matched = true;
            for (int f = 0; f < Frames && matched; ++f)
                matched = shown[static_cast<size_t>(f)] == PositionAtFrame(sequence, phase + f).step;
        }
        EXPECT_TRUE(matched) << "the steps do not follow one another with their delays";
    }
}

}  // namespace
}  // namespace zorp
