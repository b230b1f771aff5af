#include "designer/AutoRules.h"
#include "model/C64Palettes.h"
#include "model/Frames.h"
#include "model/PictureBackground.h"
#include "tests/designer/TestPicture.h"

#include <gtest/gtest.h>

namespace zorp {
namespace {

using test::TestPicture;

const C64PaletteTable& zorpColours() { return paletteColours(PaletteChoice::Zorp); }
const C64PaletteTable& peptoColours() { return paletteColours(PaletteChoice::Pepto); }

struct Fixture {
    SpriteModel model;
    TestPicture picture{200, 100};
    Fixture(int frames)
    {
        ResetSpriteModel(model);
        model.current().frameCount = frames;
        for (int i = 0; i < frames; ++i) {
            model.frame(i) = DesignSprite{};
            model.frame(i).x = 30 * i;
            model.frame(i).y = 10;
        }
    }
    DesignSprite& frame(int i) { return model.frame(i); }
    // "Pick colors automatically" against the picture's own background.
    AutoRulesResult pick(const std::vector<int>& frames)
    {
        return PickColorsAutomatically(model, picture.view(), frames, MostFrequentColour(picture.view()));
    }
    // Paints `count` pixels of the colour into the frame, row by row from the top left of its inside.
    void paint(int i, PcColor colour, int count, int startRow)
    {
        PixelView view = picture.pixelView();
        for (int n = 0; n < count; ++n)
            view.setPc(frame(i).x + 1 + n % 22, frame(i).y + startRow + n / 22, colour);
    }
};

TEST(AutoRules, HiResTakesTheMostFrequentColourBesidesTheBackground)
{
    Fixture f(1);
    f.picture.fill(0, 0, 200, 100, zorpColours()[6]);  // blue ground
    f.paint(0, zorpColours()[2], 30, 2);
    f.paint(0, zorpColours()[7], 50, 5);
    f.frame(0).pcColor2 = 0x111111;
    const AutoRulesResult result = f.pick({0});
    EXPECT_EQ(result.changed, std::vector<int>{0});
    EXPECT_FALSE(result.pairChosen);
    EXPECT_EQ(f.frame(0).pcColor1, zorpColours()[7]);
    EXPECT_EQ(f.frame(0).c64Color1, 7);
    EXPECT_EQ(f.frame(0).pcColor2, 0x111111u) << "HiRes leaves rules 2 and 3";
    EXPECT_EQ(f.frame(0).mode, 0);
    EXPECT_EQ(AutoRulesStatus(f.model, result),
              "Picked colors: sprite 0 => 7; more colors than the mode shows in sprite 0 (30 pixels left out)");

    // A colour of no palette gets the nearest C64 colour.
    f.paint(0, 0x0000F8, 200, 8);  // nearly pure red, as 0x00BBGGRR
    f.pick({0});
    EXPECT_EQ(f.frame(0).pcColor1, 0x0000F8u);
    EXPECT_EQ(f.frame(0).c64Color1, 2);
}

TEST(AutoRules, MultiTakesThreeColoursWithTheSharedPairFirst)
{
    Fixture f(1);
    f.frame(0).mode = 1;
    f.picture.fill(0, 0, 200, 100, 0x000000);
    f.paint(0, peptoColours()[5], 40, 1);
    f.paint(0, peptoColours()[13], 60, 4);
    f.paint(0, peptoColours()[9], 20, 8);
    f.paint(0, peptoColours()[3], 5, 10);  // a fourth colour is left out
    const AutoRulesResult result = f.pick({0});
    ASSERT_TRUE(result.pairChosen);
    EXPECT_EQ(f.frame(0).pcColor2, peptoColours()[13]);
    EXPECT_EQ(f.frame(0).c64Color2, 13);
    EXPECT_EQ(f.frame(0).pcColor3, peptoColours()[5]);
    EXPECT_EQ(f.frame(0).c64Color3, 5);
    EXPECT_EQ(f.frame(0).pcColor1, peptoColours()[9]);
    EXPECT_EQ(f.frame(0).c64Color1, 9);
    EXPECT_EQ(f.frame(0).mode, 1);
    EXPECT_EQ(AutoRulesStatus(f.model, result), "Picked colors: sprite 0 => 9; $D025 => 5, $D026 => 13; more colors "
                                                "than the mode shows in sprite 0 (5 pixels left out)");
}

TEST(AutoRules, MultiFramesShareThePairThatCoversTheMostPixels)
{
    // Frame 0 and 2 are Multi, frame 1 HiRes. Green is frequent in both Multi frames, yellow mostly in frame 0,
    // cyan in frame 2 only; the HiRes frame's 300 red pixels play no part in the pair.
    Fixture f(3);
    f.frame(0).mode = 1;
    f.frame(2).mode = 1;
    f.picture.fill(0, 0, 200, 100, 0xFFFFFF);
    const PcColor green = zorpColours()[5], yellow = zorpColours()[7], cyan = zorpColours()[3], red = zorpColours()[2];
    f.paint(0, green, 60, 1);
    f.paint(0, yellow, 50, 5);
    f.paint(0, red, 10, 9);
    f.paint(1, red, 300, 1);
    f.paint(2, green, 40, 1);
    f.paint(2, cyan, 45, 4);
    f.paint(2, yellow, 20, 8);
    f.paint(2, red, 30, 10);
    // Pooled over the Multi frames: green 100, yellow 70, cyan 45, red 40. With each frame's own colour beside
    // the pair, green + yellow shows 120 + 105 pixels, green + red 120 + 115: the two most frequent colours are
    // not the best pair.

    // Setting frame 2 alone already takes the pair from both Multi frames.
    const AutoRulesResult alone = f.pick({2});
    EXPECT_EQ(alone.changed, std::vector<int>{2});
    EXPECT_EQ(f.frame(2).pcColor2, green);
    EXPECT_EQ(f.frame(2).pcColor3, red);
    EXPECT_EQ(f.frame(2).pcColor1, cyan);
    EXPECT_EQ(f.frame(0).pcColor1, 0u) << "frame 0 was not asked for";

    const AutoRulesResult all = f.pick(AutoRulesFrames(f.model, AutoRulesTarget::All));
    EXPECT_EQ(all.changed, (std::vector<int>{0, 1, 2}));
    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.frame(i).pcColor2, green) << "the more frequent colour of the pair is $D025";
        EXPECT_EQ(f.frame(i).c64Color2, 5);
        EXPECT_EQ(f.frame(i).pcColor3, red);
        EXPECT_EQ(f.frame(i).c64Color3, 2);
    }
    EXPECT_EQ(f.frame(0).pcColor1, yellow) << "its own colour is what is left besides the pair";
    EXPECT_EQ(f.frame(2).pcColor1, cyan);
    EXPECT_EQ(f.frame(1).pcColor1, red);
    EXPECT_EQ(f.frame(1).pcColor2, 0u);
    EXPECT_EQ(AutoRulesStatus(f.model, all), "Picked colors: sprite 0 => 7, sprite 1 => 2, sprite 2 => 3; $D025 => 2, "
                                             "$D026 => 5; more colors than the mode shows in sprite 2 (20 pixels left out)");
}

TEST(AutoRules, OnASheetTheBackgroundIsThePicturesMostFrequentColour)
{
    // A sheet: black ground, frames whose corners touch neighbouring graphics. A Multi frame holds a bright
    // centre, an outline and a shade.
    Fixture f(2);
    f.frame(0).mode = 1;
    f.frame(1).mode = 1;
    const PcColor yellow = zorpColours()[7], brown = zorpColours()[9], grey = zorpColours()[12];
    f.picture.fill(0, 0, 200, 100, Black);
    for (int i : {0, 1}) {
        f.picture.fill(f.frame(i).x - 2, f.frame(i).y - 2, 4, 4, grey);  // a neighbour over the top-left corner
        f.paint(i, brown, 60, 2);
        f.paint(i, grey, 40, 6);
        f.paint(i, yellow, 30 + 10 * i, 9);
    }
    const AutoRulesResult result = f.pick({0, 1});
    EXPECT_EQ(result.background, Black);
    ASSERT_TRUE(result.pairChosen);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        for (PcColor rule : {f.frame(i).pcColor1, f.frame(i).pcColor2, f.frame(i).pcColor3})
            EXPECT_NE(rule, Black) << "the background never takes a rule";
        EXPECT_EQ(f.frame(i).pcColor2, brown);
        EXPECT_EQ(f.frame(i).pcColor3, grey);
        EXPECT_EQ(f.frame(i).pcColor1, yellow) << "the bright centre is kept";
    }
    EXPECT_TRUE(result.leftOut.empty());

    // The user's own background: grey is left out and black becomes a colour.
    const AutoRulesResult chosen =
        PickColorsAutomatically(f.model, f.picture.view(), {0, 1}, PictureBackground(f.picture.view(), {true, grey}));
    EXPECT_EQ(chosen.background, grey);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        for (PcColor rule : {f.frame(i).pcColor1, f.frame(i).pcColor2, f.frame(i).pcColor3})
            EXPECT_NE(rule, grey);
    }
    EXPECT_EQ(f.frame(0).pcColor2, Black) << "the black around the sprite is its most frequent colour now";
}

TEST(AutoRules, AFrameWithOnlyBackgroundKeepsItsRules)
{
    Fixture f(2);
    f.picture.fill(0, 0, 200, 100, 0x808080);
    f.paint(0, 0xFFFFFF, 200, 2);
    const AutoRulesResult result = f.pick({0, 1});
    EXPECT_EQ(f.frame(0).pcColor1, 0xFFFFFFu);
    EXPECT_EQ(result.unchanged, std::vector<int>{1});
    EXPECT_EQ(f.frame(1).pcColor1, 0u);
    EXPECT_EQ(AutoRulesStatus(f.model, result), "Picked colors: sprite 0 => 1; 1 with only background left as they were");
}

TEST(AutoRules, TargetsAndFramesOutsideThePicture)
{
    Fixture f(4);
    EXPECT_TRUE(AutoRulesFrames(f.model, AutoRulesTarget::Selected).empty());
    f.model.state.selectedFrame = 2;
    EXPECT_EQ(AutoRulesFrames(f.model, AutoRulesTarget::Selected), std::vector<int>{2});
    f.model.multiSelected[1] = 1;
    f.model.multiSelected[3] = 1;
    f.model.multiSelected[7] = 1;  // past the last frame
    EXPECT_EQ(AutoRulesFrames(f.model, AutoRulesTarget::MultiSelected), (std::vector<int>{1, 3}));
    EXPECT_EQ(AutoRulesFrames(f.model, AutoRulesTarget::All), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(AutoRulesStatus(f.model, f.pick({})),
              "No sprites to pick colors for");

    // A frame hanging over the picture's edge: the outside reads as no colour and never becomes a rule.
    f.frame(0).x = 190;
    f.picture.fill(190, 10, 10, 21, 0x00FF00);
    f.pick({0});
    EXPECT_EQ(f.frame(0).pcColor1, 0x00FF00u);
}

}  // namespace
}  // namespace zorp
