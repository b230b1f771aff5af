#include "designer/ObjectTreeText.h"
#include "model/Frames.h"
#include "model/Store.h"
#include "TestPicture.h"

#include <gtest/gtest.h>

namespace zorp {
namespace {

TEST(ObjectTreeText, NothingStoredGivesTheObjectNodeAlone)
{
    SpriteModel model;
    ResetSpriteModel(model);
    const TreeNodeText node = ObjectNode(model, 0);
    EXPECT_EQ(node.text, "Object 0 [0 sprites]");
    EXPECT_TRUE(node.children.empty());
}

TEST(ObjectTreeText, StoredFramesGiveOneSpriteNodeEachWithItsDetails)
{
    SpriteModel model;
    ResetSpriteModel(model);
    model.frame(1).mode = 1;
    model.frame(1).c64Color1 = 1;
    model.frame(1).c64Color2 = 2;
    model.frame(1).c64Color3 = 3;
    const test::TestPicture picture;
    CopyObject(model, picture.view(), StoreSettings{});
    model.frame(1).c64Color1 = 9;  // changed after the store: the tree shows the stored value

    const TreeNodeText node = ObjectNode(model, 0);
    EXPECT_EQ(node.text, "Object 0 [9 sprites]");
    ASSERT_EQ(node.children.size(), 9u);
    EXPECT_EQ(node.children[8].text, "Sprite 8");
    const TreeNodeText& multi = node.children[1];
    ASSERT_EQ(multi.children.size(), 3u);
    EXPECT_EQ(multi.children[0].text, "Mode  = Multicolor");
    EXPECT_EQ(multi.children[1].text, "X,Y position = (24, 0)");
    EXPECT_EQ(multi.children[2].text, "C64 Colors = (1, 2, 3) ");
    EXPECT_EQ(node.children[0].children[0].text, "Mode  = HiRes");
    EXPECT_EQ(node.children[4].children[1].text, "X,Y position = (24, 21)");
}

}  // namespace
}  // namespace zorp
