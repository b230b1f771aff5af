#include "model/Conversion.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace zorp {
namespace {

constexpr PcColor C1 = 0x0000FF, C2 = 0x00FF00, C3 = 0xFF0000, Other = 0x123456;

// A small picture in PC colours, stored the way the screen holds it (0xAARRGGBB).
struct Picture {
    int width, height;
    std::vector<uint32_t> pixels;
    Picture(int w, int h, PcColor fill) : width(w), height(h), pixels(static_cast<size_t>(w * h), argbFromPc(fill)) {}
    void set(int x, int y, PcColor pc) { pixels[static_cast<size_t>(y * width + x)] = argbFromPc(pc); }
    BitmapView view() const { return BitmapView{pixels.data(), width, height, width}; }
};

DesignSprite frameAt(int x, int y, int mode)
{
    DesignSprite frame;
    frame.x = x;
    frame.y = y;
    frame.pcColor1 = C1;
    frame.pcColor2 = C2;
    frame.pcColor3 = C3;
    frame.c64Color1 = 5;
    frame.mode = mode;
    return frame;
}

SpriteData filled(uint8_t dataByte, uint8_t colourByte)
{
    SpriteData data;
    data.fill(dataByte);
    data[63] = colourByte;
    return data;
}

TEST(CopySprite, KnownCases)
{
    struct Row {
        std::string name;
        Picture picture;
        DesignSprite frame;
        SpriteData expected;
        ConversionStatus status;
    };
    std::vector<Row> rows;
    rows.push_back({"solid HiRes gives 0xFF and status full", Picture(24, 21, C1), frameAt(0, 0, 0), filled(0xFF, 5),
                    ConversionStatus::Full});
    rows.push_back({"HiRes without colour 1 is empty", Picture(24, 21, C2), frameAt(0, 0, 0), filled(0x00, 5),
                    ConversionStatus::Empty});
    rows.push_back({"solid Multi gives 0xAA, +0x80 colour byte, never full", Picture(24, 21, C1), frameAt(0, 0, 1),
                    filled(0xAA, 0x85), ConversionStatus::Neither});
    {
        Picture p(24, 21, Other);
        p.set(0, 0, C3);
        p.set(1, 0, C1);
        SpriteData d = filled(0, 0x85);
        d[0] = 0x80;  // pair 0 is %10: colour 1 beats colour 3
        rows.push_back({"mixed pair: lower-numbered rule wins", p, frameAt(0, 0, 1), d, ConversionStatus::Neither});
    }
    {
        Picture p(24, 21, Other);
        p.set(0, 0, C2);
        SpriteData d = filled(0, 0x85);
        d[0] = 0xC0;  // %11
        rows.push_back({"one pixel of colour 2 makes the pair %11", p, frameAt(0, 0, 1), d, ConversionStatus::Neither});
    }
    {
        Picture p(24, 21, Other);
        p.set(23, 20, C3);
        SpriteData d = filled(0, 0x85);
        d[62] = 0x01;  // last pair %01
        rows.push_back({"colour 3 in the last pair", p, frameAt(0, 0, 1), d, ConversionStatus::Neither});
    }
    {
        Picture p(24, 21, Other);
        p.set(9, 0, C1);
        SpriteData d = filled(0, 5);
        d[1] = 0x40;
        rows.push_back({"HiRes column 9 of row 0 is byte 1 bit 6", p, frameAt(0, 0, 0), d, ConversionStatus::Neither});
    }
    {
        Picture p(24, 21, C2);
        SpriteData d = filled(0, 5);
        rows.push_back({"HiRes ignores colours 2 and 3", p, frameAt(0, 0, 0), d, ConversionStatus::Empty});
    }
    {
        // 20 columns of colour 1, the frame reaches 4 columns past the right edge
        Picture p(20, 21, C1);
        SpriteData d = filled(0, 5);
        for (int r = 0; r < 21; ++r) {
            d[static_cast<size_t>(3 * r)] = 0xFF;
            d[static_cast<size_t>(3 * r + 1)] = 0xFF;
            d[static_cast<size_t>(3 * r + 2)] = 0xF0;
        }
        rows.push_back({"pixels outside the picture are transparent", p, frameAt(0, 0, 0), d, ConversionStatus::Neither});
    }
    {
        Picture p(10, 10, Other);
        DesignSprite frame = frameAt(100, 100, 0);
        frame.pcColor1 = OutsidePicture;
        rows.push_back({"a rule picked outside the picture matches outside pixels", p, frame, filled(0xFF, 5),
                        ConversionStatus::Full});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ConversionResult result = CopySprite(row.frame, row.picture.view());
        EXPECT_EQ(result.data, row.expected);
        EXPECT_EQ(result.status, row.status);
    }
}

TEST(SlotData, OptionsGiveTheirBytes)
{
    ConversionResult result;
    result.data = filled(0x12, 0x05);
    const SpriteData previous = filled(0x34, 0x07);
    EXPECT_EQ(SlotData(StoreOption::CopyData, result, 0, previous), result.data);
    EXPECT_EQ(SlotData(StoreOption::KeepData, result, 0, previous), previous);
    EXPECT_EQ(SlotData(StoreOption::ClearData, result, 1, previous), filled(0, 0));
    EXPECT_EQ(SlotData(StoreOption::FillData, result, 0, previous), filled(0xFF, 0xFF));
    EXPECT_EQ(SlotData(StoreOption::FillData, result, 1, previous), filled(0xAA, 0xAA));
}

// A plain pixel-by-pixel reading of the sprite layout, to check the conversion against.
SpriteData referenceConversion(const DesignSprite& f, const BitmapView& v)
{
    SpriteData d{};
    for (int r = 0; r < 21; ++r) {
        for (int c = 0; c < 24; ++c) {
            if (f.mode == 0) {
                if (v.pixel(f.x + c, f.y + r) == f.pcColor1)
                    d[static_cast<size_t>(3 * r + c / 8)] |= static_cast<uint8_t>(1 << (7 - c % 8));
            } else if (c % 2 == 0) {
                const PcColor a = v.pixel(f.x + c, f.y + r), b = v.pixel(f.x + c + 1, f.y + r);
                int pair = 0;
                if (a == f.pcColor1 || b == f.pcColor1) pair = 2;
                else if (a == f.pcColor2 || b == f.pcColor2) pair = 3;
                else if (a == f.pcColor3 || b == f.pcColor3) pair = 1;
                const int k = c / 2;
                d[static_cast<size_t>(3 * r + k / 4)] |= static_cast<uint8_t>(pair << (6 - 2 * (k % 4)));
            }
        }
    }
    d[63] = static_cast<uint8_t>(f.c64Color1 + (f.mode ? 0x80 : 0));
    return d;
}

void checkAgainstReference(int seed)
{
    std::mt19937 random(seed);
    const PcColor palette[4] = {C1, C2, C3, Other};
    // Screen words as a picture may hold them: the rule colours with any alpha byte, and other colours.
    const uint32_t words[6] = {argbFromPc(C1), argbFromPc(C2) & 0x00FFFFFFu, argbFromPc(C3) & 0x7FFFFFFFu,
                               argbFromPc(Other), 0xFFFFFFFFu, 0x00000000u};
    const PcColor rules[6] = {C1, C2, C3, Other, White, OutsidePicture};
    for (int round = 0; round < 600; ++round) {
        // rows padded beyond the width, as a screen image's rows may be
        const int width = 1 + static_cast<int>(random() % 60), height = 1 + static_cast<int>(random() % 60);
        const int stride = width + static_cast<int>(random() % 3);
        std::vector<uint32_t> pixels(static_cast<size_t>(stride * height));
        for (auto& px : pixels)
            px = round % 2 ? words[random() % 6] : argbFromPc(palette[random() % 4]);
        const BitmapView view{pixels.data(), width, height, stride};
        DesignSprite f = frameAt(static_cast<int>(random() % 70) - 10, static_cast<int>(random() % 70) - 10,
                                 static_cast<int>(random() % 2));
        f.pcColor1 = rules[random() % 6];
        f.pcColor2 = rules[random() % 6];
        f.pcColor3 = rules[random() % 6];
        f.c64Color1 = static_cast<int>(random() % 16);
        SCOPED_TRACE(round);
        const ConversionResult result = CopySprite(f, view);
        const SpriteData expected = referenceConversion(f, view);
        ASSERT_EQ(result.data, expected);
        const bool empty = std::all_of(expected.begin(), expected.end() - 1, [](uint8_t b) { return b == 0; });
        const bool full = f.mode == 0 && std::all_of(expected.begin(), expected.end() - 1, [](uint8_t b) { return b == 0xFF; });
        ASSERT_EQ(result.status, empty ? ConversionStatus::Empty : full ? ConversionStatus::Full : ConversionStatus::Neither);
    }
}

// Every way of comparing pixels the processor has (16, 8 or 4 at a time).
TEST(CopySprite, MatchesPlainReferenceOnRandomPictures)
{
    const int widest = SetCompareWidth(16);
    for (const int width : {16, 8, 4}) {
        if (width > widest)
            continue;
        SCOPED_TRACE(width);
        ASSERT_EQ(SetCompareWidth(width), width);
        checkAgainstReference(1234 + width);
    }
    SetCompareWidth(widest);
}

// A store's worth of frames in one call: frames inside the picture and partly outside it in any order, both modes,
// the rules anything a frame may hold; each sprite and status as the frame alone gives it, whatever the width.
// Two frames into one sprite leave the later frame's bytes, as frame by frame.
TEST(ConvertSprites, GiveEachFrameItsOwnConversion)
{
    std::mt19937 random(77);
    Picture picture(100, 80, Other);
    const PcColor palette[4] = {C1, C2, C3, Other};
    for (auto& px : picture.pixels)
        px = argbFromPc(palette[random() % 4]);
    const PcColor rules[5] = {C1, C2, C3, Other, OutsidePicture};
    std::vector<DesignSprite> frames;
    for (int i = 0; i < 60; ++i) {
        DesignSprite f = frameAt(static_cast<int>(random() % 110) - 15, static_cast<int>(random() % 90) - 15,
                                 static_cast<int>(random() % 2));
        f.pcColor1 = rules[random() % 5];
        f.pcColor2 = rules[random() % 5];
        f.pcColor3 = rules[random() % 5];
        f.c64Color1 = static_cast<int>(random() % 16);
        frames.push_back(f);
    }
    frames[10] = frameAt(0, 0, 1);    // inside, then partly outside into the same sprite (below)
    frames[11] = frameAt(90, 70, 0);
    frames[20] = frameAt(-5, 3, 0);   // partly outside, then inside into the same sprite
    frames[21] = frameAt(30, 30, 1);
    std::vector<const DesignSprite*> from;
    std::vector<SpriteData> sprites(frames.size());
    std::vector<SpriteData*> into;
    for (size_t i = 0; i < frames.size(); ++i) {
        from.push_back(&frames[i]);
        into.push_back(&sprites[i]);
    }
    into[11] = into[10];
    into[21] = into[20];
    const int widest = SetCompareWidth(16);
    for (const int width : {16, 8, 4}) {
        if (width > widest)
            continue;
        SCOPED_TRACE(width);
        SetCompareWidth(width);
        std::fill(sprites.begin(), sprites.end(), filled(0x5A, 0x5A));
        std::vector<ConversionStatus> statuses(frames.size());
        ConvertSprites(from, picture.view(), into, statuses);
        for (size_t i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE(i);
            const ConversionResult alone = CopySprite(frames[i], picture.view());
            EXPECT_EQ(statuses[i], alone.status);
            if (i != 10 && i != 20) {
                EXPECT_EQ(*into[i], alone.data);
            }
        }
    }
    SetCompareWidth(widest);
}

}  // namespace
}  // namespace zorp
