// The guard dog's biting frame: when a bite lands, and the blood and sound it makes.
#include "Creatures/Durg/HeskDurgBite.hpp"

#include "Creatures/Durg/HeskDurg.hpp"
#include "TessaroLibHesk/Animation/HeskFrameCallbackWorld.hpp"

#include <gtest/gtest.h>

namespace HeskDurgBiteTests {

namespace {

using namespace HeskFrameCallbackTestSupport;
using Hesk::AnimationBase;
using Hesk::BaseGameObject;
using Hesk::FrameCallbackOwner;

// The 10 by 20 box standing on the position, as both rectangles.
PSX_RECT StandingBox(FixedPoint x, FixedPoint y)
{
    // The box is built from whole pixels: a position of (800, 400) gives 795 to 805 across and 380
    // to 400 down.
    const s16 bx = static_cast<s16>(FP_GetExponent(x));
    const s16 by = static_cast<s16>(FP_GetExponent(y));
    return PSX_RECT{static_cast<s16>(bx - 5), static_cast<s16>(by - 20), static_cast<s16>(bx + 5), by};
}

// A dog with a box of fixed size, so that reach depends on the positions alone and not on an
// animation frame. The stored point index stays -1 until the box is asked for.
class Dog : public Hesk::Durg
{
public:
    PSX_RECT* VGetBoundingRect(PSX_RECT* out, s32 pointIndex) override
    {
        mPointIndex = pointIndex;
        *out = StandingBox(mPosX, mPosY);
        return out;
    }
    s32 mPointIndex = -1;
};

// Takes the damage as told and remembers who dealt it.
class Victim : public Hesk::BaseZaduzGameObject
{
public:
    PSX_RECT* VGetBoundingRect(PSX_RECT* out, s32 pointIndex) override
    {
        mPointIndex = pointIndex;
        *out = StandingBox(mPosX, mPosY);
        return out;
    }
    s16 VTakeDamage(BaseGameObject* attacker) override
    {
        // Recorded before the answer is given, so an attack that the victim refuses is still seen.
        mAttackers.push_back(attacker);
        return mHurts;
    }
    s16 mHurts = 1;
    s32 mPointIndex = -1;
    std::vector<BaseGameObject*> mAttackers;
};

constexpr s32 kDogX = 800;
constexpr s32 kDogY = 400;
// The mouth's offset from the dog's position before scaling. A negative y is above the feet.
constexpr s16 kMouthX = 12;
constexpr s16 kMouthY = -10;

class HeskDurgBiteTest : public HeskFrameCallbackWorld
{
};

TEST_F(HeskDurgBiteTest, ABiteLandsOnceOnAnOverlappingTargetOfTheSamePlaneThatTakesTheDamage)
{
    // Asking for damage and landing a bite are separate columns because a target can be asked and
    // still refuse.
    struct Case
    {
        const char* name;
        FixedPoint dogScale;
        FixedPoint targetScale;
        // The target's x from the dog's.
        s32 targetDx;
        bool facingLeft;
        s16 hurts;
        s16 markBefore;
        bool damageAsked;
        bool bites;
    };
    // Both boxes reach 5 to each side. At a distance of 10 the dog's right edge and the target's
    // left edge are both 805, which counts as an overlap; at 11 the target starts at 806 and is
    // missed.
    const Case cases[] = {
        {"facing right", kFullScale, kFullScale, 6, false, 1, 0, true, true},
        {"facing left on the far plane", kHalfScale, kHalfScale, -10, true, 1, 0, true, true},
        // The boxes share only their edge.
        {"edges touching", kFullScale, kFullScale, 10, false, 1, 0, true, true},
        {"a target that takes no damage", kFullScale, kFullScale, 0, false, 0, 0, true, false},
        {"a target on the other plane", kFullScale, kHalfScale, 0, false, 1, 0, false, false},
        {"a target out of reach", kFullScale, kFullScale, 11, false, 1, 0, false, false},
        {"a bite already landed", kFullScale, kFullScale, 0, false, 1, 1, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The rows share the recorded calls, and each row expects to find exactly its own.
        ForgetAll();
        Dog* dog = Make<Dog>(kDogX, kDogY, c.dogScale);
        Victim* target = Make<Victim>(kDogX + c.targetDx, kDogY, c.targetScale);
        target->mHurts = c.hurts;
        dog->mTarget = target;
        dog->mBiteLanded = c.markBefore;
        // The blood is expected at speed 7, twice this one. The half shows that the fraction is
        // kept: doubling a speed cut to 3 would give 6.
        dog->mSpeedX = FP_FromDouble(3.5);
        if (c.facingLeft)
        {
            dog->mAnimation.mFlags |= AnimationBase::eBit5_FlipX;
        }

        u32 word[1];
        // The callback has to step over exactly one word of frame data whether or not it bites, or
        // the reader of the data would lose its place.
        EXPECT_EQ(RunCallback(FrameCallbackOwner::eDurg_2, dog, kMouthX, kMouthY, word), word + 1);
        // Both boxes are asked for with index 1 in every row, even where the plane or an earlier
        // bite rules the bite out.
        EXPECT_EQ(dog->mPointIndex, 1);
        EXPECT_EQ(target->mPointIndex, 1);
        const std::vector<BaseGameObject*> attackers = c.damageAsked ? std::vector<BaseGameObject*>{dog}
                                                                     : std::vector<BaseGameObject*>{};
        EXPECT_EQ(target->mAttackers, attackers);
        if (c.bites)
        {
            // The mouth offset shrinks with the dog, but the 8 pixels upwards do not. At full size
            // facing right the blood is at (812, 382); at half size facing left it is at (794,
            // 387).
            const FixedPoint dx = FP_Multiply(FP_FromInteger(kMouthX), c.dogScale);
            const FixedPoint x = c.facingLeft ? FP_FromInteger(kDogX) - dx : FP_FromInteger(kDogX) + dx;
            const FixedPoint y = FP_Multiply(FP_FromInteger(kMouthY), c.dogScale) + FP_FromInteger(kDogY - 8);
            EXPECT_EQ(sBlood, (std::vector<BloodCall>{{x, y, FP_FromInteger(7), FixedPoint{}, c.dogScale, 50}}));
            EXPECT_EQ(dog->mBiteLanded, 1);
            EXPECT_EQ(Played(), (std::vector<HeskSoundTestSupport::PlayedDefinition>{SoundEffect(39, 0)}));

            // The mark keeps the same attack from biting again.
            EXPECT_EQ(RunCallback(FrameCallbackOwner::eDurg_2, dog, kMouthX, kMouthY, word), word + 1);
            EXPECT_EQ(target->mAttackers.size(), 1u);
            EXPECT_EQ(sBlood.size(), 1u);
        }
        else
        {
            EXPECT_TRUE(sBlood.empty());
            // A refused or missed bite leaves the mark as it was, so it is not used up by an
            // attack that did nothing.
            EXPECT_EQ(dog->mBiteLanded, c.markBefore);
            EXPECT_TRUE(Played().empty());
        }
        // Removes this row's dog and victim before the next row makes its own.
        DestroyStandIns();
    }
}

TEST_F(HeskDurgBiteTest, ADogWithoutATargetOnlyStepsOverTheWord)
{
    Dog* dog = Make<Dog>(kDogX, kDogY);
    u32 word[1];
    EXPECT_EQ(RunCallback(FrameCallbackOwner::eDurg_2, dog, kMouthX, kMouthY, word), word + 1);
    // Still -1: without a target the dog does not even ask for its own box.
    EXPECT_EQ(dog->mPointIndex, -1);
    EXPECT_TRUE(sBlood.empty());
    EXPECT_TRUE(Played().empty());
}

} // namespace

} // namespace HeskDurgBiteTests
