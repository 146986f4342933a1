// The well's leaf and the zap's spark: their sounds, sizes, falls and landings.
#include "Effects/Leaf.hpp"
#include "Effects/Sparks.hpp"

#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/WellFiles.hpp"
#include "fixtures/Mivo/ZapFiles.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

namespace LeafAndSparksTests {

namespace {

using LivingWorld::Floor;
using LivingWorld::Half;

// The camera is cell (1, 0): x 375 to 743, y 0 to 240.
constexpr s32 kX = 500;
// Lies above the full-size floor, so a falling half-size leaf meets it first, while a full-size
// leaf has to pass through it.
constexpr s16 kHalfFloorY = 120;
constexpr s16 kFullFloorY = 160;

// Keeps the art of both effects loaded and the leaves' shared byte index contained within one
// test. MakeLeaf and MakeSpark build at a fixed x inside the camera; tests overwrite speeds and
// positions afterwards where they need exact numbers.
class LeafAndSparksTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        // Neither constructor is handed any art, so both resources are put in the heap before a
        // test makes a leaf or a spark.
        mLeafArt = PutInHeap(Fixtures::WriteAnimResource(Fixtures::WellLeafAnimation()).bytes,
                             Fixtures::kWellLeafResourceId);
        mSparkArt =
            PutInHeap(Fixtures::WriteAnimResource(Fixtures::SparksAnimation()).bytes, Fixtures::kSparksResourceId);
        // The index is a global that each leaf moves on, so it is kept here and put back in
        // TearDown.
        mSavedLeafIndex = sLeafRandIdx_563AA4;
    }

    void TearDown() override
    {
        sLeafRandIdx_563AA4 = mSavedLeafIndex;
        LivingWorldTest::TearDown();
        ResourceManager::FreeResource_49C330(mLeafArt);
        ResourceManager::FreeResource_49C330(mSparkArt);
    }

    // The sideways speed starts at 0; a test that needs one writes mVelocityX itself.
    static Leaf* MakeLeaf(FixedPoint scale, s32 y = 60, FixedPoint vy = FP(0))
    {
        auto* leaf = mivo_new<Leaf>();
        leaf->ctor_4E3120(FP(kX), FP(y), FP(0), vy, scale);
        return leaf;
    }

    // The spark picks its size, countdown and speeds from the random stream, so the result depends
    // on sRandomSeed at the time of the call.
    static Sparks* MakeSpark(FixedPoint scale)
    {
        auto* spark = mivo_new<Sparks>();
        spark->ctor_416390(FP(kX), FP(100), scale);
        return spark;
    }

    u8** mLeafArt = nullptr;
    u8** mSparkArt = nullptr;
    u8 mSavedLeafIndex = 0;
};

TEST_F(LeafAndSparksTest, ALeafRustlesQuieterAtHalfSizeAndWaitsAFrameForItsFirstUpdate)
{
    struct Case
    {
        FixedPoint scale;
        s16 lowest;
        s16 highest;
        s16 layer;
    };
    const Case cases[] = {{Half(), 9, 12, 8}, {FP(1), 14, 18, 27}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lowest);
        std::set<s16> volumes;
        // Every third seed gives 86 leaves. That has to be enough to reach both ends of the volume
        // range, since the checks after the loop ask for the exact lowest and highest.
        for (s32 seed = 0; seed < 256; seed += 3)
        {
            // Made anew for each leaf, so the single recorded sound belongs to this constructor.
            Fixtures::SoundCalls sounds;
            sRandomSeed_5D1E10 = static_cast<u8>(seed);
            Leaf* leaf = MakeLeaf(c.scale);
            ASSERT_EQ(sounds.Effects().size(), 1u);
            const Fixtures::SoundCalls::Effect& rustle = sounds.Effects()[0];
            EXPECT_EQ(rustle.id, 22);
            EXPECT_EQ(rustle.scaleRaw, 0x10000);
            EXPECT_GE(rustle.pitch, -900);
            EXPECT_LE(rustle.pitch, -700);
            volumes.insert(rustle.volume);
            EXPECT_EQ(leaf->UpdateDelay(), 1) << "its first update a frame late";
            EXPECT_EQ(leaf->mAnimation.mRenderLayer, c.layer);
            EXPECT_EQ(leaf->mRed, 100);
            EXPECT_EQ(leaf->Type(), MivoTypes::eNone_0);
            leaf->mFlags.Set(BaseGameObject::kDead);
        }
        // A set is kept in order, so its first and last elements are the quietest and the loudest
        // volume.
        EXPECT_EQ(*volumes.begin(), c.lowest);
        EXPECT_EQ(*volumes.rbegin(), c.highest);
    }
}

TEST_F(LeafAndSparksTest, EachLeafMovesTheSharedIndexByOneAndEachUpdateReadsTheNextTwoBytes)
{
    // Two constructors move the index from 254 to 255 and then, as a u8, to 0. The two updates
    // then read bytes 0 to 3 and leave it at 4.
    sLeafRandIdx_563AA4 = 254;
    Leaf* first = MakeLeaf(FP(1));
    Leaf* second = MakeLeaf(FP(1));
    EXPECT_EQ(sLeafRandIdx_563AA4, 0) << "wrapping past 255";
    const u8 seed = sRandomSeed_5D1E10;
    first->vUpdate();
    second->vUpdate();
    EXPECT_EQ(sLeafRandIdx_563AA4, 4);
    EXPECT_EQ(sRandomSeed_5D1E10, seed) << "the bytes are not drawn through the random stream";
    // Bytes 0 and 1 for the first leaf, 2 and 3 for the second: their wobbles differ.
    const FixedPoint drift = FP_Multiply(FP_FromRaw(0x8000), FP_FromRaw(0xCCCC));
    // A byte gives a wobble of (byte - 127) / 64, from about -1.98 to 2. The leaf has no sideways
    // speed, so x is the wobble alone, while y also has the fall of 0.5 * 0.8 = 0.4.
    EXPECT_EQ(first->mVelocityX, FP_Divide(FP(sRandomBytes_546744[0] - 127), FP(64)));
    EXPECT_EQ(first->mVelocityY, FP_Add(drift, FP_Divide(FP(sRandomBytes_546744[1] - 127), FP(64))));
    EXPECT_EQ(second->mVelocityX, FP_Divide(FP(sRandomBytes_546744[2] - 127), FP(64)));
}

TEST_F(LeafAndSparksTest, ALeafFallsByAHalfAnUpdateAndLosesAFifthOfItsSpeed)
{
    // The constructor moves the index to 1, which is why the update below reads bytes 1 and 2 and
    // not 0 and 1.
    sLeafRandIdx_563AA4 = 0;
    Leaf* leaf = MakeLeaf(FP(1), 60, FP(4));
    leaf->mVelocityX = FP(-3);
    leaf->vUpdate();
    // (4 + 0.5) × 0.8 down and -3 × 0.8 across, each with its wobble (bytes 1 and 2).
    const FixedPoint eightTenths = FP_FromDouble(0.8);
    // Without the wobble the results are -3 * 0.8 = -2.4 across and 4.5 * 0.8 = 3.6 down. The fall
    // is added before the slowing and the wobble after it, so the wobble is not reduced.
    EXPECT_EQ(leaf->mVelocityX,
              FP_Add(FP_Multiply(FP(-3), eightTenths), FP_Divide(FP(sRandomBytes_546744[1] - 127), FP(64))));
    EXPECT_EQ(leaf->mVelocityY, FP_Add(FP_Multiply(FP_Add(FP(4), FP_FromDouble(0.5)), eightTenths),
                                       FP_Divide(FP(sRandomBytes_546744[2] - 127), FP(64))));
}

TEST_F(LeafAndSparksTest, ALeafLandsOnceOnItsPlanesFloorAndSinksOnAHalfSizeOneGoesAtAFullSizeFloor)
{
    // Half-size floor above the full-size floor.
    UseWorld({Floor(375, 743, kHalfFloorY, true), Floor(375, 743, kFullFloorY)}, {});
    struct Case
    {
        const char* what;
        FixedPoint scale;
        s16 landsAt;
        bool diesAtFullFloor;
    };
    const Case cases[] = {
        {"full size passes the half-size floor", FP(1), kFullFloorY, false},
        {"half size", Half(), kHalfFloorY, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Reset for each case, so both leaves go through the same wobbles and differ only in
        // scale.
        sLeafRandIdx_563AA4 = 0;
        Leaf* leaf = MakeLeaf(c.scale, 100, FP(4));
        s32 landings = 0;
        bool wasLanded = false;
        bool sankBelow = false;
        for (s32 i = 0; i < 200 && !leaf->mFlags.Get(BaseGameObject::kDead); ++i)
        {
            // Kept from before the update, to show that the leaf was still above the line when the
            // landing was found.
            const FixedPoint y = leaf->mPosY;
            leaf->vUpdate();
            const bool landed = leaf->mLeafFlags & Leaf::kLanded;
            // Only the change from not landed to landed counts. The flag stays readable
            // afterwards, and a second landing would make the count 2.
            if (landed && !wasLanded)
            {
                ++landings;
                // At the ray's hit on the line.
                EXPECT_LT(std::abs(leaf->mPosY.fpValue - FP(c.landsAt).fpValue), 0x10000);
                EXPECT_EQ(leaf->mVelocityX, FixedPoint{});
                EXPECT_EQ(leaf->mVelocityY, FixedPoint{});
                EXPECT_LT(y, FP(c.landsAt));
            }
            wasLanded = landed;
            // Remembered over the whole fall, since the loop runs on until the leaf is dead.
            sankBelow = sankBelow || FP_Greater(leaf->mPosY, FP(c.landsAt));
        }
        EXPECT_EQ(landings, 1);
        EXPECT_TRUE(leaf->mFlags.Get(BaseGameObject::kDead));
        if (c.diesAtFullFloor)
        {
            // Gone where it met the full-size floor, still above it.
            EXPECT_LE(leaf->mPosY, FP(kFullFloorY));
        }
        else
        {
            EXPECT_TRUE(sankBelow);
            // A full-size leaf lands at 160 and then goes on down through that floor before it
            // dies, so its last position is below the line.
            EXPECT_GT(leaf->mPosY, FP(kFullFloorY));
        }
    }
}

TEST_F(LeafAndSparksTest, ASparkIsSeventyToOneHundredAndTwentyPercentOfItsScaleOnLayerThirtySevenBlendedAdditively)
{
    const FixedPoint sizes[] = {FP_FromDouble(0.7), FP_FromDouble(0.8), FP_FromDouble(0.9),
                                FP(1),              FP_FromDouble(1.1), FP_FromDouble(1.2)};
    std::set<s32> seen;
    // All 256 seeds are tried, so every starting place in the random table is covered.
    for (s32 seed = 0; seed < 256; ++seed)
    {
        sRandomSeed_5D1E10 = static_cast<u8>(seed);
        Sparks* spark = MakeSpark(FP(1));
        // The cast takes care of wrapping: from seed 254 the stream ends at 2, and 2 - 254 as a u8
        // is 4.
        EXPECT_EQ(static_cast<u8>(sRandomSeed_5D1E10 - seed), 4) << "size, countdown, x and y speeds";
        // The first byte drawn picks the size by its remainder. A byte of 10, for example, gives
        // 10 % 6 = 4, the size 1.1.
        const s32 n = sRandomBytes_546744[seed] % 6;
        ASSERT_EQ(spark->mSpriteScale, sizes[n]) << "seed " << seed;
        seen.insert(n);
        EXPECT_GE(spark->mRestartCountdown, 0);
        EXPECT_LE(spark->mRestartCountdown, 16);
        // No fraction bits set means that the sideways speed is a whole number of units.
        EXPECT_EQ(spark->mVelocityX.fpValue & 0xFFFF, 0);
        EXPECT_GE(spark->mVelocityX, FP(-8));
        EXPECT_LE(spark->mVelocityX, FP(8));
        EXPECT_GE(spark->mVelocityY, FP(-6));
        EXPECT_LE(spark->mVelocityY, FP(-3));
        EXPECT_EQ(spark->Type(), MivoTypes::eSparks_22);
        EXPECT_EQ(spark->mAnimation.mRenderLayer, 37);
        EXPECT_EQ(spark->mAnimation.mBlendMode, 1);
        EXPECT_TRUE(spark->mAnimation.mAnimFlags & AnimationBase::eBit15_SemiTrans);
        EXPECT_EQ(spark->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kApplyShadowZoneColour, 0);
        spark->mFlags.Set(BaseGameObject::kDead);
    }
    EXPECT_EQ(seen.size(), 6u);
    Sparks* half = MakeSpark(Half());
    // The largest factor is 1.2, and 1.2 * 0.5 = 0.6.
    EXPECT_LE(half->mSpriteScale, FP_FromDouble(0.6));
}

TEST_F(LeafAndSparksTest, ASparkFallsByEightTenthsAnUpdateAndLosesATenthOfItsSpeed)
{
    Sparks* spark = MakeSpark(FP(1));
    // Replaces the random speeds from the constructor, so the result can be worked out: -5 * 0.9 =
    // -4.5 across and (-4 + 0.8) * 0.9 = -2.88 down, before the wobbles.
    spark->mVelocityX = FP(-5);
    spark->mVelocityY = FP(-4);
    spark->mPosX = FP(kX);
    spark->mPosY = FP(100);
    // Read after the spark is made, so it points at the first of the two bytes that the update
    // will draw, x before y.
    const u8 seed = sRandomSeed_5D1E10;
    spark->vUpdate();
    // (-4 + 0.8) × 0.9 down, -5 × 0.9 across, each with a wobble of (byte - 127) / 64.
    const FixedPoint nineTenths = FP_FromDouble(0.9);
    const auto wobble = [](u8 index) { return FP_Divide(FP(sRandomBytes_546744[index] - 127), FP(64)); };
    EXPECT_EQ(spark->mVelocityX, FP_Add(FP_Multiply(FP(-5), nineTenths), wobble(seed)));
    EXPECT_EQ(spark->mVelocityY,
              FP_Add(FP_Multiply(FP_Add(FP(-4), FP_FromDouble(0.8)), nineTenths), wobble(static_cast<u8>(seed + 1))));
    spark->mFlags.Set(BaseGameObject::kDead);
}

TEST_F(LeafAndSparksTest, ASparksAnimationRestartsOnceWhenItsCountdownReachesZero)
{
    for (const s16 countdown : {s16{0}, s16{1}, s16{3}})
    {
        SCOPED_TRACE(countdown);
        Sparks* spark = MakeSpark(FP(1));
        spark->mRestartCountdown = countdown;
        std::vector<s32> restartedIn;
        // Moves the animation past its first frame. The loop decodes twice more before each
        // update, so a frame of 0 or less after the update can only mean that the update restarted
        // it.
        spark->mAnimation.vDecode();
        spark->mAnimation.vDecode();
        for (s32 update = 1; update <= 8; ++update)
        {
            spark->mAnimation.vDecode();
            spark->mAnimation.vDecode();
            const s16 before = spark->mAnimation.mCurrentFrame;
            ASSERT_GT(before, 0);
            const u8 seed = sRandomSeed_5D1E10;
            spark->vUpdate();
            // The two bytes are the wobbles; the countdown and the restart draw nothing from the
            // stream.
            EXPECT_EQ(static_cast<u8>(sRandomSeed_5D1E10 - seed), 2);
            if (spark->mAnimation.mCurrentFrame <= 0)
            {
                restartedIn.push_back(update);
            }
            // Keep it in the camera.
            spark->mPosX = FP(kX);
            spark->mPosY = FP(100);
        }
        // Countdowns of 0 and 1 both restart in the first update, and 3 in the third. The
        // countdown then rests at -1, which keeps the later updates from restarting it again.
        EXPECT_EQ(restartedIn, std::vector<s32>{countdown == 0 ? 1 : countdown});
        EXPECT_EQ(spark->mRestartCountdown, -1);
        spark->mFlags.Set(BaseGameObject::kDead);
    }
}

TEST_F(LeafAndSparksTest, BothFallThroughFloorsOrStopAsTheyMayAndGoOutOfTheCameraOrOnAnyScreenChange)
{
    UseWorld({Floor(375, 743, kFullFloorY)}, {});
    Sparks* spark = MakeSpark(FP(1));
    s32 updates = 0;
    // The floor at 160 does not hold the spark, so it falls on until it leaves the camera. The
    // limit of 300 ends the loop if it does not die.
    while (!spark->mFlags.Get(BaseGameObject::kDead) && updates < 300)
    {
        spark->vUpdate();
        ++updates;
    }
    EXPECT_TRUE(spark->mFlags.Get(BaseGameObject::kDead));
    EXPECT_TRUE(FP_Greater(spark->mPosY, FP(240)) || FP_Less(spark->mPosX, FP(375)) ||
                FP_Greater(spark->mPosX, FP(743)))
        << "out of the camera, through the floor";

    // With the next level and path equal to the current ones, neither of them changes, so the
    // camera change alone has to end both objects.
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;
    Sparks* other = MakeSpark(FP(1));
    Leaf* leaf = MakeLeaf(FP(1));
    other->vScreenChanged();
    leaf->vScreenChanged();
    EXPECT_TRUE(other->mFlags.Get(BaseGameObject::kDead)) << "a camera change is enough";
    EXPECT_TRUE(leaf->mFlags.Get(BaseGameObject::kDead));
}

} // namespace

} // namespace LeafAndSparksTests
