// The hero's hoists in the small world: the take-off, what he catches on the way up and down, the
// ring rope over him, the camera above, and the landing.
#include "Hero/Jex.hpp"

#include "Effects/Shadow.hpp"
#include "Hero/JexMotionSupport.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/Camera.hpp"
#include "Mechanisms/PullRingRope.hpp"
#include "Psx/Psx.hpp"
#include "TessaroLibMivo/Hero/JexTestFixture.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

namespace JexHoistsTests {

namespace {

using namespace JexTesting;
using Played = Fixtures::SoundCalls::Definition;

// The shared geometry has to agree: this x lies inside the 500 to 530 span Hoist() gives its
// records and inside the 480 to 560 ledge lines. Move one without the others and he has nothing to
// catch.
constexpr s32 kHeroX = 512;
constexpr s16 kLedgeY = 60;
constexpr s32 kHoistFileResource = 42;
const SfxDefinition* const kLandSound = &sEnvironmentSfx_table[2];

// A hoist record over the hero's x from the ledge's line down to height below it.
Fixtures::PathRecordDesc Hoist(s16 height, s16 grab = 2, s16 scale = 0, s16 kind = 0, s16 top = kLedgeY)
{
    // Only the height decides the bottom edge, as y grows downwards: Hoist(80) spans 60 to 140. A
    // grab of 0 wants him facing left, 1 right and 2 takes either. A scale of 1 makes a half-scale
    // record, which the full-size hero passes by.
    return Fixtures::HoistRecord(500, top, 530, static_cast<s16>(top + height), kind, grab, scale);
}

// A rope that answers a hoisting hero as the test says.
class TestRope : public PullRingRope
{
public:
    // Has to run before the rope is used: it runs the base constructor function by hand, and the
    // type it sets marks the object as a pull ring rope.
    void Make(u8** resource, FixedPoint x, FixedPoint y)
    {
        BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
        SetType(MivoTypes::ePullRingRope_103);
        Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                              LivingWorld::kFrameH, resource, 1, 1);
        mPosX = x;
        mPosY = y;
    }

    s16 vPull_49BBD0(BaseGameObject* pFrom) override
    {
        // Noted before the answer is given, so a refused request leaves its trace as well as an
        // accepted one.
        mAskedBy = pFrom;
        return mAccept ? 1 : 0;
    }

    bool mAccept = false;
    BaseGameObject* mAskedBy = nullptr;
};

class JexHoistTest : public JexTest
{
protected:
    void SetUp() override
    {
        JexTest::SetUp();
        // The ledge motions' file too.
        mFiles.reset();
        // The old set is already released by the reset. Assigning alone would build the new set
        // while the old one was still alive, because the right-hand side is evaluated first.
        mFiles = std::make_unique<Fixtures::JexResourcesInHeap>(std::vector<s32>{kHoistFileResource});
        // This flag is global, and the camera case leaves it true. Saving it here and restoring it
        // in TearDown keeps that from reaching later tests.
        mSavedNoRender = turn_off_rendering_BD0F20;
        turn_off_rendering_BD0F20 = false;
    }

    void TearDown() override
    {
        turn_off_rendering_BD0F20 = mSavedNoRender;
        JexTest::TearDown();
    }

    // Builds a standing hero over the given lines and records and makes him the controlled
    // character. Both vectors are taken by value, so a caller may pass temporaries or reuse its
    // own list.
    Jex* Hero(std::vector<Fixtures::PathLineDesc> lines, std::vector<Fixtures::PathRecordDesc> records)
    {
        Jex* hero = StandingHero(kHeroX, std::move(lines), {{}, std::move(records)});
        sControlledCharacter_5C1B8C = hero;
        return hero;
    }

    // The hero in the air in motion 14 at its animation frame, at y with velocity vy.
    Jex* InTheAir(std::vector<Fixtures::PathLineDesc> lines, std::vector<Fixtures::PathRecordDesc> records, s32 y,
                  FixedPoint vy, s16 frame)
    {
        // Motion 14 is entered through the hero's own deferred switch: the saved motion and frame
        // are set, the flag is raised, and one Frame() carries the switch out. That frame may also
        // move him or make sounds, so position, speed, line and sound log are all overwritten
        // afterwards.
        Jex* hero = Hero(std::move(lines), std::move(records));
        hero->mCurrentMotion = 36;
        hero->mSavedMotion = 14;
        hero->mSavedMotionFrame = frame;
        hero->mJexFlags |= Jex::eDeferredMotionSwitch;
        Frame(hero);
        // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and
        // this function has to return the hero.
        EXPECT_EQ(hero->mCurrentMotion, 14);
        EXPECT_EQ(hero->mAnimation.mCurrentFrame, frame);
        // Without a line he counts as airborne. The last line's y is set to his own height too, so
        // no trace of the floor he stood on is left in it.
        hero->mCollisionLine = nullptr;
        hero->mPosY = FP(y);
        hero->mLastLineY = FP(y);
        hero->mVelocityX = FixedPoint{};
        hero->mVelocityY = vy;
        if (hero->mShadow)
        {
            // Cleared here so that a test which later finds the bit set knows the catch set it.
            hero->mShadow->mFlags &= static_cast<u16>(~Shadow::kFromFrameBottom);
        }
        mSounds.Clear();
        return hero;
    }

    TestRope* Rope(FixedPoint x, FixedPoint y, bool accept)
    {
        auto* rope = mivo_new<TestRope>();
        rope->Make(mAnim, x, y);
        rope->mAccept = accept;
        return rope;
    }

    // One catch sound: sound 1 at its own volume, as the call passes volume 0.
    static bool IsCatchSound(const Played& played)
    {
        // The sound may be any of table entries 10 to 12, so the definition is matched as an
        // inclusive pointer range and the volume as a band of 54 to 58.
        return played.def >= &sEnvironmentSfx_table[10] && played.def <= &sEnvironmentSfx_table[12] &&
               played.left >= 54 && played.left <= 58 && played.pitchMin == 127;
    }

    std::size_t CatchSounds() const
    {
        std::size_t n = 0;
        for (const Played& played : mSounds.Definitions())
        {
            n += IsCatchSound(played) ? 1 : 0;
        }
        return n;
    }

    Fixtures::SoundCalls mSounds;
    bool mSavedNoRender = false;
};

const std::vector<Fixtures::PathLineDesc>& FloorAndLedge()
{
    static const std::vector<Fixtures::PathLineDesc> lines = {Floor(0, 1125, kFloorY), Floor(480, 560, kLedgeY)};
    return lines;
}

TEST_F(JexHoistTest, UpWithJumpTakesOffAtTheBeginningsLastFrameAndClimbsAShortLedgeFromFrameTwelve)
{
    Jex* hero = Hero(FloorAndLedge(), {Hoist(static_cast<s16>(kFloorY - kLedgeY))});
    Hold(Cmd::eUp | Cmd::eJump);
    Frame(hero);
    ASSERT_EQ(hero->mCurrentMotion, 13);
    // The buttons are let go after one frame, so the rest of the take-off and the flight run
    // without any input.
    Hold(0);
    s32 beginFrames = 0;
    // The cap of 20 keeps a motion that never ends from hanging the run; the frame count is then
    // checked exactly.
    while (hero->mCurrentMotion == 13 && beginFrames < 20)
    {
        EXPECT_EQ(hero->mPosY, FP(kFloorY));
        Frame(hero);
        ++beginFrames;
    }
    ASSERT_EQ(hero->mCurrentMotion, 14);
    EXPECT_EQ(beginFrames, 8);
    EXPECT_EQ(hero->mLastLineY, FP(kFloorY));
    // The frame that switches to motion 14 already moves him by the take-off speed, from 200 to
    // 192, while the last line's y keeps the floor's 200.
    EXPECT_EQ(hero->mPosY, FP(kFloorY - 8));
    EXPECT_EQ(hero->mVelocityY, FP(-8));
    EXPECT_EQ(hero->mCollisionLine, nullptr);

    // The record is 140 tall, too tall to catch rising: he rises, falls back and catches it.
    for (s32 i = 0; i < 40 && hero->mCurrentMotion == 14; ++i)
    {
        Frame(hero);
    }
    EXPECT_EQ(hero->mCurrentMotion, 67);
    EXPECT_EQ(hero->mPosY, FP(kLedgeY));
    EXPECT_EQ(hero->mCollisionLine, LineAt(1));
}

TEST_F(JexHoistTest, AShortLedgeCaughtAtTheFirstFrameIsClimbedThroughTheDeferredSwitch)
{
    // The ledge 60 above the floor: the record reaches from it to the floor.
    constexpr s16 kLowLedge = kFloorY - 60;
    Jex* hero = Hero({Floor(0, 1125, kFloorY), Floor(480, 560, kLowLedge)}, {Hoist(60, 2, 0, 0, kLowLedge)});
    Hold(Cmd::eUp | Cmd::eJump);
    Frame(hero);
    Hold(0);
    std::vector<s16> motions;
    // Motions are noted before each frame and only when they change. The loop stops on reaching
    // 65, so the list holds what came before the climb: 13, then 14, with nothing in between.
    for (s32 i = 0; i < 30 && hero->mCurrentMotion != 65; ++i)
    {
        if (motions.empty() || motions.back() != hero->mCurrentMotion)
        {
            motions.push_back(hero->mCurrentMotion);
        }
        Frame(hero);
    }
    EXPECT_EQ(motions, (std::vector<s16>{13, 14}));
    ASSERT_EQ(hero->mCurrentMotion, 65);
    // The climb starts part-way in: 12 is the saved frame that the catch leaves for the deferred
    // switch.
    EXPECT_EQ(hero->mAnimation.mCurrentFrame, 12);
    EXPECT_EQ(hero->mPosY, FP(kLowLedge));
    EXPECT_EQ(hero->mVelocityY, FixedPoint{});
    EXPECT_EQ(hero->mCollisionLine, LineAt(1));
    ASSERT_NE(hero->mShadow, nullptr);
    EXPECT_TRUE(hero->mShadow->mFlags & Shadow::kFromFrameBottom);
    EXPECT_EQ(CatchSounds(), 1u);
}

TEST_F(JexHoistTest, WhatIsCaughtDependsOnRisingTheFrameTheHeightTheScaleAndTheFacing)
{
    enum Outcome
    {
        kNothing,
        kHang,
        kClimb
    };
    struct Case
    {
        const char* name;
        s16 height;
        s32 vy;
        s16 frame;
        s16 grab;
        s16 scale;
        bool left;
        Outcome outcome;
    };
    // The pairs mark the limits. At 69 he climbs and at 70 he hangs. Rising at frame 0 he still
    // catches 90 but not 91, which has to wait for the fall. A rising hero at frame 2 misses even
    // a 60-tall record that he climbs at frame 0.
    const Case cases[] = {
        {"short, rising, frame 0", 60, -4, 0, 2, 0, false, kClimb},
        {"short, rising, frame 2", 60, -4, 2, 2, 0, false, kNothing},
        {"short, falling, frame 3", 60, 1, 3, 2, 0, false, kClimb},
        {"69 tall climbs", 69, 1, 3, 2, 0, false, kClimb},
        {"70 tall hangs", 70, 1, 3, 2, 0, false, kHang},
        {"90 tall, rising, frame 0", 90, -4, 0, 2, 0, false, kHang},
        {"91 tall, rising, frame 0", 91, -4, 0, 2, 0, false, kNothing},
        {"91 tall, falling", 91, 1, 4, 2, 0, false, kHang},
        {"half-scale record", 80, 1, 3, 2, 1, false, kNothing},
        {"wants the left facing, faces right", 80, 1, 3, 0, 0, false, kNothing},
        {"wants the left facing, faces left", 80, 1, 3, 0, 0, true, kHang},
        {"wants the right facing, faces left", 80, 1, 3, 1, 0, true, kNothing},
        {"either facing, faces left", 80, 1, 3, 2, 0, true, kHang},
    };
    for (const Case& c : cases)
    {
        // He starts 5 above the record's bottom edge. For height 60 that is y 115 in a record from
        // 60 to 120; falling at speed 1, plus the fall's 1.8, takes him to 117.8, still inside it.
        const s32 y = kLedgeY + c.height - 5;
        Jex* hero = InTheAir(FloorAndLedge(), {Hoist(c.height, c.grab, c.scale)}, y, FP(c.vy), c.frame);
        if (c.left)
        {
            hero->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        // The motion is called on its own rather than through Frame(), so a climb's deferred
        // switch is still pending and its saved motion and frame can be read.
        hero->Motion_14_HoistIdle_452440();
        const bool deferred = (hero->mJexFlags & Jex::eDeferredMotionSwitch) != 0;
        switch (c.outcome)
        {
            case kNothing:
                EXPECT_EQ(hero->mCurrentMotion, 14) << c.name;
                EXPECT_FALSE(deferred) << c.name;
                EXPECT_NE(hero->mPosY, FP(kLedgeY)) << c.name;
                EXPECT_EQ(CatchSounds(), 0u) << c.name;
                break;
            case kHang:
                EXPECT_EQ(hero->mCurrentMotion, 67) << c.name;
                EXPECT_FALSE(deferred) << c.name;
                break;
            case kClimb:
                // A climb leaves the current motion at 14 and only files the request for 65,
                // whereas a hang changes the motion at once. Position, speed and line are settled
                // in the same call for both.
                EXPECT_EQ(hero->mCurrentMotion, 14) << c.name;
                EXPECT_TRUE(deferred) << c.name;
                EXPECT_EQ(hero->mSavedMotion, 65) << c.name;
                EXPECT_EQ(hero->mSavedMotionFrame, 12) << c.name;
                break;
        }
        if (c.outcome != kNothing)
        {
            EXPECT_EQ(hero->mPosY, FP(kLedgeY)) << c.name;
            EXPECT_EQ(hero->mVelocityY, FixedPoint{}) << c.name;
            EXPECT_EQ(hero->mCollisionLine, LineAt(1)) << c.name;
            EXPECT_EQ(CatchSounds(), 1u) << c.name;
            EXPECT_EQ(mSounds.Definitions().size(), 1u) << c.name;
        }
        // Each case needs a hero of its own, so this one goes before the next is built.
        Destroy(hero);
    }
}

TEST_F(JexHoistTest, WithoutAHoistRecordFallingHeRemembersAnyRecordAtHisPoint)
{
    const auto other = Record(TlvTypes::ContinuePoint_0, 500, 100, 530, 150, Payload({}, 4));
    for (const s32 vy : {-4, 1})
    {
        Jex* hero = InTheAir(FloorAndLedge(), {other}, 130, FP(vy), 3);
        // Emptied first, so a record found afterwards can only have come from this call. At (512,
        // 130) he is inside the 500 to 530 by 100 to 150 record both times; only the direction of
        // travel differs.
        hero->mPathRecord = nullptr;
        hero->Motion_14_HoistIdle_452440();
        EXPECT_EQ(hero->mCurrentMotion, 14);
        if (vy > 0)
        {
            ASSERT_NE(hero->mPathRecord, nullptr);
            EXPECT_EQ(hero->mPathRecord->mTlvType, TlvTypes::ContinuePoint_0);
        }
        else
        {
            EXPECT_EQ(hero->mPathRecord, nullptr);
        }
        Destroy(hero);
    }
}

TEST_F(JexHoistTest, AHoistUnderACeilingEndsAtOnceInAKnockback)
{
    constexpr u8 kCeiling = 3;
    // The ceiling at 150 is 30 above him, well beyond one step at speed 8, so the knockback does
    // not wait for him to touch it. The 60-tall record met while rising at frame 0 is a pairing
    // the table above climbs, which gives the missing catch sound its meaning.
    Jex* hero = InTheAir({Floor(0, 1125, kFloorY), LivingWorld::Line(480, 150, 560, 150, kCeiling)},
                         {Hoist(60, 2, 0, 0, 120)}, 180, FP(-8), 0);
    const FixedPoint y = hero->mPosY;
    hero->Motion_14_HoistIdle_452440();
    EXPECT_EQ(hero->mCurrentMotion, 71);
    // Nothing of the flight ran: he did not move, and caught nothing.
    EXPECT_EQ(hero->mPosY, y);
    EXPECT_EQ(CatchSounds(), 0u);
}

TEST_F(JexHoistTest, AFloorHitLandsAndTheLandingSoundsAtFrameTwoThenStands)
{
    // From 198 a speed of 4 carries him past the floor at 200, so the hit comes within one frame
    // and he is set on the line. With no records there is nothing else to catch.
    Jex* hero = InTheAir(FloorAndLedge(), {}, kFloorY - 2, FP(4), 5);
    Frame(hero);
    ASSERT_EQ(hero->mCurrentMotion, 15);
    EXPECT_EQ(hero->mSavedMotion, 14);
    EXPECT_EQ(hero->mPosY, FP(kFloorY));
    EXPECT_EQ(hero->mCollisionLine, LineAt(0));

    // Drops whatever the frame of the hit played, so the one sound counted below belongs to motion
    // 15.
    mSounds.Clear();
    s32 frames = 0;
    while (hero->mCurrentMotion == 15 && frames < 20)
    {
        Frame(hero);
        ++frames;
    }
    EXPECT_EQ(hero->mCurrentMotion, 0);
    EXPECT_EQ(frames, 8);
    ASSERT_EQ(mSounds.Definitions().size(), 1u);
    EXPECT_EQ(mSounds.Definitions()[0].def, kLandSound);
}

TEST_F(JexHoistTest, AnOffScreenHoistGoesToTheCameraAboveOrWithoutOneCatchesTheLedge)
{
    constexpr s16 kOffScreen = 2;
    const s32 y = kLedgeY + 80 - 5;

    // No camera above: caught as on-screen, lifted 75 first; with no line at the ledge he flies on.
    for (const bool ledgeLine : {true, false})
    {
        std::vector<Fixtures::PathLineDesc> lines = {Floor(0, 1125, kFloorY)};
        if (ledgeLine)
        {
            lines.push_back(Floor(480, 560, kLedgeY));
        }
        Jex* hero = InTheAir(lines, {Hoist(80, 2, 0, kOffScreen)}, y, FP(1), 3);
        hero->Motion_14_HoistIdle_452440();
        // Rendering stays on, which tells this path from the camera change below. The catch sound
        // and the shadow bit come whether or not a ledge line is found.
        EXPECT_FALSE(turn_off_rendering_BD0F20);
        EXPECT_EQ(CatchSounds(), 1u);
        ASSERT_NE(hero->mShadow, nullptr);
        EXPECT_TRUE(hero->mShadow->mFlags & Shadow::kFromFrameBottom);
        if (ledgeLine)
        {
            EXPECT_EQ(hero->mCurrentMotion, 67);
            EXPECT_EQ(hero->mPosY, FP(kLedgeY));
        }
        else
        {
            EXPECT_EQ(hero->mCurrentMotion, 14);
            // Moved by the flight (velocity 1 and the fall's 1.8), then lifted.
            EXPECT_EQ(hero->mPosY, FP_Subtract(FP_Add(FP(y + 1), FP_FromDouble(1.8)), FP(75)));
        }
        Destroy(hero);
    }

    // A camera above: the change is queued, nothing is drawn next frame, and he climbs to it.
    Camera above{};
    Jex* hero = InTheAir(FloorAndLedge(), {Hoist(80, 2, 0, kOffScreen)}, y, FP(1), 3);
    gMap_5C3030.cameras[1] = &above;
    hero->Motion_14_HoistIdle_452440();
    // The camera is a local of this test, so the map's pointer to it is taken back right after the
    // call, before the checks and the teardown.
    gMap_5C3030.cameras[1] = nullptr;
    EXPECT_EQ(hero->mCurrentMotion, 68);
    EXPECT_TRUE(turn_off_rendering_BD0F20);
    EXPECT_EQ(CatchSounds(), 0u);
    EXPECT_NE(hero->mPosY, FP(kLedgeY));
}

TEST_F(JexHoistTest, ARopeThatTakesHoldWinsOverTheRecordAndOneThatRefusesLeavesItToBeCaught)
{
    const s32 y = kLedgeY + 80 - 5;
    for (const bool accept : {true, false})
    {
        Jex* hero = InTheAir(FloorAndLedge(), {Hoist(80)}, y, FP(1), 3);
        // A made-up id that neither outcome may keep: an accepting rope replaces it with its own
        // id, and a refusal leaves -1.
        hero->mPullRopeId = 1234;
        // The rope hangs straight above him, 30 up at y 105, while he is also inside a record he
        // could hang from, so both catches compete in the same call.
        TestRope* rope = Rope(FP(kHeroX), FP(y - 30), accept);
        hero->Motion_14_HoistIdle_452440();
        EXPECT_EQ(rope->mAskedBy, hero) << accept;
        if (accept)
        {
            EXPECT_EQ(hero->mCurrentMotion, 70);
            EXPECT_EQ(hero->mNextMotion, 0);
            EXPECT_EQ(hero->mPullRopeId, rope->mObjectId);
            EXPECT_EQ(CatchSounds(), 0u);
            EXPECT_NE(hero->mPosY, FP(kLedgeY));
        }
        else
        {
            EXPECT_EQ(hero->mCurrentMotion, 67);
            EXPECT_EQ(hero->mPullRopeId, -1);
            EXPECT_EQ(hero->mPosY, FP(kLedgeY));
        }
        Destroy(rope);
        Destroy(hero);
    }
}

TEST_F(JexHoistTest, AHoistRecordTooShortForItsFieldsIsFatal)
{
    // A record of the head alone: its grab direction lies past its end.
    Jex* hero = InTheAir(FloorAndLedge(), {Record(TlvTypes::Hoist_2, 500, kLedgeY, 530, kLedgeY + 60)}, 100, FP(1), 3);
    Fixtures::TempDir dir;
    // The call aborts the process, so it runs in a child and the test runner survives to check the
    // signal and the message.
    const Fixtures::ChildResult child =
        Fixtures::RunInChild(dir.path(), [hero] { hero->Motion_14_HoistIdle_452440(); });
    ASSERT_TRUE(child.signalled) << child.output;
    EXPECT_EQ(child.signal, SIGABRT);
    // The height of 100 puts him inside the record, so its fields really are read. The record is
    // 16 bytes long and the field starts at 22, so the message has to name both numbers.
    EXPECT_GE(Fixtures::FindLine(child.Lines(), "Path record of kind 2 at (500, 60) of level 0 path 1 is 16 bytes "
                                                "long, too short for its field at 22"),
              0)
        << child.output;
}

} // namespace

} // namespace JexHoistsTests
