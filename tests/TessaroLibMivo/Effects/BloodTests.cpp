/*
 * Builds Blood objects in the animated-object fixture, steps them by hand with vUpdate and
 * vRender, and compares drop counts, velocities, drawn primitives and screen pixels with worked
 * values. The global frame number picks the random bytes that shape the drops, so SetUp pins it
 * and individual tests move it to choose their input. Make builds an effect in the fixture's level
 * and path, and Layer reads back what vRender linked into the ordering table. The frame and the
 * shared random index are global, so both are put back after each test.
 */
#include "Effects/Blood.hpp"

#include "Animation/AnimResources.hpp"
#include "Game/GameLoop.hpp"
#include "Math/Math.hpp"
#include "TessaroLibMivo/Core/AnimatedObjectFixture.hpp"
#include "fixtures/Mivo/JexFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace BloodTests {

namespace {

FixedPoint FP(s32 v)
{
    return FP_FromInteger(v);
}

constexpr s32 kDropsResourceId = 366;

// The drops' art in the heap; the camera of the animated-object fixture at (100, 50).
class BloodTest : public AnimatedObjectTest
{
protected:
    // Both globals are saved before the frame is set to 1000, so TearDown can restore them. The
    // fixed frame makes the drops' velocities repeat from run to run.
    void SetUp() override
    {
        AnimatedObjectTest::SetUp();
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::JexAnimResource(kDropsResourceId)).bytes, kDropsResourceId);
        mSavedFrame = sGnFrame_5C1B84;
        mSavedSeed = sRandomSeed_5D1E10;
        sGnFrame_5C1B84 = 1000;
    }

    // The objects go first, while the fixture they were made in still stands. The base teardown
    // comes last for the same reason.
    void TearDown() override
    {
        DestroyMadeObjects();
        sGnFrame_5C1B84 = mSavedFrame;
        sRandomSeed_5D1E10 = mSavedSeed;
        AnimatedObjectTest::TearDown();
    }

    // The level and path are set after the constructor to those of the fixture, so that the point
    // alone decides whether vRender draws. The caller does not delete the result;
    // DestroyMadeObjects does.
    static Blood* Make(s16 count, FixedPoint xOff = FP(3), FixedPoint yOff = FP(-2), FixedPoint scale = FP(1))
    {
        auto* blood = mivo_new<Blood>();
        blood->ctor_40F0B0(FP(250), FP(150), xOff, yOff, scale, count);
        blood->mLevelId = kLevel;
        blood->mPathId = kPath;
        return blood;
    }

    // Follows the links from the layer's slot until the end mark or a null. The result is head
    // first, so element 0 is the primitive linked in last.
    std::vector<const PrimHeader*> Layer(s16 layer) const
    {
        std::vector<const PrimHeader*> prims;
        for (const PrimHeader* p = mOt[layer]; p && p != kOrderingTableEnd; p = p->mNext)
        {
            prims.push_back(p);
        }
        return prims;
    }

    u32 mSavedFrame = 0;
    u8 mSavedSeed = 0;
};

TEST_F(BloodTest, TheFirstUpdateCountsTheNextFiveMoveThenTenDropsGoEachUpdate)
{
    struct Case
    {
        s16 count;
        // Drops left after updates 1, 2, ... until it dies.
        std::vector<s16> left;
    };
    // With 25 drops, updates 1 to 6 keep all 25, then 15, 5 and 0 are left: the last step removes
    // only the five that remain and does not go below zero. The update that reaches zero also
    // marks the object dead.
    const Case cases[] = {
        {10, {10, 10, 10, 10, 10, 10, 0}},
        {25, {25, 25, 25, 25, 25, 25, 15, 5, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        Blood* blood = Make(c.count);
        ASSERT_FALSE(blood->mFlags.Get(BaseGameObject::kDead));
        // Camera-relative, from 12 up and left of the point.
        EXPECT_EQ(blood->mDrops[0].mX, FP(250 - 12 - kCameraX));
        // With the camera at (100, 50), the first drop starts at x = 250 - 12 - 100 = 138 and y =
        // 150 - 12 - 50 = 88, whatever the count.
        EXPECT_EQ(blood->mDrops[0].mY, FP(150 - 12 - kCameraY));
        for (std::size_t u = 0; u < c.left.size(); ++u)
        {
            const FixedPoint before = blood->mDrops[0].mY;
            blood->vUpdate();
            EXPECT_EQ(blood->mDropCount, c.left[u]) << "update " << u + 1;
            const bool last = u + 1 == c.left.size();
            EXPECT_EQ(blood->mFlags.Get(BaseGameObject::kDead), last) << "update " << u + 1;
            // u is zero-based, so u >= 1 leaves out the first update, which only counts. The last
            // update ends the effect without moving the drop.
            const bool moves = u >= 1 && !last;
            EXPECT_EQ(blood->mDrops[0].mY != before, moves) << "update " << u + 1;
        }
        EXPECT_EQ(blood->mUpdateCounter, static_cast<s32>(c.left.size()) - 1) << "the last update is not counted";
    }
}

TEST_F(BloodTest, ADropFallsUnderGravityWithDamping)
{
    // No direction offset, so the starting velocity is the random part alone. It is read before
    // the updates overwrite it.
    Blood* blood = Make(1, FP(0), FP(0));
    const FixedPoint vx = blood->mDrops[0].mVelX;
    const FixedPoint vy = blood->mDrops[0].mVelY;
    blood->vUpdate();
    // Two calls make one step of movement, because the first update only counts.
    blood->vUpdate();
    // (v + 1.8) × 0.9 for y, v × 0.9 for x, in 16.16.
    EXPECT_EQ(blood->mDrops[0].mVelY, FP_Multiply(FP_Add(vy, FP_FromDouble(1.8)), FP_FromDouble(0.9)));
    EXPECT_EQ(blood->mDrops[0].mVelX, FP_Multiply(vx, FP_FromDouble(0.9)));
    // The position takes the new, already damped velocity: y = 88 + mVelY after the update. Adding
    // the old velocity would fail here.
    EXPECT_EQ(blood->mDrops[0].mY, FP_Add(FP(150 - 12 - kCameraY), blood->mDrops[0].mVelY));
}

TEST_F(BloodTest, ItsDropsReadTheRandomTableFromTheFrameNotTheSharedStream)
{
    sRandomSeed_5D1E10 = 77;
    // Two effects made in the same frame get identical drops, since they start at the same place
    // in the table.
    Blood* first = Make(20);
    Blood* second = Make(20);
    EXPECT_EQ(sRandomSeed_5D1E10, 77) << "the shared index is not used";
    for (s32 i = 0; i < 20; ++i)
    {
        EXPECT_EQ(first->mDrops[i].mVelX, second->mDrops[i].mVelX) << i;
        EXPECT_EQ(first->mDrops[i].mVelY, second->mDrops[i].mVelY) << i;
    }
    ++sGnFrame_5C1B84;
    Blood* later = Make(20);
    // One differing drop is enough, because neighbouring table bytes may be equal and so leave
    // some velocities unchanged.
    bool differs = false;
    for (s32 i = 0; i < 20; ++i)
    {
        differs = differs || later->mDrops[i].mVelX != first->mDrops[i].mVelX;
    }
    EXPECT_TRUE(differs);

    // Each byte b gives 1.3 × (b / 16 − 8) about the direction.
    struct Case
    {
        u8 byte;
        double velocity;
    };
    // Byte 128 gives 128 / 16 - 8 = 0, byte 0 gives -8 × 1.3 = -10.4, and byte 255 gives 7.9375 ×
    // 1.3, about 10.32, so the range is not quite symmetric.
    const Case cases[] = {{128, 0.0}, {0, -10.4}, {255, 1.3 * (15.9375 - 8)}};
    for (const Case& c : cases)
    {
        // The byte's index in the table becomes the frame number, which makes it the byte that
        // drop 0 draws for its x velocity.
        const u8* at = std::find(std::begin(sRandomBytes_546744), std::end(sRandomBytes_546744), c.byte);
        ASSERT_NE(at, std::end(sRandomBytes_546744));
        sGnFrame_5C1B84 = static_cast<u32>(at - sRandomBytes_546744);
        // The tolerance of 2e-4 covers that shortfall: 0.8 / 65536 times a factor of up to 8 is
        // about 1e-4.
        const Blood* blood = Make(1, FP(0), FP(0));
        // 1.3 is held as 0x14CCC, a little under.
        EXPECT_NEAR(blood->mDrops[0].mVelX.fpValue / 65536.0, c.velocity, 2e-4) << int{c.byte};
    }

    // The direction and the scale: at half scale half the speed about half the direction.
    sGnFrame_5C1B84 = 42;
    const Blood* full = Make(1, FP(6), FP(-4));
    const Blood* half = Make(1, FP(6), FP(-4), FP_FromDouble(0.5));
    // One raw unit is allowed for rounding when an odd value is halved.
    EXPECT_NEAR(half->mDrops[0].mVelX.fpValue, full->mDrops[0].mVelX.fpValue / 2, 1);
    EXPECT_NEAR(half->mDrops[0].mVelY.fpValue, full->mDrops[0].mVelY.fpValue / 2, 1);
    EXPECT_NEAR(full->mDrops[0].mVelX.fpValue / 65536.0, 6 + 1.3 * (sRandomBytes_546744[42] / 16.0 - 8), 2e-4);
}

TEST_F(BloodTest, ItDrawsItsDropsAsSpritesOnItsLayerOnlyInTheCurrentCamera)
{
    struct Case
    {
        FixedPoint scale;
        s16 layer;
    };
    const Case cases[] = {{FP(1), 36}, {FP_FromDouble(0.5), 17}};
    for (const Case& c : cases)
    {
        // Each slot is emptied, so the primitives of the previous scale cannot be counted again.
        for (PrimHeader*& slot : mOt)
        {
            slot = kOrderingTableEnd;
        }
        Blood* blood = Make(3, FP(0), FP(0), c.scale);
        EXPECT_EQ((std::array<u8, 3>{blood->mAnimation.mRed, blood->mAnimation.mGreen, blood->mAnimation.mBlue}),
                  (std::array<u8, 3>{127, 127, 127}))
            << "untinted";
        blood->vRender(mOt);
        // Four primitives are expected: one texture page and a sprite for each of the three drops.
        const std::vector<const PrimHeader*> prims = Layer(c.layer);
        // The texture page comes last in the layer's list, so it is processed first.
        ASSERT_EQ(prims.size(), 4u);
        EXPECT_EQ(prims[0], &blood->mTPages[0].mBase);
        for (s32 i = 0; i < 3; ++i)
        {
            const Prim_Sprt& sprt = blood->mDrops[i].mSprts[0];
            EXPECT_NE(std::find(prims.begin(), prims.end(), &sprt.mBase), prims.end()) << i;
            // The factor 40 / 23 stretches the 368-wide camera to the 640-wide screen, so x = 138
            // becomes 240. The y value is not stretched.
            EXPECT_EQ(sprt.mX, FP_GetExponent(blood->mDrops[i].mX) * 40 / 23);
            EXPECT_EQ(sprt.mY, FP_GetExponent(blood->mDrops[i].mY));
            EXPECT_EQ(sprt.mW, 11 - 1);
            EXPECT_EQ(sprt.mH, 7 - 1);
        }
        DestroyMadeObjects();
    }

    // Its point outside the camera: nothing.
    for (PrimHeader*& slot : mOt)
    {
        slot = kOrderingTableEnd;
    }
    auto* away = mivo_new<Blood>();
    // The point lies 600 right of the camera's left edge, beyond its width of 368.
    away->ctor_40F0B0(FP(kCameraX + 600), FP(150), FP(0), FP(0), FP(1), 3);
    away->mLevelId = kLevel;
    away->mPathId = kPath;
    away->vRender(mOt);
    EXPECT_TRUE(Layer(36).empty());

    away->vScreenChanged();
    EXPECT_TRUE(away->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(BloodTest, EachDropShowsTheDropPictureWhereItIs)
{
    DrawIntoTheDisplayArea();
    // The sideways offset of 40 carries the drops well clear of their starting place, so that the
    // last check can find it empty.
    Blood* blood = Make(2, FP(40), FP(0));
    // The drops' picture is decoded into video memory by the animations' step, as in a frame.
    AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    for (s32 i = 0; i < 4; ++i)
    {
        blood->vUpdate();
    }
    DrawOverGrey(128, [blood](PrimHeader** ot) { blood->vRender(ot); });
    // A pixel near the corner, away from the drops, gives the background value to compare with.
    const u16 grey = DisplayPixelAt(2, 2);
    const BloodDrop& drop = blood->mDrops[0];
    const s32 x = FP_GetExponent(drop.mX) * 40 / 23;
    const s32 y = FP_GetExponent(drop.mY);
    // The figure's body fills the top of the 11 x 7 picture.
    EXPECT_NE(DisplayPixelAt(x + 5, y + 1), grey);
    EXPECT_EQ(DisplayPixelAt(x + 5, y + 20), grey) << "nothing below the drop";
    EXPECT_EQ(DisplayPixelAt(FP_GetExponent(FP(250 - 12 - kCameraX)) * 40 / 23 + 5, y + 1), grey)
        << "nothing left where it started";
}

TEST_F(BloodTest, ACountOfNoneIsDeadAtOnceAndHoldsNoDrops)
{
    for (const s16 count : {s16{0}, s16{-5}})
    {
        // The drop pointer stays null for zero and negative counts alike, so mDrops[0] must not be
        // read on such an object.
        const Blood* blood = Make(count);
        EXPECT_TRUE(blood->mFlags.Get(BaseGameObject::kDead)) << count;
        EXPECT_EQ(blood->mDrops, nullptr) << count;
        EXPECT_EQ(blood->mDropsRes, nullptr) << count;
    }
}

} // namespace

} // namespace BloodTests
