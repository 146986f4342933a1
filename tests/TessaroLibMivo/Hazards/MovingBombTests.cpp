/*
 * Each test lays a track and a set of path records, builds a MovingBomb from one of the records
 * and checks how it behaves. MakeBomb turns a bomb's fields and its stoppers into records, Track
 * puts them in the world, and Step then advances the game one frame at a time. The bomb waits for
 * a switch or an alarm, rolls, pauses at stoppers, and ends through a fuse, through damage or by a
 * screen change. The hero, the map, the frame counter and the owner of the rolling sound are
 * globals, so the fixture and the tests put them back between cases.
 */
#include "Hazards/MovingBomb.hpp"

#include "Core/SwitchStates.hpp"
#include "Effects/Explosion.hpp"
#include "Effects/Gibs.hpp"
#include "Events/Events.hpp"
#include "Map/ObjectFactory.hpp"
#include "Math/Math.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Hazards/MinesWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/ElectricHazardsFiles.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace MovingBombTests {

namespace {

using LivingWorld::ListedOf;

// The track runs along y 200 across the camera's cell; the bomb's record corner lies above it, so
// the search down and right finds the track at x 410.
constexpr s16 kTrackY = 200;
constexpr s16 kX1 = 400;
constexpr s16 kY1 = 190;
// The record's box runs from 400, 190 to 420, 210, so its diagonal crosses y 200 after 10 units
// down and 10 to the right.
constexpr s32 kOnTrackX = 410;
// Rolling writes this id into the bomb's record and On sets the same one, so the two must agree.
constexpr s16 kSwitch = 9;

// Both sound numbers are indexes into sSfxEntries_55C2A0. The tests compare the addresses of
// entries, not their contents.
constexpr s32 kRollingSound = 48;
constexpr s32 kBlastSound = 2;

// A stretch of the track, given by its x range, and the bounds of the wait there in frames. Equal
// bounds give a fixed wait, others a random one with both ends included.
struct Stopper
{
    s16 left;
    s16 right;
    u16 shortest;
    u16 longest;
};

// Counts the blows it takes.
class CountingHero : public Jex
{
public:
    s16 vTakeDamage(BaseGameObject* /*pFrom*/) override { return 1; }
};

class MovingBombTest : public MinesWorldTest
{
protected:
    void SetUp() override
    {
        MinesWorldTest::SetUp();
        // The constructor needs the animation, so it must be in the heap before any bomb is built.
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::MovingBombAnimation()).bytes, Fixtures::kMovingBombResourceId);
        // The owner pointer is a global that outlives a test, and a leftover owner would keep a
        // new bomb from taking the rolling sound.
        gMovingBomb_5C300C = nullptr;
        MakeHero();
    }

    // The hero stands far off unless a test brings him near.
    void MakeHero()
    {
        mHero = mivo_new<CountingHero>();
        mHero->ctor_408240(0);
        mHero->SetType(MivoTypes::eJex_69);
        // At x 5000 he is out of earshot of the track, which ends at x 743, so the rolling sound
        // does not mix into tests that count other sounds.
        mHero->mPosX = FP(5000);
        mHero->mPosY = FP(kTrackY);
        sActiveHero_5C1B68 = mHero;
    }

    // Every object goes, the hero too: a new one takes his place.
    void Clear()
    {
        // The global has to leave mHero before the objects are destroyed, or it would point to a
        // hero that no longer exists.
        sActiveHero_5C1B68 = spJex_554D5C;
        ClearObjects();
        MakeHero();
    }

    void TearDown() override
    {
        // The base class clears up first, since the check below is about what the bombs leave
        // behind once they are gone.
        MinesWorldTest::TearDown();
        EXPECT_EQ(gMovingBomb_5C300C, nullptr) << "a destroyed bomb still owns the rolling sound";
        // Cleared even if the check fails, so that one failure does not spread to the next test.
        gMovingBomb_5C300C = nullptr;
    }

    // The track, the records of the bombs and stoppers in the camera's cell.
    void Track(const std::vector<Fixtures::PathRecordDesc>& records)
    {
        // The order of the records matters: BuildFrom and RecordAt take an index into this list.
        UseWorld({Fixtures::MovingBombTrackLine(375, kTrackY, 743)}, {{}, records});
        *mLevelEntry = mData;
    }

    static Fixtures::PathRecordDesc BombRecord(const Fixtures::MovingBombFields& fields, s16 x1 = kX1, s16 y1 = kY1)
    {
        return Fixtures::MovingBombRecord(x1, y1, static_cast<s16>(x1 + 20), static_cast<s16>(y1 + 20), fields);
    }

    static Fixtures::PathRecordDesc StopperRecord(const Stopper& s)
    {
        // The box reaches 10 units above and below the track, so a bomb rolling along y 200 passes
        // through it.
        return Fixtures::MovingBombStopperRecord(s.left, kTrackY - 10, s.right, kTrackY + 10, s.shortest, s.longest);
    }

    MovingBomb* MakeBomb(const Fixtures::MovingBombFields& fields, const std::vector<Stopper>& stoppers = {})
    {
        // The bomb's record goes in first, so it is at index 0 however many stoppers follow.
        std::vector<Fixtures::PathRecordDesc> records = {BombRecord(fields)};
        for (const Stopper& s : stoppers)
        {
            records.push_back(StopperRecord(s));
        }
        Track(records);
        return BuildFrom<MovingBomb, &MovingBomb::ctor_46FD40>(0);
    }

    // Speeds are in 256ths of a unit a frame. The bomb shifts them up by 8 bits into fixed point:
    // 0x100 becomes 0x10000, one unit a frame, and 0x80 becomes 0x8000, half a unit. A scale of 0
    // is the foreground, 1 the background.
    static Fixtures::MovingBombFields Rolling(u16 topSpeed, u16 startSpeed = 0, u16 scale = 0)
    {
        Fixtures::MovingBombFields f;
        f.topSpeed = topSpeed;
        f.startSpeed = startSpeed;
        f.switchId = kSwitch;
        f.scale = scale;
        return f;
    }

    // One frame of the main loop for a single bomb. An event broadcast just before the call is
    // still seen by the update, which the alarm test relies on. The counter goes up last, so after
    // the call the update's own frame is sGnFrame_5C1B84 - 1. A dead bomb is no longer updated,
    // but the animations and the counter go on.
    static void Step(MovingBomb* bomb)
    {
        Events_Reset_Active_422DA0();
        if (!Dead(bomb))
        {
            bomb->vUpdate();
        }
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        ++sGnFrame_5C1B84;
    }

    static void On() { SwitchStates_Set_465FF0(kSwitch, 1); }

    // MakeHero replaces this on each Clear, so a copy of the pointer kept across a Clear is stale.
    CountingHero* mHero = nullptr;
};

// No frame is stepped here, so the values are those the constructor left.
TEST_F(MovingBombTest, ItSitsOnItsTrackOnThePlaneItsRecordNamesWithItsSpeedsInWholePixels)
{
    struct Case
    {
        const char* what;
        u16 scale;
        s32 spriteScaleRaw;
        s16 layer;
        s16 plane;
    };
    // The record's scale and the bomb's plane run opposite ways: scale 0 gives plane 1 at full
    // size, scale 1 gives plane 0 at half size (0x8000).
    const Case cases[] = {
        {"foreground", 0, 0x10000, 35, 1},
        {"background", 1, 0x8000, 16, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MovingBomb* bomb = MakeBomb(Rolling(0x300, 0x80, c.scale));
        EXPECT_EQ(bomb->Type(), MivoTypes::eTimedMine_10);
        EXPECT_TRUE(bomb->mFlags.Get(BaseGameObject::kHitByThrowables));
        EXPECT_EQ(bomb->mState, MovingBomb::eWaitingForSwitch_1);
        // The ray's hit lies on the track within a unit's fraction.
        EXPECT_NEAR(bomb->mPosX.fpValue, FP(kOnTrackX).fpValue, 0xFFFF);
        EXPECT_NEAR(bomb->mPosY.fpValue, FP(kTrackY).fpValue, 0xFFFF);
        EXPECT_EQ(bomb->mCollisionLine, LineAt(0));
        EXPECT_EQ(bomb->mMaxSpeed.fpValue, 0x30000);
        // The start speed is stored at once, although the bomb is still waiting and does not move.
        EXPECT_EQ(bomb->mVelocityX.fpValue, 0x8000);
        EXPECT_EQ(bomb->mSpriteScale.fpValue, c.spriteScaleRaw);
        EXPECT_EQ(bomb->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(bomb->mScale, c.plane);
        EXPECT_TRUE(bomb->mAnimation.mAnimFlags & AnimationBase::eBit15_SemiTrans);
        EXPECT_TRUE(bomb->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
        EXPECT_NE(bomb->mShadow, nullptr);
        EXPECT_EQ(bomb->mTimer, MinesWorld::kStartFrame);
        Destroy(bomb);
    }
}

TEST_F(MovingBombTest, LevelSixTintsItDarkerThanTheOthers)
{
    for (const auto& [level, grey] : {std::pair<s16, s16>{6, 97}, {0, 127}, {2, 127}, {14, 127}})
    {
        SCOPED_TRACE(level);
        // Set before the bomb is built, because the tint is chosen in the constructor.
        gMap_5C3030.currentLevel = level;
        MovingBomb* bomb = MakeBomb(Rolling(0x300, 0x80, 0));
        EXPECT_EQ((std::array<s16, 3>{bomb->mRed, bomb->mGreen, bomb->mBlue}), (std::array<s16, 3>{grey, grey, grey}));
        Destroy(bomb);
    }
    // The map is a global, and later tests expect level 0.
    gMap_5C3030.currentLevel = 0;
}

TEST_F(MovingBombTest, WithoutATrackItStaysAtItsRecordsCornerAndARecordTooShortIsFatal)
{
    // The box spans y 100 to 120 and ends 80 units above the track, so the search finds no line.
    Track({BombRecord(Rolling(0x100), kX1, 100)});
    MovingBomb* bomb = BuildFrom<MovingBomb, &MovingBomb::ctor_46FD40>(0);
    EXPECT_EQ(bomb->mPosX.fpValue, FP(kX1).fpValue);
    EXPECT_EQ(bomb->mPosY.fpValue, FP(100).fpValue);
    EXPECT_EQ(bomb->mCollisionLine, nullptr);
    // With the switch on, it is the lack of a line that keeps the bomb in place, not the wait for
    // its start.
    On();
    for (s32 i = 0; i < 5; ++i)
    {
        Step(bomb);
    }
    EXPECT_EQ(bomb->mPosX.fpValue, FP(kX1).fpValue) << "it does not move";
    Destroy(bomb);

    Fixtures::PathRecordDesc cut = BombRecord(Rolling(0x100));
    // Only 12 bytes of the payload are left, so the constructor stops at the field at offset 28
    // instead of reading past the end.
    cut.payload.resize(12);
    Track({cut});
    // Allocation and construction are separate here because the constructor is meant to fail. The
    // memory is then freed directly, since there is no finished object to destroy.
    auto* bare = mivo_new<MovingBomb>();
    const std::string message = Fixtures::FatalOf([&] { bare->ctor_46FD40(RecordAt(0), 0); });
    EXPECT_NE(message.find("too short for its field at 28"), std::string::npos) << message;
    mivo_delete_free_495540(bare);
}

TEST_F(MovingBombTest, ItRollsOnItsSwitchOrShowsItselfAndRollsOnAnAlarm)
{
    MovingBomb* bySwitch = MakeBomb(Rolling(0x100));
    // A step with the switch still off shows that the bomb really waits for it.
    Step(bySwitch);
    EXPECT_EQ(bySwitch->mState, MovingBomb::eWaitingForSwitch_1);
    On();
    Step(bySwitch);
    EXPECT_EQ(bySwitch->mState, MovingBomb::eRolling_2);
    Destroy(bySwitch);

    Fixtures::MovingBombFields hidden = Rolling(0x100);
    // In this mode the bomb starts invisible, and the alarm both shows it and sets it rolling.
    hidden.startMode = 1;
    MovingBomb* byAlarm = MakeBomb(hidden);
    EXPECT_EQ(byAlarm->mState, MovingBomb::eWaitingForAlarm_0);
    EXPECT_FALSE(byAlarm->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
    Step(byAlarm);
    EXPECT_EQ(byAlarm->mState, MovingBomb::eWaitingForAlarm_0) << "the switch does not start it";
    Event_Broadcast_422BC0(kEventAlarm, mScreen);
    Step(byAlarm);
    EXPECT_EQ(byAlarm->mState, MovingBomb::eRolling_2);
    EXPECT_TRUE(byAlarm->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
}

TEST_F(MovingBombTest, ItSpeedsUpByHalfItsScaleAFrameOnlyWhileBelowItsTopSpeed)
{
    struct Case
    {
        const char* what;
        u16 scale;
        u16 top;
        u16 start;
        std::vector<s32> speeds; // raw, after each rolling update
    };
    // The step is 0x8000 at full size and 0x4000 at half size, added only while the speed is below
    // the top. The result is not clamped: 0xC000 is below 0x10000, so it becomes 0x14000 and stays
    // there. A start above the top speed is kept as it is.
    const Case cases[] = {
        {"full size", 0, 0x100, 0, {0x8000, 0x10000, 0x10000}},
        {"half size", 1, 0x100, 0, {0x4000, 0x8000, 0xC000, 0x10000, 0x10000}},
        {"past the top speed once", 0, 0x100, 0xC0, {0x14000, 0x14000}},
        {"starting above the top speed", 0, 0x100, 0x200, {0x20000, 0x20000}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        On();
        MovingBomb* bomb = MakeBomb(Rolling(c.top, c.start, c.scale));
        // This step only takes the bomb from waiting to rolling. The speed does not change yet,
        // which is why the first value in each list holds a single increase.
        Step(bomb);
        std::vector<s32> speeds;
        FixedPoint lastX = bomb->mPosX;
        for (std::size_t i = 0; i < c.speeds.size(); ++i)
        {
            Step(bomb);
            speeds.push_back(bomb->mVelocityX.fpValue);
            // The move equals the new speed, not the one before it, so the speed is raised before
            // the bomb is moved.
            EXPECT_EQ(FP_Subtract(bomb->mPosX, lastX).fpValue, bomb->mVelocityX.fpValue) << "it follows its track";
            lastX = bomb->mPosX;
        }
        EXPECT_EQ(speeds, c.speeds);
        Clear();
    }
}

TEST_F(MovingBombTest, AtAStopperItBrakesWaitsItsTimeAndRollsOn)
{
    struct Case
    {
        u16 shortest;
        u16 longest;
    };
    for (const Case& c : {Case{6, 6}, Case{3, 12}})
    {
        SCOPED_TRACE(c.longest);
        On();
        // Rolling at 2 a frame into a stopper from x 420 to 440.
        MovingBomb* bomb = MakeBomb(Rolling(0x200, 0x200), {{420, 440, c.shortest, c.longest}});
        std::vector<s16> states;
        s32 stoppedFor = 0;
        u32 stoppedAt = 0;
        s32 expectedWait = -1;
        // The limit of 60 ends the loop if the bomb gets stuck; a good run leaves it after five
        // changes of state.
        for (s32 i = 0; i < 60 && states.size() < 5; ++i)
        {
            const s16 before = bomb->mState;
            // Read before the step, because drawing a random number moves the seed on.
            const u8 seed = sRandomSeed_5D1E10;
            Step(bomb);
            if (bomb->mState != before)
            {
                states.push_back(bomb->mState);
                if (bomb->mState == MovingBomb::eStopped_4)
                {
                    // Step has already advanced the counter, so the frame in which the bomb
                    // stopped is one less.
                    stoppedAt = sGnFrame_5C1B84 - 1;
                    // For bounds 3 and 12 the random byte is taken modulo 10 and added to 3, so a
                    // byte of 27 gives 3 + 7 = 10 frames.
                    expectedWait = c.shortest == c.longest
                                       ? c.shortest
                                       : c.shortest + sRandomBytes_546744[seed] % (c.longest - c.shortest + 1);
                    EXPECT_EQ(bomb->mTimer, stoppedAt + static_cast<u32>(expectedWait));
                    // Braking ends when the speed has dropped past zero, so the bomb stops with a
                    // small negative speed left over.
                    EXPECT_LT(bomb->mVelocityX.fpValue, 0);
                }
                if (bomb->mState == MovingBomb::eLeavingStopper_5)
                {
                    stoppedFor = static_cast<s32>(sGnFrame_5C1B84 - 1 - stoppedAt);
                }
            }
        }
        // Rolling, braking, stopped, leaving the stopper and rolling again. The separate leaving
        // state keeps the bomb from braking again while it is still inside the stopper.
        EXPECT_EQ(states, (std::vector<s16>{2, 3, 4, 5, 2}));
        EXPECT_EQ(stoppedFor, expectedWait);
        EXPECT_EQ(bomb->mMinStopTime, c.shortest);
        EXPECT_EQ(bomb->mMaxStopTime, c.longest);
        EXPECT_GT(FP_GetExponent(bomb->mPosX), 440) << "it left the stopper";
        Clear();
    }
}

TEST_F(MovingBombTest, RollingIntoALivingThingItGoesOffOneFrameLaterAndIsGoneFourAfter)
{
    On();
    MovingBomb* bomb = MakeBomb(Rolling(0x200, 0x200));
    LivingWorld::Victim* toucher = MakeToucher(kOnTrackX + 30, kTrackY);
    // Capturing starts before the bomb is set off, so that both blast sounds are counted.
    Fixtures::SoundCalls sounds;
    s32 updates = 0;
    // The toucher is 30 units away and the bomb covers 2 a frame, so 40 updates are more than
    // enough.
    while (bomb->mState != MovingBomb::eFuse_6 && updates < 40)
    {
        Step(bomb);
        ++updates;
    }
    ASSERT_EQ(bomb->mState, MovingBomb::eFuse_6);
    // Once the fuse is lit, thrown things no longer hit the bomb.
    EXPECT_FALSE(bomb->mFlags.Get(BaseGameObject::kHitByThrowables));
    EXPECT_TRUE(ListedOf<Explosion>().empty());
    // Taken before the step that sets it off, since the explosion must appear where the fuse was
    // lit.
    const FixedPoint x = bomb->mPosX;
    Step(bomb);
    EXPECT_EQ(bomb->mState, MovingBomb::eGone_7);
    EXPECT_EQ(bomb->mHealth.fpValue, 0);
    EXPECT_FALSE(bomb->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
    const std::vector<Explosion*> explosions = ListedOf<Explosion>();
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_EQ(explosions[0]->mPosX.fpValue, x.fpValue);
    EXPECT_EQ(ListedOf<Gibs>().size(), 1u);
    s32 blasts = 0;
    for (const auto& d : sounds.Definitions())
    {
        if (d.def == &sSfxEntries_55C2A0[kBlastSound])
        {
            ++blasts;
            EXPECT_EQ(d.left, 100);
        }
    }
    EXPECT_EQ(blasts, 2) << "one as it is set off, one as it goes off";
    EXPECT_EQ(toucher->mHits, 0) << "the explosion does the damage";
    // If it went off in frame F, its timer holds F + 4. The updates in F + 1 to F + 3 leave it
    // alive and the one in F + 4 ends it.
    for (s32 i = 0; i < 4; ++i)
    {
        EXPECT_FALSE(Dead(bomb)) << i;
        Step(bomb);
    }
    EXPECT_TRUE(Dead(bomb));
    // The record's flags are checked only after the bomb is destroyed, when its final state has
    // been written back.
    Destroy(bomb);
    EXPECT_EQ(RecordAt(0)->mFlags & Path_TLV::kFlagUsedUp, Path_TLV::kFlagUsedUp) << "it stays gone";
}

TEST_F(MovingBombTest, WhatSetsItOff)
{
    struct Case
    {
        const char* what;
        bool electrocuted;
        bool halfScaleToucher;
        bool deadToucher;
        bool setsOffExplosives;
        bool goesOff;
    };
    // The first row meets all the conditions and each later row breaks just one, so a failure
    // points to a single rule.
    const Case cases[] = {
        {"a living thing", false, false, false, true, true},
        {"after an electrocution", true, false, false, true, false},
        {"a thing on the other plane", false, true, false, true, false},
        {"a dead thing", false, false, true, true, false},
        {"a thing that sets off nothing", false, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MovingBomb* bomb = MakeBomb(Rolling(0x100));
        if (c.electrocuted)
        {
            bomb->mLivingFlags |= BaseZaduzGameObject::kElectrocuted;
        }
        LivingWorld::Victim* toucher =
            MakeToucher(kOnTrackX, kTrackY, c.halfScaleToucher ? LivingWorld::Half() : FP(1));
        toucher->mHealth = FP(c.deadToucher ? 0 : 1);
        if (!c.setsOffExplosives)
        {
            toucher->mLivingFlags &= static_cast<u16>(~BaseZaduzGameObject::kCanSetOffExplosives);
        }
        // No switch is set in this test: a bomb that is still waiting checks for touch as well.
        Step(bomb);
        EXPECT_EQ(bomb->mState == MovingBomb::eFuse_6, c.goesOff);
        Clear();
    }

    MovingBomb* hit = MakeBomb(Rolling(0x100));
    LivingWorld::Living* rock = MakeAttacker(MivoTypes::eRock_105);
    hit->vOnThrowableHit(rock);
    EXPECT_EQ(hit->mState, MovingBomb::eFuse_6);
    // An electrocuted bomb ignores thrown things just as it ignores touch.
    MovingBomb* struck = MakeBomb(Rolling(0x100));
    struck->mLivingFlags |= BaseZaduzGameObject::kElectrocuted;
    struck->vOnThrowableHit(rock);
    EXPECT_EQ(struck->mState, MovingBomb::eWaitingForSwitch_1);
}

TEST_F(MovingBombTest, ItsDamageAnswers)
{
    struct Case
    {
        MivoTypes attacker;
        s16 answer;
        s16 state;
        bool explodes;
    };
    // An answer of 0 means that the blow took effect. Electrocution removes the bomb without an
    // explosion, the next three make it explode at once without a fuse, and the rest leave it
    // waiting.
    const Case cases[] = {
        {MivoTypes::eElectrocute_150, 0, MovingBomb::eGone_7, false},
        {MivoTypes::eAbilityRing_104, 0, MovingBomb::eGone_7, true},
        {MivoTypes::eExplosion_109, 0, MovingBomb::eGone_7, true},
        {MivoTypes::eVortaal_121, 0, MovingBomb::eGone_7, true},
        {MivoTypes::eBullet_15, 1, MovingBomb::eWaitingForSwitch_1, false},
        {MivoTypes::eElectricWall_39, 1, MovingBomb::eWaitingForSwitch_1, false},
        {MivoTypes::eBaseBomb_46, 1, MovingBomb::eWaitingForSwitch_1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<s32>(c.attacker));
        MovingBomb* bomb = MakeBomb(Rolling(0x100));
        LivingWorld::Living* attacker = MakeAttacker(c.attacker);
        Fixtures::SoundCalls sounds;
        EXPECT_EQ(bomb->vTakeDamage(attacker), c.answer);
        EXPECT_EQ(bomb->mState, c.state);
        EXPECT_EQ(ListedOf<Explosion>().size(), c.explodes ? 1u : 0u);
        EXPECT_EQ(ListedOf<Gibs>().size(), c.explodes ? 1u : 0u);
        EXPECT_TRUE(sounds.Definitions().empty()) << "no blast sound";
        if (c.explodes)
        {
            EXPECT_EQ(bomb->mHealth.fpValue, 0);
            EXPECT_FALSE(bomb->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
            // No frame was stepped, so the counter still shows the frame of the blow.
            EXPECT_EQ(bomb->mTimer, sGnFrame_5C1B84 + 4);
            // The health is already zero, so a second blow is refused even from an attacker that
            // counted before.
            EXPECT_EQ(bomb->vTakeDamage(attacker), 1) << "nothing left to hurt";
        }
        Clear();
    }
}

TEST_F(MovingBombTest, OnlyTheOwnerOfTheRollingSoundPlaysItOnItsFramesZeroAndSeven)
{
    On();
    Fixtures::MovingBombFields fields = Rolling(0x100);
    // Both bombs lie on the same track and start together, so their animations stay on the same
    // frame and would sound twice if each played its own.
    Track({BombRecord(fields), BombRecord(fields, 500)});
    MovingBomb* first = BuildFrom<MovingBomb, &MovingBomb::ctor_46FD40>(0);
    MovingBomb* second = BuildFrom<MovingBomb, &MovingBomb::ctor_46FD40>(1);
    // Close enough to hear either bomb, so distance cannot be why the second one is silent.
    mHero->mPosX = FP(600);
    Fixtures::SoundCalls sounds;
    std::vector<s16> framesHeard;
    for (s32 i = 0; i <= 2 * Fixtures::kMovingBombFrames; ++i)
    {
        // Read before the update, because AnimateAll_40AC20 moves the animation on afterwards.
        const s16 frame = first->mAnimation.mCurrentFrame;
        EXPECT_EQ(second->mAnimation.mCurrentFrame, frame);
        const std::size_t before = sounds.Definitions().size();
        // One frame of the main loop for both.
        Events_Reset_Active_422DA0();
        // The first bomb is updated first and so claims the sound. Calling Step for each bomb
        // would run the animations and the counter twice a round.
        first->vUpdate();
        second->vUpdate();
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        ++sGnFrame_5C1B84;
        for (std::size_t k = before; k < sounds.Definitions().size(); ++k)
        {
            EXPECT_EQ(sounds.Definitions()[k].def, &sSfxEntries_55C2A0[kRollingSound]);
            EXPECT_EQ(sounds.Definitions()[k].left, 80);
            framesHeard.push_back(frame);
        }
    }
    EXPECT_EQ(gMovingBomb_5C300C, first);
    // Before its first step the animation is at no frame yet; then 0 to 7, twice.
    EXPECT_EQ(framesHeard, (std::vector<s16>{0, 7, 0, 7}));
    Destroy(first);
    // The owner gives the sound up when destroyed. It is not handed to the second bomb, which has
    // not been updated since.
    EXPECT_EQ(gMovingBomb_5C300C, nullptr);
}

TEST_F(MovingBombTest, TheRollingSoundsVolumeByStateAndDistance)
{
    struct Case
    {
        const char* what;
        s32 dx;
        s32 dy;
        bool stopped;
        std::vector<s16> volumes;
    };
    // An empty list means that no sound call is made at all, not one with volume 0.
    const Case cases[] = {
        {"near", 300, 0, false, {80}},
        {"near, stopped", 300, 0, true, {55}},
        {"far below", 300, 800, false, {12}},
        {"far below, stopped", 300, 800, true, {}},
        {"too far aside", 701, 0, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MovingBomb* bomb = MakeBomb(Rolling(0x100));
        if (c.stopped)
        {
            bomb->mState = MovingBomb::eStopped_4;
            // The timer lies far ahead so that the bomb does not leave the stopped state during
            // the two steps below.
            bomb->mTimer = sGnFrame_5C1B84 + 100;
        }
        // The switch is off, so the bomb stays at x 410 and the distances hold through both steps.
        mHero->mPosX = FP(kOnTrackX + c.dx);
        mHero->mPosY = FP(kTrackY + c.dy);
        // Its first update comes before the animation's first step; it takes the sound at once.
        Step(bomb);
        EXPECT_EQ(gMovingBomb_5C300C, bomb);
        // Capturing starts only now, so that just the update on frame 0, one of the frames that
        // sound, is heard.
        Fixtures::SoundCalls sounds;
        ASSERT_EQ(bomb->mAnimation.mCurrentFrame, 0);
        Step(bomb);
        std::vector<s16> volumes;
        for (const auto& d : sounds.Definitions())
        {
            volumes.push_back(d.left);
        }
        EXPECT_EQ(volumes, c.volumes);
        Clear();
    }
}

TEST_F(MovingBombTest, AScreenChangeEndsItUnlessItKeepsNearAndTheControlledCharacterIs)
{
    // With the next level and path equal to the current ones, the change is one of screen only,
    // and the keep near rule decides.
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;
    struct Case
    {
        const char* what;
        u16 keepNear;
        s32 dx;
        s32 dy;
        bool dies;
    };
    // The limits are inclusive: at 750 across and 520 down the bomb stays, and one unit more on
    // either axis ends it.
    const Case cases[] = {
        {"without keep near", 0, 0, 0, true},
        {"keep near, the character near", 1, 750, 520, false},
        {"keep near, too far aside", 1, 751, 0, true},
        {"keep near, too far below", 1, 0, 521, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::MovingBombFields fields = Rolling(0x100);
        fields.keepNear = c.keepNear;
        MovingBomb* bomb = MakeBomb(fields);
        mHero->mPosX = FP_Add(bomb->mPosX, FP(c.dx));
        mHero->mPosY = FP_Add(bomb->mPosY, FP(c.dy));
        // The distance is measured to the controlled character, so this global has to be set along
        // with the hero's position.
        sControlledCharacter_5C1B8C = mHero;
        bomb->vScreenChanged();
        EXPECT_EQ(Dead(bomb), c.dies);
        Clear();
    }
    sControlledCharacter_5C1B8C = nullptr;

    Fixtures::MovingBombFields fields = Rolling(0x100);
    fields.keepNear = 1;
    MovingBomb* bomb = MakeBomb(fields);
    sControlledCharacter_5C1B8C = mHero;
    // The hero stands right at the bomb, so only the path change can be what ends it.
    mHero->mPosX = FP(kOnTrackX);
    gMap_5C3030.nextPath = static_cast<s16>(gMap_5C3030.currentPath + 1);
    bomb->vScreenChanged();
    EXPECT_TRUE(Dead(bomb)) << "a path change ends it whatever it keeps";
    sControlledCharacter_5C1B8C = nullptr;
    Destroy(bomb);
    // A bomb that went off leaves its record used up. This one did not, so both flags are clear
    // and the record can make a bomb again.
    EXPECT_EQ(RecordAt(0)->mFlags & (Path_TLV::kFlagUsedUp | Path_TLV::kFlagExists), 0) << "it comes back";
}

TEST_F(MovingBombTest, TheFactoryMakesNothingOfAStopperAndSaysNothing)
{
    Track({StopperRecord({420, 440, 6, 6})});
    Path_TLV* record = RecordAt(0);
    ASSERT_EQ(record->mTlvType, TlvTypes::Null_53);
    const TlvItemInfoUnion info{static_cast<u32>(InfoOf(record))};
    Fixtures::LogCapture log;
    const s32 objects = gBaseGameObject_list_BB47C4->Size();
    // The table is called in both loading modes and in the constructing one, since a stopper must
    // be accepted without a message in each of them. It is only a record that the bomb reads for
    // itself.
    for (const LoadMode mode : {LoadMode::LoadResourceFromList_1, LoadMode::LoadResource_2, LoadMode::ConstructObject_0})
    {
        kObjectFactoryTable[static_cast<u16>(record->mTlvType)](record, &mPath, info, mode);
    }
    EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), objects);
    // The message is built only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

} // namespace

} // namespace MovingBombTests
