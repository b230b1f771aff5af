#include "tables/Workshop.h"

#include <gtest/gtest.h>

using namespace zorp;

TEST(Workshop, RecordsOnlyWhileArmedAndPressed)
{
    Workshop w;
    EXPECT_FALSE(w.MouseDown(1, 1));  // before START
    EXPECT_FALSE(w.MouseMove(2, 2));
    EXPECT_EQ(w.pointCount, 0);

    EXPECT_TRUE(w.Button41Click());
    EXPECT_EQ(w.state, WorkshopState::Armed);
    EXPECT_FALSE(w.MouseMove(3, 3));  // button up: nothing
    EXPECT_TRUE(w.MouseDown(10, 20));
    EXPECT_EQ(w.state, WorkshopState::Drawing);
    EXPECT_TRUE(w.MouseMove(11, 21));
    EXPECT_TRUE(w.MouseMove(40, 21));  // a fast move leaves a gap
    w.MouseUp();
    EXPECT_EQ(w.state, WorkshopState::Armed);
    EXPECT_FALSE(w.MouseMove(50, 50));
    ASSERT_EQ(w.pointCount, 3);
    EXPECT_EQ(w.pointX[2], 40);
    EXPECT_EQ(w.pointY[0], 20);
}

TEST(Workshop, StopWhileHeldEndsIdle)
{
    Workshop w;
    w.Button41Click();
    w.MouseDown(1, 1);
    EXPECT_FALSE(w.Button41Click());
    EXPECT_EQ(w.state, WorkshopState::Idle);
    EXPECT_FALSE(w.MouseMove(2, 2));
    w.MouseUp();
    EXPECT_EQ(w.state, WorkshopState::Idle);
    EXPECT_EQ(w.pointCount, 1);
}

TEST(Workshop, StoreHoldsAtMost4096AndStartEmptiesIt)
{
    Workshop w;
    w.Button41Click();
    w.MouseDown(0, 0);
    for (int i = 1; i < WorkshopPointCapacity; ++i)
        ASSERT_TRUE(w.MouseMove(i % 377, i % 241));
    EXPECT_EQ(w.pointCount, 4096);
    EXPECT_FALSE(w.MouseMove(5, 5));
    EXPECT_EQ(w.pointCount, 4096);
    EXPECT_EQ(w.pointX[4095], 4095 % 377);

    w.MouseUp();
    w.Button41Click();  // STOP
    EXPECT_EQ(w.pointCount, 4096);
    w.Button41Click();  // START again
    EXPECT_EQ(w.pointCount, 0);
    EXPECT_TRUE(w.MouseDown(7, 8));
}
