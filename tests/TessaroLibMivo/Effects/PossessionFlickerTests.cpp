// The possession flicker: its blinking, its end with the target's colour given back, and the one
// flicker per object rule.
#include "Effects/PossessionFlicker.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"

#include <gtest/gtest.h>

namespace PossessionFlickerTests {

namespace {


class PossessionFlickerTest : public LivingWorldTest
{
protected:
    // Set sGnFrame_5C1B84 before calling this, as the flicker's end is counted from the frame it
    // is made on. The caller owns the result until UpdateAndReap destroys it.
    PossessionFlicker* MakeFlicker(BaseZaduzGameObject* target, s32 frames, s16 r, s16 g, s16 b)
    {
        auto* flicker = mivo_new<PossessionFlicker>();
        flicker->ctor_4319E0(target, frames, r, g, b);
        return flicker;
    }

    // The main loop's part for a flicker: update, then deletion once dead.
    static bool UpdateAndReap(PossessionFlicker*& flicker)
    {
        flicker->vUpdate();
        if (flicker->mFlags.Get(BaseGameObject::kDead))
        {
            Destroy(flicker);
            // The pointer is taken by reference so that the caller's copy is cleared too; after a
            // true result it must not be passed in again.
            flicker = nullptr;
            return true;
        }
        return false;
    }

    static void ExpectColour(const BaseAnimatedWithPhysicsGameObject* obj, s16 r, s16 g, s16 b)
    {
        EXPECT_EQ(obj->mRed, r);
        EXPECT_EQ(obj->mGreen, g);
        EXPECT_EQ(obj->mBlue, b);
    }
};

TEST_F(PossessionFlickerTest, SixteenFramesFromFrameHundredBlinkUpToOneSixteenAndEndAtOneSeventeen)
{
    LivingWorld::Living* target = Make(FP(500), FP(200));
    target->SetRGB(10, 20, 30);
    sGnFrame_5C1B84 = 100;
    PossessionFlicker* flicker = MakeFlicker(target, 16, 255, 128, 128);
    EXPECT_EQ(flicker->Type(), MivoTypes::ePossessionFlicker_51);
    EXPECT_EQ(flicker->mTargetId, target->mObjectId);
    EXPECT_EQ(target->mAnimation.mBlendMode, 1);

    // Frames 100 to 116 give 17 updates that leave the flicker alive. The loop exits with the
    // counter at 117, where the next update ends it.
    for (; sGnFrame_5C1B84 <= 116; ++sGnFrame_5C1B84)
    {
        SCOPED_TRACE(sGnFrame_5C1B84);
        ASSERT_FALSE(UpdateAndReap(flicker));
        // Odd frames show the flicker's colour, even ones the target's own.
        if (sGnFrame_5C1B84 & 1)
        {
            ExpectColour(target, 255, 128, 128);
        }
        else
        {
            ExpectColour(target, 10, 20, 30);
        }
    }
    EXPECT_TRUE(UpdateAndReap(flicker));
    // 117 is odd, a frame that would show the flicker's colour, so the target's own colour here
    // comes from the ending and not from the blinking.
    ExpectColour(target, 10, 20, 30);
    EXPECT_EQ(target->mAnimation.mBlendMode, 0);
}

TEST_F(PossessionFlickerTest, ASecondFlickerOnTheSameTargetGivesWay)
{
    LivingWorld::Living* target = Make(FP(500), FP(200));
    LivingWorld::Living* other = Make(FP(520), FP(200));
    target->SetRGB(10, 20, 30);
    // An odd frame, so the first flicker's update below paints its own colour at once.
    sGnFrame_5C1B84 = 41;
    PossessionFlicker* first = MakeFlicker(target, 8, 255, 255, 255);
    PossessionFlicker* second = MakeFlicker(target, 30, 1, 2, 3);
    PossessionFlicker* elsewhere = MakeFlicker(other, 30, 1, 2, 3);
    // -1 means no target: the second flicker is refused when it is made, while one on another
    // object is accepted.
    EXPECT_EQ(second->mTargetId, -1);
    EXPECT_EQ(elsewhere->mTargetId, other->mObjectId);

    // The refused flicker is ended first, so the checks below would show it if its end had reset
    // the target's blend mode.
    EXPECT_TRUE(UpdateAndReap(second));
    ASSERT_FALSE(UpdateAndReap(first));
    ExpectColour(target, 255, 255, 255);
    EXPECT_EQ(target->mAnimation.mBlendMode, 1) << "the first flicker's colours are left alone";
}

TEST_F(PossessionFlickerTest, AFlickerWhoseTargetIsGoneEndsAndTouchesNothing)
{
    LivingWorld::Living* target = Make(FP(500), FP(200));
    PossessionFlicker* flicker = MakeFlicker(target, 30, 255, 255, 255);
    gMap_5C3030.nextLevel = 3;
    flicker->vScreenChanged();
    EXPECT_FALSE(flicker->mFlags.Get(BaseGameObject::kDead)) << "it goes along with its target";

    Destroy(target);
    flicker->vScreenChanged();
    EXPECT_TRUE(flicker->mFlags.Get(BaseGameObject::kDead));
    // Clears the mark left by vScreenChanged, so that the update has to notice the lost target by
    // itself.
    flicker->mFlags.Clear(BaseGameObject::kDead);
    EXPECT_TRUE(UpdateAndReap(flicker));

    // Nothing to flicker.
    PossessionFlicker* none = MakeFlicker(nullptr, 30, 255, 255, 255);
    // A null target is accepted and treated like a refused one: no target id, and the end on the
    // first update.
    EXPECT_EQ(none->mTargetId, -1);
    EXPECT_TRUE(UpdateAndReap(none));
}

} // namespace

} // namespace PossessionFlickerTests
