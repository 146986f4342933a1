/*
 * Drops shells above a floor line and follows their flight, bounces, sounds and removal one update
 * at a time. Make starts a shell just above the floor, SetLines decides what it can land on, and a
 * SoundCalls object records the tinkles, so it has to exist before the updates that play them. The
 * shells share a global count that limits how many live at once; SetUp clears it and TearDown
 * checks that destroying the shells brings it back to zero.
 */
#include "Effects/BulletShell.hpp"

#include "Animation/AnimResources.hpp"
#include "Math/Math.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/AnimatedObjectFixture.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/JexFiles.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace BulletShellTests {

namespace {

FixedPoint FP(s32 v)
{
    return FP_FromInteger(v);
}

constexpr s32 kShellResourceId = 360;
// The camera shows y 50 to 290, so a shell starts in view and one that misses the floor still has
// a way out at the bottom.
constexpr s16 kFloorY = 200;

// The shell's art in the heap; the camera of the animated-object fixture at (100, 50), 368 by 240.
class BulletShellTest : public AnimatedObjectTest
{
protected:
    void SetUp() override
    {
        AnimatedObjectTest::SetUp();
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::JexAnimResource(kShellResourceId)).bytes, kShellResourceId);
        mSavedSeed = sRandomSeed_5D1E10;
        sShellCount_BAF7E0 = 0;
    }

    // The shells must be destroyed before the count is checked, because a dead shell holds its
    // place until its destruction.
    void TearDown() override
    {
        DestroyMadeObjects();
        EXPECT_EQ(sShellCount_BAF7E0, 0) << "every shell gives its place back";
        sRandomSeed_5D1E10 = mSavedSeed;
        AnimatedObjectTest::TearDown();
    }

    // By default the shell starts 10 above the floor at full size. The constructor draws random
    // numbers for the velocity, so a test that needs exact speeds overwrites them afterwards.
    static BulletShell* Make(s16 direction, FixedPoint scale = FP(1), FixedPoint y = FP(kFloorY - 10))
    {
        auto* shell = mivo_new<BulletShell>();
        shell->ctor_4AD340(FP(250), y, direction, scale);
        shell->mLevelId = kLevel;
        shell->mPathId = kPath;
        return shell;
    }

    // The volumes of the tinkles heard while the shell lives, at most 60 updates.
    static std::vector<s16> BounceVolumes(BulletShell* shell, s32* updates = nullptr)
    {
        Fixtures::SoundCalls sounds;
        s32 n = 0;
        // The cap of 60 ends the loop even if the shell never dies. A caller that passes updates
        // can tell the two endings apart, since a count below 60 means that it died.
        while (!shell->mFlags.Get(BaseGameObject::kDead) && n < 60)
        {
            shell->vUpdate();
            ++n;
        }
        if (updates)
        {
            *updates = n;
        }
        std::vector<s16> volumes;
        for (const Fixtures::SoundCalls::Definition& d : sounds.Definitions())
        {
            EXPECT_EQ(d.def, &sSfxEntries_55C2A0[BulletShell::kTinkleEffect]);
            volumes.push_back(d.left);
        }
        return volumes;
    }

    u8 mSavedSeed = 0;
};

TEST_F(BulletShellTest, ItFliesUpAndAwayOnItsSideAndFalls)
{
    struct Case
    {
        s16 direction;
        s32 minVx;
        s32 maxVx;
        bool mirrored;
    };
    // Direction 0 flies right and the other two fly left, but only direction 1 mirrors the
    // picture; -2 has the same speed range without the flip.
    const Case cases[] = {{0, 3, 6, false}, {1, -6, -3, true}, {-2, -6, -3, false}};
    for (const Case& c : cases)
    {
        for (u8 seed : {u8{0}, u8{77}, u8{200}})
        {
            sRandomSeed_5D1E10 = seed;
            BulletShell* shell = Make(c.direction);
            // The cast to u8 keeps the difference right if the index wraps from 255 to 0.
            EXPECT_EQ(static_cast<u8>(sRandomSeed_5D1E10 - seed), 2) << "two draws";
            EXPECT_GE(shell->mVelocityX, FP(c.minVx));
            EXPECT_LE(shell->mVelocityX, FP(c.maxVx));
            EXPECT_GE(shell->mVelocityY, FP(-4));
            EXPECT_LE(shell->mVelocityY, FP(-1));
            // Dropping the fraction and scaling back gives the raw value only when there was no
            // fraction.
            EXPECT_EQ(FP_GetExponent(shell->mVelocityX) * 65536, shell->mVelocityX.fpValue) << "whole numbers";
            EXPECT_EQ((shell->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0, c.mirrored);
            EXPECT_EQ(shell->mAnimation.mRenderLayer, 36);
            EXPECT_EQ(shell->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kApplyShadowZoneColour, 0);

            const FixedPoint vy = shell->mVelocityY;
            shell->vUpdate();
            // The shell moves by its old velocity and gravity is added to the velocity: with vy =
            // -4 it goes from 190 to 186 and is left with -3.
            EXPECT_EQ(shell->mPosY, FP_Add(FP(kFloorY - 10), vy));
            EXPECT_EQ(shell->mVelocityY, FP_Add(vy, FP(1)));
        }
    }
    EXPECT_EQ(Make(0, FP_FromDouble(0.5))->mAnimation.mRenderLayer, 17);
}

TEST_F(BulletShellTest, ThreeBouncesOnTheFloorEachFainterAndItIsGoneInTheThird)
{
    // The line runs from x 0 to 1000, so the sideways flight cannot carry the shell past its end.
    SetLines({Line(0, kFloorY, 1000, kFloorY, 0)});
    BulletShell* shell = Make(0);
    s32 bounced = 0;
    Fixtures::SoundCalls sounds;
    std::vector<s16> volumes;
    s32 updates = 0;
    while (!shell->mFlags.Get(BaseGameObject::kDead) && updates < 60)
    {
        // The counter is compared around each update, so a change marks the very update in which
        // the bounce happened.
        const s16 before = shell->mBounces;
        shell->vUpdate();
        ++updates;
        if (shell->mBounces != before)
        {
            ++bounced;
            // 0x400 raw is 1/64 of a unit.
            EXPECT_NEAR(shell->mPosY.fpValue, FP(kFloorY - 1).fpValue, 0x400) << "just above the line (the ray's hit is not exact)";
            EXPECT_LT(shell->mVelocityY, FP(0)) << "back up";
            // The third bounce still places the shell and turns it upwards, and kills it in the
            // same update.
            EXPECT_EQ(shell->mFlags.Get(BaseGameObject::kDead), bounced == 3);
        }
    }
    EXPECT_EQ(bounced, 3);
    for (const Fixtures::SoundCalls::Definition& d : sounds.Definitions())
    {
        volumes.push_back(d.left);
    }
    // The volumes fall by 19 with each bounce: 3 × 19, 2 × 19, 1 × 19.
    EXPECT_EQ(volumes, (std::vector<s16>{57, 38, 19}));
}

TEST_F(BulletShellTest, ABounceKeepsThreeTenthsOfTheSpeedButAtLeastOneSideways)
{
    struct Case
    {
        s32 vxRaw;
        s32 expectedRaw;
    };
    const Case cases[] = {
        {2 << 16, 1 << 16},               // 0.6 pushed out to 1
        {-(2 << 16), -(1 << 16)},         // -0.6 to -1
        {0, 0},                           // no sideways speed keeps none
        {10 << 16, 10 * 0x4CCC},          // 3 (0.3 held as 0x4CCC): kept as it is
    };
    SetLines({Line(0, kFloorY, 1000, kFloorY, 0)});
    for (const Case& c : cases)
    {
        // From 2 above the floor, a fall of 4 crosses the line in a single update, so the velocity
        // read below has been through exactly one bounce.
        BulletShell* shell = Make(0, FP(1), FP(kFloorY - 2));
        shell->mVelocityX = FP_FromRaw(c.vxRaw);
        shell->mVelocityY = FP(4);
        shell->vUpdate();
        ASSERT_EQ(shell->mBounces, 1) << c.vxRaw;
        EXPECT_NEAR(shell->mVelocityX.fpValue, c.expectedRaw, 2) << c.vxRaw;
        // y velocity 5 after gravity, reversed at 0.3.
        EXPECT_NEAR(shell->mVelocityY.fpValue, -(5 * 0x4CCC), 2);
        DestroyMadeObjects();
    }
}

TEST_F(BulletShellTest, EachSizeBouncesOnlyOnItsOwnFloors)
{
    struct Case
    {
        const char* name;
        FixedPoint scale;
        u8 lineType;
        std::vector<s16> volumes;
    };
    // Type 0 lines hold full-size shells and type 4 lines hold half-size ones. An empty list means
    // that no bounce was heard.
    const Case cases[] = {
        {"full on full", FP(1), 0, {57, 38, 19}},
        {"full through half", FP(1), 4, {}},
        {"half on half", FP_FromDouble(0.5), 4, {57, 38, 19}},
        {"half through full", FP_FromDouble(0.5), 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetLines({Line(0, kFloorY, 1000, kFloorY, c.lineType)});
        s32 updates = 0;
        BulletShell* shell = Make(0, c.scale);
        EXPECT_EQ(BounceVolumes(shell, &updates), c.volumes);
        // Through the floor it falls out of the camera, which ends it.
        EXPECT_TRUE(shell->mFlags.Get(BaseGameObject::kDead));
        EXPECT_LT(updates, 60);
        DestroyMadeObjects();
    }
}

TEST_F(BulletShellTest, AnEleventhShellIsDeadAndHiddenUntilOneGoes)
{
    std::vector<BulletShell*> shells;
    for (s32 i = 0; i < 10; ++i)
    {
        shells.push_back(Make(0));
        EXPECT_FALSE(shells.back()->mFlags.Get(BaseGameObject::kDead)) << i;
    }
    // All ten places are taken, so this one is marked dead and not drawable while it is being
    // constructed.
    BulletShell* eleventh = Make(0);
    EXPECT_TRUE(eleventh->mFlags.Get(BaseGameObject::kDead));
    EXPECT_FALSE(eleventh->mFlags.Get(BaseGameObject::kDrawable));
    const FixedPoint y = eleventh->mPosY;
    eleventh->vUpdate();
    EXPECT_EQ(eleventh->mPosY, y) << "it never updates";
    // A refused shell is counted as well, which keeps the count balanced when its destruction
    // takes one off.
    EXPECT_EQ(sShellCount_BAF7E0, 11) << "counted until it is destroyed";
}

} // namespace

} // namespace BulletShellTests
