// The grenade: its fuse and beeps, the blast, bounces off floors, walls and objects, the impact
// grenade, death drops, trap doors, rolling off an edge and its save record.
#include "Hazards/Grenade.hpp"
#include "Hazards/ThrowableArray.hpp"

#include "Core/ByteReader.hpp"
#include "Core/Grid.hpp"
#include "Effects/Explosion.hpp"
#include "Effects/Gibs.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "TessaroLibMivo/Hazards/ThrowableTestSupport.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/GrenadeFiles.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace GrenadeTests {

namespace {

// Indices into sSfxEntries_55C2A0. The beep test compares the address of entry 2 with the
// definition the recorder caught, and the object-hit test reads entry 24's default volume.
constexpr s32 kBeep = 2;
constexpr s32 kObjectHit = 24;
constexpr s32 kBounce = 68;

using States = GrenadeStates;
using Seen = ThrowableTesting::StruckTarget;
using ThrowableTesting::Saved;
using ThrowableTesting::VolumesOf;

// Fixture for the tests below. They build grenades directly, set the state, line or platform a
// case needs, then advance them with Frame and read the fields back.
class GrenadeTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        // Cleared before each test and again after the base teardown, so a throwable array pointer
        // left by one test cannot reach the next.
        gpThrowableArray_5D1E2C = nullptr;
        mGrenadeAnim = PutInHeap(Fixtures::WriteAnimResource(Fixtures::GrenadeAnimation()).bytes,
                                 Fixtures::kGrenadeResourceId);
    }

    void TearDown() override
    {
        LivingWorldTest::TearDown();
        gpThrowableArray_5D1E2C = nullptr;
    }

    // The arguments choose the kind of grenade: count 0 gives a drawn one counting down from 90, a
    // count above 0 a pick-up, and byCreature 1 an impact grenade that waits in state 8 until
    // thrown.
    static Grenade* NewGrenade(s32 x, s32 y, s16 count = 0, s16 byCreature = 0, BaseGameObject* thrower = nullptr)
    {
        auto* grenade = mivo_new<Grenade>();
        grenade->ctor_447F70(FP(x), FP(y), count, byCreature, 0, thrower);
        return grenade;
    }

    // A thrown live grenade with a fuse long enough never to go off in the test.
    static Grenade* LiveGrenade(s32 x, s32 y, FixedPoint vx, FixedPoint vy)
    {
        Grenade* grenade = NewGrenade(x, y);
        // Far longer than the longest loop here, 400 frames. It is set before vThrow, which
        // changes the state and velocity but leaves the fuse alone.
        grenade->mFuse = 10010;
        grenade->vThrow(vx, vy);
        return grenade;
    }

    // Makes something a grenade can meet. mScale has to agree with the sprite scale, 1 for full
    // size and 0 otherwise, because the impact test relies on a target of the other size being
    // passed by. The flag decides whether throwables hit it at all.
    LivingWorld::Living* Target(s32 x, s32 y, FixedPoint scale = FP(1), bool hitByThrowables = true)
    {
        LivingWorld::Living* target = Make(FP(x), FP(y), scale);
        target->mScale = FP_Equal(scale, FP(1)) ? 1 : 0;
        target->mFlags.Set(BaseGameObject::kHitByThrowables, hitByThrowables);
        return target;
    }

    static std::vector<Explosion*> Explosions() { return Fixtures::ObjectsOfType<Explosion>(MivoTypes::eExplosion_109); }

    u8** mGrenadeAnim = nullptr;
};

// ---- Making ----

TEST_F(GrenadeTest, OnAGrenadePathTheFactoryMakesAPickUpOrADrawnLiveGrenade)
{
    // The factory's choice of throwable depends on the path's overlay, so this must be set before
    // the two calls. The third argument is the count: 3 asks for a pick-up, 0 for a drawn grenade.
    gMap_5C3030.overlayId = 94;
    BaseThrowable* pickUp = Make_Throwable_49AF30(FP(100), FP(150), 3);
    BaseThrowable* drawn = Make_Throwable_49AF30(FP(100), FP(150), 0);
    for (BaseThrowable* made : {pickUp, drawn})
    {
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Type(), MivoTypes::eGrenade_65);
        EXPECT_FALSE(made->mFlags.Get(BaseGameObject::kDead));
        EXPECT_FALSE(made->mFlags.Get(BaseGameObject::kInteractive));
        EXPECT_FALSE(made->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) << "hidden until thrown";
    }
    auto* grenade = static_cast<Grenade*>(pickUp);
    EXPECT_EQ(grenade->mState, States::eFallingToBeCollected_0);
    EXPECT_EQ(grenade->mCount, 3);
    EXPECT_EQ(grenade->mKind24Mark, 0);
    auto* live = static_cast<Grenade*>(drawn);
    EXPECT_EQ(live->mState, States::eCountingDown_3);
    EXPECT_EQ(live->mFuse, 90);
    EXPECT_EQ(live->mAnimation.mFrameTableOffset, 1252u);

    // Thrown: a pick-up keeps its state, a drawn grenade flies live.
    grenade->vThrow(FP(3), FP(-4));
    // vThrow leaves a pick-up in its falling state, while the drawn grenade below moves from
    // counting down to flight, takes both velocities and becomes visible.
    EXPECT_EQ(grenade->mState, States::eFallingToBeCollected_0);
    live->vThrow(FP(3), FP(-4));
    EXPECT_EQ(live->mState, States::eFalling_4);
    EXPECT_EQ(live->mVelocityX, FP(3));
    EXPECT_EQ(live->mVelocityY, FP(-4));
    EXPECT_TRUE(live->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
}

// ---- Fuse and blast ----

TEST_F(GrenadeTest, ADrawnGrenadeBeepsEverySixteenFramesAndGoesOffWhenItsFuseRunsOut)
{
    Grenade* grenade = NewGrenade(100, 100);
    ASSERT_FALSE(grenade->mFlags.Get(BaseGameObject::kDead));
    ASSERT_EQ(grenade->mState, States::eCountingDown_3);
    ASSERT_EQ(grenade->mFuse, 90);
    // A drawn grenade is hidden until thrown. The render bit is set by hand so that the check
    // after the blast proves the blast cleared it.
    grenade->mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;

    Fixtures::SoundCalls sounds;
    std::vector<s16> beepsAt;
    for (s32 update = 1; update <= 90; ++update)
    {
        // Counting the recorded sounds before the update shows whether this update made one. The
        // fuse is read after the update, so the list holds the values already counted down.
        const std::size_t before = sounds.Definitions().size();
        Frame(grenade);
        if (sounds.Definitions().size() > before)
        {
            ASSERT_EQ(sounds.Definitions().back().def, &sSfxEntries_55C2A0[kBeep]);
            EXPECT_EQ(sounds.Definitions().back().left, sSfxEntries_55C2A0[kBeep].mDefaultVolume)
                << "at its own volume";
            beepsAt.push_back(grenade->mFuse);
        }
        ASSERT_EQ(grenade->mFuse, 90 - update);
        // The blast comes on the very update the fuse reaches 0, and not before.
        ASSERT_EQ(grenade->mState == States::eWaitForExplodeEnd_6, update == 90) << update;
    }
    // A beep comes whenever the lowered fuse is a multiple of 16. From 90 the first is at 80, on
    // update 10, and the last at 0, on the same update as the blast.
    EXPECT_EQ(beepsAt, (std::vector<s16>{80, 64, 48, 32, 16, 0}));

    const std::vector<Explosion*> explosions = Explosions();
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_EQ(grenade->mExplosionId, explosions[0]->mObjectId);
    EXPECT_EQ(explosions[0]->mPosX, FP(100));
    // The explosion sits 5 above the grenade: 100 - 5 = 95. A drawn grenade makes the full blast,
    // mSmall 0, where an impact grenade makes the small one.
    EXPECT_EQ(explosions[0]->mPosY, FP(95));
    EXPECT_EQ(explosions[0]->mSmall, 0);
    EXPECT_FALSE(grenade->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
    std::size_t gibs = 0;
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        gibs += dynamic_cast<Gibs*>(gBaseGameObject_list_BB47C4->ItemAt(i)) ? 1 : 0;
    }
    EXPECT_EQ(gibs, 1u);
}

TEST_F(GrenadeTest, AfterTheBlastItWaitsForTheExplosionToGoThenFinishes)
{
    Grenade* grenade = NewGrenade(100, 100);
    grenade->mState = States::eWaitForExplodeEnd_6;
    // An ordinary living object stands in for the explosion. The grenade knows it by object id, so
    // the test can decide when it dies.
    LivingWorld::Living* blast = Target(300, 300);
    grenade->mExplosionId = blast->mObjectId;

    Frame(grenade);
    EXPECT_EQ(grenade->mState, States::eWaitForExplodeEnd_6);
    blast->mFlags.Set(BaseGameObject::kDead);
    // Finishing takes two updates: the first sees the explosion dead, forgets its id and enters
    // state 7, and the next one sets the grenade's own dead flag.
    Frame(grenade);
    EXPECT_EQ(grenade->mState, States::eExploded_7);
    EXPECT_EQ(grenade->mExplosionId, -1);
    EXPECT_FALSE(grenade->mFlags.Get(BaseGameObject::kDead));
    Frame(grenade);
    EXPECT_TRUE(grenade->mFlags.Get(BaseGameObject::kDead));

    // An explosion id forgotten by a screen change leaves state 6 at once.
    Grenade* other = NewGrenade(100, 100);
    other->mState = States::eWaitForExplodeEnd_6;
    other->mExplosionId = Target(300, 300)->mObjectId;
    // This target is still alive, so the move to state 7 on the next update comes from the
    // forgotten id and not from a death.
    other->vScreenChanged();
    EXPECT_EQ(other->mExplosionId, -1);
    Frame(other);
    EXPECT_EQ(other->mState, States::eExploded_7);
}

TEST_F(GrenadeTest, AHurtHerosScatteredGrenadeGoesOffUpToFifteenFramesSooner)
{
    for (const u8 seed : {0, 7, 100, 255})
    {
        SCOPED_TRACE(static_cast<s32>(seed));
        Grenade* grenade = NewGrenade(100, 100);
        // The seed is set, one number drawn to learn what the grenade will get, and the seed set
        // again so that vTimeToExplodeRandom draws the same number. Without the second reset the
        // expected fuse would belong to a different draw.
        sRandomSeed_5D1E10 = seed;
        const u8 draw = Math_NextRandom();
        sRandomSeed_5D1E10 = seed;
        grenade->vTimeToExplodeRandom();
        // The low four bits give 0 to 15, so the fuse ends between 75 and 90. A draw of 31, for
        // example, gives 31 & 15 = 15 and a fuse of 75.
        EXPECT_EQ(grenade->mFuse, 90 - (draw & 15));
        Destroy(grenade);
    }
}

// ---- Bounces ----

TEST_F(GrenadeTest, OnlyTheFirstFiveFloorBouncesSoundAndFadeFrom75To40)
{
    UseWorld({LivingWorld::Floor(0, 1100, 700)}, {});
    Grenade* grenade = LiveGrenade(100, 100, FP(0), FP(80));

    Fixtures::SoundCalls sounds;
    s32 hardBounces = 0;
    s16 fuseBefore = grenade->mFuse;
    for (s32 i = 0; i < 400 && grenade->mState == States::eFalling_4; ++i)
    {
        const FixedPoint before = grenade->mVelocityY;
        // Read before every update, so when the loop ends it holds the fuse from just before the
        // landing update. Equality afterwards means that update did not burn it.
        fuseBefore = grenade->mFuse;
        Frame(grenade);
        // A hard bounce is an update that turns a downward velocity into an upward one. At least
        // six are required below, otherwise five sounds would not show that a later bounce is
        // silent.
        hardBounces += (before > FP(0) && grenade->mVelocityY < FP(0)) ? 1 : 0;
    }
    EXPECT_EQ(grenade->mState, States::eHitGround_5);
    EXPECT_EQ(grenade->mFuse, fuseBefore) << "the fuse rests on the update it lands";
    Frame(grenade);
    EXPECT_EQ(grenade->mFuse, fuseBefore - 1) << "and burns on while it slides";
    ASSERT_GE(hardBounces, 6) << "the sixth bounce is the silent one";
    // The volumes fit a loss of 20 per earlier bounce with a floor of 40: 75, then 55, then 35
    // raised to 40. The count stops at 5 although the grenade bounces more often.
    EXPECT_EQ(VolumesOf(sounds, kBounce), (std::vector<s16>{75, 55, 40, 40, 40}));
    EXPECT_EQ(grenade->mBounceCount, 5);
    EXPECT_EQ(FP_GetExponent(grenade->mPosY), 700);
}

TEST_F(GrenadeTest, WallBouncesAlwaysSoundAndLeaveTheBounceCount)
{
    // The volume follows the count the grenade already has, as on floors. Counts 5 and 9 are the
    // telling cases: a floor bounce is silent from 5 on, while a wall still sounds at 40.
    const struct
    {
        s16 bounceCount;
        s16 volume;
    } cases[] = {{0, 75}, {1, 55}, {2, 40}, {5, 40}, {9, 40}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bounceCount);
        // A wall met moving right (type 2); one of type 1 only stops a grenade moving left.
        UseWorld({LivingWorld::Line(110, 0, 110, 700, 2), LivingWorld::Line(90, 0, 90, 700, 2)}, {});
        Grenade* grenade = LiveGrenade(100, 100, FP(20), FP(0));
        grenade->mBounceCount = c.bounceCount;
        Fixtures::SoundCalls sounds;
        // The step from 100 to 120 crosses the wall at 110. The grenade is put on the wall and its
        // speed turned round and halved, 20 to -10.
        Frame(grenade);
        EXPECT_EQ(grenade->mPosX, FP(110));
        EXPECT_EQ(grenade->mVelocityX, FP(-10));
        EXPECT_EQ(VolumesOf(sounds, kBounce), (std::vector<s16>{c.volume}));
        EXPECT_EQ(grenade->mBounceCount, c.bounceCount);
        // Back towards the other type-2 wall, moving left: passed through in silence.
        sounds.Clear();
        // At -10 an update it goes from 110 to 100, 90 and 80, so the third frame is needed to be
        // clearly past the wall at 90.
        Frame(grenade);
        Frame(grenade);
        Frame(grenade);
        EXPECT_LT(grenade->mPosX, FP(90));
        EXPECT_TRUE(VolumesOf(sounds, kBounce).empty());
        Destroy(grenade);
    }
}

TEST_F(GrenadeTest, ALiveGrenadeBouncesOffAThrowableTargetOfItsSizeAndTellsIt)
{
    const struct
    {
        const char* what;
        s32 targetX;
        bool wide;
        bool sideways;
    } cases[] = {
        // The box is 10 wide: from the left of left + 12 it is a side hit.
        {"from the side", 110, false, true},
        {"from above onto a wide target", 100, true, false},
        // The wide box runs from x - 20 to x + 20; the grenade comes from x 100.
        {"12 inside the wide target's left edge", 108, true, false},
        {"11 inside it", 109, true, true},
        {"12 inside its right edge", 92, true, false},
        {"11 inside that", 91, true, true},
    };
    // 40 wide: entered from above between left + 12 and right - 12.
    Fixtures::AnimResourceDesc wideDesc = LivingWorld::StandingFigure();
    // The frame's width, offset, box and pixel count change together: the box runs from -20 to 20
    // about the target's x, and the colours must fill 40 columns of every row.
    wideDesc.frames[0].width = 40;
    wideDesc.frames[0].xOffset = -20;
    wideDesc.frames[0].boundingBox[0] = -20;
    wideDesc.frames[0].boundingBox[2] = 20;
    wideDesc.frames[0].colours.assign(40u * LivingWorld::kFrameH, 0x7C1F);
    u8** wide = PutInHeap(Fixtures::WriteAnimResource(wideDesc).bytes, 4243);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* target = mivo_new<Seen>();
        target->Make(c.wide ? wide : mAnim, FP(c.targetX), FP(130), FP(1), MivoTypes::eNone_0);
        target->mFlags.Set(BaseGameObject::kHitByThrowables);
        // The side test uses the x before the step, 100. With the target at 108 the wide box
        // starts at 88, 12 to the left, and counts as a hit from above. At 109 it starts at 89,
        // only 11 away, and is a side hit. The right edge works the same way: 112 against 111.
        Grenade* grenade = LiveGrenade(100, 100, FP(4), FP(9));
        Fixtures::SoundCalls sounds;
        Frame(grenade);
        EXPECT_EQ(target->mFrom, grenade);
        EXPECT_EQ(VolumesOf(sounds, kObjectHit), (std::vector<s16>{sSfxEntries_55C2A0[kObjectHit].mDefaultVolume}));
        if (c.sideways)
        {
            // A side hit puts x back to 100 and turns 4 into -2, while the fall gains its usual 1,
            // from 9 to 10.
            EXPECT_EQ(grenade->mPosX, FP(100));
            EXPECT_EQ(grenade->mVelocityX, FP(-2));
            EXPECT_EQ(grenade->mVelocityY, FP(10));
        }
        else
        {
            // A hit from above puts y back to 100. The velocity grows from 9 to 10 and is then
            // turned round and halved to -5, and the sideways speed stays at 4.
            EXPECT_EQ(grenade->mPosY, FP(100));
            EXPECT_EQ(grenade->mVelocityY, FP(-5));
            EXPECT_EQ(grenade->mVelocityX, FP(4));
        }
        Destroy(grenade);
        Destroy(target);
    }
}

// ---- Impact grenades ----

TEST_F(GrenadeTest, AnImpactGrenadeFliesPastItsThrowerAndGoesOffOnTheFirstTargetOfItsSize)
{
    // Each case changes one thing from the second, which explodes: who threw the grenade, the
    // target's size, or its throwable flag.
    const struct
    {
        const char* what;
        bool thrower;
        FixedPoint scale;
        bool target;
        bool explodes;
    } cases[] = {
        {"its thrower", true, FP(1), true, false},
        {"another target", false, FP(1), true, true},
        {"a target of the other size", false, LivingWorld::Half(), true, false},
        {"no throwable target", false, FP(1), false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        LivingWorld::Living* victim = Target(120, 110, c.scale, c.target);
        Grenade* grenade = NewGrenade(100, 100, 0, 1, c.thrower ? victim : nullptr);
        EXPECT_EQ(grenade->mState, States::eDoesNothing_8);
        EXPECT_EQ(grenade->mAccounted, 1);
        // Unthrown, the grenade stays in state 8 through an update. Only vThrow arms it, by moving
        // it to state 9.
        Frame(grenade);
        EXPECT_EQ(grenade->mState, States::eDoesNothing_8) << "held until thrown";
        grenade->vThrow(FP(20), FP(0));
        EXPECT_EQ(grenade->mState, States::eFallingBlowUpOnGround_9);
        Frame(grenade);
        EXPECT_EQ(grenade->mState == States::eWaitForExplodeEnd_6, c.explodes);
        const std::vector<Explosion*> explosions = Explosions();
        ASSERT_EQ(explosions.size(), c.explodes ? 1u : 0u);
        if (c.explodes)
        {
            EXPECT_EQ(explosions[0]->mSmall, 1);
            // The explosion is removed here because the next case counts every explosion in the
            // object list and would find this one too.
            Destroy(explosions[0]);
        }
        Destroy(grenade);
        Destroy(victim);
    }
}

// The fall gains 1 an update, so steps of 6, 7 and 8 carry the grenade from y 100 to 121, past the
// floor at 120, by the third frame. The blast takes the place of the bounce, so no bounce sound is
// heard.
TEST_F(GrenadeTest, AnImpactGrenadeGoesOffOnItsFirstHardLanding)
{
    UseWorld({LivingWorld::Floor(0, 1100, 120)}, {});
    Grenade* grenade = NewGrenade(100, 100, 0, 1);
    grenade->vThrow(FP(2), FP(5));
    Fixtures::SoundCalls sounds;
    Frame(grenade);
    Frame(grenade);
    Frame(grenade);
    EXPECT_EQ(grenade->mState, States::eWaitForExplodeEnd_6);
    EXPECT_EQ(Explosions().size(), 1u);
    EXPECT_TRUE(VolumesOf(sounds, kBounce).empty());
}

// ---- Death drops, trap doors and edges ----

TEST_F(GrenadeTest, AGrenadeThatEntersADeathDropIsGoneWithoutABlastOrASound)
{
    for (const bool live : {true, false})
    {
        SCOPED_TRACE(live ? "live" : "pick-up");
        UseWorld({}, {{Fixtures::DeathDropRecord(80, 150, 140, 200)}});
        Grenade* grenade = live ? LiveGrenade(100, 100, FP(0), FP(10)) : NewGrenade(100, 100, 3);
        if (!live)
        {
            // A pick-up does not go through LiveGrenade, so it is given the same downward speed
            // directly. Both kinds then fall into the record from above.
            grenade->mVelocityY = FP(10);
        }
        Fixtures::SoundCalls sounds;
        for (s32 i = 0; i < 10 && !grenade->mFlags.Get(BaseGameObject::kDead); ++i)
        {
            Frame(grenade);
        }
        EXPECT_TRUE(grenade->mFlags.Get(BaseGameObject::kDead));
        EXPECT_GE(grenade->mPosY, FP(150));
        EXPECT_TRUE(Explosions().empty());
        // This covers the beep as well. The live fuse starts at 10010 and would first meet a
        // multiple of 16 at 10000, ten updates on, by which time the grenade is gone.
        EXPECT_TRUE(sounds.Definitions().empty());
        Destroy(grenade);
    }
}

// The state before decides the outcome: a resting or rolling pick-up falls as a pick-up again, a
// grenade waiting for its explosion keeps waiting, and the other states tried here go to live
// flight. That includes a pick-up that was already falling.
TEST_F(GrenadeTest, APlatformGivingWaySendsAPickUpBackToFallingAndALiveGrenadeToFlight)
{
    const struct
    {
        States before;
        States after;
    } cases[] = {
        {States::eWaitToBeCollected_1, States::eFallingToBeCollected_0},
        {States::eDoesNothing_2, States::eFallingToBeCollected_0},
        {States::eWaitForExplodeEnd_6, States::eWaitForExplodeEnd_6},
        {States::eCountingDown_3, States::eFalling_4},
        {States::eHitGround_5, States::eFalling_4},
        {States::eFallingToBeCollected_0, States::eFalling_4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<s32>(c.before));
        LivingWorld::Platform* door = MakePlatform(50, 200, 150, 220);
        Grenade* grenade = NewGrenade(100, 200, 1);
        // Standing on a platform has two sides, the platform's count and the grenade's
        // mPlatformId. The test sets both by hand, as no landing has done it.
        door->vAddCount(grenade);
        grenade->mPlatformId = door->mObjectId;
        grenade->mState = c.before;
        grenade->vOnTrapDoorOpen();
        EXPECT_EQ(grenade->mState, c.after);
        EXPECT_EQ(grenade->mPlatformId, -1);

        // Once the platform is gone nothing changes.
        grenade->mState = c.before;
        // The id is copied while the platform still exists, then the platform is destroyed. The
        // grenade is left with an id that finds no object, and the call must leave its state
        // alone.
        grenade->mPlatformId = door->mObjectId;
        Destroy(door);
        grenade->vOnTrapDoorOpen();
        EXPECT_EQ(grenade->mState, c.before);
        Destroy(grenade);
    }
}

TEST_F(GrenadeTest, APickUpThatRollsOffAnEdgeFallsAsAPickUpWhenFastAndTurnsLiveAtACrawl)
{
    // A line end well away from a grid column, so that a crawling grenade does not settle first.
    s32 end = 190;
    // Moves the end right until it is at least 4 from its nearest grid column. Closer than that,
    // the slow grenade could come to rest on the column instead of rolling off.
    while (std::abs(SnapToXGrid_449930(FP(1), end) - end) < 4)
    {
        ++end;
    }
    const struct
    {
        const char* what;
        FixedPoint vx;
        States after;
    } cases[] = {
        {"fast", FP(2), States::eFallingToBeCollected_0},
        {"at a crawl", FP_FromDouble(0.75), States::eFalling_4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        UseWorld({LivingWorld::Floor(0, static_cast<s16>(end), 300)}, {});
        Grenade* grenade = NewGrenade(end, 300, 2);
        // Half a unit short of the end, so that even the slow speed of 0.75 carries it over in a
        // single update.
        grenade->mPosX = FP(end) - FP_FromDouble(0.5);
        grenade->mCollisionLine = LineAt(0);
        grenade->mState = States::eWaitToBeCollected_1;
        grenade->mVelocityX = c.vx;
        // Cleared first, so that finding the loop bit set after the update shows that rolling off
        // the edge set it.
        grenade->mAnimation.mAnimFlags &= ~AnimationBase::eBit8_Loop;
        Frame(grenade);
        EXPECT_EQ(grenade->mState, c.after);
        EXPECT_EQ(grenade->mCollisionLine, nullptr);
        EXPECT_TRUE(grenade->mAnimation.mAnimFlags & AnimationBase::eBit8_Loop);
        Destroy(grenade);
    }
}

// Both grenades lose the line and start to fall, but only the rolling pick-up also gives up its
// platform id. The sliding one goes to live flight with the lift's id still in place.
TEST_F(GrenadeTest, ARollingPickUpLeavesTheLiftWhoseLineItRollsOffButASlidingGrenadeDoesNot)
{
    const struct
    {
        States state;
        bool leaves;
    } cases[] = {{States::eWaitToBeCollected_1, true}, {States::eHitGround_5, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<s32>(c.state));
        LivingWorld::Platform* lift = MakePlatform(50, 200, 150, 220);
        PathLine* line = lift->mPlatformCollisionLine;
        ASSERT_NE(line, nullptr);
        // A line's x and w are its two ends and may run either way, so the larger one is the
        // right-hand end.
        const s16 end = std::max(line->mRect.x, line->mRect.w);
        Grenade* grenade = NewGrenade(end, line->mRect.y, 1);
        grenade->mPosX = FP(end) - FP_FromDouble(0.5);
        grenade->mCollisionLine = line;
        grenade->mState = c.state;
        grenade->mVelocityX = FP(4);
        lift->vAddCount(grenade);
        grenade->mPlatformId = lift->mObjectId;
        Frame(grenade);
        EXPECT_EQ(grenade->mCollisionLine, nullptr);
        EXPECT_EQ(grenade->mPlatformId, c.leaves ? -1 : lift->mObjectId);
        EXPECT_EQ(grenade->mState, c.leaves ? States::eFallingToBeCollected_0 : States::eFalling_4);
        // The grenade goes before the lift, since in the sliding case it still names the lift by
        // id.
        Destroy(grenade);
        Destroy(lift);
    }
}

TEST_F(GrenadeTest, AFallingPickUpLandsAndComesToRestOnTheGridToBeTaken)
{
    UseWorld({LivingWorld::Floor(0, 1100, 300)}, {});
    // Starting exactly on a grid column lets the pick-up fall straight down and settle there. It
    // reaches the resting state without having to roll to a column first.
    const s32 column = SnapToXGrid_449930(FP(1), 200);
    Grenade* grenade = NewGrenade(column, 280, 2);
    for (s32 i = 0; i < 60 && grenade->mState != States::eDoesNothing_2; ++i)
    {
        Frame(grenade);
    }
    EXPECT_EQ(grenade->mState, States::eDoesNothing_2);
    // Falling pick-ups are not interactive, as the factory test shows. The flag appears once it
    // has landed and rests, with the bottom of its interaction box at its own y.
    EXPECT_TRUE(grenade->mFlags.Get(BaseGameObject::kInteractive));
    // A soft landing leaves it where the step took it, within the unit under the line.
    EXPECT_EQ(FP_GetExponent(grenade->mPosY), 300);
    EXPECT_EQ(grenade->mInteractionRectY2, grenade->mPosY);
}

// ---- Save record ----

Grenade* OnlyGrenade()
{
    // Returns the newest grenade, not a sole one. In the save test the original is still alive
    // beside the restored copy, which is why that test checks that the two differ.
    return ThrowableTesting::Newest<Grenade>(MivoTypes::eGrenade_65);
}

TEST_F(GrenadeTest, ASavedGrenadeComesBackByteForByte)
{
    UseWorld({LivingWorld::Floor(0, 1100, 300), LivingWorld::Floor(0, 1100, 400, true)}, {});
    const struct
    {
        const char* what;
        bool half;
        bool onLine;
        States state;
        s16 count;
    } cases[] = {
        {"in flight", false, false, States::eFalling_4, 0},
        {"sliding on a line", false, true, States::eHitGround_5, 0},
        {"a half-size pick-up at rest", true, true, States::eDoesNothing_2, 3},
        {"an impact grenade", false, false, States::eFallingBlowUpOnGround_9, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Grenade* grenade = NewGrenade(200, c.half ? 400 : 300, c.count, c.state == States::eFallingBlowUpOnGround_9);
        grenade->mSpriteScale = c.half ? LivingWorld::Half() : FP(1);
        grenade->mScale = c.half ? 0 : 1;
        grenade->mState = c.state;
        // From here the fields get values a fresh grenade would not have, some with low fraction
        // bits set, such as 0x12C0001 for 300 and 1/65536. A field lost or rounded by saving then
        // shows up in the byte comparison.
        grenade->mFuse = -37;
        grenade->mBounceCount = 3;
        grenade->mVelocityX = FP_FromRaw(0x18000);
        grenade->mVelocityY = FP_FromRaw(-0x4000);
        grenade->mPrevX = FP_FromRaw(0xC73456);
        grenade->mPrevY = FP_FromRaw(0x12C0001);
        grenade->mKind24Mark = 1;
        grenade->mExplosionRequested = 1;
        grenade->mCollisionLine = c.onLine ? LineAt(c.half ? 1 : 0) : nullptr;
        grenade->mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
        if (c.state == States::eDoesNothing_2)
        {
            // Called before saving, because setting the state alone does not go through the step
            // that makes a pick-up ready to be taken.
            grenade->BecomeCollectable();
        }
        const std::vector<u8> first = Saved(grenade);
        ByteReader in(first.data(), first.size());
        // The 16-bit value at byte 40 is the type of the line the grenade is on: 0 for the
        // foreground floor, 4 for the background one and -1 for none.
        in.Seek(40);
        EXPECT_EQ(in.S16(), c.onLine ? (c.half ? 4 : 0) : -1);

        EXPECT_EQ(Grenade::CreateFromSaveState_449410(first.data(), first.size()), 60);
        Grenade* back = OnlyGrenade();
        ASSERT_NE(back, grenade);
        EXPECT_EQ(back->mScale, c.half ? 0 : 1);
        // A creature's grenade never was in the inventory, restored or not.
        EXPECT_EQ(back->mAccounted, c.state == States::eFallingBlowUpOnGround_9 ? 1 : 0);
        EXPECT_EQ(back->mPlatformId, -1);
        // The record holds a line type, not a pointer, so the line is found again in this second
        // step. It has to run before the line is compared and before the copy is saved again.
        back->RestoreCollisionLineAfterLoad();
        EXPECT_EQ(back->mCollisionLine, grenade->mCollisionLine);
        // Saving the copy must give the same bytes, which covers the stored fields that are not
        // checked one by one above.
        EXPECT_EQ(Saved(back), first);
        Destroy(back);
        Destroy(grenade);
    }
    // The load table reads type 65 with it.
    const QuicksaveLoadEntry* entry = Quicksave_LoadEntryFor(65);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->reader, &Grenade::CreateFromSaveState_449410);
    // The size in the load table has to match the 60 bytes the reader reports as used.
    EXPECT_EQ(entry->bytes, 60);
}

TEST_F(GrenadeTest, ARestoredBackgroundGrenadeLandsOnBackgroundLinesOnly)
{
    UseWorld({LivingWorld::Floor(0, 1100, 300), LivingWorld::Floor(0, 1100, 320, true)}, {});
    Fixtures::GrenadeSaveFields fields;
    fields.x = 200 << 16;
    fields.y = 280 << 16;
    // 0x8000 is 0.5 in 16.16 fixed point, half size, which puts the grenade in the background. It
    // starts at y 280, above both floors, and must fall through the foreground one at 300 to land
    // at 320.
    fields.spriteScale = 0x8000;
    fields.state = static_cast<s16>(States::eFalling_4);
    // Longer than the 100 updates the loop allows, so the grenade cannot go off before it lands.
    fields.fuse = 1001;
    const std::vector<u8> record = Fixtures::GrenadeSaveRecord(fields);
    Grenade::CreateFromSaveState_449410(record.data(), record.size());
    Grenade* grenade = OnlyGrenade();
    ASSERT_NE(grenade, nullptr);
    for (s32 i = 0; i < 100 && grenade->mState == States::eFalling_4; ++i)
    {
        Frame(grenade);
    }
    EXPECT_EQ(grenade->mState, States::eHitGround_5);
    EXPECT_EQ(grenade->mCollisionLine, LineAt(1));
}

TEST_F(GrenadeTest, AGrenadeRecordTheGameNeverWritesIsRefused)
{
    // The shared helper is given both halves of the exchange, the fixture function that builds a
    // record from its fields and the game's reader that has to turn it down.
    ThrowableTesting::ExpectUnwrittenRecordsRefused<Grenade, Fixtures::GrenadeSaveFields>(
        MivoTypes::eGrenade_65, "Grenade", 9, &Fixtures::GrenadeSaveRecord, &Grenade::CreateFromSaveState_449410);
}

} // namespace

} // namespace GrenadeTests
