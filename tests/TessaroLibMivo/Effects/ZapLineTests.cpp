// The bolt's lifetime by kind and its ends.
#include "Effects/ZapLine.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"

#include <gtest/gtest.h>

namespace ZapLineTests {

namespace {


class ZapLineTest : public LivingWorldTest
{
protected:
    ZapLine* MakeBolt(s16 aliveTime, ZapLineType type)
    {
        auto* bolt = mivo_new<ZapLine>();
        bolt->ctor_4CC690(FP(10), FP(20), FP(30), FP(40), aliveTime, type, static_cast<Layer>(28));
        return bolt;
    }
};

TEST_F(ZapLineTest, AThickBoltLivesItsFramesAThinOneUntilKilledOrTheScreenChanges)
{
    ZapLine* thick = MakeBolt(8, ZapLineType::eThick_0);
    ZapLine* thin = MakeBolt(0, ZapLineType::eThin_1);
    EXPECT_EQ(thick->Type(), MivoTypes::eZapLine_135);
    s32 thickUpdates = 0;
    while (!thick->mFlags.Get(BaseGameObject::kDead) && thickUpdates < 100)
    {
        thick->vUpdate();
        thin->vUpdate();
        thickUpdates++;
    }
    EXPECT_EQ(thickUpdates, 8);
    EXPECT_FALSE(thin->mFlags.Get(BaseGameObject::kDead));

    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;
    thin->vScreenChanged();
    EXPECT_TRUE(thin->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(ZapLineTest, TheEndsAreThoseGivenAndMoveWhenAsked)
{
    ZapLine* bolt = MakeBolt(0, ZapLineType::eThin_1);
    EXPECT_EQ(bolt->mXPosSource, FP(10));
    EXPECT_EQ(bolt->mYPosSource, FP(20));
    EXPECT_EQ(bolt->mXPosDest, FP(30));
    EXPECT_EQ(bolt->mYPosDest, FP(40));
    EXPECT_EQ(bolt->mLayer, static_cast<Layer>(28));
    bolt->CalculateSourceAndDestinationPositions_4CCAD0(FP(1), FP(2), FP(3), FP(4));
    EXPECT_EQ(bolt->mXPosSource, FP(1));
    EXPECT_EQ(bolt->mYPosSource, FP(2));
    EXPECT_EQ(bolt->mXPosDest, FP(3));
    EXPECT_EQ(bolt->mYPosDest, FP(4));
}

} // namespace

} // namespace ZapLineTests
