// The flying guard's brains: its transitions and their timers, what it notices, the chase along its
// flight lines to a bombing spot, gloating, possession and release, with the random bytes scripted.
// The guard is built from its record and then taken off its lines: each test lays the lines it needs
// and writes the fields and record copy the brains read.

#include "Creatures/FlyingGrox/FlyingGrox.hpp"
#include "Effects/Particle.hpp"
#include "Hero/Jex.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Map/Camera.hpp"
#include "Math/Math.hpp"
#include "Sound/MusicController.hpp"
#include "Sound/GameSound.hpp"

#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "TessaroLibMivo/Core/LogToStderr.hpp"
#include "TessaroLibMivo/Creatures/FlyingGrox/FlyingGroxWorld.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace FlyingGroxBrainsTests {

namespace {

using Brain = FlyingGrox::TFlyingGroxBrainFn;
using Music = MusicController::MusicTypes;
namespace Rec = FlyingGroxRecord;

constexpr Brain kInactive = &FlyingGrox::Brain_0_Inactive_4355B0;
constexpr Brain kDeath = &FlyingGrox::Brain_1_Death_4364E0;
// Kept as member function pointers, since the guard's state is the brain function it holds. Is and
// BrainIs compare these pointers, so a test names a state by its function.
constexpr Brain kMoving = &FlyingGrox::Brain_2_Moving_4356D0;
constexpr Brain kAlerted = &FlyingGrox::Brain_3_GetAlerted_435750;
constexpr Brain kChasing = &FlyingGrox::Brain_4_ChasingEnemy_435BC0;
constexpr Brain kIdle = &FlyingGrox::Brain_5_Idle_435820;
constexpr Brain kPanicMoving = &FlyingGrox::Brain_7_PanicMoving_435990;
constexpr Brain kPanicIdle = &FlyingGrox::Brain_8_PanicIdle_435AC0;
constexpr Brain kSpotted = &FlyingGrox::Brain_9_SpottedEnemy_435E40;
constexpr Brain kLaunching = &FlyingGrox::Brain_10_LaunchingGrenade_435F10;
constexpr Brain kJexDead = &FlyingGrox::Brain_11_JexDead_435FD0;
constexpr Brain kPossessed = &FlyingGrox::Brain_12_Possessed_436040;
// This is the shaking before the player gets control. The state under control is kPossessed above,
// and the two are easily mixed up.
constexpr Brain kPossession = &FlyingGrox::Brain_13_Possession_4360F0;
constexpr Brain kDePossession = &FlyingGrox::Brain_14_DePossession_436180;
// Whatever its name suggests, this brain flies a possessed guard to the lever point, starts the
// pull and gives control back.
constexpr Brain kLeverSpawn = &FlyingGrox::Brain_15_FlyingGroxSpawn_4362C0;
constexpr Brain kFromCrawler = &FlyingGrox::Brain_17_FromCrawlingGrox_4355E0;

constexpr s32 kNow = 1000;
// The guard hovers over the floor of the middle camera (x 375 to 750), the hero stands on it.
constexpr s32 kGuardX = 500;
constexpr s32 kGuardY = 100;
// The hero stands 60 to the right of the guard and 100 below it, so a guard facing right has him
// in front.
constexpr s32 kFloorY = 200;
constexpr s32 kHeroX = 560;
// The line type given to the flight lines, laid or added later as platforms.
constexpr u8 kFlightLine = 8;

class BareHero : public Jex
{
};

// The first seed whose byte passes the test.
u8 SeedWhere(const std::function<bool(u8)>& test)
{
    // The generator's seed is an index into its 256 bytes, so the index of a fitting byte is the
    // seed that makes it the next draw.
    for (s32 i = 0; i < 256; i++)
    {
        if (test(sRandomBytes_546744[i]))
        {
            return static_cast<u8>(i);
        }
    }
    ADD_FAILURE() << "no byte of the sequence fits";
    // The test goes on with seed 0 after the recorded failure, so later mismatches may only be its
    // echo.
    return 0;
}

Fixtures::PathLineDesc FlightLine(s16 x1, s16 y1, s16 x2, s16 y2, s16 previous = -1, s16 next = -1)
{
    // The links are slot numbers in the path's line table, with -1 for no neighbour. They are not
    // checked here, and some tests lay links that lead nowhere on purpose.
    Fixtures::PathLineDesc line = LivingWorld::Line(x1, y1, x2, y2, kFlightLine);
    line.previous = previous;
    line.next = next;
    return line;
}

} // namespace

// Holds one guard and one hero at known places, and helpers that lay lines, write the record copy,
// script a draw and run a single brain step. The flight step does not run in most of these tests,
// so flags and motions that it would change are set or cleared by hand.
class FlyingGroxBrainsTest : public FlyingGroxWorldTest
{
protected:
    void SetUp() override
    {
        FlyingGroxWorldTest::SetUp();
        // The brains ask for music when they change state, and the tests read the last request
        // from this controller, so it must exist before a transition is called.
        ASSERT_EQ(MusicController::Create_47FC40(), 1);

        // Built from its record, then taken off its lines: each test lays the lines it needs.
        guard = BuildOnChain();
        // World clears the guard's line pointers, so the guard must have been built before this
        // call.
        World({});
        guard->mGuardTlvInfo = -1;
        guard->mPosX = FP(kGuardX);
        guard->mPosY = FP(kGuardY);
        guard->mHealth = FP(1);
        guard->mCurrentMotion = 0;
        // With a zeroed copy each delay reads as 0, so a test writes only the fields that it is
        // about.
        std::memset(guard->mPathRecordCopy, 0, sizeof(guard->mPathRecordCopy));
        guard->SetBrain(kMoving);
        Face(guard, false);

        hero = mivo_new<BareHero>();
        hero->ctor_408240(0);
        hero->SetType(MivoTypes::eJex_69);
        hero->Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                                    LivingWorld::kFrameH, mAnim, 1, 1);
        hero->mPosX = FP(kHeroX);
        hero->mPosY = FP(kFloorY);
        hero->mScale = 1;
        hero->mHealth = FP(1);
        // Two pointers name the hero: the active one, and the character being steered. Some brains
        // look at one and some at the other, so tests change them separately.
        sActiveHero_5C1B68 = hero;
        sControlledCharacter_5C1B8C = hero;
        SetFrame(kNow);
    }

    void TearDown() override
    {
        // The globals must let go of the fixture's hero before the base class tears the world
        // down, or they would point at an object that is gone.
        sActiveHero_5C1B68 = spJex_554D5C;
        sControlledCharacter_5C1B8C = nullptr;
        FlyingGroxWorldTest::TearDown();
    }

    // The path's lines from now on; the guard follows none of them.
    void World(const std::vector<Fixtures::PathLineDesc>& lines,
               const std::vector<std::vector<Fixtures::PathRecordDesc>>& records = {})
    {
        UseWorld(lines, records);
        // The new world replaces the lines, so pointers into the old ones must not be kept. A test
        // that wants the guard on a line calls OnLine afterwards.
        guard->mCollisionLine = nullptr;
        guard->mNextLine = nullptr;
        guard->mPreviousLine = nullptr;
    }

    static void Face(BaseAnimatedWithPhysicsGameObject* obj, bool left)
    {
        if (left)
        {
            obj->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        else
        {
            obj->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
        }
    }

    // The offset counts bytes into the record copy and the value is 16 bits wide. Copying bytes
    // avoids any demand on alignment.
    void Field(s32 offset, s16 value) { std::memcpy(guard->mPathRecordCopy + offset, &value, sizeof(value)); }

    static void SetFrame(s32 frame) { sGnFrame_5C1B84 = static_cast<u32>(frame); }

    // Each draw moves the seed on by one, and taking the difference as u8 keeps the count right
    // when the seed wraps past 255.
    static s32 DrawsSince(u8 from) { return static_cast<u8>(sRandomSeed_5D1E10 - from); }

    // The kind asked for last. It stays until something else is asked, so a test that expects a
    // new request sets it to none first.
    static Music MusicAsked() { return pMusicController_5C3020->mKind; }

    bool Is(Brain brain) const { return guard->BrainIs(brain); }

    void Run(Brain brain)
    {
        // Runs the brain in the current frame without changing over the events, so what
        // RaisedLastFrame prepared is still there to be noticed. Step, in contrast, moves the
        // events on.
        guard->SetBrain(brain);
        guard->RunBrain();
    }

    // The brain run once in a frame of its own, as the update calls it.
    void Step(s32 frame)
    {
        SetFrame(frame);
        // Changing over the events makes those broadcast since the last step readable and drops
        // the older ones. A chant that should go on therefore has to be broadcast again before
        // each step.
        Events_Reset_Active_422DA0();
        guard->RunBrain();
    }

    bool Flag(u16 flag) const { return (guard->mFlyFlags & flag) != 0; }

    // Times the guard's word was voiced since the sounds were last cleared.
    s32 Voiced(s16 word) const
    {
        s32 n = 0;
        for (const auto& d : mSounds->Definitions())
        {
            n += d.def == &sGroxVoxcallEntries_560868[word] ? 1 : 0;
        }
        return n;
    }

    static void Chant(bool held)
    {
        // The whole held state of the pad is replaced, so a chant is the only button down, or none
        // is.
        sInputObject_5BD4E0.mPads[0].mHeld = held ? InputCommands::Enum::eChant : 0u;
    }

    // The current line of the guard, with its neighbours, as following it leaves them.
    void OnLine(s32 index, FixedPoint distance = FixedPoint{})
    {
        // Only the line data are written; the guard's own position stays where it was. A test can
        // thus place it anywhere along the line for the search while its view of the hero stays
        // the same.
        PathLine* line = LineAt(index);
        guard->mCollisionLine = line;
        guard->mLineX1 = FP(line->mRect.x);
        guard->mLineY1 = FP(line->mRect.y);
        // The line's rectangle holds two end points: x and y are the first, w and h the second,
        // not a width and a height.
        guard->mLineX2 = FP(line->mRect.w);
        guard->mLineY2 = FP(line->mRect.h);
        guard->mLineLength = FP(line->mLineLength);
        guard->mLineDistance = distance;
        // The neighbours are copied from the links at this moment. Changing the line's links later
        // does not move them, which two of the search tests rely on.
        guard->mNextLine = mCollisions.Get_Line_At_Idx_418070(line->mNext);
        guard->mPreviousLine = mCollisions.Get_Line_At_Idx_418070(line->mPrevious);
    }

    // What the search along the chain answers, walked line by line: the first line with a spot
    // each way, the backward one taken when nearer; the travel direction left as it was without
    // one.
    struct ChainAnswer
    {
        s32 found;
        // The value of the forward flag expected after the search.
        bool forward;
    };
    ChainAnswer PlainChainSearch(bool wasForward)
    {
        // A plain reference for the search under test. It trusts FindThrowSpotOnLine for single
        // lines, which has its own comparison with a plain rule, and asks with 0 so that the
        // guard's stored spot distance is not changed.
        const auto walk = [&](PathLine* first, bool forward) -> std::optional<s32> {
            s32 passed = 0;
            PathLine* line = first;
            // The walk ends at a missing link, at the guard's own line, or after as many lines as
            // there are slots. The last limit ends loops that never lead back to the current line.
            for (s32 visited = 0; line && line != guard->mCollisionLine && visited < mCollisions.mSlotCount; visited++)
            {
                if (guard->FindThrowSpotOnLine(&line->mRect, 0))
                {
                    // The distance counts the lines passed before the one with the spot, not the
                    // way along that line. A spot on the direct neighbour is at distance 0.
                    return passed;
                }
                passed += line->mLineLength;
                line = mCollisions.Get_Line_At_Idx_418070(forward ? line->mNext : line->mPrevious);
            }
            return std::nullopt;
        };
        const std::optional<s32> ahead = walk(guard->mNextLine, true);
        const std::optional<s32> behind = walk(guard->mPreviousLine, false);
        // Backward wins only when strictly nearer, so equal distances go forward.
        const bool backward = behind && (!ahead || *behind < *ahead);
        // With no spot either way the direction must come out as it went in, which is why the walk
        // needs to know it.
        return ChainAnswer{ahead || backward ? 1 : 0, backward ? false : (ahead ? true : wasForward)};
    }

    FlyingGrox* guard = nullptr;
    BareHero* hero = nullptr;
};

TEST_F(FlyingGroxBrainsTest, TransitionsSetTheBrainTimerAndMusicDrawingWhereTheyRandomise)
{
    const struct
    {
        const char* name;
        std::function<void()> setUp;
        std::function<void(FlyingGrox*)> call;
        u8 seed;
        Brain brain;
        // Pauses are the maximum plus the byte modulo (maximum - minimum): with 40 and 10 that is
        // 40 + 0 up to 40 + 29 = 69. Equal bounds, or a minimum above the maximum, give the
        // maximum without a draw. A timer of -kNow means that the transition leaves the timer at
        // the 0 written before the call.
        s32 timer; // after now
        // Counted exactly, because an extra or a missing draw would shift the random numbers of
        // everything that draws later.
        s32 draws;
        // Empty where the row makes no claim about music; the request is then not looked at.
        std::optional<Music> music;
        // With -1 the speech flag must stay clear. The row without a spotted delay is such a case:
        // its word is voiced directly and not handed to the speech motion.
        s16 word = -1; // the word asked of the speech motion
    } rows[] = {
        {"pause 30/30", [this] { Field(Rec::kPatrolPauseMax, 30); Field(Rec::kPatrolPauseMin, 30); },
         [](FlyingGrox* g) { g->PatrolDelay_435860(); }, 0, kIdle, 30, 0, std::nullopt},
        {"pause 40/10, least", [this] { Field(Rec::kPatrolPauseMax, 40); Field(Rec::kPatrolPauseMin, 10); },
         [](FlyingGrox* g) { g->PatrolDelay_435860(); }, SeedWhere([](u8 b) { return b % 30 == 0; }), kIdle, 40, 1,
         std::nullopt},
        {"pause 40/10, most", [this] { Field(Rec::kPatrolPauseMax, 40); Field(Rec::kPatrolPauseMin, 10); },
         [](FlyingGrox* g) { g->PatrolDelay_435860(); }, SeedWhere([](u8 b) { return b % 30 == 29; }), kIdle, 69, 1,
         std::nullopt},
        {"pause min above max", [this] { Field(Rec::kPatrolPauseMax, 10); Field(Rec::kPatrolPauseMin, 40); },
         [](FlyingGrox* g) { g->PatrolDelay_435860(); }, 0, kIdle, 10, 0, std::nullopt},
        {"giving up the chase",
         [this] {
             // A guard that was chasing uses the give-up delay instead of the patrol pause: 50
             // plus the low three bits, here 7, makes 57. The 30 written next to it would give
             // another timer if the wrong field were used.
             Field(Rec::kGiveUpChaseDelay, 50);
             Field(Rec::kPatrolPauseMax, 30);
             // The transition looks at the brain it comes from, so the chase must be set before
             // the call.
             guard->SetBrain(kChasing);
         },
         [](FlyingGrox* g) { g->PatrolDelay_435860(); }, SeedWhere([](u8 b) { return (b & 7) == 7; }), kIdle, 57, 1,
         std::nullopt},
        {"panic flight", [] {}, [](FlyingGrox* g) { g->ToPanicMoving_435A50(); },
         SeedWhere([](u8 b) { return (b & 7) == 3; }), kPanicMoving, 15, 1, Music::eChase_8},
        {"panic hover", [this] { Field(Rec::kPanicDelay, 40); }, [](FlyingGrox* g) { g->ToPanicIdle_435B50(); },
         SeedWhere([](u8 b) { return (b & 7) == 5; }), kPanicIdle, 45, 1, std::nullopt, 10},
        {"spotted, delay 20, soonest", [this] { Field(Rec::kSpottedDelay, 20); },
         [](FlyingGrox* g) { g->ToSpottedEnemy_435E70(); }, SeedWhere([](u8 b) { return (b & 7) == 0; }), kSpotted, 20,
         1, std::nullopt, 8},
        {"spotted, delay 20, latest", [this] { Field(Rec::kSpottedDelay, 20); },
         [](FlyingGrox* g) { g->ToSpottedEnemy_435E70(); }, SeedWhere([](u8 b) { return (b & 7) == 7; }), kSpotted, 27,
         1, std::nullopt, 8},
        {"spotted, no delay", [] {}, [](FlyingGrox* g) { g->ToSpottedEnemy_435E70(); }, 0, kChasing, -kNow, 0,
         Music::eChase_8},
        {"listening", [this] { Field(Rec::kListenTime, 33); }, [](FlyingGrox* g) { g->ToAlerted_4357E0(); }, 0,
         kAlerted, 33, 0, std::nullopt, 9},
        {"hero dead", [] {}, [](FlyingGrox* g) { g->ToJexDead_436010(); }, 0, kJexDead, 70, 0, std::nullopt},
        {"patrol", [] {}, [](FlyingGrox* g) { g->ToMoving_435720(); }, 0, kMoving, -kNow, 0, Music::ePatrol_4},
        {"chase", [] {}, [](FlyingGrox* g) { g->ToChase_435E10(); }, 0, kChasing, -kNow, 0, Music::eChase_8},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Fields, brain, timer, speech flags and music are put back before each row's own set-up,
        // so no row sees what the one before it left.
        std::memset(guard->mPathRecordCopy, 0, sizeof(guard->mPathRecordCopy));
        guard->SetBrain(kMoving);
        guard->mBrainTimer = 0;
        guard->mFlyFlags &= ~(FlyingGrox::kSpeakRequested | FlyingGrox::kSpeechPending);
        pMusicController_5C3020->mKind = Music::eNone_0;
        row.setUp();
        // The seed is placed last, directly before the call, so that the scripted byte is the
        // first one drawn.
        sRandomSeed_5D1E10 = row.seed;
        row.call(guard);
        EXPECT_TRUE(Is(row.brain));
        EXPECT_EQ(guard->mBrainTimer, kNow + row.timer);
        EXPECT_EQ(DrawsSince(row.seed), row.draws);
        if (row.music)
        {
            EXPECT_EQ(MusicAsked(), *row.music);
        }
        EXPECT_EQ(Flag(FlyingGrox::kSpeakRequested), row.word >= 0);
        if (row.word >= 0)
        {
            EXPECT_EQ(guard->mSpeechWord, row.word);
        }
    }
}

TEST_F(FlyingGroxBrainsTest, WithoutASpottedDelayTheFreezeIsShoutedAtOnceElseTheGuardHoversFirst)
{
    // The record copy is zeroed by the fixture, so the delay is 0 and the first call goes straight
    // to the chase.
    guard->ToSpottedEnemy_435E70();
    EXPECT_TRUE(Is(kChasing));
    EXPECT_EQ(Voiced(8), 1);

    mSounds->Clear();
    Field(Rec::kSpottedDelay, 20);
    // The byte adds 7 frames to the delay of 20, the latest possible start of the chase.
    sRandomSeed_5D1E10 = SeedWhere([](u8 b) { return (b & 7) == 7; });
    guard->ToSpottedEnemy_435E70();
    ASSERT_TRUE(Is(kSpotted));
    EXPECT_EQ(Voiced(8), 0) << "the freeze waits for the speech motion";
    s32 chasedAt = -1;
    // The steps begin in the frame of the sighting itself, so a chase that starts early would be
    // caught. The limit of 40 frames only ends the loop if the chase never comes.
    for (s32 frame = kNow; frame <= kNow + 40 && chasedAt < 0; frame++)
    {
        Step(frame);
        chasedAt = Is(kChasing) ? frame : -1;
    }
    EXPECT_EQ(chasedAt, kNow + 27);
}

TEST_F(FlyingGroxBrainsTest, ListeningTimeStandsStillWhileTheGuardTurns)
{
    // The hero is invisible, so the guard that faces him does not see him either.
    hero->mLivingFlags |= BaseZaduzGameObject::kInvisible;
    // Listening is due to end at kNow + 10; each frame spent turning should push that back by one.
    Field(Rec::kListenTime, 10);
    guard->ToAlerted_4357E0();
    // The hero is to the right, so facing left leaves the guard with a turn to make.
    Face(guard, true);
    guard->mCurrentMotion = 0;
    for (s32 frame = kNow + 1; frame <= kNow + 5; frame++)
    {
        // No flight step runs here to use up the request, so it is cleared by hand; finding it set
        // again shows that this frame's brain asked for it.
        guard->mFlyFlags &= ~FlyingGrox::kTurnRequested;
        Step(frame);
        EXPECT_TRUE(Flag(FlyingGrox::kTurnRequested));
    }
    // In the turn itself nothing more is asked.
    guard->mFlyFlags &= ~FlyingGrox::kTurnRequested;
    // Motion 2 is the turn. The brain asks for nothing more, but the deadline still moves.
    guard->mCurrentMotion = 2;
    Step(kNow + 6);
    EXPECT_FALSE(Flag(FlyingGrox::kTurnRequested));
    // Five frames of asking and one of turning add 6 to the deadline.
    EXPECT_EQ(guard->mBrainTimer, kNow + 10 + 6);

    // Now the guard faces the hero, so the time runs, and listening ends at the shifted deadline
    // of kNow + 16.
    Face(guard, false);
    guard->mCurrentMotion = 0;
    s32 movedAt = -1;
    for (s32 frame = kNow + 7; frame <= kNow + 30 && movedAt < 0; frame++)
    {
        Step(frame);
        movedAt = Is(kMoving) ? frame : -1;
    }
    EXPECT_EQ(movedAt, kNow + 16);
}

TEST_F(FlyingGroxBrainsTest, PatrolReactsToAVoiceAChantAndADeadHeroInThatOrder)
{
    // Behind a wall and invisible: the guard hears him but cannot see him, not even chanting.
    World({LivingWorld::Wall(530, 0, 250)}, {});
    // With sight ruled out twice, a change of brain in the rows can come only from hearing or from
    // the hero's death.
    hero->mLivingFlags |= BaseZaduzGameObject::kInvisible;
    const struct
    {
        const char* name;
        std::function<void()> setUp;
        Brain from;
        Brain to;
    } rows[] = {
        {"nothing", [] {}, kMoving, kMoving},
        {"the hero speaks", [this] { RaisedLastFrame(kEventSpeaking, hero); }, kMoving, kAlerted},
        {"the hero makes a noise", [this] { RaisedLastFrame(kEventSuspiciousNoise, hero); }, kIdle, kAlerted},
        {"another speaks", [this] { RaisedLastFrame(kEventSpeaking, Make(FP(kHeroX), FP(kFloorY))); }, kMoving,
         kMoving},
        {"a voice while listening already", [this] { RaisedLastFrame(kEventSpeaking, hero); }, kAlerted, kAlerted},
        {"the hero chants", [this] { RaisedLastFrame(kEventJexOhm, hero); }, kMoving, kPanicMoving},
        {"the hero chants in another cell",
         [this] {
             // Cameras are 375 wide, so this puts the hero in the next cell, where his chant does
             // not start the panic.
             hero->mPosX = FP(kHeroX + 375);
             RaisedLastFrame(kEventJexOhm, hero);
         },
         kMoving, kMoving},
        {"the hero lies dead near", [this] { hero->mHealth = FP(-1); }, kIdle, kJexDead},
        {"the hero lies dead 640 away",
         [this] {
             // Dead means health below zero; the row with health exactly 0 stays idle. The
             // distance is strict too: 640 across is too far and 639 is near enough.
             hero->mHealth = FP(-1);
             hero->mPosX = FP(kGuardX + 640);
         },
         kIdle, kIdle},
        {"the hero lies dead 639 away",
         [this] {
             hero->mHealth = FP(-1);
             hero->mPosX = FP(kGuardX + 639);
         },
         kIdle, kJexDead},
        {"the hero lies dead 239 below",
         [this] {
             // Down the screen the limit is 240, again strict, so 239 counts and 240 does not.
             hero->mHealth = FP(-1);
             hero->mPosY = guard->mPosY + FP(239);
         },
         kIdle, kJexDead},
        {"the hero lies dead 240 below",
         [this] {
             hero->mHealth = FP(-1);
             hero->mPosY = guard->mPosY + FP(240);
         },
         kIdle, kIdle},
        {"the hero at health 0", [this] { hero->mHealth = FixedPoint{}; }, kIdle, kIdle},
        {"the hero voices and lies dead", [this] {
             // Both triggers hold at once. The voice is looked at first, so the guard listens
             // instead of gloating.
             hero->mHealth = FP(-1);
             RaisedLastFrame(kEventSpeaking, hero);
         },
         kIdle, kAlerted},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        Events_Reset_422D70();
        hero->mPosX = FP(kHeroX);
        hero->mPosY = FP(kFloorY);
        hero->mHealth = FP(1);
        guard->mCurrentMotion = 0;
        // A deadline well ahead keeps the idle and listening brains from leaving by their own
        // timers, which would look like a reaction.
        guard->mBrainTimer = kNow + 100;
        row.setUp();
        // Run is used and not Step, because changing over the events would drop the one that the
        // row has just put in place.
        Run(row.from);
        EXPECT_TRUE(Is(row.to));
    }
}

TEST_F(FlyingGroxBrainsTest, PanicEndsWhenTheChantIsNoLongerHeardAndAlternatesFlightWithHovering)
{
    // The wall at x 530 stands between the guard at 500 and the hero at 560, so the guard can hear
    // the chant but not see the hero and start a chase.
    World({LivingWorld::Wall(530, 0, 250)}, {});
    RaisedLastFrame(kEventJexOhm, hero);
    hero->mLivingFlags |= BaseZaduzGameObject::kInvisible;
    // The flight's deadline is already reached, so with the chant still heard the brain goes over
    // to hovering.
    guard->mBrainTimer = kNow;
    Field(Rec::kPanicDelay, 20);
    Run(kPanicMoving);
    EXPECT_TRUE(Is(kPanicIdle)) << "its flight timed out";

    // The hover lasts while the guard speaks its panic, then it flies again.
    Event_Broadcast_422BC0(kEventJexOhm, hero);
    Step(kNow + 1);
    // The deadline has passed here too, but motion 8, the speech, is still playing, and the hover
    // must wait for it.
    guard->mBrainTimer = kNow;
    guard->mCurrentMotion = 8;
    Event_Broadcast_422BC0(kEventJexOhm, hero);
    Step(kNow + 2);
    EXPECT_TRUE(Is(kPanicIdle));
    // With the speech over nothing holds the hover back, and the next step flies again.
    guard->mCurrentMotion = 0;
    Event_Broadcast_422BC0(kEventJexOhm, hero);
    Step(kNow + 3);
    EXPECT_TRUE(Is(kPanicMoving));

    // Nothing was broadcast since the last step, so its change of events leaves no chant to hear.
    Step(kNow + 4);
    EXPECT_TRUE(Is(kMoving)) << "the chant stopped";
    EXPECT_EQ(MusicAsked(), Music::ePatrol_4);
}

TEST_F(FlyingGroxBrainsTest, PatrollingGuardStopsAtTheBoundAheadPausesAndHeadsBack)
{
    // Nobody to see or hear: the guard only patrols its chain between the bounds at its two ends.
    sActiveHero_5C1B68 = spJex_554D5C;
    sControlledCharacter_5C1B8C = nullptr;
    Fixtures::FlyingGroxFields fields;
    // Equal bounds leave nothing to chance, so the pause is exactly 30 frames and the deadline can
    // be compared as a number.
    fields.patrolPauseMax = 30;
    fields.patrolPauseMin = 30;
    fields.maxVelocity = 3;
    // One record list for each camera cell of the world; both bounds go into cell 1.
    std::vector<std::vector<Fixtures::PathRecordDesc>> records(LivingWorld::kCellsAcross * LivingWorld::kCellsDown);
    // The two record types mark the two ends: 32 at the left end of the chain and 45 at the right
    // one.
    records[1].push_back(Fixtures::GroxBoundRecord(32, FlyingGroxWorld::kChainLeft - 5, FlyingGroxWorld::kLineY - 5, 1));
    records[1].push_back(Fixtures::GroxBoundRecord(45, FlyingGroxWorld::kChainRight - 5, FlyingGroxWorld::kLineY - 5, 1));
    SetFrame(kNow);
    // The test follows this new guard on the chain and not the fixture's own, which was taken off
    // its lines.
    FlyingGrox* flyer = Build(FlyingGroxWorld::RecordOnChain(fields), FlyingGroxWorld::LevelChain(), records);
    ASSERT_NE(flyer->mCollisionLine, nullptr);

    s32 pausedAt = -1;
    s32 frame = kNow;
    // The loop stops at the first pause; 400 frames is only the limit for a guard that never gets
    // there.
    while (pausedAt < 0 && frame < kNow + 400)
    {
        SetFrame(++frame);
        Frame(flyer);
        pausedAt = flyer->BrainIs(kIdle) ? frame : -1;
    }
    ASSERT_GT(pausedAt, 0) << "it never reached the right bound";
    // The guard ends exactly on the bound, with no overshoot left to correct.
    EXPECT_EQ(flyer->mPathX, FP(FlyingGroxWorld::kChainRight));
    // The direction is already reversed while the pause runs, so the guard needs no further
    // decision when it sets off.
    EXPECT_FALSE((flyer->mFlyFlags & FlyingGrox::kForward) != 0) << "it turns back";
    EXPECT_EQ(flyer->mBrainTimer, pausedAt + 30);

    s32 movedAt = -1;
    while (movedAt < 0 && frame < pausedAt + 100)
    {
        SetFrame(++frame);
        Frame(flyer);
        movedAt = flyer->BrainIs(kMoving) ? frame : -1;
    }
    EXPECT_EQ(movedAt, pausedAt + 30);
    // Some frames are allowed for gathering speed, so the check asks only that the guard is left
    // of the bound, not how far.
    for (s32 i = 0; i < 20; i++)
    {
        SetFrame(++frame);
        Frame(flyer);
    }
    EXPECT_LT(flyer->mPathX, FP(FlyingGroxWorld::kChainRight)) << "back along the chain";
}

TEST_F(FlyingGroxBrainsTest, DeathBrainMarksTheGuardDeadAtItsTimerAndComfortsTheWorkers)
{
    // The deadline counts as reached in its own frame: nothing happens at kNow, and at kNow + 1
    // the guard is marked dead.
    guard->mBrainTimer = kNow + 1;
    guard->SetBrain(kDeath);
    Step(kNow);
    EXPECT_FALSE(guard->mFlags.Get(BaseGameObject::kDead));
    Step(kNow + 1);
    EXPECT_TRUE(guard->mFlags.Get(BaseGameObject::kDead));
    // The event raised in that last brain run becomes readable only after the events are changed
    // over.
    Events_Reset_Active_422DA0();
    EXPECT_EQ(Event_Get_422C00(kEventTallekComfort), guard);
}

TEST_F(FlyingGroxBrainsTest, InactiveGuardStartsItsPatrolAtItsTimer)
{
    // Like the death timer, this one is reached on the frame it names: 29 frames on the guard
    // still waits, 30 frames on it patrols.
    guard->mBrainTimer = kNow + 30;
    guard->SetBrain(kInactive);
    Step(kNow + 29);
    EXPECT_TRUE(Is(kInactive));
    Step(kNow + 30);
    EXPECT_TRUE(Is(kMoving));
    EXPECT_EQ(MusicAsked(), Music::ePatrol_4);
}

TEST_F(FlyingGroxBrainsTest, GuardSeesAHeroItFacesInClearViewOrOneThatChantsInItsCell)
{
    // Stands at x 530, between the guard at 500 and the hero at 560, so it cuts the line of sight.
    const Fixtures::PathLineDesc wall = LivingWorld::Wall(530, 0, 250);
    const struct
    {
        const char* name;
        bool walled;
        // Returns the target handed to the check. It can be another creature than the active hero,
        // so the rows can tell which of the two a condition looks at.
        std::function<BaseZaduzGameObject*()> setUp;
        s16 seen;
    } rows[] = {
        {"in front, in clear view", false, [this] { return hero; }, 1},
        {"behind the guard", false, [this] { Face(guard, true); return hero; }, 0},
        {"behind, chanting", false,
         [this] {
             // A chant replaces the need to face the hero, and in a later row the need for him to
             // be visible, but it does not reach through the wall.
             Face(guard, true);
             RaisedLastFrame(kEventJexOhm, hero);
             return hero;
         },
         1},
        {"invisible", false, [this] { hero->mLivingFlags |= BaseZaduzGameObject::kInvisible; return hero; }, 0},
        {"invisible, chanting", false,
         [this] {
             hero->mLivingFlags |= BaseZaduzGameObject::kInvisible;
             RaisedLastFrame(kEventJexOhm, hero);
             return hero;
         },
         1},
        {"chanting behind a wall", true, [this] { RaisedLastFrame(kEventJexOhm, hero); return hero; }, 0},
        {"a reset under way", false, [this] { RaisedLastFrame(kEventResetting, hero); return hero; }, 0},
        {"the guard off camera", false,
         [this] {
             // At x 300 the guard has left the middle camera, which starts at 375. The hero at 350
             // is still in front of it and in clear view, so only the camera can make the answer
             // 0.
             guard->mPosX = FP(kGuardX - 200);
             hero->mPosX = FP(kGuardX - 150);
             return hero;
         },
         0},
        {"the hero half size", false, [this] { hero->mSpriteScale = LivingWorld::Half(); return hero; }, 0},
        // The size compared is the hero's, whoever is steered.
        {"a steered creature, the hero half size", false,
         [this] {
             hero->mSpriteScale = LivingWorld::Half();
             return Make(FP(kHeroX), FP(kFloorY), FP(1), MivoTypes::eTallek_110);
         },
         0},
        {"a steered creature", false, [this] { return Make(FP(kHeroX), FP(kFloorY), FP(1), MivoTypes::eTallek_110); },
         1},
        {"no hero", false,
         [this] {
             // The target itself is valid here; the answer is 0 because there is no active hero.
             sActiveHero_5C1B68 = nullptr;
             return hero;
         },
         0},
        {"nobody", false, [] { return nullptr; }, 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        World(row.walled ? std::vector<Fixtures::PathLineDesc>{wall} : std::vector<Fixtures::PathLineDesc>{}, {});
        Events_Reset_422D70();
        Face(guard, false);
        guard->mPosX = FP(kGuardX);
        hero->mPosX = FP(kHeroX);
        // Each row starts from a visible, full-size hero at his usual place, since the set-ups
        // change these fields and do not put them back.
        hero->mLivingFlags = 0;
        hero->mSpriteScale = FP(1);
        sActiveHero_5C1B68 = hero;
        BaseZaduzGameObject* target = row.setUp();
        EXPECT_EQ(guard->CanChase_436850(target), row.seen);
    }

    // Seen on patrol with no spotted delay: the freeze is shouted and the chase begins in that frame.
    World({}, {});
    Events_Reset_422D70();
    Face(guard, false);
    guard->mPosX = FP(kGuardX);
    hero->mPosX = FP(kHeroX);
    hero->mSpriteScale = FP(1);
    sActiveHero_5C1B68 = hero;
    mSounds->Clear();
    // The record copy is zeroed, so there is no spotted delay, and one brain run takes the guard
    // from patrol through the shout into the chase.
    Run(kMoving);
    EXPECT_TRUE(Is(kChasing));
    EXPECT_EQ(Voiced(8), 1);
    EXPECT_EQ(MusicAsked(), Music::eChase_8);
}

TEST_F(FlyingGroxBrainsTest, ChasingGuardLaunchesAtItsSpotAndFartherAwayOnceInSixteenWhenItMay)
{
    // The line runs level at y 100 from x 400 to 700; beside the hero at 560 the nearer spot is 80
    // along it. The guard faces him.
    const u8 zero = SeedWhere([](u8 b) { return (b & 15) == 0; });
    // The draw looks at the low four bits, so one byte value in sixteen allows the launch from
    // afar.
    const u8 nonZero = SeedWhere([](u8 b) { return (b & 15) != 0; });
    const struct
    {
        const char* name;
        // The line starts at x 400 and the nearer spot is at 560 - 80 = 480, which is 80 along it.
        // At 90 the guard is 10 away and launches at once; at 95 it is 15 away and has to rely on
        // the draw.
        s32 lineDistance;
        // A grenade is due when its frame lies before the current one: -1 is due and 0 is not yet.
        s32 grenadeFrame; // after now
        s16 motion;
        bool facingAway;
        u8 seed;
        Brain brain;
        // The byte is drawn only when the grenade is due and the guard neither turns nor faces
        // away. The other rows must leave the generator alone.
        s32 draws;
        bool forward;
    } rows[] = {
        {"10 from the spot", 90, 100, 0, false, nonZero, kLaunching, 0, false},
        {"15 from it, no grenade due", 95, 100, 0, false, nonZero, kChasing, 0, false},
        {"20 before it, a grenade due, the byte 0", 60, -1, 0, false, zero, kLaunching, 1, true},
        {"a grenade due, the byte not 0", 60, -1, 0, false, nonZero, kChasing, 1, true},
        {"the grenade due only next frame", 60, 0, 0, false, zero, kChasing, 0, true},
        {"a grenade due, turning", 60, -1, 2, false, zero, kChasing, 0, true},
        {"a grenade due, facing away", 60, -1, 0, true, zero, kChasing, 0, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        World({FlightLine(400, 100, 700, 100)}, {});
        OnLine(0, FP(row.lineDistance));
        Events_Reset_422D70();
        Face(guard, row.facingAway);
        // Seen from behind only by his chant.
        if (row.facingAway)
        {
            RaisedLastFrame(kEventJexOhm, hero);
        }
        guard->mCurrentMotion = row.motion;
        guard->mNextGrenadeFrame = kNow + row.grenadeFrame;
        // The direction starts as the opposite of what is expected, so the right value can only
        // have been written by the chase.
        guard->mFlyFlags = row.forward ? 0 : FlyingGrox::kForward;
        sRandomSeed_5D1E10 = row.seed;
        Run(kChasing);
        EXPECT_TRUE(Is(row.brain));
        EXPECT_EQ(DrawsSince(row.seed), row.draws);
        if (row.brain == kChasing)
        {
            EXPECT_TRUE(Flag(FlyingGrox::kHasThrowSpot));
            EXPECT_EQ(Flag(FlyingGrox::kForward), row.forward);
            // The stored spot is the same wherever the guard is on the line, since it is measured
            // from the line's start.
            EXPECT_EQ(guard->mThrowSpotDistance, FP(80));
        }
    }

    // At the spot facing away and hovering, it turns there, and heads the other way.
    World({FlightLine(400, 100, 700, 100)}, {});
    // 5 from the spot at 80, near enough to launch without a draw.
    OnLine(0, FP(85));
    Events_Reset_422D70();
    Face(guard, true);
    RaisedLastFrame(kEventJexOhm, hero);
    guard->mCurrentMotion = 0;
    // Zero speed makes the guard hover, the state in which it may turn on the spot.
    guard->mPathSpeed = FixedPoint{};
    guard->mFlyFlags = FlyingGrox::kForward;
    Run(kChasing);
    ASSERT_TRUE(Is(kLaunching));
    EXPECT_TRUE(Flag(FlyingGrox::kTurnRequested));
    // Cleared together with the request to turn, so the guard will leave in the direction it will
    // then face.
    EXPECT_FALSE(Flag(FlyingGrox::kForward));

    // The launch asks for the throw only while the guard faces the hero, and the chase goes on.
    guard->mFlyFlags = 0;
    // The guard still faces left, away from the hero, so the launching brain goes back to the
    // chase without asking for a throw.
    Run(kLaunching);
    EXPECT_FALSE(Flag(FlyingGrox::kThrowRequested));
    EXPECT_TRUE(Is(kChasing));
    Face(guard, false);
    Run(kLaunching);
    EXPECT_TRUE(Flag(FlyingGrox::kThrowRequested));
    // The launching brain lasts a single run whether or not it asked for a throw; the next launch
    // has to be decided by the chase again.
    EXPECT_TRUE(Is(kChasing));
}

// ---- bombing spots ----

TEST_F(FlyingGroxBrainsTest, BombingSpotOnAShallowLineLiesBesideTheHeroUnlessAFloorSpoilsIt)
{
    // The guard's line runs level at y 100 from x 400 to 700; the spots lie 80 either side of the
    // hero, and the one nearer the guard's distance along the line is taken (the right one on a tie).
    const Fixtures::PathLineDesc floorAt120 = LivingWorld::Floor(380, 745, 120);
    const struct
    {
        const char* name;
        s32 heroX;
        s32 heroY;
        std::vector<Fixtures::PathLineDesc> floors;
        s32 lineDistance;
        // What the test with argument 0 answers: a spot lies on the line, whatever floors there
        // are. It can be 1 where the full search, which also looks at floors, finds nothing.
        s16 onLine; // without the floor test
        s16 found;
        // For a hero at 560 the spots are at 480 and 640, that is 80 and 240 along the line. From
        // 300 the right one is 60 away and the left one 220; from 160 both are 80 away and the
        // right one is taken. A value of -1 means that the distance was not written.
        s32 distance;
        // Half size brings the spots to 520 and 600, so the nearer is 120 along the line. Only
        // floors of the guard's own size spoil a spot.
        bool half = false;
    } rows[] = {
        {"both spots, the left one nearer", 560, 200, {}, 0, 1, 1, 80},
        {"both spots, the right one nearer", 560, 200, {}, 300, 1, 1, 240},
        {"equally near: the right one", 560, 200, {}, 160, 1, 1, 240},
        {"only the left one on the line", 640, 200, {}, 0, 1, 1, 160},
        {"only the right one on the line", 400, 200, {}, 300, 1, 1, 80},
        {"neither spot on the line", 850, 200, {}, 0, 0, 0, -1},
        {"the hero above the line", 560, 90, {}, 0, 0, 0, -1},
        {"the hero 150 below the line", 560, 250, {}, 0, 1, 1, 80},
        {"the hero more than 150 below", 560, 251, {}, 0, 0, 0, -1},
        {"a floor under the spots, the hero 96 below", 560, 196, {floorAt120}, 0, 1, 0, -1},
        {"a floor under the spots, the hero 95 below", 560, 195, {floorAt120}, 0, 1, 1, 80},
        {"a floor 34 under them", 560, 250, {LivingWorld::Floor(380, 745, 134)}, 0, 1, 0, -1},
        {"a floor 36 under them", 560, 250, {LivingWorld::Floor(380, 745, 136)}, 0, 1, 1, 80},
        // The floor is looked for straight above the hero, not under the spot itself.
        {"a floor under the right spot only", 560, 250, {LivingWorld::Floor(600, 700, 120)}, 300, 1, 1, 240},
        // At half size the spots lie 40 beside the hero and half-size floors 17.5 under them count.
        {"half size", 560, 200, {}, 0, 1, 1, 120, true},
        {"half size, a half-size floor", 560, 160, {LivingWorld::Floor(380, 745, 110, true)}, 0, 1, 0, -1, true},
        {"half size, a full-size floor", 560, 160, {LivingWorld::Floor(380, 745, 110)}, 0, 1, 1, 120, true},
        {"half size, a half-size floor 18 under", 560, 160, {LivingWorld::Floor(380, 745, 118, true)}, 0, 1, 1, 120,
         true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The flight line comes first and so gets slot 0, which is the line asked about below; the
        // floors follow behind it.
        std::vector<Fixtures::PathLineDesc> lines = {FlightLine(400, 100, 700, 100)};
        lines.insert(lines.end(), row.floors.begin(), row.floors.end());
        World(lines, {});
        OnLine(0, FP(row.lineDistance));
        guard->mSpriteScale = row.half ? LivingWorld::Half() : FP(1);
        // Size is held in two fields, the factor for distances and this layer number, with 0 for
        // half size. They are written together so that the guard is of one size throughout.
        guard->mScale = row.half ? 0 : 1;
        hero->mPosX = FP(row.heroX);
        hero->mPosY = FP(row.heroY);
        // A negative distance cannot be a place on the line, so it shows whether the search wrote
        // the field.
        guard->mThrowSpotDistance = FP(-1);
        EXPECT_EQ(guard->FindThrowSpotOnLine(&LineAt(0)->mRect, 0), row.onLine);
        EXPECT_EQ(guard->mThrowSpotDistance, FP(-1)) << "only the computing search sets the distance";
        EXPECT_EQ(guard->FindThrowSpotOnLine(&LineAt(0)->mRect, 1), row.found);
        EXPECT_EQ(guard->mThrowSpotDistance, FP(row.distance));
    }
}

TEST_F(FlyingGroxBrainsTest, BombingSpotOnASteepLineIsAboveTheHeroWithinReach)
{
    // Upright at x 600 from y 20 down to 220, and a steep one of slope 4.
    const struct
    {
        const char* name;
        // On a steep line the spot is 40 above the hero, at y 160 for a hero at 200. It must lie
        // between the line's ends: a line down to 220 has it and one that stops at 150 does not.
        Fixtures::PathLineDesc line;
        s32 heroX;
        s32 heroY;
        s16 found;
        // Measured in y from the line's first end: from 20 down to 160 is 140, and for the line
        // drawn upward from 220 it is 60. The slope 4 line gives 140 as well, so its greater
        // length along the slant does not count.
        s32 distance;
    } rows[] = {
        {"upright, the hero beside it", FlightLine(600, 20, 600, 220), 560, 200, 1, 140},
        {"upright, 120 away", FlightLine(600, 20, 600, 220), 480, 200, 1, 140},
        {"upright, 121 away", FlightLine(600, 20, 600, 220), 479, 200, 0, -1},
        {"upright, the spot below its end", FlightLine(600, 20, 600, 150), 560, 200, 0, -1},
        {"upright, drawn upward", FlightLine(600, 220, 600, 20), 560, 200, 1, 60},
        // Beside a hero at x 515 both shallow spots miss the line's x range, an upright reach does not.
        {"slope 4 is steep", FlightLine(600, 20, 650, 220), 515, 200, 1, 140},
        {"slope 3 is shallow", FlightLine(600, 20, 666, 220), 515, 200, 0, -1},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        World({row.line}, {});
        OnLine(0);
        hero->mPosX = FP(row.heroX);
        hero->mPosY = FP(row.heroY);
        guard->mThrowSpotDistance = FP(-1);
        // The steep rule asks for at most 120 between the hero's x and the line, so 480 is found
        // against a line at 600 and 479 is not.
        EXPECT_EQ(guard->FindThrowSpotOnLine(&LineAt(0)->mRect, 1), row.found);
        EXPECT_EQ(guard->mThrowSpotDistance, FP(row.distance));
    }
}

// Whether a line offers a bombing spot, as a plain reading of the rule in fixed point: the test the
// search along a chain makes on every line, done there in whole pixels.
s16 PlainSpotOnLine(const PSX_RECT& line, FixedPoint heroX, FixedPoint heroY, FixedPoint s)
{
    // The rectangle's w and h are the second end point, so these differences may be negative; the
    // slope uses absolute values.
    const s32 dx = line.w - line.x;
    // The slope is a whole-number division: 200 / 50 is 4 and steep, while 200 / 66 gives 3 and is
    // shallow. An upright line has no x difference and gets a large value instead of a division by
    // zero.
    const s32 slope = std::abs(dx) < 1 ? 9999 : std::abs((line.h - line.y) / dx);
    const FixedPoint top = FP(std::min<s32>(line.y, line.h));
    const FixedPoint bottom = FP(std::max<s32>(line.y, line.h));
    if (slope >= 4)
    {
        const FixedPoint h = heroY - Scaled(s, 40);
        // The reach is measured from the line's first end, even when a steep line leans and its x
        // changes on the way down.
        return h < top || h > bottom || FP_Abs(heroX - FP(line.x)) > Scaled(s, 120) ? 0 : 1;
    }
    // The hero may stand from the line's top to 150 below its bottom, both included. The sum is in
    // fixed point and wraps for lines near the lower edge of the coordinates, and the search in
    // whole pixels has to agree there too.
    const bool heroUnder = top <= heroY && heroY <= bottom + FP(150);
    const auto onLine = [&](FixedPoint p) {
        return heroUnder && FP(std::min<s32>(line.x, line.w)) <= p && p <= FP(std::max<s32>(line.x, line.w));
    };
    // One spot on the line is enough; which of the two is nearer matters only for the distance,
    // which is not computed here.
    return onLine(heroX + Scaled(s, 80)) || onLine(heroX - Scaled(s, 80)) ? 1 : 0;
}

TEST_F(FlyingGroxBrainsTest, BombingSpotTestMatchesThePlainRuleOnRandomLinesAndHeroes)
{
    // The guard needs some line to stand on. The line under test is a local rectangle passed by
    // address and never becomes part of the path.
    World({FlightLine(400, 100, 700, 100)}, {});
    OnLine(0);
    // A fixed seed makes each run produce the same lines, so a failure can be repeated.
    std::mt19937 random(0x5907);
    // Both ends of the range are included, and near the edge of the coordinates the result may not
    // fit 16 bits, which is why the callers clamp it.
    const auto near = [&](s32 centre, s32 spread) {
        return static_cast<s32>(std::uniform_int_distribution<s32>(centre - spread, centre + spread)(random));
    };
    // Lines near the hero, of every slope (steepness 4 itself included), some at the far edges of the
    // coordinates where the reach below a line wraps; heroes on whole and fractional pixels.
    const s32 centres[] = {300, 32700, -32700};
    // A hero's whole pixels stay a unit inside the coordinates, so that a fraction either way still fits.
    constexpr s32 kHeroEdge = 32767;
    for (s32 i = 0; i < 200000; i++)
    {
        const s32 centre = centres[i % 3];
        // One round in five keeps the points within a few pixels of each other, for short lines
        // where a single pixel decides the answer.
        const s32 spread = i % 5 == 0 ? 8 : 160;
        PSX_RECT line{};
        line.x = static_cast<s16>(std::clamp(near(centre, spread), -32768, 32767));
        line.y = static_cast<s16>(std::clamp(near(centre, spread), -32768, 32767));
        // One line in seven is made upright to reach the case without an x difference. The right
        // end must be set before the next line, which computes from it.
        line.w = static_cast<s16>(i % 7 == 0 ? line.x : std::clamp(near(line.x, spread), -32768, 32767));
        // One line in eleven falls exactly four times its width, the border between shallow and
        // steep, which random points would rarely hit.
        line.h = static_cast<s16>(i % 11 == 0 ? line.y + 4 * (line.w - line.x) : std::clamp(near(line.y, spread), -32768, 32767));
        // Zero in one round of four, for a hero on whole pixels. Otherwise the fraction is added
        // to x and taken from y, so that rounding is tested both ways.
        const s32 fraction = i % 4 == 0 ? 0 : near(0, 0xFFFF);
        const FixedPoint heroX = FP_FromRaw(static_cast<s32>(FP(std::clamp(near(centre, 2 * spread), -kHeroEdge, kHeroEdge)).fpValue + fraction));
        const FixedPoint heroY = FP_FromRaw(static_cast<s32>(FP(std::clamp(near(centre, 2 * spread), -kHeroEdge, kHeroEdge)).fpValue - fraction));
        // The scale goes with the same i % 3 as the centre: half size near 300, full size near
        // 32700, and a random factor from 0 to 2 near -32700.
        const FixedPoint scale = i % 3 == 0 ? LivingWorld::Half() : (i % 3 == 1 ? FP(1) : FP_FromRaw(near(0x10000, 0x10000)));
        guard->mSpriteScale = scale;
        hero->mPosX = heroX;
        hero->mPosY = heroY;
        const s16 expected = PlainSpotOnLine(line, heroX, heroY, scale);
        ASSERT_EQ(guard->FindThrowSpotOnLine(&line, 0), expected)
            << "line " << line.x << "," << line.y << " to " << line.w << "," << line.h << ", hero " << heroX.fpValue
            << "," << heroY.fpValue << ", scale " << scale.fpValue;
    }
}

TEST_F(FlyingGroxBrainsTest, NeighbourSearchMatchesAPlainWalkOnRandomChains)
{
    // Random lines with random links (past the path's lines, back to the current line, loops among
    // themselves), walked both ways from the current line's neighbours line by line. In every other
    // round the links mostly run slot after slot, as laid chains do and as the walk guesses, broken
    // here and there, and past either end of the slots.
    constexpr s32 kLines = 24;
    std::mt19937 random(0x4E1B);
    const auto pick = [&](s32 low, s32 high) { return std::uniform_int_distribution<s32>(low, high)(random); };
    std::vector<Fixtures::PathLineDesc> lines;
    for (s32 i = 0; i < kLines; i++)
    {
        // Placeholders only: each round rewrites their ends, lengths and links in place, so the
        // world is laid just once.
        lines.push_back(FlightLine(0, 0, 10, 0));
    }
    World(lines, {});
    for (s32 round = 0; round < 4000; round++)
    {
        for (s32 i = 0; i < kLines; i++)
        {
            PathLine* line = LineAt(i);
            line->mRect.x = static_cast<s16>(pick(0, 900));
            line->mRect.y = static_cast<s16>(pick(0, 300));
            // One line in five is upright; the others may run left or right.
            line->mRect.w = static_cast<s16>(pick(0, 4) == 0 ? line->mRect.x : line->mRect.x + pick(-200, 200));
            line->mRect.h = static_cast<s16>(line->mRect.y + pick(-60, 60));
            // The length is random and has nothing to do with the line's ends. The search adds up
            // these stored lengths, so this mixes up which way is the nearer.
            line->mLineLength = static_cast<s16>(pick(0, 300));
            const bool inSlotOrder = round % 2 == 1;
            const auto link = [&](s32 step) {
                if (inSlotOrder && pick(0, 7) != 0)
                {
                    // For the first line a step back gives -1 and for the last a step on gives 24,
                    // one slot past the laid lines, so the ends of the chain are covered too.
                    return static_cast<s16>(i + step);
                }
                // One in ten of these links may lead nowhere or past the lines; the others go to a
                // random laid line, which makes loops common.
                return static_cast<s16>(pick(0, 9) == 0 ? pick(-1, kLines + 3) : pick(0, kLines - 1));
            };
            line->mNext = link(1);
            line->mPrevious = link(-1);
            // The search keeps what it learnt about the lines, so a change made in place has to be
            // announced or it would answer from the old shape.
            mCollisions.LineChanged(line);
        }
        OnLine(pick(0, kLines - 1));
        // The number is raw 16.16, so the hero stands anywhere from 0 to 900 with a fraction.
        hero->mPosX = FP_FromRaw(pick(0, 900 << 16));
        hero->mPosY = FP_FromRaw(pick(0, 400 << 16));
        guard->mSpriteScale = pick(0, 1) ? FP(1) : LivingWorld::Half();
        const bool wasForward = pick(0, 1) == 1;

        const ChainAnswer plain = PlainChainSearch(wasForward);
        const s32 found = plain.found;
        const bool forward = plain.forward;

        // Asked twice: the second answer is the kept one.
        for (s32 ask = 0; ask < 2; ask++)
        {
            // The first ask may have changed the direction, so it is put back before the second;
            // otherwise the two asks would not start alike.
            guard->mFlyFlags = wasForward ? FlyingGrox::kForward : 0;
            ASSERT_EQ(guard->FindThrowSpotOnNeighbourLines(), found) << "round " << round << " ask " << ask;
            ASSERT_EQ(Flag(FlyingGrox::kForward), forward) << "round " << round << " ask " << ask;
        }
    }
}

TEST_F(FlyingGroxBrainsTest, NeighbourSearchKeepsWhatItLearntOnlyWhileTheHeroAndTheLinesStay)
{
    // A long chain over several words of slots, mostly linked slot after slot (a few links go
    // elsewhere, to no line, or on to a platform's slot), the guard asked from line after line
    // while the hero mostly stands; now and then he steps, the guard changes size, a line's link,
    // length or place changes and is announced, or a platform's line appears or moves in place.
    // Every answer must be the line-by-line walk's.
    constexpr s32 kLines = 200;
    std::mt19937 random(0xC4A1);
    const auto pick = [&](s32 low, s32 high) { return std::uniform_int_distribution<s32>(low, high)(random); };
    std::vector<Fixtures::PathLineDesc> lines(kLines, FlightLine(0, 0, 10, 0));
    World(lines, {});
    const auto link = [&](s32 i, s32 step) {
        // About one link in 25 leaves the slot order. The chain is thus long enough for guessing
        // slot after slot to pay off and broken often enough to catch a wrong guess.
        if (pick(0, 24) != 0)
        {
            return static_cast<s16>(i + step);
        }
        // A quarter of the odd links may be -1 or lie just past the laid lines, where the slots of
        // the platforms begin.
        return static_cast<s16>(pick(0, 3) == 0 ? pick(-1, kLines + 3) : pick(0, kLines - 1));
    };
    const auto lay = [&](s32 i) {
        PathLine* line = LineAt(i);
        // Line i starts near x 5 * i, so the 200 lines cover about 1000 pixels, the range in which
        // the hero steps.
        line->mRect.x = static_cast<s16>(i * 5 + pick(-3, 3));
        line->mRect.y = static_cast<s16>(100 + pick(-40, 40));
        line->mRect.w = static_cast<s16>(line->mRect.x + (pick(0, 9) == 0 ? 0 : pick(2, 12)));
        line->mRect.h = static_cast<s16>(line->mRect.y + pick(-8, 8));
        line->mLineLength = static_cast<s16>(pick(0, 20));
        line->mNext = link(i, 1);
        line->mPrevious = link(i, -1);
        // Announced as in the previous test, but here single lines also change between two asks,
        // so only part of what was learnt goes stale.
        mCollisions.LineChanged(line);
    };
    // Mostly along the floor.
    const auto stepHero = [&] {
        hero->mPosX = FP_FromRaw(pick(-50 << 16, 1050 << 16));
        // Half of the steps keep the hero's height, so a change in x alone is tried as well.
        if (pick(0, 1) == 0)
        {
            hero->mPosY = FP_FromRaw(pick(80 << 16, 300 << 16));
        }
    };
    std::vector<PathLine*> platforms;
    s32 finds = 0;
    s32 asks = 0;
    for (s32 round = 0; round < 60; round++)
    {
        for (s32 i = 0; i < kLines; i++)
        {
            lay(i);
        }
        stepHero();
        guard->mSpriteScale = FP(1);
        for (s32 ask = 0; ask < 100; ask++)
        {
            // Five of the twenty values change something, so three asks in four follow without a
            // change and can be answered from what was kept.
            switch (pick(0, 19))
            {
                case 0:
                    stepHero();
                    break;
                case 1:
                    guard->mSpriteScale = guard->mSpriteScale == FP(1) ? LivingWorld::Half() : FP(1);
                    break;
                case 2:
                    lay(pick(0, kLines - 1));
                    break;
                case 3:
                {
                    const s16 x = static_cast<s16>(pick(0, 1000));
                    platforms.push_back(mCollisions.Add_Dynamic_Collision_Line_417FA0(
                        x, static_cast<s16>(pick(60, 140)), static_cast<s16>(x + pick(0, 30)), 100, kFlightLine));
                    // A chain's end leads on to it.
                    PathLine* end = LineAt(pick(0, kLines - 1));
                    // A link is a slot number, and the platform's number is its distance from the
                    // start of the line table.
                    end->mNext = static_cast<s16>(platforms.back() - mCollisions.mPathLines);
                    mCollisions.LineChanged(end);
                    break;
                }
                case 4:
                    if (!platforms.empty())
                    {
                        PathLine* moving = platforms[static_cast<std::size_t>(pick(0, static_cast<s32>(platforms.size()) - 1))];
                        // Unlike a laid line, a platform is moved without any announcement, so the
                        // search has to notice its new place by itself.
                        moving->mRect.x = static_cast<s16>(moving->mRect.x + pick(-100, 100));
                        moving->mRect.w = static_cast<s16>(moving->mRect.x + pick(0, 30));
                    }
                    break;
                default:
                    break;
            }
            const s32 current = pick(0, kLines - 1);
            OnLine(current);
            if (pick(0, 9) == 0)
            {
                // The guard's line changes under it: the neighbours it took from the line stay.
                lay(current);
            }
            const bool wasForward = pick(0, 1) == 1;
            // The reference walk looks at each line afresh in the present state, so it cannot
            // share an outdated answer with the search.
            const ChainAnswer plain = PlainChainSearch(wasForward);
            guard->mFlyFlags = wasForward ? FlyingGrox::kForward : 0;
            ASSERT_EQ(guard->FindThrowSpotOnNeighbourLines(), plain.found) << "round " << round << " ask " << ask;
            ASSERT_EQ(Flag(FlyingGrox::kForward), plain.forward) << "round " << round << " ask " << ask;
            finds += plain.found;
            asks++;
        }
        for (PathLine* line : platforms)
        {
            // The platforms are blanked before their pointers are dropped, so none of them offers
            // a spot in the next round.
            Rect_Clear_418040(&line->mRect);
        }
        platforms.clear();
    }
    // Spots were found often, and missed often.
    EXPECT_GT(finds, asks / 5);
    // Of 6000 asks more than 1200 must find a spot and fewer than 5700 may. Without these limits a
    // search that always gave one answer could agree with a badly chosen world.
    EXPECT_LT(finds, asks * 19 / 20);
}

TEST_F(FlyingGroxBrainsTest, NeighbourSearchIsRedoneWhenTheHeroTheGuardOrTheLinesChange)
{
    // Five level lines in a row at y 100 from x 100 to 600, linked 0-1-2-3-4, the last one's next
    // link naming the first platform slot; the guard on line 2. Each row asks once, changes one
    // thing and asks again.
    std::vector<Fixtures::PathLineDesc> lines;
    for (s16 i = 0; i < 5; i++)
    {
        lines.push_back(FlightLine(static_cast<s16>(i * 100 + 100), 100, static_cast<s16>(i * 100 + 200), 100,
                                   static_cast<s16>(i - 1), static_cast<s16>(i + 1)));
    }
    // The last line's link names slot 5, which holds no line until a platform is added there; the
    // last row depends on this.
    lines.back().next = static_cast<s16>(lines.size());
    const struct
    {
        const char* name;
        s32 heroX;
        s32 before;
        // The single thing altered between the two asks. The answers differ in each row, so one
        // kept by mistake would show.
        std::function<void()> change;
        s32 after;
    } rows[] = {
        {"the hero steps under a line", 900, 0, [this] { hero->mPosX = FP(480); }, 1},
        {"the guard halves: its spot beside the hero comes off the last line", 660, 1,
         [this] { guard->mSpriteScale = LivingWorld::Half(); }, 0},
        {"the guard moves to the last line", 660, 1, [this] { OnLine(4); }, 0},
        {"a line stretches over the hero", 900, 0,
         [this] {
             // The last line then runs from 500 to 1000, and the left spot of the hero at 900, x
             // 820, falls on it.
             PathLine* line = LineAt(4);
             line->mRect.w = 1000;
             mCollisions.LineChanged(line);
         },
         1},
        {"a platform's line is added where the chain goes on", 900, 0,
         [this] { mCollisions.Add_Dynamic_Collision_Line_417FA0(600, 100, 1000, 100, kFlightLine); }, 1},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        World(lines, {});
        // The link laid above is right only if platforms really start at this slot, so this is
        // made sure of before the rows rely on it.
        ASSERT_EQ(mCollisions.mFirstDynamicSlot, static_cast<s32>(lines.size()));
        OnLine(2);
        guard->mSpriteScale = FP(1);
        hero->mPosX = FP(row.heroX);
        hero->mPosY = FP(kFloorY);
        // Fatal, because without the right first answer the second would say nothing about the
        // change.
        ASSERT_EQ(guard->FindThrowSpotOnNeighbourLines(), row.before);
        // Nothing else is reset here, so whatever the first ask kept is still in place for the
        // second.
        row.change();
        EXPECT_EQ(guard->FindThrowSpotOnNeighbourLines(), row.after);
    }
}

TEST_F(FlyingGroxBrainsTest, NeighbourSearchTakesTheNearerEndOfTheChainAndEndsOnLoopsAndBadLinks)
{
    // Five level lines in a row at y 100, each 100 long, linked 0-1-2-3-4; the guard is on line 2.
    const auto chain = [](s16 nextOfLast, s16 previousOfFirst) {
        std::vector<Fixtures::PathLineDesc> lines;
        for (s16 i = 0; i < 5; i++)
        {
            lines.push_back(FlightLine(static_cast<s16>(i * 100 + 100), 100, static_cast<s16>(i * 100 + 200), 100,
                                       i == 0 ? previousOfFirst : static_cast<s16>(i - 1),
                                       i == 4 ? nextOfLast : static_cast<s16>(i + 1)));
        }
        return lines;
    };
    const struct
    {
        const char* name;
        std::vector<Fixtures::PathLineDesc> lines;
        s32 heroX;
        bool wasForward;
        s32 found;
        // Rows with a find start from the opposite direction; rows without one expect the
        // direction they started with.
        bool forward;
    } rows[] = {
        {"the hero under the next line", chain(-1, -1), 480, false, 1, true},
        {"under the line after it", chain(-1, -1), 640, false, 1, true},
        {"under the previous line", chain(-1, -1), 200, true, 1, false},
        {"under neither end", chain(-1, -1), 900, true, 0, true},
        {"the chain loops back to the current line", chain(0, 4), 900, false, 0, false},
        {"a link past the path's lines", chain(77, 99), 900, true, 0, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        World(row.lines, {});
        OnLine(2);
        hero->mPosX = FP(row.heroX);
        hero->mPosY = FP(kFloorY);
        guard->mFlyFlags = row.wasForward ? FlyingGrox::kForward : 0;
        EXPECT_EQ(guard->FindThrowSpotOnNeighbourLines(), row.found);
        EXPECT_EQ(Flag(FlyingGrox::kForward), row.forward);
    }

    // A loop among the lines ahead that never comes back to the current one ends as no find.
    std::vector<Fixtures::PathLineDesc> loop = chain(3, -1);
    World(loop, {});
    OnLine(2);
    hero->mPosX = FP(900);
    EXPECT_EQ(guard->FindThrowSpotOnNeighbourLines(), 0);

    // The search ends at the current line even where the line links on to a spot (the left one,
    // at 490 on line 3), and even once every line before it is known to offer none: the guard took
    // another line as its next before the current line's link was changed, and the chain loops
    // from there back to the current line.
    World(chain(0, -1), {});
    hero->mPosX = FP(570);
    OnLine(1);
    ASSERT_EQ(guard->FindThrowSpotOnNeighbourLines(), 1);
    OnLine(2);
    for (const s32 next : {4, 0})
    {
        guard->mNextLine = LineAt(next);
        EXPECT_EQ(guard->FindThrowSpotOnNeighbourLines(), 0) << "next " << next;
    }
}

TEST_F(FlyingGroxBrainsTest, EqualDistancesBothWaysGoForwardAndTheChaseDirectionTiesGoBackward)
{
    // The spots beside a hero at x 300 lie on lines 0 and 2, both next to the current line 1: the
    // backward find is taken only when it is strictly nearer.
    World({FlightLine(100, 100, 230, 100, -1, 1), FlightLine(230, 100, 370, 100, 0, 2),
              FlightLine(370, 100, 500, 100, 1, -1)},
             {});
    OnLine(1);
    hero->mPosX = FP(300);
    hero->mPosY = FP(kFloorY);
    // Starts as backward, so the forward result must have been set by the search.
    guard->mFlyFlags = 0;
    EXPECT_EQ(guard->FindThrowSpotOnNeighbourLines(), 1);
    EXPECT_TRUE(Flag(FlyingGrox::kForward));

    const struct
    {
        const char* name;
        // Angles run through 256 steps for a full turn, with 0 pointing right and 64 pointing up.
        s32 lineAngle;
        s32 heroX;
        s32 heroY;
        bool forward;
    } rows[] = {
        {"the line points at the hero", 0, kGuardX + 100, kGuardY, true},
        {"the hero behind", 0, kGuardX - 100, kGuardY, false},
        {"straight above: a tie", 0, kGuardX, kGuardY - 100, false},
        {"the line points up, the hero above", 64, kGuardX + 10, kGuardY - 100, true},
        {"across the wrap: 250 against 0", 250, kGuardX + 100, kGuardY, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        guard->mLineAngle = FP(row.lineAngle);
        // The reverse is half a turn on, wrapped into the same range: 250 becomes 122. Seen across
        // the wrap, a hero at angle 0 is 6 steps from 250, so the guard goes forward.
        guard->mLineReverseAngle = FP((row.lineAngle + 128) % 256);
        hero->mPosX = FP(row.heroX);
        hero->mPosY = FP(row.heroY);
        guard->mFlyFlags = row.forward ? 0 : FlyingGrox::kForward;
        // The direction whose angle is nearer to the hero's is taken. A hero straight above is 64
        // steps from both 0 and 128, and such a tie goes backward.
        guard->ChooseChaseDirection();
        EXPECT_EQ(Flag(FlyingGrox::kForward), row.forward);
    }
}

// ---- the chase ----

TEST_F(FlyingGroxBrainsTest, ChaseGivesUpOnALostTargetButNotOnAClimbingHeroOrAMineCar)
{
    // A wall stands between the guard and the hero in some rows.
    const Fixtures::PathLineDesc wall = LivingWorld::Wall(530, 0, 250);
    const struct
    {
        const char* name;
        bool walled;
        std::function<void()> setUp;
        bool chasing;
    } rows[] = {
        {"in clear view", false, [] {}, true},
        {"a reset under way", false, [this] { RaisedLastFrame(kEventResetting, hero); }, false},
        {"the hero invisible", false, [this] { hero->mLivingFlags |= BaseZaduzGameObject::kInvisible; }, false},
        {"the hero half size", false, [this] { hero->mSpriteScale = LivingWorld::Half(); }, false},
        {"behind a wall", true, [] {}, false},
        {"behind a wall, climbing a ledge", true, [this] { hero->mCurrentMotion = 65; }, true},
        {"nobody steered", false, [] { sControlledCharacter_5C1B8C = nullptr; }, false},
    };
    // Giving up a chase uses this delay and adds one random draw, which is why a lost target costs
    // one draw below and a kept one none.
    Field(Rec::kGiveUpChaseDelay, 50);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::vector<Fixtures::PathLineDesc> lines = {FlightLine(400, 100, 700, 100)};
        if (row.walled)
        {
            lines.push_back(wall);
        }
        World(lines, {});
        // 20 past the spot at 80, too far for the launch that needs no draw.
        OnLine(0, FP(100));
        Events_Reset_422D70();
        hero->mLivingFlags = 0;
        hero->mSpriteScale = FP(1);
        hero->mCurrentMotion = 0;
        sControlledCharacter_5C1B8C = hero;
        // Far from the spot and with no grenade due, so the chase goes on without a draw.
        guard->mNextGrenadeFrame = kNow + 100;
        row.setUp();
        // The seed need not be placed, since only the number of draws matters here and not their
        // values.
        const u8 seed = sRandomSeed_5D1E10;
        Run(kChasing);
        EXPECT_EQ(Is(kChasing), row.chasing);
        EXPECT_EQ(Is(kIdle), !row.chasing);
        EXPECT_EQ(DrawsSince(seed), row.chasing ? 0 : 1);
    }

    // A mine car being steered is chased through walls.
    World({FlightLine(400, 100, 700, 100), wall}, {});
    OnLine(0, FP(100));
    Events_Reset_422D70();
    // The car takes the hero's place behind the wall, so only its type can explain that the chase
    // goes on.
    LivingWorld::Living* car = Make(FP(kHeroX), FP(kFloorY), FP(1), MivoTypes::eMineCar_89);
    sControlledCharacter_5C1B8C = car;
    Run(kChasing);
    EXPECT_TRUE(Is(kChasing));

    // A guard on no line chases on without a spot to head for.
    World({});
    sControlledCharacter_5C1B8C = hero;
    // Set beforehand, so that finding it clear shows that the chase dropped a spot it can no
    // longer have.
    guard->mFlyFlags = FlyingGrox::kHasThrowSpot;
    Run(kChasing);
    EXPECT_TRUE(Is(kChasing));
    EXPECT_FALSE(Flag(FlyingGrox::kHasThrowSpot));
}

TEST_F(FlyingGroxBrainsTest, HeroDyingInViewSwitchesTheChaseToGloatingWithItsTwoWordsTimed)
{
    UseWorld({FlightLine(400, 100, 700, 100)}, {});
    // UseWorld alone leaves the guard's old line pointers in place; this call replaces all three.
    OnLine(0, FP(100));
    RaisedLastFrame(kEventHeroDying, hero);
    Run(kChasing);
    ASSERT_TRUE(Is(kJexDead));
    EXPECT_EQ(guard->mBrainTimer, kNow + 70);

    // Off camera the dying goes unnoticed.
    guard->mPosX = FP(kGuardX + 375);
    // At x 875 the guard is outside the middle camera, which ends at 750, so the dying must not be
    // noticed.
    RaisedLastFrame(kEventHeroDying, hero);
    Run(kChasing);
    EXPECT_FALSE(Is(kJexDead));
    guard->mPosX = FP(kGuardX);

    // Begins the gloating again at kNow, so the offsets below count from 0.
    guard->ToJexDead_436010();
    std::vector<std::pair<s32, u8>> said;
    for (s32 frame = kNow; frame <= kNow + 100; frame++)
    {
        Step(frame);
        if (Flag(FlyingGrox::kSpeakRequested))
        {
            said.emplace_back(frame - kNow, guard->mSpeechWord);
            // No flight step takes up the request here. Left set, it would be recorded again in
            // each following frame.
            guard->mFlyFlags &= ~(FlyingGrox::kSpeakRequested | FlyingGrox::kSpeechPending);
        }
    }
    // Word 12 comes 45 frames before the deadline of 70, so at 25, and word 3 at the deadline
    // itself. Each is asked for once in the 101 frames.
    EXPECT_EQ(said, (std::vector<std::pair<s32, u8>>{{25, 12}, {70, 3}}));
    EXPECT_TRUE(Is(kJexDead)) << "the gloating never ends by itself";
}

// ---- possession ----

TEST_F(FlyingGroxBrainsTest, PossessionShakesThirtyFiveFramesThenAnswersAndHandsTheGuardToThePlayer)
{
    guard->ToPossesed_436130();
    EXPECT_EQ(Voiced(10), 1) << "the cry comes at once";
    // Motion 9 is the shaking, used both here and when a chant releases the guard.
    EXPECT_EQ(guard->mCurrentMotion, 9);
    s32 controlledAt = -1;
    for (s32 frame = kNow; frame <= kNow + 50 && controlledAt < 0; frame++)
    {
        Step(frame);
        controlledAt = Is(kPossessed) ? frame : -1;
    }
    // Control comes in the first frame past the 35, so at 36. This differs from the patrol and
    // death timers, which count as reached in their own frame.
    EXPECT_EQ(controlledAt, kNow + 36);
    EXPECT_EQ(guard->mCurrentMotion, 0);
    EXPECT_EQ(guard->mSpeechWord, 0);
    EXPECT_EQ(guard->mSpeechPitch, 511);
}


TEST_F(FlyingGroxBrainsTest, ChantingWhilePossessedShakesAndReleasingItEarlyGivesControlBack)
{
    sControlledCharacter_5C1B8C = guard;
    guard->SetBrain(kPossessed);
    Chant(true);
    // Marks the chant as held from before. Until the button is let go once, holding it does
    // nothing, or the chant that possessed the guard would release it at once.
    guard->mFlyFlags |= FlyingGrox::kChantHeld;
    Step(kNow);
    EXPECT_TRUE(Is(kPossessed)) << "a chant held since control began does not release";
    EXPECT_EQ(MusicAsked(), Music::ePossessed_9);
    Chant(false);
    Step(kNow + 1);
    // Letting go clears the mark, and only then does the next press count as a new chant.
    EXPECT_FALSE(Flag(FlyingGrox::kChantHeld));

    Chant(true);
    mSounds->Clear();
    Step(kNow + 2);
    ASSERT_TRUE(Is(kDePossession));
    EXPECT_EQ(guard->mCurrentMotion, 9);
    // The chant has to be held for 45 frames from this press before the guard bursts.
    EXPECT_EQ(guard->mBrainTimer, kNow + 2 + 45);
    // The possession sound, effect 17 at its own volume of 90.
    s32 possessionSounds = 0;
    for (const auto& d : mSounds->Definitions())
    {
        if (d.def == &sSfxEntries_55C2A0[17])
        {
            possessionSounds++;
            EXPECT_EQ(d.left, 90);
        }
    }
    EXPECT_EQ(possessionSounds, 1);

    // Two draws for each sparkle, on every fourth frame.
    const u8 seed = sRandomSeed_5D1E10;
    // The steps cover frames 1003 to 1010, of which 1004 and 1008 are multiples of four: two
    // sparkles with two draws each.
    for (s32 frame = kNow + 3; frame <= kNow + 10; frame++)
    {
        Step(frame);
    }
    EXPECT_EQ(DrawsSince(seed), 2 * 2);
    Chant(false);
    Step(kNow + 11);
    // The button was let go before the deadline, so the guard is back under control and unharmed.
    EXPECT_TRUE(Is(kPossessed));
    EXPECT_EQ(guard->mCurrentMotion, 0);

    // Held on, the chant bursts the guard once its 45 frames are over.
    Chant(true);
    Step(kNow + 12);
    ASSERT_TRUE(Is(kDePossession));
    // The press was at kNow + 12, so the deadline is kNow + 57. In that frame the guard still
    // shakes, and it bursts in the one after.
    for (s32 frame = kNow + 13; frame <= kNow + 12 + 45; frame++)
    {
        Step(frame);
    }
    EXPECT_TRUE(Is(kDePossession));
    Step(kNow + 12 + 46);
    EXPECT_TRUE(Is(kDeath));
    // The burst sets the death timer 40 frames from the frame it happened in, not from the press.
    EXPECT_EQ(guard->mBrainTimer, kNow + 12 + 46 + 40);
}

TEST_F(FlyingGroxBrainsTest, TheChantSparkleTakesItsSideDrawBeforeItsHeightDraw)
{
    // The sparkle's particle needs its animation in the heap to be made.
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::ParticleAnimResource(kOrbParticleAnimId)).bytes,
              static_cast<u32>(AnimRec_Mivo(kOrbParticleAnimId).mResourceId));
    guard->SetBrain(kDePossession);
    // The deadline is far enough ahead that the guard does not burst during the two steps.
    guard->mBrainTimer = kNow + 45;
    Chant(true);
    for (bool left : {false, true})
    {
        SCOPED_TRACE(left ? "facing left" : "facing right");
        Face(guard, left);
        const u8 seed = 17;
        sRandomSeed_5D1E10 = seed;
        // The expected offsets come from the same generator and seed, drawn in the order the test
        // is about: side first, height second. Swapped draws would give other numbers for the two
        // ranges.
        const s16 r1 = Math_RandomRange_496AB0(-20, 20);
        const s16 r2 = Math_RandomRange_496AB0(-20, 10);
        // Wound back, so that the brain draws the same two bytes again.
        sRandomSeed_5D1E10 = seed;
        // The sparkle of the first pass is still listed in the second, so the new one is found by
        // what was not there before.
        const std::vector<Particle*> before = LivingWorld::ListedOf<Particle>();
        // Frame 1004 is a multiple of four, when a sparkle is due.
        Step(kNow + 4);
        Particle* sparkle = nullptr;
        for (Particle* p : LivingWorld::ListedOf<Particle>())
        {
            sparkle = std::find(before.begin(), before.end(), p) == before.end() ? p : sparkle;
        }
        ASSERT_NE(sparkle, nullptr);
        // The side offset is added to a base 10 in front of the guard, so the base changes side
        // with the facing while the random part does not.
        EXPECT_EQ(sparkle->mPosX, FP(kGuardX + r1 + (left ? -10 : 10)));
        EXPECT_EQ(sparkle->mPosY, FP(kGuardY + r2));
    }
}

TEST_F(FlyingGroxBrainsTest, LeverApproachStepsTwoPixelsAFrameThenPullsAndReturnsControl)
{
    guard->SetBrain(kLeverSpawn);
    // 5 across and 1 up: x goes 2, 4, 5 and y arrives in the first step. The last step is cut
    // short, so the guard stops on the point instead of passing it.
    guard->mLeverPointX = FP(kGuardX + 5);
    guard->mLeverPointY = FP(kGuardY - 1);
    guard->mCurrentMotion = 0;
    Step(kNow);
    EXPECT_EQ(guard->mPosX, FP(kGuardX + 2));
    EXPECT_EQ(guard->mPosY, FP(kGuardY - 1));
    Step(kNow + 1);
    EXPECT_EQ(guard->mPosX, FP(kGuardX + 4));
    EXPECT_EQ(guard->mCurrentMotion, 0);
    Step(kNow + 2);
    EXPECT_EQ(guard->mPosX, FP(kGuardX + 5));
    // The pull, motion 7, starts in the very frame in which both axes have arrived.
    EXPECT_EQ(guard->mCurrentMotion, 7);
    Step(kNow + 3);
    EXPECT_TRUE(Is(kLeverSpawn)) << "the pull plays out first";
    // No motion runs in this test, so the end of the pull is played by setting the hovering motion
    // by hand.
    guard->mCurrentMotion = 0;
    Step(kNow + 4);
    EXPECT_TRUE(Is(kPossessed));
}

TEST_F(FlyingGroxBrainsTest, GuardRisingFromACrawlerClimbsUntilAFlightLineIsJustAbove)
{
    World({FlightLine(400, kGuardY - 6, 700, kGuardY - 6)}, {});
    guard->SetBrain(kFromCrawler);
    Step(kNow);
    // The line is 6 above the guard, just out of reach, so it goes on climbing.
    EXPECT_TRUE(Is(kFromCrawler));
    EXPECT_EQ(guard->mVelocityY, FP_FromDouble(-4.5));
    EXPECT_EQ(guard->mMoveDirY, FP_FromDouble(-0.5));

    // The brain only sets a velocity and nothing moves the guard here, so the climb is written by
    // hand. One pixel up the line is 5 above, near enough to be taken.
    guard->mPosY = FP(kGuardY - 1);
    Field(Rec::kPatrolPauseMax, 30);
    Field(Rec::kPatrolPauseMin, 30);
    Step(kNow + 1);
    EXPECT_TRUE(Is(kIdle));
    // Equal pause bounds make the pause exactly 30 frames, counted from the frame in which the
    // line was reached.
    EXPECT_EQ(guard->mBrainTimer, kNow + 1 + 30);
    // The guard is set exactly on the line, and its climb is stopped below; a leftover speed would
    // carry it off again.
    EXPECT_EQ(guard->mPosY, FP(kGuardY - 6));
    EXPECT_EQ(guard->mCollisionLine, LineAt(0));
    EXPECT_EQ(guard->mVelocityY, FixedPoint{});
    EXPECT_EQ(guard->mMoveDirY, FixedPoint{});
}

using FlyingGroxBrainsDeathTest = FlyingGroxBrainsTest;

TEST_F(FlyingGroxBrainsDeathTest, ABrainMissingFromTheTableEndsTheProgramEvenAfterAnotherRan)
{
    // The statements run in a child process, so the wrong brain never reaches this process's
    // guard. ToMoving is a transition with a brain's signature but no entry in the table, and the
    // step before it shows that an earlier good lookup does not hide this. The pattern is matched
    // against the error stream, hence the log is sent there first.
    EXPECT_DEATH(
        {
            SendLogToStderr();
            Step(kNow);
            guard->SetBrain(&FlyingGrox::ToMoving_435720);
            Step(kNow + 1);
        },
        "GetOriginalFn.*Couldn't find brain in the brain table!");
}

} // namespace FlyingGroxBrainsTests
